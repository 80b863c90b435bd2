// Address dissection and header-value picking over any bytes, and where a redirect's Location
// leads from a given address.
#include <fuzzer/FuzzedDataProvider.h>

#include "check.h"
#include "http/url.h"
#include "emulation/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool mainDomain = in.ConsumeBool();
    const bool keepPort = in.ConsumeBool();
    // The ranges include negative values, and positions past the end of a short input, so the
    // functions are also given out-of-range arguments.
    const int levels = in.ConsumeIntegralInRange<int>(-3, 12);
    const int startPos = in.ConsumeIntegralInRange<int>(-2, 300);
    const bool ignoreCase = in.ConsumeBool();
    const Text startMarker = in.ConsumeRandomLengthString(16);
    const Text endMarker = in.ConsumeRandomLengthString(16);
    const Text url = in.ConsumeRemainingBytesAsString();

    const Text between = TextBetween(url, startMarker, endMarker, startPos, ignoreCase);
    // The text between the markers is a piece of url, so it can never be longer than url.
    FUZZ_CHECK(between.size() <= url.size());
    // HeaderValue's result is not checked; the run only needs the call to finish.
    HeaderValue(url);

    for (const Text& host : {UrlHost(url), UrlHost(url, mainDomain, keepPort),
                             UrlHost(url, mainDomain, keepPort, levels)}) {
        // All three forms of the host must come back with no uppercase ASCII letter, whatever url
        // holds.
        for (char c : host) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    }
    const int port = UrlPort(url);
    (void)port;
    const Text path = UrlPath(url);
    // Every input, the empty one included, must give a path that starts with '/'.
    FUZZ_CHECK(!path.empty() && path[0] == '/');

    // The base is a fixed address whose secure flag and port follow the two flags above, so
    // Locations are resolved against both port 80 and port 8080.
    platform::WebAddress base;
    base.secure = mainDomain;
    base.host = "a.example";
    base.port = keepPort ? 8080 : 80;
    base.target = "/dir/page?q=1";
    platform::WebAddress next;
    // Checks are made only when resolution succeeds: the new target must start with '/', and the
    // port must fit in 16 bits.
    if (platform::ResolveLocation(base, url, next)) {
        FUZZ_CHECK(!next.target.empty() && next.target[0] == '/');
        FUZZ_CHECK(next.port >= 0 && next.port <= 65535);
    }
    return 0;
}
