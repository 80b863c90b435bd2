// quenlov-sim [--port N] [--idle-exit SECONDS] [--fault KIND] | --version: the service simulator
// as a program of its own. It prints the port it listens on, then serves until no request has
// come for the idle time. With --fault, every request gets that fault instead of an answer, so
// that a client can be tried against a server that misbehaves as real ones do.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "quenlov_version.h"
#include "simulator/simulator_server.h"

namespace {

using Then = SimAnswer::Then;

const char kUsage[] =
    "usage: quenlov-sim [--port N] [--idle-exit SECONDS] [--fault KIND] | --help | --version\n"
    "faults: silent (takes the request, never answers), drip (header bytes at two a second),\n"
    "        continue (\"100 Continue\" five times a second), huge (a body without end),\n"
    "        cut (a body that stops short of its length), reset (a reset instead of a reply),\n"
    "        escape (a redirect whose Location holds ESC and CR)\n";

// The fault's answer; false when there is no such fault.
bool FaultAnswer(const std::string& kind, SimAnswer& answer) {
    if (kind == "silent") {
        answer = SimAnswer{"", Then::kSilent};
    } else if (kind == "drip") {
        answer = SimAnswer{"HTTP/1.1 200 OK\r\n", Then::kRepeat, "X", 500};
    } else if (kind == "continue") {
        answer = SimAnswer{"", Then::kRepeat, "HTTP/1.1 100 Continue\r\n\r\n", 200};
    } else if (kind == "huge") {
        answer = SimAnswer{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", Then::kRepeat,
                           Bytes(65536, 'a'), 0};
    } else if (kind == "cut") {
        answer =
            SimAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhttp://c7.gg/", Then::kClose};
    } else if (kind == "reset") {
        answer = SimAnswer{"", Then::kReset};
    } else if (kind == "escape") {
        answer = SimAnswer{
            "HTTP/1.1 302 Found\r\nLocation: http://evil.example/x\x1b[2K\rhttp://bank.example/\r\n"
            "Content-Length: 0\r\n\r\n"};
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0, idleSeconds = 600;
    std::string fault;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--idle-exit") == 0 && i + 1 < argc) {
            idleSeconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--fault") == 0 && i + 1 < argc) {
            fault = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quenlov-sim " QUENLOV_VERSION "\n");
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 64;
        }
    }
    SimAnswer answer;
    if (!fault.empty() && !FaultAnswer(fault, answer)) {
        std::fprintf(stderr, "quenlov-sim: no such fault: %s\n%s", fault.c_str(), kUsage);
        return 64;
    }
    std::unique_ptr<SimulatorServer> server =
        fault.empty() ? std::make_unique<SimulatorServer>()
                      : std::make_unique<SimulatorServer>(
                            Responder([answer](const SimRequest&) { return answer; }));
    if (!server->Start(port, idleSeconds * 1000)) {
        std::fprintf(stderr, "quenlov-sim: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%d\n", server->Port());
    std::fflush(stdout);
    server->Wait();
    return 0;
}
