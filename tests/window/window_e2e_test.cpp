// The window program as a user meets it: the demo build with its simulator, driven from this
// process through the real window system.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/app_texts.h"
#include "app/window_layout.h"
#include "services/catalogue.h"
#include "services/long_url.h"
#include "support/icon_image.h"
#include "support/test_data.h"
#include "support/window_driver.h"
#include "window/window_trace.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramPath() {
    return TestEnvironment("QUENLOV_DEMO_PROGRAM");
}
std::string ArtifactPath(const std::string& name) {
    return TestEnvironment("QUENLOV_TEST_ARTIFACTS") + "/" + name;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Waits until the trace holds `line` `times` times.
bool WaitForTraceLine(const std::string& path, const std::string& line, int ms, int times = 1) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int seen = 0;
        for (const std::string& l : ReadLines(path)) seen += l == line;
        if (seen >= times) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string ButtonTextLine(const char* caption) {
    return "text 按钮 " + TraceValue(caption);
}

// The values of the trace's lines for `what` and `control`, in order.
std::vector<std::string> TraceValues(const std::string& path, const std::string& what,
                                     const char* control) {
    const std::string head = what + " " + control + " ";
    std::vector<std::string> values;
    for (const std::string& line : ReadLines(path)) {
        if (line.rfind(head, 0) == 0) values.push_back(line.substr(head.size()));
    }
    return values;
}

// The short addresses 编辑框2 was given, leaving out the emptying that every change of
// 编辑框1 makes.
std::vector<std::string> ShortAddressesShown(const std::string& trace) {
    std::vector<std::string> shown;
    for (const std::string& value : TraceValues(trace, "text", "编辑框2")) {
        if (!value.empty()) shown.push_back(value);
    }
    return shown;
}

TEST(WindowProgram, ShortensWhatIsTypedAndShowsTheButtonsCaptionsGoingBy) {
    const std::string trace = ArtifactPath("window-trace.txt");
    const std::string layout = ArtifactPath("window-layout.txt");
    WindowDriver driver;
    ASSERT_TRUE(driver.Launch(ProgramPath(), {"--trace", trace, "--layout", layout}));
    ASSERT_TRUE(driver.FindMainWindow(20000));
    ASSERT_TRUE(WaitForTraceLine(trace, ButtonTextLine(kReadyCaption), 20000));

    driver.Click(Control::单选框_c7gg);
    driver.TypeIntoInput("http://example.com/typed?q=1");
    driver.Press(WindowDriver::Key::kEnter);
    ASSERT_TRUE(WaitForTraceLine(trace, "enabled 按钮 1", 20000, 2));
    // A click into the output box takes the whole short address, ready for Ctrl+C.
    const std::vector<std::string> answers = ShortAddressesShown(trace);
    ASSERT_EQ(answers.size(), 1u);
    const Text copied = driver.CopyFrom(Control::编辑框2);
    EXPECT_EQ(TraceValue(copied), answers[0]);
    EXPECT_EQ(copied.rfind("http://" + Text(ServiceById(5)->caption) + "/", 0), 0u) << copied;
    // So does a double click in it, which would otherwise take the word under the pointer.
    driver.DoubleClick(Control::编辑框2);
    EXPECT_EQ(TraceValue(driver.Copy()), answers[0]);

    // The button's life as the toolkit showed it: fetching at start, ready after the fetch,
    // busy while the worker ran, ready again.
    std::vector<std::string> captions;
    for (const std::string& line : ReadLines(trace)) {
        if (line.rfind("text 按钮 ", 0) == 0) captions.push_back(line);
    }
    const std::vector<std::string> expected = {
        ButtonTextLine(kReadyCaption), ButtonTextLine(kBusyCaption), ButtonTextLine(kReadyCaption)};
    EXPECT_EQ(captions, expected);

    driver.PressEscape();
    EXPECT_EQ(driver.WaitForExit(5000), 0);

    // Every control where the table puts it, as the toolkit reports it.
    std::map<std::string, Rect> reported;
    for (const std::string& line : ReadLines(layout)) {
        std::istringstream in(line);
        std::string name;
        Rect r{};
        in >> name >> r.x >> r.y >> r.width >> r.height;
        reported[name] = r;
    }
    ASSERT_EQ(reported.size(), static_cast<size_t>(kControlCount + 1));
    EXPECT_EQ(reported["client"].x, kClientWidth);
    EXPECT_EQ(reported["client"].y, kClientHeight);
    for (const ControlSpec& spec : kControls) {
        const Rect want = ClientRectOf(spec.control);
        const Rect got = reported[spec.name];
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.width == want.width &&
                    got.height == want.height)
            << spec.name << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
}

// A person who pastes an address as soon as the window is up, presses Enter, and goes on with
// the next one from the keyboard, never touching the mouse until copying.
TEST(WindowProgram, TheKeyboardAloneShortensOneAddressAfterAnother) {
    const std::string trace = ArtifactPath("keyboard-trace.txt");
    const Text first = "http://example.com/first";
    const Text second = "http://example.com/second?page=2";
    WindowDriver driver;
    ASSERT_TRUE(driver.Launch(ProgramPath(), {"--trace", trace}));
    ASSERT_TRUE(driver.FindMainWindow(20000));
    ASSERT_TRUE(WaitForTraceLine(trace, ButtonTextLine(kReadyCaption), 20000));

    driver.Type(first);
    driver.Press(WindowDriver::Key::kEnter);
    ASSERT_TRUE(WaitForTraceLine(trace, "enabled 按钮 1", 20000, 2));
    driver.Press(WindowDriver::Key::kSelectAll);
    driver.Type(second);
    driver.Press(WindowDriver::Key::kEnter);
    ASSERT_TRUE(WaitForTraceLine(trace, "enabled 按钮 1", 20000, 3));

    const std::vector<std::string> expectedCaptions = {
        TraceValue(kReadyCaption), TraceValue(kBusyCaption), TraceValue(kReadyCaption),
        TraceValue(kBusyCaption), TraceValue(kReadyCaption)};
    EXPECT_EQ(TraceValues(trace, "text", "按钮"), expectedCaptions);
    const std::vector<std::string> answers = ShortAddressesShown(trace);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0], answers[1]);
    for (const std::string& answer : answers) {
        EXPECT_EQ(answer.rfind("http://" + std::string(ServiceById(1)->caption) + "/", 0), 0u)
            << answer;
    }

    // The window as the user now sees it: the second address, its answer, the button ready.
    EXPECT_TRUE(driver.SaveScreenshot(
        ArtifactPath(std::string("window.") + WindowDriver::ScreenshotExtension())));

    // The second address replaced the first whole. Tab takes the focus on to the output box
    // with its text selected, and a click back into the input box selects the address.
    driver.Press(WindowDriver::Key::kSelectAll);
    EXPECT_EQ(driver.Copy(), second);
    driver.Press(WindowDriver::Key::kTab);
    EXPECT_EQ(TraceValue(driver.Copy()), answers[1]);
    EXPECT_EQ(driver.CopyFrom(Control::编辑框1), second);
    driver.Press(WindowDriver::Key::kEscape);
    EXPECT_EQ(driver.WaitForExit(5000), 0);
}

// The error box answers Enter, keypad Enter and Esc, and gives the focus back to the input box.
TEST(WindowProgram, TheErrorBoxClosesWithEnterOrEscAndTheInputBoxKeepsTheFocus) {
    const std::string trace = ArtifactPath("error-box-trace.txt");
    const std::string error = "error - " + TraceValue(kEmptyUrlMessage);
    WindowDriver driver;
    ASSERT_TRUE(driver.Launch(ProgramPath(), {"--trace", trace}));
    ASSERT_TRUE(driver.FindMainWindow(20000));
    ASSERT_TRUE(WaitForTraceLine(trace, ButtonTextLine(kReadyCaption), 20000));
    const WindowDriver::Key closers[] = {WindowDriver::Key::kEnter, WindowDriver::Key::kKeypadEnter,
                                         WindowDriver::Key::kEscape};
    int shown = 0;
    for (WindowDriver::Key closer : closers) {
        SCOPED_TRACE(shown);
        driver.Press(WindowDriver::Key::kEnter);  // nothing typed yet
        ASSERT_TRUE(WaitForTraceLine(trace, error, 10000, ++shown));
        ASSERT_TRUE(driver.FindMessageBox(10000));
        // Drawn in the window's colours: a corner of the box is the window's background.
        EXPECT_EQ(driver.MessageBoxPixel(2, 2), driver.MainWindowPixel(2, 2));
        driver.PressInMessageBox(closer);
        ASSERT_TRUE(driver.MessageBoxClosed(10000));
    }
    const Text typed = "http://example.com/after-the-box";
    driver.Type(typed);
    driver.Press(WindowDriver::Key::kSelectAll);
    EXPECT_EQ(driver.Copy(), typed);
    driver.Press(WindowDriver::Key::kEscape);
    EXPECT_EQ(driver.WaitForExit(5000), 0);
}

TEST(WindowProgram, TheCookieQuestionLeavesTheWindowUsableAndNoBringsTheButtonUp) {
    const std::string trace = ArtifactPath("question-trace.txt");
    const std::string asked = "question - " + TraceValue(kCookieQuestion);
    WindowDriver driver;
    ASSERT_TRUE(driver.Launch(ProgramPath(), {"--no-cookies", "--trace", trace}));
    ASSERT_TRUE(driver.FindMainWindow(20000));
    ASSERT_TRUE(WaitForTraceLine(trace, asked, 20000));
    ASSERT_TRUE(driver.FindQuestion(20000));
    driver.Click(Control::单选框_bitly);
    EXPECT_TRUE(WaitForTraceLine(trace, "visible 标签1 1", 10000));
    driver.AnswerQuestion(true);  // asked again: the start page still sets no cookie
    ASSERT_TRUE(WaitForTraceLine(trace, asked, 20000, 2));
    ASSERT_TRUE(driver.FindQuestion(20000));
    EXPECT_FALSE(WaitForTraceLine(trace, "enabled 按钮 1", 0));
    driver.AnswerQuestion(false);
    EXPECT_TRUE(WaitForTraceLine(trace, ButtonTextLine(kReadyCaption), 10000));
    EXPECT_TRUE(WaitForTraceLine(trace, "enabled 按钮 1", 10000));
    driver.PressEscape();
    EXPECT_EQ(driver.WaitForExit(5000), 0);
}

// Our icon, the one the Windows programs carry and the Linux package installs, pixel for pixel,
// where the window system has the window's icon: not the toolkit's or the system's stock one.
TEST(WindowProgram, ShowsOurIcon) {
    const std::vector<IconImage> ours = ReadIcoBitmaps(OurIconFile());
    ASSERT_FALSE(ours.empty()) << OurIconFile();
    WindowDriver driver;
    ASSERT_TRUE(driver.Launch(ProgramPath(), {"--hold"}));
    ASSERT_TRUE(driver.FindMainWindow(20000));
    const std::vector<IconImage> shown = driver.ShownIcons();
    EXPECT_EQ(WidthsOf(shown), WindowDriver::ShownIconSizes());
    for (const IconImage& image : shown) {
        const IconImage* mine = nullptr;
        for (const IconImage& candidate : ours) {
            if (candidate.width == image.width) mine = &candidate;
        }
        ASSERT_NE(mine, nullptr) << "the window shows a " << image.width << " px icon";
        EXPECT_TRUE(ShowsOurPixels(image, *mine)) << "the " << image.width << " px icon";
    }
    driver.PressEscape();
    EXPECT_EQ(driver.WaitForExit(5000), 0);
}

enum class Pending { kCookieFetch, kRequest, kQuestion };

struct ClosingCase {
    const char* name;
    Pending pending;
};

TEST(WindowProgram, ClosingWhileSomethingWaitsEndsAtOnceWithZero) {
    const ClosingCase cases[] = {{"during the cookie fetch", Pending::kCookieFetch},
                                 {"during a request", Pending::kRequest},
                                 {"while the question is open", Pending::kQuestion}};
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string trace = ArtifactPath("closing-trace.txt");
        const char* server = c.pending == Pending::kQuestion ? "--no-cookies" : "--hold";
        WindowDriver driver;
        ASSERT_TRUE(driver.Launch(ProgramPath(), {server, "--trace", trace}));
        ASSERT_TRUE(driver.FindMainWindow(20000));
        if (c.pending == Pending::kRequest) {
            driver.TypeIntoInput("http://example.com/pending");
            driver.Press(WindowDriver::Key::kEnter);
            ASSERT_TRUE(WaitForTraceLine(trace, ButtonTextLine(kBusyCaption), 10000));
        }
        if (c.pending == Pending::kQuestion) {
            ASSERT_TRUE(driver.FindQuestion(20000));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Clock::time_point closed = Clock::now();
        driver.PressEscape();
        EXPECT_EQ(driver.WaitForExit(1000), 0);
        std::printf("%s: ended %lld ms after Esc\n", c.name,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed)
                            .count()));
    }
}

}  // namespace
