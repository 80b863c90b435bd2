#include "text/replace_pairs.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

bool HasZeroByte(uint64_t block) {
    return ((block - kOnes) & ~block & kHighBits) != 0;
}

// The first match at or after `at`, a character boundary, walking character by character;
// the text's size when there is none.
size_t NextMatch(const Text& text, size_t at, const Text& find, bool ignoreCase) {
    const size_t size = text.size();
    const char first = find[0];
    char other = first;  // the same letter in the other case, when case does not count
    if (ignoreCase && first >= 'A' && first <= 'Z') other = static_cast<char>(first - 'A' + 'a');
    if (ignoreCase && first >= 'a' && first <= 'z') other = static_cast<char>(first - 'a' + 'A');
    const uint64_t firsts = kOnes * static_cast<unsigned char>(first);
    const uint64_t others = kOnes * static_cast<unsigned char>(other);
    while (at < size && size - at >= find.size()) {
        // Eight bytes at a time while they are ASCII, each a character of its own, and none
        // can begin the match.
        while (size - at >= 8) {
            uint64_t block;
            std::memcpy(&block, text.data() + at, 8);
            if ((block & kHighBits) || HasZeroByte(block ^ firsts) || HasZeroByte(block ^ others))
                break;
            at += 8;
        }
        if (at >= size || size - at < find.size()) break;
        const char c = text[at];
        if ((c == first || c == other) && SameAt(text, at, find, ignoreCase)) return at;
        at += IsLeadByte(static_cast<unsigned char>(c)) && at + 1 < size ? 2 : 1;
    }
    return size;
}

// One pass, in place; a text without a match is left untouched rather than copied.
void ReplacePass(Text& text, const Text& find, const Text& with, int start, int limit,
                 bool caseSensitive) {
    size_t from = static_cast<size_t>(start - 1);
    if (text.empty() || find.empty() || limit == 0 || from >= text.size()) return;
    size_t at = NextMatch(text, AlignToChar(text, from), find, !caseSensitive);
    if (at == text.size()) return;
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    while (at < text.size() && limit != 0) {
        out.append(text, copied, at - copied);
        out += with;
        copied = at + find.size();
        if (limit > 0) limit--;
        if (limit != 0) at = NextMatch(text, copied, find, !caseSensitive);
    }
    out.append(text, copied, Text::npos);
    text.swap(out);
}

Text ReplaceEachPair(Text working, int count, int start, bool caseSensitive,
                     const Text* const (&pairs)[5][2]) {
    if (start < 1) start = 1;
    for (const auto& pair : pairs) {
        ReplacePass(working, *pair[0], *pair[1], start, count, caseSensitive);
    }
    return working;
}

}  // namespace

Text ReplacePairs(const Text& text, int count, int start, bool caseSensitive, const Text& find1,
                  const Text& replace1, const Text& find2, const Text& replace2, const Text& find3,
                  const Text& replace3, const Text& find4, const Text& replace4, const Text& find5,
                  const Text& replace5) {
    const Text* const pairs[5][2] = {{&find1, &replace1},
                                     {&find2, &replace2},
                                     {&find3, &replace3},
                                     {&find4, &replace4},
                                     {&find5, &replace5}};
    return ReplaceEachPair(AsText(text), count, start, caseSensitive, pairs);
}

Text ReplacePairs(const Text& text, const Text& find1, const Text& replace1) {
    return ReplacePairs(text, kNoLimit, 1, false, find1, replace1);
}

Text ReplacePairs(Text&& text, const Text& find1, const Text& replace1) {
    static const Text kNone;
    const Text* const pairs[5][2] = {{&find1, &replace1},
                                     {&kNone, &kNone},
                                     {&kNone, &kNone},
                                     {&kNone, &kNone},
                                     {&kNone, &kNone}};
    return ReplaceEachPair(AsText(std::move(text)), kNoLimit, 1, false, pairs);
}
