/*
 * Adapters for the services reached at their own hosts. Each builds a request address from the
 * long address and the row's host, then makes up to two attempts through WithSecondAttempt. The
 * tool page's reply text is the result itself, while the HTML and JSON replies are decoded from
 * UTF-8 and searched with a pattern for that host.
 */
#include "http/web_request.h"
#include "services/adapters.h"
#include "services/attempts.h"
#include "services/reply_patterns.h"
#include "text/encoding.h"
#include "text/pattern_matcher.h"

namespace {

// One pattern search over the reply of each attempt; capture group 1 is the result.
Text ShortenByPattern(const Text& url, const Text& pattern, bool quotePlaceholder) {
    PatternMatcher matcher;
    return WithSecondAttempt([&] {
        matcher.Search(pattern, Utf8ToText(WebRequest(url)), false, true, true, quotePlaceholder);
        return matcher.SubMatchText(1, 1);
    });
}

}  // namespace

Text ShortenViaToolPage(const Text& longUrl, const Text& host) {
    // The long address goes in as typed, without the URL encoding the other two adapters apply.
    const Text url = "http://" + host + "/tool/dwz.asp?domain=" + AsText(longUrl);
    return WithSecondAttempt([&] { return AsText(WebRequest(url)); });
}

Text ShortenViaHtmlPage(const Text& longUrl, const Text& host) {
    const Text url = host + "/?url=" + UrlEncode(longUrl, true, true) + "&keyword=&title=";
    return ShortenByPattern(url, SpanPattern(host), true);
}

Text ShortenViaJsonApi(const Text& longUrl, const Text& host) {
    const Text url = host + "/create.aspx?url=" + UrlEncode(longUrl, true, true) + "&alias=";
    return ShortenByPattern(url, JsonPattern(host), false);
}
