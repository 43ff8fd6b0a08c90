#!/bin/bash
# calc-setup.sh SERVER DATABASE [SUPERUSER]
# Creates, as the database server's superuser, the calculation functions (database/superuser/calc) over
# the server's module tarvanel_calc_pg.so, before the schema is installed or brought up: the patch runner
# refuses a database without them at its build's version. SERVER is a socket folder, a host or host:port,
# as Connection.ini's ServerName. The
# module must be where the server looks: on its dynamic_library_path (the private servers point it at the
# build tree) or in its $libdir (pg_config --pkglibdir); the database host needs libqt6core6 for it.
set -euo pipefail
exec "$(dirname "$0")/superuser-step.sh" calc "${1:?server}" "${2:?database}" "${3:-postgres}"
