// The window's handlers and threads against a window without a toolkit, with the real
// services over loopback HTTP. The test's thread is the window's thread.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/generate.h"
#include "app/handlers.h"
#include "app/window_changes.h"
#include "app/window_events.h"
#include "http/web_request.h"
#include "services/adapters.h"
#include "services/catalogue.h"
#include "services/dispatch.h"
#include "services/long_url.h"
#include "services/session_cookies.h"
#include "support/fake_window.h"
#include "support/staged_services.h"

namespace {

// A window and the services, as at start: the cookie fetch under way.
class Started : public ::testing::Test {
  protected:
    // Session cookies are shared state that outlives a test, so each test starts with none and
    // sees the start-up fetch set them.
    void SetUp() override { ReplaceSessionCookies(Text()); }

    // Delivering the created event is what starts the cookie fetch; StartReady waits until the
    // fetch has ended and the button is ready.
    void Start() { DeliverCreated(); }
    void StartReady() {
        Start();
        ASSERT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
    }

    // A result shows in 编辑框2 once the button is back.
    Text Generate(const Text& longUrl) {
        window.Type(longUrl);
        // 13 is Enter, which runs the command even while the button is disabled.
        window.PressKey(Control::编辑框1, 13);
        // The result reaches 编辑框2 before the button comes back, so the two waits go in that order;
        // a service that yields nothing would fail the first wait.
        EXPECT_TRUE(
            window.PumpUntil([this] { return !window.ControlText(Control::编辑框2).empty(); }));
        EXPECT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
        return window.ControlText(Control::编辑框2);
    }

    // A request through service 5 that the server holds until ReleaseHeld; true once it is
    // there.
    bool StartHeldRequest(const Text& longUrl) {
        window.Click(Control::单选框_c7gg);
        window.Type(longUrl);
        window.PressKey(Control::编辑框1, 13);
        // Waiting on the server rather than on the window makes sure the worker is blocked at the
        // server before the test goes on.
        return window.PumpUntil([this] { return services.HeldRequestsSeen() == 1; });
    }

    bool ShortFrom(const Text& result, int serviceId) {
        return result.rfind("http://" + Text(ServiceById(serviceId)->caption) + "/", 0) == 0;
    }

    StagedServices services;
    FakeWindow window;
};

TEST_F(Started, ButtonStaysDisabledUntilTheFetchEndsThenComesUpWithoutAQuestion) {
    services.HoldStartPage();
    Start();
    EXPECT_EQ(SelectedService, 1);
    EXPECT_FALSE(window.Visible(Control::标签1));
    // Pumping for 200 ms shows that the button does not come up on its own while the start page is
    // held.
    window.PumpFor(200);
    EXPECT_FALSE(window.Enabled(Control::按钮));
    EXPECT_EQ(window.ControlText(Control::按钮), kFetchingCaption);
    services.ReleaseStartPage();
    ASSERT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
    EXPECT_TRUE(window.Questions().empty());
    EXPECT_FALSE(ReadSessionCookies().empty());
}

// Each case gives how many start pages refuse cookies and the answers in order. In "yes, then no",
// the first refusal asks, yes fetches again, the second refusal asks and no gives up: 2 questions,
// 2 fetches, no cookies, and 3 refusals go unused.
struct QuestionCase {
    const char* name;
    int refusals;  // start pages that set no cookie
    std::vector<bool> answers;
    int questions;
    int fetches;
    bool cookies;
};

TEST_F(Started, TheQuestionRepeatsTheFetchOnYesAndGivesUpOnNo) {
    const QuestionCase cases[] = {
        {"no then", 1, {false}, 1, 1, false},
        {"yes, yes, then cookies", 2, {true, true}, 2, 3, true},
        {"yes, then no", 5, {true, false}, 2, 2, false},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own services and window, and the cookies are cleared again because an
        // earlier case may have set them.
        StagedServices staged;
        FakeWindow asked;
        ReplaceSessionCookies(Text());
        staged.RefuseCookies(c.refusals);
        asked.AnswerQuestions(c.answers);
        DeliverCreated();
        ASSERT_TRUE(asked.PumpUntil([&asked] { return asked.ButtonReady(); }));
        EXPECT_EQ(static_cast<int>(asked.Questions().size()), c.questions);
        EXPECT_EQ(staged.StartPageRequests(), c.fetches);
        EXPECT_EQ(!ReadSessionCookies().empty(), c.cookies);
        for (const ShownMessage& q : asked.Questions()) {
            EXPECT_EQ(q.message, kCookieQuestion);
            EXPECT_EQ(q.title, kErrorTitle);
        }
    }
}

TEST_F(Started, TheWindowStaysUsableWhileTheQuestionIsOpen) {
    services.RefuseCookies(1);
    // Holding the question keeps it open while the window's other handlers go on running.
    window.HoldQuestions();
    window.AnswerQuestions({false});
    Start();
    ASSERT_TRUE(window.PumpUntil([this] { return window.QuestionsOpen() == 1; }));
    window.Click(Control::单选框_jmp);
    EXPECT_TRUE(window.Visible(Control::标签1));
    window.Click(Control::单选框_c7gg);
    // A service that needs no cookies works while the question still waits.
    EXPECT_TRUE(ShortFrom(Generate("http://example.com/while-asked"), 5));
    EXPECT_EQ(window.QuestionsOpen(), 1);
    window.ReleaseQuestions();
    ASSERT_TRUE(window.PumpUntil([this] { return window.QuestionsOpen() == 0; }));
    EXPECT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
}

TEST_F(Started, EnterWhileTheButtonIsDisabledStillRunsTheCommand) {
    services.HoldStartPage();
    Start();
    window.Click(Control::单选框_c7gg);
    EXPECT_FALSE(window.Enabled(Control::按钮));
    EXPECT_TRUE(ShortFrom(Generate("http://example.com/early"), 5));
    // An aggregator service goes out with whatever the cookies hold now: none.
    window.Click(Control::单选框_bitly);
    EXPECT_EQ(Generate("http://example.com/early"), kAggregatorMessage);
    services.ReleaseStartPage();
    // Releasing the page lets the fetch finish and set the cookies; the button comes up only after
    // that.
    ASSERT_TRUE(window.PumpUntil([this] { return !ReadSessionCookies().empty(); }));
    EXPECT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
}

TEST_F(Started, TheWorkerShowsItsBusyCaptionThenTheResultThenTheButtonBack) {
    StartReady();
    window.Click(Control::单选框_c7gg);
    // Captions before this point belong to the start-up fetch, so only those of this command are
    // compared.
    const size_t before = window.ButtonCaptions().size();
    EXPECT_TRUE(ShortFrom(Generate("http://example.com/captions"), 5));
    std::vector<Text> seen(window.ButtonCaptions().begin() + before, window.ButtonCaptions().end());
    EXPECT_EQ(seen, (std::vector<Text>{kBusyCaption, kReadyCaption}));
    EXPECT_TRUE(window.Errors().empty());
}

// Where a short address of the simulator leads.
Text LocationOf(const Text& shortUrl) {
    Text headers;
    WebRequest(shortUrl, 2, Text(), nullptr, nullptr, nullptr, &headers, true);
    // Matching the CRLF before the name finds the header only at the start of a line. 12 is the
    // length of "\r\nLocation: ", so at then points at the value, which ends at the next CRLF or,
    // if there is none, at the end of the text.
    size_t at = headers.find("\r\nLocation: ");
    if (at == Text::npos) return Text();
    at += 12;
    return headers.substr(at, headers.find("\r\n", at) - at);
}

// The worker reads 编辑框1 when it runs, not when the command was given: what is typed in
// between is what goes out. The worker runs to its end before the window looks.
TEST_F(Started, TheWorkerSendsWhatTheInputHoldsWhenItRuns) {
    StartReady();
    window.Click(Control::单选框_c7gg);
    window.Type("http://first.example/");
    // The worker number is taken as a command would take it, which makes this worker the newest,
    // and this happens before the input changes.
    const unsigned worker = ++WorkerThread;
    window.Type("http://second.example/");
    BackgroundThreadStarted();
    // Joining runs the worker to its end before the window is pumped, so only the worker's own
    // reading of 编辑框1 decides what was sent.
    std::thread(GenerateWorker, worker, std::make_shared<platform::InternetCancel>()).join();
    ASSERT_TRUE(window.PumpUntil(
        [this] { return window.ButtonReady() && !window.ControlText(Control::编辑框2).empty(); }));
    // Following the short address at the simulator shows which long address went out.
    EXPECT_EQ(LocationOf(window.ControlText(Control::编辑框2)), "http://second.example/");
}

TEST_F(Started, TwoRequestsInQuickSuccessionEndWithTheSecondsResult) {
    StartReady();
    ASSERT_TRUE(StartHeldRequest("http://example.com/hold-first"));
    window.Type("http://example.com/second");
    window.PressKey(Control::编辑框1, 13);  // the button is disabled while the first one runs
    ASSERT_TRUE(window.PumpUntil([this] { return !window.ControlText(Control::编辑框2).empty(); }));
    const Text second = window.ControlText(Control::编辑框2);
    EXPECT_TRUE(ShortFrom(second, 5));
    // Releasing the first request lets its worker finish after the second has already shown its
    // result.
    services.ReleaseHeld();
    // The first worker finishes now; nothing of it may show.
    ASSERT_TRUE(window.PumpUntil([] { return RunningBackgroundThreads() == 0; }));
    // The extra pumping gives any late change from the first worker the chance to show before the
    // check.
    window.PumpFor(50);
    EXPECT_EQ(window.ControlText(Control::编辑框2), second);
    EXPECT_TRUE(window.ButtonReady());
}

TEST_F(Started, AnAbandonedAggregatorWorkerLeavesTheCookiesWhole) {
    StartReady();
    const Text cookies = ReadSessionCookies();
    window.Click(Control::单选框_sinalt);
    // Each Enter supersedes the one before, so up to five aggregator workers overlap and all but
    // the last are abandoned.
    for (int i = 0; i < 5; i++) {
        window.Type("http://example.com/" + std::to_string(i));
        window.PressKey(Control::编辑框1, 13);
    }
    // The outcome of this wait is not checked; the assertions below carry the test.
    window.PumpUntil([] { return RunningBackgroundThreads() == 0; });
    window.PumpFor(20);
    // The result belongs to service 2, whose key is sinalt.
    EXPECT_TRUE(ShortFrom(window.ControlText(Control::编辑框2), 2));
    // Every aggregator reply sets the cookies again; whichever came last, the text is whole.
    EXPECT_NE(ReadSessionCookies().find("QLSID="), Text::npos) << ReadSessionCookies();
    EXPECT_FALSE(cookies.empty());
}

TEST_F(Started, ARadioChangeDuringAWorkerAppliesToTheNextRequestOnly) {
    StartReady();
    ASSERT_TRUE(StartHeldRequest("http://example.com/hold-radio"));
    // The radio changes SelectedService at once, but the held worker keeps the service it started
    // with.
    window.Click(Control::单选框_kksme);
    EXPECT_EQ(SelectedService, 6);
    services.ReleaseHeld();
    ASSERT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
    EXPECT_TRUE(ShortFrom(window.ControlText(Control::编辑框2), 5));
    EXPECT_TRUE(ShortFrom(Generate("http://example.com/next"), 6));
}

TEST_F(Started, AServiceThatYieldsNothingEmptiesTheOutputWithoutAMessage) {
    StartReady();
    window.Click(Control::单选框_c7gg);
    Generate("http://example.com/first");
    window.Type("http://example.com/empty");
    // The worker may be done before the window looks: what counts is the captions it went
    // through, busy then ready.
    const size_t before = window.ButtonCaptions().size();
    // The button runs the command just as Enter does.
    window.Click(Control::按钮);
    ASSERT_TRUE(window.PumpUntil([this, before] {
        // Checking the caption count together with readiness waits for both captions, not just for
        // a ready button left over from before.
        return window.ButtonCaptions().size() >= before + 2 && window.ButtonReady();
    }));
    EXPECT_EQ(window.ButtonCaptions()[before], kBusyCaption);
    EXPECT_EQ(window.ControlText(Control::编辑框2), "");
    EXPECT_TRUE(window.Errors().empty());
}

// Each Enter supersedes the request before it and cancels it, so that however fast the user
// presses, only the newest worker is left waiting for its server.
TEST_F(Started, AnEnterFloodLeavesOnlyTheNewestWorkerWaiting) {
    StartReady();
    ASSERT_TRUE(StartHeldRequest("http://example.com/hold-flood"));
    // With the first request held, every Enter cancels the worker before it, so the number of
    // running workers falls to at most one.
    for (int i = 0; i < 50; i++) window.PressKey(Control::编辑框1, 13);
    EXPECT_TRUE(window.PumpUntil([] { return RunningBackgroundThreads() <= 1; }));
    services.ReleaseHeld();
    ASSERT_TRUE(window.PumpUntil(
        [this] { return window.ButtonReady() && RunningBackgroundThreads() == 0; }));
    // The result comes from the newest worker once the server lets go.
    EXPECT_TRUE(ShortFrom(window.ControlText(Control::编辑框2), 5));
}

struct InputCase {
    const char* typed;
    const char* message;  // null: accepted
};

TEST_F(Started, EmptyAndRefusedInputGetTheirMessageAndNothingElse) {
    StartReady();
    window.Click(Control::单选框_c7gg);
    const Text shown = Generate("http://example.com/shown");
    // Empty input gets its own message. Other schemes, a missing scheme, a leading space and
    // blanks are refused. The scheme is matched without regard to case.
    const InputCase cases[] = {
        {"", kEmptyUrlMessage},
        {"ftp://example.com/", kRefusedUrlMessage},
        {"example.com/", kRefusedUrlMessage},
        {" http://example.com/", kRefusedUrlMessage},
        {"   ", kRefusedUrlMessage},
        {"HTTPS://EXAMPLE.COM/", nullptr},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        window.Type(c.typed);
        // Typing empties the output, so the earlier result is put back to see whether a refused
        // input leaves it alone.
        window.SetControlText(Control::编辑框2, shown);  // what an earlier result left
        // An unchanged WorkerThread shows that no worker was started, while an accepted input
        // raises it by exactly one.
        const unsigned workerBefore = WorkerThread;
        const size_t errorsBefore = window.Errors().size();
        window.Click(Control::按钮);
        // The result of the wait is ignored; when no worker was started, there is nothing to wait
        // for.
        window.PumpUntil([] { return RunningBackgroundThreads() == 0; });
        if (c.message) {
            ASSERT_EQ(window.Errors().size(), errorsBefore + 1);
            EXPECT_EQ(window.Errors().back().message, c.message);
            EXPECT_EQ(window.Errors().back().title, kErrorTitle);
            EXPECT_EQ(WorkerThread, workerBefore);
            EXPECT_EQ(window.ControlText(Control::编辑框2), shown);
            EXPECT_TRUE(window.ButtonReady());
        } else {
            EXPECT_EQ(window.Errors().size(), errorsBefore);
            EXPECT_EQ(WorkerThread, workerBefore + 1);
            ASSERT_TRUE(window.PumpUntil([this] { return window.ButtonReady(); }));
            EXPECT_TRUE(ShortFrom(window.ControlText(Control::编辑框2), 5));
        }
    }
}

TEST_F(Started, OnlyEnterRunsTheCommandFromTheInputBox) {
    StartReady();
    // The input is empty, so each key that runs the command adds one error and every other key
    // adds none.
    window.Type("");
    // Enter runs the command with any modifiers; 10, 'A' and 27 do not.
    const struct {
        int keyCode;
        int modifiers;
        bool runs;
    } keys[] = {{13, 0, true},
                {13, kShiftKey | kControlKey | kAltKey, true},
                {10, 0, false},
                {'A', 0, false},
                {27, 0, false}};
    for (const auto& key : keys) {
        const size_t before = window.Errors().size();
        window.PressKey(Control::编辑框1, key.keyCode, key.modifiers);
        EXPECT_EQ(window.Errors().size(), before + (key.runs ? 1 : 0)) << key.keyCode;
    }
    window.PressKey(Control::编辑框2, 13);  // the output box has no key handler
    // Two of the keys ran the command, so there are two errors in all; Enter in 编辑框2 added none.
    EXPECT_EQ(window.Errors().size(), 2u);
}

struct RadioStep {
    Control clicked;
    bool selects;  // false: the button reports a click without being selected
    int service;   // SelectedService afterwards
    bool notice;   // 标签1 shown afterwards
};

TEST_F(Started, RadioButtonsSelectTheirServiceAndShowTheNoticeForTheLastThree) {
    StartReady();
    // Three radios show 标签1 (services 10, 11 and 12). A second click on the same radio changes
    // nothing, and a click that does not select keeps the earlier service.
    const RadioStep steps[] = {
        {Control::单选框_tcn, true, 1, false},     {Control::单选框_jmp, true, 10, true},
        {Control::单选框_bitly, true, 11, true},   {Control::单选框_bitly, true, 11, true},
        {Control::单选框_tim, true, 3, false},     {Control::单选框_googl, false, 3, false},
        {Control::单选框_googl, true, 12, true},   {Control::单选框_u6gg, true, 9, false},
        {Control::单选框_tinyurl, true, 4, false}, {Control::单选框_ueeme, false, 4, false},
    };
    for (const RadioStep& step : steps) {
        SCOPED_TRACE(SpecOf(step.clicked).name);
        if (step.selects) {
            window.Click(step.clicked);
        } else {
            window.ClickWithoutSelecting(step.clicked);
        }
        EXPECT_EQ(SelectedService, step.service);
        EXPECT_EQ(window.Visible(Control::标签1), step.notice);
    }
    // Every service from 1 to kServiceCount has a radio that selects it.
    for (int service = 1; service <= kServiceCount; service++) {
        window.Click(RadioOfService(service));
        EXPECT_EQ(SelectedService, service);
    }
}

TEST_F(Started, EveryChangeOfTheInputEmptiesTheOutput) {
    StartReady();
    window.Click(Control::单选框_c7gg);
    // Each change empties the output, including a change to empty input or to blanks.
    const Text typed[] = {"h", "http://example.com/", "", "   ", "http://example.com/x"};
    for (const Text& text : typed) {
        // A fresh result comes before every change, so the output is never empty by chance.
        Generate("http://example.com/result");
        ASSERT_FALSE(window.ControlText(Control::编辑框2).empty());
        window.Type(text);
        EXPECT_EQ(window.ControlText(Control::编辑框2), "") << text;
    }
}

TEST(WindowChanges, ComeThroughInTheOrderPostedNoneLost) {
    FakeWindow window;
    constexpr int kCount = 10000;
    // The poster runs while this thread pumps, so posting and delivery overlap; 10000 changes,
    // each with a different caption, show any loss or reordering.
    std::thread poster([] {
        for (int i = 0; i < kCount; i++) PostControlText(0, Control::按钮, std::to_string(i));
    });
    ASSERT_TRUE(window.PumpUntil(
        [&window] { return window.ButtonCaptions().size() == static_cast<size_t>(kCount); }));
    // The poster is joined only after all of its changes have arrived.
    poster.join();
    for (int i = 0; i < kCount; i++) {
        ASSERT_EQ(window.ButtonCaptions()[i], std::to_string(i));
    }
}

}  // namespace
