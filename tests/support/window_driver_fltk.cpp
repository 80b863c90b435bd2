// The X server's side of driving a window: xdotool for the pointer and the keyboard, the
// clipboard through xclip, a screenshot through ImageMagick's import. FLTK's controls cannot
// be read from outside, so the window is found by its class and its controls by the table.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/window_driver.h"
#include "text/encoding.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// The command's standard output, its last line break taken off.
std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

struct WindowDriver::Impl {
    pid_t pid = -1;
    int exitCode = -1;
    std::string window;  // the X window id, in decimal
    std::string question;
    int originX = 0, originY = 0;

    void ClickAt(Control control, int times = 1) {
        const Rect r = ClientRectOf(control);
        // No --sync: it waits for a motion that never comes when the pointer is already there.
        Run("xdotool mousemove " + std::to_string(originX + r.x + r.width / 2) + " " +
            std::to_string(originY + r.y + r.height / 2) + " click --repeat " +
            std::to_string(times) + " 1");
    }
    void Keys(const std::string& keys) { Run("xdotool key --delay 20 " + keys); }
};

WindowDriver::WindowDriver() : impl_(new Impl) {}

WindowDriver::~WindowDriver() {
    if (impl_->pid > 0 && WaitForExit(0) < 0) {
        kill(impl_->pid, SIGKILL);
        waitpid(impl_->pid, nullptr, 0);
    }
    delete impl_;
}

bool WindowDriver::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    impl_->pid = fork();
    if (impl_->pid == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return impl_->pid > 0;
}

// The first shown window of that class, or empty after `ms`.
std::string WaitForWindowOfClass(const std::string& windowClass, int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        std::string window =
            Run("xdotool search --onlyvisible --class '^" + windowClass + "$' | head -1");
        if (!window.empty()) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string();
}

bool WindowDriver::FindMainWindow(int ms) {
    impl_->window = WaitForWindowOfClass("quenlov", ms);
    if (impl_->window.empty()) return false;
    // Without a window manager nobody gives the window the focus.
    Run("xdotool windowfocus --sync " + impl_->window);
    const std::string geometry = Run("xdotool getwindowgeometry --shell " + impl_->window);
    std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d", &impl_->originX);
    std::sscanf(geometry.c_str() + geometry.find("Y="), "Y=%d", &impl_->originY);
    return true;
}

bool WindowDriver::FindQuestion(int ms) {
    impl_->question = WaitForWindowOfClass("quenlov-message", ms);
    if (impl_->question.empty()) return false;
    Run("xdotool windowmove --sync " + impl_->question + " 0 0");
    return true;
}

void WindowDriver::AnswerQuestion(bool yes) {
    Run("xdotool windowfocus --sync " + impl_->question);
    impl_->Keys(yes ? "y" : "n");
    impl_->question.clear();
    Run("xdotool windowfocus --sync " + impl_->window);
}

static const char* KeyName(WindowDriver::Key key) {
    switch (key) {
        case WindowDriver::Key::kEnter:
            return "Return";
        case WindowDriver::Key::kKeypadEnter:
            return "KP_Enter";
        case WindowDriver::Key::kTab:
            return "Tab";
        case WindowDriver::Key::kEscape:
            return "Escape";
        case WindowDriver::Key::kSelectAll:
            return "ctrl+a";
        case WindowDriver::Key::kCopy:
            return "ctrl+c";
    }
    return "";
}

void WindowDriver::Type(const Text& gbk) {
    Run("xdotool type --delay 5 -- " + Quote(TextToUtf8(gbk)));
}

void WindowDriver::Press(Key key) {
    impl_->Keys(KeyName(key));
}

void WindowDriver::PressEscape() {
    Press(Key::kEscape);
}

void WindowDriver::Click(Control control) {
    impl_->ClickAt(control);
}

void WindowDriver::DoubleClick(Control control) {
    impl_->ClickAt(control, 2);
}

void WindowDriver::TypeIntoInput(const Text& gbk) {
    Click(Control::编辑框1);
    Type(gbk);
}

// The clipboard holds a mark first: the program's copy is whatever replaces it, an empty
// selection copies nothing, and a copy not yet made is waited for rather than read too soon.
Text WindowDriver::Copy() {
    static const char kMark[] = "quenlov-driver: nothing copied";
    const std::string clipboard = "timeout 5 xclip -o -selection clipboard";
    // xclip serves the mark from a process of its own, which may take the clipboard only
    // after the command has returned.
    Run(std::string("printf '%s' '") + kMark + "' | xclip -selection clipboard >/dev/null");
    Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (Run(clipboard) != kMark) {
        if (Clock::now() >= end) return Text();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Press(Key::kCopy);
    end = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        const std::string copied = Run(clipboard);
        if (copied != kMark) return Utf8ToText(copied);
        if (Clock::now() >= end) return Text();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Text WindowDriver::CopyFrom(Control editBox) {
    Click(editBox);
    return Copy();
}

bool WindowDriver::FindMessageBox(int ms) {
    return FindQuestion(ms);
}

void WindowDriver::PressInMessageBox(Key key) {
    Run("xdotool windowfocus --sync " + impl_->question);
    Press(key);
}

bool WindowDriver::MessageBoxClosed(int ms) {
    const std::string box = impl_->question;
    impl_->question.clear();
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const std::string shown = Run("xdotool search --onlyvisible --class '^quenlov-message$'");
        if (("\n" + shown + "\n").find("\n" + box + "\n") == std::string::npos) break;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Without a window manager, the focus goes back to the main window only when given.
    Run("xdotool windowfocus --sync " + impl_->window);
    return true;
}

bool WindowDriver::SaveScreenshot(const std::string& path) {
    Run("import -window " + impl_->window + " " + Quote(path));
    return access(path.c_str(), R_OK) == 0;
}

// ImageMagick's text form of one pixel: "0,0: (r,g,b)  #RRGGBB  srgb(...)".
static unsigned PixelOf(const std::string& window, int x, int y) {
    const std::string pixel = Run("import -window " + window + " -crop 1x1+" + std::to_string(x) +
                                  "+" + std::to_string(y) + " +repage txt:-");
    const size_t hash = pixel.find(" #");
    if (hash == std::string::npos) return 0xFFFFFFFFu;
    return static_cast<unsigned>(std::strtoul(pixel.substr(hash + 2, 6).c_str(), nullptr, 16));
}

unsigned WindowDriver::MainWindowPixel(int x, int y) {
    return PixelOf(impl_->window, x, y);
}

unsigned WindowDriver::MessageBoxPixel(int x, int y) {
    return PixelOf(impl_->question, x, y);
}

const char* WindowDriver::ScreenshotExtension() {
    return "png";
}

std::vector<IconImage> WindowDriver::ShownIcons() {
    // With a format of its own, xprop prints the property's numbers instead of drawing the icons:
    // width, height and that many pixels, 0xAARRGGBB, for each image.
    const std::string property =
        Run("xprop -id " + impl_->window + " -notype -f _NET_WM_ICON 32c _NET_WM_ICON");
    std::vector<unsigned long> numbers;
    const size_t equals = property.find(" = ");
    if (equals == std::string::npos) return std::vector<IconImage>();
    const char* at = property.c_str() + equals + 3;
    for (char* end = nullptr;; at = end + (*end == ',')) {
        const unsigned long number = std::strtoul(at, &end, 10);
        if (end == at) break;
        numbers.push_back(number);
    }
    std::vector<IconImage> icons;
    for (size_t i = 0; i + 2 <= numbers.size();) {
        IconImage icon;
        icon.width = static_cast<int>(numbers[i]);
        icon.height = static_cast<int>(numbers[i + 1]);
        const size_t pixels = static_cast<size_t>(icon.width) * icon.height;
        i += 2;
        if (pixels > numbers.size() - i) break;
        icon.argb.assign(numbers.begin() + i, numbers.begin() + i + pixels);
        i += pixels;
        icons.push_back(icon);
    }
    return icons;
}

// As scripts/regen-icons.sh draws them for the window.
std::vector<int> WindowDriver::ShownIconSizes() {
    return {16, 32, 48};
}

int WindowDriver::WaitForExit(int ms) {
    if (impl_->exitCode >= 0) return impl_->exitCode;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        if (waitpid(impl_->pid, &status, WNOHANG) == impl_->pid) {
            impl_->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return impl_->exitCode;
        }
        if (Clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
