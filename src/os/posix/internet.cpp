// The internet API over libcurl, with the contract of the Windows calls (see internet.h).
//
// A request is driven by our own loop over a multi handle, so that sending returns once the
// final response's headers are in and each read takes only what has arrived, and so that every
// limit is kept here: the wait for the next byte, the whole request's time, the sizes, and a
// cancellation raised from another thread. Redirects are followed here rather than by libcurl,
// by the rules both targets share (redirect_policy.h), and because the request line must carry
// the target bytes as the caller built them (libcurl would re-encode a path, and a fixed
// request target would stay the same on every hop).
#include <chrono>
#include <cstring>

#include "emulation/redirect_policy.h"
#include "emulation/web_address.h"
#include "os/posix/curl_engine.h"
#include "os/posix/curl_library.h"
#include "os/posix/header_text.h"
#include "platform/internet.h"

namespace platform {
namespace {

constexpr int kLongestPollMs = 1000;

enum class Kind { kInternet, kConnection, kRequest };

struct Handle {
    explicit Handle(Kind k) : kind(k) {}
    virtual ~Handle() = default;
    Kind kind;
};

struct Internet : Handle {
    Internet() : Handle(Kind::kInternet) {}
    std::string agent;
    std::string proxy;           // host:port; empty for a direct connection
    bool proxyHttpOnly = false;  // the "http=" form: plain HTTP goes through it, HTTPS does not
};

struct Connection : Handle {
    Connection() : Handle(Kind::kConnection) {}
    Internet settings;
    std::string host;
    int port = 80;
};

struct Request : Handle {
    Request() : Handle(Kind::kRequest) {}
    Internet settings;
    Hop first, hop;
    uint32_t flags = 0;
    InternetTimeouts timeouts{};
    long long deadlineMs = 0;
    std::shared_ptr<InternetCancel> cancel;
    int cancelKey = 0;

    CurlTransfer transfer;
    bool added = false;
    curl_slist* headers = nullptr;
    curl_slist* connectToList = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};

    // The hop in progress. Its header lines are read once, as they arrive.
    ReplyHeaders reply;
    bool discardBody = false;
    bool connected = false;
    long long lastByteMs = 0;
    unsigned long long arrivals = 0;  // callbacks so far: a round that saw one made progress
    size_t headerBytes = 0;           // every header line of the hop, 1xx blocks included

    // The final response.
    std::string finalBlock;
    std::string pending;
    size_t pendingAt = 0;
    size_t bodyBytes = 0;
    bool done = false;
    bool failed = false;
    InternetError error = InternetError::kNone;
};

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the request as failed; the first reason given is the one kept.
void Fail(Request& r, InternetError error) {
    if (r.error == InternetError::kNone) r.error = error;
    r.done = r.failed = true;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    Request& r = *static_cast<Request*>(user);
    const size_t length = size * count;
    r.lastByteMs = NowMs();
    r.arrivals++;
    r.headerBytes += length;
    if (length > kLimits.maxHeaderLine || r.headerBytes > kLimits.maxHeaderBlock) {
        Fail(r, InternetError::kTooLarge);
        return 0;
    }
    // Trailers after the body are no part of the reply's headers.
    if (!r.reply.complete) AddHeaderLine(r.reply, std::string(data, length));
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Request& r = *static_cast<Request*>(user);
    const size_t length = size * count;
    r.lastByteMs = NowMs();
    r.arrivals++;
    if (r.discardBody) return length;
    r.bodyBytes += length;
    if (r.bodyBytes > kLimits.maxBodyBytes) {
        Fail(r, InternetError::kTooLarge);
        return 0;
    }
    r.pending.append(data, length);
    return length;
}

int OnConnected(void* user, char*, char*, int, int) {
    Request& r = *static_cast<Request*>(user);
    r.connected = true;
    r.lastByteMs = NowMs();
    r.arrivals++;
    return CURL_PREREQFUNC_OK;
}

bool ViaProxy(const Request& r) {
    return !r.settings.proxy.empty() && !(r.settings.proxyHttpOnly && r.hop.address.secure);
}

// The request line's target: the caller's bytes, in absolute form when a proxy relays it.
std::string RequestTarget(const Request& r) {
    const WebAddress& a = r.hop.address;
    if (!ViaProxy(r) || a.secure) return a.target;
    std::string origin = "http://" + a.host;
    if (a.port != 80) origin += ":" + std::to_string(a.port);
    return origin + a.target;
}

void SetMethod(Request& r) {
    CURL* e = r.transfer.easy;
    Curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, nullptr);
    if (r.hop.verb == "GET" && r.hop.body.empty()) {
        Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
        return;
    }
    // Every other verb carries a Content-Length, HEAD included, as WinINet sends them. libcurl
    // would not send a body with HEAD, so HEAD goes as a custom verb and its reply is taken as
    // ending with its headers.
    Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.hop.body.size()));
    Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.hop.body.data());
    if (r.hop.verb != "POST") Curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.hop.verb.c_str());
}

// The target as libcurl's address parser accepts it. The request line does not come from it
// (the request target does); it is what cookie paths are matched against.
std::string ParsableTarget(const std::string& target) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : target) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || c == '#') {
            result += '%';
            result += kHex[b >> 4];
            result += kHex[b & 0xF];
        } else {
            result += c;
        }
    }
    return result;
}

long long RemainingMs(const Request& r) {
    const long long left = r.deadlineMs - NowMs();
    return left > 0 ? left : 0;
}

void Configure(Request& r, const std::string& target) {
    CURL* e = r.transfer.easy;
    const std::string url = Origin(r.hop.address) + ParsableTarget(r.hop.address.target);
    Curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    Curl().easy_setopt(e, CURLOPT_REQUEST_TARGET, target.c_str());
    Curl().easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, r.curlError);
    // Direct unless a proxy was given: proxy settings of the environment are not ours to use.
    const std::string proxy = ViaProxy(r) ? "http://" + r.settings.proxy : std::string();
    Curl().easy_setopt(e, CURLOPT_PROXY, proxy.c_str());
    Curl().easy_setopt(e, CURLOPT_NOPROXY, "");
    Curl().easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Curl().easy_setopt(e, CURLOPT_CONNECT_TO, r.connectToList);
    long long connectMs = r.timeouts.connectMs;
    if (connectMs > RemainingMs(r)) connectMs = RemainingMs(r) > 0 ? RemainingMs(r) : 1;
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
    Curl().easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
    // Once per handle: the engine stays on, and every call would queue another file.
    if (r.hop.cookies && !r.transfer.cookieEngineOn) {
        Curl().easy_setopt(e, CURLOPT_COOKIEFILE, "");
        r.transfer.cookieEngineOn = true;
    }
    SetMethod(r);
    Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    Curl().easy_setopt(e, CURLOPT_HEADERDATA, &r);
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, &r);
    Curl().easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    Curl().easy_setopt(e, CURLOPT_PREREQDATA, &r);
}

void StartHop(Request& r) {
    r.reply = ReplyHeaders();
    r.discardBody = false;
    r.connected = false;
    r.headerBytes = 0;
    r.done = r.failed = false;
    r.lastByteMs = NowMs();
    r.curlError[0] = 0;
    if (r.added) {
        Curl().multi_remove_handle(r.transfer.multi, r.transfer.easy);
        r.added = false;
        // Every hop on a handle of its own (see curl_engine.cpp).
        if (!RenewCurlEasy(r.transfer)) {
            Fail(r, InternetError::kRefusedInput);
            return;
        }
    }
    Curl().slist_free_all(r.headers);
    const bool hasBody = !(r.hop.verb == "GET" && r.hop.body.empty());
    r.headers =
        HeaderList(r.settings.agent, hasBody ? static_cast<long long>(r.hop.body.size()) : -1,
                   r.hop.headers.data(), static_cast<uint32_t>(r.hop.headers.size()));
    Configure(r, RequestTarget(r));
    r.added = Curl().multi_add_handle(r.transfer.multi, r.transfer.easy) == CURLM_OK;
    if (!r.added) Fail(r, InternetError::kRefusedInput);
}

InternetError ErrorOf(const Request& r, CURLcode code) {
    const bool chunks = std::strstr(r.curlError, "Chunk") != nullptr;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return InternetError::kNameNotResolved;
        case CURLE_COULDNT_CONNECT:
            return InternetError::kRefused;
        case CURLE_OPERATION_TIMEDOUT:
            return r.connected ? InternetError::kTimedOut : InternetError::kConnectTimeout;
        case CURLE_PARTIAL_FILE:
            return InternetError::kCutShort;
        case CURLE_RECV_ERROR:
            return chunks ? InternetError::kCutShort : InternetError::kReset;
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return InternetError::kReset;
        case CURLE_OUT_OF_MEMORY:
        case CURLE_FILESIZE_EXCEEDED:
            return InternetError::kTooLarge;
        case CURLE_TOO_MANY_REDIRECTS:
            return InternetError::kTooManyRedirects;
        case CURLE_URL_MALFORMAT:
            return InternetError::kRefusedInput;
        default:
            return InternetError::kBadReply;
    }
}

// One round of work on the transfer: whatever the network has, or, when it had nothing, a wait
// of at most a second. A round that brought something returns at once, so that a caller who
// now has what it waited for (the headers of a HEAD reply, the first bytes of a body that
// pauses) is not held up by a wait for more.
void Pump(Request& r) {
    if (r.cancel && r.cancel->Cancelled()) {
        Fail(r, InternetError::kCancelled);
        return;
    }
    if (NowMs() >= r.deadlineMs) {
        Fail(r, r.connected ? InternetError::kTimedOut : InternetError::kConnectTimeout);
        return;
    }
    const unsigned long long before = r.arrivals;
    int running = 0;
    Curl().multi_perform(r.transfer.multi, &running);
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(r.transfer.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        if (message->data.result == CURLE_OK) {
            r.done = true;
        } else {
            Fail(r, ErrorOf(r, message->data.result));
        }
    }
    if (r.done || r.arrivals != before) return;
    const long long quiet = NowMs() - r.lastByteMs;
    if (r.connected && quiet >= r.timeouts.receiveMs) {
        Fail(r, InternetError::kTimedOut);
        return;
    }
    long long wait = r.connected ? r.timeouts.receiveMs - quiet : kLongestPollMs;
    if (wait > kLongestPollMs) wait = kLongestPollMs;
    if (wait > RemainingMs(r)) wait = RemainingMs(r);
    Curl().multi_poll(r.transfer.multi, nullptr, 0, static_cast<int>(wait), nullptr);
}

// Moves the request on to the redirect's target; false when this response is the final one.
bool FollowRedirect(Request& r, int& redirects) {
    if (r.flags & kFlagNoAutoRedirect) return false;
    Hop next = r.hop;
    switch (NextHop(r.first, r.reply.status, r.reply.location, redirects, next)) {
        case RedirectStep::kFinal:
            return false;
        case RedirectStep::kTooMany:
            Fail(r, InternetError::kTooManyRedirects);
            return false;
        case RedirectStep::kFollow:
            break;
    }
    // The redirect's own body is read and dropped, so that its connection can be used again.
    // A reply without one (to HEAD) is left as it is: its connection is closed with its handle.
    if (ReplyHasBody(r.hop.verb, r.reply.status)) {
        r.discardBody = true;
        while (!r.done) Pump(r);
        if (r.failed &&
            (r.error == InternetError::kCancelled || r.error == InternetError::kTimedOut)) {
            return false;
        }
        r.error = InternetError::kNone;
    }
    r.pending.clear();
    r.pendingAt = 0;
    r.hop = next;
    redirects++;
    return true;
}

void CloseRequest(Request* r) {
    if (r->cancel) r->cancel->Remove(r->cancelKey);
    if (r->added) Curl().multi_remove_handle(r->transfer.multi, r->transfer.easy);
    if (r->transfer.easy || r->transfer.multi) ReturnCurlTransfer(r->transfer);
    Curl().slist_free_all(r->headers);
    Curl().slist_free_all(r->connectToList);
    delete r;
}

template <typename T>
T* As(InternetHandle handle, Kind kind) {
    Handle* h = static_cast<Handle*>(handle);
    return h && h->kind == kind ? static_cast<T*>(h) : nullptr;
}

}  // namespace

InternetHandle OpenInternet(const char* agent, uint32_t accessType, const char* proxy, const char*,
                            uint32_t) {
    Internet* internet = new Internet;
    internet->agent = agent ? agent : "";
    if (accessType == kOpenTypeProxy && proxy && *proxy) {
        std::string text = proxy;
        if (StartsWithNoCase(text, "http=")) {
            internet->proxyHttpOnly = true;
            text.erase(0, 5);
        }
        if (StartsWithNoCase(text, "http://")) text.erase(0, 7);
        internet->proxy = text;
    }
    return internet;
}

InternetHandle ConnectInternet(InternetHandle internet, const char* host, int port, const char*,
                               const char*, uint32_t service, uint32_t) {
    Internet* parent = As<Internet>(internet, Kind::kInternet);
    if (!parent || !host || !*host || service != kServiceHttp || port < 0 || port > 65535) {
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    Connection* connection = new Connection;
    connection->settings = *parent;
    connection->host = host;
    connection->port = port;
    return connection;
}

InternetHandle OpenHttpRequest(InternetHandle connection, const char* verb, const char* objectName,
                               const char*, const char*, const char**, uint32_t flags) {
    Connection* parent = As<Connection>(connection, Kind::kConnection);
    if (!parent) {
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    Request* r = new Request;
    r->settings = parent->settings;
    WebAddress& address = r->first.address;
    address.secure = (flags & kFlagSecure) != 0;
    address.host = parent->host;
    // Port 0 stands for the scheme's default, as on Windows.
    address.port = parent->port ? parent->port : address.secure ? 443 : 80;
    address.target = objectName && *objectName ? objectName : "/";
    if (address.target[0] != '/') address.target = "/" + address.target;
    r->first.verb = verb && *verb ? verb : "GET";
    r->first.cookies = !(flags & kFlagNoCookies);
    r->flags = flags;
    r->timeouts = CurrentTimeouts();
    r->deadlineMs = NowMs() + r->timeouts.overallMs;
    // libcurl takes the first entry that fits, so the hosts of their own go ahead.
    for (const auto& entry : HostConnectOverrides()) {
        r->connectToList =
            Curl().slist_append(r->connectToList, (entry.first + "::" + entry.second).c_str());
    }
    const std::string override = ConnectOverride();
    if (!override.empty()) {
        r->connectToList = Curl().slist_append(r->connectToList, ("::" + override).c_str());
    }
    r->transfer = TakeCurlTransfer();
    if (!r->transfer.easy) {
        CloseRequest(r);
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    r->cancel = BoundInternetCancel();
    if (r->cancel) {
        CURLM* multi = r->transfer.multi;
        r->cancelKey = r->cancel->Add([multi] { Curl().multi_wakeup(multi); });
    }
    return r;
}

bool SendHttpRequest(InternetHandle request, const char* headers, uint32_t headersLength,
                     const void* body, uint32_t bodyLength) {
    Request* r = As<Request>(request, Kind::kRequest);
    if (!r || r->added) {
        SetLastInternetError(InternetError::kRefusedInput);
        return false;
    }
    if (headers) r->first.headers.assign(headers, headersLength);
    if (body && bodyLength) r->first.body.assign(static_cast<const char*>(body), bodyLength);
    r->hop = r->first;
    int redirects = 0;
    do {
        StartHop(*r);
        while (!r->reply.complete && !r->done) Pump(*r);
    } while (r->reply.complete && FollowRedirect(*r, redirects));
    if (r->reply.complete) r->finalBlock = std::move(r->reply.block);
    if (!r->reply.complete || r->error != InternetError::kNone) {
        Fail(*r, r->error == InternetError::kNone ? InternetError::kBadReply : r->error);
        SetLastInternetError(r->error);
        return false;
    }
    curl_off_t announced = -1;
    Curl().easy_getinfo(r->transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (!ReplyHasBody(r->hop.verb, r->reply.status)) {
        r->done = true;
    } else if (announced > static_cast<curl_off_t>(kLimits.maxBodyBytes)) {
        Fail(*r, InternetError::kTooLarge);
    }
    return true;
}

bool ReadInternetFile(InternetHandle request, void* buffer, uint32_t bytesToRead,
                      uint32_t* bytesRead) {
    Request* r = As<Request>(request, Kind::kRequest);
    *bytesRead = 0;
    if (!r || !r->added) {
        SetLastInternetError(InternetError::kRefusedInput);
        return false;
    }
    while (r->pendingAt == r->pending.size() && !r->done) Pump(*r);
    // What arrived before a failure is not handed over: the reply is not whole.
    if (r->failed) {
        SetLastInternetError(r->error == InternetError::kReset ? InternetError::kCutShort
                                                               : r->error);
        return false;
    }
    size_t n = r->pending.size() - r->pendingAt;
    if (n > bytesToRead) n = bytesToRead;
    std::memcpy(buffer, r->pending.data() + r->pendingAt, n);
    r->pendingAt += n;
    if (r->pendingAt == r->pending.size()) {
        r->pending.clear();
        r->pendingAt = 0;
    }
    *bytesRead = static_cast<uint32_t>(n);
    return true;
}

bool QueryHttpInfo(InternetHandle request, uint32_t infoLevel, void* buffer, uint32_t* bufferLength,
                   uint32_t*) {
    Request* r = As<Request>(request, Kind::kRequest);
    if (!r || infoLevel != kQueryRawHeadersCrlf || r->finalBlock.empty()) return false;
    const uint32_t needed = static_cast<uint32_t>(r->finalBlock.size()) + 1;
    if (!buffer || *bufferLength < needed) {
        *bufferLength = needed;
        return false;
    }
    std::memcpy(buffer, r->finalBlock.c_str(), needed);
    *bufferLength = needed - 1;
    return true;
}

bool CloseInternetHandle(InternetHandle handle) {
    Handle* h = static_cast<Handle*>(handle);
    if (!h) return false;
    if (h->kind == Kind::kRequest) {
        CloseRequest(static_cast<Request*>(h));
    } else {
        delete h;
    }
    return true;
}

}  // namespace platform
