#include "cli/terminal_text.h"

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

}  // namespace

std::string EscapeControls(const std::string& utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) {
            shown += Escape(c);
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            const unsigned char code = static_cast<unsigned char>(utf8[++i]);
            shown += std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
        } else {
            shown += utf8[i];
        }
    }
    return shown;
}

std::string AnswerLine(const std::string& utf8) {
    size_t end = utf8.size();
    while (end > 0 && (utf8[end - 1] == '\r' || utf8[end - 1] == '\n')) end--;
    return EscapeControls(utf8.substr(0, end));
}
