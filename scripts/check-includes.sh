#!/usr/bin/env bash
# Every include of the programs' sources points down: a folder names headers of its own and of
# the folders below it, as the table says, and never of one above or beside it. The core
# (text, http, services, app) reaches the system only through the facility headers of platform/;
# the window toolkits sit over app/, the programs over everything.
#
# Usage: scripts/check-includes.sh [SRC_DIR]     (src/ of this checkout unless told)
# Prints each include that breaks the rule and exits 1; exits 0 when there is none.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

# folder: the folders it may include from, besides itself. A folder not named here is refused
# until it is given its place.
declare -A may=(
  [platform]=""
  [emulation]="platform"
  [os/posix]="platform emulation"
  [os/win32]="platform emulation"
  [text]="platform"
  [http]="platform text"
  [services]="platform text http"
  [app]="platform text http services"
  [ui]="platform text app"
  [ui/fltk]="platform text app ui ui/fltk/x11"
  [ui/fltk/x11]=""
  [ui/win32]="platform text app ui"
  [simulator]="platform text http services"
  [cli]="platform text http services simulator"
  [window]="platform text http services app ui simulator"
)

# The folder of the table that holds a path: the longest name that is a prefix of it.
folder_of() {
  local path=$1 best=""
  for name in "${!may[@]}"; do
    case $path in
      "$name"/*) [ ${#name} -gt ${#best} ] && best=$name ;;
    esac
  done
  echo "$best"
}

status=0
cd "$src"
while IFS= read -r file; do
  from=$(folder_of "$file")
  if [ -z "$from" ]; then
    echo "$file: its folder has no place in the include table of $0" >&2
    status=1
    continue
  fi
  while IFS=: read -r line header; do
    # Only headers of this tree: "folder/…" with a folder of its own.
    [ "${header#*/}" != "$header" ] || continue
    to=$(folder_of "$header")
    [ -n "$to" ] || continue
    [ "$to" = "$from" ] && continue
    case " ${may[$from]} " in *" $to "*) continue ;; esac
    echo "$file:$line: $from/ includes \"$header\" of $to/, which is not below it" >&2
    status=1
  done < <(awk -F'"' '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ { print FNR ":" $2 }' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
