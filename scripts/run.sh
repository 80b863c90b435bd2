#!/usr/bin/env bash
# Installs what building and running the Linux programs needs (scripts/setup.sh --run), builds
# the two programs it runs and opens the window program with every service simulated inside it
# (no network needed). Where there is no display, it says so and runs the command-line front
# end against the same simulator instead. It prints one line per step; what apt and the build
# say goes to build/run.log, whose path it prints when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/run.log
: >"$log"

step() {
  local what=$1
  shift
  printf '%s ... ' "$what"
  local start=$SECONDS
  if ! "$@" >>"$log" 2>&1; then
    echo "failed"
    echo "run.sh: the output of every step is in $PWD/$log; its end:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  echo "done ($((SECONDS - start)) s)"
}

configure() {
  # Configured once; after that the build itself notices a changed CMakeLists.
  [ -f build/programs/build.ninja ] || cmake --preset programs
}

step "Packages for building and running the Linux programs" bash scripts/setup.sh --run
step "Configuring the build (build/programs)" configure
step "Building quenlov-demo and quenlov-cli" cmake --build --preset programs
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Opening the Quenlov window (quenlov-demo: every service is simulated; close it with Esc)."
  exec build/programs/src/window/quenlov-demo "$@"
fi
echo "No display here (DISPLAY is not set or cannot be opened): running the command-line demo."
echo "On a machine with a display, this command opens the window instead."
exec build/programs/src/cli/quenlov-cli --demo --all "https://example.com/a long path/中文?q=1&r=2#top"
