// quenlov-cli's command line and standard input, through RunCli: arguments and input lines from
// the fuzz input, every connection sent to a loopback port that is bound but never listens, so
// that each request is refused at once. Nothing can answer, so no run succeeds; what the run
// prints must still be one line per answer, and never a raw control character.
#include <arpa/inet.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "services/catalogue.h"
#include "services/long_url.h"
#include "text/address_text.h"

namespace {

// A port nobody listens on, held for the whole run so that nobody else can take it.
int RefusingPort() {
    static const int port = [] {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        FUZZ_CHECK(fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                   getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

bool HasControl(const std::string& text) {
    for (size_t i = 0; i < text.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

bool Accepted(const std::string& utf8) {
    return utf8.find('\0') == std::string::npos &&
           LongUrlProblem(Utf8ToAddressText(utf8)) == nullptr;
}

bool Blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Ours first: an argument of the input's own cannot undo it, since --connect-to and --demo
    // are left out of those.
    std::vector<std::string> arguments = {"--connect-to",
                                          "127.0.0.1:" + std::to_string(RefusingPort())};
    const size_t count = in.ConsumeIntegralInRange<size_t>(0, 6);
    bool argumentControls = false;
    for (size_t i = 0; i < count; i++) {
        std::string argument = in.ConsumeRandomLengthString(48);
        if (argument == "--connect-to" || argument == "--demo") continue;
        argumentControls = argumentControls || HasControl(argument);
        arguments.push_back(argument);
    }
    std::vector<std::string> input = Lines(in.ConsumeRemainingBytesAsString());
    if (input.size() > 8) input.resize(8);

    size_t next = 0;
    std::string out, err;
    CliStreams streams;
    streams.readLine = [&](std::string& line) {
        if (next == input.size()) return false;
        line = input[next++];
        return true;
    };
    streams.out = [&](const std::string& s) { out += s; };
    streams.err = [&](const std::string& s) { err += s; };
    const int status = RunCli(arguments, streams);

    FUZZ_CHECK(status == kExitOk || status == kExitEmpty || status == kExitAggregator ||
               status == kExitUsage);
    FUZZ_CHECK(out.empty() || out.back() == '\n');
    FUZZ_CHECK(err.empty() || err.back() == '\n');
    // What the user typed is theirs to see as typed; everything else is escaped.
    if (!argumentControls) {
        for (const std::string& line : Lines(err)) FUZZ_CHECK(!HasControl(line));
    }

    // A command line the program refuses gets that said, and nothing else.
    const std::string refusal = "\n(see quenlov-cli --help)\n";
    if (err.size() >= refusal.size() &&
        err.compare(err.size() - refusal.size(), refusal.size(), refusal) == 0) {
        FUZZ_CHECK(status == kExitUsage && out.empty());
        return 0;
    }

    // Which lines the run owes, from the command line as the program reads it: one for each
    // address of a batch (an empty one for a blank or refused line), twelve for --all's one
    // address when it is taken, none for --expand.
    const CliOptions options = ParseCliOptions(arguments);
    if (options.mode == CliMode::kHelp || options.mode == CliMode::kVersion) return 0;
    std::vector<std::string> addresses = options.addresses;
    bool fromInput = false;
    if (addresses.empty() && options.mode == CliMode::kShorten) {
        fromInput = true;
        for (size_t i = 0; i < input.size(); i++) {
            std::string line = input[i];
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (i == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            addresses.push_back(line);
        }
    }
    size_t accepted = 0, refused = 0;
    for (const std::string& address : addresses) {
        if (fromInput && Blank(address)) continue;
        (Accepted(address) ? accepted : refused)++;
    }
    // Everything went to a port that refuses: an address the program takes gets no answer
    // (an empty one, or the aggregator's message), and --expand finds no redirect.
    if (refused > 0) {
        FUZZ_CHECK(status == kExitUsage);
    } else if (accepted > 0) {
        FUZZ_CHECK(status == kExitEmpty || status == kExitAggregator);
    } else {
        FUZZ_CHECK(status == kExitOk);
    }
    size_t answers = addresses.size();
    // --json's array: an opening line, a line for each service, a closing line.
    if (options.mode == CliMode::kAll)
        answers = accepted * (kServiceCount + (options.json ? 2 : 0));
    if (options.mode == CliMode::kExpand) answers = 0;
    const bool table = options.mode == CliMode::kAll && !options.json;
    const std::vector<std::string> shown = Lines(out);
    FUZZ_CHECK(shown.size() == answers);
    for (const std::string& line : shown) {
        if (!table) {
            FUZZ_CHECK(!HasControl(line));
            continue;
        }
        // --all's table: number, key, answer and time, between tabs that are its own.
        FUZZ_CHECK(std::count(line.begin(), line.end(), '\t') == 3);
        for (size_t begin = 0; begin <= line.size();) {
            size_t end = line.find('\t', begin);
            if (end == std::string::npos) end = line.size();
            FUZZ_CHECK(!HasControl(line.substr(begin, end - begin)));
            begin = end + 1;
        }
    }
    return 0;
}
