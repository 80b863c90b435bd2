#include "text/encoding.h"

#include <climits>
#include <cstring>
#include <utility>

#include "platform/codepage.h"
#include "text/byte_blocks.h"

namespace {

int ClampedLength(size_t n) {
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

bool IsUnreserved(unsigned char b) {
    return b == '-' || b == '.' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
           (b >= 'a' && b <= 'z');
}

// Both conversions are asked twice: once for the size, then into a buffer of that size.
std::u16string ToWide(unsigned codePage, const char* src, int length) {
    int needed = platform::MultiByteToWide(codePage, src, length, nullptr, 0);
    if (needed <= 0) return std::u16string();
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    int written = platform::MultiByteToWide(codePage, src, length, &wide[0], needed);
    wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return wide;
}

std::string ToMultiByte(unsigned codePage, const char16_t* src, int length) {
    int needed = platform::WideToMultiByte(codePage, src, length, nullptr, 0);
    if (needed <= 0) return std::string();
    std::string bytes(static_cast<size_t>(needed), '\0');
    int written = platform::WideToMultiByte(codePage, src, length, &bytes[0], needed);
    bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return bytes;
}

Bytes UnitsToBytes(const std::u16string& wide) {
    Bytes bytes(wide.size() * 2, '\0');
    for (size_t i = 0; i < wide.size(); i++) {
        bytes[2 * i] = static_cast<char>(wide[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(wide[i] >> 8);
    }
    return bytes;
}

// The units of `wide` up to and including the first zero unit, or all of them when it has none;
// an odd last byte is not a unit.
std::u16string BytesToUnits(const Bytes& wide) {
    size_t count = wide.size() / 2;
    std::u16string units(count, u'\0');
    for (size_t i = 0; i < count; i++) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(wide[2 * i]) |
                                         static_cast<unsigned char>(wide[2 * i + 1]) << 8);
        if (units[i] == 0) {
            units.resize(i + 1);
            break;
        }
    }
    return units;
}

// Long texts are converted a piece at a time, never held whole in UTF-16. A piece ends only
// where any reader of the code page has finished every character: after a run of ASCII bytes
// long enough that no character before it can reach past it (two bytes for GBK, whose trail
// bytes may be ASCII; four for UTF-8, whose broken sequences are read up to three bytes on).
// Converting the pieces one by one then gives what converting the whole text at once gives.
constexpr size_t kPieceBytes = 64 << 10;
constexpr size_t kGbkCleanRun = 2;
constexpr size_t kUtf8CleanRun = 4;

// The end of the piece that starts at `at`: the first clean end past kPieceBytes, or `length`.
size_t PieceEnd(const char* s, size_t at, size_t length, size_t cleanRun) {
    if (length - at <= kPieceBytes) return length;
    size_t run = 0;
    for (size_t i = at + kPieceBytes - cleanRun; i < length; i++) {
        run = static_cast<unsigned char>(s[i]) < 0x80 ? run + 1 : 0;
        if (run >= cleanRun) return i + 1;
    }
    return length;
}

// One piece into `wide`, which is made large enough for it; the units written, 0 on failure.
// A byte never gives more than one unit, so the piece is not counted first.
int ConvertPiece(unsigned codePage, const char* s, size_t length, std::u16string& wide) {
    if (wide.size() < length) wide.resize(length);
    return platform::MultiByteToWide(codePage, s, ClampedLength(length), &wide[0],
                                     ClampedLength(length));
}

}  // namespace

Text UrlEncode(const Text& text, bool keepUnreserved, bool utf8First) {
    static const char kHex[] = "0123456789ABCDEF";
    if (text.empty()) return Text();
    const Text source = utf8First ? TextToUtf8(text) : AsText(text);
    Text out(source.size() * 3, '\0');
    size_t n = 0;
    for (unsigned char b : source) {
        if (keepUnreserved && IsUnreserved(b)) {
            out[n++] = static_cast<char>(b);
        } else {
            out[n++] = '%';
            out[n++] = kHex[b >> 4];
            out[n++] = kHex[b & 15];
        }
    }
    out.resize(n);
    return out;
}

Text TextToUtf8(const Text& text) {
    // What MultiByteToUtf16 and Utf16ToMultiByte give, a piece at a time. The last piece is
    // read with the terminator, as there, so that a lead byte at the end is read alike; the
    // first zero unit ends the text.
    const size_t length = std::strlen(text.c_str());
    Text utf8;
    utf8.reserve(length + length / 2);
    std::u16string wide;
    std::string piece;
    for (size_t at = 0; at < length;) {
        const size_t end = PieceEnd(text.data(), at, length, kGbkCleanRun);
        const size_t count = end - at;
        if (byte_blocks::IsAscii(text.data() + at, count)) {
            utf8.append(text, at, count);
            at = end;
            continue;
        }
        const bool last = end == length;
        const int units = ConvertPiece(936, text.data() + at, count + (last ? 1 : 0), wide);
        if (units <= 0) return Text();
        size_t kept = 0;
        while (kept < static_cast<size_t>(units) && wide[kept] != 0) kept++;
        if (kept > 0) {
            piece.resize(kept * 3);
            const int written = platform::WideToMultiByte(65001, wide.data(), ClampedLength(kept),
                                                          &piece[0], ClampedLength(piece.size()));
            if (written <= 0) return Text();
            utf8.append(piece, 0, static_cast<size_t>(written));
        }
        if (kept < static_cast<size_t>(units) && !last) break;
        at = end;
    }
    return utf8;
}

Bytes MultiByteToUtf16(const Text& text, int codePage) {
    const Text source = AsText(text);
    // The zero byte is converted too. A lead byte just before it takes it as its trail byte, so
    // the terminator is put back when the conversion swallowed it.
    std::u16string wide =
        ToWide(static_cast<unsigned>(codePage), source.c_str(), ClampedLength(source.size() + 1));
    if (wide.empty()) return Bytes();
    if (wide.back() != 0) wide.push_back(0);
    return UnitsToBytes(wide);
}

Text Utf16ToMultiByte(const Bytes& wide, int codePage) {
    std::u16string units = BytesToUnits(wide);
    if (units.empty()) return Text();
    return AsText(
        ToMultiByte(static_cast<unsigned>(codePage), units.data(), ClampedLength(units.size())));
}

Text Utf8ToText(const Bytes& utf8) {
    // What converting the whole reply at once gives, a piece at a time, each written straight
    // into the text. The first zero byte ends the text, so nothing after it is converted.
    Text text;
    text.reserve(utf8.size());  // never more GBK bytes than UTF-8 bytes
    std::u16string wide;
    std::string piece;
    for (size_t at = 0; at < utf8.size();) {
        const size_t end = PieceEnd(utf8.data(), at, utf8.size(), kUtf8CleanRun);
        const size_t count = end - at;
        const size_t before = text.size();
        if (byte_blocks::IsAscii(utf8.data() + at, count)) {
            text.append(utf8, at, count);
        } else {
            const int units = ConvertPiece(65001, utf8.data() + at, count, wide);
            if (units <= 0) return Text();
            piece.resize(static_cast<size_t>(units) * 2);
            const int written = platform::WideToMultiByte(936, wide.data(), units, &piece[0],
                                                          ClampedLength(piece.size()));
            if (written <= 0) return Text();
            text.append(piece, 0, static_cast<size_t>(written));
        }
        const size_t zero = text.find('\0', before);
        if (zero != Text::npos) {
            text.resize(zero);
            break;
        }
        at = end;
    }
    return text;
}

Text Utf8ToText(Bytes&& utf8) {
    // ASCII is the same bytes in code page 936: such a reply is its own text.
    if (byte_blocks::IsAscii(utf8.data(), utf8.size())) return AsText(std::move(utf8));
    return Utf8ToText(static_cast<const Bytes&>(utf8));
}

Text TextToUtf8(Text&& text) {
    if (byte_blocks::IsAscii(text.data(), text.size())) return AsText(std::move(text));
    return TextToUtf8(static_cast<const Text&>(text));
}
