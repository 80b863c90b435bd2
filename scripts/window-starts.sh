#!/usr/bin/env bash
# window-starts.sh TITLE-PATTERN PROGRAM [ARGUMENT...]: on the current X display, starts the
# program, waits for a window whose title matches the pattern, presses Esc in it and expects
# the program to end with 0. Says how long the window took to come up.
set -uo pipefail
pattern=$1
shift
"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
started=$(date +%s%N)
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "window-starts: $1 ended without a window" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "window-starts: no window like '$pattern' from $1 in 30 s" >&2; exit 1; }
echo "window-starts: '$(xdotool getwindowname "$window")' shown after $((($(date +%s%N) - started) / 1000000)) ms"
# A click on a window's bare corner gives it the keyboard, with or without a window manager.
press() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 2)) $((Y + 2)) click 1
  sleep 0.3
  xdotool key "$2"
}
press "$window" Escape
# At start-up the window program fetches the aggregator's cookies; where that fails (no network)
# it asks, in a box titled "错误", whether to try again, and the question may come before or
# after the Esc, taking the keyboard. It is answered No (N), and the window gets Esc again.
for _ in $(seq 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "window-starts: $1 ended with $status after Esc" >&2; exit 1; }
    exit 0
  fi
  question=$(xdotool search --onlyvisible --name '^错误$' 2>/dev/null | head -1)
  if [ -n "$question" ]; then
    echo "window-starts: the program asks whether to fetch the cookies again: no"
    press "$question" n
    sleep 0.3
    press "$window" Escape
  fi
  sleep 0.1
done
echo "window-starts: $1 still runs 10 s after Esc" >&2
exit 1
