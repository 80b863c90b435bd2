/*
 * Turns a case file's text into an HttpCase line by line. ParseHttpCase ignores everything before
 * the first section marker, passes each line starting with "@" to ParseStep, and otherwise adds
 * the line as bytes ending in CR LF; AddSend merges neighbouring sends into one step. The request
 * section is then flattened into one string from each step's bytes alone, so its counts and pauses
 * are dropped. Placeholders stay until FillPlaceholders is called with the token and port.
 */
#include "support/http_case.h"

#include <cstdlib>

namespace {

std::string ReplaceEvery(std::string text, const std::string& what, const std::string& with) {
    // Searching resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}

std::string HexBytes(const std::string& list) {
    std::string bytes;
    const char* p = list.c_str();
    char* end = nullptr;
    // strtol reads one hex number per pass, and the loop ends when it consumes nothing, so "41 00
    // 42" gives the three bytes 0x41, 0x00 and 0x42, and a non-hex word ends the list.
    for (long value = std::strtol(p, &end, 16); end != p; value = std::strtol(p, &end, 16)) {
        bytes += static_cast<char>(value);
        p = end;
    }
    return bytes;
}

// "@word rest": the word and the rest after one space.
void SplitStep(const std::string& line, std::string& word, std::string& rest) {
    size_t space = line.find(' ');
    // Starts at 1 to drop the leading "@".
    word = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    rest = space == std::string::npos ? std::string() : line.substr(space + 1);
}

// "MS rest": the leading number and what follows its space.
int LeadingNumber(const std::string& text, std::string& rest) {
    size_t space = text.find(' ');
    rest = space == std::string::npos ? std::string() : text.substr(space + 1);
    return std::atoi(text.c_str());
}

bool ParseStep(const std::string& line, HttpStep& step) {
    std::string word, rest;
    SplitStep(line, word, rest);
    if (word == "text") {
        step = {HttpStep::kSend, rest, 0, 0};
    } else if (word == "hex") {
        step = {HttpStep::kSend, HexBytes(rest), 0, 0};
    } else if (word == "fill") {
        std::string value;
        // "@fill 100 20" gives a count of 100 and, from the text after the first space, the single
        // byte 0x20; only the first byte of a longer hex list is kept.
        long long count = rest.compare(0, 7, "forever") == 0 ? -1 : std::atoll(rest.c_str());
        LeadingNumber(rest, value);
        step = {HttpStep::kFill, HexBytes(value).substr(0, 1), count, 0};
    } else if (word == "repeat") {
        // "N T", "forever T", or either with "/MS" after the count: a pause before each.
        std::string text;
        const bool forever = rest.compare(0, 7, "forever") == 0;
        const long long times = forever ? -1 : std::atoll(rest.c_str());
        const size_t slash = rest.find('/');
        const size_t space = rest.find(' ');
        // A slash counts as a pause only before the first space, so one inside T is left alone.
        const int ms =
            slash != std::string::npos && slash < space ? std::atoi(&rest[slash + 1]) : 0;
        text = space == std::string::npos ? std::string() : rest.substr(space + 1);
        text = ReplaceEvery(ReplaceEvery(text, "\\r", "\r"), "\\n", "\n");
        // The count is in bytes, not repetitions: "@repeat 3/50 ab\r\n" has a T of four bytes, a
        // count of 12 and a 50 ms pause.
        step = {HttpStep::kFill, text, forever ? -1 : times * static_cast<long long>(text.size()),
                ms};
    } else if (word == "trickle") {
        int ms = LeadingNumber(rest, rest);
        step = {HttpStep::kTrickle, rest, 0, ms};
    } else if (word == "sleep" || word == "silent") {
        step = {word == "sleep" ? HttpStep::kSleep : HttpStep::kSilent, "", 0,
                std::atoi(rest.c_str())};
    } else if (word == "close" || word == "reset") {
        step = {word == "close" ? HttpStep::kClose : HttpStep::kReset, "", 0, 0};
    } else {
        // An unknown word is no step; the caller then sends the whole line as plain text.
        return false;
    }
    return true;
}

void AddSend(std::vector<HttpStep>& steps, const std::string& bytes) {
    // Consecutive sends join into one step, so plain lines and @text pieces go out together.
    if (!steps.empty() && steps.back().kind == HttpStep::kSend) {
        steps.back().bytes += bytes;
    } else {
        steps.push_back({HttpStep::kSend, bytes, 0, 0});
    }
}

}  // namespace

HttpCase ParseHttpCase(const std::string& fileText) {
    HttpCase result;
    enum { kPreamble, kReply, kRequest } section = kPreamble;
    std::vector<HttpStep> request;
    size_t at = 0;
    while (at < fileText.size()) {
        size_t end = fileText.find('\n', at);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(at, end - at);
        // The last line needs no trailing newline; end is then the text's size and the loop stops.
        at = end + 1;
        if (line == "@reply" || line == "@request") {
            section = line == "@reply" ? kReply : kRequest;
            // Only a reply section makes the case valid; a file with just a request stays invalid.
            if (section == kReply) result.valid = true;
            continue;
        }
        if (section == kPreamble) continue;
        std::vector<HttpStep>& steps = section == kReply ? result.reply : request;
        HttpStep step;
        if (!line.empty() && line[0] == '@' && ParseStep(line, step)) {
            if (step.kind == HttpStep::kSend) {
                AddSend(steps, step.bytes);
            } else {
                steps.push_back(step);
            }
        } else {
            AddSend(steps, line + "\r\n");
        }
    }
    for (const HttpStep& step : request) result.request += step.bytes;
    return result;
}

std::string FillPlaceholders(const std::string& bytes, const std::string& token, int port) {
    // %TOKEN% is replaced before %PORT%, so a token that itself holds %PORT% gets the port too.
    return ReplaceEvery(ReplaceEvery(bytes, "%TOKEN%", token), "%PORT%", std::to_string(port));
}
