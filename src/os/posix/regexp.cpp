// Our own pattern object, match collection, match and group collection, with the results of the
// "VBScript.RegExp" object for the dialect the program's patterns use.
#include <memory>
#include <new>

#include "os/posix/regexp_search.h"
#include "platform/regexp.h"

namespace platform {

// One type stands for all four kinds of object. Kind decides which fields mean anything, and every
// public call checks it first, so an object of the wrong kind gets that call's empty result.
struct RegExpObject {
    enum class Kind { kPattern, kMatches, kMatch, kGroups };

    Kind kind = Kind::kPattern;
    // A pattern object.
    SearchOptions options;
    WideText pattern;
    // A collection, a match or its groups: the search they come from and the match's index.
    std::shared_ptr<const MatchList> list;
    // Index of the match within list; zero for the collection itself.
    size_t match = 0;
};

namespace {

bool Is(const RegExpRef& object, RegExpObject::Kind kind) {
    return object && object->kind == kind;
}

// Builds a collection, match or groups object over an existing search result without copying the
// result.
RegExpRef Derived(RegExpObject::Kind kind, std::shared_ptr<const MatchList> list, size_t match) {
    auto object = std::make_shared<RegExpObject>();
    object->kind = kind;
    object->list = std::move(list);
    object->match = match;
    return object;
}

// Maps an option to its flag in the pattern's options, which SearchAll reads at every search.
bool* OptionField(RegExpObject& pattern, RegExpOption option) {
    switch (option) {
        case RegExpOption::kIgnoreCase:
            return &pattern.options.ignoreCase;
        case RegExpOption::kMultiline:
            return &pattern.options.multiline;
        case RegExpOption::kGlobal:
            return &pattern.options.global;
    }
    return nullptr;
}

// Copies the text between matches and puts each match's expanded replacement in its place. For
// example, subject "a1b2" with matches [1,2) and [3,4) and replacement "-" gives "a", "-", "b",
// "-", then the empty tail: "a-b-". This needs the matches in increasing order without overlap,
// which is how Collect records them.
WideText ReplaceAll(const MatchList& m, const WideText& replacement) {
    WideText out;
    size_t copied = 0;
    for (size_t k = 0; k < m.Count(); k++) {
        size_t start = static_cast<size_t>(m.Start(k, 0));
        out.append(m.subject, copied, start - copied);
        out += ExpandReplacement(m, k, replacement);
        copied = static_cast<size_t>(m.End(k, 0));
    }
    // The tail after the last match; with no match this is the whole subject.
    out.append(m.subject, copied, WideText::npos);
    return out;
}

}  // namespace

// Nothing to set up on this target.
bool RegExpThreadBegin() {
    return false;
}
void RegExpThreadEnd() {}

RegExpRef NewPatternObject() {
    return std::make_shared<RegExpObject>();
}

bool SetOption(const RegExpRef& pattern, RegExpOption option, bool value) {
    if (!Is(pattern, RegExpObject::Kind::kPattern)) return false;
    *OptionField(*pattern, option) = value;
    return true;
}

bool GetOption(const RegExpRef& pattern, RegExpOption option) {
    return Is(pattern, RegExpObject::Kind::kPattern) && *OptionField(*pattern, option);
}

bool SetPatternText(const RegExpRef& pattern, const WideText& text) {
    if (!Is(pattern, RegExpObject::Kind::kPattern)) return false;
    pattern->pattern = text;
    return true;
}

WideText GetPatternText(const RegExpRef& pattern) {
    return Is(pattern, RegExpObject::Kind::kPattern) ? pattern->pattern : WideText();
}

// Searches once, here; the collection and everything taken from it read that stored result, so
// later changes to the pattern's text or options do not reach them. An invalid pattern or a search
// over budget gives a null object, not an empty collection.
RegExpRef Execute(const RegExpRef& pattern, const WideText& subject) {
    if (!Is(pattern, RegExpObject::Kind::kPattern)) return RegExpRef();
    auto list = std::make_shared<MatchList>();
    if (!SearchAll(pattern->pattern, pattern->options, subject, list.get())) return RegExpRef();
    return Derived(RegExpObject::Kind::kMatches, std::move(list), 0);
}

// An invalid pattern, a search over budget or running out of memory gives empty text rather than
// the subject.
WideText Replace(const RegExpRef& pattern, const WideText& subject, const WideText& replacement) {
    if (!Is(pattern, RegExpObject::Kind::kPattern)) return WideText();
    MatchList list;
    if (!SearchAll(pattern->pattern, pattern->options, subject, &list)) return WideText();
    try {
        return ReplaceAll(list, replacement);
    } catch (const std::bad_alloc&) {
        return WideText();
    }
}

int ItemCount(const RegExpRef& collection) {
    if (Is(collection, RegExpObject::Kind::kMatches)) {
        // For the collection: the number of matches found, which is at most one without the global
        // option.
        return static_cast<int>(collection->list->Count());
    }
    // For groups: the pattern's number of capturing groups, the same for every match.
    if (Is(collection, RegExpObject::Kind::kGroups)) return collection->list->groups;
    return 0;
}

RegExpRef MatchAt(const RegExpRef& matches, int index) {
    if (!Is(matches, RegExpObject::Kind::kMatches) || index < 0 ||
        static_cast<size_t>(index) >= matches->list->Count()) {
        return RegExpRef();
    }
    return Derived(RegExpObject::Kind::kMatch, matches->list, static_cast<size_t>(index));
}

WideText MatchValue(const RegExpRef& match) {
    if (!Is(match, RegExpObject::Kind::kMatch)) return WideText();
    return match->list->Text(match->match, 0);
}

int MatchFirstIndex(const RegExpRef& match) {
    if (!Is(match, RegExpObject::Kind::kMatch)) return -1;
    // The match's start as an offset in UTF-16 units from the start of the subject; -1 when the
    // object is not a match.
    return match->list->Start(match->match, 0);
}

RegExpRef MatchGroups(const RegExpRef& match) {
    if (!Is(match, RegExpObject::Kind::kMatch)) return RegExpRef();
    return Derived(RegExpObject::Kind::kGroups, match->list, match->match);
}

WideText GroupText(const RegExpRef& groups, int index) {
    if (!Is(groups, RegExpObject::Kind::kGroups) || index < 0 || index >= groups->list->groups) {
        return WideText();
    }
    // The groups collection counts from 0 over the capturing groups, while group 0 in the list is
    // the whole match. So GroupText(g, 0) reads the first parenthesised group, and a group that
    // did not take part gives empty text.
    return groups->list->Text(groups->match, index + 1);
}

}  // namespace platform
