#!/usr/bin/env bash
# check-zip.sh ZIP: unpacks the Windows package as a user would, checks that its programs are
# single self-contained 32-bit programs, its read-me is for Notepad and the licences of what the
# programs carry are there, then runs them under Wine in a fresh prefix, the window program on
# the current X display. Where this kernel cannot run 32-bit programs, it says so and stops
# after the checks that need no Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
version=$(scripts/project-version.sh)
# The scratch folder holds a Wine prefix (1.4 GB): it is made beside the package, on the disk
# that held the tests' own prefixes, not in a temporary folder that may be small.
scratch=$(mktemp -d "$(dirname "$zip")/check-zip.XXXXXX")
cleanup() {
  [ ! -d "$scratch/prefix" ] || scripts/wine-prefix.sh stop "$scratch/prefix" || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "check-zip: $*" >&2
  exit 1
}
say() { echo "check-zip: $*"; }
folder=$scratch/quenlov-$version-win32

check_contents() {
  unzip -q "$zip" -d "$scratch"
  [ "$(cd "$scratch" && find . -type f | sort)" = "./quenlov-$version-win32/LICENSE.txt
./quenlov-$version-win32/README.txt
./quenlov-$version-win32/quenlov-cli.exe
./quenlov-$version-win32/quenlov.exe" ] || fail "unexpected contents: $(unzip -l "$zip")"
}

# WinINet and COM are loaded by name on first use, and the C++ runtime is linked in: a
# program imports only DLLs that every Windows has.
check_program() {
  local exe=$1 pe machine dll
  pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
  machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')
  [ "$machine" = 014c ] || fail "$(basename "$exe") is not a 32-bit x86 program ($machine)"
  for dll in $(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}'); do
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | shell32.dll | ws2_32.dll) ;;
      *) fail "$(basename "$exe") imports $dll" ;;
    esac
  done
}

check_readme() {
  local readme=$folder/README.txt
  [ "$(head -c3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no BOM"
  [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt: not CR LF"
  grep -q "Quenlov $version" "$readme" || fail "README.txt does not name version $version"
}

# Ours first, then the licence of each runtime library the programs carry.
check_licences() {
  local licence=$folder/LICENSE.txt part
  [ "$(grep -c $'\r$' "$licence")" -eq "$(wc -l <"$licence")" ] || fail "LICENSE.txt: not CR LF"
  for part in "Copyright (c) [0-9]* The Quenlov developers" "GCC RUNTIME LIBRARY EXCEPTION" \
    "winpthreads" "Lockless Inc" "mingw-w64 project"; do
    grep -q "$part" "$licence" || fail "LICENSE.txt lacks \"$part\""
  done
}

check_under_wine() {
  export WINEPREFIX=$scratch/prefix
  scripts/wine-prefix.sh create "$WINEPREFIX"
  scripts/check-cli.sh scripts/wine-run.sh "$folder/quenlov-cli.exe" || fail "quenlov-cli.exe"
  say "quenlov-cli.exe runs under Wine"
  scripts/window-starts.sh 'Quenlov1\.0' scripts/wine-run.sh "$folder/quenlov.exe" ||
    fail "quenlov.exe under Wine"
}

check_contents
check_program "$folder/quenlov.exe"
check_program "$folder/quenlov-cli.exe"
check_readme
check_licences
say "$(basename "$zip"): two self-contained 32-bit programs, a read-me for Notepad, the licences"
if ! scripts/can-run-win32.sh; then
  say "this kernel cannot run 32-bit programs: the programs are not started here"
  exit 0
fi
check_under_wine
say "$(basename "$zip"): both programs start under Wine"
