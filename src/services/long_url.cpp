#include "services/long_url.h"

#include "text/pattern_matcher.h"

const char kEmptyUrlMessage[] =
    "\xC7\xEB\xCA\xE4\xC8\xEB\xD0\xE8\xD2\xAA\xCB\xF5\xB6\xCC\xB5\xC4\xB3\xA4\xCD\xF8\xD6\xB7";
const char kRefusedUrlMessage[] =
    "\xC7\xEB\xC8\xB7\xC8\xCF\xCD\xF8\xD6\xB7\xD3\xC9 http:// \xBB\xF2 https:// \xBF\xAA\xCD\xB7";

// Multi-line matching would let "^" match after a line break, and so accept a text whose second
// line is an address; it is turned off, and "^" holds only at the start of the text.
bool ValidateLongUrl(const Text& longUrl) {
    PatternMatcher matcher;
    matcher.Search("^https?://", longUrl, false, false);
    return matcher.MatchCount() != 0;
}

const char* LongUrlProblem(const Text& longUrl) {
    if (longUrl.empty()) return kEmptyUrlMessage;
    if (!ValidateLongUrl(longUrl)) return kRefusedUrlMessage;
    return nullptr;
}
