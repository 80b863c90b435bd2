// The yardstick for the Windows window program's start-up: a bare Win32 window with the same
// twenty controls at the same places, in the same GB2312 face, and nothing behind them: no
// icon, no text conversion, no network library. Prints "painted" and ends once its first
// picture is on the screen, as quenlov.exe --exit-on-paint does.
#include <windows.h>

#include <cstdio>

#include "app/window_layout.h"

namespace {

// Group boxes, radio buttons and push buttons all fall to the default BUTTON class here; StyleOf
// is what tells them apart.
const wchar_t* ClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kLabel:
            return L"STATIC";
        case ControlKind::kEditBox:
            return L"EDIT";
        default:
            return L"BUTTON";
    }
}

// The result is OR'd with WS_CHILD | WS_VISIBLE in main, so a kind not listed gets 0 and becomes a
// plain visible child with no style of its own.
DWORD StyleOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kGroupBox:
            return BS_GROUPBOX;
        case ControlKind::kRadioButton:
            return BS_AUTORADIOBUTTON;
        case ControlKind::kPushButton:
            return BS_PUSHBUTTON;
        case ControlKind::kEditBox:
            return ES_AUTOHSCROLL;
        case ControlKind::kLabel:
            return SS_CENTER;
    }
    return 0;
}

// Fixed captions so every control has something to paint; the edit box starts empty.
const wchar_t* TextOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kGroupBox:
            return L"group";
        case ControlKind::kRadioButton:
            return L"radio";
        case ControlKind::kPushButton:
            return L"button";
        case ControlKind::kLabel:
            return L"label";
        case ControlKind::kEditBox:
            return L"";
    }
    return L"";
}

// Posting the quit message on WM_DESTROY follows the usual pattern, though main ends through
// ExitProcess and never runs a message loop.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour index plus one is the Win32 way to pass that colour as the class background
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = L"BareWindow";
    if (!RegisterClassExW(&windowClass)) return 1;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, kClientWidth, kClientHeight};
    // Grows the rectangle from the client size to the outer frame size for this style, so the
    // client area comes out exactly kClientWidth by kClientHeight, the space the control
    // rectangles are laid out in.
    AdjustWindowRect(&outer, style, FALSE);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Quenlov", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    LOGFONTW logFont{};
    // A negative height asks for a character height of 12 rather than a cell height.
    logFont.lfHeight = -12;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = GB2312_CHARSET;
    // One font is shared by every child and is never deleted, since the process ends right after
    // painting.
    HFONT font = CreateFontIndirectW(&logFont);
    for (const ControlSpec& spec : kControls) {
        const Rect r = ClientRectOf(spec.control);
        const DWORD exStyle = spec.kind == ControlKind::kEditBox ? WS_EX_CLIENTEDGE : 0;
        HWND child = CreateWindowExW(exStyle, ClassOf(spec.kind), TextOf(spec.kind),
                                     WS_CHILD | WS_VISIBLE | StyleOf(spec.kind), r.x, r.y, r.width,
                                     r.height, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        // FALSE asks for no redraw now; the single RedrawWindow below paints everything at once.
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    // RDW_UPDATENOW sends WM_PAINT at once to the window and, through RDW_ALLCHILDREN, to every
    // control, so the first picture is drawn before "painted" is printed.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::printf("painted\n");
    // Flushed by hand because ExitProcess ends the process without the C runtime's shutdown, so
    // stdout would not be flushed on exit.
    std::fflush(stdout);
    ExitProcess(0);
}
