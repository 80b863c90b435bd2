// The internet API, in the shape of the Windows internet calls (WinINet, ANSI entry points):
// one synchronous request through three nested handles. On Windows these are the real calls;
// on Linux our own layer gives the same contract over libcurl.
//
// What callers rely on:
// - the platform keeps a process-wide cookie store (unless kFlagNoCookies), follows redirects
//   up to a bound (unless kFlagNoAutoRedirect), verifies certificates for HTTPS, ignores proxy
//   settings of the environment and pools connections across requests;
// - SendHttpRequest returns once the final response's headers have arrived (or it failed);
//   ReadInternetFile then delivers the body and reports 0 bytes at its end or on failure;
// - QueryHttpInfo with kQueryRawHeadersCrlf gives the final response's header block, zero
//   terminated; when the area is too small it fails, leaves the area alone and sets the length
//   to the size needed;
// - no request waits for ever, nor holds more than the limits allow: connecting, each wait for
//   a byte and the whole request are bounded (kTimeouts, kLimits), and a request is given up
//   as soon as the cancellation bound to its thread is raised;
// - when a call fails, LastInternetError says why, for the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using InternetHandle = void*;

constexpr uint32_t kOpenTypeDirect = 1;
constexpr uint32_t kOpenTypeProxy = 3;
constexpr uint32_t kServiceHttp = 3;

constexpr uint32_t kFlagReload = 0x80000000;
constexpr uint32_t kFlagNeedFile = 0x10;
constexpr uint32_t kFlagNoCookies = 0x80000;
constexpr uint32_t kFlagNoAutoRedirect = 0x200000;
constexpr uint32_t kFlagSecure = 0x800000;
constexpr uint32_t kFlagIgnoreRedirectToHttps = 0x4000;

constexpr uint32_t kQueryRawHeadersCrlf = 22;

// The one place the time limits are set, the same on every target.
struct InternetTimeouts {
    int connectMs;
    int receiveMs;  // the longest wait for the next byte, sending included
    int overallMs;  // the whole request, from opening it to the last byte, redirects included
};
constexpr InternetTimeouts kTimeouts{30000, 30000, 30000};

// The one place the size limits are set. A reply over them is a failed request; nothing past
// them is kept. The header limits are libcurl's own.
struct InternetLimits {
    size_t maxBodyBytes;
    size_t maxHeaderLine;
    size_t maxHeaderBlock;
};
constexpr InternetLimits kLimits{8u << 20, 100u << 10, 300u << 10};

// Why a request failed.
enum class InternetError {
    kNone,
    kNameNotResolved,
    kRefused,         // nothing listens there
    kConnectTimeout,  // no connection within the connect limit
    kTimedOut,        // the idle or the overall limit passed
    kReset,           // the connection broke before a reply came
    kCutShort,        // the reply ended before its announced end, or its framing broke
    kTooLarge,        // the reply's body or headers are over the limits
    kTooManyRedirects,
    kRefusedInput,  // the request itself could not be made (address, port, header text)
    kCancelled,
    kBadReply,  // what came back is not an HTTP reply
};

// Why the calling thread's last failed call failed; kNone when it did not.
InternetError LastInternetError();
void SetLastInternetError(InternetError error);

// Raised once, it ends every request of the threads bound to it: those running, at once, and
// those opened later, before they start. Shared by whoever may raise it and the bound thread.
class InternetCancel {
  public:
    void Cancel();
    bool Cancelled() const;
    // What a running request does to end itself early; returns a key for Remove. Runs at once
    // when the cancellation is raised already.
    int Add(std::function<void()> abort);  // the abort must not call back in
    void Remove(int key);

  private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    int nextKey_ = 0;
    std::vector<std::pair<int, std::function<void()>>> aborts_;
};

// Binds the calling thread's requests to `cancel` (null: to none).
void BindInternetCancel(std::shared_ptr<InternetCancel> cancel);
std::shared_ptr<InternetCancel> BoundInternetCancel();

InternetHandle OpenInternet(const char* agent, uint32_t accessType, const char* proxy,
                            const char* proxyBypass, uint32_t flags);
InternetHandle ConnectInternet(InternetHandle internet, const char* host, int port,
                               const char* userName, const char* password, uint32_t service,
                               uint32_t flags);
InternetHandle OpenHttpRequest(InternetHandle connection, const char* verb, const char* objectName,
                               const char* version, const char* referrer, const char** acceptTypes,
                               uint32_t flags);
bool SendHttpRequest(InternetHandle request, const char* headers, uint32_t headersLength,
                     const void* body, uint32_t bodyLength);
bool ReadInternetFile(InternetHandle request, void* buffer, uint32_t bytesToRead,
                      uint32_t* bytesRead);
bool QueryHttpInfo(InternetHandle request, uint32_t infoLevel, void* buffer, uint32_t* bufferLength,
                   uint32_t* index);
bool CloseInternetHandle(InternetHandle handle);

// Process-wide settings, read when a request is opened.

// Every connection goes to `address` ("host:port") instead of the host and port it was opened
// for; the request line, the Host header and everything else stay as built. Empty: off.
void SetConnectOverride(const std::string& address);
std::string ConnectOverride();

// Connections to `host` (as the address names it, any port) go to `address` instead, ahead of
// the override above: a test can make one host lead somewhere else, or nowhere. An empty
// address removes the entry.
void SetHostConnectOverride(const std::string& host, const std::string& address);
// Every entry, as "host" and "address" pairs.
std::vector<std::pair<std::string, std::string>> HostConnectOverrides();

// The time limits of every request opened from now on: kTimeouts unless set otherwise (a
// command-line option, or a test that wants a silent server to cost a second).
void SetTimeouts(InternetTimeouts timeouts);
InternetTimeouts CurrentTimeouts();

}  // namespace platform
