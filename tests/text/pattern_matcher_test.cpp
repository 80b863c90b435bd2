// What the pattern table cannot show: the matcher's life on its thread, reads outside any
// search, and subjects and patterns that are too big or too hard.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/pattern_component.h"
#include "text/pattern_matcher.h"
#include "text/text.h"

namespace {

const bool kWindows = PatternComponentIsWindows();

// The aggregator's reply pattern, written with "#引号" (code page 936) for its quotes.
const std::string kReplyPattern = ReplaceAll(
    R"p({"result":"([a-z]+)","data":{"short_url":"([^"]+)")p", "\"", "#\xD2\xFD\xBA\xC5");
const char kReply[] = R"({"result":"ok","data":{"short_url":"http:\/\/t.example\/Ab1"}})";

void ExpectEmptyReads(const PatternMatcher& m) {
    int position = 0;
    EXPECT_EQ(0, m.MatchCount());
    EXPECT_EQ(0, m.SubMatchCount());
    EXPECT_EQ("", m.MatchText(1, &position));
    EXPECT_EQ(-1, position);
    EXPECT_EQ("", m.SubMatchText(1, 1, &position));
    EXPECT_EQ(-1, position);
}

TEST(PatternMatcher, ReadsBeforeAnySearchFindNothing) {
    PatternMatcher m;
    ExpectEmptyReads(m);
    EXPECT_EQ("", m.Pattern());
    EXPECT_EQ("", m.Replace("x"));
}

TEST(PatternMatcher, IndexesBelowOneFindNothing) {
    PatternMatcher m;
    ASSERT_TRUE(m.Search("(a)(b)", "abab"));
    int position = 0;
    for (int index : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ("", m.MatchText(index, &position)) << index;
        EXPECT_EQ(-1, position) << index;
        EXPECT_EQ("", m.SubMatchText(index, 1, &position)) << index;
        EXPECT_EQ("", m.SubMatchText(1, index, &position)) << index;
        EXPECT_EQ(-1, position) << index;
    }
}

TEST(PatternMatcher, AnOmittedPositionIsNotNeeded) {
    PatternMatcher m;
    ASSERT_TRUE(m.Search("b(c)", "abc"));
    EXPECT_EQ("bc", m.MatchText(1));
    EXPECT_EQ("c", m.SubMatchText(1, 1));
}

TEST(PatternMatcher, ASearchReplacesEverythingTheMatcherHeld) {
    PatternMatcher m;
    ASSERT_TRUE(m.Search("(a)", "aaa"));
    ASSERT_EQ(3, m.MatchCount());
    EXPECT_FALSE(m.Search("(a", "aaa"));
    ExpectEmptyReads(m);
    EXPECT_EQ("(a", m.Pattern());
    EXPECT_TRUE(m.Search("x", "aaa"));
    ExpectEmptyReads(m);
    EXPECT_EQ("aaa", m.Replace("y"));
}

TEST(PatternMatcher, MakingAndDestroyingMatchersLeavesTheThreadAsItWas) {
    const ThreadCom before = ThreadComState();
    if (before == ThreadCom::kNoComOnThisTarget) GTEST_SKIP() << "no COM on this target";
    for (int round = 0; round < 2; round++) {
        PatternMatcher m;
        EXPECT_EQ(ThreadCom::kInitialised, ThreadComState());
        EXPECT_TRUE(m.Search("a", "a"));
    }
    EXPECT_EQ(before, ThreadComState());
}

TEST(PatternMatcher, MatchersOnSeveralThreadsWorkAtOnce) {
    std::vector<int> counts(4, -1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < counts.size(); t++) {
        threads.emplace_back([&counts, t] {
            PatternMatcher m;
            std::string subject(1000 * (t + 1), 'x');
            for (int round = 0; round < 20; round++) m.Search("x{10}", subject);
            counts[t] = m.MatchCount();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < counts.size(); t++) EXPECT_EQ(100 * static_cast<int>(t + 1), counts[t]);
}

// A reply of 10 MB of double-byte text with the JSON at its end.
TEST(PatternMatcher, ALongReplyIsSearchedToItsEnd) {
    std::string reply;
    for (int i = 0; i < 5 * 1024 * 1024; i++) reply += "\xD6\xD0";
    const int offset = static_cast<int>(reply.size());
    reply += kReply;
    PatternMatcher m;
    ASSERT_TRUE(m.Search(kReplyPattern, reply, false, true, true, true));
    ASSERT_EQ(1, m.MatchCount());
    int position = 0;
    EXPECT_EQ("ok", m.SubMatchText(1, 1, &position));
    EXPECT_EQ(offset + 11, position);
    EXPECT_EQ(R"(http:\/\/t.example\/Ab1)", m.SubMatchText(1, 2));
}

// Under Windows the pattern object takes seconds and gigabytes over such a value.
TEST(PatternMatcher, AValueOfTensOfMegabytesIsCapturedWhole) {
    if (kWindows) GTEST_SKIP() << "measured under Windows only in the benchmark notes";
    std::string reply = R"({"result":"ok","data":{"short_url":")";
    reply += std::string(20 * 1024 * 1024, 'v') + "\"}}";
    PatternMatcher m;
    ASSERT_TRUE(m.Search(kReplyPattern, reply, false, true, true, true));
    EXPECT_EQ(20u * 1024 * 1024, m.SubMatchText(1, 2).size());
}

// The pattern object under Windows has no limit: it would run for hours.
TEST(PatternMatcher, APatternThatBacktracksWithoutEndFailsTheSearch) {
    if (kWindows) GTEST_SKIP() << "the Windows pattern object has no step limit";
    PatternMatcher m;
    EXPECT_FALSE(m.Search("(a+)+$", std::string(40, 'a') + "b"));
    ExpectEmptyReads(m);
    EXPECT_EQ("", m.Replace("x"));
    // Many starting points, each with a moderate amount of backtracking, share one budget.
    std::string runs;
    for (int i = 0; i < 2000; i++) runs += std::string(20, 'a') + "b";
    EXPECT_FALSE(m.Search("(a+)+$", runs));
    EXPECT_EQ(0, m.MatchCount());
}

// Both pattern objects refuse this depth (ours above 250 levels, the Windows one somewhere
// above 2,000); neither may run out of stack on the way.
TEST(PatternMatcher, DeeplyNestedGroupsDoNotOverflowTheStack) {
    const std::string pattern = std::string(100000, '(') + "a" + std::string(100000, ')');
    PatternMatcher m;
    EXPECT_FALSE(m.Search(pattern, "a"));
    EXPECT_EQ(0, m.MatchCount());
}

}  // namespace
