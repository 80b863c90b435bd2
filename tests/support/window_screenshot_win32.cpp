/*
 * Copies a screen area through GDI once the window has been told to repaint. The screen DC is
 * blitted into a compatible memory bitmap, which is then read out as a bottom-up 24-bit DIB into
 * Pixels. SaveWindowImage writes those rows behind BMP file and info headers. PaintedScreenPixels
 * turns them into top-down 0xFFRRGGBB values. Both call PaintAfresh first, so the copy is taken
 * after the window's fresh painting.
 */
#include "support/window_screenshot_win32.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rows;  // bottom-up, each row padded to four bytes
};

// Three bytes per pixel, rounded up to a multiple of four as DIB rows are laid out; width 5 gives
// 15, then (15 + 3) & ~3 = 16.
int RowBytes(int width) {
    return (width * 3 + 3) & ~3;
}

// A positive height makes the DIB bottom-up. The same header serves GetDIBits and the file, so the
// rows read are the rows written.
BITMAPINFOHEADER InfoHeader(int width, int height) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    return info;
}

bool CopyFromScreen(const RECT& rect, Pixels& pixels) {
    pixels.width = rect.right - rect.left;
    pixels.height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is selected back out of the memory DC before GetDIBits reads it.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    bool ok =
        BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader = InfoHeader(pixels.width, pixels.height);
    // Sized with padded rows so that all the padded rows GetDIBits writes fit.
    pixels.rows.resize(static_cast<size_t>(RowBytes(pixels.width)) * pixels.height);
    // Succeeds only if every row was copied; the GDI objects are released whether or not it did.
    ok = ok && GetDIBits(memory, bitmap, 0, pixels.height, pixels.rows.data(), &info,
                         DIB_RGB_COLORS) == pixels.height;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool WriteBmp(const Pixels& pixels, const std::string& path) {
    const BITMAPINFOHEADER info = InfoHeader(pixels.width, pixels.height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    // With 24 bits there is no colour table, so the pixels follow the two headers directly.
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.rows.size());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&info, sizeof info, 1, out) == 1 &&
              std::fwrite(pixels.rows.data(), 1, pixels.rows.size(), out) == pixels.rows.size();
    // The file is closed even after a failed write, and a failed close fails the save too.
    return std::fclose(out) == 0 && ok;
}

void PaintAfresh(HWND window) {
    // Painted now by the program's thread; Wine then copies its windows to the X server on a
    // timer of its own, so give that a moment.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

}  // namespace

bool SaveWindowImage(HWND window, const std::string& path) {
    RECT rect;
    // The window's rectangle in screen coordinates, frame included, is what gets copied.
    if (!GetWindowRect(window, &rect)) return false;
    PaintAfresh(window);
    Pixels pixels;
    return CopyFromScreen(rect, pixels) && WriteBmp(pixels, path);
}

std::vector<uint32_t> PaintedScreenPixels(HWND window, const RECT& area) {
    PaintAfresh(window);
    Pixels pixels;
    if (!CopyFromScreen(area, pixels)) return std::vector<uint32_t>();
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(pixels.width) * pixels.height);
    // Walking rows from last to first makes the output top-down; bytes blue 10, green 20, red 30
    // become 0xFF1E140A.
    for (int y = pixels.height - 1; y >= 0; y--) {
        const unsigned char* row = &pixels.rows[static_cast<size_t>(RowBytes(pixels.width)) * y];
        for (int x = 0; x < pixels.width; x++) {
            const unsigned char* bgr = row + 3 * x;
            argb.push_back(0xFF000000u | bgr[2] << 16 | bgr[1] << 8 | bgr[0]);
        }
    }
    return argb;
}
