// quenlov-cli --expand's reading of a Location out of a reply's header block, and the line it
// prints from it: whatever the block holds, the line shows it and a terminal obeys none of it.
#include <fuzzer/FuzzedDataProvider.h>

#include "check.h"
#include "cli/location.h"
#include "cli/terminal_text.h"
#include "text/encoding.h"

namespace {

// The block's first line (lines end in CR LF) that is named Location, in any case; npos when
// there is none.
size_t FirstLocationLine(const Text& block, size_t* length) {
    for (size_t begin = 0; begin < block.size();) {
        size_t end = block.find("\r\n", begin);
        if (end == Text::npos) end = block.size();
        if (end - begin >= 9 && LowerAscii(block.substr(begin, 9)) == "location:") {
            *length = end - begin;
            return begin;
        }
        begin = end + 2;
    }
    return Text::npos;
}

bool IsBlank(const Text& character) {
    return character == " " || character == "\xA1\xA1";
}

// What a terminal could take as a command: C0 (the line's own end aside), DEL, and C1 as UTF-8.
void CheckShownLine(const std::string& line) {
    for (size_t i = 0; i < line.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        FUZZ_CHECK(c >= 0x20 && c != 0x7F);
        if (c == 0xC2 && i + 1 < line.size()) {
            const unsigned char next = static_cast<unsigned char>(line[i + 1]);
            FUZZ_CHECK(next < 0x80 || next > 0x9F);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Text block(reinterpret_cast<const char*>(data), size);
    const Text location = LocationOf(block);

    size_t lineLength = 0;
    const size_t line = FirstLocationLine(block, &lineLength);
    if (line == Text::npos) {
        FUZZ_CHECK(location.empty());
    } else if (!location.empty()) {
        // The value comes from that line, after its name, trimmed of blanks.
        const Text rest = block.substr(line + 9, lineLength - 9);
        FUZZ_CHECK(rest.find(location) != Text::npos);
        // Blanks are characters of the text's own (a byte after a lead byte is part of its
        // pair): none first or last.
        size_t lastChar = 0;
        for (size_t at = 0; at < location.size(); at += CharLengthAt(location, at)) lastChar = at;
        FUZZ_CHECK(!IsBlank(location.substr(0, CharLengthAt(location, 0))));
        FUZZ_CHECK(!IsBlank(location.substr(lastChar)));
        FUZZ_CHECK(location.find("\r\n") == Text::npos);
    }

    CheckShownLine(AnswerLine(TextToUtf8(location)));
    return 0;
}
