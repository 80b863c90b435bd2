// Each adapter's reading of a reply, through the real adapters and the real internet layer:
// a loopback server in this process answers every request with the input. The first byte picks
// the service and whether the rest is a 200 reply's body or the whole reply as sent (status
// line and headers included, connection closed after it).
//
// The server is the target's own rather than the simulator's: that one starts a thread for
// every connection, and a whole reply costs a connection, a redirect loop twenty of them. Here
// one thread serves every connection from one poll, and keeps what it holds where LeakSanitizer
// sees it from run to run.
#include <fuzzer/FuzzedDataProvider.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <vector>

#include "check.h"
#include "platform/internet.h"
#include "platform/tcp.h"
#include "services/adapters.h"
#include "services/catalogue.h"
#include "services/dispatch.h"
#include "services/session_cookies.h"
#include "simulator/http_message.h"
#include "text/encoding.h"
#include "text/replace_pairs.h"

namespace {

const char kRedirectedPage[] = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nmoved on";

class ReplyServer {
  public:
    ReplyServer() {
        listener_ = static_cast<int>(platform::ListenOnLoopback(0, &port_));
        FUZZ_CHECK(listener_ >= 0);
        std::thread(&ReplyServer::Serve, this).detach();
    }

    int Port() const { return port_; }

    // The reply to the next request and every one for the same target from now on; `close`:
    // the connection ends after it. Any other target is where a redirect led, and gets a short
    // page instead: the same reply again would only loop until the redirect limit, twenty
    // requests for one input.
    void Set(const Bytes& reply, bool close) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = reply;
        close_ = close;
        target_.clear();
    }

  private:
    struct Peer {
        int socket;
        Bytes received;
    };

    void Serve() {
        std::vector<pollfd> waits;
        char chunk[16384];
        SimRequest request;
        Bytes reply;
        for (;;) {
            waits.assign(1, pollfd{listener_, POLLIN, 0});
            for (const Peer& peer : peers_) waits.push_back(pollfd{peer.socket, POLLIN, 0});
            if (poll(waits.data(), waits.size(), -1) <= 0) continue;
            // Peers first: a new one is added behind them, so their entries still line up.
            for (size_t i = peers_.size(); i-- > 0;) {
                if (!waits[i + 1].revents) continue;
                if (!Answer(peers_[i], chunk, sizeof chunk, request, reply)) {
                    close(peers_[i].socket);
                    peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            if (waits[0].revents & POLLIN) {
                const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (socket >= 0) peers_.push_back(Peer{socket, Bytes()});
            }
        }
    }

    // Reads what the peer sent and answers each whole request; false once the connection is
    // over.
    bool Answer(Peer& peer, char* chunk, size_t capacity, SimRequest& request, Bytes& reply) {
        const ssize_t n = recv(peer.socket, chunk, capacity, 0);
        if (n <= 0) return false;
        peer.received.append(chunk, static_cast<size_t>(n));
        while (TakeRequest(peer.received, request)) {
            bool close = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (target_.empty()) target_ = request.target;
                if (request.target == target_) {
                    reply = reply_;
                    close = close_;
                } else {
                    reply = kRedirectedPage;
                }
            }
            if (!reply.empty() && !platform::SendAll(peer.socket, reply.data(), reply.size())) {
                return false;
            }
            if (close || request.method.empty()) return false;
        }
        return true;
    }

    int listener_ = -1;
    int port_ = 0;
    std::vector<Peer> peers_;  // the server thread's own
    std::mutex mutex_;
    Bytes reply_;
    bool close_ = false;
    Text target_;  // the adapter's own request's
};

ReplyServer& Server() {
    static ReplyServer* server = [] {
        auto* made = new ReplyServer;
        platform::SetConnectOverride("127.0.0.1:" + std::to_string(made->Port()));
        // A reply that stops short is waited for only briefly.
        platform::SetTimeouts({2000, 500, 4000});
        return made;
    }();
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplyServer& server = Server();
    FuzzedDataProvider in(data, size);
    const int serviceId = in.ConsumeIntegralInRange<int>(1, kServiceCount);
    const bool whole = in.ConsumeBool();
    const Bytes bytes = in.ConsumeRemainingBytesAsString();
    if (whole) {
        server.Set(bytes, true);
    } else {
        server.Set("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) +
                       "\r\n\r\n" + bytes,
                   false);
    }
    ReplaceSessionCookies("QLSID=1");
    const Text result = ShortenAddressWithService(serviceId, "http://example.com/a?b=1");
    FUZZ_CHECK(result.find('\0') == Text::npos);
    // The aggregator's adapter always has something to say: a short address, the aggregator's
    // own message or ours.
    if (ServiceById(serviceId)->family == ServiceFamily::kAggregator) FUZZ_CHECK(!result.empty());

    // A body that arrives whole is what the services that take their reply whole show.
    if (!whole) {
        switch (ServiceById(serviceId)->family) {
            case ServiceFamily::kToolPage:
                FUZZ_CHECK(result == AsText(bytes));
                break;
            case ServiceFamily::kPlainApi:
                FUZZ_CHECK(result == ReplacePairs(Utf8ToText(bytes), "?", ""));
                break;
            default:
                break;
        }
    }
    return 0;
}
