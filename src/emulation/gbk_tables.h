// The GBK (code page 936) tables our own conversions read: every byte and byte pair with its
// character, and every UTF-16 unit with its bytes. Where they come from is the caller's choice
// (the POSIX backend compiles in tables generated from ICU at build time).
#pragma once

#include <cstdint>

namespace platform {

struct GbkTables {
    static constexpr uint16_t kUnmapped = 0xFFFF;
    bool isLead[256];
    char16_t single[256];    // the character of a byte that stands alone
    char16_t pair[65536];    // lead << 8 | trail, "?" where the pair has no character
    uint16_t encode[65536];  // one byte, or lead << 8 | trail; kUnmapped when there is none
};

}  // namespace platform
