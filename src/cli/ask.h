// What quenlov-cli's modes share: taking an address in, asking a service, and saying what
// came of it. Safe to use from several threads of one run at once.
#pragma once

#include <mutex>
#include <string>

#include "cli/cli.h"
#include "http/web_request.h"
#include "services/catalogue.h"
#include "text/text.h"

struct RunState {
    explicit RunState(const CliStreams& s) : streams(s) {}
    const CliStreams& streams;
    std::mutex mutex;  // the cookie fetch below, and whole lines on standard error
    bool cookiesFetched = false;

    void Err(const std::string& line);
};

struct Answer {
    Text result;           // what the window would show
    RequestReport report;  // of the service's last request
    long long milliseconds = 0;
};

// The address in code page 936, or false after saying on standard error, naming `where` (the
// address itself, or its line of standard input), why it cannot go out.
bool AcceptAddress(RunState& run, const std::string& utf8, const std::string& where, Text& address);

// The service's answer for the address. The aggregator's cookies are fetched once per run,
// before the first aggregator service asks.
Answer Ask(RunState& run, int serviceId, const Text& address);

// What an answer means for the exit status; says on standard error why, when it failed.
int Judge(RunState& run, const std::string& where, const Service& service, const Answer& answer);

// Text of ours, or a server's, as a terminal gets it.
std::string ForTerminal(const Text& text);
std::string ForTerminal(Text&& text);  // worked in place where it can be
