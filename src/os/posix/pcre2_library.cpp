/*
 * Resolves at run time, once per process, the PCRE2 16-bit entry points that the pattern search
 * calls. Pcre2 runs Load through a function-local static, so concurrent first calls wait for that
 * one load. It returns the filled table, or null when the library or any one of its symbols cannot
 * be found.
 */
#include "os/posix/pcre2_library.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The 16-bit library's ABI has kept this name since PCRE2 10.00.
constexpr char kPcre2Soname[] = "libpcre2-16.so.0";

// Stores the symbol's address, cast to the field's pointer type, and reports whether dlsym found
// it.
template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

bool Load(Pcre2Library& p) {
    // Never closed: compiled patterns may be in use until the process ends.
    void* library = dlopen(kPcre2Soname, RTLD_NOW | RTLD_LOCAL);
    // The && chain stops at the first missing symbol, so later fields stay null, but the table is
    // then never handed out because Pcre2 returns null.
    return library && Find(library, "pcre2_compile_16", &p.compile) &&
           Find(library, "pcre2_code_free_16", &p.code_free) &&
           Find(library, "pcre2_match_context_create_16", &p.match_context_create) &&
           Find(library, "pcre2_match_context_free_16", &p.match_context_free) &&
           Find(library, "pcre2_set_callout_16", &p.set_callout) &&
           Find(library, "pcre2_set_heap_limit_16", &p.set_heap_limit) &&
           Find(library, "pcre2_match_data_create_from_pattern_16",
                &p.match_data_create_from_pattern) &&
           Find(library, "pcre2_match_data_free_16", &p.match_data_free) &&
           Find(library, "pcre2_match_16", &p.match) &&
           Find(library, "pcre2_get_ovector_pointer_16", &p.get_ovector_pointer);
}

}  // namespace

const Pcre2Library* Pcre2() {
    static Pcre2Library library{};
    static const bool loaded = Load(library);
    return loaded ? &library : nullptr;
}

}  // namespace platform
