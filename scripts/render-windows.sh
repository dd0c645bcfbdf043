#!/usr/bin/env bash
# Renders every window and page to PNG files, headless: scripts/render-windows.sh [FOLDER]
# (default build/windows). Uses a throw-away embedded database, so it touches no data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
folder=$(realpath -m "${1:-build/windows}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
    build/tools/renderwindows "$folder"
