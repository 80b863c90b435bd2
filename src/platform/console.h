// The command line and the standard streams, as UTF-8 bytes on every target.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments (without its name) in UTF-8. On Windows they are taken from the
// wide command line, so that they arrive whole whatever the console's code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard input and output pass bytes unchanged (no CR LF translation).
void UseBinaryStdio();

enum class StdStream { kOut, kErr };

// True when a person reads the stream: a terminal, or a Windows console.
bool IsTerminal(StdStream stream);

// Writes UTF-8 text: to a Windows console as wide text, so that Chinese shows whatever the
// console's code page; as the bytes themselves everywhere else (a pipe, a file, a terminal).
void WriteUtf8(StdStream stream, const std::string& utf8);

}  // namespace platform
