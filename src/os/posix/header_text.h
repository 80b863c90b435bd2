// Header text as the Linux internet layer handles it: a reply's lines kept the way WinINet hands
// a response's headers over, and the request's lines turned into libcurl's header list.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace platform {

bool StartsWithNoCase(const std::string& text, const char* prefix);

// The status code of a status line; 0 when there is none.
long StatusOf(const std::string& line);

// A reply's header block, read once, a line at a time as libcurl passes the lines on.
struct ReplyHeaders {
    // As WinINet hands it over: the status line as version, code and reason joined by single
    // blanks, each header "Name: value" with the value trimmed (a line without a colon left
    // out), every line ending in CR LF, and an empty line last once complete.
    std::string block;
    long status = 0;
    bool hasLocation = false;
    std::string location;  // the first Location header's value, blanks before it skipped
    bool complete = false;
};

// Takes one line, its line end included. A line beginning "HTTP/" starts the block afresh; the
// empty line completes it, but for an interim (1xx) reply, whose block gives way to the next.
void AddHeaderLine(ReplyHeaders& headers, const std::string& line);

// The request's header lines as libcurl's list, in WinINet's order, with libcurl's own defaults
// suppressed: the body's length (none when `bodyLength` is -1), the agent, then the caller's
// CR LF separated lines.
curl_slist* HeaderList(const std::string& agent, long long bodyLength, const char* headers,
                       uint32_t length);

}  // namespace platform
