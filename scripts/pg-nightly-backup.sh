#!/bin/sh
# The shared register's nightly dump, with rotation, for the server's cron:
#   pg-nightly-backup.sh DATABASE FOLDER [DAILY] [MONTHLY]
# writes FOLDER/DATABASE-YYYY-MM-DD.dump (pg_dump's archive, as the program's
# "Visszaállítás…" reads it), keeps the newest DAILY of them (14) and the first dump of
# each of the newest MONTHLY months (12) as DATABASE-havi-YYYY-MM.dump. The connection
# is libpq's: PGHOST, PGPORT, PGUSER and ~/.pgpass or the local socket, never a password
# on the command line. A dump is written under a hidden name and renamed once whole;
# the files are the running user's alone.
set -eu
database=$1
folder=$2
daily=${3:-14}
monthly=${4:-12}
umask 077
mkdir -p "$folder"
day=$(date +%F)
partial="$folder/.$database-$day.dump.resz"
trap 'rm -f "$partial"' EXIT
pg_dump --format=custom --file="$partial" "$database"
mv "$partial" "$folder/$database-$day.dump"
month="$folder/$database-havi-$(date +%Y-%m).dump"
[ -e "$month" ] || cp "$folder/$database-$day.dump" "$month"
ls -1 "$folder"/"$database"-[0-9]*.dump | sort -r | tail -n +"$((daily + 1))" | xargs -r -d '\n' rm --
ls -1 "$folder"/"$database"-havi-*.dump | sort -r | tail -n +"$((monthly + 1))" | xargs -r -d '\n' rm --
