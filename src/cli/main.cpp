#include <cstdio>
#include <new>

#include "cli/cli.h"
#include "platform/console.h"

namespace {

// One line of standard input without its end. C stdio rather than iostreams: on Windows the
// static iostreams would triple the size of the program.
bool ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
    return c != EOF || !line.empty();
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseBinaryStdio();
    CliStreams streams;
    streams.readLine = ReadLine;
    streams.out = [](const std::string& s) { platform::WriteUtf8(platform::StdStream::kOut, s); };
    streams.err = [](const std::string& s) { platform::WriteUtf8(platform::StdStream::kErr, s); };
    streams.outIsTerminal = platform::IsTerminal(platform::StdStream::kOut);
    streams.errIsTerminal = platform::IsTerminal(platform::StdStream::kErr);
    try {
        return RunCli(platform::Utf8Arguments(argc, argv), streams);
    } catch (const std::bad_alloc&) {
        std::fputs("quenlov-cli: out of memory\n", stderr);
        return kExitEmpty;
    }
}
