/*
 * Checks ReplacePairs against a table of cases and against ReplaceAll. Its full form takes a
 * count, a 1-based start, a case flag and find/replace pairs, applied one after another to the
 * text the previous pair left. Its one-pair form replaces every match in any case, and both of its
 * calls, the one that copies and the one that works in place, must agree.
 */
#include "text/replace_pairs.h"

#include <gtest/gtest.h>

#include "support/gbk.h"

namespace {

struct Case {
    const char* name;
    Text text;
    // kNoLimit replaces every match; a count of 0 replaces none, and a negative count acts as no
    // limit. Start is 1-based, so 5 on "aaaaaaa" leaves the first four bytes and replaces the last
    // three, giving "aaaabbb".
    int count, start;
    bool caseSensitive;
    // Leaving find2 empty makes the second pair do nothing, as the "empty find" case shows for the
    // first pair.
    Text find1, replace1, find2, replace2;
    Text expected;
};

TEST(ReplacePairs, Table) {
    const Case cases[] = {
        {"escaped slashes", "http:\\/\\/s.example\\/a", kNoLimit, 1, false, "\\/", "/", "", "",
         "http://s.example/a"},
        {"count 1", "aXaXa", 1, 1, false, "a", "b", "", "", "bXaXa"},
        {"count 0", "aXaXa", 0, 1, false, "a", "b", "", "", "aXaXa"},
        {"negative count", "aaa", -7, 1, false, "a", "b", "", "", "bbb"},
        {"start 5", "aaaaaaa", kNoLimit, 5, false, "a", "b", "", "", "aaaabbb"},
        {"start 0 counts as 1", "aa", kNoLimit, 0, false, "a", "b", "", "", "bb"},
        {"start past the end", "aa", kNoLimit, 3, false, "a", "b", "", "", "aa"},
        {"any case", "ABC abc", kNoLimit, 1, false, "abc", "x", "", "", "x x"},
        {"case-sensitive", "ABC abc", kNoLimit, 1, true, "abc", "x", "", "", "ABC x"},
        {"later pairs see earlier results", "ab", kNoLimit, 1, false, "a", "b", "b", "c", "cc"},
        {"count per pair", "aabb", 1, 1, false, "a", "x", "b", "y", "xayb"},
        {"question marks removed", "?http://s.example/?x", kNoLimit, 1, false, "?", "", "", "",
         "http://s.example/x"},
        {"empty find", "abc", kNoLimit, 1, false, "", "x", "", "", "abc"},
        {"empty text", "", kNoLimit, 1, false, "a", "x", "", "", ""},
        {"trail byte is not a match", GBK_TRAIL_BACKSLASH "\\", kNoLimit, 1, false, "\\", "/", "",
         "", GBK_TRAIL_BACKSLASH "/"},
        // A start inside a two-byte character moves to the next character, so the character
        // stays whole.
        {"start on a trail byte", GBK_TRAIL_BACKSLASH "\\x", kNoLimit, 2, false, "\\", "/", "", "",
         GBK_TRAIL_BACKSLASH "/x"},
        {"lone lead byte at the end", "a\x81", kNoLimit, 1, false, "\x81", "!", "", "", "a!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplacePairs(c.text, c.count, c.start, c.caseSensitive, c.find1, c.replace1,
                               c.find2, c.replace2),
                  c.expected)
            << c.name;
    }
}

TEST(ReplacePairs, FivePairsInOrder) {
    // Each pair works on the previous pair's output, so "1" becomes 2, then 3, 4, 5 and finally 6.
    EXPECT_EQ(
        ReplacePairs("1", kNoLimit, 1, false, "1", "2", "2", "3", "3", "4", "4", "5", "5", "6"),
        "6");
}

TEST(ReplacePairs, OnePairFormTakesEveryMatchInAnyCase) {
    EXPECT_EQ(ReplacePairs("X\\/x\\/", "\\/", "/"), "X/x/");
    // Every match goes, whatever its case, so nothing of the text is left.
    EXPECT_EQ(ReplacePairs("aAa", "A", ""), "");
}

// Long texts, the match at every place, behind ASCII and behind two-byte characters.
TEST(ReplacePairs, OnePairFormOverLongTexts) {
    for (size_t at = 0; at < 40; at++) {
        for (const Text& before :
             {Text("x"), Text(GBK_ZHONG), Text(GBK_TRAIL_BACKSLASH), Text("\x81")}) {
            // For at = 0 and before "x", this is "x?b\/" followed by forty 'c' and a final '?', so
            // each kind of byte in front of the first '?' is tried at every offset from 0 to 39.
            const Text text = Text(at, 'a') + before + "?b\\/" + Text(40 - at, 'c') + "?";
            // ReplaceAll with its last argument true is the reference that each result is compared
            // with.
            EXPECT_EQ(ReplacePairs(text, "?", ""), ReplaceAll(text, "?", "", true)) << at;
            // Text(text) passes a temporary, which reaches the form that works in the text it is
            // given.
            EXPECT_EQ(ReplacePairs(Text(text), "\\/", "/"), ReplaceAll(text, "\\/", "/", true));
            EXPECT_EQ(ReplacePairs(text, "A", "-"), ReplaceAll(text, "A", "-", true)) << at;
        }
    }
}

// The form that works in the text it is given answers as the one that copies it.
TEST(ReplacePairs, OnePairFormInPlaceAnswersAlike) {
    // The length 7 keeps the zero inside "a?b\0c?" and also counts the literal's terminating zero;
    // the empty text and "no match" cover the inputs where nothing changes.
    const Text texts[] = {"X\\/x\\/",
                          "aAa",
                          "",
                          "no match",
                          Text("a?b\0c?", 7),
                          "\x81?\x81\x3F?",
                          "??" GBK_TRAIL_BACKSLASH "?"};
    for (const Text& text : texts) {
        // The empty find is among them, so both forms must also agree when there is nothing to
        // find.
        for (const char* find : {"?", "\\/", "a", ""}) {
            EXPECT_EQ(ReplacePairs(Text(text), find, "/"), ReplacePairs(text, find, "/")) << text;
        }
    }
}

}  // namespace
