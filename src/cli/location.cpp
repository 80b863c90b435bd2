/*
 * Scans a CRLF-separated header block for the first line whose name is Location, in any case, and
 * returns its value.
 */
#include "cli/location.h"

#include "http/url.h"

Text LocationOf(const Text& replyHeaders) {
    size_t begin = 0;
    while (begin < replyHeaders.size()) {
        size_t end = replyHeaders.find("\r\n", begin);
        if (end == Text::npos) end = replyHeaders.size();
        const Text line = replyHeaders.substr(begin, end - begin);
        if (LowerAscii(line.substr(0, 9)) == "location:") return HeaderValue(line);
        // Steps over the CRLF. After a last line without one, begin passes the end and the loop
        // stops.
        begin = end + 2;
    }
    return Text();
}
