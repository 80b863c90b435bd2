#!/usr/bin/env bash
# Every performance figure of the programs beside its anchor, measured in one run: each round
# measures every figure once, the program and its anchor one after the other, so that the load
# of a busy machine falls on both alike. Builds nothing: build the linux preset first.
#
# Usage: bench/figures.sh [BUILD_DIR] [ROUNDS]      (build/linux and 11 unless told)
#
# Each row gives the program's and the anchor's min / median / max over the rounds, the ratio
# of the medians and the range of the ratios of the rounds taken one by one, and the goal.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# The window figures need a display: one virtual display for the whole run where there is none.
if [ -z "${DISPLAY:-}" ]; then exec "$here/scripts/with-display.sh" "$0" "$@"; fi
build=${1:-build/linux}
rounds=${2:-11}
for program in bench/window_start_bench bench/bare_fltk_window bench/http_bench \
               bench/services_bench src/window/quenlov src/window/quenlov-demo \
               src/cli/quenlov-cli tools/quenlov-sim tests/server/quenlov-test-server; do
  [ -x "$build/$program" ] || { echo "figures.sh: $build/$program is not built" >&2; exit 1; }
done
command -v curl > /dev/null || { echo "figures.sh: curl is needed as an anchor" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "figures.sh: GNU time (/usr/bin/time) is needed" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
samples=$work/samples  # lines "KEY ROUND VALUE"

# The simulator answers the ordinary request; the test server answers anything under /api.php
# with a 6 MB body, the large reply both programs read to its end.
"$build/tools/quenlov-sim" --idle-exit 600 > "$work/sim-port" &
pids+=($!)
reply_bytes=6000000
mkdir -p "$work/cases"
printf '@reply\nHTTP/1.1 200 OK\nContent-Length: %d\n\n@fill %d 61\n' \
  "$reply_bytes" "$reply_bytes" > "$work/cases/api.php.case"
"$build/tests/server/quenlov-test-server" "$work/cases" "$work/server" 600 \
  < /dev/null > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/sim-port" ] && [ -s "$work/server/port" ] && break
  sleep 0.1
done
sim_port=$(cat "$work/sim-port")
big_port=$(cut -d' ' -f1 "$work/server/port")
address=http://example.com/benchmark
request="http://c7.gg/api.php?url=http%3A%2F%2Fexample.com%2Fbenchmark"

# Wall time in microseconds of one run of a command, its output thrown away.
elapsed_us() {
  local start=$EPOCHREALTIME
  "$@" > /dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

# Peak RSS in KiB of one run of a command.
peak_kib() {
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null 2>&1 || true
  tail -n 1 "$work/rss"
}

cli_small=("$build/src/cli/quenlov-cli" --connect-to "127.0.0.1:$sim_port" -s 5 "$address")
curl_small=(curl -s --connect-to "::127.0.0.1:$sim_port" "$request")
cli_big=("$build/src/cli/quenlov-cli" --connect-to "127.0.0.1:$big_port" -s 5 "$address")
curl_big=(curl -s --connect-to "::127.0.0.1:$big_port" "$request")

# The in-process benchmarks: five repetitions of each, in random order (so that neither side
# always runs first), and per round the median of each side's five.
bench_flags=(--benchmark_format=csv --benchmark_repetitions=5
             --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
# Google Benchmark's CSV: the median real time per iteration of the benchmark NAME.
bench_time() {
  awk -F, -v name="$2" 'index($1, name) && index($1, "_median") {print $3; exit}' "$1"
}

echo "figures.sh: $rounds rounds, build $build, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
# The window programs, by the names the samples give them.
window_names=(quenlov demo bare)
window_commands=("$build/src/window/quenlov --exit-on-paint"
                 "$build/src/window/quenlov-demo --exit-on-paint" "$build/bench/bare_fltk_window")

# record KEY MEASURE ARRAY: one sample of MEASURE (elapsed_us or peak_kib) over the command that
# the array named ARRAY holds.
record() {
  local -n words=$3
  echo "$1 $round $($2 "${words[@]}")" >> "$samples"
}

for round in $(seq "$rounds"); do
  printf '\rround %d of %d' "$round" "$rounds" >&2
  # The window: quenlov, quenlov-demo and the bare FLTK window, one start each. The first start
  # after the other figures' work runs on colder caches: a start of the bare window goes first
  # and is not counted, and each round begins with the next program, so that none of them always
  # follows the same one.
  commands=() names=""
  for i in 0 1 2; do
    n=$(( (round + i) % 3 ))
    commands+=("${window_commands[n]}")
    names+="${window_names[n]} "
  done
  "$build/bench/window_start_bench" --runs 1 "${window_commands[2]}" > /dev/null 2>&1
  "$build/bench/window_start_bench" --runs 1 --raw "${commands[@]}" > "$work/window" 2> /dev/null
  awk -v r="$round" -v names="$names" 'BEGIN {split(names, k, " ")}
    {print "paint_" k[$2 + 1], r, $3 * 1000; print "winrss_" k[$2 + 1], r, $4}' \
    "$work/window" >> "$samples"

  "$build/bench/http_bench" "${bench_flags[@]}" > "$work/http" 2> /dev/null
  echo "webrequest $round $(bench_time "$work/http" WebRequestGet)" >> "$samples"
  echo "curlhandle $round $(bench_time "$work/http" CurlReusedHandle)" >> "$samples"

  # quenlov-cli and curl as processes, taking turns at going first.
  for figure in "cli_us curl_us elapsed_us small" "cli_kib curl_kib peak_kib small" \
                "clibig_us curlbig_us elapsed_us big" "clibig_kib curlbig_kib peak_kib big"; do
    read -r cli_key curl_key measure size <<< "$figure"
    if ((round % 2)); then
      record "$cli_key" "$measure" "cli_$size"
      record "$curl_key" "$measure" "curl_$size"
    else
      record "$curl_key" "$measure" "curl_$size"
      record "$cli_key" "$measure" "cli_$size"
    fi
  done

  "$build/bench/services_bench" "${bench_flags[@]}" > "$work/services" 2> /dev/null
  echo "aggregator $round $(bench_time "$work/services" BM_Aggregator)" >> "$samples"
  echo "plainapi $round $(bench_time "$work/services" BM_PlainApi)" >> "$samples"
done
printf '\r' >&2

# row TITLE KEY ANCHOR_KEY SCALE UNIT GOAL: one line of the table; values are divided by SCALE.
row() {
  awk -v title="$1" -v qk="$2" -v ak="$3" -v scale="$4" -v unit="$5" -v goal="$6" '
    function sort(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
        t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
      }
    }
    function triple(a, n) {
      sort(a, n)
      return sprintf("%.1f–%.1f–%.1f %s", a[1] / scale, a[int((n + 1) / 2)] / scale,
                     a[n] / scale, unit)
    }
    $1 == qk && $3 != "" { q[$2] = $3 }
    $1 == ak && $3 != "" { a[$2] = $3 }
    END {
      nq = 0; na = 0; nr = 0
      for (r in q) { qs[++nq] = q[r]; if ((r in a) && a[r] > 0) rs[++nr] = q[r] / a[r] }
      for (r in a) as[++na] = a[r]
      if (nq == 0 || na == 0) { printf "| %s | no figure | | | %s |\n", title, goal; exit }
      qt = triple(qs, nq); at = triple(as, na)
      sort(rs, nr)
      printf "| %s | %s | %s | %.2f× (%.2f–%.2f) | %s |\n", title, qt, at,
             qs[int((nq + 1) / 2)] / as[int((na + 1) / 2)], rs[1], rs[nr], goal
    }' "$samples"
}

echo "| figure | Quenlov min–median–max | anchor min–median–max | ratio of medians (per round) | goal |"
echo "|---|---|---|---|---|"
row "window start to first paint: quenlov vs bare FLTK window" paint_quenlov paint_bare 1000 ms "≤ 1.1×"
row "window start to first paint: quenlov-demo vs bare FLTK window" paint_demo paint_bare 1000 ms "≤ 1.1×"
row "window peak RSS at first paint: quenlov vs bare FLTK window" winrss_quenlov winrss_bare 1024 MiB "≤ 12 MiB"
row "window peak RSS at first paint: quenlov-demo vs bare FLTK window" winrss_demo winrss_bare 1024 MiB "≤ 12 MiB"
row "WebRequest vs one reused libcurl handle" webrequest curlhandle 1 µs "≤ 1.2×"
row "quenlov-cli -s 5, one shortening as a process vs curl" cli_us curl_us 1000 ms "≤ 1.2×"
row "quenlov-cli peak RSS vs curl's" cli_kib curl_kib 1024 MiB "≤ 1.0×"
row "a 6 MB reply through quenlov-cli vs curl: time" clibig_us curlbig_us 1000 ms "≤ 3×"
row "a 6 MB reply through quenlov-cli vs curl: peak RSS" clibig_kib curlbig_kib 1024 MiB \
  "≤ curl's + 3 × 5.7 MiB"
row "an aggregator shortening in process vs a plain-API one" aggregator plainapi 1 µs "≤ 1.5×"
