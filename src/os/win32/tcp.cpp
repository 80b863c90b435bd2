/*
 * Implements the loopback TCP calls over Winsock. Each call that opens a socket first makes sure
 * Winsock is started. Accept and receive first wait with WSAPoll up to their timeout, and call
 * accept or recv only once the socket is reported readable. TcpSocket carries the SOCKET value,
 * and kNoSocket stands for failure.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/tcp.h"

namespace platform {
namespace {

bool StartWinsock() {
    // Runs once per process on first use, and its result is kept: a failed start is never retried,
    // so every later call fails the same way.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET AsSocket(TcpSocket s) {
    return static_cast<SOCKET>(s);
}

bool WaitReadable(SOCKET s, int timeoutMs) {
    WSAPOLLFD entry{};
    entry.fd = s;
    entry.events = POLLRDNORM;
    // WSAPoll returns 0 on timeout and SOCKET_ERROR on failure, and both give false. For a
    // listener, readable means a connection is pending.
    return WSAPoll(&entry, 1, timeoutMs) > 0;
}

sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}

}  // namespace

TcpSocket ListenOnLoopback(int port, int* boundPort) {
    if (!StartWinsock()) return kNoSocket;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    sockaddr_in address = LoopbackAddress(port);
    int length = sizeof address;
    // With port 0 the system picks the port, and getsockname reads back the one actually bound,
    // for example 0 in and 50123 out.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 64) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    if (boundPort) *boundPort = ntohs(address.sin_port);
    return static_cast<TcpSocket>(s);
}

TcpSocket AcceptWithin(TcpSocket listener, int timeoutMs) {
    if (!WaitReadable(AsSocket(listener), timeoutMs)) return kNoSocket;
    SOCKET s = accept(AsSocket(listener), nullptr, nullptr);
    return s == INVALID_SOCKET ? kNoSocket : static_cast<TcpSocket>(s);
}

int ReceiveWithin(TcpSocket socket, char* buffer, size_t capacity, int timeoutMs) {
    if (!WaitReadable(AsSocket(socket), timeoutMs)) return kReceiveTimedOut;
    int n = recv(AsSocket(socket), buffer,
                 capacity > 1 << 30 ? 1 << 30 : static_cast<int>(capacity), 0);
    return n == SOCKET_ERROR ? -1 : n;
}

TcpSocket ConnectToLoopback(int port) {
    if (!StartWinsock()) return kNoSocket;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return kNoSocket;
    sockaddr_in address = LoopbackAddress(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    return static_cast<TcpSocket>(s);
}

bool SendAll(TcpSocket socket, const char* data, size_t length) {
    while (length > 0) {
        int chunk = length > 1 << 30 ? 1 << 30 : static_cast<int>(length);
        int n = send(AsSocket(socket), data, chunk, 0);
        // A return of 0 or SOCKET_ERROR ends with failure. After a short write, the loop sends the
        // rest from where it stopped.
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

void CloseSocket(TcpSocket socket) {
    if (socket != kNoSocket) closesocket(AsSocket(socket));
}

void ResetSocket(TcpSocket socket) {
    if (socket == kNoSocket) return;
    // Linger on with a zero time makes closesocket drop unsent data and reset the connection.
    linger hard{1, 0};
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
               sizeof hard);
    closesocket(AsSocket(socket));
}

}  // namespace platform
