// The Windows driver: starts the program with CreateProcessW, finds its window by class and
// title, types through the system's input queue, and clicks its controls with the messages a
// click sends them.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/window_layout.h"
#include "support/window_driver.h"
#include "support/window_screenshot_win32.h"
#include "support/windows_path_win32.h"
#include "ui/win32/window_ids.h"

namespace {

constexpr UINT kSendTimeoutMs = 10000;

std::string NarrowIn(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string text(n, '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &text[0], n,
                        nullptr, nullptr);
    return text;
}

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            backslashes++;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The window with the keyboard focus in the thread that runs `window`.
HWND FocusOfThreadOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return nullptr;
    return thread.hwndFocus;
}

INPUT KeyInput(WORD virtualKey, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// Down and up, with `held` (Ctrl) held around them.
void AddKey(std::vector<INPUT>& inputs, WORD virtualKey, DWORD flags, WORD held = 0) {
    const WORD scan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    if (held) inputs.push_back(KeyInput(held, 0, 0));
    inputs.push_back(KeyInput(virtualKey, scan, flags));
    inputs.push_back(KeyInput(virtualKey, scan, flags | KEYEVENTF_KEYUP));
    if (held) inputs.push_back(KeyInput(held, 0, KEYEVENTF_KEYUP));
}

// Through the system's input queue, as the keyboard's keys go: each reaches the control that
// has the focus when the program takes it from the queue.
void SendKeys(std::vector<INPUT> inputs) {
    if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendDriverKey(WindowDriver::Key key) {
    std::vector<INPUT> inputs;
    switch (key) {
        case WindowDriver::Key::kEnter:
            AddKey(inputs, VK_RETURN, 0);
            break;
        case WindowDriver::Key::kKeypadEnter:
            AddKey(inputs, VK_RETURN, KEYEVENTF_EXTENDEDKEY);
            break;
        case WindowDriver::Key::kTab:
            AddKey(inputs, VK_TAB, 0);
            break;
        case WindowDriver::Key::kEscape:
            AddKey(inputs, VK_ESCAPE, 0);
            break;
        case WindowDriver::Key::kSelectAll:
            AddKey(inputs, 'A', 0, VK_CONTROL);
            break;
        case WindowDriver::Key::kCopy:
            AddKey(inputs, 'C', 0, VK_CONTROL);
            break;
    }
    SendKeys(inputs);
}

// The clipboard is held open for moments by whoever writes or reads it (the program, the
// system's clipboard manager), and cannot be opened meanwhile; false then.
bool ReadClipboard(std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    text.clear();
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return true;
}

bool WriteClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool written = false;
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (wchar_t* chars = static_cast<wchar_t*>(GlobalLock(data))) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, chars);
            GlobalUnlock(data);
            written = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        }
        if (!written) GlobalFree(data);
    }
    CloseClipboard();
    return written;
}

}  // namespace

struct WindowDriver::Impl {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    HWND question = nullptr;

    HWND Child(Control control) const { return GetDlgItem(window, platform::ControlIdOf(control)); }
    HWND FindShown() const;
    HWND FindShownDialog() const;
};

// The program's own message boxes are dialogs of the system's class, titled "错误".
HWND WindowDriver::Impl::FindShownDialog() const {
    const std::wstring title = WideIn(936, "\xB4\xED\xCE\xF3");
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, L"#32770", title.c_str()))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (owner == process.dwProcessId && IsWindowVisible(found)) return found;
    }
    return nullptr;
}

HWND WindowDriver::Impl::FindShown() const {
    const std::wstring title = WideIn(CP_ACP, kWindowTitle);
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, platform::kMainWindowClass, title.c_str()))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (owner == process.dwProcessId && IsWindowVisible(found)) return found;
    }
    return nullptr;
}

WindowDriver::WindowDriver() : impl_(new Impl) {}

WindowDriver::~WindowDriver() {
    if (impl_->process.hProcess) {
        if (WaitForSingleObject(impl_->process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(impl_->process.hProcess, 1);
            WaitForSingleObject(impl_->process.hProcess, 5000);
        }
        CloseHandle(impl_->process.hProcess);
    }
    delete impl_;
}

bool WindowDriver::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    const std::wstring path = WindowsPath(program);
    std::wstring commandLine = Quoted(path);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(WideIn(CP_ACP, argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &impl_->process)) {
        return false;
    }
    CloseHandle(impl_->process.hThread);
    impl_->process.hThread = nullptr;
    return true;
}

bool WindowDriver::FindMainWindow(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!(impl_->window = impl_->FindShown())) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (WaitForSingleObject(impl_->process.hProcess, 50) == WAIT_OBJECT_0) return false;
    }
    return true;
}

// One UTF-16 unit at a time, as an input method types text.
void WindowDriver::Type(const Text& gbk) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : WideIn(936, gbk)) {
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    SendKeys(inputs);
}

void WindowDriver::Press(Key key) {
    SendDriverKey(key);
}

// Straight to the main window's control with the focus: the question, when it is open, is the
// active window and would take the keyboard's Esc.
void WindowDriver::PressEscape() {
    HWND focus = FocusOfThreadOf(impl_->window);
    HWND target = focus ? focus : impl_->Child(Control::编辑框1);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, scan | 1);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, scan | 1 | (1 << 30) | (1u << 31));
}

// The mouse's messages at the control's middle, sent so that the click has been taken (and
// the focus moved) when this returns; a button takes BM_CLICK, which clicks it the same way.
void WindowDriver::Click(Control control) {
    HWND child = impl_->Child(control);
    if (SpecOf(control).kind != ControlKind::kEditBox) {
        Send(child, BM_CLICK, 0, 0);
        return;
    }
    RECT client;
    GetClientRect(child, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    Send(child, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    Send(child, WM_LBUTTONUP, 0, middle);
}

// The messages of a double click: the second press comes as a double click.
void WindowDriver::DoubleClick(Control control) {
    HWND child = impl_->Child(control);
    RECT client;
    GetClientRect(child, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    Send(child, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    Send(child, WM_LBUTTONUP, 0, middle);
    Send(child, WM_LBUTTONDBLCLK, MK_LBUTTON, middle);
    Send(child, WM_LBUTTONUP, 0, middle);
}

void WindowDriver::TypeIntoInput(const Text& gbk) {
    Click(Control::编辑框1);
    Type(gbk);
}

// The clipboard holds a mark first: the program's copy is whatever replaces it, and an empty
// selection copies nothing. The clipboard's number, which every write changes, is watched
// without opening the clipboard: opened while the program copies, it would make the copy fail.
Text WindowDriver::Copy() {
    const std::wstring mark = L"quenlov-driver: nothing copied";
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::wstring copied;
    while (!WriteClipboard(mark) || !ReadClipboard(copied) || copied != mark) {
        if (std::chrono::steady_clock::now() >= end) return Text();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    DWORD seen = GetClipboardSequenceNumber();
    Press(Key::kCopy);
    end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (GetClipboardSequenceNumber() != seen) {
            if (ReadClipboard(copied) && copied != mark) return NarrowIn(936, copied);
            seen = GetClipboardSequenceNumber();
        }
        if (std::chrono::steady_clock::now() >= end) return Text();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Text WindowDriver::CopyFrom(Control editBox) {
    Click(editBox);
    return Copy();
}

bool WindowDriver::FindMessageBox(int ms) {
    return FindQuestion(ms);
}

// The box is the active window of the program, so the keyboard goes to it.
void WindowDriver::PressInMessageBox(Key key) {
    SendDriverKey(key);
}

// Gone, and the focus back in the main window, where the program puts it once the box has
// returned: keys pressed before that would reach no control.
bool WindowDriver::MessageBoxClosed(int ms) {
    HWND box = impl_->question;
    impl_->question = nullptr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while ((IsWindow(box) && IsWindowVisible(box)) ||
           !IsChild(impl_->window, FocusOfThreadOf(impl_->window))) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool WindowDriver::FindQuestion(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!(impl_->question = impl_->FindShownDialog())) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (WaitForSingleObject(impl_->process.hProcess, 50) == WAIT_OBJECT_0) return false;
    }
    return true;
}

// The button a user would press; the box closes, and the asking thread goes on.
void WindowDriver::AnswerQuestion(bool yes) {
    HWND question = impl_->question;
    impl_->question = nullptr;
    Send(GetDlgItem(question, yes ? IDYES : IDNO), BM_CLICK, 0, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (IsWindow(question) && IsWindowVisible(question) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool WindowDriver::SaveScreenshot(const std::string& path) {
    return SaveWindowImage(impl_->window, path);
}

static unsigned PixelOf(HWND window, int x, int y) {
    POINT at{x, y};
    if (!window || !ClientToScreen(window, &at)) return 0xFFFFFFFFu;
    const RECT area{at.x, at.y, at.x + 1, at.y + 1};
    const std::vector<uint32_t> pixels = PaintedScreenPixels(window, area);
    return pixels.size() == 1 ? pixels[0] & 0xFFFFFF : 0xFFFFFFFFu;
}

unsigned WindowDriver::MainWindowPixel(int x, int y) {
    return PixelOf(impl_->window, x, y);
}

unsigned WindowDriver::MessageBoxPixel(int x, int y) {
    return PixelOf(impl_->question, x, y);
}

const char* WindowDriver::ScreenshotExtension() {
    return "bmp";
}

// A classic title bar, as Wine draws it, has the small icon two pixels in from the frame and
// centred in the caption's height; the client area starts right under the caption.
std::vector<IconImage> WindowDriver::ShownIcons() {
    POINT client{0, 0};
    if (!ClientToScreen(impl_->window, &client)) return std::vector<IconImage>();
    IconImage icon;
    icon.width = GetSystemMetrics(SM_CXSMICON);
    icon.height = GetSystemMetrics(SM_CYSMICON);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    RECT area;
    area.left = client.x + 2;
    area.top = client.y - caption + (caption - icon.height) / 2;
    area.right = area.left + icon.width;
    area.bottom = area.top + icon.height;
    icon.argb = PaintedScreenPixels(impl_->window, area);
    if (icon.argb.empty()) return std::vector<IconImage>();
    return {icon};
}

std::vector<int> WindowDriver::ShownIconSizes() {
    return {GetSystemMetrics(SM_CXSMICON)};
}

int WindowDriver::WaitForExit(int ms) {
    if (!impl_->process.hProcess ||
        WaitForSingleObject(impl_->process.hProcess, ms) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(impl_->process.hProcess, &code);
    return static_cast<int>(code);
}
