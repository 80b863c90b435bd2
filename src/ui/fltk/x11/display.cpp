#include "ui/fltk/x11/display.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

#include <clocale>

namespace platform {

namespace {

// FLTK's own handlers are set by its opening of the display, which this one replaces: a failed
// request is reported and the program goes on, a lost connection ends it.
int ReportError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    Fl::warning("X error: %s (request %d, resource 0x%lx)", text, error->request_code,
                error->resourceid);
    return 0;
}

int EndOnLostConnection(Display*) {
    Fl::fatal("X I/O error");
    return 0;
}

}  // namespace

bool OpenDisplay() {
    // As FLTK prepares before opening: the user's character type, and the locale's own input
    // method.
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("@im=");
    XSetIOErrorHandler(EndOnLostConnection);
    XSetErrorHandler(ReportError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    fl_open_display(display);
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
