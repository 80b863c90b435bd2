// The command line of quenlov-cli, taken apart.
#pragma once

#include <string>
#include <vector>

enum class CliMode { kShorten, kAll, kExpand, kHelp, kVersion };

struct CliOptions {
    CliMode mode = CliMode::kShorten;
    int service = 1;
    std::string connectTo;  // "host:port", or empty
    bool demo = false;
    bool json = false;                   // --all's rows as one JSON array
    int jobs = 1;                        // standard input's addresses asked this many at a time
    double timeoutSeconds = 0;           // 0: the default; below 0: not a usable number
    std::vector<std::string> addresses;  // UTF-8; empty: read standard input
    std::string error;                   // set when the command line is not usable
};

// Options as getopt_long takes them: "-s KEY", "-sKEY", "--service KEY", "--service=KEY" alike,
// and anywhere among the addresses; "--" ends them.
CliOptions ParseCliOptions(const std::vector<std::string>& arguments);
