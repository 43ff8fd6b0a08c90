#!/bin/bash
# make-fixture.sh COMMIT
# Makes an upgrade test's fixture (tests/upgrade/fixtures/COMMIT.sql.gz): in a detached worktree of COMMIT it
# builds only that commit's installer, installs a database with it on a throwaway server of that commit's
# own test fixture, writes a little of every kind of document through that commit's server functions
# (fixture-data.sql, then fixture-data-modules.sql where the commit has payroll and the modules after it)
# and keeps the database's plain pg_dump, schema and data, as the program's backup makes it. Each wave's
# last main gets a fixture of its own: run this with it and commit the new file; the test brings up every
# fixture in fixtures/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --short=8 "${1:?commit}")
tree=${FIXTURE_TREE:-/tmp/tarvanel-fixture-$commit}
server=/tmp/tfx-$$
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3}

[ -d "$tree" ] || git -C "$repo" worktree add --detach "$tree" "$commit"
# A commit with the database's own module installs only with its calculation functions: the fixture's
# server makes them from that commit's module.
modules=
[ -f "$tree/database/extension/CMakeLists.txt" ] && modules=tarvanel_calc_pg
(cd "$tree" && ./tools/build.sh tarvanel-dbsetup $modules >/dev/null)
trap '"$tree/tests/support/pg_fixture.sh" stop "$server" >/dev/null' EXIT
"$tree/tests/support/pg_fixture.sh" start "$server" "$tree/build/tools/tarvanel-dbsetup" \
  ${modules:+"$tree/build/database/extension"}
export PGHOST=$server/sock
psql -X -q -U postgres -c "CREATE DATABASE fixture TEMPLATE tarvanel_template OWNER tarvanel_install"
psql -X -q -U tarvanel_install -d fixture -f "$here/fixture-data.sql" >/dev/null
if [ "$(psql -X -At -U tarvanel_install -d fixture -c "SELECT to_regclass('dbo.tbl_fee_fiatmaster') IS NOT NULL")" = t ]; then
  psql -X -q -U tarvanel_install -d fixture -f "$here/fixture-data-modules.sql" >/dev/null
fi
# As the program's backup makes it: the superuser steps' schemas left out, the server restored to makes them.
pg_dump -U postgres --no-owner --exclude-schema=calc --exclude-schema=ruleswitch --exclude-schema=authguard --exclude-schema=roles -d fixture |
  grep -v '^-- Dumped \(from\|by\)' | gzip -9n >"$here/fixtures/$commit.sql.gz"
echo "fixture of $commit: $(du -h "$here/fixtures/$commit.sql.gz" | cut -f1) (worktree $tree kept; git worktree remove it when done)"
