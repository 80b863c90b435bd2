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
# Offline, the start-up cookie fetch fails at once and its question box comes up beside the
# window, taking the keyboard, maybe only after the click below. The box leaves the window
# usable: as a person would, click the window again and press Esc once more if it is still
# there.
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
for _ in 1 2 3; do
  # A click on the window's bare corner gives it the keyboard, with or without a window
  # manager.
  xdotool mousemove $((X + 2)) $((Y + 2)) click 1
  sleep 0.3
  xdotool key Escape
  for _ in $(seq 30); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      [ "$status" -eq 0 ] || { echo "window-starts: $1 ended with $status after Esc" >&2; exit 1; }
      exit 0
    fi
    sleep 0.1
  done
done
echo "window-starts: $1 still runs after Esc, three times" >&2
exit 1
