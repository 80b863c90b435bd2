/*
 * Turns one command line into a run. Options are parsed and checked, and help and version are
 * answered at once. Otherwise connections are routed, to a given host or to a local simulator
 * started for --demo, and time limits are set before the chosen mode runs: every service at once,
 * following one short address's redirect, or the batch path. The routing and timeout settings are
 * process-wide, so they are put back to their defaults after the mode returns. The help text is
 * built from fixed pieces plus parts generated from the service catalogue.
 */
#include "cli/cli.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "cli/all_services.h"
#include "cli/ask.h"
#include "cli/batch.h"
#include "cli/failure_text.h"
#include "cli/location.h"
#include "cli/options.h"
#include "cli/terminal_text.h"
#include "http/web_request.h"
#include "platform/internet.h"
#include "quenlov_version.h"
#include "services/catalogue.h"
#include "simulator/simulator_server.h"

namespace {

// The help text's fixed parts; what names the services is made from the catalogue.
const char kUsageHead[] =
    "usage: quenlov-cli [-s SERVICE] [-j N] [--timeout SECONDS]\n"
    "                   [--connect-to HOST:PORT | --demo] [URL...]\n"
    "       quenlov-cli --all [--json] URL\n"
    "       quenlov-cli --expand SHORT-URL\n"
    "\n"
    "Shortens each URL through one service and prints the service's answer, one line each.\n"
    "With no URL, reads addresses from standard input, one per line, and prints exactly one\n"
    "line for each line read (an empty one for a blank or refused line). Text in and out is\n"
    "UTF-8; characters the services' code page cannot hold go out as %XX escapes.\n"
    "\n";
const char kJobsLine[] =
    "  -j, --jobs N           ask for N addresses at a time (default 1); output stays in order\n";
const char kUsageTail[] =
    "  --expand SHORT-URL     print where a short address redirects to, without going there\n"
    "  --connect-to HOST:PORT\n"
    "                         send every connection there; requests stay as built\n"
    "  --demo                 answer from a built-in simulator of every service (no network)\n"
    "  --timeout SECONDS      give up on a request after this long (default 30)\n"
    "  -h, --help             this text\n"
    "  -V, --version          the program's version\n"
    "\n"
    "Whatever a server sent is printed with its control characters escaped (\\x1b, \\r, ...),\n"
    "one line per answer. Why a service gave no answer goes to standard error, one line each,\n"
    "naming the address or the line of standard input.\n"
    "\n"
    "Exit status:\n"
    "  0   every address got an answer\n"
    "  1   a service gave no answer (nothing came, the reply was broken or too large, the\n"
    "      time ran out) or answered with an HTTP error status; standard error says which\n"
    "  2   the aggregator answered with a message (its busy one, or its own error) instead of a\n"
    "      short address\n"
    "  64  bad usage, or an address that does not begin with http:// or https://\n";

// A count as the help text's sentences say it.
std::string CountWords(int count) {
    static const char* const kWords[] = {
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    const int words = static_cast<int>(sizeof kWords / sizeof kWords[0]);
    // Counts from 0 to 20 become words ("no" for 0); any other count, negatives included, falls
    // back to digits.
    return count >= 0 && count < words ? kWords[count] : std::to_string(count);
}

// "1 tcn, 2 sinalt, ...": every service, in lines under the option's text, none wider than the
// help text's widest.
std::string ServiceList() {
    // The indent lines the list up with the column where option descriptions begin.
    const std::string indent(25, ' ');
    constexpr size_t kWidth = 90;
    std::string list, line = indent;
    for (int i = 0; i < kServiceCount; i++) {
        const std::string item = std::to_string(kServices[i].id) + " " + kServices[i].key;
        const bool first = line.size() == indent.size();
        const bool last = i + 1 == kServiceCount;
        // An item moves to a new line when ", ", the item and the comma a non-last item will need
        // would pass kWidth. The first item on a line is placed whatever its length, so an
        // over-long item still stands alone.
        if (!first && line.size() + 2 + item.size() + (last ? 0 : 1) > kWidth) {
            // A broken line ends with a comma, because the list goes on below.
            list += line + ",\n";
            line = indent;
        } else if (!first) {
            line += ", ";
        }
        line += item;
    }
    return list + line + "\n";
}

}  // namespace

std::string CliUsage() {
    // The word count and the "1-N" range both come from kServiceCount, so the text follows the
    // catalogue's size.
    const std::string words = CountWords(kServiceCount);
    std::string usage = kUsageHead;
    usage += "  -s, --service SERVICE  1-" + std::to_string(kServiceCount) +
             " or the service's key, in any case (default 1):\n";
    usage += ServiceList();
    usage += kJobsLine;
    usage += "  --all URL              ask all " + words +
             " services at once; prints number, key, answer, ms\n";
    usage += "  --json                 with --all: one JSON array of " + words + " objects\n";
    return usage + kUsageTail;
}

namespace {

int Expand(RunState& run, const std::string& utf8) {
    Text shortUrl;
    if (!AcceptAddress(run, utf8, utf8, shortUrl)) return kExitUsage;
    Text headers;
    // Only the headers output of the request is used. A failed request leaves no Location, which
    // is handled as an empty one.
    WebRequest(shortUrl, 2, Text(), nullptr, nullptr, nullptr, &headers, true);
    Text location = LocationOf(headers);
    if (location.empty()) {
        // With neither a failure nor an error status, the message is just "names no redirect".
        const std::string reason = FailureText(LastRequestReport());
        run.Err("quenlov-cli: " + EscapeControls(utf8) + ": names no redirect" +
                (reason.empty() ? "" : ": " + reason) + "\n");
        return kExitEmpty;
    }
    // The one thing --expand is for: where it leads, shown as sent, never as a terminal
    // would take it.
    run.streams.out(AnswerLine(ForTerminal(location)) + "\n");
    return kExitOk;
}

int RunMode(RunState& run, const CliOptions& options) {
    // UsageProblem has already required exactly one address for kAll and kExpand, so addresses[0]
    // exists.
    if (options.mode == CliMode::kAll)
        return TryAllServices(run, options.addresses[0], options.json);
    if (options.mode == CliMode::kExpand) return Expand(run, options.addresses[0]);
    return RunBatch(run, options);
}

std::string UsageProblem(const CliOptions& options) {
    // Checks run in a fixed order and only the first problem is returned; a parse error always
    // comes first.
    if (!options.error.empty()) return options.error;
    bool single = options.mode == CliMode::kAll || options.mode == CliMode::kExpand;
    if (single && options.addresses.size() != 1) return "--all and --expand take one address";
    if (options.demo && !options.connectTo.empty())
        return "--demo and --connect-to exclude each other";
    if (!options.connectTo.empty() && options.connectTo.find(':') == std::string::npos) {
        return "--connect-to takes HOST:PORT";
    }
    // A -1 stored by the parser for an unusable --timeout value is caught here.
    if (options.timeoutSeconds < 0) return "--timeout takes a number of seconds from 0.1 to 3600";
    if (options.json && options.mode != CliMode::kAll) return "--json goes with --all";
    return std::string();
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const CliStreams& streams) {
    CliOptions options = ParseCliOptions(arguments);
    // Help and version win over other options, but only when parsing found no error; otherwise the
    // error is reported.
    if (options.mode == CliMode::kHelp && options.error.empty()) {
        streams.out(CliUsage());
        return kExitOk;
    }
    if (options.mode == CliMode::kVersion && options.error.empty()) {
        streams.out("quenlov-cli " QUENLOV_VERSION "\n");
        return kExitOk;
    }
    std::string problem = UsageProblem(options);
    if (!problem.empty()) {
        // Usage problems point to --help and give status 64.
        streams.err("quenlov-cli: " + problem + "\n(see quenlov-cli --help)\n");
        return kExitUsage;
    }
    // The simulator lives until RunCli returns, so it outlasts the mode that sends requests to it.
    std::unique_ptr<SimulatorServer> simulator;
    std::string route = options.connectTo;
    if (options.demo) {
        simulator = std::make_unique<SimulatorServer>();
        if (!simulator->Start()) {
            streams.err("quenlov-cli: the simulator cannot listen on loopback\n");
            // A simulator that cannot start gives status 1, not the usage status.
            return kExitEmpty;
        }
        // With --demo every connection goes to the simulator's loopback port.
        route = "127.0.0.1:" + std::to_string(simulator->Port());
    }
    platform::SetConnectOverride(route);
    if (options.timeoutSeconds > 0) {
        // The overall limit as asked; connecting and each wait for a byte within it.
        const int overall = static_cast<int>(options.timeoutSeconds * 1000);
        platform::SetTimeouts({std::min(overall, platform::kTimeouts.connectMs),
                               std::min(overall, platform::kTimeouts.receiveMs), overall});
    }
    RunState run(streams);
    int status = RunMode(run, options);
    // Restoring the defaults means a later RunCli in the same process starts without this run's
    // route and limits.
    platform::SetConnectOverride(std::string());
    platform::SetTimeouts(platform::kTimeouts);
    return status;
}
