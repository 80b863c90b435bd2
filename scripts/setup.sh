#!/usr/bin/env bash
# Installs what the builds and the tests need. Safe to run again.
#   setup.sh          everything: both targets, the tests, the sanitizers, the fuzzers, the
#                     benchmarks and the package checks (what scripts/test.sh uses)
#   setup.sh --run    only what building and running the Linux programs needs (what
#                     scripts/run.sh uses): no Wine, MinGW-w64, i386 architecture, clang, nor the
#                     test and benchmark libraries
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

only_run=false
case ${1:-} in
  --run) only_run=true ;;
  "") ;;
  *)
    echo "usage: setup.sh [--run]" >&2
    exit 64
    ;;
esac

# Building and running the Linux programs: the compiler and CMake, the libraries they link,
# the Chinese face the window draws with, and xdpyinfo, which tells whether there is a display.
run_packages=(
  build-essential cmake ninja-build pkg-config
  libcurl4-openssl-dev libpcre2-dev libicu-dev libfltk1.3-dev
  libfontconfig-dev fonts-wqy-microhei fontconfig x11-utils
)

# The rest: the tests and benchmarks (GoogleTest, Google Benchmark, a virtual display and the
# tools that drive and photograph windows), the sanitizers and fuzzers (clang), the Windows
# build and its tests (MinGW-w64, Wine and the Marlett face its title bars are drawn with), and
# the packages' checks (manual pages, lintian).
test_packages=(
  clang lld libclang-rt-14-dev
  libgtest-dev googletest libbenchmark-dev
  curl zlib1g-dev
  xvfb xauth xdotool xclip imagemagick
  librsvg2-bin icoutils
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine64 wine32:i386 fonts-wine
  locales zstd
  dpkg-dev desktop-file-utils unzip
  help2man man-db lintian
)

packages=("${run_packages[@]}")
$only_run || packages+=("${test_packages[@]}")

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  if ! $only_run && ! dpkg --print-foreign-architectures | grep -qx i386; then
    sudo_if_needed dpkg --add-architecture i386
  fi
  sudo_if_needed apt-get update -qq
  sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

$only_run && exit 0

# Wine needs a zh_CN locale so that its ANSI code page is 936.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  sudo_if_needed sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | sudo_if_needed tee -a /etc/locale.gen >/dev/null
  sudo_if_needed locale-gen >/dev/null
fi
