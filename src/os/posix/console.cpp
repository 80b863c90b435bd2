/*
 * The POSIX console takes arguments as given, changes no stream mode, and flushes each write at
 * once.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // argv[0] is the program name, so it is left out whenever present.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStdio() {}

bool IsTerminal(StdStream stream) {
    return isatty(stream == StdStream::kOut ? STDOUT_FILENO : STDERR_FILENO) != 0;
}

void WriteUtf8(StdStream stream, const std::string& utf8) {
    std::FILE* file = stream == StdStream::kOut ? stdout : stderr;
    std::fwrite(utf8.data(), 1, utf8.size(), file);
    std::fflush(file);
}

}  // namespace platform
