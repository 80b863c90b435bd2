// Only the build runs this: quenlov-gbk-tables writes what it gives into the source the programs
// are built from, so that they neither load ICU nor spend the time at start.
#include "os/posix/gbk_tables_icu.h"

#include <unicode/ucnv.h>

#include <memory>

namespace platform {
namespace {

constexpr char16_t kQuestionMark = u'?';

// ICU maps these full-width arrows and shapes as fallbacks; Windows' best-fit table does not.
bool WindowsHasNoBestFit(char16_t unit) {
    // The six units from U+FFE9 to U+FFEE are treated as having no GBK code.
    return unit >= 0xFFE9 && unit <= 0xFFEE;
}

// Owns one ICU converter, with a null handle when opening it failed. Both callbacks are set to
// stop, so input that cannot be mapped fails the call instead of being replaced.
struct Converter {
    UConverter* handle = nullptr;
    explicit Converter(bool withFallback) {
        UErrorCode status = U_ZERO_ERROR;
        handle = ucnv_open("windows-936-2000", &status);
        if (U_FAILURE(status)) {
            handle = nullptr;
            return;
        }
        ucnv_setFallback(handle, withFallback);
        ucnv_setToUCallBack(handle, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(handle, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
    }
    ~Converter() {
        if (handle) ucnv_close(handle);
    }

    // The one character `bytes` decode to; false when they are not exactly one character.
    bool Decode(const char* bytes, int length, char16_t* unit) {
        UErrorCode status = U_ZERO_ERROR;
        UChar out[4];
        // Room for four units, but only a result of exactly one unit is kept; two units or none
        // give false.
        int n = ucnv_toUChars(handle, out, 4, bytes, length, &status);
        if (U_FAILURE(status) || n != 1) return false;
        *unit = out[0];
        return true;
    }

    bool Encode(char16_t unit, uint16_t* code) {
        UErrorCode status = U_ZERO_ERROR;
        UChar in[1] = {unit};
        char out[4];
        int n = ucnv_fromUChars(handle, out, 4, in, 1, &status);
        // One or two bytes are packed into a number with the first byte high: bytes 0xB0 then 0xA1
        // give 0xB0A1.
        if (U_FAILURE(status) || n < 1 || n > 2) return false;
        *code = n == 1 ? static_cast<unsigned char>(out[0])
                       : static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                               static_cast<unsigned char>(out[1]));
        return true;
    }
};

void BuildDecoding(Converter& icu, GbkTables* t) {
    for (int b = 0; b < 256; b++) {
        // Lead bytes are 0x81 to 0xFE; such a byte alone decodes to a question mark.
        t->isLead[b] = b >= 0x81 && b <= 0xFE;
        char byte = static_cast<char>(b);
        if (b == 0) {
            t->single[0] = 0;
        } else if (t->isLead[b] || !icu.Decode(&byte, 1, &t->single[b])) {
            t->single[b] = kQuestionMark;
        }
    }
    for (int code = 0; code < 65536; code++) {
        // The index's high byte is the lead, its low byte the trail; an index whose high byte is
        // no lead byte maps to a question mark.
        char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        if (!t->isLead[code >> 8] || !icu.Decode(bytes, 2, &t->pair[code])) {
            t->pair[code] = kQuestionMark;
        }
    }
}

void BuildEncoding(Converter& icu, GbkTables* t) {
    for (int unit = 0; unit < 65536; unit++) {
        char16_t u = static_cast<char16_t>(unit);
        // A lone surrogate half is no character, so it gets no code.
        bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        if (unit == 0) {
            t->encode[0] = 0;
        } else if (surrogate || WindowsHasNoBestFit(u) || !icu.Encode(u, &t->encode[unit])) {
            t->encode[unit] = GbkTables::kUnmapped;
        }
    }
}

}  // namespace

std::unique_ptr<GbkTables> BuildGbkTablesFromIcu() {
    // Decoding uses the converter without fallbacks and encoding the one with them, and both must
    // open or no tables are made.
    Converter exact(false);
    Converter bestFit(true);
    if (!exact.handle || !bestFit.handle) return nullptr;
    auto tables = std::make_unique<GbkTables>();
    BuildDecoding(exact, tables.get());
    BuildEncoding(bestFit, tables.get());
    return tables;
}

}  // namespace platform
