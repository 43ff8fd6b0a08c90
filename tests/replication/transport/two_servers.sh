#!/bin/bash
# two_servers.sh start|stop|kill|up|cut|join DIR [DBSETUP|NAME]
# Two throwaway PostgreSQL servers, "main" and "branch", set up for logical replication as the
# replication README says (wal_level logical, commit timestamps, pglogical, the log collector), each with the
# program's schema, the calculation and replication superuser functions (the database's module from the
# installer's build folder), the installation role and a replication role
# tv_repl that proves its password (SCRAM). Each listens on its socket folder and, for the other server and
# the users' roles, on a loopback address of its own (the file "address" beside its data, 127.N.M.1 and .2,
# the default port, TLS with a certificate of the run's own, root.crt): a server's register names the other
# by that address, never by a socket folder, and each reaches the other with tv_repl's password from a
# password file of its own that holds that role's line alone (PGPASSFILE when it starts). "kill NAME" stops
# a server at once, as a crash does; "up NAME" starts it again. "cut" cuts the link between the two: each
# refuses the other's replication role and drops the connections it had from it; "join" lets it in again.
# TWO_SERVERS_DURABLE=1 leaves fsync at its default (the replication benchmark's servers).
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
  # A loopback network of this run's own, so that servers of runs side by side never share an address.
  NET="127.$((RANDOM % 250 + 2)).$((RANDOM % 250 + 2))"
  # Over TCP the program asks for TLS with the certificate checked (verify-full): one certificate for both
  # addresses, which the tests trust as their root (root.crt, PGSSLROOTCERT).
  as_owner openssl req -new -x509 -days 2 -nodes -subj /CN=tarvanel-two-servers \
    -addext "subjectAltName=IP:$NET.1,IP:$NET.2" -keyout "$D/server.key" -out "$D/root.crt" >/dev/null 2>&1
  as_owner chmod 600 "$D/server.key"
  for s in main branch; do
    ADDRESS="$NET.$([ $s = main ] && echo 1 || echo 2)"
    (
      as_owner mkdir -p "$D/$s"
      echo "$ADDRESS" | as_owner tee "$D/$s/address" >/dev/null
      as_owner mkdir -p "$D/$s/sock"
      as_owner "$PGBIN/initdb" -D "$D/$s/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --locale-provider=icu --icu-locale=fa-IR --no-sync --no-instructions >/dev/null
      as_owner tee "$D/$s/data/pg_hba.conf" >/dev/null <<HBA
local all postgres trust
local all tarvanel_install trust
local all all scram-sha-256
hostssl all all 127.0.0.0/8 scram-sha-256
HBA
      LIBS=$MODULES
      if [ "$(id -u)" = 0 ]; then
        LIBS="$D/$s/lib"
        as_owner mkdir "$LIBS"
        install -o postgres -g postgres -m 644 "$MODULES"/*.so "$LIBS/"
      fi
      as_owner tee -a "$D/$s/data/postgresql.conf" >/dev/null <<CONF
dynamic_library_path = '$LIBS:\$libdir'
listen_addresses = '$ADDRESS'
ssl = on
ssl_cert_file = '$D/root.crt'
ssl_key_file = '$D/server.key'
unix_socket_directories = '$D/$s/sock'
$([ "${TWO_SERVERS_DURABLE:-0}" = 1 ] || echo "fsync = off")
wal_level = logical
max_replication_slots = 10
max_wal_senders = 10
max_slot_wal_keep_size = 1GB
track_commit_timestamp = on
shared_preload_libraries = '$([ -f "$MODULES/tarvanel_authguard.so" ] && echo 'tarvanel_authguard, ')pglogical'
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
      "$SOURCE/tools/superuser-setup.sh" "$D/$s/sock" tarvanel postgres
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
    as_owner sed -i -e '1i local all tv_repl reject' -e '1i host all tv_repl all reject' "$D/$s/data/pg_hba.conf"
    as_owner "$PGBIN/pg_ctl" -D "$D/$s/data" reload >/dev/null
    # The reload reaches every process before the connections are dropped, so none comes straight back.
    sleep 0.2
    psql -X -q -h "$D/$s/sock" -U postgres -d postgres -c \
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'tv_repl'" >/dev/null
  done
  ;;
join)
  for s in main branch; do
    as_owner sed -i -e '/^local all tv_repl reject$/d' -e '/^host all tv_repl all reject$/d' "$D/$s/data/pg_hba.conf"
    as_owner "$PGBIN/pg_ctl" -D "$D/$s/data" reload >/dev/null
  done
  ;;
esac
