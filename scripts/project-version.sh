#!/bin/sh
# Prints the project's version, from the one line that holds it in the top CMakeLists.txt;
# with --deb, the Linux package's version (the same, and the Debian revision), from the top
# entry of packaging/linux/changelog, which CMake checks against the project's.
cd "$(dirname "$0")/.." || exit 1
if [ "${1:-}" = --deb ]; then
  sed -n '1s/^quenlov (\([^)]*\)).*/\1/p' packaging/linux/changelog
else
  sed -n 's/^project(Quenlov VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
fi
