// Every family of services against every way a server can fail, through the real adapters and
// real HTTP on loopback: what each shows, after how many requests, and that it ends in bounded
// time, with the internet layer's time limits shortened so that a server that never finishes
// costs seconds.
//
// What a family shows comes from two facts about a fault: whether an answer arrived at all (a
// reset, a silent or dripping server, a reply cut off or too large and a redirect to nowhere
// deliver nothing, and neither does an empty 200) and, when one did, which bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/internet.h"
#include "platform/tcp.h"
#include "services/adapters.h"
#include "services/dispatch.h"
#include "services/session_cookies.h"
#include "support/scripted_server.h"

namespace {

enum class Shows { kNothing, kMessage, kReplyAsItCame, kReplyFromUtf8 };

struct Family {
    const char* name;
    int service;
    std::string goodReply;
    Shows onNothing;
    size_t requestsOnNothing;
    Shows onOther;  // a reply that is not in the family's form
    size_t requestsOnOther;
};

const Family kFamilies[] = {
    {"tool page", 1, "http://t.cn/Ab12", Shows::kNothing, 2, Shows::kReplyAsItCame, 1},
    {"aggregator", 2, "{\"result\":\"ok\",\"data\":{\"short_url\":\"http:\\/\\/sina.lt\\/Ab12\"}}",
     Shows::kMessage, 1, Shows::kMessage, 1},
    {"HTML page", 3,
     "<span id=\"shortUrl\" class=\"clipText label label-success\">http://t.im/Ab12</span>",
     Shows::kNothing, 2, Shows::kNothing, 2},
    {"plain API", 5, "http://c7.gg/Ab12", Shows::kNothing, 2, Shows::kReplyFromUtf8, 1},
    {"JSON API", 7, "{\"tinyurl\":\"http://dwz.mn/Ab12\"}", Shows::kNothing, 2, Shows::kNothing, 2},
};

enum class Kind {
    kPage,
    kEmpty200,
    kStatus500,
    kCutOff,
    kReset,
    kSilent,
    kDrip,
    kEndlessContinue,
    kEndlessBody,
    kRedirectNowhere
};

struct Fault {
    const char* name;
    Kind kind;
    std::string body;     // kPage, kStatus500: the body sent, UTF-8
    std::string bodyGbk;  // the same as GBK text without "?"
};

const Fault kFaults[] = {
    {"an HTML verification page", Kind::kPage, kVerificationPageUtf8,
     "<html><head><title>\xB0\xB2\xC8\xAB\xD1\xE9\xD6\xA4</title></head><body><form "
     "action=\"/verify.php\">\xC7\xEB\xCD\xEA\xB3\xC9\xD1\xE9\xD6\xA4</form></body></html>"},
    {"an empty 200", Kind::kEmpty200, "", ""},
    {"a 500 with a body", Kind::kStatus500, "<html><body>Server Error. Retry?</body></html>",
     "<html><body>Server Error. Retry</body></html>"},
    {"a reply cut off", Kind::kCutOff, "", ""},
    {"a connection reset", Kind::kReset, "", ""},
    {"a silent server", Kind::kSilent, "", ""},
    {"headers at a byte a second", Kind::kDrip, "", ""},
    {"100 Continue for ever", Kind::kEndlessContinue, "", ""},
    {"a body that never ends", Kind::kEndlessBody, "", ""},
    {"a redirect to somewhere unreachable", Kind::kRedirectNowhere, "", ""},
};

const char kNowhere[] = "nowhere.example";
constexpr size_t kCutBytes = 6;

// A good reply that stops short: its length announced, its last bytes never sent.
std::string CutOff(const Family& family) {
    return family.goodReply.substr(0, family.goodReply.size() - kCutBytes);
}

SimAnswer AnswerFor(const Fault& fault, const Family& family) {
    using Then = SimAnswer::Then;
    switch (fault.kind) {
        case Kind::kPage:
            return SimAnswer{Reply200(fault.body)};
        case Kind::kEmpty200:
            return SimAnswer{Reply200("")};
        case Kind::kStatus500:
            return SimAnswer{"HTTP/1.1 500 Internal Server Error\r\nContent-Length: " +
                             std::to_string(fault.body.size()) + "\r\n\r\n" + fault.body};
        case Kind::kCutOff:
            return SimAnswer{
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(family.goodReply.size()) +
                    "\r\n\r\n" + CutOff(family),
                Then::kClose};
        case Kind::kReset:
            return SimAnswer{"", Then::kReset};
        case Kind::kSilent:
            return SimAnswer{"", Then::kSilent};
        case Kind::kDrip:
            return SimAnswer{"HTTP/1.1 200 OK\r\n", Then::kRepeat, "X", 500};
        case Kind::kEndlessContinue:
            return SimAnswer{"", Then::kRepeat, "HTTP/1.1 100 Continue\r\n\r\n", 200};
        case Kind::kEndlessBody:
            return SimAnswer{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", Then::kRepeat,
                             Bytes(65536, 'a'), 0};
        case Kind::kRedirectNowhere:
            return SimAnswer{"HTTP/1.1 302 Found\r\nLocation: http://" + std::string(kNowhere) +
                             "/next\r\nContent-Length: 0\r\n\r\n"};
    }
    return {};
}

// The bytes that reach the adapter, as they came and as GBK without "?"; false for nothing.
bool Arrives(const Fault& fault, Bytes* raw, Text* gbk) {
    switch (fault.kind) {
        case Kind::kPage:
        case Kind::kStatus500:
            *raw = fault.body;
            *gbk = fault.bodyGbk;
            return true;
        default:
            return false;
    }
}

Text Shown(Shows shows, const Bytes& raw, const Text& gbk) {
    switch (shows) {
        case Shows::kNothing:
            return Text();
        case Shows::kMessage:
            return kAggregatorMessage;
        case Shows::kReplyAsItCame:
            return raw;
        case Shows::kReplyFromUtf8:
            return gbk;
    }
    return Text();
}

// A loopback port where nothing listens.
int ClosedPort() {
    int port = 0;
    platform::TcpSocket socket = platform::ListenOnLoopback(0, &port);
    platform::CloseSocket(socket);
    return port;
}

class FaultMatrix : public ::testing::Test {
  protected:
    static constexpr int kOverallMs = 3000;
    void SetUp() override { platform::SetTimeouts({2000, 1000, kOverallMs}); }
    void TearDown() override {
        platform::SetTimeouts(platform::kTimeouts);
        platform::SetHostConnectOverride(kNowhere, "");
    }
};

TEST_F(FaultMatrix, EveryFamilyAgainstEveryFault) {
    // Two requests at most, each within the overall limit, and some room for a loaded machine:
    // far below what a server that never finishes would hold them for without the limits.
    constexpr double kBoundSeconds = 2 * kOverallMs / 1000.0 + 6;
    platform::SetHostConnectOverride(kNowhere, "127.0.0.1:" + std::to_string(ClosedPort()));
    ReplaceSessionCookies("QLSID=1");
    for (const Family& family : kFamilies) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(family.name) + ", " + fault.name);
            Bytes raw;
            Text gbk;
            const bool arrived = Arrives(fault, &raw, &gbk);
            const Shows shows = arrived ? family.onOther : family.onNothing;
            const size_t requests = arrived ? family.requestsOnOther : family.requestsOnNothing;

            const SimAnswer answer = AnswerFor(fault, family);
            ScriptedServer server({answer, answer});
            const auto start = std::chrono::steady_clock::now();
            const Text result = ShortenAddressWithService(family.service, "http://example.com/");
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

            EXPECT_EQ(result, Shown(shows, raw, gbk));
            EXPECT_EQ(server.Requests().size(), requests);
            EXPECT_LT(seconds, kBoundSeconds);
            std::printf("%-11s %-36s %zu request(s) %5.2f s  %s\n", family.name, fault.name,
                        server.Requests().size(), seconds,
                        result.empty() ? "(empty)" : result.substr(0, 24).c_str());
        }
    }
}

// The same server with nothing wrong: each family's good reply gives its short address, so
// that the faults above are what made the difference.
TEST_F(FaultMatrix, EveryFamilyReadsItsGoodReply) {
    const char* expected[] = {"http://t.cn/Ab12", "http://sina.lt/Ab12", "http://t.im/Ab12",
                              "http://c7.gg/Ab12", "http://dwz.mn/Ab12"};
    for (size_t i = 0; i < std::size(kFamilies); i++) {
        SCOPED_TRACE(kFamilies[i].name);
        ScriptedServer server({Reply200(kFamilies[i].goodReply)});
        EXPECT_EQ(ShortenAddressWithService(kFamilies[i].service, "http://example.com/"),
                  expected[i]);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

}  // namespace

namespace {

const std::string kAggregatorOk =
    "{\"result\":\"ok\",\"data\":{\"short_url\":\"http:\\/\\/sina.lt\\/Ab12\"}}";

// A cookie with a bare CR inside it, and more cookies in one reply than anyone keeps: the bad
// one and those past the limit are left out, the session goes on, and the next aggregator
// request is sent with what was kept.
TEST(AggregatorSession, APoisonedReplyLeavesTheSessionWhole) {
    ReplaceSessionCookies("QLSID=1");
    std::string flood;
    for (int i = 0; i < 60; i++) flood += "Set-Cookie: c" + std::to_string(i) + "=x\r\n";
    ScriptedServer server(
        {Reply200(kAggregatorOk, "Set-Cookie: k=v\rX: 1\r\n" + flood), Reply200(kAggregatorOk)});
    EXPECT_EQ(ShortenAddressWithService(2, "http://example.com/"), "http://sina.lt/Ab12");
    const Text cookies = ReadSessionCookies();
    EXPECT_EQ(cookies.find('\r'), Text::npos) << cookies;
    EXPECT_EQ(cookies.find("k="), Text::npos) << cookies;
    EXPECT_NE(cookies.find("QLSID=1;c0=x;"), Text::npos) << cookies;
    EXPECT_NE(cookies.find("c49=x;"), Text::npos) << cookies;
    EXPECT_EQ(cookies.find("c50=x;"), Text::npos) << cookies;

    EXPECT_EQ(ShortenAddressWithService(4, "http://example.com/"), "http://sina.lt/Ab12");
    const std::vector<SimRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Header("Cookie"), cookies);
}

// The aggregator sends the client on to another host: the session's cookies stay behind.
TEST(AggregatorSession, ARedirectToAnotherHostCarriesNoCookie) {
    const char kElsewhere[] = "elsewhere.example";
    ReplaceSessionCookies("QLSID=secret");
    ScriptedServer server({"HTTP/1.1 302 Found\r\nLocation: http://" + std::string(kElsewhere) +
                               "/take\r\nContent-Length: 0\r\n\r\n",
                           Reply200(kAggregatorOk)});
    EXPECT_EQ(ShortenAddressWithService(11, "http://example.com/"), "http://sina.lt/Ab12");
    const std::vector<SimRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Cookie"), "QLSID=secret");
    EXPECT_EQ(requests[1].host, kElsewhere);
    EXPECT_EQ(requests[1].Header("Cookie"), "");
}

}  // namespace
