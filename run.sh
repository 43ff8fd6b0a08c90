#!/bin/bash
# Installs what is missing, builds, prepares the local database on first use, and starts Tarvanel.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# The program runs optimised, from a build folder of its own; the tests keep build/ and its type.
if [ ! -x build-release/app/tarvanel ]; then
  # A cold optimised build (no compiler cache) costs about 14 CPU minutes; the steps that cannot run side
  # by side make it take as long as about 16 spread evenly over the cores.
  build_cpu_minutes=16
  cores=$(nproc)
  echo "First start: building Tarvanel (optimised, into build-release/); this takes about" \
    "$(((build_cpu_minutes + cores - 1) / cores)) minutes on the $cores cores here, and later starts" \
    "only rebuild what changed."
fi
BUILD_DIR=build-release BUILD_TYPE=RelWithDebInfo ./tools/build.sh tarvanel tarvanel-dbsetup report_templates style_sheets
./tools/local-server.sh "$PWD/build-release/app"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting Tarvanel inside a virtual X server (xvfb-run)."
  exec xvfb-run -a build-release/app/tarvanel "$@"
fi
exec build-release/app/tarvanel "$@"
