// WebRequest against the recording test server, through the real internet layer of this target
// (libcurl on Linux, WinINet under Wine). Both targets run these same cases against the same
// case files, so a pass on both is the parity of what the server receives and of every
// out-parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "http/web_request.h"
#include "platform/internet.h"
#include "support/test_server.h"

namespace {

// Inputs of one WebRequest call. If sendCookies is left unset, Perform passes a null pointer
// instead of empty text. The emptyCookies and storeCookies cases show the two come back
// differently.
struct Call {
    int method = 0;
    Text postText;
    std::optional<Text> sendCookies;
    Text extraHeaders;
    bool noRedirect = false;
    Text proxy;
};

// What one call hands back: the body plus every in/out parameter as WebRequest left it, so tests
// can compare each one with its value before the call.
struct Result {
    Bytes body;
    Text sendCookies, replyCookies, extraHeaders, replyHeaders;
    Bytes postBytes;
};

// Seeds each in/out parameter with the value the caller passes in before the call, so a test can
// tell an untouched parameter from a rewritten one. replyCookiesBefore lets the refusal test check
// that "before" survives.
Result Perform(const Text& url, const Call& call, const Text& replyCookiesBefore = Text()) {
    Result r;
    r.sendCookies = call.sendCookies.value_or(Text());
    r.extraHeaders = call.extraHeaders;
    r.replyCookies = replyCookiesBefore;
    // Arguments go in this order: address, method, post text, cookie text (or null), reply
    // cookies, extra headers, reply headers, the no-redirect flag, posted bytes, proxy.
    r.body =
        WebRequest(url, call.method, call.postText, call.sendCookies ? &r.sendCookies : nullptr,
                   &r.replyCookies, &r.extraHeaders, &r.replyHeaders, call.noRedirect, &r.postBytes,
                   call.proxy);
    return r;
}

// The one request recorded under `token` matches the case file's expected request.
void ExpectRequestAsInCase(const std::string& caseName, const std::string& token) {
    const std::vector<RecordedRequest> recorded = RecordedRequests(token);
    // Exactly one request per token. A second one under the same token would be a retry or an
    // extra hop that the case file does not describe.
    ASSERT_EQ(recorded.size(), 1u);
    const std::string expected =
        FillPlaceholders(LoadCase(caseName).request, token, TestServerPort());
    // The request line, header lines and body are compared separately, so a header mismatch prints
    // both blocks in full through Describe.
    const RequestParts want = SplitRequest(expected), got = SplitRequest(recorded[0].bytes);
    EXPECT_EQ(got.requestLine, want.requestLine);
    EXPECT_EQ(got.headerLines, want.headerLines) << "expected:\n"
                                                 << Describe(want) << "received:\n"
                                                 << Describe(got);
    EXPECT_EQ(got.body, want.body);
}

// What extraHeaders holds after a call that supplied no headers. "{url}" marks where the requested
// address appears and is filled in by WithUrl.
const Text kDefaultHeaders =
    "Accept: */*\r\nReferer: {url}\r\nAccept-Language: zh-cn\r\n"
    "Content-Type: application/x-www-form-urlencoded";

Text WithUrl(Text text, const Text& url) {
    size_t at = text.find("{url}");
    // Replaces only the first "{url}" (5 characters). Text without the placeholder comes back
    // unchanged.
    return at == Text::npos ? text : text.replace(at, 5, url);
}

// One parameterised exchange. caseFile picks both the server's behaviour and the expected request;
// name becomes the test name and the token's prefix.
struct ExchangeCase {
    const char* name;
    std::string caseFile;
    std::string rest;  // after the token in the address
    Call call;
    Bytes body;
    Text replyCookies;
    Text sendCookiesAfter;   // when sendCookies was supplied
    Text extraHeadersAfter;  // "{url}" stands for the address
};

class Exchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, ServerReceivesTheCaseRequestAndOutParametersMatch) {
    const ExchangeCase& c = GetParam();
    ASSERT_NE(TestServerPort(), 0) << "the test server is not running";
    const std::string token = NewToken(c.name);
    const Text url = CaseUrl(c.caseFile, token, c.rest);
    const Result r = Perform(url, c.call);
    ExpectRequestAsInCase(c.caseFile, token);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.replyCookies, c.replyCookies);
    // Without supplied cookies, Perform passed null and r.sendCookies stays empty, so there is
    // nothing to compare.
    if (c.call.sendCookies) {
        EXPECT_EQ(r.sendCookies, c.sendCookiesAfter);
    }
    EXPECT_EQ(r.extraHeaders, WithUrl(c.extraHeadersAfter, url));
    // Method 0 reports no posted bytes even when post text was given, as getNoBody checks. Every
    // other method reports the post text, HEAD (2) included.
    EXPECT_EQ(r.postBytes, c.call.method == 0 ? Bytes() : c.call.postText);
}

// Each of these helpers sets one field and leaves the others at their defaults: method 0, no
// cookies, no headers, redirects followed, no proxy.
Call Method(int method, Text postText = Text()) {
    Call call;
    call.method = method;
    call.postText = postText;
    return call;
}

Call Cookies(Text cookies) {
    Call call;
    call.sendCookies = cookies;
    return call;
}

Call Headers(Text headers) {
    Call call;
    call.extraHeaders = headers;
    return call;
}

// Default block plus the start of a Cookie line, to which a case appends the cookie text it
// supplied.
const Text kCookieHeaders = kDefaultHeaders + "\r\nCookie: ";

// Worked example, cookieLine: given "a=1; b=2", the server's reply turns b into 3, and both cookie
// texts come back as "a=1;b=3;" with no spaces. With no cookies supplied (storeCookies),
// replyCookies keeps the server's own "a=1; b=2".
INSTANTIATE_TEST_SUITE_P(
    WebRequest, Exchange,
    ::testing::Values(
        ExchangeCase{"defaults", "get-defaults", "", Call(), "hello", "", "", kDefaultHeaders},
        ExchangeCase{"method7", "get-defaults", "", Method(7), "hello", "", "", kDefaultHeaders},
        ExchangeCase{"methodMinus1", "get-defaults", "", Method(-1), "hello", "", "",
                     kDefaultHeaders},
        ExchangeCase{"getNoBody", "get-defaults", "", Method(0, "zzz"), "hello", "", "",
                     kDefaultHeaders},
        ExchangeCase{"post", "post-text", "", Method(1, "a=1&b=2"), "ok", "", "", kDefaultHeaders},
        ExchangeCase{"headBody", "head-body", "", Method(2, "x=1"), "", "", "", kDefaultHeaders},
        ExchangeCase{"cookieLine", "cookie-line", "", Cookies("a=1; b=2"), "", "a=1;b=3;",
                     "a=1;b=3;", kCookieHeaders + "a=1; b=2"},
        ExchangeCase{"cookieHeader", "cookie-header", "", Cookies("Cookie: x=9"), "", "Cookie:x=9",
                     "Cookie:x=9", kDefaultHeaders + "\r\nCookie: x=9"},
        ExchangeCase{"emptyCookies", "two-cookies", "/x", Cookies(""), "", "a=1;b=2;", "a=1;b=2;",
                     kDefaultHeaders},
        ExchangeCase{"storeCookies", "two-cookies", "/x", Call(), "", "a=1; b=2", "",
                     kDefaultHeaders},
        ExchangeCase{"acceptGiven", "accept-given", "", Headers("Accept: text/html"), "", "", "",
                     "Accept: text/html\r\nReferer: {url}\r\nAccept-Language: zh-cn\r\n"
                     "Content-Type: application/x-www-form-urlencoded"},
        ExchangeCase{"oddTarget", "odd-target", "/\xC4\xE3\xBA\xC3 x\x01?q=\xB0\xA1#frag%41",
                     Call(), "", "", "", kDefaultHeaders}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) {
        // Names become test-name suffixes, so they must stay unique and use only letters, digits
        // and underscores, as googletest requires.
        return std::string(info.param.name);
    });

TEST(WebRequest, RedirectChainEndsAtTheLastHopWithTheCookieOfTheFirst) {
    const std::string token = NewToken("chain");
    const Result r = Perform(CaseUrl("redirect-1", token), Call());
    EXPECT_EQ(r.body, "done");
    EXPECT_EQ(r.replyHeaders.substr(0, 15), "HTTP/1.1 200 OK");
    const std::vector<RecordedRequest> recorded = RecordedRequests(token);
    // The start address and two redirect hops, so the third request is compared with the
    // redirect-3 case.
    ASSERT_EQ(recorded.size(), 3u);
    const std::string expected =
        FillPlaceholders(LoadCase("redirect-3").request, token, TestServerPort());
    // The cookie comes from the platform's own store, which puts its line where it likes
    // (WinINet last, libcurl right after Host): every other line is in order.
    const std::string cookie = "Cookie: hop=1";
    // Requires exactly one cookie line, then drops it, so the remaining lines must match in order.
    auto withoutCookie = [&](std::vector<std::string> lines) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), cookie), 1);
        lines.erase(std::remove(lines.begin(), lines.end(), cookie), lines.end());
        return lines;
    };
    EXPECT_EQ(withoutCookie(SplitRequest(recorded[2].bytes).headerLines),
              withoutCookie(SplitRequest(expected).headerLines));
}

TEST(WebRequest, ReplyHeadersComeAsTheSameBlockOnEveryTarget) {
    const std::string token = NewToken("block");
    const Result cookies = Perform(CaseUrl("two-cookies", token, "/x"), Cookies(""));
    EXPECT_EQ(cookies.replyHeaders,
              "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/two-cookies/\r\nSet-Cookie: b=2\r\n"
              "Content-Length: 0\r\n\r\n");
    const Result odd = Perform(CaseUrl("odd-target", token), Call());
    EXPECT_EQ(odd.replyHeaders,
              "HTTP/1.1 200 Fine Thanks\r\nX-Padded: spaced out\r\nContent-Length: 0\r\n\r\n");
    const Result bare = Perform(CaseUrl("status-only", token), Call());
    // An empty reason phrase keeps its trailing space after 204 on both targets.
    EXPECT_EQ(bare.replyHeaders, "HTTP/1.0 204 \r\nX-Case: status-only\r\n\r\n");
    EXPECT_EQ(bare.body, "");
}

TEST(WebRequest, BodiesArriveWholeAndInOrder) {
    const Result chunked = Perform(CaseUrl("chunked", NewToken("chunked")), Call());
    // The length 4 is needed because the literal holds zero bytes, which would otherwise end the
    // string at "a".
    EXPECT_EQ(chunked.body, Bytes("a\0b\0", 4) + Bytes(2000, 'z'));
}

TEST(WebRequest, RefusesTextThatWouldBreakTheRequestAndTouchesNothing) {
    // Each case carries a line break or zero either in the address path or in the cookie text. The
    // zero case also needs an explicit length.
    const Text cases[][2] = {{"/x\r\nX-Injected: 1", ""},
                             {Text("/x\0y", 4), ""},
                             {"/x\n", ""},
                             {"/x", "a=1\r\nX-Injected: 1"},
                             {"/x", "a=1\n"}};
    for (const auto& c : cases) {
        const std::string token = NewToken("refused");
        Call call;
        call.sendCookies = c[1];
        call.extraHeaders = "X-Mine: 1";
        // "before", the cookie text and "X-Mine: 1" are seeded so that any change a refused call
        // makes would show. Default headers must not be added either.
        const Result r = Perform(CaseUrl("get-defaults", token, c[0]), call, "before");
        EXPECT_EQ(r.body, "");
        EXPECT_EQ(r.replyCookies, "before");
        EXPECT_EQ(r.sendCookies, c[1]);
        EXPECT_EQ(r.extraHeaders, "X-Mine: 1");
        EXPECT_EQ(r.replyHeaders, "");
        // Nothing was recorded, so the refusal came before any connection was made.
        EXPECT_TRUE(RecordedRequests(token).empty());
    }
}

TEST(WebRequest, PlatformStoreKeepsCookiesUnlessCookiesAreSupplied) {
    const std::string token = NewToken("store");
    // store-set leaves a kept= cookie in the platform's store. The second call supplies empty
    // cookie text and must not send it; the third supplies none and must.
    Perform(CaseUrl("store-set", token), Call());
    Perform(CaseUrl("store-get", token, "/own"), Cookies(""));
    Perform(CaseUrl("store-get", token, "/platform"), Call());
    const std::vector<RecordedRequest> recorded = RecordedRequests(token);
    ASSERT_EQ(recorded.size(), 3u);
    const std::string cookie = "Cookie: kept=" + token;
    const auto sends = [&](size_t i) {
        const std::vector<std::string> lines = SplitRequest(recorded[i].bytes).headerLines;
        return std::count(lines.begin(), lines.end(), cookie);
    };
    EXPECT_EQ(sends(1), 0);
    EXPECT_EQ(sends(2), 1);
}

TEST(WebRequest, ConnectionsAreKeptForTheNextRequest) {
    const std::string token = NewToken("reuse");
    for (int i = 0; i < 3; i++) EXPECT_EQ(Perform(CaseUrl("ok", token), Call()).body, "hello");
    const std::vector<RecordedRequest> recorded = RecordedRequests(token);
    ASSERT_EQ(recorded.size(), 3u);
    // Each recorded request notes its connection. All three sharing the first one's connection
    // shows it was kept open and reused.
    EXPECT_EQ(recorded[1].connection, recorded[0].connection);
    EXPECT_EQ(recorded[2].connection, recorded[0].connection);
}

TEST(WebRequest, ProxyGetsTheWholeAddressInTheRequestLine) {
    const std::string token = NewToken("proxy");
    Call call;
    call.proxy = "127.0.0.1:" + std::to_string(TestServerPort());
    // The address names a host that is never contacted. The proxy is the test server, which must
    // see the whole address in the request line.
    EXPECT_EQ(Perform("http://proxied.test:8080/proxied/" + token, call).body, "proxied");
    ExpectRequestAsInCase("proxied", token);
}

TEST(WebRequest, ConnectOverrideKeepsHostAndRefererAsWritten) {
    const std::string token = NewToken("override");
    platform::SetConnectOverride("127.0.0.1:" + std::to_string(TestServerPort()));
    const Result r = Perform("quenlov.test/override/" + token, Call());
    // Cleared before the expectations, because an ASSERT inside ExpectRequestAsInCase returns
    // early and would otherwise leave the override set for later tests.
    platform::SetConnectOverride("");
    ExpectRequestAsInCase("override", token);
    EXPECT_EQ(r.replyHeaders.substr(0, 15), "HTTP/1.1 200 OK");
}

// A cookie holding a bare CR is left out and the others kept: one bad line must not poison the
// cookie text that later requests send back.
TEST(WebRequest, ACookieWithAControlByteIsLeftOut) {
    const Result r = Perform(CaseUrl("poisoned-cookie", NewToken("poison")), Cookies("s=1"));
    EXPECT_EQ(r.body, "ok");
    // The server's cookie with the bare CR leaves no trace between good and late, and the supplied
    // s=1 stays first.
    EXPECT_EQ(r.replyCookies, "s=1;good=1;late=2;");
    EXPECT_EQ(r.sendCookies, "s=1;good=1;late=2;");
}

// Cookies go to the server they were given for; a redirect to another host takes none along,
// whether given by the caller or kept by the platform.
TEST(WebRequest, ARedirectToAnotherHostTakesNoCookie) {
    // Sends elsewhere.test to the test server. It is cleared at 749, before any ASSERT can leave
    // it set.
    platform::SetHostConnectOverride("elsewhere.test",
                                     "127.0.0.1:" + std::to_string(TestServerPort()));
    const std::string given = NewToken("given"), kept = NewToken("kept");
    const Result r = Perform(CaseUrl("redirect-elsewhere", given), Cookies("s=1"));
    // Stores a cookie in the platform's store, so the next redirect carries one that the caller
    // did not give.
    Perform(CaseUrl("store-for-redirect", kept), Call());
    Perform(CaseUrl("redirect-elsewhere", kept), Call());
    platform::SetHostConnectOverride("elsewhere.test", "");
    EXPECT_EQ(r.body, "hello");
    for (const std::string& token : {given, kept}) {
        SCOPED_TRACE(token);
        const std::vector<RecordedRequest> recorded = RecordedRequests(token);
        ASSERT_GE(recorded.size(), 2u);
        // The second-to-last request is the hop that carried a cookie; the last is the one at
        // elsewhere.test. For the kept token, store-for-redirect's request comes first.
        const std::vector<std::string> first =
            SplitRequest(recorded[recorded.size() - 2].bytes).headerLines;
        const std::vector<std::string> next = SplitRequest(recorded.back().bytes).headerLines;
        auto hasCookie = [](const std::vector<std::string>& lines) {
            return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.rfind("Cookie:", 0) == 0;
            });
        };
        EXPECT_TRUE(hasCookie(first));
        EXPECT_FALSE(hasCookie(next));
        // Host keeps the redirect's name with the test server's port, even though the connection
        // went to 127.0.0.1.
        EXPECT_EQ(next[0], "Host: elsewhere.test:" + std::to_string(TestServerPort()));
    }
}

}  // namespace
