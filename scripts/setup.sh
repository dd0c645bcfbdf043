#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages; only what
# is missing. Further packages a script needs beside these may be named: setup.sh PACKAGE...
set -euo pipefail

packages=(
    build-essential cmake mold
    qt6-base-dev qt6-charts-dev qt6-httpserver-dev qt6-websockets-dev qt6-translations-l10n libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev libsqlite3-dev pkgconf
    fonts-liberation fontconfig
    postgresql postgresql-client
    poppler-utils chromium-headless-shell
    libzint-dev zbar-tools
    libyaz-dev yaz idzebra-2.0
    libcurl4-openssl-dev qtkeychain-qt6-dev python3-aiosmtpd
    debootstrap lintian file
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if ((${#missing[@]})); then
    if ((EUID != 0)); then
        echo "Packages are missing (${missing[*]}), and installing them takes root: run \"bash scripts/setup.sh${*:+ $*}\" as root first (or with sudo), then this command again." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
