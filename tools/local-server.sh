#!/bin/bash
# local-server.sh PROGRAM_DIR
# The private local database of a single-computer installation. On first use it creates a PostgreSQL
# server in the user's data folder (Unix socket only, no TCP), the database with the Persian collation,
# and a Connection.ini next to the program; every run starts the server if it is down and brings the
# database to the program's schema. An existing Connection.ini is left as it is and no server is made.
# TARVANEL_DATA_DIR names the server's folder instead of the default one (for root /var/lib/tarvanel).
# The program's installation role is the caller's own: the database's owner, never a superuser and without
# CREATEROLE (the superuser step's definers make the users' roles). The server's superuser ("postgres") is
# reached only by the account the server runs as.
set -euo pipefail
PROGRAM_DIR=${1:?program folder}
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
DATABASE=tarvanel
INI="$PROGRAM_DIR/Connection.ini"
DBSETUP="$(dirname "$PROGRAM_DIR")/tools/tarvanel-dbsetup"
MODULES="$(dirname "$PROGRAM_DIR")/database/extension"

if [ -f "$INI" ] && ! grep -q '^# written by local-server.sh' "$INI"; then
  exit 0
fi

if [ "$(id -u)" = 0 ]; then
  # initdb refuses root: the server runs as the postgres system user, under a folder it owns.
  ROOT=${TARVANEL_DATA_DIR:-/var/lib/tarvanel}
  OWNER=postgres
  as_owner() { runuser -u postgres -- "$@"; }
else
  ROOT=${TARVANEL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Tarvanel}
  OWNER=$(id -un)
  as_owner() { "$@"; }
fi
ROOT=$(realpath -m "$ROOT")
DATA="$ROOT/pgdata"
RUN="$ROOT/run"
# The server's socket path ("$RUN/.s.PGSQL.5432") must stay within 107 bytes or the server will not start.
if [ $((${#RUN} + 15)) -gt 107 ]; then
  echo "The data folder $ROOT is too long a path for the server's socket: choose a shorter one." >&2
  exit 1
fi
ROLE=$(id -un)
# The superuser's name; a server made before it was "postgres" has its owner's name, which the
# installation role then shares (see below).
SUPER=postgres
if [ -f "$DATA/PG_VERSION" ] && ! as_owner test -f "$ROOT/superuser"; then SUPER=$OWNER; fi

if [ ! -f "$DATA/PG_VERSION" ]; then
  mkdir -p "$ROOT"
  chmod 700 "$ROOT"
  if [ "$OWNER" = postgres ]; then
    chown postgres: "$ROOT"
    if ! as_owner test -x "$ROOT"; then
      echo "The postgres system user cannot reach $ROOT: choose a folder outside private home folders." >&2
      exit 1
    fi
  fi
  as_owner mkdir -p "$RUN"
  as_owner chmod 700 "$RUN"
  echo "Creating the local database server in $DATA"
  as_owner "$PGBIN/initdb" -D "$DATA" -U "$SUPER" -A peer -E UTF8 --locale=C.UTF-8 \
    --locale-provider=icu --icu-locale=fa-IR --no-instructions >"$ROOT/initdb.log"
  echo "$SUPER" | as_owner tee "$ROOT/superuser" >/dev/null
  as_owner tee -a "$DATA/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$RUN'
unix_socket_permissions = 0700
CONF
fi

# The superuser comes in only from the account the server runs as, the installation role from the caller's
# own, both by peer authentication; every user's own role proves its password (SCRAM): that is the log-in's
# password check. A server made before this rule gets it now.
if ! as_owner grep -q "^local all $SUPER peer map=owner\$" "$DATA/pg_hba.conf"; then
  echo "owner $OWNER $SUPER" | as_owner tee "$DATA/pg_ident.conf" >/dev/null
  {
    echo "local all $SUPER peer map=owner"
    if [ "$ROLE" != "$SUPER" ]; then echo "local all $ROLE peer"; fi
    echo "local all all scram-sha-256"
  } | as_owner tee "$DATA/pg_hba.conf" >/dev/null
  if as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
    as_owner "$PGBIN/pg_ctl" -D "$DATA" reload >/dev/null
  fi
fi

# Every wrong password is answered only after a second, which slows guessing through the program and
# straight to the server alike (PostgreSQL's auth_delay module, where the server has it), and the server
# counts refused passwords itself, locking a user's role out from the computer that sent them
# (tarvanel_authguard, from the build folder below), loaded after auth_delay so that its hook runs first
# and holds the pause too. A server that is running already takes them when it next starts. The server
# reads one shared_preload_libraries line, the last: the libraries a line there already names (pglogical,
# for replication) follow them instead of a second line that would drop them.
LIBDIR=$("$PGBIN/pg_config" --pkglibdir 2>/dev/null || echo "$PGBIN/../lib")
PRESENT=$(as_owner sed -n "s/^shared_preload_libraries = '\(.*\)'.*/\1/p" "$DATA/postgresql.conf" | tail -1)
WANTED=
if [ -f "$LIBDIR/auth_delay.so" ]; then WANTED=auth_delay; fi
if [ -f "$MODULES/tarvanel_authguard.so" ]; then WANTED=${WANTED:+$WANTED, }tarvanel_authguard; fi
OTHERS=$(echo "${PRESENT// /}" | tr ',' '\n' | { grep -vx 'auth_delay\|tarvanel_authguard\|' || true; } | paste -sd, | sed 's/,/, /g')
LINE=$WANTED${WANTED:+${OTHERS:+, }}$OTHERS
if [ "$LINE" != "$PRESENT" ]; then
  as_owner sed -i '/^shared_preload_libraries = /d' "$DATA/postgresql.conf"
  echo "shared_preload_libraries = '$LINE'" | as_owner tee -a "$DATA/postgresql.conf" >/dev/null
  if as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
    echo "The server's count of refused passwords and its pause start when the local database server next starts." >&2
  fi
fi
if [ -f "$LIBDIR/auth_delay.so" ] && ! as_owner grep -q '^auth_delay.milliseconds' "$DATA/postgresql.conf"; then
  echo "auth_delay.milliseconds = 1000" | as_owner tee -a "$DATA/postgresql.conf" >/dev/null
fi

# The database's own module (database/extension) stays in the build folder, where the server looks first;
# a server run by the postgres system user may not reach that folder and keeps a copy of its own instead,
# put in place whole (sessions that loaded the one before keep it).
LIBS=$MODULES
if [ "$OWNER" = postgres ]; then
  LIBS="$ROOT/lib"
  as_owner mkdir -p "$LIBS"
  for f in "$MODULES"/*.so; do
    install -o postgres -g postgres -m 644 "$f" "$LIBS/.$(basename "$f").new"
    as_owner mv -f "$LIBS/.$(basename "$f").new" "$LIBS/$(basename "$f")"
  done
fi
PATH_LINE="dynamic_library_path = '$LIBS:\$libdir'"
if ! as_owner grep -qxF "$PATH_LINE" "$DATA/postgresql.conf"; then
  as_owner sed -i '/^dynamic_library_path = /d' "$DATA/postgresql.conf"
  echo "$PATH_LINE" | as_owner tee -a "$DATA/postgresql.conf" >/dev/null
  if as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
    as_owner "$PGBIN/pg_ctl" -D "$DATA" reload >/dev/null
  fi
fi

if ! as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
  as_owner "$PGBIN/pg_ctl" -D "$DATA" -l "$ROOT/server.log" -w -t 60 start >/dev/null
fi

psql_owner() { as_owner psql -X -q -h "$RUN" -U "$SUPER" -d postgres "$@"; }
if [ "$ROLE" != "$SUPER" ]; then
  # The installation role, of the caller's name; one made a superuser or given CREATEROLE before loses
  # that now.
  if psql_owner -tAc "SELECT 1 FROM pg_roles WHERE rolname = '$ROLE'" | grep -q 1; then
    psql_owner -c "ALTER ROLE \"$ROLE\" NOSUPERUSER NOCREATEROLE LOGIN"
  else
    psql_owner -c "CREATE ROLE \"$ROLE\" NOSUPERUSER NOCREATEROLE LOGIN"
  fi
else
  echo "This server was made with $ROLE as its superuser, which the program then uses: a new data folder" \
    "(TARVANEL_DATA_DIR) gives it an installation role that is not a superuser." >&2
fi
psql_owner -tAc "SELECT 1 FROM pg_database WHERE datname = '$DATABASE'" | grep -q 1 ||
  psql_owner -c "CREATE DATABASE $DATABASE OWNER \"$ROLE\" TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'fa-IR'"

superuser_step() {
  for f in "$(dirname "$0")/../database/superuser/$1/"*.sql; do
    psql_owner -d "$DATABASE" -v ON_ERROR_STOP=1 -1 <"$f" >/dev/null
  done
}
# The superuser's steps the schema's installer checks for, before it runs: the installation's groups and the
# definers that make its users' roles, the calculation functions over the module and those over the
# server's count of refused passwords (the administrator's release).
for step in roles calc authguard; do superuser_step $step; done
"$DBSETUP" --server "$RUN" --database "$DATABASE" --user "$ROLE"
# The replication functions that need the server's superuser (slots and subscriptions), installed by it.
superuser_step replication

# Written anew each run, so that a changed data folder reaches the program.
{
  echo "# written by local-server.sh: the private local database of this computer"
  for role in Main Attach_Log Report Master; do
    db=$DATABASE
    [ "$role" = Master ] && db=postgres
    printf '[%s]\nServerName=%s\nUserName=%s\nDataBaseName=%s\n\n' "$role" "$RUN" "$ROLE" "$db"
  done
} >"$INI"
