// WebRequest when the other side misbehaves: every call ends within the limits, whatever the
// server does; a reply that is not whole is a failure, never an answer; the calling thread
// learns why.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "http/web_request.h"
#include "platform/internet.h"
#include "support/test_server.h"

namespace {

const Text kNoHeaders(5000, ' ');

struct Outcome {
    Bytes body;
    Text replyHeaders, replyCookies;
    RequestReport report;
    double seconds = 0;
};

Outcome Fetch(const Text& url, bool cookiesSupplied = false) {
    Outcome o;
    Text cookies;
    const auto start = std::chrono::steady_clock::now();
    o.body = WebRequest(url, 0, "", cookiesSupplied ? &cookies : nullptr, &o.replyCookies, nullptr,
                        &o.replyHeaders);
    o.report = LastRequestReport();
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return o;
}

std::string Url(const std::string& caseName) {
    return CaseUrl(caseName, NewToken(caseName));
}

TEST(WebRequestFaults, NothingListeningIsRefused) {
    ASSERT_NE(UnusedPort(), 0);
    const Outcome o = Fetch("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/ok/x");
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.replyHeaders, kNoHeaders);
    EXPECT_EQ(o.replyCookies, "");
    EXPECT_EQ(o.report.failure, RequestFailure::kRefused);
    EXPECT_EQ(o.report.status, 0);
}

TEST(WebRequestFaults, ResetBeforeTheHeadersGivesNothing) {
    const Outcome o = Fetch(Url("reset-before-headers"));
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.replyHeaders, kNoHeaders);
    EXPECT_EQ(o.report.failure, RequestFailure::kReset);
}

// A body that is not whole, or too large, is no answer: nothing of it comes back, while the
// headers that did arrive are handed over as usual.
struct BrokenBody {
    const char* caseName;
    RequestFailure failure;
    bool headersCame = true;  // false: the headers themselves are over the limit
};

TEST(WebRequestFaults, ABodyThatIsNotWholeOrTooLargeIsAFailure) {
    const BrokenBody cases[] = {
        {"reset-mid-body", RequestFailure::kCutShort},
        {"cut-short", RequestFailure::kCutShort},
        {"huge-body", RequestFailure::kTooLarge},     // announced over the limit
        {"endless-body", RequestFailure::kTooLarge},  // no length, never ending
        {"headers-too-large", RequestFailure::kTooLarge, false},
    };
    for (const BrokenBody& c : cases) {
        SCOPED_TRACE(c.caseName);
        const Outcome o = Fetch(Url(c.caseName));
        EXPECT_EQ(o.body, "");
        EXPECT_EQ(o.report.failure, c.failure);
        EXPECT_EQ(o.report.status, c.headersCame ? 200 : 0);
        EXPECT_EQ(o.replyHeaders.substr(0, 15),
                  c.headersCame ? "HTTP/1.1 200 OK" : kNoHeaders.substr(0, 15));
    }
}

TEST(WebRequestFaults, HeaderBlockOverTheUsualAreaIsFetchedWhole) {
    const Outcome o = Fetch(Url("big-headers"), true);
    EXPECT_GT(o.replyHeaders.size(), 5000u);
    EXPECT_EQ(o.replyHeaders.substr(o.replyHeaders.size() - 4), "\r\n\r\n");
    EXPECT_EQ(o.replyCookies, "late=1;");
    EXPECT_EQ(o.body, "ok");
    EXPECT_EQ(o.report.failure, RequestFailure::kNone);
}

TEST(WebRequestFaults, RedirectLoopEndsAsTooManyRedirects) {
    const std::string token = NewToken("loop");
    const Outcome o = Fetch(CaseUrl("redirect-loop", token));
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.replyHeaders.substr(0, 18), "HTTP/1.1 302 Found");
    EXPECT_EQ(o.report.failure, RequestFailure::kTooManyRedirects);
    EXPECT_EQ(RecordedRequests(token).size(), 11u);  // the request and ten redirects
}

TEST(WebRequestFaults, HttpsOnAPlainPortFailsCleanly) {
    const Outcome o =
        Fetch("https://127.0.0.1:" + std::to_string(TestServerPort()) + "/ok/" + NewToken("tls"));
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.replyHeaders, kNoHeaders);
    EXPECT_NE(o.report.failure, RequestFailure::kNone);
}

// Followed, as the platform follows a redirect to HTTPS, and over TLS on every target: the
// plain server gets the hop's handshake, not a request it could answer.
TEST(WebRequestFaults, RedirectToHttpsGoesOverTls) {
    const std::string token = NewToken("to-https");
    const Outcome o = Fetch(CaseUrl("redirect-to-https", token));
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(RecordedRequests(token).size(), 1u);
}

// A folded first header line has nothing to fold into, after earlier replies and on a
// redirect's next hop alike. libcurl refuses such a reply (nothing comes back) and WinINet
// reads past the line (the body comes back); either way the call ends and the requests after
// it work. (libcurl 7.88 folded it into a header of the handle's previous transfer, freed by
// then: found by fuzzing the adapters' replies.)
TEST(WebRequestFaults, FoldedFirstHeaderLineAfterOtherReplies) {
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Fetch(Url("ok"), round == 1).body, "hello");
        const Bytes folded = Fetch(Url("folded-first-header"), round == 1).body;
        EXPECT_TRUE(folded == "" || folded == "ok") << folded;
        const Bytes redirected = Fetch(Url("redirect-to-folded"), round == 2).body;
        EXPECT_TRUE(redirected == "" || redirected == "ok") << redirected;
    }
    EXPECT_EQ(Fetch(Url("ok")).body, "hello");
}

// A port the platform's 16 bits cannot hold is refused, not wrapped round to another.
TEST(WebRequestFaults, APortOutOfRangeIsRefused) {
    const int wrapped = TestServerPort() + 65536;
    const std::string token = NewToken("wrap");
    const Outcome o = Fetch("http://127.0.0.1:" + std::to_string(wrapped) + "/ok/" + token);
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.report.failure, RequestFailure::kRefusedInput);
    EXPECT_TRUE(RecordedRequests(token).empty());
}

// With the limits shortened, so that a server that never finishes costs seconds.
class ShortTimeouts : public ::testing::Test {
  protected:
    static constexpr int kOverallMs = 3000;
    void SetUp() override { platform::SetTimeouts({2000, 1500, kOverallMs}); }
    void TearDown() override { platform::SetTimeouts(platform::kTimeouts); }
};

TEST_F(ShortTimeouts, TrickleAtOneByteASecondArrivesWhole) {
    EXPECT_EQ(Fetch(Url("trickle")).body, "abcd");
}

// Silent, dripping, or answering "100 Continue" for ever: every one ends at a limit, with
// nothing, and says so. The bound is far below what any of them would take without limits.
TEST_F(ShortTimeouts, AServerThatNeverFinishesEndsAtALimit) {
    const char* cases[] = {"silent-headers", "silent-body", "drip-headers", "drip-body",
                           "endless-continue"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        const Outcome o = Fetch(Url(name));
        EXPECT_EQ(o.body, "");
        EXPECT_EQ(o.report.failure, RequestFailure::kTimedOut);
        EXPECT_LT(o.seconds, 3 * kOverallMs / 1000.0 + 5);
    }
}

// A reply to HEAD has no body, whatever its length says: not after a redirect either, where
// waiting for one would hold the request until a time limit.
TEST_F(ShortTimeouts, AHeadThatFollowsARedirectEndsWithItsHeaders) {
    const std::string token = NewToken("head");
    Text headers;
    const Bytes body =
        WebRequest(CaseUrl("head-redirect", token), 2, "", nullptr, nullptr, nullptr, &headers);
    const RequestReport report = LastRequestReport();
    EXPECT_EQ(body, "");
    EXPECT_EQ(report.failure, RequestFailure::kNone);
    EXPECT_EQ(report.status, 200);
    EXPECT_EQ(RecordedRequests(token).size(), 2u);
}

// Raised from another thread, a cancellation ends the request that is waiting, and the next
// one before it starts.
TEST_F(ShortTimeouts, ACancelledRequestEndsAtOnce) {
    auto cancel = std::make_shared<platform::InternetCancel>();
    platform::BindInternetCancel(cancel);
    std::thread raiser([cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel->Cancel();
    });
    const Outcome o = Fetch(Url("silent-headers"));
    raiser.join();
    const Outcome later = Fetch(Url("ok"));
    platform::BindInternetCancel(nullptr);
    EXPECT_EQ(o.body, "");
    EXPECT_EQ(o.report.failure, RequestFailure::kCancelled);
    EXPECT_EQ(later.body, "");
    EXPECT_EQ(later.report.failure, RequestFailure::kCancelled);
    EXPECT_EQ(Fetch(Url("ok")).body, "hello");
}

}  // namespace
