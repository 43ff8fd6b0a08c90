#!/bin/bash
# superuser-step.sh STEP SERVER DATABASE [SUPERUSER]
# Runs, as the database server's superuser, the files of one superuser step (database/superuser/STEP, each
# in a transaction of its own: functions only a superuser may create). Its README says when, and again
# after each update of the program. SERVER is a socket folder, a host or host:port, as Connection.ini's
# ServerName.
set -euo pipefail
STEP=${1:?step}
SERVER=${2:?server}
DATABASE=${3:?database}
SUPER=${4:-postgres}
. "$(dirname "$0")/server-target.sh"
server_args "$SERVER"
DIR="$(cd "$(dirname "$0")/.." && pwd)/database/superuser/$STEP"
[ -d "$DIR" ] || { echo "no superuser step $STEP" >&2; exit 1; }
for f in "$DIR"/*.sql; do
  psql -X -q -v ON_ERROR_STOP=1 "${SERVER_ARGS[@]}" -U "$SUPER" -d "$DATABASE" -1 -f "$f" >/dev/null
done
