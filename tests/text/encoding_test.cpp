#include "text/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "support/gbk.h"
#include "text/address_text.h"

namespace {

struct UrlEncodeCase {
    Text text;
    bool keepUnreserved, utf8First;
    Text expected;
};

TEST(UrlEncode, Table) {
    const UrlEncodeCase cases[] = {
        {"a b", true, true, "a%20b"},
        {"a b", false, false, "%61%20%62"},
        {"-.09AZaz", true, false, "-.09AZaz"},
        {"/:?=&_~+", true, false, "%2F%3A%3F%3D%26%5F%7E%2B"},
        {GBK_ZHONG, true, true, "%E4%B8%AD"},
        {GBK_ZHONG, true, false, "%D6%D0"},
        {"\t", true, true, "%09"},
        {GBK_EURO, true, true, "%E2%82%AC"},
        {"", true, true, ""},
        {"", false, false, ""},
        {"http://x/y z", true, true, "http%3A%2F%2Fx%2Fy%20z"},
    };
    for (const UrlEncodeCase& c : cases) {
        EXPECT_EQ(UrlEncode(c.text, c.keepUnreserved, c.utf8First), c.expected) << c.text;
    }
}

TEST(Utf8ToText, Table) {
    struct Case {
        Bytes utf8;
        Text expected;
    } cases[] = {
        {"", ""},
        {"short.example/abc", "short.example/abc"},
        {Bytes("ab\0cd", 5), "ab"},
        {"\xEF\xBB\xBFok", "?ok"},
        {"\xE4\xB8\xAD\xE6\x96\x87", GBK_ZHONG GBK_WEN},
        {"\xE2\x82\xAC", GBK_EURO},
        {"\xF0\x9F\x98\x80", "??"},  // no GBK character: one "?" per UTF-16 unit
        {"a\xFF"
         "b",
         "a?b"},  // broken UTF-8 becomes U+FFFD, which GBK lacks
        {"line\r\n", "line\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToText(c.utf8), c.expected) << c.utf8;
}

// An address loses nothing on its way into code page 936: what the code page lacks goes as
// the %XX of its UTF-8 bytes, as an IRI becomes a URI.
TEST(Utf8ToAddressText, Table) {
    struct Case {
        Bytes utf8;
        Text expected;
    } cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"https://example.com/\xE4\xB8\xAD\xE6\x96\x87", "https://example.com/" GBK_ZHONG GBK_WEN},
        {"https://example.com/\xF0\x9F\x98\x80", "https://example.com/%F0%9F%98%80"},
        {"http://x/\xED\x95\x9C\xEA\xB5\xAD", "http://x/%ED%95%9C%EA%B5%AD"},  // Korean
        {"http://x/\xC4\x9F", "http://x/%C4%9F"},  // Turkish, held only as a best-fit "g"
        {"http://x/\xE2\x82\xAC", "http://x/" GBK_EURO},
        {"http://x/a\xFF"
         "b\xE4\xB8",
         "http://x/a%FFb%E4%B8"},  // not UTF-8
        {"\xEF\xBB\xBFhttp://x/", "%EF%BB%BFhttp://x/"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAddressText(c.utf8), c.expected) << c.utf8;
}

TEST(TextToUtf8, Table) {
    struct Case {
        Text text;
        Text expected;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {GBK_EURO GBK_EURO, "\xE2\x82\xAC\xE2\x82\xAC"},
        {GBK_ZHONG, "\xE4\xB8\xAD"},
        {"a\x81", "a?"},   // a lead byte with nothing after it
        {"\x81 x", "?x"},  // an invalid trail byte goes with its lead byte, as on Windows
    };
    for (const auto& c : cases) EXPECT_EQ(TextToUtf8(c.text), c.expected) << c.text;
}

// Long texts of every kind of character, broken ones and zeros among them, with and without
// runs of ASCII between them, each far longer than what is converted at one go.
std::vector<Bytes> LongTexts(const std::vector<Bytes>& parts) {
    std::vector<Bytes> texts;
    for (unsigned seed = 1; seed <= 6; seed++) {
        Bytes text;
        unsigned state = seed;
        while (text.size() < 300000) {
            state = state * 1103515245u + 12345u;
            const size_t pick = (state >> 16) % parts.size();
            // A run of one part alone now and then: long stretches without any ASCII.
            const size_t repeat = (state >> 8) % 97 == 0 ? 40000 : 1;
            for (size_t i = 0; i < repeat; i++) text += parts[pick];
        }
        texts.push_back(text);
    }
    return texts;
}

// The whole text through the platform at once, as the conversions were first written.
Text WholeUtf8ToText(const Bytes& utf8) {
    const int length = static_cast<int>(utf8.size());
    std::u16string wide(utf8.size(), u'\0');
    const int units = platform::MultiByteToWide(65001, utf8.data(), length, &wide[0], length);
    std::string gbk(static_cast<size_t>(units) * 2, '\0');
    const int written =
        platform::WideToMultiByte(936, wide.data(), units, &gbk[0], static_cast<int>(gbk.size()));
    gbk.resize(static_cast<size_t>(written));
    return AsText(gbk);
}

TEST(Utf8ToText, LongRepliesAsIfWhole) {
    const std::vector<Bytes> parts = {"a",
                                      "/",
                                      "\xE4\xB8\xAD",
                                      "\xF0\x9F\x98\x80",
                                      "\xF0\x80\x80",
                                      "\xE4\xB8",
                                      "\xFF",
                                      "\xC3",
                                      "\xE2\x82\xAC",
                                      "\xED\xA0\x80",
                                      "\x80\x80",
                                      "ab",
                                      "abcd",
                                      Bytes(1, '\0'),
                                      "\xC3\xA9z",
                                      "\xF4\x90\x80\x80",
                                      "\xE4",
                                      "\xF0\x80",
                                      "\xF0",
                                      "\xE0\x80"};
    for (const Bytes& text : LongTexts(parts)) {
        EXPECT_EQ(Utf8ToText(text), WholeUtf8ToText(text));
        const Bytes noZero = AsText(text);
        EXPECT_EQ(Utf8ToText(noZero), WholeUtf8ToText(noZero));
        Bytes zeroFree = text;
        for (char& c : zeroFree) {
            if (c == '\0') c = 'z';
        }
        EXPECT_EQ(Utf8ToText(zeroFree), WholeUtf8ToText(zeroFree));
    }
}

TEST(TextToUtf8, LongTextsAsIfWhole) {
    const std::vector<Bytes> parts = {"a",        "/",    GBK_ZHONG,      GBK_WEN,   GBK_EURO,
                                      "\x81",     "\xFF", "\x81 ",        "ab",      "abc",
                                      "\x81\x5C", "\xA1", "\xA1\xA1\x41", "\xFE\x7F"};
    for (const Bytes& text : LongTexts(parts)) {
        for (const Text& gbk : {text, text + "\x81", text + "a\x81", text + "\xA1\xA1"}) {
            EXPECT_EQ(TextToUtf8(gbk), Utf16ToMultiByte(MultiByteToUtf16(gbk, 936), 65001));
        }
    }
}

// The forms that work in the text given answer as those that copy it, ASCII or not.
TEST(Utf8ToText, InPlaceAnswersAlike) {
    const Bytes texts[] = {"",
                           "abc",
                           Bytes("ab\0cd", 5),
                           "a\xFF"
                           "b",
                           "\xE4\xB8\xAD",
                           Bytes(100000, 'a') + "\xE2\x82\xAC",
                           Bytes(100000, 'a')};
    for (const Bytes& text : texts) {
        EXPECT_EQ(Utf8ToText(Bytes(text)), Utf8ToText(text));
        EXPECT_EQ(TextToUtf8(Text(text)), TextToUtf8(text));
    }
}

TEST(MultiByteToUtf16, EndsWithOneZeroUnit) {
    EXPECT_EQ(MultiByteToUtf16("ab", 936), Bytes("a\0b\0\0\0", 6));
    EXPECT_EQ(MultiByteToUtf16("\xC3\xA9"), Bytes("\xE9\0\0\0", 4));  // 65001 by default
    EXPECT_EQ(MultiByteToUtf16("", 936), Bytes("\0\0", 2));
    EXPECT_EQ(MultiByteToUtf16("a\x81", 936), Bytes("a\0?\0\0\0", 6));
    EXPECT_EQ(MultiByteToUtf16("ab", 12345), Bytes());
}

TEST(Utf16ToMultiByte, ReadsToTheFirstZeroUnitOrTheEnd) {
    struct Case {
        Bytes wide;
        int codePage;
        Text expected;
    } cases[] = {
        {Bytes("a\0b\0\0\0", 6), 936, "ab"},
        {Bytes("a\0b\0", 4), 936, "ab"},  // no terminator: stops at the end
        {Bytes("a\0\0\0b\0\0\0", 8), 936, "a"},
        {Bytes("a\0b", 3), 936, "a"},  // an odd last byte is not a unit
        {Bytes("\x2D\x4E\0\0", 4), 0, GBK_ZHONG},
        {Bytes("\x2D\x4E\0\0", 4), 65001, "\xE4\xB8\xAD"},
        {Bytes("\x3D\xD8\0\0", 4), 65001, "\xEF\xBF\xBD"},  // a lone surrogate
        {Bytes(), 936, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToMultiByte(c.wide, c.codePage), c.expected) << c.codePage;
    }
}

}  // namespace
