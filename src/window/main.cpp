// quenlov: the window program. It takes no options but those that say what it is, and
// --exit-on-paint, which prints "painted" and ends once the window's first picture is on the
// screen, so that its start-up can be measured as it ships.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "quenlov_version.h"
#include "ui/window.h"
#include "window/program.h"

namespace {

const char kUsage[] =
    "usage: quenlov [-h | --help] [-V | --version] [--exit-on-paint]\n"
    "Opens the Quenlov window: pick a service, type or paste a long address beginning with\n"
    "http:// or https://, press Enter or the button, and copy the short address.\n"
    "quenlov-cli does the same from a terminal or a script.\n"
    "--exit-on-paint ends the program once the window is first drawn (for measuring).\n";

void SayPaintedAndEnd() {
    std::printf("painted\n");
    platform::EndProcessNow(0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = platform::Utf8Arguments(argc, argv);
    if (!arguments.empty()) {
        const std::string& a = arguments[0];
        if (arguments.size() == 1 && (a == "-h" || a == "--help")) {
            platform::WriteUtf8(platform::StdStream::kOut, kUsage);
            return 0;
        }
        if (arguments.size() == 1 && (a == "-V" || a == "--version")) {
            platform::WriteUtf8(platform::StdStream::kOut, "quenlov " QUENLOV_VERSION "\n");
            return 0;
        }
        if (arguments.size() == 1 && a == "--exit-on-paint") {
            platform::WhenFirstPainted(SayPaintedAndEnd);
        } else {
            platform::WriteUtf8(platform::StdStream::kErr,
                                "quenlov: unknown option: " + a + "\n" + kUsage);
            return 64;
        }
    }
    RunWindowProgram();
    // It returns only when no window could be shown.
    platform::WriteUtf8(platform::StdStream::kErr,
                        "quenlov: cannot show a window: no display could be opened (is DISPLAY "
                        "set?); quenlov-cli works without one\n");
    return 1;
}
