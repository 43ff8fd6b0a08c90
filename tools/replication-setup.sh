#!/bin/bash
# replication-setup.sh SERVER DATABASE [SUPERUSER]
# Installs, as the database server's superuser, the replication functions that need it (slots and
# subscriptions: database/superuser/replication), after the schema is installed. SERVER is a socket
# folder, a host or host:port, as Connection.ini's ServerName. Where the server preloads pglogical (two-way publications), it makes the
# extension and closes every pglogical function to all but the superuser: with the schema's usage,
# pglogical's functions check nothing further. The database's owner keeps the schema's usage, which
# dropping anything needs where pglogical is loaded. Subscriptions an older set-up made to be disabled by
# any error (a lost connection too) are made to start again by themselves.
set -euo pipefail
SERVER=${1:?server}
DATABASE=${2:?database}
SUPER=${3:-postgres}
. "$(dirname "$0")/server-target.sh"
server_args "$SERVER"
DIR="$(cd "$(dirname "$0")/.." && pwd)/database/superuser/replication"
psql -X -q -v ON_ERROR_STOP=1 "${SERVER_ARGS[@]}" -U "$SUPER" -d "$DATABASE" -1 >/dev/null <<'SQL'
DO $$
BEGIN
    IF current_setting('shared_preload_libraries') ~ '(^|[ ,])pglogical([ ,]|$)' THEN
        CREATE EXTENSION IF NOT EXISTS pglogical;
        REVOKE ALL ON SCHEMA pglogical FROM PUBLIC;
        REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pglogical FROM PUBLIC;
        -- pglogical looks at its own tables whenever an object is dropped, as the role that drops it: the
        -- installation's role (the database's owner) needs the schema's usage to drop a publication or a
        -- table at all; its functions stay closed to it.
        EXECUTE format('GRANT USAGE ON SCHEMA pglogical TO %I',
                       (SELECT pg_get_userbyid(d.datdba) FROM pg_database d WHERE d.datname = current_database()));
    END IF;
END $$;
SQL
for f in "$DIR"/*.sql; do
  psql -X -q -v ON_ERROR_STOP=1 "${SERVER_ARGS[@]}" -U "$SUPER" -d "$DATABASE" -1 -f "$f" >/dev/null
done
psql -X -q -v ON_ERROR_STOP=1 "${SERVER_ARGS[@]}" -U "$SUPER" -d "$DATABASE" -1 >/dev/null <<'SQL'
DO $$
DECLARE
    v_name text;
BEGIN
    FOR v_name IN SELECT p.subname FROM pg_subscription p
                    JOIN pg_database d ON d.oid = p.subdbid AND d.datname = current_database()
                   WHERE p.subdisableonerr AND p.subname ~ '^tv_c[0-9]+_p[0-9]+_s[0-9]+_r[0-9]+$' LOOP
        EXECUTE format('ALTER SUBSCRIPTION %I SET (disable_on_error = false)', v_name);
    END LOOP;
END $$;
SQL
