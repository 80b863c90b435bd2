// Our icon as pixels for the X window system, which takes a window's icon as pixel data
// (_NET_WM_ICON) rather than from a file; generated from the drawing by scripts/regen-icons.sh.
#pragma once

namespace platform {

struct IconPixels {
    int size;                   // square, in pixels
    const unsigned char* rgba;  // size * size pixels, row by row, red, green, blue, alpha
};

extern const IconPixels kIconPixels[];
extern const int kIconPixelsCount;

}  // namespace platform
