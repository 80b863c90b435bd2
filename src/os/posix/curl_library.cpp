/*
 * Opens the shared libcurl with dlopen on first use, looks up each of the seventeen calls the
 * internet layer makes with dlsym, and hands them out as one table of function pointers through
 * Curl(). The table is built once, in a function-local static, and reused by every later call from
 * any thread. When the library cannot be opened or any one of its names is absent, the table is
 * made of the No functions below, which only return libcurl's failure values.
 */
#include "os/posix/curl_library.h"

#include <dlfcn.h>

namespace platform {
namespace {

// libcurl's ABI has kept this name since 7.16.
constexpr char kCurlSoname[] = "libcurl.so.4";

CURLcode NoGlobalInit(long) {
    return CURLE_FAILED_INIT;
}
CURL* NoEasy() {
    return nullptr;
}
CURLcode NoEasyCall(CURL*, CURLoption, ...) {
    return CURLE_FAILED_INIT;
}
CURLcode NoInfo(CURL*, CURLINFO, ...) {
    return CURLE_FAILED_INIT;
}
void NoEasyCleanup(CURL*) {}
CURLM* NoMulti() {
    return nullptr;
}
CURLMcode NoMultiEasy(CURLM*, CURL*) {
    return CURLM_BAD_HANDLE;
}
// Reports no transfer running, so a caller's loop over running transfers stops at once.
CURLMcode NoPerform(CURLM*, int* running) {
    if (running) *running = 0;
    return CURLM_BAD_HANDLE;
}
// Returns no message and none left, so a loop over multi_info_read ends on its first call.
CURLMsg* NoInfoRead(CURLM*, int* left) {
    if (left) *left = 0;
    return nullptr;
}
CURLMcode NoPoll(CURLM*, curl_waitfd*, unsigned, int, int*) {
    return CURLM_BAD_HANDLE;
}
CURLMcode NoMultiCall(CURLM*) {
    return CURLM_BAD_HANDLE;
}
CURLSH* NoShare() {
    return nullptr;
}
CURLSHcode NoShareCall(CURLSH*, CURLSHoption, ...) {
    return CURLSHE_INVALID;
}
// Hands back the list it was given: a list built from null stays null, and NoFree is then given
// null.
curl_slist* NoAppend(curl_slist* list, const char*) {
    return list;
}
void NoFree(curl_slist*) {}

// Entries follow the order of CurlLibrary's fields: NoMultiEasy fills both add and remove, and
// NoMultiCall both wakeup and cleanup.
constexpr CurlLibrary kMissing = {NoGlobalInit, NoEasy,      NoEasyCall,  NoInfo,    NoEasyCleanup,
                                  NoMulti,      NoMultiEasy, NoMultiEasy, NoPerform, NoInfoRead,
                                  NoPoll,       NoMultiCall, NoMultiCall, NoShare,   NoShareCall,
                                  NoAppend,     NoFree};

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

CurlLibrary Load() {
    // Never closed: handles and threads may use it until the process ends.
    void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) return kMissing;
    CurlLibrary c{};
    // The chain of && stops at the first name not found, leaving the rest of c unset; c is then
    // never returned.
    const bool found = Find(library, "curl_global_init", &c.global_init) &&
                       Find(library, "curl_easy_init", &c.easy_init) &&
                       Find(library, "curl_easy_setopt", &c.easy_setopt) &&
                       Find(library, "curl_easy_getinfo", &c.easy_getinfo) &&
                       Find(library, "curl_easy_cleanup", &c.easy_cleanup) &&
                       Find(library, "curl_multi_init", &c.multi_init) &&
                       Find(library, "curl_multi_add_handle", &c.multi_add_handle) &&
                       Find(library, "curl_multi_remove_handle", &c.multi_remove_handle) &&
                       Find(library, "curl_multi_perform", &c.multi_perform) &&
                       Find(library, "curl_multi_info_read", &c.multi_info_read) &&
                       Find(library, "curl_multi_poll", &c.multi_poll) &&
                       Find(library, "curl_multi_wakeup", &c.multi_wakeup) &&
                       Find(library, "curl_multi_cleanup", &c.multi_cleanup) &&
                       Find(library, "curl_share_init", &c.share_init) &&
                       Find(library, "curl_share_setopt", &c.share_setopt) &&
                       Find(library, "curl_slist_append", &c.slist_append) &&
                       Find(library, "curl_slist_free_all", &c.slist_free_all);
    // A libcurl too old for one of these calls (multi_wakeup came in 7.68) is none at all.
    return found ? c : kMissing;
}

}  // namespace

const CurlLibrary& Curl() {
    // A static local is initialised once even when threads race: a second first caller waits until
    // Load returns.
    static const CurlLibrary library = Load();
    return library;
}

}  // namespace platform
