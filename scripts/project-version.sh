#!/bin/sh
# Prints the project's version, from the one line that holds it in the top CMakeLists.txt.
cd "$(dirname "$0")/.." && sed -n 's/^project(Quenlov VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
