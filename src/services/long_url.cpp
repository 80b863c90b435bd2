#include "services/long_url.h"


const char kEmptyUrlMessage[] =
    "\xC7\xEB\xCA\xE4\xC8\xEB\xD0\xE8\xD2\xAA\xCB\xF5\xB6\xCC\xB5\xC4\xB3\xA4\xCD\xF8\xD6\xB7";
const char kRefusedUrlMessage[] =
    "\xC7\xEB\xC8\xB7\xC8\xCF\xCD\xF8\xD6\xB7\xD3\xC9 http:// \xBB\xF2 https:// \xBF\xAA\xCD\xB7";

// What the pattern "^https?://" without multi-line matching finds, looked for directly: every
// address is checked before its request, and most services search no pattern at all, so the
// pattern library is then not loaded for this alone. "^" holds only at the start of the text,
// never after a line break, and the scheme's letters match in either case.
bool ValidateLongUrl(const Text& longUrl) {
    return SameAt(longUrl, 0, "http://", true) || SameAt(longUrl, 0, "https://", true);
}

const char* LongUrlProblem(const Text& longUrl) {
    if (longUrl.empty()) return kEmptyUrlMessage;
    if (!ValidateLongUrl(longUrl)) return kRefusedUrlMessage;
    return nullptr;
}
