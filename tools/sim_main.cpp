// quenlov-sim [--port N] [--idle-exit SECONDS] | --help | --version: the service simulator as a
// program of its own. It prints the port it listens on, then serves until no request has come
// for the idle time.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quenlov_version.h"
#include "simulator/simulator_server.h"

namespace {

const char kUsage[] = "usage: quenlov-sim [--port N] [--idle-exit SECONDS]\n";

const char kHelp[] =
    "\n"
    "Answers as each of Quenlov's twelve short-link services would, on 127.0.0.1, so that\n"
    "quenlov-cli --connect-to can be tried without a network. Prints the port it listens on,\n"
    "then serves until no request has come for the idle time.\n"
    "\n"
    "  --port N               listen on port N (default: one the system picks)\n"
    "  --idle-exit SECONDS    end after this long without a request (default 600)\n"
    "  -h, --help             this text\n"
    "  --version              the program's version\n";

}  // namespace

int main(int argc, char** argv) {
    int port = 0, idleSeconds = 600;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--idle-exit") == 0 && i + 1 < argc) {
            idleSeconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quenlov-sim " QUENLOV_VERSION "\n");
            return 0;
        } else if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else {
            std::fprintf(stderr, "%s(see quenlov-sim --help)\n", kUsage);
            return 64;
        }
    }
    SimulatorServer server;
    if (!server.Start(port, idleSeconds * 1000)) {
        std::fprintf(stderr, "quenlov-sim: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    server.Wait();
    return 0;
}
