// The rule a long address keeps before any request is made for it, the same for the window
// and the command line, with the window's words for an address that breaks it.
#pragma once

#include "text/text.h"

extern const char kEmptyUrlMessage[];    // "请输入需要缩短的长网址"
extern const char kRefusedUrlMessage[];  // "请确认网址由 http:// 或 https:// 开头"

// True exactly when `longUrl` begins with "http://" or "https://", the scheme in any case.
bool ValidateLongUrl(const Text& longUrl);

// Null when the address may go out; otherwise the message to show. A text of blanks is not
// empty: it is refused.
const char* LongUrlProblem(const Text& longUrl);
