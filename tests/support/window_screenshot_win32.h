// An image of another program's window, taken from the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The window as it is on the screen, freshly painted, as a 24-bit BMP file at `path`.
bool SaveWindowImage(HWND window, const std::string& path);

// A part of the screen (in screen coordinates) once `window` has been freshly painted, as pixels
// 0xFFRRGGBB row by row from the top; empty when it cannot be read.
std::vector<uint32_t> PaintedScreenPixels(HWND window, const RECT& area);
