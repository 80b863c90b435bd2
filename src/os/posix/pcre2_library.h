// PCRE2's 16-bit library, loaded by the first pattern search rather than with the program:
// most runs (a plain-API shortening, the window until its first pattern service) search no
// pattern, and would map and bind the library for nothing. The package must still depend on
// it: nothing links it for the dependency tools to see.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace platform {

// The PCRE2 calls the pattern search makes, under their names without "pcre2_".
struct Pcre2Library {
    decltype(&pcre2_compile) compile;
    decltype(&pcre2_code_free) code_free;
    decltype(&pcre2_match_context_create) match_context_create;
    decltype(&pcre2_match_context_free) match_context_free;
    decltype(&pcre2_set_callout) set_callout;
    decltype(&pcre2_set_heap_limit) set_heap_limit;
    decltype(&pcre2_match_data_create_from_pattern) match_data_create_from_pattern;
    decltype(&pcre2_match_data_free) match_data_free;
    decltype(&pcre2_match) match;
    decltype(&pcre2_get_ovector_pointer) get_ovector_pointer;
};

// The library, loaded by the first call from any thread; null where it cannot be loaded, and
// then every search fails as one with an invalid pattern does.
const Pcre2Library* Pcre2();

}  // namespace platform
