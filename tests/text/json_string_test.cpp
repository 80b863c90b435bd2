#include "text/json_string.h"

#include <gtest/gtest.h>

namespace {

// Bytes rather than C strings, so the expected value of the zero case keeps its embedded zero and
// its length of three.
struct Case {
    const char* name;
    Bytes content;
    Bytes expected;
};

TEST(JsonStringToUtf8, Table) {
    const Case cases[] = {
        {"no escapes", "http://s.example/a", "http://s.example/a"},
        {"empty", "", ""},
        {"escaped slashes", "http:\\/\\/s.example\\/a", "http://s.example/a"},
        {"one-letter escapes", "\\\"\\\\\\/\\b\\f\\n\\r\\t", "\"\\/\b\f\n\r\t"},
        {"Chinese by \\u", "\\u7f51\\u5740\\u683C\\u5F0F",
         "\xE7\xBD\x91\xE5\x9D\x80\xE6\xA0\xBC"
         "\xE5\xBC\x8F"},
        {"one, two and three UTF-8 bytes", "\\u0041\\u00e9\\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
        {"surrogate pair", "\\ud83d\\ude00!", "\xF0\x9F\x98\x80!"},
        {"highest pair", "\\uDBFF\\uDFFF", "\xF4\x8F\xBF\xBF"},
        {"high surrogate alone at the end", "a\\ud83d", "a\xEF\xBF\xBD"},
        {"high surrogate before a letter", "\\ud83dx", "\xEF\xBF\xBDx"},
        {"high surrogate before another", "\\ud83d\\ud83d\\ude00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"high surrogate before an escape that is no low one", "\\ud83d\\u0041",
         "\xEF\xBF\xBD"
         "A"},
        {"low surrogate alone", "\\ude00a",
         "\xEF\xBF\xBD"
         "a"},
        {"zero", "a\\u0000b", Bytes("a\0b", 3)},
        {"unknown letter stays", "\\q\\x41", "\\q\\x41"},
        {"too few hex digits stay", "\\u12", "\\u12"},
        {"a non-hex digit stays", "\\u12G4", "\\u12G4"},
        {"a broken \\u before a good one", "\\u\\u0041", "\\uA"},
        {"backslash at the end stays", "ab\\", "ab\\"},
        {"an escaped backslash before u is no \\u", "\\\\u0041", "\\u0041"},
        {"raw UTF-8 as it came", "\xE4\xB8\xAD\\n", "\xE4\xB8\xAD\n"},
        {"broken UTF-8 as it came", "\xFF\\t\xE4", "\xFF\t\xE4"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonStringToUtf8(c.content), c.expected) << c.name;
}

}  // namespace
