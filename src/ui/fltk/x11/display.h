// What FLTK needs from X11 and fontconfig that it does not ask for itself. These are the X11
// build's; FLTK on another window system brings its own answers.
#pragma once

#include <string>

namespace platform {

// Opens the display and hands it to FLTK; false when there is none. FLTK's own opening would end
// the process instead, and opening once more to ask first costs a connection and its handshake.
bool OpenDisplay();

// The family fontconfig gives for Chinese sans-serif text, or empty when it gives none: FLTK
// falls back to no other face for characters its own lacks.
std::string ChineseFontFamily();

}  // namespace platform
