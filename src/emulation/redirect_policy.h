// How every internet layer follows a redirect, written once: which replies are redirects, how
// many are followed, how the method changes, and which of the caller's header lines and
// cookies go along to the next hop.
#pragma once

#include <string>

#include "emulation/web_address.h"

namespace platform {

// One request as it goes out on one hop.
struct Hop {
    WebAddress address;
    std::string verb;
    std::string headers;  // the caller's header lines, CR LF separated
    std::string body;
    bool cookies = false;  // whether the platform's cookie store takes part in this hop
};

constexpr int kMaxRedirects = 10;

enum class RedirectStep {
    kFinal,    // the reply is the request's answer
    kFollow,   // `hop` now holds the next request
    kTooMany,  // a redirect past the last one allowed: the request fails
};

// What to do with a reply of `status` carrying `location` after `redirectsSoFar` redirects, for
// a request that began as `first` (whose cookies went along only on hops to the same host and
// port). Moves `hop` on to the next request when the step is kFollow, and leaves it alone
// otherwise.
RedirectStep NextHop(const Hop& first, long status, const std::string& location, int redirectsSoFar,
                     Hop& hop);

// False where a reply has no body to read: to HEAD, and 1xx, 204 and 304 replies.
bool ReplyHasBody(const std::string& verb, long status);

}  // namespace platform
