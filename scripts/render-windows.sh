#!/usr/bin/env bash
# Renders every page and dialog to PNG files, headless, filled from the sample catalogue:
# scripts/render-windows.sh [FOLDER] (default build/windows; the manual's pictures are
# docs/screenshots). Uses a throw-away embedded database, so it touches no data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh renderwindows
folder=$(realpath -m "${1:-build/windows}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# No alias file: the register is the embedded one, made afresh in the scratch folder.
env -u VENDIRA_ALIASES XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
    build/tools/renderwindows "$folder"
