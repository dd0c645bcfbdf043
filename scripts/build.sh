#!/usr/bin/env bash
# Configures and builds into build/ with warnings treated as errors: the targets named
# (scripts/build.sh vendira vendira-import vendira-admin vendira-katalogus loadsample),
# or everything. Targets built since the last change to any source are left as they
# are, without configuring or building, so that any user can start the program from a
# build folder that root made.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
names=("${targets[@]:-all}")
# One empty file per target, or "all" for everything, dated when its last good build began.
stamps=build/.built

# Whether no file the build reads changed since the target was built. Only dates are
# compared, so deciding writes nothing; what the build never reads is left out.
built_since_last_change() {
    local stamp=$stamps/$1
    if [ ! -e "$stamp" ] || [ "$stamps/all" -nt "$stamp" ]; then
        stamp=$stamps/all
    fi
    [ -e "$stamp" ] || return 1
    local changed
    changed=$(find . \( -path ./.git -o -path './build*' -o -path ./.ci \) -prune -o -type f \
        ! \( -name '*.md' ! -path ./docs/kezikonyv.md \) ! \( -path './scripts/*' ! -path ./scripts/build.sh \) \
        -newer "$stamp" -print -quit \
        2>/dev/null) || return 1
    [ -z "$changed" ]
}

up_to_date=true
for name in "${names[@]}"; do
    built_since_last_change "$name" || up_to_date=false
done
if $up_to_date; then
    exit 0
fi

folder=build
[ -e "$folder" ] || folder=.
if [ ! -w "$folder" ] || { [ -e build/CMakeCache.txt ] && [ ! -w build/CMakeCache.txt ]; }; then
    echo "The program must be built again, and $(id -un) may not write to $(realpath "$folder"):" \
        "run \"bash scripts/build.sh${targets[*]:+ ${targets[*]}}\" as root in $(pwd) first, then this command again." >&2
    exit 1
fi

# Each folder's sources compiled a few at a time as one: most of a file's compile is
# reading Qt's headers, which one compile then reads once for several files.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVENDIRA_WERROR=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
mkdir -p "$stamps"
# Dated before building, so that a source changed during the build counts as changed.
touch "$stamps/.building"
if ((${#targets[@]})); then
    cmake --build build -j 2 --target "${targets[@]}"
else
    cmake --build build -j 2
fi
for name in "${names[@]}"; do
    touch -r "$stamps/.building" "$stamps/$name"
done
