// The loopback server under the simulator and the scripted replies, as a long-running program
// (quenlov-sim, the soak) uses it: many short connections one after the other, and peers that
// send more than any client of the services would.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "http/web_request.h"
#include "platform/tcp.h"
#include "simulator/http_message.h"
#include "simulator/simulator_server.h"

namespace {

TEST(SimulatorServer, EndedConnectionsDoNotPileUp) {
    SimulatorServer server([](const SimRequest&) {
        return SimAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", SimAnswer::Then::kClose};
    });
    ASSERT_TRUE(server.Start());
    const Text url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    for (int i = 0; i < 40; i++) ASSERT_EQ(WebRequest(url + std::to_string(i)), "ok");
    // The server joins ended connections as it goes; give it a few of its rounds to do so.
    for (int wait = 0; wait < 50 && server.ConnectionThreads() > 0; wait++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(server.ConnectionThreads(), 0u);
    EXPECT_EQ(server.RequestCount(), 40);
}

// A head of `size` bytes, empty line included.
Bytes HeadOfSize(size_t size) {
    const Bytes start = "GET / HTTP/1.1\r\nX-Filler: ";
    return start + Bytes(size - start.size() - 4, 'a') + "\r\n\r\n";
}

TEST(TakeRequest, HeadAndBodyStopAtTheirLimits) {
    Bytes buffer = HeadOfSize(kMaxRequestHead) + "GET /next HTTP/1.1\r\n\r\n";
    SimRequest request;
    ASSERT_TRUE(TakeRequest(buffer, request));
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(buffer, "GET /next HTTP/1.1\r\n\r\n");

    // One byte longer, the head is turned away whole, its end still in or not yet.
    const Bytes longer = HeadOfSize(kMaxRequestHead + 1);
    for (const Bytes& arrived : {longer, longer.substr(0, kMaxRequestHead)}) {
        buffer = arrived;
        ASSERT_TRUE(TakeRequest(buffer, request));
        EXPECT_TRUE(request.method.empty());
        EXPECT_EQ(request.raw, arrived);
        EXPECT_TRUE(buffer.empty());
    }
    buffer = longer.substr(0, kMaxRequestHead - 1);
    EXPECT_FALSE(TakeRequest(buffer, request));

    // A body over the limit is turned away as soon as its length is read; one at the limit is
    // waited for.
    const Bytes post = "POST / HTTP/1.1\r\nContent-Length: ";
    buffer = post + std::to_string(kMaxRequestBody) + "\r\n\r\n";
    EXPECT_FALSE(TakeRequest(buffer, request));
    buffer += Bytes(kMaxRequestBody, 'b');
    ASSERT_TRUE(TakeRequest(buffer, request));
    EXPECT_EQ(request.body.size(), kMaxRequestBody);
    for (const char* length : {"1048577", "-1", "99999999999999999999"}) {
        buffer = post + length + "\r\n\r\n";
        ASSERT_TRUE(TakeRequest(buffer, request)) << length;
        EXPECT_TRUE(request.method.empty()) << length;
        EXPECT_TRUE(buffer.empty()) << length;
    }
}

// Everything the peer sends until it closes the connection (or the server's idle limit does).
Bytes ReadToEnd(platform::TcpSocket socket) {
    Bytes received;
    char chunk[4096];
    for (;;) {
        const int n = platform::ReceiveWithin(socket, chunk, sizeof chunk, 1000);
        if (n == platform::kReceiveTimedOut) continue;
        if (n <= 0) return received;
        received.append(chunk, static_cast<size_t>(n));
    }
}

TEST(SimulatorServer, AHeadWithoutEndIsCutOffAfterTheLimitAndOneRead) {
    std::mutex mutex;
    std::vector<SimRequest> seen;
    SimulatorServer server(Responder([&](const SimRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(request);
        return SimAnswer{"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n"};
    }));
    ASSERT_TRUE(server.Start());
    const platform::TcpSocket socket = platform::ConnectToLoopback(server.Port());
    ASSERT_NE(socket, platform::kNoSocket);

    // 50 MB without a line break. Once the server has closed, sending fails; had it read on,
    // all of it would have gone.
    const size_t total = 50 * 1024 * 1024;
    const Bytes piece(64 * 1024, 'a');
    size_t sent = 0;
    while (sent < total && platform::SendAll(socket, piece.data(), piece.size())) {
        sent += piece.size();
    }
    platform::CloseSocket(socket);
    server.Stop();
    EXPECT_LT(sent, total);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].method.empty());
    EXPECT_GE(seen[0].raw.size(), kMaxRequestHead);
    EXPECT_LT(seen[0].raw.size(), kMaxRequestHead + SimulatorServer::kReadSize);
}

TEST(SimulatorServer, ABodyOverTheLimitIsAnsweredAtOnceAndTheConnectionClosed) {
    SimulatorServer server;
    ASSERT_TRUE(server.Start());
    const platform::TcpSocket socket = platform::ConnectToLoopback(server.Port());
    ASSERT_NE(socket, platform::kNoSocket);
    const Bytes head = "POST /api.php HTTP/1.1\r\nHost: is.gd\r\nContent-Length: " +
                       std::to_string(kMaxRequestBody + 1) + "\r\n\r\n";
    ASSERT_TRUE(platform::SendAll(socket, head.data(), head.size()));
    // Without the limit the server would wait for the body, and in the end close in silence.
    const Bytes reply = ReadToEnd(socket);
    platform::CloseSocket(socket);
    EXPECT_EQ(reply.substr(0, 13), "HTTP/1.1 400 ");
    EXPECT_EQ(server.RequestCount(), 1);
}

}  // namespace
