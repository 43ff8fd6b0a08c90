#!/bin/bash
# pg_fixture.sh start|stop DIR [DBSETUP [MODULES]]
# pg_fixture.sh run-start|run-stop PREFIX [DBSETUP [MODULES]]  (ctest's pg_start and pg_stop)
# pg_fixture.sh in-run PREFIX COMMAND [ARG...]                  (each test of the server: PGHOST, HOME)
# One throwaway PostgreSQL server for a whole test run: Unix socket only, data under DIR, run as the
# postgres system user when the caller is root (initdb refuses root). "start" also builds the template
# database that every test program clones. The schema is installed, and the programs connect, as the
# installation role of a real installation: the database's owner, neither a superuser nor with CREATEROLE.
# The server's own superuser only makes and drops the databases and runs the superuser's steps
# (database/superuser/): the roles' (the groups, and the definers through which alone users' roles are
# made), and the functions over the modules of the build folder MODULES (the calculation's and the count
# of refused passwords'), which the server finds through dynamic_library_path.
# Under ctest each run has a server of its own, in PREFIX-<pid of that ctest>: ctest gives its tests no run
# id, but it is the parent of every test it runs, its fixture's set-up and clean-up among them. So two runs
# of one build at once neither share nor stop each other's server, and a clean-up removes only its own.
# A run's set-up also removes the servers of this PREFIX whose ctest is gone (stopped before its clean-up).
# "start" first checks the free space the run needs (see need_space) and fails with one line naming it.
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:?start|stop|run-start|run-stop|in-run}
D=${2:?directory}
case $cmd in
run-start | run-stop | in-run) D=$D-$PPID ;;
esac
# The run's HOME too, for the settings and files the programs keep there.
if [ "$cmd" = in-run ]; then
  HOME=$D/home PGHOST=$D/sock exec "${@:3}"
fi
DBSETUP=${3:-}
MODULES=${4:-}
STEP="$(cd "$(dirname "$0")/../.." && pwd)/tools/superuser-step.sh"
TEMPLATE=tarvanel_template
# What reads the installed catalogue itself (the censuses, the upgrade tests' fresh schema) reads this copy:
# a session on the template would make every clone taken meanwhile fail.
CATALOGUE=tarvanel_catalogue
INSTALL=tarvanel_install

as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

stop_server() {
  if [ -f "$1/data/postmaster.pid" ]; then
    as_owner "$PGBIN/pg_ctl" -D "$1/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$1"
}
stop() { stop_server "$D"; }

# The servers of runs whose ctest is gone (its pid ended, or is another program's now).
stop_orphans() {
  local dir pid
  for dir in "${D%-*}"-*; do
    pid=${dir##*-}
    [[ -d $dir && $pid =~ ^[0-9]+$ && $dir != "$D" ]] || continue
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = ctest ] || stop_server "$dir"
  done
}

# need_space DATABASE_MB: the free space a run needs under DIR's parent, or one line naming it and exit.
# A run holds the template, its catalogue copy, a clone of it for each test program running (ctest -j: test.sh runs twice as
# many as there are cores) and up to max_wal_size (1 GB by default) of write-ahead log. A database is
# reckoned at DATABASE_MB: 100 MB before the template is made (it is some 65 MB, with room for the rows a
# test writes), its own size when larger; PG_FIXTURE_DATABASE_MB sets it.
need_space() {
  local per=${PG_FIXTURE_DATABASE_MB:-$1} databases=$(($(nproc) * 2 + 2)) free
  local need=$((databases * per + 1024))
  free=$(($(df -Pk "$(dirname "$D")" | awk 'NR == 2 { print $4 }') / 1024))
  if [ "$free" -lt "$need" ]; then
    echo "pg_fixture: the test server needs $need MB free under $(dirname "$D") ($databases databases of" \
      "$per MB and 1024 MB of write-ahead log); $free MB are free" >&2
    stop
    exit 1
  fi
}

case $cmd in
start | run-start)
  stop
  [ "$cmd" = run-start ] && stop_orphans
  need_space 100
  mkdir -p "$D"
  chmod 700 "$D"
  mkdir "$D/home"
  [ "$(id -u)" = 0 ] && chown postgres: "$D"
  as_owner mkdir "$D/sock"
  as_owner "$PGBIN/initdb" -D "$D/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
    --locale-provider=icu --icu-locale=fa-IR --no-sync --no-instructions >"$D/initdb.log"
  # The fixture's own roles are trusted; every other role proves its password, as in production.
  as_owner tee "$D/data/pg_hba.conf" >/dev/null <<HBA
local all postgres trust
local all $INSTALL trust
local all all scram-sha-256
HBA
  as_owner tee -a "$D/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$D/sock'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
CONF
  if [ -n "$MODULES" ]; then
    LIBS=$MODULES
    if [ "$(id -u)" = 0 ]; then
      # The postgres system user may not reach the build folder: the server gets a copy of its own.
      LIBS="$D/lib"
      as_owner mkdir "$LIBS"
      install -o postgres -g postgres -m 644 "$MODULES"/*.so "$LIBS/"
    fi
    as_owner tee -a "$D/data/postgresql.conf" >/dev/null <<CONF
dynamic_library_path = '$LIBS:\$libdir'
CONF
  fi
  # Wrong passwords are answered after a pause, as an installation's server does, where the server has
  # the module for it; and the server counts refused passwords itself (tarvanel_authguard, from MODULES,
  # whose functions are made with the calculation's below: database/superuser/authguard).
  # Every test comes from the one socket address: its bound on refusals in progress stays out of the way.
  PRELOAD=
  if [ -f "$("$PGBIN/pg_config" --pkglibdir 2>/dev/null || echo "$PGBIN/../lib")/auth_delay.so" ]; then
    PRELOAD=auth_delay
    echo "auth_delay.milliseconds = 100" | as_owner tee -a "$D/data/postgresql.conf" >/dev/null
  fi
  if [ -n "$MODULES" ] && [ -f "$MODULES/tarvanel_authguard.so" ]; then
    PRELOAD=${PRELOAD:+$PRELOAD, }tarvanel_authguard
    echo "tarvanel_authguard.pausing_per_address = 1000" | as_owner tee -a "$D/data/postgresql.conf" >/dev/null
  fi
  if [ -n "$PRELOAD" ]; then
    echo "shared_preload_libraries = '$PRELOAD'" | as_owner tee -a "$D/data/postgresql.conf" >/dev/null
  fi
  as_owner "$PGBIN/pg_ctl" -D "$D/data" -l "$D/server.log" -w -t 60 start >/dev/null
  export PGHOST="$D/sock" PGUSER=postgres
  psql -X -q -c "CREATE ROLE $INSTALL LOGIN NOCREATEROLE NOSUPERUSER"
  createdb -T template0 -O "$INSTALL" --locale-provider=icu --icu-locale=fa-IR "$TEMPLATE"
  # The superuser's steps before the schema: the installation's groups and the definers that alone make its
  # users' roles; with the modules, the calculation functions and those of the count of refused passwords.
  for step in roles ${MODULES:+calc authguard}; do
    "$STEP" "$step" "$PGHOST" "$TEMPLATE" postgres
  done
  if [ -n "$DBSETUP" ]; then
    "$DBSETUP" --server "$PGHOST" --user "$INSTALL" --database "$TEMPLATE" >/dev/null
    # Tests may act as the users' group role (SET ROLE) to see what a user may do.
    psql -X -q -c "GRANT tarvanel_user TO $INSTALL"
  fi
  psql -X -q -c "ALTER DATABASE $TEMPLATE WITH IS_TEMPLATE true"
  createdb -T "$TEMPLATE" -O "$INSTALL" --strategy=file_copy "$CATALOGUE"
  template_mb=$(psql -X -At -c "SELECT pg_database_size('$TEMPLATE') / 1048576")
  [ "$template_mb" -gt 100 ] && need_space "$template_mb"
  echo "test server up: PGHOST=$PGHOST"
  ;;
stop | run-stop)
  stop
  echo "test server stopped"
  ;;
esac
