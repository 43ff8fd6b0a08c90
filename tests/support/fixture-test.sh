#!/bin/bash
# fixture-test.sh two-runs BUILD PREFIX REGEX
# fixture-test.sh full-disk
# The test server's fixture (pg_fixture.sh). two-runs: two ctest runs of the build folder BUILD at once,
# each of the tests REGEX picks with the server's set-up and clean-up, both pass, each on a server of its
# own (PREFIX-<its ctest's pid>) that its clean-up removed. full-disk: a set-up without the free space the
# run needs fails with one line naming it, and leaves no server behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

case ${1:?two-runs|full-disk} in
two-runs)
  build=${2:?build folder}
  prefix=${3:?server folder prefix}
  regex=${4:?tests}
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  pids=()
  for run in 1 2; do
    ctest --test-dir "$build" -R "$regex" -V >"$out/$run.log" 2>&1 &
    pids+=($!)
  done
  for run in 1 2; do
    pid=${pids[run - 1]}
    if ! wait "$pid"; then
      fail "run $run failed"
      tail -n 60 "$out/$run.log"
    fi
    grep -q "test server up: PGHOST=$prefix-$pid/sock" "$out/$run.log" || fail "run $run had no server of its own"
    grep -Eq "100% tests passed, 0 tests failed out of [3-9]" "$out/$run.log" || fail "run $run ran too few tests"
    [ ! -e "$prefix-$pid" ] || fail "run $run left its server folder $prefix-$pid"
  done
  ;;
full-disk)
  dir=$(mktemp -u /tmp/pgt-full-XXXXXX)
  if error=$(PG_FIXTURE_DATABASE_MB=100000000 "$here/pg_fixture.sh" start "$dir" 2>&1 >/dev/null); then
    fail "the server started without the space it needs"
    "$here/pg_fixture.sh" stop "$dir" >/dev/null
  fi
  [ "$(printf '%s\n' "$error" | wc -l)" = 1 ] || fail "not one line: $error"
  [[ $error == "pg_fixture: the test server needs "*" MB free under /tmp "*" MB are free" ]] ||
    fail "no line naming the space needed: $error"
  [ ! -e "$dir" ] || fail "the failed set-up left $dir"
  ;;
esac
[ "$failures" = 0 ] && echo "fixture-test $1: passed"
exit $((failures > 0))
