// What FLTK needs from X11 and fontconfig that it does not ask for itself. These are the X11
// build's; FLTK on another window system brings its own answers.
#pragma once

#include <string>

namespace platform {

// Whether a display can be opened: FLTK ends the process when it cannot, so it is asked first.
bool DisplayAvailable();

// The family fontconfig gives for Chinese sans-serif text, or empty when it gives none: FLTK
// falls back to no other face for characters its own lacks.
std::string ChineseFontFamily();

}  // namespace platform
