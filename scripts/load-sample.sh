#!/usr/bin/env bash
# Loads the sample catalogue (data/sample-catalogue.sql) into the register the program
# uses, by default the embedded database, for trying the program. Refuses, changing
# nothing, when the register holds any data. Builds what scripts/run.sh builds, so
# that either may come first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh vendira vendira-import vendira-admin vendira-katalogus loadsample
exec build/tools/loadsample
