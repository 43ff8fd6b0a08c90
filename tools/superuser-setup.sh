#!/bin/bash
# superuser-setup.sh SERVER DATABASE [SUPERUSER]
# The server superuser's steps that the schema's installer needs, in their order, before it installs or
# brings up the database and again after each update of the program: the installation's groups and the
# definers that alone make its users' roles (database/superuser/roles), the calculation functions over the
# server's module tarvanel_calc_pg.so and the rule switches' over tarvanel_ruleswitch.so (calc: the
# installer refuses a database without them, the calculation's at its build's version) and those over the
# server's count of refused passwords, tarvanel_authguard.so (authguard). SERVER
# is a socket folder, a host or host:port, as Connection.ini's ServerName. The modules must be where the
# server looks: on its dynamic_library_path or in its $libdir (pg_config --pkglibdir); the database host
# needs libqt6core6 for the calculation's. The replication functions come after the installer
# (tools/replication-setup.sh).
set -euo pipefail
for step in roles calc authguard; do
  "$(dirname "$0")/superuser-step.sh" "$step" "${1:?server}" "${2:?database}" "${3:-postgres}"
done
