/*
 * Blocking TCP over IPv4 loopback: a listener, accepting and receiving with a waiting time bounded
 * by poll, connecting, sending every byte, and closing either normally or with a reset. Sockets
 * are created close-on-exec so child processes do not inherit them. Calls interrupted by a signal
 * are retried.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/tcp.h"

namespace platform {
namespace {

// True only when poll reports the socket ready within timeoutMs; for a listener, ready means a
// connection is waiting. A signal restarts the wait with the full timeout, and a negative timeout
// waits without limit.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

}  // namespace

// Port 0 lets the system choose; getsockname then reads back the port actually bound, for
// boundPort. SO_REUSEADDR lets a restarted listener bind while old connections are still in
// TIME_WAIT.
TcpSocket ListenOnLoopback(int port, int* boundPort) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kNoSocket;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = LoopbackAddress(port);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return kNoSocket;
    }
    if (boundPort) *boundPort = ntohs(address.sin_port);
    return fd;
}

TcpSocket AcceptWithin(TcpSocket listener, int timeoutMs) {
    if (!WaitReadable(static_cast<int>(listener), timeoutMs)) return kNoSocket;
    int fd = accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? kNoSocket : fd;
}

// Returns the byte count, 0 when the peer closed, -1 on error, or kReceiveTimedOut when nothing
// became readable in time.
int ReceiveWithin(TcpSocket socket, char* buffer, size_t capacity, int timeoutMs) {
    if (!WaitReadable(static_cast<int>(socket), timeoutMs)) return kReceiveTimedOut;
    ssize_t n;
    do {
        n = recv(static_cast<int>(socket), buffer, capacity, 0);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<int>(n);
}

TcpSocket ConnectToLoopback(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kNoSocket;
    sockaddr_in address = LoopbackAddress(port);
    int result;
    do {
        result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return kNoSocket;
    }
    return fd;
}

bool SendAll(TcpSocket socket, const char* data, size_t length) {
    while (length > 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of SIGPIPE; the loop
        // resumes after partial sends.
        ssize_t n = send(static_cast<int>(socket), data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

void CloseSocket(TcpSocket socket) {
    if (socket != kNoSocket) close(static_cast<int>(socket));
}

void ResetSocket(TcpSocket socket) {
    if (socket == kNoSocket) return;
    // A zero linger time makes close drop unsent data and send a reset instead of an orderly FIN.
    linger hard{1, 0};
    setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(static_cast<int>(socket));
}

}  // namespace platform
