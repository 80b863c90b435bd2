// The code-page facility: our own conversions over the tables compiled in.
#include "platform/codepage.h"

#include "emulation/codepage_rules.h"
#include "os/posix/gbk_tables_data.h"

namespace platform {

int MultiByteToWide(unsigned codePage, const char* src, int srcLength, char16_t* dst,
                    int dstLength) {
    return MultiByteToWideWith(Gbk(), codePage, src, srcLength, dst, dstLength);
}

int WideToMultiByte(unsigned codePage, const char16_t* src, int srcLength, char* dst,
                    int dstLength) {
    return WideToMultiByteWith(Gbk(), codePage, src, srcLength, dst, dstLength);
}

}  // namespace platform
