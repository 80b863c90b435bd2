/*
 * Console support for Windows: arguments as UTF-8, binary standard streams, and UTF-8 text written
 * to a console as UTF-16 through WriteConsoleW, while redirected output gets the bytes unchanged.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/console.h"

namespace platform {

// Ignores argv and reparses the wide command line, skipping the program name. n counts the
// terminating null, which the resize drops; a failed conversion yields an empty argument.
std::vector<std::string> Utf8Arguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; i++) {
        int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(n > 0 ? n : 1, '\0');
        if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &utf8[0], n, nullptr, nullptr);
        utf8.resize(utf8.size() - 1);
        arguments.push_back(utf8);
    }
    LocalFree(wide);
    return arguments;
}

// Binary mode stops the C runtime translating newlines to CRLF.
void UseBinaryStdio() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

HANDLE StreamHandle(StdStream stream) {
    return GetStdHandle(stream == StdStream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

bool IsTerminal(StdStream stream) {
    DWORD mode = 0;
    return GetConsoleMode(StreamHandle(stream), &mode) != FALSE;
}

void WriteUtf8(StdStream stream, const std::string& utf8) {
    std::FILE* file = stream == StdStream::kOut ? stdout : stderr;
    if (!IsTerminal(stream) || utf8.empty()) {
        std::fwrite(utf8.data(), 1, utf8.size(), file);
        std::fflush(file);
        return;
    }
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], n);
    // Flushes earlier buffered stdio output so it appears before this console write.
    std::fflush(file);
    DWORD written = 0;
    WriteConsoleW(StreamHandle(stream), wide.data(), static_cast<DWORD>(wide.size()), &written,
                  nullptr);
}

}  // namespace platform
