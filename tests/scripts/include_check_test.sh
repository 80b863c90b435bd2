#!/bin/sh
# The include check refuses exactly the includes of its fixture that point up or sideways,
# and fails for them.
# Usage: include_check_test.sh CHECK FIXTURE_DIR
check=$1 fixture=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if "$check" "$fixture" 2> "$out"; then
  echo "the check passed a tree with an upward and a sideways include" >&2
  exit 1
fi
diff "$fixture/refused.txt" "$out"
