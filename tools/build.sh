#!/bin/bash
# build.sh [TARGET...]
# Configures and builds incrementally into build/ (or BUILD_DIR): the named targets, or everything. Every
# build is optimised (RelWithDebInfo, or BUILD_TYPE); SHARED_LIBS=ON makes each module a shared library (the
# test build), else static (run.sh's). A folder configured otherwise is configured again.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
type=${BUILD_TYPE:-RelWithDebInfo}
shared=${SHARED_LIBS:-OFF}
cache="$BUILD_DIR/CMakeCache.txt"
if [ ! -f "$BUILD_DIR/build.ninja" ] || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$cache" ||
  ! grep -qx "TARVANEL_SHARED_LIBS:BOOL=$shared" "$cache"; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTARVANEL_SHARED_LIBS="$shared" >/dev/null
fi
cmake --build "$BUILD_DIR" ${1:+--target "$@"}
