#!/bin/bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
# With TARVANEL_SANITIZE_RUN=1 (CI sets it) it then runs the sanitizer run: the base library, the pure
# calculations (tarvanel_calc: the evaluator and Money; tarvanel_payslip_calc: the payslip from its inputs)
# and the tests named in tests/CMakeLists.txt (SANITIZED_TESTS: the evaluator, Money, the payslip over
# inputs given as JSON objects, report layer, workbooks, data set, grid) built Debug with AddressSanitizer
# (use-after-scope and use-after-return on, so a string builder read after its temporaries are gone is
# reported) and UndefinedBehaviorSanitizer into build-asan; nothing above base is built but payroll's
# calculation library, the test server's schema and the database's module come from build/
# (tarvanel-dbsetup, database/extension). Only that subset: measured cold (no ccache, three compilers at
# once) it costs about 3.5 CPU minutes to build (about 2 minutes on two cores; the pure calculations and
# their tests are some 45 CPU seconds of it) and under half a minute to test.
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
