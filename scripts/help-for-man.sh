#!/usr/bin/env bash
# help-for-man.sh PROGRAM OPTION: runs PROGRAM with OPTION for help2man, which makes the manual
# pages from --help and --version. Our programs begin their --help with "usage:" and indent
# their other forms under it; help2man knows a usage block by "Usage:" and "or:", so the block
# reaches it in those words. The rest, and --version, pass as they are.
set -euo pipefail
program=$1
shift
[ "$*" = --help ] || exec "$program" "$@"
"$program" --help | awk '
  NR == 1 && sub(/^usage:/, "Usage:") { usage = 1; print; next }
  usage && /^ +[^ -]/ { sub(/^ +/, "  or: "); print; next }
  { usage = 0; print }'
