/*
 * Runs up to five find-and-replace passes over one working copy of the text. The public overloads
 * put their pairs into a fixed 5×2 table of pointers. ReplaceEachPair raises the start to at least
 * 1 and hands each pair in turn to ReplacePass, which rewrites the working text in place. A later
 * pass sees the output of the earlier ones, so text put in by one pair can be matched by the next.
 * Unused pairs point at empty texts, which ReplacePass returns from at once.
 */
#include "text/replace_pairs.h"

#include <utility>

namespace {

// One pass, in place; a text without a match is left untouched rather than copied.
void ReplacePass(Text& text, const Text& find, const Text& with, int start, int limit,
                 bool caseSensitive) {
    // ReplaceEachPair has already raised start to at least 1, so start 1 gives byte offset 0 and
    // never wraps.
    size_t from = static_cast<size_t>(start - 1);
    if (text.empty() || find.empty() || limit == 0 || from >= text.size()) return;
    size_t at = FindFrom(text, AlignToChar(text, from), find, !caseSensitive);
    if (at == text.size()) return;
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    // A negative limit never reaches 0, so every match is replaced; limit 2 stops after the
    // second.
    while (at < text.size() && limit != 0) {
        out.append(text, copied, at - copied);
        out += with;
        // The search resumes after the whole match, so matches never overlap and the inserted
        // `with` is never searched: replacing "aa" in "aaa" gives one replacement.
        copied = at + find.size();
        if (limit > 0) limit--;
        if (limit != 0) at = FindFrom(text, copied, find, !caseSensitive);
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
    // AsText cuts the moved text at its first zero byte without a copy.
    return ReplaceEachPair(AsText(std::move(text)), kNoLimit, 1, false, pairs);
}
