// The Linux internet layer's header text, called directly: the lookups in a reply's block, the
// block rebuilt as WinINet hands it over, and the caller's lines turned into libcurl's list.
// The input is a header name to look for, an agent and a body length for the request's list,
// then the block (a reply's, and the caller's request lines).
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

// Whether any line of the block (split as the reply's lines are, at LF, one CR dropped) holds
// something: only then is there a status line to rebuild.
bool HasLine(const std::string& block) {
    for (size_t at = 0; at < block.size();) {
        size_t end = block.find('\n', at);
        if (end == std::string::npos) end = block.size();
        size_t length = end - at;
        if (length > 0 && block[at + length - 1] == '\r') length--;
        if (length > 0) return true;
        at = end + 1;
    }
    return false;
}

void CheckPlatformBlock(const std::string& block) {
    const std::string platform = platform::AsPlatformBlock(block);
    if (!HasLine(block)) {
        FUZZ_CHECK(platform == "\r\n");
        return;
    }
    // What WinINet hands over: lines that each end in CR LF, an empty one last, no LF alone.
    FUZZ_CHECK(platform.size() >= 4 && platform.compare(platform.size() - 4, 4, "\r\n\r\n") == 0);
    for (size_t i = 0; i < platform.size(); i++) {
        if (platform[i] == '\n') FUZZ_CHECK(i > 0 && platform[i - 1] == '\r');
    }
    // The status line first, then nothing but "Name: value" lines.
    size_t at = platform.find("\r\n") + 2;
    while (at < platform.size() - 2) {
        const size_t end = platform.find("\r\n", at);
        const std::string line = platform.substr(at, end - at);
        FUZZ_CHECK(!line.empty());
        const size_t separator = line.find(": ");
        FUZZ_CHECK(separator != std::string::npos && line.find(':') == separator);
        FUZZ_CHECK(separator == 0 || !IsBlank(line[separator - 1]));
        FUZZ_CHECK(line.size() == separator + 2 ||
                   (!IsBlank(line[separator + 2]) && !IsBlank(line.back())));
        FUZZ_CHECK(!IsBlank(line[0]));
        at = end + 2;
    }
    // A rebuilt block is already in the form it is rebuilt to.
    FUZZ_CHECK(platform::AsPlatformBlock(platform) == platform);
}

void CheckHeaderIn(const std::string& block, const std::string& name) {
    const std::string value = platform::HeaderIn(block, name.c_str());
    if (value.empty()) return;
    FUZZ_CHECK(value.find('\n') == std::string::npos);
    FUZZ_CHECK(!IsBlank(value[0]));
    FUZZ_CHECK(block.find(value) != std::string::npos);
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
    CheckHeaderIn(block, name);
    CheckPlatformBlock(block);
    CheckStatus(block);
    CheckHeaderList(agent, bodyLength, block, false);
    CheckHeaderList(agent, bodyLength, block, true);
    return 0;
}
