// Header text as the Linux internet layer handles it: looked up in a response, rebuilt the way
// WinINet hands a response's headers over, and turned into libcurl's request header list.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace platform {

bool StartsWithNoCase(const std::string& text, const char* prefix);

// Whether a header line (its line end included or not) is named `name`, ignoring case; its
// value, blanks before it skipped, in *value.
bool IsHeaderNamed(const std::string& line, const char* name, std::string* value);

// The value of the first header line named `name` in a block; empty when there is none.
std::string HeaderIn(const std::string& block, const char* name);

// The status code of a block's status line; 0 when there is none.
long StatusOf(const std::string& block);

// One line as it arrived, as WinINet hands it over: the status line as version, code and reason
// joined by single blanks, a header "Name: value" with the value trimmed, each ending in CR LF;
// empty for a line it leaves out (an empty line, a header line without a colon).
std::string PlatformLine(const std::string& line, bool statusLine);

// A whole block as WinINet hands it over: its lines as PlatformLine gives them (the first as
// the status line), then an empty line.
std::string AsPlatformBlock(const std::string& block);

// The request's header lines as libcurl's list, in WinINet's order, with libcurl's own defaults
// suppressed: the body's length (none when `bodyLength` is -1), the agent, then the caller's
// CR LF separated lines.
curl_slist* HeaderList(const std::string& agent, long long bodyLength, const char* headers,
                       uint32_t length);

}  // namespace platform
