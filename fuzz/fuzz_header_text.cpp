// The Linux internet layer's header text, called directly: a reply's lines kept as WinINet hands
// them over, and the caller's lines turned into libcurl's list. The input is a prefix to compare,
// an agent and a body length for the request's list, then the block (a reply's lines, and the
// caller's request lines).
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "check.h"
#include "os/posix/header_text.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The block's lines as libcurl passes them on, each with its LF; what follows the last LF as a
// line of its own.
std::vector<std::string> Lines(const std::string& block) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < block.size();) {
        size_t end = block.find('\n', at);
        end = end == std::string::npos ? block.size() : end + 1;
        lines.push_back(block.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The block as the reply's headers are read from it, line by line until complete.
platform::ReplyHeaders Read(const std::string& block) {
    platform::ReplyHeaders headers;
    for (const std::string& line : Lines(block)) {
        if (headers.complete) break;
        platform::AddHeaderLine(headers, line);
    }
    return headers;
}

void CheckReplyHeaders(const std::string& block) {
    const platform::ReplyHeaders headers = Read(block);
    const std::string& kept = headers.block;
    // What WinINet hands over: lines that each end in CR LF, no LF alone, and once complete an
    // empty one last.
    for (size_t i = 0; i < kept.size(); i++) {
        if (kept[i] == '\n') FUZZ_CHECK(i > 0 && kept[i - 1] == '\r');
    }
    FUZZ_CHECK(kept.empty() || kept.compare(kept.size() - 2, 2, "\r\n") == 0);
    if (headers.complete) {
        FUZZ_CHECK(kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\r\n") == 0);
        FUZZ_CHECK(kept == "\r\n" || kept.compare(kept.size() - 4, 4, "\r\n\r\n") == 0);
    }
    // The status line first, then nothing but "Name: value" lines.
    size_t at = kept.find("\r\n");
    at = at == std::string::npos ? kept.size() : at + 2;
    while (at < kept.size()) {
        const size_t end = kept.find("\r\n", at);
        const std::string line = kept.substr(at, end - at);
        at = end + 2;
        if (line.empty()) {
            FUZZ_CHECK(headers.complete && at == kept.size());
            break;
        }
        const size_t separator = line.find(": ");
        FUZZ_CHECK(separator != std::string::npos && line.find(':') == separator);
        FUZZ_CHECK(separator == 0 || !IsBlank(line[separator - 1]));
        FUZZ_CHECK(line.size() == separator + 2 ||
                   (!IsBlank(line[separator + 2]) && !IsBlank(line.back())));
        FUZZ_CHECK(!IsBlank(line[0]));
    }
    // The redirect's target comes from a line of the block, without its line end.
    if (headers.hasLocation && !headers.location.empty()) {
        FUZZ_CHECK(headers.location.find('\n') == std::string::npos);
        FUZZ_CHECK(!IsBlank(headers.location[0]));
        FUZZ_CHECK(block.find(headers.location) != std::string::npos);
    }
}

// A status line as libcurl passes it on gives its code.
void CheckStatus(const std::string& block) {
    const long status = platform::StatusOf(block);
    const size_t space = block.find(' ');
    if (block.compare(0, 5, "HTTP/") != 0 || space == std::string::npos ||
        block.size() < space + 5) {
        return;
    }
    long code = 0;
    for (size_t i = space + 1; i < space + 4; i++) {
        if (block[i] < '0' || block[i] > '9') return;
        code = code * 10 + (block[i] - '0');
    }
    if (block[space + 4] == ' ' || block[space + 4] == '\r') FUZZ_CHECK(status == code);
}

void CheckStartsWith(const std::string& text, const std::string& prefix) {
    const char* p = prefix.c_str();
    bool expected = true;
    for (size_t i = 0; p[i] != '\0'; i++) {
        if (i >= text.size() || LowerAscii(text[i]) != LowerAscii(p[i])) {
            expected = false;
            break;
        }
    }
    FUZZ_CHECK(platform::StartsWithNoCase(text, p) == expected);
}

bool IsAgentLine(const std::string& line) {
    return platform::StartsWithNoCase(line, "User-Agent:") ||
           platform::StartsWithNoCase(line, "User-Agent;");
}

void CheckHeaderList(const std::string& agent, long long bodyLength, const std::string& lines,
                     bool nulTerminated) {
    curl_slist* list = nulTerminated ? platform::HeaderList(agent, bodyLength, lines.c_str(),
                                                            static_cast<uint32_t>(-1))
                                     : platform::HeaderList(agent, bodyLength, lines.data(),
                                                            static_cast<uint32_t>(lines.size()));
    // libcurl's own defaults go first, suppressed; then the body's length, the agent and the
    // caller's lines, each a header line of its own: a CR or LF inside one would start another
    // line on the wire.
    std::vector<std::string> entries;
    for (curl_slist* item = list; item; item = item->next) {
        FUZZ_CHECK(item->data != nullptr);
        entries.push_back(item->data);
        FUZZ_CHECK(entries.back().find_first_of("\r\n") == std::string::npos);
    }
    curl_slist_free_all(list);
    FUZZ_CHECK(entries.size() >= 4);
    if (bodyLength >= 0) {
        FUZZ_CHECK(entries.size() >= 5 &&
                   entries[4] == "Content-Length: " + std::to_string(bodyLength));
    }
    // One agent at most: the caller's line takes the place of the agent given.
    int agents = 0;
    for (const std::string& entry : entries) agents += IsAgentLine(entry);
    FUZZ_CHECK(agents <= 1);
    // The agent goes only as far as its first line break.
    if (agent.find_first_of("\r\n") != 0 && !agent.empty()) FUZZ_CHECK(agents == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string name = in.ConsumeRandomLengthString(32);
    const std::string agent = in.ConsumeRandomLengthString(32);
    const long long bodyLength = in.ConsumeIntegralInRange<long long>(-1, 1 << 20);
    const std::string block = in.ConsumeRemainingBytesAsString();

    CheckStartsWith(block, name);
    CheckReplyHeaders(block);
    CheckStatus(block);
    CheckHeaderList(agent, bodyLength, block, false);
    CheckHeaderList(agent, bodyLength, block, true);
    return 0;
}
