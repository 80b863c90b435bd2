/*
 * Decides, for one reply, whether the request ends there, follows a redirect or fails for too
 * many, and rewrites the hop in place when it follows. NextHop first resolves the Location against
 * the current hop's address, then changes the method, filters the caller's header lines and sets
 * cookie use by comparing the new address with the first hop. ReplyHasBody stands apart and is
 * called on its own.
 */
#include "emulation/redirect_policy.h"

namespace platform {
namespace {

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// `name` must be lowercase, and the colon must come straight after it: "Cookie: a=1" matches
// "cookie", while "Cookie : a=1" and "Cookies: a=1" do not.
bool NameIs(const std::string& line, const char* name) {
    size_t i = 0;
    for (; name[i]; i++) {
        if (i >= line.size()) return false;
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != name[i]) return false;
    }
    return i < line.size() && line[i] == ':';
}

// The caller's lines for the next hop: its Content-Type stays behind (as WinINet leaves it),
// and so does its Cookie line on the way to another server.
std::string HeadersForNextHop(const std::string& headers, bool sameServer) {
    std::string kept;
    for (size_t at = 0; at < headers.size();) {
        size_t end = headers.find("\r\n", at);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(at, end - at);
        at = end + 2;
        if (line.empty() || NameIs(line, "content-type") ||
            (!sameServer && NameIs(line, "cookie"))) {
            continue;
        }
        kept += (kept.empty() ? "" : "\r\n") + line;
    }
    return kept;
}

}  // namespace

RedirectStep NextHop(const Hop& first, long status, const std::string& location, int redirectsSoFar,
                     Hop& hop) {
    WebAddress next;
    if (!IsRedirect(status) || location.empty() || !ResolveLocation(hop.address, location, next)) {
        return RedirectStep::kFinal;
    }
    if (redirectsSoFar >= kMaxRedirects) return RedirectStep::kTooMany;
    // A 303 always drops the body and becomes GET (HEAD stays HEAD); 301 and 302 do so only for
    // POST; 307 and 308 keep verb and body unchanged.
    if (status == 303 || ((status == 301 || status == 302) && hop.verb == "POST")) {
        if (hop.verb != "HEAD") hop.verb = "GET";
        hop.body.clear();
    }
    // The comparison is against the first hop, not the current one, so a chain that leaves and
    // then returns to the first server gets its Cookie line and cookies back.
    const bool sameServer = next.host == first.address.host && next.port == first.address.port &&
                            next.secure == first.address.secure;
    hop.headers = HeadersForNextHop(hop.headers, sameServer);
    hop.cookies = first.cookies && sameServer;
    hop.address = next;
    return RedirectStep::kFollow;
}

bool ReplyHasBody(const std::string& verb, long status) {
    return verb != "HEAD" && !(status >= 100 && status < 200) && status != 204 && status != 304;
}

}  // namespace platform
