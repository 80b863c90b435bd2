#!/usr/bin/env bash
# The Windows window program's start-up under Wine beside a bare Win32 window with the same
# controls (bench/bare_win32_window.cpp): each round starts quenlov.exe --exit-on-paint and the
# bare window once each, one after the other, on one virtual display and one Wine prefix whose
# server stays up, and times each from the start of its process to its first picture. No goal:
# Wine's own start is most of either figure. Needs both presets built: windows, for the
# programs, and linux, for the timer (bench/window_start_bench).
#
# Usage: bench/windows_start.sh [WINDOWS_BUILD_DIR] [ROUNDS] [LINUX_BUILD_DIR]
#        (build/windows, 11 and build/linux unless told)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/scripts/with-display.sh" "$0" "$@"; fi
build=${1:-build/windows}
rounds=${2:-11}
timer=${3:-build/linux}/bench/window_start_bench
for program in "$build/src/window/quenlov.exe" "$build/bench/bare_win32_window.exe" "$timer"; do
  [ -x "$program" ] || { echo "windows_start.sh: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cleanup() {
  "$here/scripts/wine-prefix.sh" stop "$WINEPREFIX" > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
"$here/scripts/wine-prefix.sh" create-display "$WINEPREFIX"
# The server and the desktop stay up between the starts, as they do on a running system.
wineserver -p60 < /dev/null > /dev/null 2>&1
run="$here/scripts/wine-run.sh"
quenlov=("$run $build/src/window/quenlov.exe --exit-on-paint" "$run $build/bench/bare_win32_window.exe")
"$timer" --runs 2 "${quenlov[@]}" > /dev/null 2>&1  # the desktop and the fonts, once
echo "windows_start.sh: $rounds rounds, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
"$timer" --runs "$rounds" --raw "${quenlov[@]}" 2> /dev/null |
  awk -v rounds="$rounds" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
        t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
      }
      return a[int((n + 1) / 2)]
    }
    $2 == 0 { q[$1] = $3 } $2 == 1 { b[$1] = $3 }
    END {
      nq = 0; nr = 0
      for (r in q) { qs[++nq] = q[r]; bs[nq] = b[r]; if (b[r] > 0) rs[++nr] = q[r] / b[r] }
      mq = median(qs, nq); mb = median(bs, nq); mr = median(rs, nr)
      lo = rs[1]; hi = rs[nr]
      print "| figure | quenlov.exe median | bare Win32 window median | ratio of medians (per round) |"
      print "|---|---|---|---|"
      printf "| window start to first paint under Wine: quenlov.exe vs bare Win32 window | %.1f ms | %.1f ms | %.2f× (%.2f–%.2f) |\n",
             mq, mb, mq / mb, lo, hi
    }'
