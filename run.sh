#!/bin/bash
# Installs what is missing, builds, prepares the local database on first use, and starts Tarvanel.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/build.sh
./tools/local-server.sh "$PWD/build/app"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting Tarvanel inside a virtual X server (xvfb-run)."
  exec xvfb-run -a build/app/tarvanel "$@"
fi
exec build/app/tarvanel "$@"
