#!/usr/bin/env bash
# check-deb.sh DEB: checks the Linux package with lintian (no error or warning may remain),
# installs it with dpkg into a scratch root, as a user's machine takes it, checks what it
# installed and runs it, then removes it again. The window program is started on the current X
# display. Exits 1 at the first thing that is wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")
version=$(scripts/project-version.sh)
deb_version=$(scripts/project-version.sh --deb)
root=$(mktemp -d)
sim_pid=
cleanup() {
  [ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
fail() {
  echo "check-deb: $*" >&2
  exit 1
}
say() { echo "check-deb: $*"; }

dependency_names() { dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/ *(.*//; s/^ *//'; }

check_control() {
  [ "$(dpkg-deb -f "$deb" Package)" = quenlov ] || fail "the package is not called quenlov"
  [ "$(dpkg-deb -f "$deb" Version)" = "$deb_version" ] || fail "its version is not $deb_version"
  dependency_names | grep -qx fonts-wqy-microhei || fail "it does not depend on the font"
  say "quenlov $deb_version, depends on: $(dependency_names | tr '\n' ' ')"
}

# Debian's own checker, with the informational and pedantic tags shown; an error or a warning
# fails. (The one warning overridden in packaging/linux/lintian-overrides is said there.)
check_lintian() {
  local out
  out=$(lintian --display-info --pedantic --fail-on error,warning "$deb" 2>&1) ||
    fail "lintian finds errors or warnings: $out"
  out=$(grep -v 'running with root privileges' <<<"$out" | sed 's/^/  /' || true)
  say "lintian: no error or warning${out:+; these informational and pedantic tags remain:}"
  [ -z "$out" ] || echo "$out"
}

# The scratch root's dpkg knows only the packages the .deb depends on, as this machine has
# them installed: dpkg then checks the dependencies for real, names and versions, and
# refuses a name that no installed package answers to.
make_scratch_root() {
  local arch admin=$root/var/lib/dpkg
  arch=$(dpkg --print-architecture)
  mkdir -p "$admin/info" "$admin/updates"
  : >"$admin/status"
  for name in $(dependency_names); do
    dpkg-query -s "$name:$arch" >>"$admin/status" 2>/dev/null ||
      dpkg-query -s "$name" >>"$admin/status" || fail "$name is not installed here"
    echo >>"$admin/status"
    touch "$admin/info/$(dpkg-query -W -f='${binary:Package}' "$name:$arch" 2>/dev/null ||
      echo "$name").list"
  done
}

check_files() {
  local expected actual
  expected="/usr/bin/quenlov
/usr/bin/quenlov-cli
/usr/bin/quenlov-sim
/usr/share/applications/quenlov.desktop
/usr/share/doc/quenlov/changelog.Debian.gz
/usr/share/doc/quenlov/copyright
/usr/share/icons/hicolor/256x256/apps/quenlov.png
/usr/share/icons/hicolor/48x48/apps/quenlov.png
/usr/share/icons/hicolor/scalable/apps/quenlov.svg
/usr/share/lintian/overrides/quenlov
/usr/share/man/man1/quenlov-cli.1.gz
/usr/share/man/man1/quenlov-sim.1.gz
/usr/share/man/man1/quenlov.1.gz"
  actual=$(cd "$root" && find usr -type f | sed 's|^|/|' | sort)
  [ "$actual" = "$(sort <<<"$expected")" ] || fail "installed files differ: $actual"
  desktop-file-validate "$root/usr/share/applications/quenlov.desktop" ||
    fail "the desktop entry is not valid"
  scripts/check-man.sh "$root/usr/share/man/man1" "$root/usr/bin/quenlov" \
    "$root/usr/bin/quenlov-cli" "$root/usr/bin/quenlov-sim" || fail "the manual pages"
}

# The package that holds the file ldd found, by whichever of /lib and /usr/lib dpkg knows it:
# a search by the bare name may first meet another architecture's copy (libc6-i386's libm).
owner_of() {
  local path=$1 alias
  case $path in
    /usr/*) alias=${path#/usr} ;;
    *) alias=/usr$path ;;
  esac
  { dpkg -S "$path" 2> /dev/null || dpkg -S "$alias" 2> /dev/null; } | sed -n '1s/[:,].*//p'
}

# Every library a program asks for by name belongs to a package the .deb depends on, and so
# does each one the programs load only when they need it.
check_libraries() {
  local program library path owner
  for library in libcurl.so.4 libpcre2-16.so.0; do
    owner=$(dpkg -S "*/$library" | sed -n '1s/[:,].*//p')
    dependency_names | grep -qx "$owner" ||
      fail "the programs load $library of $owner, which the package does not depend on"
  done
  for program in "$root"/usr/bin/*; do
    ldd "$program" | grep -q 'not found' && fail "$program misses a library: $(ldd "$program")"
    for library in $(objdump -p "$program" | awk '/NEEDED/ {print $2}'); do
      # "NAME => PATH", or PATH alone for the dynamic loader
      path=$(ldd "$program" | awk -v l="$library" '$1 == l {print $3} $1 ~ "/" l "$" {print $1}')
      owner=$(owner_of "$path")
      dependency_names | grep -qx "$owner" ||
        fail "$program needs $library ($path) of $owner, which the package does not depend on"
    done
  done
}

check_command_line() {
  local bin=$root/usr/bin out port short
  scripts/check-cli.sh "$bin/quenlov-cli" || fail "quenlov-cli"
  [ "$("$bin/quenlov-sim" --version)" = "quenlov-sim $version" ] || fail "quenlov-sim --version"
  # The simulator as a program of its own: shorten through it, then ask where that leads.
  "$bin/quenlov-sim" --idle-exit 20 >"$root/sim.port" &
  sim_pid=$!
  for _ in $(seq 50); do
    [ -s "$root/sim.port" ] && break
    sleep 0.1
  done
  port=$(cat "$root/sim.port")
  short=$("$bin/quenlov-cli" --connect-to "127.0.0.1:$port" -s c7gg http://example.com/a/b)
  out=$("$bin/quenlov-cli" --connect-to "127.0.0.1:$port" --expand "$short")
  [ "$out" = http://example.com/a/b ] || fail "$short should lead to http://example.com/a/b: $out"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
  say "quenlov-cli and quenlov-sim run as installed"
}

check_removal() {
  dpkg --root="$root" -r quenlov >/dev/null || fail "dpkg cannot remove it"
  [ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "files stay after removal"
}

check_control
check_lintian
make_scratch_root
dpkg --root="$root" --no-triggers -i "$deb" >/dev/null || fail "dpkg cannot install it"
check_files
check_libraries
check_command_line
scripts/window-starts.sh 'Quenlov1\.0' "$root/usr/bin/quenlov" || fail "the window program"
check_removal
say "$(basename "$deb"): installs, runs and goes again"
