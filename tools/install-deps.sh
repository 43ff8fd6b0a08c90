#!/bin/bash
# Installs the Debian packages the build, the program and the tests need, only those missing
# (python3-dbfread: the independent reader the tests read the social-security dBase files back with;
# postgresql-15-pglogical: two-way replication between two servers; libkrb5-dev: the GSSAPI header the
# server's connection header includes, for database/authguard).
set -euo pipefail
PKGS=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev libqt6sql6-psql qt6-charts-dev libqt6opengl6-dev qt6-serialport-dev libxkbcommon-dev
      qt6-translations-l10n
      postgresql-15 postgresql-contrib postgresql-15-pglogical postgresql-server-dev-15 libkrb5-dev
      libxlsxwriter-dev libzip-dev libshp-dev zlib1g-dev libjpeg-dev libsodium-dev libicu-dev libpq-dev libsqlite3-dev
      fonts-noto-core fonts-farsiweb poppler-utils python3-openpyxl python3-dbfread xvfb socat)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
