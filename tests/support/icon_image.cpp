/*
 * Reads the 32-bit bitmap images out of an .ico file and compares their pixels. ReadIcoBitmaps
 * checks the file header and directory, skips PNG entries and hands every other entry to
 * ReadBitmap, which turns the bottom-up rows into top-down ARGB values; any entry that fails
 * empties the whole result.
 */
#include "support/icon_image.h"

#include "support/test_data.h"

namespace {

// Little-endian: the bytes 01 02 read with count 2 give 0x0201.
uint32_t Little(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; i--) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// One image of the file: a BITMAPINFOHEADER with twice the height (the colour rows, then the
// transparency mask, which 32-bit colour makes redundant), rows from the bottom.
bool ReadBitmap(const std::string& bytes, size_t at, size_t size, IconImage& image) {
    // 40 is the BITMAPINFOHEADER size, checked both as the entry's minimum size and as the
    // header's own size field.
    if (size < 40 || at + size > bytes.size() || Little(bytes, at, 4) != 40) return false;
    const int width = static_cast<int>(Little(bytes, at + 4, 4));
    const int height = static_cast<int>(Little(bytes, at + 8, 4)) / 2;
    // Offset 14 holds the bit count and offset 16 the compression; only uncompressed 32-bit images
    // are read.
    if (Little(bytes, at + 14, 2) != 32 || Little(bytes, at + 16, 4) != 0) return false;
    if (width <= 0 || height <= 0 || 40 + 4u * width * height > size) return false;
    image.width = width;
    image.height = height;
    image.argb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // Row y of the result comes from stored row height - 1 - y, as the file keeps the
            // bottom row first.
            const size_t pixel = at + 40 + 4 * (static_cast<size_t>(height - 1 - y) * width + x);
            image.argb[static_cast<size_t>(y) * width + x] = Little(bytes, pixel, 4);
        }
    }
    return true;
}

}  // namespace

std::vector<IconImage> ReadIcoBitmaps(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    std::vector<IconImage> images;
    // The header's reserved word must be 0 and its type 1.
    if (bytes.size() < 6 || Little(bytes, 0, 2) != 0 || Little(bytes, 2, 2) != 1) return images;
    const size_t count = Little(bytes, 4, 2);
    if (bytes.size() < 6 + 16 * count) return images;
    for (size_t i = 0; i < count; i++) {
        // Each directory entry is 16 bytes, with the image's size at offset 8 and its file offset
        // at 12.
        const size_t entry = 6 + 16 * i;
        const size_t size = Little(bytes, entry + 8, 4);
        const size_t at = Little(bytes, entry + 12, 4);
        if (at >= bytes.size()) return std::vector<IconImage>();
        if (bytes.compare(at, 4, "\x89PNG") == 0) continue;
        IconImage image;
        if (!ReadBitmap(bytes, at, size, image)) return std::vector<IconImage>();
        images.push_back(image);
    }
    return images;
}

std::string OurIconFile() {
    return TestEnvironment("QUENLOV_ICON_FILE");
}

bool ShowsOurPixels(const IconImage& shown, const IconImage& ours) {
    if (shown.width != ours.width || shown.height != ours.height) return false;
    if (shown.argb.size() != ours.argb.size()) return false;
    size_t opaque = 0;
    for (size_t i = 0; i < ours.argb.size(); i++) {
        // Only pixels fully opaque in ours are compared, and only their RGB bits; an image of ours
        // with no opaque pixel never matches.
        if (ours.argb[i] >> 24 != 0xFF) continue;
        opaque++;
        if ((shown.argb[i] & 0xFFFFFF) != (ours.argb[i] & 0xFFFFFF)) return false;
    }
    return opaque > 0;
}

std::vector<int> WidthsOf(const std::vector<IconImage>& images) {
    std::vector<int> widths;
    for (const IconImage& image : images) widths.push_back(image.width);
    return widths;
}
