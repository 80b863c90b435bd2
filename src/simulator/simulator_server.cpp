/*
 * Runs a loopback HTTP server. An acceptor thread polls the listener, starts one thread per
 * accepted socket and joins those that have finished. Each connection thread reads into a buffer,
 * takes whole requests off it with TakeRequest, gets an answer from the responder, sends it and
 * acts on its Then. The threads share stopping_, which ends their loops, and requests_, which the
 * acceptor watches for idleness. They also share the Connection list, guarded by mutex_. Stop sets
 * stopping_ and waits, and the destructor calls Stop.
 */
#include "simulator/simulator_server.h"

#include <chrono>

namespace {

constexpr int kPollMs = 100;
constexpr int kConnectionIdleMs = 15000;

// A steady clock, so idle times are not moved by changes to the wall clock.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An empty reply closes the connection without a word.
Responder FromReplyMaker(ReplyMaker replyMaker) {
    return [replyMaker](const SimRequest& request) {
        SimAnswer answer{replyMaker(request)};
        if (answer.bytes.empty()) answer.then = SimAnswer::Then::kClose;
        return answer;
    };
}

}  // namespace

SimulatorServer::SimulatorServer()
    : responder_(FromReplyMaker([this](const SimRequest& request) {
          return SerializeReply(simulator_.Answer(request), request.method == "HEAD");
      })) {}

SimulatorServer::SimulatorServer(ReplyMaker replyMaker)
    : responder_(FromReplyMaker(std::move(replyMaker))) {}

SimulatorServer::SimulatorServer(Responder responder) : responder_(std::move(responder)) {}

SimulatorServer::~SimulatorServer() {
    Stop();
}

bool SimulatorServer::Start(int port, int idleExitMs) {
    listener_ = platform::ListenOnLoopback(port, &port_);
    if (listener_ == platform::kNoSocket) return false;
    acceptor_ = std::thread(&SimulatorServer::AcceptLoop, this, idleExitMs);
    return true;
}

void SimulatorServer::AcceptLoop(int idleExitMs) {
    int64_t lastActivity = NowMs();
    int lastCount = 0;
    while (!stopping_) {
        platform::TcpSocket socket = platform::AcceptWithin(listener_, kPollMs);
        // A long-running server sees many short connections: each one's thread is joined once
        // it has ended, not kept until the server stops.
        JoinFinished();
        if (socket != platform::kNoSocket) {
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.push_back(std::make_unique<Connection>());
            Connection* connection = connections_.back().get();
            // Each Connection is held through a unique_ptr in a list, so its address stays valid
            // for its thread while other entries are spliced out.
            connection->thread = std::thread(&SimulatorServer::Serve, this, socket, connection);
        }
        // Activity is a new connection, or a request count that changed since the last look; a
        // connection that stays open without sending requests does not keep the server alive.
        if (socket != platform::kNoSocket || requests_ != lastCount) {
            lastActivity = NowMs();
            lastCount = requests_;
        }
        // Setting stopping_ here also makes every connection thread leave its loop.
        if (NowMs() - lastActivity > idleExitMs) stopping_ = true;
    }
    platform::CloseSocket(listener_);
    listener_ = platform::kNoSocket;
}

void SimulatorServer::JoinFinished() {
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            auto next = std::next(it);
            // Finished records are moved out under the lock and joined after it is released. Since
            // finished is Serve's last step, each join waits only for its thread to return.
            if ((*it)->finished) finished.splice(finished.end(), connections_, it);
            it = next;
        }
    }
    for (auto& connection : finished) connection->thread.join();
}

size_t SimulatorServer::ConnectionThreads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_.size();
}

void SimulatorServer::Serve(platform::TcpSocket socket, Connection* connection) {
    using Then = SimAnswer::Then;
    Bytes buffer;
    char chunk[kReadSize];
    int64_t lastByte = NowMs();
    bool silent = false, reset = false;
    // The connection ends after kConnectionIdleMs (15 s) without a byte from the client, when the
    // client closes or fails (n <= 0), or when the server stops.
    while (!stopping_ && NowMs() - lastByte < kConnectionIdleMs) {
        int n = platform::ReceiveWithin(socket, chunk, sizeof chunk, kPollMs);
        if (n == platform::kReceiveTimedOut) continue;
        if (n <= 0) break;
        lastByte = NowMs();
        // A silenced connection keeps reading and dropping bytes, so the client sending keeps it
        // alive.
        if (silent) continue;
        buffer.append(chunk, static_cast<size_t>(n));
        SimRequest request;
        bool open = true;
        // Requests that arrived in one read are answered in order; requests_ counts each one,
        // malformed and oversized included.
        while (open && !silent && TakeRequest(buffer, request)) {
            requests_++;
            const SimAnswer answer = responder_(request);
            if (!answer.bytes.empty() &&
                !platform::SendAll(socket, answer.bytes.data(), answer.bytes.size())) {
                open = false;
                break;
            }
            switch (answer.then) {
                case Then::kKeepOpen:
                    open = !request.method.empty() &&
                           LowerAscii(request.Header("Connection")) != "close";
                    break;
                case Then::kClose:
                    open = false;
                    break;
                case Then::kReset:
                    open = false;
                    reset = true;
                    break;
                case Then::kSilent:
                    silent = true;
                    break;
                case Then::kRepeat:
                    Repeat(socket, answer);
                    open = false;
                    break;
            }
            // Nothing after a malformed request can be told from it, and one over the limits
            // is not to be read on: the connection ends with the answer.
            if (request.method.empty()) open = false;
        }
        if (!open) break;
    }
    if (reset) {
        platform::ResetSocket(socket);
    } else {
        platform::CloseSocket(socket);
    }
    connection->finished = true;
}

void SimulatorServer::Repeat(platform::TcpSocket socket, const SimAnswer& answer) {
    // With nothing to repeat, the connection closes at once. With repeatMs 0 the bytes go out back
    // to back, and only a failed send or a stop ends it; otherwise anything the client sends is
    // dropped and cuts the current wait short.
    if (answer.repeat.empty()) return;
    char sink[4096];
    while (!stopping_) {
        if (answer.repeatMs > 0) {
            // Waiting, but a client that went away ends it.
            const int n = platform::ReceiveWithin(socket, sink, sizeof sink, answer.repeatMs);
            if (n != platform::kReceiveTimedOut && n <= 0) return;
        }
        if (!platform::SendAll(socket, answer.repeat.data(), answer.repeat.size())) return;
    }
}

void SimulatorServer::Wait() {
    // The acceptor is joined first, so no connection is added once the list is taken; without a
    // prior Stop this blocks until the idle exit.
    if (acceptor_.joinable()) acceptor_.join();
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection->thread.join();
}

void SimulatorServer::Stop() {
    stopping_ = true;
    Wait();
}
