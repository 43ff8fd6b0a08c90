#!/bin/bash
# replication-setup.sh SERVER DATABASE [SUPERUSER]
# Installs, as the database server's superuser, the replication functions that need it (slots and
# subscriptions: database/superuser/replication), after the schema is installed. SERVER is a socket
# folder or a host name.
set -euo pipefail
SERVER=${1:?server}
DATABASE=${2:?database}
SUPER=${3:-postgres}
DIR="$(cd "$(dirname "$0")/.." && pwd)/database/superuser/replication"
for f in "$DIR"/*.sql; do
  psql -X -q -v ON_ERROR_STOP=1 -h "$SERVER" -U "$SUPER" -d "$DATABASE" -1 -f "$f" >/dev/null
done
