#!/usr/bin/env bash
# Checks the artifacts scripts/release.sh left in build/release/, each on a virtual X display
# of its own: the .deb installed into a scratch root and run, the .zip's programs under Wine.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
version=$(scripts/project-version.sh)
status=0
deb=build/release/quenlov_$(scripts/project-version.sh --deb)_$(dpkg --print-architecture).deb
scripts/with-display.sh scripts/check-deb.sh "$deb" || status=1
scripts/with-display.sh scripts/check-zip.sh "build/release/quenlov-$version-win32.zip" || status=1
exit $status
