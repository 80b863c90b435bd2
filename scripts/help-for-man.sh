#!/usr/bin/env bash
# help-for-man.sh PROGRAM OPTION: runs PROGRAM with OPTION for help2man, which makes the manual
# pages from --help and --version. Our programs begin their --help with "usage:", wrap a long
# form onto indented lines and indent their other forms under it; help2man knows a usage block
# by "Usage:" and "or:", one form a line, so the block reaches it in those words. The rest, and
# --version, pass as they are.
set -euo pipefail
program=$1
shift
[ "$*" = --help ] || exec "$program" "$@"
"$program" --help | awk '
  NR == 1 && sub(/^usage:/, "Usage:") { usage = 1; name = $2; form = $0; next }
  usage && /^ +[^ -]/ {
    if ($1 == name) { print form; form = "  or: " $0; sub(/^  or: +/, "  or: ", form) }
    else { sub(/^ +/, " "); form = form $0 }
    next
  }
  usage { print form; usage = 0 }
  { print }
  END { if (usage) print form }'
