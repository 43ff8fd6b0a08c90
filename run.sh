#!/bin/bash
# Installs what is missing, builds, prepares the local database on first use, and starts Tarvanel.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# The program runs optimised, from a build folder of its own; the tests keep build/ and its type.
whole=0
if [ ! -x build-release/app/tarvanel ]; then
  whole=1
  echo "First start: building Tarvanel (optimised, into build-release/); this takes about" \
    "$(./tools/build-estimate.sh) minutes here, and later starts only rebuild what changed."
fi
build_start=$(date +%s)
BUILD_DIR=build-release ./tools/build.sh tarvanel tarvanel-dbsetup tarvanel_calc_pg tarvanel_authguard tarvanel_ruleswitch report_templates \
  style_sheets
# What a whole build took here is the next estimate's measure.
if [ "$whole" = 1 ]; then
  ./tools/build-estimate.sh --record $(($(date +%s) - build_start)) || true
fi
./tools/local-server.sh "$PWD/build-release/app"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting Tarvanel inside a virtual X server (xvfb-run)."
  exec xvfb-run -a build-release/app/tarvanel "$@"
fi
exec build-release/app/tarvanel "$@"
