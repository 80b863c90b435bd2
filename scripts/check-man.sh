#!/usr/bin/env bash
# check-man.sh MAN_DIR QUENLOV QUENLOV_CLI QUENLOV_SIM: checks the manual pages a Linux build
# made in MAN_DIR, as man and lintian read them: each page formats without a warning, has the
# whatis line apropos indexes and the project's version, and holds every option the built
# program's --help names (the window program's page is written by hand, the others made from
# --help).
set -euo pipefail
man_dir=$(realpath "$1")
window=$(realpath "$2")
cli=$(realpath "$3")
sim=$(realpath "$4")
cd "$(dirname "$0")/.."
version=$(scripts/project-version.sh)
fail() {
  echo "check-man: $*" >&2
  exit 1
}

# The page as a reader sees it, formatted the way lintian formats it; a warning of groff or man
# fails the check.
formatted() {
  local page=$1 warnings
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$page" 2>&1 >/dev/null) || fail "$page: man fails: $warnings"
  [ -z "$warnings" ] || fail "$page: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -bx
}

check_page() {
  local name=$1 program=$2 page=$man_dir/$1.1.gz text option
  [ -f "$page" ] || fail "no page $page"
  text=$(formatted "$page")
  lexgrog "$page" | grep -q ": \"$name - " || fail "$page: no whatis line: $(lexgrog "$page")"
  zcat "$page" | grep -q "^\.TH .*$name $version" || fail "$page: not version $version"
  for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$page lacks $option, which $name --help names"
  done
}

check_page quenlov "$window"
check_page quenlov-cli "$cli"
check_page quenlov-sim "$sim"
echo "check-man: the pages of quenlov, quenlov-cli and quenlov-sim $version"
