/*
 * Maps a request's outcome to the short reason printed on standard error. A transport failure gets
 * its own phrase, an HTTP error status a sentence with the number, and anything else an empty
 * string.
 */
#include "cli/failure_text.h"

namespace {

const char* Reason(RequestFailure failure) {
    switch (failure) {
        case RequestFailure::kNone:
            return "";
        case RequestFailure::kNameNotResolved:
            return "host name not found";
        case RequestFailure::kRefused:
            return "connection refused";
        case RequestFailure::kConnectTimeout:
            return "no connection within the time limit";
        case RequestFailure::kTimedOut:
            return "no complete reply within the time limit";
        case RequestFailure::kReset:
            return "connection broken before a reply";
        case RequestFailure::kCutShort:
            return "reply cut short";
        case RequestFailure::kTooLarge:
            return "reply too large";
        case RequestFailure::kTooManyRedirects:
            return "too many redirects";
        case RequestFailure::kRefusedInput:
            return "address cannot be requested";
        case RequestFailure::kCancelled:
            return "cancelled";
        case RequestFailure::kBadReply:
            return "not an HTTP reply";
    }
    // Reached only for a value outside the listed enumerators.
    return "failed";
}

}  // namespace

std::string FailureText(const RequestReport& report) {
    // A failure is reported in preference to any status recorded alongside it.
    if (report.failure != RequestFailure::kNone) return Reason(report.failure);
    // Statuses below 400, such as a 301 redirect, count as nothing to say.
    if (report.status >= 400) return "the service answered HTTP " + std::to_string(report.status);
    return std::string();
}
