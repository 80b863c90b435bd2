// The simulator's reading of requests off a connection: any bytes, taken at once and in the
// pieces a connection could deliver them in, must give the same requests, and what waits in the
// buffer for the rest of a request stays within the limits.
// From the end of the input: whether and where to stretch it with a run of one byte (so that
// the limits are reached without inputs that long), and the seed of the piece sizes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "check.h"
#include "simulator/http_message.h"

namespace {

// All requests up to the first malformed one (after which the server reads no more), and what
// is left waiting.
struct Taken {
    std::vector<SimRequest> requests;
    Bytes left;
    bool malformed = false;
};

void CheckWaiting(const Bytes& buffer) {
    // What waits is a head short of its end, or a whole head and a body short of its length.
    FUZZ_CHECK(buffer.size() < kMaxRequestHead + kMaxRequestBody);
}

// Takes what the buffer holds; false once a malformed request ended the reading.
bool TakeAll(Bytes& buffer, Taken& taken) {
    SimRequest request;
    while (TakeRequest(buffer, request)) {
        taken.requests.push_back(request);
        if (request.method.empty()) {
            taken.malformed = true;
            return false;
        }
    }
    CheckWaiting(buffer);
    return true;
}

void CheckRequest(const SimRequest& request) {
    if (request.method.empty()) return;
    FUZZ_CHECK(request.raw.size() <= kMaxRequestHead + kMaxRequestBody);
    const size_t headEnd = request.raw.find("\r\n\r\n");
    FUZZ_CHECK(headEnd != Bytes::npos && headEnd + 4 <= kMaxRequestHead);
    FUZZ_CHECK(request.raw.size() == headEnd + 4 + request.body.size());
    FUZZ_CHECK(request.raw.compare(headEnd + 4, Bytes::npos, request.body) == 0);
    FUZZ_CHECK(request.body.size() ==
               std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10));
    FUZZ_CHECK(request.raw.compare(0, request.method.size(), request.method) == 0);
    for (char c : request.host) FUZZ_CHECK(c != ':' && !(c >= 'A' && c <= 'Z'));
}

bool SameRequest(const SimRequest& a, const SimRequest& b) {
    return a.method == b.method && a.target == b.target && a.host == b.host &&
           a.headers == b.headers && a.body == b.body && a.raw == b.raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool stretch = in.ConsumeBool();
    const size_t stretchAt = in.ConsumeIntegral<uint16_t>();
    const size_t stretchLength = in.ConsumeIntegralInRange<size_t>(0, kMaxRequestHead + 1024);
    const char stretchByte = in.ConsumeIntegral<char>();
    uint32_t pieceSeed = in.ConsumeIntegral<uint32_t>();
    Bytes stream = in.ConsumeRemainingBytesAsString();
    if (stretch) {
        stream.insert(stretchAt % (stream.size() + 1), stretchLength, stretchByte);
    }

    Taken whole;
    Bytes buffer = stream;
    TakeAll(buffer, whole);
    whole.left = buffer;

    // Pieces of 1 to 16 KiB, smaller ones more often, as loopback reads come.
    Taken pieces;
    buffer.clear();
    for (size_t at = 0; at < stream.size();) {
        pieceSeed = pieceSeed * 1103515245u + 12345u;
        const size_t shift = (pieceSeed >> 16) % 15;
        const size_t length = 1 + ((pieceSeed >> 8) & ((size_t{1} << shift) - 1));
        const size_t take = length < stream.size() - at ? length : stream.size() - at;
        buffer.append(stream, at, take);
        at += take;
        if (!TakeAll(buffer, pieces)) break;
    }
    pieces.left = buffer;

    // The same requests whichever way the bytes came, and they account for the bytes taken.
    FUZZ_CHECK(whole.requests.size() == pieces.requests.size());
    FUZZ_CHECK(whole.malformed == pieces.malformed);
    size_t consumed = 0;
    for (size_t i = 0; i < whole.requests.size(); i++) {
        const SimRequest& a = whole.requests[i];
        const SimRequest& b = pieces.requests[i];
        CheckRequest(a);
        if (i + 1 == whole.requests.size() && whole.malformed) {
            // Turned away over a limit, a request holds what had arrived by then.
            FUZZ_CHECK(b.method.empty());
            FUZZ_CHECK(a.raw.compare(0, b.raw.size(), b.raw) == 0);
        } else {
            FUZZ_CHECK(SameRequest(a, b));
        }
        FUZZ_CHECK(stream.compare(consumed, a.raw.size(), a.raw) == 0);
        consumed += a.raw.size();
    }
    if (!whole.malformed) {
        FUZZ_CHECK(whole.left == pieces.left);
        FUZZ_CHECK(consumed + whole.left.size() == stream.size());
    }
    return 0;
}
