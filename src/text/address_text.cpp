#include "text/address_text.h"

#include "text/encoding.h"

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte no sequence starts
// with.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void AppendEscaped(Text& text, const Bytes& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        text += '%';
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
}

}  // namespace

Text Utf8ToAddressText(const Bytes& utf8) {
    Text text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        size_t length = SequenceLength(lead);
        if (length == 1) {
            text += utf8[at++];
            continue;
        }
        bool whole = length > 0 && at + length <= utf8.size();
        for (size_t i = 1; whole && i < length; i++) {
            whole = (static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80;
        }
        if (!whole) length = 1;
        const Bytes character = utf8.substr(at, length);
        at += length;
        // A character the code page holds comes back the same; one it does not (or holds only
        // by a best-fit look-alike) does not.
        const Text converted = whole ? Utf8ToText(character) : Text();
        if (whole && TextToUtf8(converted) == character) {
            text += converted;
        } else {
            AppendEscaped(text, character);
        }
    }
    return text;
}
