#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback
# and runs every test through ctest, headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh

pg_dir=$(mktemp -d /tmp/vendira-pg.XXXXXX)
trap 'scripts/pg-test-server.sh stop "$pg_dir"' EXIT
scripts/pg-test-server.sh start "$pg_dir"
# shellcheck source=/dev/null
source "$pg_dir/env"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j 2 --timeout 600
