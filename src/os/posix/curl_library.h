// libcurl, loaded on the first request rather than with the program: its libraries (thirty
// shared objects with TLS, compression and names) would otherwise be mapped and relocated
// before the window's first picture and counted in every process that never goes online.
// The package must still depend on libcurl: nothing links it for the dependency tools to see.
#pragma once

#include <curl/curl.h>

namespace platform {

// The libcurl calls the internet layer makes, under their names without "curl_".
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* easy);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs,
                            int* ready);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLSH* (*share_init)();
    CURLSHcode (*share_setopt)(CURLSH* share, CURLSHoption option, ...);
    curl_slist* (*slist_append)(curl_slist* list, const char* line);
    void (*slist_free_all)(curl_slist* list);
};

// libcurl, loaded by the first call from any thread. Where it cannot be loaded, every call
// fails as libcurl's own do when out of memory (no handle, no list), so requests fail.
const CurlLibrary& Curl();

}  // namespace platform
