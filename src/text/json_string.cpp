#include "text/json_string.h"

namespace {

constexpr unsigned kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The unit of a "\uXXXX" at `offset`, or -1 when there is none there.
long UnitAt(const Bytes& content, size_t offset) {
    // All six bytes must be present. A unit is always 0 to 0xFFFF, so -1 is never mistaken for
    // one.
    if (content.size() < offset + 6 || content[offset] != '\\' || content[offset + 1] != 'u') {
        return -1;
    }
    long unit = 0;
    for (size_t i = offset + 2; i < offset + 6; i++) {
        const int digit = HexValue(content[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Encodes by range: U+00E9 gives 0xC3 0xA9 (0xC0 | 0xE9 >> 6, then 0x80 | 0x29). The largest value
// a pair can give is U+10FFFF, which takes four bytes.
void AppendUtf8(Bytes& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The character of a one-letter escape, or 0 for a letter that makes none.
char SimpleEscape(char letter) {
    switch (letter) {
        case '"':
        case '\\':
        case '/':
            return letter;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

}  // namespace

Bytes JsonStringToUtf8(const Bytes& content) {
    Bytes out;
    out.reserve(content.size());
    size_t i = 0;
    while (i < content.size()) {
        // A backslash at the very end has nothing to escape and is copied.
        if (content[i] != '\\' || i + 1 == content.size()) {
            out += content[i++];
            continue;
        }
        if (const char simple = SimpleEscape(content[i + 1])) {
            out += simple;
            i += 2;
            continue;
        }
        const long unit = UnitAt(content, i);
        if (unit < 0) {
            // Not an escape JSON knows: the backslash stays, and what follows is read as usual.
            out += content[i++];
            continue;
        }
        i += 6;
        unsigned codePoint = static_cast<unsigned>(unit);
        if (IsHighSurrogate(codePoint)) {
            const long low = UnitAt(content, i);
            if (low >= 0 && IsLowSurrogate(static_cast<unsigned>(low))) {
                codePoint =
                    0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<unsigned>(low) - 0xDC00);
                i += 6;
            } else {
                // The unit after an unpaired high surrogate is not consumed, so it is decoded on
                // its own next.
                codePoint = kReplacementCharacter;
            }
        } else if (IsLowSurrogate(codePoint)) {
            codePoint = kReplacementCharacter;
        }
        AppendUtf8(out, codePoint);
    }
    return out;
}
