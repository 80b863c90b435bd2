// Icon images as the tests compare them: what a window system shows, or a program file carries,
// against our icon file, packaging/icons/quenlov.ico.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

// The images of an .ico file that it stores as 32-bit bitmaps, in the file's order (those it
// stores as PNG are left out); empty when the file cannot be read as one.
std::vector<IconImage> ReadIcoBitmaps(const std::string& path);

// The icon file the tests take as ours: QUENLOV_ICON_FILE in their environment.
std::string OurIconFile();

// Whether `shown` is `ours`: the same size, and the same colour wherever `ours` is opaque.
// Alpha is left aside, as a screen has none and shows the background through the rest.
bool ShowsOurPixels(const IconImage& shown, const IconImage& ours);

// The images' widths, in order, for messages and comparisons.
std::vector<int> WidthsOf(const std::vector<IconImage>& images);
