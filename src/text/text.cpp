/*
 * Searching, replacing and trimming over GBK byte text. CharLengthAt decides whether a character
 * takes one byte or two, and every scan steps by it, so offsets stay on character boundaries.
 * FindFrom is the core search that FindText, Contains and ReplaceAll build on; it skips ASCII
 * eight bytes at a time and compares candidates with SameAt. Public positions count from 1, while
 * internal offsets count from 0.
 */
#include "text/text.h"

#include <cstring>
#include <utility>

#include "text/byte_blocks.h"

namespace {

constexpr char kWideSpace[] = "\xA1\xA1";

// Needs offset < text.size(), and sets *length only when it returns true.
bool IsBlankAt(const Text& text, size_t offset, size_t* length) {
    if (text[offset] == ' ') {
        *length = 1;
        return true;
    }
    if (offset + 1 < text.size() && text.compare(offset, 2, kWideSpace) == 0) {
        *length = 2;
        return true;
    }
    return false;
}

}  // namespace

size_t CharLengthAt(const Text& text, size_t offset) {
    // A lead byte that is the last byte of the text counts as one byte, so stepping by this never
    // passes the end.
    if (offset + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[offset]))) return 2;
    return 1;
}

size_t AlignToChar(const Text& text, size_t offset) {
    size_t at = 0;
    while (at < offset && at < text.size()) at += CharLengthAt(text, at);
    return at;
}

Text AsText(const Bytes& bytes) {
    size_t zero = bytes.find('\0');
    return zero == Bytes::npos ? bytes : bytes.substr(0, zero);
}

Text AsText(Bytes&& bytes) {
    const size_t zero = bytes.find('\0');
    if (zero != Bytes::npos) bytes.resize(zero);
    return std::move(bytes);
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

Text LowerAscii(Text text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

bool SameAt(const Text& text, size_t offset, const Text& what, bool ignoreCase) {
    // Written as a subtraction so offset plus size cannot overflow; an offset past the end never
    // matches.
    if (offset > text.size() || text.size() - offset < what.size()) return false;
    if (!ignoreCase) return std::memcmp(text.data() + offset, what.data(), what.size()) == 0;
    for (size_t i = 0; i < what.size(); i++) {
        if (LowerAscii(text[offset + i]) != LowerAscii(what[i])) return false;
    }
    return true;
}

size_t FindFrom(const Text& text, size_t at, const Text& what, bool ignoreCase) {
    using namespace byte_blocks;
    const size_t size = text.size();
    const char first = what[0];
    char other = first;  // the same letter in the other case, when case does not count
    // When case doesn't count, `other` is the first letter in the other case so both can be
    // scanned for; for any other byte it stays equal to `first`.
    if (ignoreCase && first >= 'A' && first <= 'Z') other = static_cast<char>(first - 'A' + 'a');
    if (ignoreCase && first >= 'a' && first <= 'z') other = static_cast<char>(first - 'a' + 'A');
    // `what` must not be empty, since what[0] is read.
    while (at < size && size - at >= what.size()) {
        // Eight bytes at a time while they are ASCII, each a character of its own, and none
        // can begin the match.
        while (size - at >= 8) {
            const uint64_t block = Load(text.data() + at);
            // A block is skipped only when none of its bytes has the top bit set and HasByte
            // reports neither `first` nor `other` in it; otherwise the byte-by-byte walk below
            // takes over, so trail bytes are stepped over as parts of characters.
            if ((block & kHighBits) || HasByte(block, static_cast<unsigned char>(first)) ||
                HasByte(block, static_cast<unsigned char>(other))) {
                break;
            }
            at += 8;
        }
        // The block skip can run to within a few bytes of the end, where `what` no longer fits.
        if (at >= size || size - at < what.size()) break;
        const char c = text[at];
        if ((c == first || c == other) && SameAt(text, at, what, ignoreCase)) return at;
        // Steps a whole character, so a trail byte is never tested as a match start.
        at += CharLengthAt(text, at);
    }
    return size;
}

int FindText(const Text& text, const Text& what, int startPos, bool ignoreCase) {
    // startPos 5 gives offset 4, and startPos 0 or below gives offset 0.
    size_t start = startPos < 1 ? 0 : static_cast<size_t>(startPos) - 1;
    if (start > text.size()) return kNotFound;
    size_t at = AlignToChar(text, start);
    if (what.empty()) return static_cast<int>(at) + 1;
    at = FindFrom(text, at, what, ignoreCase);
    return at == text.size() ? kNotFound : static_cast<int>(at) + 1;
}

bool Contains(const Text& text, const Text& what, bool ignoreCase) {
    return FindText(text, what, 1, ignoreCase) != kNotFound;
}

int FindLastBefore(const Text& text, const Text& what, int beforePos) {
    if (beforePos < 1) return kNotFound;
    int found = kNotFound;
    for (size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
        // Only matches that end before beforePos are kept: with a two-byte `what` and beforePos 5,
        // at may be at most 2, the match covering positions 3 and 4.
        if (at + what.size() + 1 > static_cast<size_t>(beforePos)) break;
        // Each later match overwrites `found`, so the last one remains; the compare always
        // respects case.
        if (SameAt(text, at, what, false)) found = static_cast<int>(at) + 1;
    }
    return found;
}

Text ReplaceAll(const Text& text, const Text& what, const Text& with, bool ignoreCase) {
    if (what.empty()) return text;
    size_t at = FindFrom(text, 0, what, ignoreCase);
    if (at == text.size()) return text;
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    while (at < text.size()) {
        out.append(text, copied, at - copied);
        out += with;
        copied = at + what.size();
        // Resumes after the match, so replacements never overlap or get searched again.
        at = FindFrom(text, copied, what, ignoreCase);
    }
    out.append(text, copied, Text::npos);
    return out;
}

Text TrimBlanks(const Text& text) {
    size_t begin = 0, length = 0;
    while (begin < text.size() && IsBlankAt(text, begin, &length)) begin += length;
    size_t end = begin;
    for (size_t at = begin; at < text.size();) {
        if (IsBlankAt(text, at, &length)) {
            at += length;
            continue;
        }
        at += CharLengthAt(text, at);
        // end moves only past non-blank characters, so trailing blanks are left out while blanks
        // between words are kept once a later character moves end past them.
        end = at;
    }
    return text.substr(begin, end - begin);
}

Text RemoveBlanks(const Text& text) {
    Text out;
    out.reserve(text.size());
    size_t length = 0;
    for (size_t at = 0; at < text.size();) {
        if (IsBlankAt(text, at, &length)) {
            at += length;
            continue;
        }
        size_t n = CharLengthAt(text, at);
        out.append(text, at, n);
        at += n;
    }
    return out;
}

Text TextAfter(const Text& text, int pos) {
    // A negative pos or pos 0 gives the whole text; pos 3 gives everything from the fourth byte.
    if (pos < 0) return text;
    if (static_cast<size_t>(pos) >= text.size()) return Text();
    return text.substr(static_cast<size_t>(pos));
}
