// The real WinINet, looked up by name in "wininet.dll" on first use (system_functions.h).
//
// Beyond plain pass-through: the time limits are set as options on every request handle (on
// the internet handle they have no effect, at least under Wine); a connect override points the
// connection elsewhere while the Host header keeps the original host; and redirects are
// followed here, by the rules both targets share (redirect_policy.h).
//
// A request's blocking calls (the send, its redirects and the reading of the whole body) run on
// a thread of the request's own, while the caller waits for them at most until the request's
// deadline or its cancellation. Closing a request's handle from another thread is how WinINet
// ends a call in progress; Wine does not end it that way (a call that is receiving goes on
// until the server stops or its receive limit passes), so the caller does not wait for it: it
// closes the handles, reports the request as failed, and the thread ends by itself when its
// call returns.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulation/redirect_policy.h"
#include "emulation/web_address.h"
#include "os/win32/system_functions.h"
#include "platform/internet.h"

namespace platform {
namespace {

static_assert(kOpenTypeDirect == INTERNET_OPEN_TYPE_DIRECT, "");
static_assert(kOpenTypeProxy == INTERNET_OPEN_TYPE_PROXY, "");
static_assert(kServiceHttp == INTERNET_SERVICE_HTTP, "");
static_assert(kFlagReload == INTERNET_FLAG_RELOAD, "");
static_assert(kFlagNeedFile == INTERNET_FLAG_NEED_FILE, "");
static_assert(kFlagNoCookies == INTERNET_FLAG_NO_COOKIES, "");
static_assert(kFlagNoAutoRedirect == INTERNET_FLAG_NO_AUTO_REDIRECT, "");
static_assert(kFlagSecure == INTERNET_FLAG_SECURE, "");
static_assert(kFlagIgnoreRedirectToHttps == INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS, "");
static_assert(kQueryRawHeadersCrlf == HTTP_QUERY_RAW_HEADERS_CRLF, "");

const SystemFunctions& Api() {
    return System();
}

// How much earlier than asked a timer may fire.
constexpr long long kTimerSlackMs = 50;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

InternetError ErrorOf(DWORD code) {
    switch (code) {
        case ERROR_INTERNET_NAME_NOT_RESOLVED:
            return InternetError::kNameNotResolved;
        case ERROR_INTERNET_CANNOT_CONNECT:
            return InternetError::kRefused;
        case ERROR_INTERNET_TIMEOUT:
        case WSAETIMEDOUT:  // what Wine reports when a read waited past its limit
            return InternetError::kTimedOut;
        case ERROR_INTERNET_CONNECTION_ABORTED:
        case ERROR_INTERNET_CONNECTION_RESET:
        case WSAECONNRESET:
        case WSAECONNABORTED:
            return InternetError::kReset;
        case ERROR_INTERNET_OPERATION_CANCELLED:
            return InternetError::kCancelled;
        case ERROR_INTERNET_INVALID_URL:
        case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        case ERROR_INVALID_PARAMETER:
            return InternetError::kRefusedInput;
        default:
            return InternetError::kBadReply;
    }
}

// Wine gives a connection that a server closed while it sat in the pool to the next request
// and does not try again when that fails. Where a finished reply may have left a connection in
// the pool (HTTP/1.1, no "Connection: close"), a request that then fails before any reply byte
// is sent once more, on a fresh connection, as libcurl does.
class PooledConnections {
  public:
    void Left(const std::string& server) {
        std::lock_guard<std::mutex> lock(mutex_);
        int& count = idle_[server];
        if (count < kMostPerServer) count++;
    }
    // True when the next request to `server` may be sent on a pooled connection.
    bool Take(const std::string& server) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = idle_.find(server);
        if (found == idle_.end() || found->second == 0) return false;
        found->second--;
        return true;
    }

  private:
    static constexpr int kMostPerServer = 8;
    std::mutex mutex_;
    std::map<std::string, int> idle_;
};

PooledConnections& Pool() {
    static PooledConnections* pool = new PooledConnections;  // threads may outlive statics
    return *pool;
}

enum class Kind { kInternet, kConnection, kRequest };

// A WinINet internet or connection handle, closed when its last holder lets go: a request's
// thread may go on with the caller's handles after the caller has closed its own.
struct RawHandle {
    explicit RawHandle(HINTERNET h) : handle(h) {}
    ~RawHandle() {
        if (handle) Api().InternetCloseHandle(handle);
    }
    RawHandle(const RawHandle&) = delete;
    RawHandle& operator=(const RawHandle&) = delete;
    HINTERNET handle;
};
using RawRef = std::shared_ptr<RawHandle>;

// What a request's thread and its caller share. The raw handles are closed once: by the thread
// when it is done with them, or by a caller who gives up while the thread is in a call (the
// way to end that call); a handle the thread is not using stays valid for it to close, so
// that it never calls with a handle value that may have been given to another request.
struct Work {
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool givenUp = false;
    bool inCall = false;                // the thread is in a call on `raw`
    HINTERNET raw = nullptr;            // the request of the current hop
    HINTERNET ownConnection = nullptr;  // a connection opened for a redirect elsewhere

    // Set by the thread before it finishes.
    InternetError error = InternetError::kNone;
    std::string body;
};

// Our handles wrap WinINet's: a request that follows a redirect to another host needs a
// connection of its own, and the caller keeps the one handle it was given.
struct Handle {
    explicit Handle(Kind k) : kind(k) {}
    Kind kind;
    RawRef raw;          // internet and connection handles
    RawRef internet;     // connection and request: the internet handle above
    WebAddress address;  // connection: host and port asked for
    // The request.
    Hop first;
    std::string referrer;
    std::vector<std::string> acceptTypes;  // kept for the requests of its redirects
    RawRef connection;                     // the connection it was opened on
    uint32_t baseFlags = 0;                // the caller's flags but those each hop sets for itself
    bool noRedirect = false;
    long long deadlineMs = 0;
    InternetTimeouts timeouts{};
    std::shared_ptr<InternetCancel> cancel;
    std::shared_ptr<Work> work = std::make_shared<Work>();
    bool sent = false;
    size_t readAt = 0;
};

// Where the connection for an address really goes: the address, or an override's.
void ConnectTarget(const WebAddress& address, std::string& host, int& port) {
    host = address.host;
    port = address.port;
    std::string target = ConnectOverride();
    for (const auto& entry : HostConnectOverrides()) {
        if (_stricmp(entry.first.c_str(), address.host.c_str()) == 0) target = entry.second;
    }
    const size_t colon = target.rfind(':');
    if (!target.empty() && colon != std::string::npos) {
        host = target.substr(0, colon);
        port = std::atoi(target.c_str() + colon + 1);
    }
}

std::string ServerKey(const WebAddress& address) {
    std::string host;
    int port = 0;
    ConnectTarget(address, host, port);
    return host + ":" + std::to_string(port) + (address.secure ? "s" : "");
}

HINTERNET Connect(HINTERNET internet, const WebAddress& address) {
    std::string host;
    int port = 0;
    ConnectTarget(address, host, port);
    return Api().InternetConnectA(internet, host.c_str(), static_cast<INTERNET_PORT>(port), "", "",
                                  INTERNET_SERVICE_HTTP, 0, 0);
}

// The Host header value for an address, with its port unless it is the scheme's default.
std::string HostHeader(const WebAddress& address) {
    std::string value = address.host;
    if (address.port != (address.secure ? 443 : 80)) value += ":" + std::to_string(address.port);
    return value;
}

// Each wait within the request's limits, and none past what is left of its time.
void SetWaitLimits(HINTERNET request, const Handle& r) {
    const long long left = std::max(1LL, r.deadlineMs - NowMs());
    DWORD connect = static_cast<DWORD>(std::min<long long>(r.timeouts.connectMs, left));
    DWORD receive = static_cast<DWORD>(std::min<long long>(r.timeouts.receiveMs, left));
    Api().InternetSetOptionA(request, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    Api().InternetSetOptionA(request, INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
    Api().InternetSetOptionA(request, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

// A request handle for one hop. Redirects are followed here, not by WinINet: under Wine it
// follows a redirect loop for ever. Each hop speaks TLS or not as its own address says, and
// takes part in the cookie store as the hop says.
HINTERNET OpenRaw(HINTERNET connection, const Handle& r, const Hop& hop) {
    uint32_t flags = r.baseFlags | INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (hop.address.secure) flags |= INTERNET_FLAG_SECURE;
    if (!hop.cookies) flags |= INTERNET_FLAG_NO_COOKIES;
    std::vector<LPCSTR> accept;
    for (const std::string& type : r.acceptTypes) accept.push_back(type.c_str());
    accept.push_back(nullptr);
    HINTERNET raw = Api().HttpOpenRequestA(
        connection, hop.verb.c_str(), hop.address.target.c_str(), "HTTP/1.1", r.referrer.c_str(),
        r.acceptTypes.empty() ? nullptr : accept.data(), flags, 0);
    if (!raw) return nullptr;
    SetWaitLimits(raw, r);
    if (!ConnectOverride().empty() || !HostConnectOverrides().empty()) {
        const std::string line = "Host: " + HostHeader(hop.address) + "\r\n";
        Api().HttpAddRequestHeadersA(raw, line.c_str(), static_cast<DWORD>(-1),
                                     HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
    }
    return raw;
}

std::string QueryText(HINTERNET raw, DWORD level) {
    char buffer[4096];
    DWORD length = sizeof buffer;
    if (!Api().HttpQueryInfoA(raw, level, buffer, &length, nullptr)) return std::string();
    return std::string(buffer, length);
}

bool NoCaseEquals(const std::string& a, const char* b) {
    return _stricmp(a.c_str(), b) == 0;
}

// What the thread does for a request: every hop, then the whole body, each blocking call made
// without a lock, and nothing more once the caller has given up.
class Worker {
  public:
    Worker(const Handle& r, std::shared_ptr<Work> work) : r_(r), work_(std::move(work)) {}

    void Run() {
        const InternetError error = Fetch();
        std::lock_guard<std::mutex> lock(work_->mutex);
        work_->error = error;
        work_->finished = true;
        if (work_->givenUp) CloseRawLocked();
        work_->changed.notify_all();
    }

  private:
    bool GivenUp() {
        std::lock_guard<std::mutex> lock(work_->mutex);
        return work_->givenUp;
    }

    // The raw request of the current hop for one call, or null once the caller has given up;
    // EndCall after the call.
    HINTERNET BeginCall() {
        std::lock_guard<std::mutex> lock(work_->mutex);
        if (work_->givenUp) return nullptr;
        work_->inCall = true;
        return work_->raw;
    }
    void EndCall() {
        std::lock_guard<std::mutex> lock(work_->mutex);
        work_->inCall = false;
    }
    size_t HeaderBlockSize() {
        DWORD length = 0;
        HINTERNET raw = BeginCall();
        if (raw) Api().HttpQueryInfoA(raw, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &length, nullptr);
        EndCall();
        return length;
    }

    std::string Query(DWORD level) {
        HINTERNET raw = BeginCall();
        const std::string text = raw ? QueryText(raw, level) : std::string();
        EndCall();
        return text;
    }

    void CloseRawLocked() {
        if (work_->raw) Api().InternetCloseHandle(work_->raw);
        if (work_->ownConnection) Api().InternetCloseHandle(work_->ownConnection);
        work_->raw = work_->ownConnection = nullptr;
    }

    InternetError Failure() {
        if (GivenUp()) return InternetError::kCancelled;
        const DWORD code = GetLastError();
        return code == ERROR_SUCCESS ? InternetError::kBadReply : ErrorOf(code);
    }

    // Sends the hop on the current raw request; once more on a fresh connection when the one
    // it went out on may have been a pooled one that the server had closed.
    bool Send(const Hop& hop) {
        const std::string server = ServerKey(hop.address);
        const bool maybePooled = Pool().Take(server);
        for (int attempt = 0;; attempt++) {
            std::string headers = hop.headers, body = hop.body;
            const long long startMs = NowMs();
            HINTERNET raw = BeginCall();
            const BOOL sent = raw && Api().HttpSendRequestA(raw, headers.c_str(),
                                                            static_cast<DWORD>(headers.size()),
                                                            body.empty() ? nullptr : &body[0],
                                                            static_cast<DWORD>(body.size()));
            DWORD code = GetLastError();
            EndCall();
            if (!raw) return false;
            if (sent) return true;
            const bool broken = code == ERROR_INTERNET_CONNECTION_ABORTED ||
                                code == ERROR_INTERNET_CONNECTION_RESET;
            // Wine reports a wait for the reply's headers that ran out as a broken connection;
            // one that broke only after the whole receive limit is that limit passing.
            const long long limitMs =
                std::min<long long>(r_.timeouts.receiveMs, std::max(1LL, r_.deadlineMs - startMs));
            if (broken && NowMs() - startMs >= limitMs - kTimerSlackMs) {
                code = ERROR_INTERNET_TIMEOUT;
            }
            const bool stale = broken || code == ERROR_HTTP_INVALID_SERVER_RESPONSE;
            if (!maybePooled || attempt > 0 || !stale || code == ERROR_INTERNET_TIMEOUT ||
                !Reopen(hop)) {
                SetLastError(code);
                return false;
            }
        }
    }

    // A new raw request for `hop` in place of the current one, on the connection in use.
    bool Reopen(const Hop& hop) {
        HINTERNET connection;
        {
            std::lock_guard<std::mutex> lock(work_->mutex);
            if (work_->givenUp) return false;
            connection = work_->ownConnection ? work_->ownConnection : r_.connection->handle;
        }
        HINTERNET raw = OpenRaw(connection, r_, hop);
        std::lock_guard<std::mutex> lock(work_->mutex);
        if (!raw || work_->givenUp) {
            if (raw) Api().InternetCloseHandle(raw);
            return false;
        }
        Api().InternetCloseHandle(work_->raw);
        work_->raw = raw;
        return true;
    }

    // Moves on to the hop a redirect points to; false when the reply is final or it failed.
    bool Redirect(const Hop& hop, Hop& next, int& redirects, InternetError& error) {
        if (r_.noRedirect || GivenUp()) return false;
        const long status = std::atol(Query(HTTP_QUERY_STATUS_CODE).c_str());
        next = hop;
        switch (NextHop(r_.first, status, Query(HTTP_QUERY_LOCATION), redirects, next)) {
            case RedirectStep::kFinal:
                return false;
            case RedirectStep::kTooMany:
                error = InternetError::kTooManyRedirects;
                return false;
            case RedirectStep::kFollow:
                break;
        }
        if (ReplyHasBody(hop.verb, status)) Drain();
        redirects++;
        const bool sameServer = next.address.host == hop.address.host &&
                                next.address.port == hop.address.port &&
                                next.address.secure == hop.address.secure;
        if (sameServer) return Reopen(next);
        if (GivenUp()) return false;
        HINTERNET connection = Connect(r_.internet->handle, next.address);
        if (!connection) {
            error = Failure();
            return false;
        }
        HINTERNET opened = OpenRaw(connection, r_, next);
        std::lock_guard<std::mutex> lock(work_->mutex);
        if (!opened || work_->givenUp) {
            if (opened) Api().InternetCloseHandle(opened);
            Api().InternetCloseHandle(connection);
            error = work_->givenUp ? InternetError::kCancelled : InternetError::kBadReply;
            return false;
        }
        Api().InternetCloseHandle(work_->raw);
        if (work_->ownConnection) Api().InternetCloseHandle(work_->ownConnection);
        work_->raw = opened;
        work_->ownConnection = connection;
        return true;
    }

    void Drain() {
        char buffer[4096];
        size_t total = 0;
        for (;;) {
            DWORD read = 0;
            HINTERNET raw = BeginCall();
            const BOOL ok = raw && Api().InternetReadFile(raw, buffer, sizeof buffer, &read);
            EndCall();
            if (!ok || read == 0) return;
            total += read;
            if (total > kLimits.maxBodyBytes) return;
        }
    }

    // The whole body, within the size limit; false with the reason when it is not whole.
    InternetError ReadBody(const Hop& hop, std::string& body) {
        const std::string announced = Query(HTTP_QUERY_CONTENT_LENGTH);
        const bool chunked = NoCaseEquals(Query(HTTP_QUERY_TRANSFER_ENCODING), "chunked");
        if (!announced.empty() && !chunked &&
            std::strtoull(announced.c_str(), nullptr, 10) > kLimits.maxBodyBytes) {
            return InternetError::kTooLarge;
        }
        const long status = std::atol(Query(HTTP_QUERY_STATUS_CODE).c_str());
        if (!ReplyHasBody(hop.verb, status)) return InternetError::kNone;
        char buffer[16384];
        for (;;) {
            DWORD read = 0;
            HINTERNET raw = BeginCall();
            const BOOL ok = raw && Api().InternetReadFile(raw, buffer, sizeof buffer, &read);
            const DWORD code = GetLastError();
            EndCall();
            if (!ok) {
                SetLastError(code);
                const InternetError error = Failure();
                return error == InternetError::kTimedOut || error == InternetError::kCancelled
                           ? error
                           : InternetError::kCutShort;
            }
            if (read == 0) break;
            if (read > kLimits.maxBodyBytes - body.size()) return InternetError::kTooLarge;
            body.append(buffer, read);
            if (GivenUp()) return InternetError::kCancelled;
        }
        // Wine ends a body whose connection closed early as if it were whole.
        if (!announced.empty() && !chunked &&
            std::strtoull(announced.c_str(), nullptr, 10) != body.size()) {
            return InternetError::kCutShort;
        }
        const std::string version = Query(HTTP_QUERY_VERSION);
        const std::string connection = Query(HTTP_QUERY_CONNECTION);
        if (NoCaseEquals(version, "HTTP/1.1") ? !NoCaseEquals(connection, "close")
                                              : NoCaseEquals(connection, "keep-alive")) {
            Pool().Left(ServerKey(hop.address));
        }
        return InternetError::kNone;
    }

    InternetError Fetch() {
        Hop hop = r_.first;
        int redirects = 0;
        for (;;) {
            if (!Send(hop)) return Failure();
            // Wine takes a connection closed before any reply byte for an empty reply.
            if (std::atol(Query(HTTP_QUERY_STATUS_CODE).c_str()) == 0) {
                return GivenUp() ? InternetError::kCancelled : InternetError::kReset;
            }
            // The header limit libcurl keeps while reading, kept here once WinINet has read
            // them (it cuts each line to about 4 KB, so only their number can pass it).
            if (HeaderBlockSize() > kLimits.maxHeaderBlock) return InternetError::kTooLarge;
            Hop next;
            InternetError error = InternetError::kNone;
            if (!Redirect(hop, next, redirects, error)) {
                if (error != InternetError::kNone) return error;
                break;
            }
            hop = next;
        }
        if (GivenUp()) return InternetError::kCancelled;
        std::string body;
        const InternetError error = ReadBody(hop, body);
        std::lock_guard<std::mutex> lock(work_->mutex);
        work_->body.swap(body);
        return error;
    }

    const Handle& r_;
    std::shared_ptr<Work> work_;
};

Handle* As(InternetHandle handle, Kind kind) {
    Handle* h = static_cast<Handle*>(handle);
    return h && h->kind == kind ? h : nullptr;
}

// Waits for the request's thread until it is done, the deadline passes or the request is
// cancelled; in the two last cases the handles are closed and the thread left to end alone.
InternetError Await(Handle& r) {
    Work& work = *r.work;
    std::shared_ptr<Work> shared = r.work;
    int key = 0;
    if (r.cancel) {
        key = r.cancel->Add([shared] {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->changed.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(work.mutex);
    const auto deadline =
        std::chrono::steady_clock::time_point(std::chrono::milliseconds(r.deadlineMs));
    const bool cancelled = [&] {
        for (;;) {
            if (work.finished) return false;
            if (r.cancel && r.cancel->Cancelled()) return true;
            if (work.changed.wait_until(lock, deadline) == std::cv_status::timeout &&
                !work.finished) {
                return false;
            }
        }
    }();
    InternetError error = work.error;
    if (!work.finished) {
        work.givenUp = true;
        if (work.inCall) {
            if (work.raw) Api().InternetCloseHandle(work.raw);
            if (work.ownConnection) Api().InternetCloseHandle(work.ownConnection);
            work.raw = work.ownConnection = nullptr;
        }
        error = cancelled ? InternetError::kCancelled : InternetError::kTimedOut;
    }
    lock.unlock();
    if (r.cancel) r.cancel->Remove(key);
    return error;
}

}  // namespace

InternetHandle OpenInternet(const char* agent, uint32_t accessType, const char* proxy,
                            const char* proxyBypass, uint32_t flags) {
    if (!Api().wininet) {
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    HINTERNET raw = Api().InternetOpenA(agent, accessType, proxy, proxyBypass, flags);
    if (!raw) {
        SetLastInternetError(ErrorOf(GetLastError()));
        return nullptr;
    }
    Handle* handle = new Handle(Kind::kInternet);
    handle->raw = std::make_shared<RawHandle>(raw);
    return handle;
}

InternetHandle ConnectInternet(InternetHandle internet, const char* host, int port, const char*,
                               const char*, uint32_t service, uint32_t) {
    Handle* parent = As(internet, Kind::kInternet);
    // INTERNET_PORT has 16 bits: a larger port would wrap to another.
    if (!parent || service != kServiceHttp || port < 0 || port > 65535) {
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    std::unique_ptr<Handle> connection(new Handle(Kind::kConnection));
    connection->internet = parent->raw;
    connection->address.host = host;
    connection->address.port = port;
    HINTERNET raw = Connect(parent->raw->handle, connection->address);
    if (!raw) {
        SetLastInternetError(ErrorOf(GetLastError()));
        return nullptr;
    }
    connection->raw = std::make_shared<RawHandle>(raw);
    return connection.release();
}

InternetHandle OpenHttpRequest(InternetHandle connection, const char* verb, const char* objectName,
                               const char*, const char* referrer, const char** acceptTypes,
                               uint32_t flags) {
    Handle* parent = As(connection, Kind::kConnection);
    if (!parent) {
        SetLastInternetError(InternetError::kRefusedInput);
        return nullptr;
    }
    std::unique_ptr<Handle> request(new Handle(Kind::kRequest));
    Handle& r = *request;
    r.internet = parent->internet;
    r.connection = parent->raw;
    r.first.address = parent->address;
    r.first.address.secure = (flags & kFlagSecure) != 0;
    if (r.first.address.port == 0) r.first.address.port = r.first.address.secure ? 443 : 80;
    r.first.address.target = objectName;
    r.first.verb = verb;
    r.first.cookies = !(flags & kFlagNoCookies);
    r.referrer = referrer ? referrer : "";
    for (const char** type = acceptTypes; type && *type; type++) r.acceptTypes.push_back(*type);
    r.baseFlags = flags & ~static_cast<uint32_t>(INTERNET_FLAG_SECURE | INTERNET_FLAG_NO_COOKIES |
                                                 INTERNET_FLAG_NO_AUTO_REDIRECT);
    r.noRedirect = (flags & kFlagNoAutoRedirect) != 0;
    r.timeouts = CurrentTimeouts();
    r.deadlineMs = NowMs() + r.timeouts.overallMs;
    r.cancel = BoundInternetCancel();
    r.work->raw = OpenRaw(parent->raw->handle, r, r.first);
    if (!r.work->raw) {
        SetLastInternetError(ErrorOf(GetLastError()));
        return nullptr;
    }
    return request.release();
}

bool SendHttpRequest(InternetHandle request, const char* headers, uint32_t headersLength,
                     const void* body, uint32_t bodyLength) {
    Handle* r = As(request, Kind::kRequest);
    if (!r || r->sent) {
        SetLastInternetError(InternetError::kRefusedInput);
        return false;
    }
    r->sent = true;
    r->first.headers.assign(headers ? headers : "", headers ? headersLength : 0);
    r->first.body.assign(static_cast<const char*>(body), body ? bodyLength : 0);
    if (r->cancel && r->cancel->Cancelled()) {
        SetLastInternetError(InternetError::kCancelled);
        return false;
    }
    // The thread reads the handle's settings, which stay put from here on; it owns its Work
    // through its own reference, the handle through the caller's wait below or, once the caller
    // has given up, through a copy of its own.
    std::shared_ptr<Handle> settings = std::make_shared<Handle>(*r);
    settings->work = r->work;
    try {
        std::thread([settings] { Worker(*settings, settings->work).Run(); }).detach();
    } catch (const std::exception&) {
        SetLastInternetError(InternetError::kRefusedInput);
        return false;
    }
    const InternetError error = Await(*r);
    SetLastInternetError(error);
    return error == InternetError::kNone || error == InternetError::kTooLarge ||
           error == InternetError::kCutShort;
}

bool ReadInternetFile(InternetHandle request, void* buffer, uint32_t bytesToRead,
                      uint32_t* bytesRead) {
    Handle* r = As(request, Kind::kRequest);
    *bytesRead = 0;
    if (!r || !r->sent) {
        SetLastInternetError(InternetError::kRefusedInput);
        return false;
    }
    Work& work = *r->work;
    std::lock_guard<std::mutex> lock(work.mutex);
    // What arrived of a body that is not whole is not handed over.
    if (!work.finished || work.error != InternetError::kNone) {
        SetLastInternetError(work.finished ? work.error : InternetError::kTimedOut);
        return false;
    }
    const size_t n = std::min<size_t>(bytesToRead, work.body.size() - r->readAt);
    std::memcpy(buffer, work.body.data() + r->readAt, n);
    r->readAt += n;
    *bytesRead = static_cast<uint32_t>(n);
    return true;
}

bool QueryHttpInfo(InternetHandle request, uint32_t infoLevel, void* buffer, uint32_t* bufferLength,
                   uint32_t* index) {
    Handle* r = As(request, Kind::kRequest);
    if (!r) return false;
    Work& work = *r->work;
    std::lock_guard<std::mutex> lock(work.mutex);
    if (!work.finished || !work.raw) return false;
    DWORD length = *bufferLength;
    DWORD at = index ? *index : 0;
    // Wine answers a request that got no response with an empty block ("\r\n"); that is no
    // header block, and the area is left as it was.
    std::string area(length, '\0');
    BOOL ok = Api().HttpQueryInfoA(work.raw, infoLevel, &area[0], &length, index ? &at : nullptr);
    if (ok && infoLevel == HTTP_QUERY_RAW_HEADERS_CRLF && area.compare(0, 5, "HTTP/") != 0) {
        return false;
    }
    if (ok) std::memcpy(buffer, area.data(), std::min<size_t>(area.size(), length + 1));
    *bufferLength = length;
    if (index) *index = at;
    return ok != FALSE;
}

bool CloseInternetHandle(InternetHandle handle) {
    Handle* h = static_cast<Handle*>(handle);
    if (!h) return false;
    BOOL ok = TRUE;
    if (h->kind == Kind::kRequest) {
        Work& work = *h->work;
        std::lock_guard<std::mutex> lock(work.mutex);
        if (!h->sent || work.finished) {
            if (work.raw) ok = Api().InternetCloseHandle(work.raw);
            if (work.ownConnection) Api().InternetCloseHandle(work.ownConnection);
            work.raw = work.ownConnection = nullptr;
        }
    }
    delete h;
    return ok != FALSE;
}

}  // namespace platform
