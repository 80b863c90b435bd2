// Our icon on every window the program shows, through the window manager.
#pragma once

namespace platform {

// For the windows shown from now on, the main window and the message boxes alike.
void GiveWindowsOurIcon();

}  // namespace platform
