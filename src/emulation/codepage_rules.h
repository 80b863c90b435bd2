// The conversions of MultiByteToWideChar and WideCharToMultiByte, with the contract of
// platform/codepage.h, over GBK tables given by the caller: how Windows reads and writes code
// pages 936, 65001 and 0, invalid input included, as measured under Wine.
#pragma once

#include "emulation/gbk_tables.h"

namespace platform {

int MultiByteToWideWith(const GbkTables& gbk, unsigned codePage, const char* src, int srcLength,
                        char16_t* dst, int dstLength);
int WideToMultiByteWith(const GbkTables& gbk, unsigned codePage, const char16_t* src, int srcLength,
                        char* dst, int dstLength);

}  // namespace platform
