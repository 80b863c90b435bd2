#!/usr/bin/env bash
# Builds both release artifacts into build/release/: the Linux package (quenlov_VERSION_amd64.deb)
# and the 32-bit Windows programs (quenlov-VERSION-win32.zip). Neither build holds the tests;
# scripts/check-release.sh checks what this makes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${QUENLOV_SETUP_DONE:-}" = 1 ] || bash scripts/setup.sh
rm -rf build/release
for preset in release-linux release-windows; do
  echo "=== $preset: configure, build, package"
  cmake --workflow --preset "$preset"
done
ls -l build/release/
