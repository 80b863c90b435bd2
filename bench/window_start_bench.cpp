// window_start_bench [--runs N] [--raw] PROGRAM... : starts each program N times (20 unless
// told) in turn, measuring the time from the start of the process to its first picture on the
// screen (the program prints "painted" then), and its peak resident memory. --raw prints every
// run as "RUN PROGRAM_NUMBER MILLISECONDS PEAK_KIB" instead of the medians, for
// bench/figures.sh to pair runs of one round. Needs DISPLAY (scripts/with-display.sh).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = -1;
    long peakKiB = 0;
};

Run StartOnce(const std::string& command) {
    int out[2];
    if (pipe(out) != 0) return Run();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Run run;
    char buffer[64];
    if (read(out[0], buffer, sizeof buffer) > 0) {
        run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runCount = 20;
    bool raw = false;
    int first = 1;
    for (; first < argc; first++) {
        if (std::strcmp(argv[first], "--runs") == 0 && first + 1 < argc) {
            runCount = std::max(1, std::atoi(argv[++first]));
        } else if (std::strcmp(argv[first], "--raw") == 0) {
            raw = true;
        } else {
            break;
        }
    }
    std::vector<std::vector<Run>> runs(argc);
    for (int i = 0; i < runCount; i++) {
        for (int p = first; p < argc; p++) {
            runs[p].push_back(StartOnce(argv[p]));
            if (raw) {
                std::printf("%d %d %.3f %ld\n", i, p - first, runs[p].back().ms,
                            runs[p].back().peakKiB);
                std::fflush(stdout);
            }
        }
    }
    if (raw) return 0;
    for (int p = first; p < argc; p++) {
        std::vector<double> ms, rss;
        for (const Run& r : runs[p]) {
            ms.push_back(r.ms);
            rss.push_back(r.peakKiB / 1024.0);
        }
        std::printf("%-60s start to first paint %6.1f ms (median of %d), peak RSS %5.1f MiB\n",
                    argv[p], Median(ms), runCount, Median(rss));
    }
    return 0;
}
