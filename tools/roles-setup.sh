#!/bin/bash
# roles-setup.sh SERVER DATABASE [SUPERUSER]
# Creates, as the database server's superuser, the installation's groups and log-in role and the definers
# that alone make and change its users' roles (database/superuser/roles), before the schema is installed
# or brought up: the installation's role has no CREATEROLE, and the patch runner refuses a database
# without them. Run again after each update of the program. SERVER is a socket folder, a host or
# host:port, as Connection.ini's ServerName (PGPORT gives a port otherwise).
set -euo pipefail
. "$(dirname "$0")/server-target.sh"
step_args "$@"
run_step roles "$DATABASE" "$SUPER"
