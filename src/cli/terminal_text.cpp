#include "cli/terminal_text.h"

#include <cstdint>
#include <utility>

#include "text/byte_blocks.h"

namespace {

const char kHex[] = "0123456789abcdef";

std::string Escape(unsigned char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        default:
            return std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
    }
}

// Where the first character to escape begins; the text's size when there is none.
size_t FirstToEscape(const std::string& utf8, size_t from) {
    size_t i = from;
    // Eight bytes at a time while none of them is a control, DEL or C2.
    while (utf8.size() - i >= 8) {
        using namespace byte_blocks;
        const uint64_t block = Load(utf8.data() + i);
        const uint64_t controls = (block - kOnes * 0x20) & ~block & kHighBits;
        if (controls || HasByte(block, 0x7F) || HasByte(block, 0xC2)) break;
        i += 8;
    }
    for (; i < utf8.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) return i;
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            return i;
        }
    }
    return utf8.size();
}

// The text from `at`, a character to escape, on: each one escaped, what lies between copied
// in runs.
void AppendEscaped(const std::string& utf8, size_t at, std::string& shown) {
    while (at < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c == 0xC2) {
            const unsigned char code = static_cast<unsigned char>(utf8[at + 1]);
            shown += std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
            at += 2;
        } else {
            shown += Escape(c);
            at++;
        }
        const size_t next = FirstToEscape(utf8, at);
        shown.append(utf8, at, next - at);
        at = next;
    }
}

// The text with every character to escape escaped; given back as it is when there is none.
std::string Escaped(std::string&& utf8) {
    const size_t first = FirstToEscape(utf8, 0);
    if (first == utf8.size()) return std::move(utf8);
    std::string shown;
    shown.reserve(utf8.size() + 16);
    shown.append(utf8, 0, first);
    AppendEscaped(utf8, first, shown);
    return shown;
}

}  // namespace

std::string EscapeControls(const std::string& utf8) {
    return Escaped(std::string(utf8));
}

std::string AnswerLine(const std::string& utf8) {
    return AnswerLine(std::string(utf8));
}

std::string AnswerLine(std::string&& utf8) {
    size_t end = utf8.size();
    while (end > 0 && (utf8[end - 1] == '\r' || utf8[end - 1] == '\n')) end--;
    utf8.resize(end);
    // Most answers have nothing to escape: the text itself is the line.
    return Escaped(std::move(utf8));
}
