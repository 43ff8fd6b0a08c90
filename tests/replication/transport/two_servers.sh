#!/bin/bash
# two_servers.sh start|stop|kill|up|cut|join DIR [DBSETUP|NAME]
# Two throwaway PostgreSQL servers, "main" and "branch", set up for logical replication as the
# replication README says (wal_level logical, commit timestamps, pglogical, the log collector), each with the
# program's schema, the calculation and replication superuser functions (the database's module from the
# installer's build folder), the installation role and a replication role
# tv_repl that proves its password (SCRAM). Each server reaches the other's socket folder with that
# password from a password file of its own (PGPASSFILE when it starts). "kill NAME" stops a server at
# once, as a crash does; "up NAME" starts it again. "cut" cuts the link between the two: each refuses the
# other's replication role and drops the connections it had from it; "join" lets it in again. TWO_SERVERS_DURABLE=1 leaves fsync at its default (the
# replication benchmark's servers).
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:?start|stop|kill|up|cut|join}
D=${2:?directory}
SOURCE="$(cd "$(dirname "$0")/../../.." && pwd)"
as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
start_server() {
  as_owner env PGPASSFILE="$D/$1/pgpass" "$PGBIN/pg_ctl" -D "$D/$1/data" -l "$D/$1/server.log" -w -t 60 start >/dev/null
}
# PostgreSQL 15.20 and later decode only through the output plugins this setting trusts, and pglogical's
# subscriptions decode through its own; an older server does not know the setting and would not start.
trusted_output_plugins() {
  # grep reads the whole list: with -q it would stop at the match and, under pipefail, the server's
  # SIGPIPE would turn a found setting into "not found" now and then.
  if "$PGBIN/postgres" --describe-config 2>/dev/null | grep '^output_plugin_libraries\b' >/dev/null; then
    echo "output_plugin_libraries = 'pgoutput, pglogical_output, pglogical'"
  fi
}
case $cmd in
start)
  DBSETUP=${3:?dbsetup}
  MODULES="$(cd "$(dirname "$DBSETUP")/.." && pwd)/database/extension"
  "$0" stop "$D"
  mkdir -p "$D"
  chmod 700 "$D"
  [ "$(id -u)" = 0 ] && chown postgres: "$D"
  for s in main branch; do
    (
      as_owner mkdir -p "$D/$s/sock"
      as_owner "$PGBIN/initdb" -D "$D/$s/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --locale-provider=icu --icu-locale=fa-IR --no-sync --no-instructions >/dev/null
      as_owner tee "$D/$s/data/pg_hba.conf" >/dev/null <<HBA
local all postgres trust
local all tarvanel_install trust
local all all scram-sha-256
HBA
      LIBS=$MODULES
      if [ "$(id -u)" = 0 ]; then
        LIBS="$D/$s/lib"
        as_owner mkdir "$LIBS"
        install -o postgres -g postgres -m 644 "$MODULES"/*.so "$LIBS/"
      fi
      as_owner tee -a "$D/$s/data/postgresql.conf" >/dev/null <<CONF
dynamic_library_path = '$LIBS:\$libdir'
listen_addresses = ''
unix_socket_directories = '$D/$s/sock'
$([ "${TWO_SERVERS_DURABLE:-0}" = 1 ] || echo "fsync = off")
wal_level = logical
max_replication_slots = 10
max_wal_senders = 10
max_slot_wal_keep_size = 1GB
track_commit_timestamp = on
shared_preload_libraries = 'pglogical'
pglogical.conflict_resolution = 'last_update_wins'
$(trusted_output_plugins)
logging_collector = on
log_directory = 'log'
log_filename = 'postgresql.log'
wal_retrieve_retry_interval = 500ms
CONF
      echo "*:*:*:tv_repl:Repl pass 1!" | as_owner tee "$D/$s/pgpass" >/dev/null
      as_owner chmod 600 "$D/$s/pgpass"
      start_server $s
      psql -X -q -h "$D/$s/sock" -U postgres -d postgres \
        -c "CREATE ROLE tarvanel_install LOGIN NOCREATEROLE NOSUPERUSER" \
        -c "CREATE ROLE tv_repl LOGIN REPLICATION PASSWORD 'Repl pass 1!'" \
        -c "CREATE DATABASE tarvanel OWNER tarvanel_install TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'fa-IR'"
      "$SOURCE/tools/superuser-step.sh" roles "$D/$s/sock" tarvanel postgres
      "$SOURCE/tools/calc-setup.sh" "$D/$s/sock" tarvanel postgres
      "$DBSETUP" --server "$D/$s/sock" --user tarvanel_install --database tarvanel >/dev/null
      "$SOURCE/tools/replication-setup.sh" "$D/$s/sock" tarvanel postgres
      # The tests act as the users' group role's functions, as the fixture's installation role does.
      psql -X -q -h "$D/$s/sock" -U postgres -d postgres -c "GRANT tarvanel_user TO tarvanel_install"
    ) &
  done
  wait %1 && wait %2
  ;;
stop)
  for s in main branch; do
    if [ -f "$D/$s/data/postmaster.pid" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$D/$s/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$D"
  ;;
kill)
  as_owner "$PGBIN/pg_ctl" -D "$D/${3:?server}/data" -m immediate -w stop >/dev/null
  ;;
up)
  start_server "${3:?server}"
  ;;
cut)
  for s in main branch; do
    as_owner sed -i '1i local all tv_repl reject' "$D/$s/data/pg_hba.conf"
    as_owner "$PGBIN/pg_ctl" -D "$D/$s/data" reload >/dev/null
    # The reload reaches every process before the connections are dropped, so none comes straight back.
    sleep 0.2
    psql -X -q -h "$D/$s/sock" -U postgres -d postgres -c \
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'tv_repl'" >/dev/null
  done
  ;;
join)
  for s in main branch; do
    as_owner sed -i '/^local all tv_repl reject$/d' "$D/$s/data/pg_hba.conf"
    as_owner "$PGBIN/pg_ctl" -D "$D/$s/data" reload >/dev/null
  done
  ;;
esac
