#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback
# and runs every test through ctest, headless; then builds the same suite with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs it again.
# VENDIRA_SANITIZE=0 leaves the second round out.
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

if [ "${VENDIRA_SANITIZE:-1}" != 0 ]; then
    scripts/build-sanitized.sh
    # Every finding ends the test program that made it, and so fails the run.
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ctest --test-dir build-asan --output-on-failure -j 2 --timeout 900
fi
