#!/usr/bin/env bash
# Times every list of the program, the import of 100,000 books from CSV and copy
# cataloguing, against their lower bounds: scripts/bench.sh [S|M|L|XL] [--rtt MS]
# (default L). Runs on the embedded SQLite database, on a throw-away PostgreSQL server
# over loopback, and once more on SQLite in a virtual display with assistive
# technology on. The data sets are made once, in build/bench-data. With --rtt, only
# PostgreSQL runs, through a loopback link (build/tools/netdelay) that holds every
# chunk for half the round trip each way, the bound over it too.
set -euo pipefail
cd "$(dirname "$0")/.."

size=L
rtt=
while (($#)); do
    case $1 in
    --rtt) rtt=${2:?--rtt needs milliseconds}; shift 2 ;;
    S | M | L | XL | s | m | l | xl) size=${1^^}; shift ;;
    *) echo "usage: scripts/bench.sh [S|M|L|XL] [--rtt MS]" >&2; exit 2 ;;
    esac
done
[[ -z $rtt || $rtt =~ ^[0-9]+$ ]] || { echo "--rtt takes whole milliseconds" >&2; exit 2; }
# The virtual display and the accessibility bus are for the last run only.
scripts/setup.sh xvfb xauth dbus at-spi2-core
scripts/build.sh

pg_dir=$(mktemp -d /tmp/vendira-pg.XXXXXX)
link=
cleanup() {
    [[ -z $link ]] || kill "$link"
    scripts/pg-test-server.sh stop "$pg_dir"
}
trap cleanup EXIT
scripts/pg-test-server.sh start "$pg_dir" >/dev/null
# shellcheck source=/dev/null
source "$pg_dir/env"

if [[ -n $rtt ]]; then
    coproc netdelay { exec build/tools/netdelay "$VENDIRA_TEST_PG_HOST" "$VENDIRA_TEST_PG_PORT" "$rtt"; }
    link=$netdelay_PID
    read -r _ link_port <&"${netdelay[0]}"
    echo "PostgreSQL through a link of $rtt ms round trip"
    QT_QPA_PLATFORM=offscreen build/bench/vendira_bench "$size" postgresql "$VENDIRA_TEST_PG_HOST" \
        "$VENDIRA_TEST_PG_PORT" "$link_port"
    exit 0
fi

data=build/bench-data
QT_QPA_PLATFORM=offscreen build/bench/vendira_bench "$size" sqlite "$data"
QT_QPA_PLATFORM=offscreen build/bench/vendira_bench "$size" postgresql "$VENDIRA_TEST_PG_HOST" "$VENDIRA_TEST_PG_PORT"
# The import of 100,000 books from CSV, whatever the size asked.
build/bench/vendira_importbench sqlite
build/bench/vendira_importbench postgresql "$VENDIRA_TEST_PG_HOST" "$VENDIRA_TEST_PG_PORT"
# The import of 100,000 MARC 21 records and the register's export, against YAZ.
build/bench/vendira_marcbench sqlite
build/bench/vendira_marcbench postgresql "$VENDIRA_TEST_PG_HOST" "$VENDIRA_TEST_PG_PORT"
# Copy cataloguing against YAZ alone, with Zebra on loopback holding 100,000 records.
QT_QPA_PLATFORM=offscreen build/bench/vendira_catalogbench 2>&1 | grep -v -e '\[log\]' -e '^This plugin'
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    sleep 1
    xvfb-run -a env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/bench/vendira_bench "$0" sqlite "$1"
    kill $launcher' "$size" "$data" 2>&1 | grep -v -e '^dbus-daemon' -e '^SpiRegistry'
