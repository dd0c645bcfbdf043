#!/usr/bin/env bash
# Installs what is missing, builds the program and the sample's loader unless they are
# up to date, and starts the program on the register the alias file names (by
# default the embedded database).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh vendira loadsample
exec build/app/vendira
