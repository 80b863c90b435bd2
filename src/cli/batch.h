// quenlov-cli's main mode: each address through one service, one output line per address.
#pragma once

#include "cli/ask.h"
#include "cli/options.h"

// The addresses of the command line, or else the lines of standard input: exactly one output
// line for each, in their order (empty for a blank or refused one), `options.jobs` asked at a
// time. Returns the exit status.
int RunBatch(RunState& run, const CliOptions& options);
