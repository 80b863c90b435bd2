// Our conversions' rules against the platform's own conversions, given tables read from those
// same conversions: under Wine this holds the rules (lead bytes, a trail that is a zero, a lead
// byte cut off by the end, broken UTF-8, lone surrogates, -1 lengths, sizes asked and too
// small) against the real MultiByteToWideChar and WideCharToMultiByte, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "emulation/codepage_rules.h"
#include "platform/codepage.h"

namespace {

using platform::GbkTables;

// The tables as the platform's conversion gives them, one byte, pair and unit at a time.
std::unique_ptr<GbkTables> TablesFromThePlatform() {
    auto t = std::make_unique<GbkTables>();
    for (int b = 0; b < 256; b++) {
        const char one = static_cast<char>(b);
        char16_t unit = 0;
        t->single[b] = platform::MultiByteToWide(936, &one, 1, &unit, 1) == 1 ? unit : u'?';
        // A lead byte makes one character of itself and the byte after it.
        const char two[2] = {one, 'A'};
        char16_t units[2];
        t->isLead[b] = platform::MultiByteToWide(936, two, 2, units, 2) == 1;
    }
    for (int code = 0; code < 0x10000; code++) {
        const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char16_t unit = u'?';
        t->pair[code] =
            t->isLead[code >> 8] && platform::MultiByteToWide(936, pair, 2, &unit, 1) == 1 ? unit
                                                                                           : u'?';
        const char16_t wide = static_cast<char16_t>(code);
        char bytes[2];
        const int n = platform::WideToMultiByte(936, &wide, 1, bytes, 2);
        const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
        t->encode[code] = n == 2   ? static_cast<uint16_t>(byte(0) << 8 | byte(1))
                          : n == 1 ? byte(0)
                                   : GbkTables::kUnmapped;
    }
    return t;
}

const GbkTables& Tables() {
    static const std::unique_ptr<GbkTables> tables = TablesFromThePlatform();
    return *tables;
}

// Byte strings that reach the rules' corners: lead bytes before anything, zeros, the end.
std::vector<std::string> ByteSamples() {
    std::vector<std::string> samples = {"",
                                        "a",
                                        "\xD6",
                                        "\xD6\xD0",
                                        "\xD6",
                                        "\x81\x00",
                                        "\x81\x7F",
                                        "\xFF\xFF",
                                        "\x80\x80",
                                        "\xA1",
                                        "\xE4\xB8\xAD",
                                        "\xF0\x9F\x98",
                                        "\xC0\x80",
                                        "\xED\xA0\x80x",
                                        "\xF4\x90\x80\x80",
                                        "\xEF\xBF"};
    std::mt19937 random(936);
    const unsigned char interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0xA1, 0xC2, 0xD6,
                                         0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
    for (int i = 0; i < 3000; i++) {
        std::string s(random() % 9, '\0');
        for (char& c : s) {
            c = static_cast<char>(random() % 2 ? interesting[random() % 16] : random() % 256);
        }
        samples.push_back(s);
    }
    return samples;
}

std::vector<std::u16string> UnitSamples() {
    std::vector<std::u16string> samples = {u"",       u"a",      u"\u4E2D\u6587", u"\u20AC",
                                           u"\uFFFF", u"\u00B7", u"\U0001F600"};
    // Surrogates, paired, alone and the wrong way round.
    samples.push_back({0xD83D});
    samples.push_back({0xDE00, u'x'});
    samples.push_back({0xDE00, 0xD83D});
    std::mt19937 random(65001);
    const char16_t interesting[] = {0x0000, 0x0041, 0x0080, 0x00A4, 0x20AC, 0x4E2D, 0xD800,
                                    0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xE5E5, 0xF8F5, 0xFFFD};
    for (int i = 0; i < 3000; i++) {
        std::u16string s(random() % 7, u'\0');
        for (char16_t& c : s) {
            c = static_cast<char16_t>(random() % 2 ? interesting[random() % 14]
                                                   : random() % 0x10000);
        }
        samples.push_back(s);
    }
    return samples;
}

// What one call gives: its result and what it wrote. What a failed call leaves in the
// destination is no part of the contract (callers ask for the size first).
template <typename Unit>
struct Call {
    int result;
    std::basic_string<Unit> written;
    bool operator==(const Call& other) const {
        return result == other.result && (result == 0 || written == other.written);
    }
};

TEST(CodePageRules, DecodeAsThePlatformDoes) {
    const GbkTables& tables = Tables();
    for (unsigned codePage : {936u, 65001u, 0u}) {
        for (const std::string& s : ByteSamples()) {
            const int n = static_cast<int>(s.size());
            // -1 reads through a terminator: only where the sample holds no zero of its own.
            const bool terminated = s.find('\0') == std::string::npos;
            for (int length : {n, terminated ? -1 : n}) {
                for (int room : {0, 1, n, n + 1}) {
                    std::u16string ours(room, u'\x1'), theirs(room, u'\x1');
                    Call<char16_t> a{
                        platform::MultiByteToWideWith(tables, codePage, s.c_str(), length,
                                                      room ? &ours[0] : nullptr, room),
                        ours};
                    Call<char16_t> b{platform::MultiByteToWide(codePage, s.c_str(), length,
                                                               room ? &theirs[0] : nullptr, room),
                                     theirs};
                    ASSERT_TRUE(a == b)
                        << "code page " << codePage << ", " << n << " bytes of "
                        << testing::PrintToString(s) << ", length " << length << ", room " << room
                        << ": " << a.result << " vs " << b.result;
                }
            }
        }
    }
}

TEST(CodePageRules, EncodeAsThePlatformDoes) {
    const GbkTables& tables = Tables();
    for (unsigned codePage : {936u, 65001u, 0u}) {
        for (const std::u16string& s : UnitSamples()) {
            const int n = static_cast<int>(s.size());
            const bool terminated = s.find(u'\0') == std::u16string::npos;
            for (int length : {n, terminated ? -1 : n}) {
                for (int room : {0, 1, 2 * n, 4 * n + 1}) {
                    std::string ours(room, '\x1'), theirs(room, '\x1');
                    Call<char> a{platform::WideToMultiByteWith(tables, codePage, s.c_str(), length,
                                                               room ? &ours[0] : nullptr, room),
                                 ours};
                    Call<char> b{platform::WideToMultiByte(codePage, s.c_str(), length,
                                                           room ? &theirs[0] : nullptr, room),
                                 theirs};
                    ASSERT_TRUE(a == b)
                        << "code page " << codePage << ", units " << testing::PrintToString(s)
                        << ", length " << length << ", room " << room << ": " << a.result << " vs "
                        << b.result;
                }
            }
        }
    }
}

}  // namespace
