#!/bin/bash
# build.sh [TARGET...]
# Configures (once) and builds incrementally into build/ (or BUILD_DIR, of type BUILD_TYPE): the named
# targets, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" >/dev/null
fi
cmake --build "$BUILD_DIR" ${1:+--target "$@"}
