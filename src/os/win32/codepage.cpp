// The real kernel32 conversions, looked up by name on first use.
#include "platform/codepage.h"

#include "os/win32/system_functions.h"

namespace platform {
// Without kernel32 this returns 0, as the API does on failure. Otherwise it passes through with
// flags 0, so a zero dstLength asks for the needed size.
int MultiByteToWide(unsigned codePage, const char* src, int srcLength, char16_t* dst,
                    int dstLength) {
    if (!System().kernel32) return 0;
    return System().MultiByteToWideChar(codePage, 0, src, srcLength, reinterpret_cast<LPWSTR>(dst),
                                        dstLength);
}

// Null default-character arguments: the API's own defaults apply.
int WideToMultiByte(unsigned codePage, const char16_t* src, int srcLength, char* dst,
                    int dstLength) {
    if (!System().kernel32) return 0;
    return System().WideCharToMultiByte(codePage, 0, reinterpret_cast<LPCWCH>(src), srcLength, dst,
                                        dstLength, nullptr, nullptr);
}

}  // namespace platform
