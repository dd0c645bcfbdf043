#!/usr/bin/env bash
# Runs a test program with a home folder of its own, emptied first, so that what it
# keeps under its home (Qt's test folders in ~/.qttest with the data folder's backups,
# the settings in ~/.config, and whatever the programs and scripts it starts keep there)
# is its own: test programs running side by side can neither see nor remove one
# another's files, and none touches the user's. The XDG folders follow the home, as for
# a login that names none; the runtime folder is the program's own as well.
# withownhome.sh HOME PROGRAM [ARGUMENT...]
set -euo pipefail

home=$1
shift
# It is emptied: never a folder near the root, nor an empty name.
if [[ $home != /?*/?*/?* ]]; then
    echo "withownhome.sh: $home is no test program's home" >&2
    exit 2
fi
rm -rf --one-file-system "$home"
mkdir -p "$home/runtime"
chmod 700 "$home" "$home/runtime"

unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
export HOME=$home XDG_RUNTIME_DIR=$home/runtime
exec "$@"
