/*
 * Does the pure text work of a request. It picks the verb and user agent and completes the
 * caller's header lines with defaults they lack. It also checks that the address and cookies
 * cannot add lines of their own, and escapes the request target. Finally, it gathers the
 * name=value pairs a reply's Set-Cookie lines carry.
 */
#include "http/request_parts.h"

#include "http/url.h"

namespace {

const Text kCrLf = "\r\n";
const Text kDefaultUserAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// A line is added only when Contains does not find `name` anywhere in the block.
void AddLineUnlessPresent(Text& block, const Text& name, const Text& line) {
    if (!Contains(block, name)) block += kCrLf + line;
}

}  // namespace

Text RequestVerb(int method) {
    if (method == 1) return "POST";
    if (method == 2) return "HEAD";
    return "GET";
}

bool IsHttpsAddress(const Text& url) {
    return LowerAscii(url.substr(0, 8)) == "https://";
}

Text ChooseUserAgent(const Text& extraHeaders) {
    if (!Contains(extraHeaders, "User-Agent:", true)) return kDefaultUserAgent;
    // Appending CR LF lets TextBetween find the end of a User-Agent line that is the block's last.
    Text agent = TrimBlanks(TextBetween(extraHeaders + kCrLf, "User-Agent:", kCrLf));
    return agent.empty() ? HeaderValue(extraHeaders) : agent;
}

Text BuildHeaderBlock(const Text& extraHeaders, const Text& url, const Text& sendCookies) {
    Text block = extraHeaders;
    if (block.empty()) {
        block = "Accept: */*";
    } else {
        AddLineUnlessPresent(block, "Accept:", "Accept: */*");
    }
    AddLineUnlessPresent(block, "Referer:", "Referer: " + url);
    AddLineUnlessPresent(block, "Accept-Language:", "Accept-Language: zh-cn");
    AddLineUnlessPresent(block, "Content-Type:", "Content-Type: application/x-www-form-urlencoded");
    if (!sendCookies.empty()) {
        block +=
            kCrLf + (Contains(sendCookies, "Cookie:") ? sendCookies : "Cookie: " + sendCookies);
    }
    return block;
}

bool IsSafeAddress(const Text& url) {
    // The explicit length 3 keeps the zero byte in the set; the literal alone would end before it.
    return url.find_first_of(Text("\r\n\0", 3)) == Text::npos;
}

bool IsSafeCookieText(const Text& cookies) {
    return cookies.find_first_of("\r\n") == Text::npos;
}

Text EncodeRequestTarget(const Text& path) {
    static const char kHex[] = "0123456789ABCDEF";
    Text target;
    target.reserve(path.size());
    for (char c : path) {
        unsigned char b = static_cast<unsigned char>(c);
        // Space gives "%20", tab "%09" and "#" "%23". "%" itself and bytes from 0x80 up pass
        // unchanged, so escapes already in the path stay as written.
        if (b <= 0x20 || b == 0x7F || c == '#') {
            target += '%';
            target += kHex[b >> 4];
            target += kHex[b & 0xF];
        } else {
            target += c;
        }
    }
    return target;
}

Text NormaliseSetCookie(const Text& headerBlock) {
    return ReplaceAll(headerBlock, "Set-Cookie", "Set-Cookie", true);
}

namespace {

// As many cookies as libcurl takes from one reply.
constexpr int kMaxCookiesPerReply = 50;

bool HasControlByte(const Text& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

Text CollectCookies(const Text& headerBlock) {
    Text cookies;
    int taken = 0;
    size_t at = 0;
    // Using "<=" lets an empty last piece be read. Once the last line is read, `at` moves past the
    // end and the loop stops.
    while (at <= headerBlock.size()) {
        size_t end = headerBlock.find(kCrLf, at);
        if (end == Text::npos) end = headerBlock.size();
        const Text line = headerBlock.substr(at, end - at);
        at = end + kCrLf.size();
        if (!Contains(line, "Set-Cookie")) continue;
        // With a ";" only the text between "Set-Cookie:" and the first ";" is kept, so
        // "Set-Cookie: id=7; Path=/" gives "id=7" and attributes drop out.
        const Text entry = Contains(line, ";") ? TextBetween(line, "Set-Cookie:", ";")
                                               : ReplaceAll(line, "Set-Cookie:", "", true);
        // A line break or another control byte inside a cookie would break every request
        // that sends it back: such a cookie is left out, the others kept.
        if (HasControlByte(entry)) continue;
        // Cookies skipped for control bytes are not counted, so 50 kept ones can still be reached.
        if (++taken > kMaxCookiesPerReply) break;
        cookies += TrimBlanks(entry) + "; ";
    }
    // Removes the "; " left after the last cookie.
    if (cookies.size() >= 2) cookies.resize(cookies.size() - 2);
    return cookies;
}
