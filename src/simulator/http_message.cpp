/*
 * Takes HTTP/1.1 requests off the front of a connection's byte buffer and writes replies as bytes.
 * TakeRequest finds the empty line that ends the head and checks the head and the announced body
 * against the limits. ParseHead splits the head into lines, takes the method and target from the
 * request line and the other lines as name-value headers. SerializeReply builds the status line
 * and headers, and always adds a Content-Length.
 */
#include "simulator/http_message.h"

#include <cstdlib>

namespace {

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

std::vector<Text> SplitLines(const Text& head) {
    std::vector<Text> lines;
    size_t begin = 0;
    // The "<=" lets an empty head, or one ending in CRLF, give a last empty line, so the result is
    // never empty and lines[0] always exists: "A\r\nB" gives "A" and "B".
    while (begin <= head.size()) {
        size_t end = head.find("\r\n", begin);
        if (end == Text::npos) end = head.size();
        lines.push_back(head.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

void ParseHead(const Text& head, SimRequest& request) {
    std::vector<Text> lines = SplitLines(head);
    size_t space1 = lines[0].find(' ');
    size_t space2 = lines[0].rfind(' ');
    // A request line without two distinct spaces leaves method, target, host and headers all
    // empty, which callers read as malformed.
    if (space1 == Text::npos || space2 == space1) return;
    for (size_t i = 1; i < lines.size(); i++) {
        size_t colon = lines[i].find(':');
        if (colon == Text::npos) continue;
        request.headers.emplace_back(lines[i].substr(0, colon),
                                     TrimBlanks(lines[i].substr(colon + 1)));
    }
    request.method = lines[0].substr(0, space1);
    request.target = lines[0].substr(space1 + 1, space2 - space1 - 1);
    Text host = LowerAscii(request.Header("Host"));
    // Cut at the first colon: "Example.COM:8080" becomes "example.com"; without a colon the whole
    // value is kept.
    request.host = host.substr(0, host.find(':'));
}

}  // namespace

Text SimRequest::Header(const Text& name) const {
    for (const auto& header : headers) {
        if (LowerAscii(header.first) == LowerAscii(name)) return header.second;
    }
    return Text();
}

namespace {

bool TakeOversized(Bytes& buffer, SimRequest& request) {
    request = SimRequest();
    request.raw.swap(buffer);
    return true;
}

}  // namespace

bool TakeRequest(Bytes& buffer, SimRequest& request) {
    // Only the first kMaxRequestHead bytes are looked at, so that whether a head is too long
    // does not depend on how the bytes after it arrived.
    size_t headEnd = buffer.find("\r\n\r\n");
    if (headEnd != Bytes::npos && headEnd + 4 > kMaxRequestHead) headEnd = Bytes::npos;
    if (headEnd == Bytes::npos) {
        // With no acceptable end yet, a buffer already at the limit can never hold a head that
        // fits.
        if (buffer.size() >= kMaxRequestHead) return TakeOversized(buffer, request);
        return false;
    }
    request = SimRequest();
    ParseHead(buffer.substr(0, headEnd), request);
    const Text announced = request.Header("Content-Length");
    // A negative length reads as a huge one, which the limit turns away too.
    const unsigned long long length = std::strtoull(announced.c_str(), nullptr, 10);
    if (length > kMaxRequestBody) return TakeOversized(buffer, request);
    const size_t bodyStart = headEnd + 4;
    // This cannot underflow, since headEnd + 4 is at most the buffer's size. A missing
    // Content-Length reads as 0, so a bodiless request is taken at once; a short body waits for
    // more bytes.
    if (buffer.size() - bodyStart < length) return false;
    request.body = buffer.substr(bodyStart, length);
    request.raw = buffer.substr(0, bodyStart + length);
    buffer.erase(0, bodyStart + length);
    return true;
}

Bytes SerializeReply(const SimReply& reply, bool headOnly) {
    Bytes out =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
    for (const auto& header : reply.headers) out += header.first + ": " + header.second + "\r\n";
    // Added even when headOnly, so a HEAD reply announces the length the body would have.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    if (!headOnly) out += reply.body;
    return out;
}
