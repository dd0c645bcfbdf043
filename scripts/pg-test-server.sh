#!/usr/bin/env bash
# start DIR: a PostgreSQL server of its own in DIR, on a free loopback port, with the
#            role "ulmara" and the database "vendira"; DIR/env exports where it is.
#            Every role is let in without a password, except "jelszavas": its
#            password is random and known to no one, for the tests of a refused one.
# pause DIR: stops the server and keeps its data; resume DIR starts it again on the
#            same port (the outage tests).
# stop DIR:  stops it and removes DIR.
set -euo pipefail

action=$1
dir=$2
pg_bin=$(find /usr/lib/postgresql -maxdepth 2 -name bin -type d | sort -V | tail -n 1)
as_postgres() { runuser -u postgres -- "$@"; }

case "$action" in
start)
    chown postgres: "$dir"
    as_postgres "$pg_bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
    # The first matching line counts, so this one goes before initdb's "trust".
    as_postgres sed -i '1i host all jelszavas 127.0.0.1/32 scram-sha-256' "$dir/data/pg_hba.conf"
    # Below the range the system hands out to outgoing connections, so that no
    # client's port is ever in the way; the next port is tried if one is taken.
    port=25432
    for attempt in 1 2 3 4 5; do
        while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
        options="-h 127.0.0.1 -p $port -k $dir"
        echo "$options" >"$dir/options"
        if as_postgres "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "$options" -w start >/dev/null; then
            break
        fi
        tail -n 5 "$dir/server.log" >&2
        [ "$attempt" -lt 5 ] || exit 1
        port=$((port + 1))
    done
    psql=(psql -X -q -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1)
    # A test drops its database "with (force)", which must also end an autovacuum
    # worker that happens to be in it: that takes pg_signal_backend.
    "${psql[@]}" -c "create role ulmara login createdb createrole" -c "create database vendira owner ulmara" \
        -c "grant pg_signal_backend to ulmara"
    password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    echo "create role jelszavas login password '$password'" | "${psql[@]}"
    cat >"$dir/env" <<ENV
export VENDIRA_TEST_PG_HOST=127.0.0.1
export VENDIRA_TEST_PG_PORT=$port
export VENDIRA_TEST_PG_PASSWORD_ROLE=jelszavas
export VENDIRA_TEST_PG_RESTART="runuser -u postgres -- $pg_bin/pg_ctl -D $dir/data -l $dir/server.log -o '$options' -w -m fast restart"
ENV
    echo "PostgreSQL for the tests on 127.0.0.1:$port"
    ;;
pause)
    as_postgres "$pg_bin/pg_ctl" -D "$dir/data" -w -m fast stop >/dev/null
    ;;
resume)
    as_postgres "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "$(cat "$dir/options")" -w start >/dev/null
    ;;
stop)
    if [ -d "$dir/data" ]; then
        as_postgres "$pg_bin/pg_ctl" -D "$dir/data" -w -m fast stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|pause|resume|stop DIR" >&2
    exit 2
    ;;
esac
