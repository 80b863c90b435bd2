#!/bin/sh
# create DIR: a new, empty Wine prefix (persistent cookies and settings live there);
# create-display DIR: a new prefix for programs with windows, left with no server running;
# stop DIR: ends the prefix's wineserver; remove DIR: ends it and deletes the prefix.
# A prefix holds a copy of every Wine DLL, 32- and 64-bit: about 1.4 GB.
set -eu
action=$1
prefix=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all LC_ALL=zh_CN.UTF-8
if [ -x /usr/lib/wine/wine64 ]; then loader=/usr/lib/wine/wine64; else loader=/usr/lib/wine/wine; fi

# wineboot reports success even when the disk fills while it copies the DLLs; a program then
# fails much later with "could not load kernel32.dll". Such a prefix is refused here, saying why.
check_whole() {
  dirs=system32
  # A 64-bit prefix holds its 32-bit DLLs in syswow64, only where the kernel runs 32-bit programs.
  if [ "$loader" = /usr/lib/wine/wine64 ] && "$(dirname "$0")/can-run-win32.sh"; then
    dirs="system32 syswow64"
  fi
  for dir in $dirs; do
    [ -s "$prefix/drive_c/windows/$dir/kernel32.dll" ] && continue
    echo "wine-prefix.sh: $prefix is incomplete (no $dir/kernel32.dll); the disk holding it:" >&2
    LC_ALL=C df -h "$prefix" >&2
    exit 1
  done
}
case $action in
  create)
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # One server, and Wine's own services, stay up for all the test programs of the run; they
    # are started here with no terminal or pipe of the caller's, so that a test's output ends
    # when the test does. The server ends by itself 30 s after its last program.
    wineserver -p30 </dev/null >/dev/null 2>&1
    "$loader" wineboot -i </dev/null >/dev/null 2>&1 || true
    check_whole
    ;;
  create-display)
    # Wine's desktop takes the X display of the program that brings it up and keeps it while
    # its server runs, so a prefix whose server was started without one cannot show windows.
    # This one is left with no server: the first program started on a display starts it there.
    # Its screen is a virtual desktop, a window of Wine's own: Wine draws the frames and title
    # bars itself and decides the focus, with no window manager needed.
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    "$loader" wineboot -i </dev/null >/dev/null 2>&1 || true
    "$loader" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$loader" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f \
      >/dev/null 2>&1
    # The title bars' buttons are glyphs of the Marlett face. Wine ships it (Debian's
    # fonts-wine) but does not find it in its own folder here: the prefix gets a copy.
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
    wineserver -w
    check_whole
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
  remove)
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    ;;
  *)
    echo "usage: wine-prefix.sh create|create-display|stop|remove DIR" >&2
    exit 64
    ;;
esac
