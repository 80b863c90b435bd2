// The GBK (code page 936) tables behind the Linux code-page layer. The build takes them from
// ICU (gbk_tables_icu_linux.h) and compiles them in as constant data, so a program neither
// loads ICU nor builds 128 Ki entries before its first conversion; pages of the tables are read
// from the file only when a conversion touches them.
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

// The tables, generated at build time (gbk_tables_generate_linux.cpp).
const GbkTables& Gbk();

}  // namespace platform
