/*
 * Holds the steps every mode shares: checking an address and converting it to Text, asking one
 * service while timing the request, and turning the answer into an exit status plus a line on
 * standard error. RunState's mutex serializes both the one-time cookie fetch and each whole error
 * line. Concurrent callers therefore neither fetch twice nor interleave their messages.
 */
#include "cli/ask.h"

#include <chrono>
#include <utility>

#include "cli/failure_text.h"
#include "cli/terminal_text.h"
#include "services/adapters.h"
#include "services/dispatch.h"
#include "services/long_url.h"
#include "services/session_cookies.h"
#include "text/address_text.h"
#include "text/encoding.h"
#include "text/text.h"

namespace {

const char kNotHttp[] = "the address must begin with http:// or https://";

// Only aggregator services fetch cookies. The flag is set under the lock before the fetch, so a
// failed fetch is not retried, and any other thread taking the lock meanwhile waits until the
// fetch ends.
void FetchCookiesOnce(RunState& run, const Service& service) {
    if (service.family != ServiceFamily::kAggregator) return;
    std::lock_guard<std::mutex> lock(run.mutex);
    if (run.cookiesFetched) return;
    run.cookiesFetched = true;
    if (!FetchSessionCookies()) {
        // Writes through streams.err directly, because run.Err would try to lock the mutex this
        // thread already holds.
        run.streams.err("quenlov-cli: the aggregator set no cookie; going on without one\n");
    }
}

}  // namespace

void RunState::Err(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    streams.err(line);
}

std::string ForTerminal(const Text& text) {
    return TextToUtf8(text);
}

std::string ForTerminal(Text&& text) {
    return TextToUtf8(std::move(text));
}

bool AcceptAddress(RunState& run, const std::string& utf8, const std::string& where,
                   Text& address) {
    std::string why;
    // Checked before conversion, so an address holding a NUL is refused whatever LongUrlProblem
    // would say about it.
    if (utf8.find('\0') != std::string::npos) {
        why = "holds a NUL byte";
    } else {
        address = Utf8ToAddressText(utf8);
        if (const char* problem = LongUrlProblem(address)) {
            // The window's own words, and ours for those who do not read them.
            why = ForTerminal(problem) + " (" +
                  (address.empty() ? std::string("no address") : kNotHttp) + ")";
        }
    }
    if (why.empty()) return true;
    // The address is echoed with its control characters escaped.
    run.Err("quenlov-cli: " + EscapeControls(where) + ": " + why + "\n");
    return false;
}

Answer Ask(RunState& run, int serviceId, const Text& address) {
    // Cookies are fetched before the clock starts, so their time is not counted in the service's
    // milliseconds.
    FetchCookiesOnce(run, ServiceForRequest(serviceId));
    const auto start = std::chrono::steady_clock::now();
    Answer answer;
    answer.result = ShortenAddressWithService(serviceId, address);
    // Read right after the shortening call, so it describes that call's last request.
    answer.report = LastRequestReport();
    answer.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    return answer;
}

int Judge(RunState& run, const std::string& where, const Service& service, const Answer& answer) {
    const std::string reason = FailureText(answer.report);
    // The aggregator answers with a short address, or with a message of its own (its busy
    // message, or the one it gives with an "error" status): no address either way.
    const bool message = service.family == ServiceFamily::kAggregator && !answer.result.empty() &&
                         LowerAscii(answer.result.substr(0, 4)) != "http";
    if (reason.empty() && !answer.result.empty()) {
        if (!message) return kExitOk;
        // The known kAggregatorMessage goes without an extra line; any other message is reported.
        if (answer.result != kAggregatorMessage) {
            run.Err("quenlov-cli: " + EscapeControls(where) + ": " + service.key +
                    ": the aggregator answered with a message, not a short address\n");
        }
        return kExitAggregator;
    }
    // The line names the address and the service, then adds "no answer" for an empty result, the
    // reason, or both: "no answer: connection refused", or, with a result and an error status,
    // just "the service answered HTTP 500".
    std::string line = "quenlov-cli: " + EscapeControls(where) + ": " + service.key + ": ";
    if (answer.result.empty()) line += "no answer";
    if (!reason.empty()) line += (answer.result.empty() ? ": " : "") + reason;
    run.Err(line + "\n");
    // An empty result always gives status 1. A non-empty one with a reason gives 2 only when it
    // was an aggregator message.
    if (answer.result.empty()) return kExitEmpty;
    return message ? kExitAggregator : kExitEmpty;
}
