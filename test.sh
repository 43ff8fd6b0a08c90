#!/bin/bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
# With TARVANEL_SANITIZE_RUN=1 (CI sets it) it then runs the sanitizer run: the base library and the tests
# named in tests/CMakeLists.txt (SANITIZED_TESTS: report layer, workbooks, data set, grid) built with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan; nothing above base is built, the test
# server's schema and the database's module come from build/ (tarvanel-dbsetup, database/extension). Only
# that subset: measured cold (no ccache) it costs about 18 CPU minutes to build (some 9 to 10 minutes on two
# cores) and under 2 minutes to test, about a fifth of the ordinary build's cost; sanitizing every test would
# about double CI's time on two cores.
# Leak checking is off: Qt's and libpq's allocations that live until exit would fail every program. Any
# other finding ends the test program and fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# The tests run on the optimised build that run.sh ships, its modules as shared libraries.
SHARED_LIBS=ON ./tools/build.sh
# The tests mostly wait on their database server, so twice as many run as there are cores.
jobs=$(($(nproc) * 2))
(cd build && ctest --output-on-failure -j "$jobs")
if [ "${TARVANEL_SANITIZE_RUN:-0}" = 1 ]; then
  if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVANEL_SANITIZE=ON \
      -DTARVANEL_DBSETUP="$PWD/build/tools/tarvanel-dbsetup" >/dev/null
  fi
  cmake --build build-asan
  cd build-asan
  ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs"
fi
