// Another program's hands on the window program: starts it, finds its window, types, clicks
// and presses keys as a user would, reads back what can be read from outside, and watches it
// end. Linux drives the X server (xdotool, xclip, ImageMagick's import) and needs DISPLAY;
// Windows finds the window and its controls, types through the system's input queue and
// clicks with messages sent to the controls.
#pragma once

#include <string>
#include <vector>

#include "app/window_layout.h"
#include "support/icon_image.h"
#include "text/text.h"

class WindowDriver {
  public:
    WindowDriver();
    ~WindowDriver();  // kills the program if it still runs
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Starts the program; false when it cannot be started.
    bool Launch(const std::string& program, const std::vector<std::string>& arguments);
    // Waits until the main window is shown; false after `ms`.
    bool FindMainWindow(int ms);

    enum class Key { kEnter, kKeypadEnter, kTab, kEscape, kSelectAll, kCopy };

    // Typed and pressed where the keyboard sends them: to whichever control of the program has
    // the focus. kSelectAll is Ctrl+A, kCopy Ctrl+C.
    void Type(const Text& gbk);
    void Press(Key key);
    // A click in the middle of the control. On Windows it is taken at once, ahead of keys the
    // program has not taken yet: wait for what they do before clicking.
    void Click(Control control);
    void DoubleClick(Control control);
    // A click into 编辑框1, then the text typed.
    void TypeIntoInput(const Text& gbk);
    // Ctrl+C where the focus is: what the clipboard got, or empty when it got nothing within
    // a few seconds.
    Text Copy();
    // A click into the edit box, then Copy().
    Text CopyFrom(Control editBox);
    // Esc in the main window, even while the question (a window of its own) is open.
    void PressEscape();
    // An image of the main window, as a PNG or BMP file at `path` (the extension says which
    // the target writes: see ScreenshotExtension).
    bool SaveScreenshot(const std::string& path);
    static const char* ScreenshotExtension();

    // The main window's icon as the window system has it, one image per size: on Linux every
    // image of the window's _NET_WM_ICON, from which the window manager picks; on Windows the
    // small icon where a classic title bar (Wine's) draws it, taken from the screen.
    std::vector<IconImage> ShownIcons();
    // The sizes of those images for a window that carries our icon: on Linux all those that the
    // program gives the X server, on Windows the system's small icon size.
    static std::vector<int> ShownIconSizes();

    // The question asked from the cookie thread: waits until it is shown (and, on Linux, moves
    // it aside as a user would, so that the window under it can be clicked); answers it.
    bool FindQuestion(int ms);
    void AnswerQuestion(bool yes);

    // A message box of the program's (the error box or the question): waits until one is
    // shown, presses a key in it, and waits until it has gone.
    bool FindMessageBox(int ms);
    void PressInMessageBox(Key key);
    bool MessageBoxClosed(int ms);

    // The colour (0xRRGGBB) of a pixel of the main window's, or the shown message box's,
    // client area as it is on the screen.
    unsigned MainWindowPixel(int x, int y);
    unsigned MessageBoxPixel(int x, int y);

    // Waits up to `ms` for the program to end: its exit code, or -1 if it still runs.
    int WaitForExit(int ms);

  private:
    struct Impl;
    Impl* impl_;
};
