// quenlov-cli --all: one address through every service at once.
#pragma once

#include "cli/ask.h"

// Asks every service of the catalogue at the same time and writes their rows in service order:
// aligned columns for a person at a terminal (with progress on standard error while it waits),
// tab-separated rows for a script, or one JSON array when `json`. Returns the exit status.
int TryAllServices(RunState& run, const std::string& utf8, bool json);
