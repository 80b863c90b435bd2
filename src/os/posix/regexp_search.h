// One search of the pattern object over PCRE2: the dialect translated, every match collected.
#pragma once

#include "emulation/pattern_dialect.h"

namespace platform {

struct SearchOptions {
    bool ignoreCase = false;
    bool multiline = false;
    bool global = false;
};

// Every match of `pattern` in `subject` (the first only unless `global`). False when the
// pattern is not valid or the search ran out of its step or memory budget.
bool SearchAll(const WideText& pattern, const SearchOptions& options, const WideText& subject,
               MatchList* matches);

}  // namespace platform
