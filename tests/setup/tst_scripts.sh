#!/usr/bin/env bash
# The README's scripts as a librarian runs them on a build root made: with the build up
# to date, load-sample.sh loads the sample and run.sh starts the program, building
# nothing; once a source has changed, each says in one line how to build again, and
# changes nothing. tst_scripts.sh SOURCE_DIR VENDIRA LOADSAMPLE IMPORT ADMIN, as root, since it
# adds a throw-away user; skipped elsewhere, except on CI.
set -euo pipefail

source_dir=$1
program=$2
loader=$3
importer=$4
administrator=$5
catalogue=$6

if ((EUID != 0)); then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: adding a user takes root"
        exit 1
    fi
    echo "SKIP: adding a user takes root"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch=$(mktemp -d /tmp/vendira-scripts.XXXXXX)
user=vendira-check-$$
runner=
cleanup() {
    [ -z "$runner" ] || kill "$runner" 2>/dev/null || true
    userdel "$user" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"
home=$scratch/home
mkdir "$home"
useradd --no-create-home --home-dir "$home" --shell /bin/bash "$user"
chown "$user": "$home"

# The program's folder as root leaves it after "scripts/run.sh": the sources with their
# own dates, and the program, the import command and the loader with their stamps in
# build/, all root's.
folder=$scratch/vendira
mkdir "$folder"
find "$source_dir" -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -exec cp -a {} "$folder/" \;
mkdir -p "$folder/build/src/shell/app" "$folder/build/tools" "$folder/build/.built"
cp "$program" "$folder/build/src/shell/app/vendira"
cp "$loader" "$folder/build/tools/loadsample"
cp "$importer" "$folder/build/tools/vendira-import"
cp "$administrator" "$folder/build/tools/vendira-admin"
mkdir -p "$folder/build/tools/katalogus"
cp "$catalogue" "$folder/build/tools/katalogus/vendira-katalogus"
touch "$folder/build/.built/vendira" "$folder/build/.built/vendira-import" "$folder/build/.built/vendira-admin" \
    "$folder/build/.built/vendira-katalogus" \
    "$folder/build/.built/loadsample"
chown -R root: "$folder"
chmod -R a+rX,go-w "$folder"

as_user() {
    runuser -u "$user" -- env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}

# Up to date: the sample goes into the user's own register.
said=$(as_user bash "$folder/scripts/load-sample.sh" 2>&1) || fail "load-sample.sh ended with $?: $said"
register=$home/.local/share/vendira/vendira.sqlite
[[ $said == "Loaded the sample catalogue into $register: "* ]] || fail "load-sample.sh said: $said"
[ "$(stat -c %U "$register")" = "$user" ] || fail "the register is not the user's"

# The program is started from root's build and keeps running until it is ended.
as_user timeout 60 bash "$folder/scripts/run.sh" >"$scratch/run.log" 2>&1 &
runner=$!
started=
for _ in $(seq 100); do
    started=$(pgrep -u "$user" -x vendira || true)
    [ -z "$started" ] || break
    sleep 0.2
done
if [ -z "$started" ]; then
    fail "run.sh started no program: $(cat "$scratch/run.log")"
else
    [ "$(readlink "/proc/$started/exe")" = "$folder/build/src/shell/app/vendira" ] || fail "run.sh started another program"
    sleep 2
    kill -0 "$started" 2>/dev/null || fail "the program ended by itself: $(cat "$scratch/run.log")"
    kill "$started"
fi
wait "$runner" || true
runner=

# A source changed since: nothing is built, and each script names the fix in one line.
touch "$folder/CMakeLists.txt"
before=$(find "$folder/build" -printf '%p %s %T@\n' | sort)
for script in run.sh load-sample.sh; do
    if said=$(as_user bash "$folder/scripts/$script" 2>&1); then
        fail "$script ran on a build that must be made again: $said"
    fi
    [ "$(printf '%s\n' "$said" | wc -l)" = 1 ] || fail "$script said more than one line: $said"
    [[ $said == *"may not write to $folder/build"*"run \"bash scripts/build.sh vendira vendira-import vendira-admin vendira-katalogus loadsample\" as root in $folder"* ]] \
        || fail "$script said: $said"
done
[ "$(find "$folder/build" -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "the build folder changed"

if ((failures)); then
    exit 1
fi
echo "PASS"
