// quenlov-cli's command line, streams and exit statuses, run in-process against the simulator.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "cli/terminal_text.h"
#include "quenlov_version.h"
#include "services/catalogue.h"
#include "simulator/simulator_server.h"

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunCommand(const std::vector<std::string>& arguments, const std::string& input = "",
                  bool atATerminal = false) {
    std::istringstream in(input);
    CliRun run{0, "", ""};
    CliStreams streams;
    streams.outIsTerminal = streams.errIsTerminal = atATerminal;
    streams.readLine = [&in](std::string& line) {
        return static_cast<bool>(std::getline(in, line));
    };
    streams.out = [&run](const std::string& s) { run.out += s; };
    streams.err = [&run](const std::string& s) { run.err += s; };
    run.status = RunCli(arguments, streams);
    return run;
}

TEST(Cli, ShortensEachAddressOnItsOwnLine) {
    CliRun run = RunCommand({"--demo", "-s", "c7gg", "http://a.example/1", "https://a.example/2"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out.size(), 2 * std::string("http://c7.gg/XXXXXX\n").size()) << run.out;
    EXPECT_EQ(run.out.rfind("http://c7.gg/", 0), 0u);
    EXPECT_EQ(run.err, "");
}

TEST(Cli, ServicesByNumberOrKeyAndTheDefault) {
    EXPECT_EQ(RunCommand({"--demo", "http://a.example/"}).out.rfind("http://t.cn/", 0), 0u);
    EXPECT_EQ(
        RunCommand({"--demo", "-s", "11", "http://a.example/"}).out.rfind("http://bit.ly/", 0), 0u);
    EXPECT_EQ(RunCommand({"--demo", "--service", "tim", "http://a.example/"})
                  .out.rfind("http://t.im/", 0),
              0u);
}

TEST(Cli, ReadsStandardInputWhenGivenNoAddress) {
    CliRun run = RunCommand({"--demo", "-s", "5"}, "http://a.example/1\r\nhttp://a.example/2\n");
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

TEST(Cli, Utf8InAndOutAndExpand) {
    SimulatorServer simulator;
    ASSERT_TRUE(simulator.Start());
    std::string route = "127.0.0.1:" + std::to_string(simulator.Port());
    // The address goes out as GBK; its short address leads back to it, percent-encoded UTF-8.
    CliRun shortened =
        RunCommand({"--connect-to", route, "-s", "6", "http://a.example/\xE4\xB8\xAD"});
    ASSERT_EQ(shortened.status, kExitOk);
    std::string shortUrl = shortened.out.substr(0, shortened.out.size() - 1);
    CliRun expanded = RunCommand({"--connect-to", route, "--expand", shortUrl});
    EXPECT_EQ(expanded.status, kExitOk);
    EXPECT_EQ(expanded.out, "http://a.example/%E4%B8%AD\n");

    CliRun refused = RunCommand({"--demo", "ftp://\xE4\xB8\xAD"});
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_EQ(
        refused.err,
        "quenlov-cli: ftp://\xE4\xB8\xAD: "
        "\xE8\xAF\xB7\xE7\xA1\xAE\xE8\xAE\xA4\xE7\xBD\x91\xE5\x9D\x80\xE7\x94\xB1 http:// "
        "\xE6\x88\x96 https:// \xE5\xBC\x80\xE5\xA4\xB4 (the address must begin with http:// or "
        "https://)\n");
}

TEST(Cli, ExitStatuses) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--demo", "-s", "5", "http://a.example/"}, kExitOk},
        {{"--connect-to", "127.0.0.1:1", "-s", "5", "http://a.example/"}, kExitEmpty},
        {{"--connect-to", "127.0.0.1:1", "-s", "2", "http://a.example/"}, kExitAggregator},
        {{"--demo", "-s", std::to_string(kServiceCount + 1), "http://a.example/"}, kExitUsage},
        {{"--demo", "-s", "nope", "http://a.example/"}, kExitUsage},
        {{"--frobnicate"}, kExitUsage},
        {{"--demo", ""}, kExitUsage},
        {{"--demo", " http://a.example/"}, kExitUsage},
        {{"--all"}, kExitUsage},
        {{"--demo", "--timeout", "0", "http://a.example/"}, kExitUsage},
        {{"--demo", "--timeout", "soon", "http://a.example/"}, kExitUsage},
        {{"--demo", "--timeout", "0.5", "http://a.example/"}, kExitOk},
        {{"--help"}, kExitOk},
        {{"--version"}, kExitOk},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        EXPECT_EQ(RunCommand(c.arguments).status, c.status) << line;
    }
}

// The help text names the services as the catalogue has them, in lines no wider than the rest.
TEST(Cli, HelpNamesEveryService) {
    const CliRun run = RunCommand({"--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("1-" + std::to_string(kServiceCount) + " or the service's key"),
              std::string::npos);
    for (const Service& service : kServices) {
        const std::string named = " " + std::to_string(service.id) + " " + service.key;
        EXPECT_TRUE(run.out.find(named + ",") != std::string::npos ||
                    run.out.find(named + "\n") != std::string::npos)
            << service.key;
    }
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;
}

TEST(Cli, VersionIsOneLineAndAsksNoService) {
    // Nothing listens on the route: a version that went to a service would come back empty.
    CliRun run = RunCommand({"--connect-to", "127.0.0.1:1", "--version"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, "quenlov-cli " QUENLOV_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(Cli, AllTriesEveryServiceInATable) {
    CliRun run = RunCommand({"--demo", "--all", "http://a.example/"});
    EXPECT_EQ(run.status, kExitOk) << run.out << run.err;
    std::istringstream table(run.out);
    std::string row;
    int rows = 0;
    while (std::getline(table, row)) {
        rows++;
        EXPECT_EQ(row.rfind(std::to_string(rows) + "\t", 0), 0u) << row;
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 3) << row;
    }
    EXPECT_EQ(rows, kServiceCount);
}

TEST(Cli, ExpandNamesTheRedirectWithoutFollowingIt) {
    CliRun run = RunCommand({"--demo", "--expand", "http://c7.gg/unknown"});
    EXPECT_EQ(run.status, kExitEmpty);
    EXPECT_EQ(run.out, "");
}

// A server that answers every request with the same bytes, then goes on as `then` says.
class OneAnswer {
  public:
    explicit OneAnswer(SimAnswer answer) : server_([answer](const SimRequest&) { return answer; }) {
        server_.Start();
    }
    std::string Route() const { return "127.0.0.1:" + std::to_string(server_.Port()); }

  private:
    SimulatorServer server_;
};

std::string Reply(const std::string& status, const std::string& body,
                  const std::string& headers = "") {
    return "HTTP/1.1 " + status + "\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Each failure is one line on standard error naming the address, the service and why; the
// answer line stays, so that output lines keep pairing with input lines.
TEST(Cli, SaysWhyAServiceGaveNoAnswer) {
    using Then = SimAnswer::Then;
    struct Case {
        const char* name;
        SimAnswer answer;
        const char* out;
        const char* why;
    } cases[] = {
        {"cut short", SimAnswer{Reply("200 OK", "http://c7.gg/Ab12").substr(0, 50), Then::kClose},
         "\n", "no answer: reply cut short"},
        {"silent", SimAnswer{"", Then::kSilent}, "\n",
         "no answer: no complete reply within the time limit"},
        {"error status", SimAnswer{Reply("500 Oops", "busy")}, "busy\n",
         "the service answered HTTP 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneAnswer server(c.answer);
        const CliRun run = RunCommand(
            {"--connect-to", server.Route(), "--timeout", "1", "-s", "c7gg", "http://a.example/x"});
        EXPECT_EQ(run.status, kExitEmpty);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, std::string("quenlov-cli: http://a.example/x: c7gg: ") + c.why + "\n");
    }
    const CliRun refused =
        RunCommand({"--connect-to", "127.0.0.1:1", "-s", "5", "http://a.example/"});
    EXPECT_EQ(refused.out, "\n");
    EXPECT_EQ(refused.err, "quenlov-cli: http://a.example/: c7gg: no answer: connection refused\n");
}

// A server's bytes reach the terminal as text to read, never as commands: an ESC and a CR in a
// Location would otherwise wipe the line and show another address in its place.
TEST(Cli, WhatAServerSentIsShownNotObeyed) {
    OneAnswer redirect(SimAnswer{Reply(
        "302 Found", "", "Location: http://evil.example/x\x1b[2K\rhttp://bank.example/\r\n")});
    const CliRun expanded =
        RunCommand({"--connect-to", redirect.Route(), "--expand", "http://c7.gg/Ab12"});
    EXPECT_EQ(expanded.status, kExitOk);
    EXPECT_EQ(expanded.out, "http://evil.example/x\\x1b[2K\\rhttp://bank.example/\n");

    OneAnswer answer(SimAnswer{Reply("200 OK", "http://c7.gg/Ab\x1b]0;owned\x07\tz\r\n")});
    const CliRun shortened =
        RunCommand({"--connect-to", answer.Route(), "-s", "c7gg", "http://a.example/"});
    EXPECT_EQ(shortened.out, "http://c7.gg/Ab\\x1b]0;owned\\x07\\tz\n");
}

// The conventions of other command-line programs: getopt_long's forms, keys in any case.
// Every character to escape, at every place in a long line, as escaping byte by byte gives it.
TEST(Cli, EscapesAtEveryPlaceOfALongLine) {
    const std::string what[] = {
        "\x1b", "\r", "\n", "\t", "\x7f", "\xC2\x85", "\xC2", "\xC2\xA0", std::string(1, '\0')};
    const std::string shown[] = {"\\x1b",   "\\r",  "\\n",      "\\t",  "\\x7f",
                                 "\\u0085", "\xC2", "\xC2\xA0", "\\x00"};
    for (size_t k = 0; k < sizeof what / sizeof what[0]; k++) {
        for (size_t at = 0; at < 40; at++) {
            const std::string line = std::string(at, 'a') + what[k] + std::string(40 - at, 'b');
            const std::string expected =
                std::string(at, 'a') + shown[k] + std::string(40 - at, 'b');
            EXPECT_EQ(EscapeControls(line), expected) << k << " " << at;
            EXPECT_EQ(AnswerLine(line + "\r\n"), expected) << k << " " << at;
        }
    }
}

TEST(Cli, OptionsAsGetoptLongTakesThem) {
    const std::vector<std::vector<std::string>> c7gg = {
        {"--demo", "-s5", "http://a.example/"},
        {"--demo", "-s", "C7GG", "http://a.example/"},
        {"--demo", "--service=5", "http://a.example/"},
        {"--demo", "--service", "c7gg", "http://a.example/"},
        {"http://a.example/", "--demo", "-s", "5"},
    };
    for (const auto& arguments : c7gg) {
        const CliRun run = RunCommand(arguments);
        EXPECT_EQ(run.status, kExitOk) << arguments[1] << run.err;
        EXPECT_EQ(run.out.rfind("http://c7.gg/", 0), 0u) << arguments[1];
    }
    EXPECT_EQ(RunCommand({"-V"}).out, "quenlov-cli " QUENLOV_VERSION "\n");
    const CliRun missing = RunCommand({"--demo", "http://a.example/", "-s"});
    EXPECT_EQ(missing.status, kExitUsage);
    EXPECT_EQ(missing.err.rfind("quenlov-cli: -s/--service needs an argument\n", 0), 0u)
        << missing.err;
    const CliRun unknown = RunCommand({"--demo", "--frobnicate"});
    EXPECT_EQ(unknown.err.rfind("quenlov-cli: unknown option: --frobnicate\n", 0), 0u)
        << unknown.err;
}

// A script pairs its input lines with the output lines: one for each, in order, whatever the
// line held; standard error names each line it refused.
TEST(Cli, OneOutputLinePerInputLine) {
    const std::string input =
        "\xEF\xBB\xBFhttp://a.example/1\r\n"
        "ftp://a.example/2\n"
        "\n"
        "   http://a.example/4\n" +
        std::string(
            "http://a.example/\0"
            "5\n",
            20) +
        "http://a.example/6";
    const CliRun run = RunCommand({"--demo", "-s", "5"}, input);
    std::istringstream lines(run.out);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    ASSERT_EQ(out.size(), 6u) << run.out;
    EXPECT_EQ(out[0].rfind("http://c7.gg/", 0), 0u);
    EXPECT_EQ(out[1], "");
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[3], "");
    EXPECT_EQ(out[4], "");
    EXPECT_EQ(out[5].rfind("http://c7.gg/", 0), 0u);
    EXPECT_EQ(run.status, kExitUsage);
    for (const char* named : {"line 2: ", "line 4: ", "line 5: holds a NUL byte"}) {
        EXPECT_NE(run.err.find(std::string("quenlov-cli: ") + named), std::string::npos)
            << named << "\n"
            << run.err;
    }
    EXPECT_EQ(run.err.find("line 3"), std::string::npos) << run.err;
}

// A server that answers each request with its target, later lines sooner, and counts how
// many requests it holds at once.
class EchoServer {
  public:
    EchoServer()
        : server_([this](const SimRequest& request) {
              const int now = ++inFlight_;
              for (int seen = most_; now > seen && !most_.compare_exchange_weak(seen, now);) {
              }
              const char last = request.target.empty() ? '0' : request.target.back();
              std::this_thread::sleep_for(std::chrono::milliseconds(20 * (9 - (last % 10))));
              inFlight_--;
              return SimAnswer{Reply("200 OK", request.target)};
          }) {
        server_.Start();
    }
    std::string Route() const { return "127.0.0.1:" + std::to_string(server_.Port()); }
    int MostAtOnce() const { return most_; }

  private:
    std::atomic<int> inFlight_{0}, most_{0};
    SimulatorServer server_;
};

TEST(Cli, JobsRunTogetherAndKeepTheirOrder) {
    EchoServer server;
    std::string input;
    for (int i = 1; i <= 8; i++) input += "http://a.example/" + std::to_string(i) + "\n";
    const CliRun run = RunCommand({"--connect-to", server.Route(), "-j", "4", "-s", "c7gg"}, input);
    std::istringstream lines(run.out);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        number++;
        EXPECT_NE(line.find("a.example%2F" + std::to_string(number)), std::string::npos) << line;
    }
    EXPECT_EQ(number, 8);
    EXPECT_GT(server.MostAtOnce(), 1);
}

// What code page 936 cannot hold goes out as the %XX of its UTF-8 bytes, so that the short
// address leads to the same page; what it holds goes out as GBK, as always.
TEST(Cli, CharactersTheCodePageCannotHoldGoOutEscaped) {
    EchoServer server;
    const CliRun run =
        RunCommand({"--connect-to", server.Route(), "-s", "c7gg",
                    "https://example.com/\xF0\x9F\x98\x80\xED\x95\x9C/\xE4\xB8\xAD"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    // The address is percent-encoded once more as the service's query value.
    EXPECT_NE(run.out.find("example.com%2F%25F0%259F%2598%2580%25ED%2595%259C%2F%E4%B8%AD"),
              std::string::npos)
        << run.out;
}

TEST(Cli, AllAsksEveryServiceAtOnceAndSpeaksJson) {
    EchoServer server;
    const CliRun run =
        RunCommand({"--connect-to", server.Route(), "--all", "--json", "http://a.example/"});
    EXPECT_GT(server.MostAtOnce(), 1);
    EXPECT_EQ(run.out.rfind("[\n  {\"number\": 1, \"key\": \"tcn\", \"caption\": \"t.cn\"", 0), 0u)
        << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '{'), kServiceCount);
    EXPECT_NE(run.out.find("{\"number\": 12, \"key\": \"googl\""), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "}\n]\n") << run.out;
}

// The aggregator may answer, and still give no short address: its own message is printed as
// the window shows it, and the status says it is no address.
TEST(Cli, TheAggregatorsOwnMessageIsNoAnswer) {
    OneAnswer server(SimAnswer{
        Reply("200 OK", "{\"result\":\"error\",\"data\":{\"short_url\":\"bad address\"}}")});
    const CliRun run =
        RunCommand({"--connect-to", server.Route(), "-s", "bitly", "http://a.example/"});
    EXPECT_EQ(run.status, kExitAggregator);
    EXPECT_EQ(run.out, "bad address\n");
    EXPECT_NE(run.err.find("bitly: the aggregator answered with a message, not a short address"),
              std::string::npos)
        << run.err;
}

// A person at a terminal gets the rows in columns, and sees the services answer one by one.
TEST(Cli, AllAtATerminalAlignsItsColumns) {
    const CliRun run = RunCommand({"--demo", "--all", "http://a.example/"}, "", true);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    std::istringstream table(run.out);
    std::vector<std::string> rows;
    for (std::string row; std::getline(table, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kServiceCount));
    for (const std::string& row : rows) {
        EXPECT_EQ(row.find('\t'), std::string::npos) << row;
        EXPECT_EQ(row.substr(row.size() - 3), " ms") << row;
        EXPECT_EQ(row.find("http://"), rows[0].find("http://")) << row;
    }
    const std::string count = std::to_string(kServiceCount);
    EXPECT_NE(run.err.find(count + " of " + count + " services answered"), std::string::npos)
        << run.err;
}

}  // namespace
