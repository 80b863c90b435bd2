#include "app/validate_long_url.h"

// What the pattern "^https?://" without multi-line matching finds, looked for directly: every
// address is checked before its request, and most services search no pattern at all, so the
// pattern library is then not loaded for this alone. "^" holds only at the start of the text,
// never after a line break, and the scheme's letters match in either case.
bool ValidateLongUrl(const Text& longUrl) {
    return SameAt(longUrl, 0, "http://", true) || SameAt(longUrl, 0, "https://", true);
}
