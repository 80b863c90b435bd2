/*
 * Converts narrow texts to UTF-16, and Unix paths to the names Windows programs under Wine use,
 * falling back to plain conversion.
 */
#include "support/windows_path_win32.h"

#include <windows.h>

// A first call measures the UTF-16 length and a second fills it; an empty text returns at once.
std::wstring WideIn(unsigned codePage, const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

std::wstring WindowsPath(const std::string& path) {
    using DosNameFn = WCHAR*(CDECL*)(const char*);
    // Looked up at run time, so without this export the path is only converted as it stands.
    const auto dosName = reinterpret_cast<DosNameFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!dosName || path.empty() || path[0] != '/') return WideIn(CP_ACP, path);
    WCHAR* converted = dosName(path.c_str());
    if (!converted) return WideIn(CP_ACP, path);
    std::wstring result(converted);
    // The name is copied out before its buffer goes back to the process heap.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}
