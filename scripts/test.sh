#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback
# and runs every test through ctest, headless; then builds the same suite with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs it again;
# last, builds the Debian package and checks it on a clean Debian root
# (scripts/package-check.sh). VENDIRA_SANITIZE=0 leaves the second round out, and
# VENDIRA_PACKAGE_CHECK=0 the package's check.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The package's clean root is made meanwhile: it mostly waits on Debian's mirror.
package_root=
if [ "${VENDIRA_PACKAGE_CHECK:-1}" != 0 ]; then
    package_root=$(mktemp -d /tmp/vendira-root.XXXXXX)
    scripts/package-check.sh --make-root "$package_root" >"$package_root.log" 2>&1 &
    root_maker=$!
fi
pg_dir=
cleanup() {
    [ -z "$pg_dir" ] || scripts/pg-test-server.sh stop "$pg_dir"
    if [ -n "$package_root" ]; then
        # debootstrap itself first, so that it lets go of what it mounted in the root.
        pkill -TERM -P "$root_maker" 2>/dev/null || true
        kill "$root_maker" 2>/dev/null || true
        wait "$root_maker" 2>/dev/null || true
        rm -rf --one-file-system "$package_root" "$package_root.log"
    fi
}
trap cleanup EXIT

scripts/build.sh

pg_dir=$(mktemp -d /tmp/vendira-pg.XXXXXX)
scripts/pg-test-server.sh start "$pg_dir"
# shellcheck source=/dev/null
source "$pg_dir/env"

export QT_QPA_PLATFORM=offscreen
# Each test program runs in a home folder of its own (tests/withownhome.sh), so none
# can remove another's files beside it; a test that fails fails the run at once.
ctest --test-dir build --output-on-failure -j 2 --timeout 600

if [ "${VENDIRA_SANITIZE:-1}" != 0 ]; then
    scripts/build-sanitized.sh
    # Every finding ends the test program that made it, and so fails the run.
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ctest --test-dir build-asan --output-on-failure -j 2 --timeout 900
fi

if [ -n "$package_root" ]; then
    if ! wait "$root_maker"; then
        cat "$package_root.log" >&2
        exit 1
    fi
    VENDIRA_PACKAGE_ROOT=$package_root scripts/package-check.sh "$(scripts/package.sh)"
fi
