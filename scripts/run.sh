#!/usr/bin/env bash
# Installs what is missing, builds the program, the import command and the sample's
# loader unless they are up to date (so that "cmake --install build" finds everything it
# installs), and starts the program on the register the alias file names (by
# default the embedded database).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh vendira vendira-import vendira-admin vendira-katalogus loadsample
exec build/src/shell/app/vendira
