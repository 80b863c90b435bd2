// FLTK hands the X server a window's icon as pixels (_NET_WM_ICON), every size at once, and the
// window manager picks the one it needs: so our icon goes over as all the sizes we draw it at.
#include "ui/fltk/icon.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "ui/fltk/icon_pixels.h"

namespace platform {

void GiveWindowsOurIcon() {
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    std::vector<const Fl_RGB_Image*> list;
    for (int i = 0; i < kIconPixelsCount; i++) {
        const IconPixels& icon = kIconPixels[i];
        images.push_back(std::make_unique<Fl_RGB_Image>(icon.rgba, icon.size, icon.size, 4));
        list.push_back(images.back().get());
    }
    // FLTK keeps copies of its own.
    Fl_Window::default_icons(list.data(), static_cast<int>(list.size()));
}

}  // namespace platform
