#!/usr/bin/env bash
# check-cli.sh COMMAND...: the checks a packaged quenlov-cli must pass, run through COMMAND (the
# program itself, or scripts/wine-run.sh and the .exe): its version, all twelve services from
# the built-in simulator, and addresses from standard input, with CR LF and without a last end.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(scripts/project-version.sh)
fail() {
  echo "check-cli: $*" >&2
  exit 1
}
[ "$("$@" --version)" = "quenlov-cli $version" ] || fail "--version"
out=$("$@" --demo --all http://example.com/) || fail "--demo --all: $out"
[ "$(wc -l <<<"$out")" -eq 12 ] || fail "--demo --all gave no twelve rows: $out"
out=$(printf 'http://example.com/1\r\nhttp://example.com/2' | "$@" --demo -s c7gg)
[ "$(grep -c '^http://c7\.gg/' <<<"$out")" -eq 2 ] || fail "standard input: $out"
