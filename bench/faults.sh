#!/usr/bin/env bash
# What quenlov-cli does against each fault of quenlov-sim --fault: seconds until it gives up,
# its peak resident memory, its exit status and the reason it gives, with --timeout 2 (one
# request may take 2 s, and a service is asked at most twice). With a Windows build directory
# as well, the same under Wine with quenlov-cli.exe (peak memory is then Wine's process).
# Usage: bench/faults.sh [BUILD_DIR] [WINDOWS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
windows=${2:-}
faults=(${QUENLOV_FAULTS:-silent drip continue huge cut reset escape})
work=$(mktemp -d)
trap 'pkill -P $$ 2>/dev/null || true; rm -rf "$work"' EXIT

if [ -n "$windows" ]; then
  export WINEPREFIX="$work/wineprefix"
  scripts/wine-prefix.sh create "$WINEPREFIX" > /dev/null
  # The address check makes a COM object, and Wine starts its RPC service for the first one and
  # stops it when idle, which costs a program 10 s at its start: a program that holds COM for
  # the whole run keeps the service up, as Windows always has it.
  (echo http://example.com/; sleep 3600) |
    scripts/wine-run.sh "$windows/src/cli/quenlov-cli.exe" --demo -s 5 > /dev/null 2>&1 &
  sleep 5
fi

measure() {  # fault, label, command...
  local fault=$1 label=$2
  shift 2
  "$build/tools/quenlov-sim" --fault "$fault" --idle-exit 30 > "$work/port" &
  local sim=$!
  for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
  local port status=0
  port=$(cat "$work/port")
  local args=(--connect-to "127.0.0.1:$port" --timeout 2 -s c7gg http://example.com/)
  [ "$fault" = escape ] && args=(--connect-to "127.0.0.1:$port" --timeout 2 --expand http://c7.gg/Ab12)
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" "${args[@]}" > "$work/out" 2> "$work/err" || status=$?
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  rm -f "$work/port"
  read -r seconds kib < <(tail -1 "$work/time")
  local said
  said=$(head -c 300 "$work/out" "$work/err" 2>/dev/null | tr -d '\r' | grep -v '^==>' | grep -v '^$' | tail -1)
  printf '%-8s %-7s %6.2f s %7.1f MiB  exit %-3s %s\n' "$fault" "$label" "$seconds" \
    "$(awk -v k="$kib" 'BEGIN {print k / 1024}')" "$status" "$said"
}

printf '%-8s %-7s %8s %11s  %-8s %s\n' fault target time "peak RSS" status "what it said (last line)"
for fault in "${faults[@]}"; do
  measure "$fault" linux "$build/src/cli/quenlov-cli"
  if [ -n "$windows" ]; then
    measure "$fault" windows scripts/wine-run.sh "$windows/src/cli/quenlov-cli.exe"
  fi
done
if [ -n "$windows" ]; then scripts/wine-prefix.sh stop "$WINEPREFIX" > /dev/null || true; fi
