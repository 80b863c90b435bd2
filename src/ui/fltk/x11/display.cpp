#include "ui/fltk/x11/display.h"

#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

namespace platform {

bool DisplayAvailable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

std::string ChineseFontFamily() {
    std::string chosen;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) return chosen;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        chosen = reinterpret_cast<const char*>(family);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return chosen;
}

}  // namespace platform
