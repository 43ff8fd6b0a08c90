#!/bin/bash
# pg_fixture.sh start|stop DIR [DBSETUP [MODULES]]
# One throwaway PostgreSQL server for a whole test run: Unix socket only, data under DIR, run as the
# postgres system user when the caller is root (initdb refuses root). "start" also builds the template
# database that every test program clones. The schema is installed, and the programs connect, as the
# installation role of a real installation: the database's owner, neither a superuser nor with CREATEROLE.
# The server's own superuser only makes and drops the databases and runs the superuser's steps
# (database/superuser/): the roles' (the groups, and the definers through which alone users' roles are
# made), and the functions over the modules of the build folder MODULES (the calculation's and the count
# of refused passwords'), which the server finds through dynamic_library_path.
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:?start|stop}
D=${2:?directory}
DBSETUP=${3:-}
MODULES=${4:-}
STEP="$(cd "$(dirname "$0")/../.." && pwd)/tools/superuser-step.sh"
TEMPLATE=tarvanel_template
INSTALL=tarvanel_install

as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

stop() {
  if [ -f "$D/data/postmaster.pid" ]; then
    as_owner "$PGBIN/pg_ctl" -D "$D/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$D"
}

case $cmd in
start)
  stop
  mkdir -p "$D"
  chmod 700 "$D"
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
  echo "test server up: PGHOST=$PGHOST"
  ;;
stop)
  stop
  echo "test server stopped"
  ;;
esac
