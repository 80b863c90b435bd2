#include "os/posix/header_text.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "os/posix/curl_library.h"

namespace platform {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

namespace {

std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

std::string WithoutLineEnd(const std::string& line) {
    size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') end--;
    if (end > 0 && line[end - 1] == '\r') end--;
    return line.substr(0, end);
}

// Whether a line is named `name`, ignoring case; its value, blanks before it skipped, in *value.
bool IsHeaderNamed(const std::string& rawLine, const char* name, std::string* value) {
    const size_t length = std::strlen(name);
    const std::string line = WithoutLineEnd(rawLine);
    if (line.size() <= length || line[length] != ':' || !StartsWithNoCase(line, name)) {
        return false;
    }
    const size_t from = line.find_first_not_of(" \t", length + 1);
    *value = from == std::string::npos ? std::string() : line.substr(from);
    return true;
}

// WinINet rebuilds the lines from what it parsed; an empty line it leaves out.
std::string PlatformLine(const std::string& rawLine, bool statusLine) {
    const std::string line = WithoutLineEnd(rawLine);
    if (line.empty()) return std::string();
    if (statusLine) {
        const size_t space = line.find(' ');
        const std::string rest = space == std::string::npos ? "" : Trimmed(line.substr(space));
        const size_t gap = rest.find(' ');
        const std::string code = rest.substr(0, gap);
        const std::string reason = gap == std::string::npos ? "" : Trimmed(rest.substr(gap));
        return line.substr(0, space) + " " + code + " " + reason + "\r\n";
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return std::string();
    return Trimmed(line.substr(0, colon)) + ": " + Trimmed(line.substr(colon + 1)) + "\r\n";
}

}  // namespace

long StatusOf(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
}

void AddHeaderLine(ReplyHeaders& headers, const std::string& line) {
    if (line.compare(0, 5, "HTTP/") == 0) headers = ReplyHeaders();
    if (line == "\r\n" || line == "\n") {
        if (headers.status >= 100 && headers.status < 200) {
            headers = ReplyHeaders();
        } else {
            headers.block += "\r\n";
            headers.complete = true;
        }
        return;
    }
    const bool statusLine = headers.block.empty();
    if (statusLine) headers.status = StatusOf(line);
    headers.block += PlatformLine(line, statusLine);
    std::string value;
    if (!statusLine && !headers.hasLocation && IsHeaderNamed(line, "Location", &value)) {
        headers.hasLocation = true;
        headers.location = value;
    }
}

// Header lines for libcurl, in the order WinINet sends them: Content-Length (when there is a
// body) and User-Agent ahead of the caller's lines, none of libcurl's own defaults (WinINet
// adds no Accept, Content-Type or Proxy-Connection, and never waits for 100-continue), the
// caller's lines in order, an empty value kept. A User-Agent line of the caller's takes the
// agent's place, as WinINet replaces its own with it.
curl_slist* HeaderList(const std::string& agent, long long bodyLength, const char* headers,
                       uint32_t length) {
    curl_slist* list = nullptr;
    for (const char* line : {"Accept:", "Content-Type:", "Expect:", "Proxy-Connection:"}) {
        list = Curl().slist_append(list, line);
    }
    const char* const begin = headers ? headers : "";
    const char* const end = begin + (!headers                              ? 0
                                     : length == static_cast<uint32_t>(-1) ? std::strlen(headers)
                                                                           : length);
    // Calls `take` with each of the caller's lines as it goes to libcurl. A CR or LF ends a line
    // wherever it stands: none may reach libcurl inside an entry, where it would start a header
    // line of its own on the wire. An empty value is kept by libcurl's spelling, "Name;".
    std::string line;
    const auto forEachLine = [&](auto take) {
        for (const char* at = begin; at < end;) {
            const char* stop = at;
            while (stop < end && *stop != '\r' && *stop != '\n') stop++;
            line.assign(at, stop);
            at = stop + (stop + 1 < end && stop[0] == '\r' && stop[1] == '\n' ? 2 : 1);
            if (line.empty()) continue;
            const size_t colon = line.find(':');
            if (colon != std::string::npos &&
                line.find_first_not_of(" \t", colon + 1) == std::string::npos) {
                line.resize(colon);
                line += ';';
            }
            take(StartsWithNoCase(line, "User-Agent:") || StartsWithNoCase(line, "User-Agent;"));
        }
    };
    const std::string agentText = agent.substr(0, agent.find_first_of("\r\n"));
    std::string agentLine = agentText.empty() ? std::string() : "User-Agent: " + agentText;
    forEachLine([&](bool isAgent) {
        if (isAgent) agentLine = line;
    });
    if (bodyLength >= 0) {
        list = Curl().slist_append(list, ("Content-Length: " + std::to_string(bodyLength)).c_str());
    }
    if (!agentLine.empty()) list = Curl().slist_append(list, agentLine.c_str());
    forEachLine([&](bool isAgent) {
        if (!isAgent) list = Curl().slist_append(list, line.c_str());
    });
    return list;
}

}  // namespace platform
