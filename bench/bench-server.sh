#!/bin/bash
# bench-server.sh start|stop DIR [BUILD]
# A throwaway server for the benchmarks, durable and at PostgreSQL's defaults (fsync, full page writes,
# synchronous commit: only the socket and the calculation module's folder are set), with a database
# "bench" that tarvanel-dbsetup of BUILD (default build/) installed, as an installation's is. Run as root,
# it runs the server as the postgres system user. Then:
#   PGHOST=DIR/sock PGUSER=tarvanel_install PGDATABASE=bench BUILD/bench/bench_<name>
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:?start|stop}
D=${2:?directory}
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=$(cd "${3:-$ROOT/build}" && pwd)
as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
stop() {
  if [ -f "$D/data/postmaster.pid" ]; then as_owner "$PGBIN/pg_ctl" -D "$D/data" -m fast -w stop >/dev/null; fi
  rm -rf "$D"
}
case $cmd in
start)
  stop
  mkdir -p "$D"
  chmod 700 "$D"
  [ "$(id -u)" = 0 ] && chown postgres: "$D"
  as_owner mkdir "$D/sock" "$D/lib"
  as_owner "$PGBIN/initdb" -D "$D/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
    --locale-provider=icu --icu-locale=fa-IR --no-instructions >"$D/initdb.log"
  as_owner cp "$BUILD"/database/extension/*.so "$D/lib/"
  as_owner tee -a "$D/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$D/sock'
dynamic_library_path = '$D/lib:\$libdir'
CONF
  as_owner "$PGBIN/pg_ctl" -D "$D/data" -l "$D/server.log" -w -t 60 start >/dev/null
  export PGHOST="$D/sock" PGUSER=postgres
  psql -X -q -c "CREATE ROLE tarvanel_install LOGIN NOCREATEROLE NOSUPERUSER"
  createdb -T template0 -O tarvanel_install --locale-provider=icu --icu-locale=fa-IR bench
  for f in "$ROOT"/database/superuser/roles/*.sql "$ROOT"/database/superuser/calc/*.sql; do psql -X -q -v ON_ERROR_STOP=1 -1 -d bench <"$f" >/dev/null; done
  "$BUILD/tools/tarvanel-dbsetup" --server "$PGHOST" --user tarvanel_install --database bench >/dev/null
  psql -X -q -c "GRANT tarvanel_user TO tarvanel_install"
  echo "bench server up: PGHOST=$PGHOST PGUSER=tarvanel_install PGDATABASE=bench"
  ;;
stop)
  stop
  echo "bench server stopped"
  ;;
esac
