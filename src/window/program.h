// The window program from start to end.
#pragma once

#include <functional>

#include "app/window_port.h"

struct WindowProgramHooks {
    // Runs once the toolkit is open (the display too), before the window is built and before
    // anything of the program's own starts; what it sets up is in place for the window's
    // threads. A program that would start threads of its own starts them here, so that they do
    // not run beside the toolkit's opening, and not at all where there is no display.
    std::function<void()> toolkitOpen;
    // Stands between the handlers and the toolkit's window, a recorder for instance.
    std::function<WindowPort*(WindowPort* toolkitWindow)> wrapWindow;
    // Runs on the window's thread once the window is shown.
    std::function<void()> shown;
};

// Opens MainWindow, runs it until it is closed and ends the process with 0; returns 1 only
// when no window can be shown.
int RunWindowProgram(const WindowProgramHooks& hooks = WindowProgramHooks());
