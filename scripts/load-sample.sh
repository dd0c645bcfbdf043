#!/usr/bin/env bash
# Loads the sample catalogue (data/sample-catalogue.sql) into the register the program
# uses, by default the embedded database, for trying the program. Refuses, changing
# nothing, when the register holds any data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
exec build/tools/loadsample
