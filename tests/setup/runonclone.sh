#!/usr/bin/env bash
# Makes CLONE the program's folder as a librarian leaves it after the one command
# "bash scripts/run.sh": the sources copied from SOURCE, run.sh run there headless, and
# the program it started ended. Nothing is compiled again: a cmake standing in for the
# real one configures the clone for real, and "builds" each target run.sh names by
# copying it from BUILT, the test's own build (never from a package staged there). What
# run.sh does not name is not built.
# runonclone.sh SOURCE BUILT CLONE
set -euo pipefail

source_dir=$1
export VENDIRA_BUILT=$2
clone=$3

mkdir -p "$clone" "$clone.bin" "$clone.home"
clone=$(realpath "$clone")
find "$source_dir" -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -exec cp -a {} "$clone/" \;

VENDIRA_REAL_CMAKE=$(command -v cmake)
export VENDIRA_REAL_CMAKE
cat >"$clone.bin/cmake" <<'SHIM'
#!/usr/bin/env bash
set -euo pipefail
if [ "${1:-}" != --build ]; then
    exec "$VENDIRA_REAL_CMAKE" "$@"
fi
folder=$2
shift 2
targets=()
while (($#)); do
    case $1 in
    --target)
        shift
        while (($#)) && [[ $1 != -* ]]; do
            targets+=("$1")
            shift
        done
        ;;
    *) shift ;;
    esac
done
if ((${#targets[@]} == 0)); then
    echo "the stand-in builds only targets named" >&2
    exit 1
fi
for target in "${targets[@]}"; do
    built=$(cd "$VENDIRA_BUILT" && find . \( -name CMakeFiles -o -name _CPack_Packages \) -prune -o -type f -name "$target" -perm -u+x -print -quit)
    if [ -z "$built" ]; then
        echo "no target $target in $VENDIRA_BUILT" >&2
        exit 1
    fi
    mkdir -p "$folder/$(dirname "$built")"
    cp "$VENDIRA_BUILT/$built" "$folder/$built"
    # The program is built with the compressed pages that install beside it.
    if [ "$target" = vendira ]; then
        mkdir -p "$folder/packaging"
        cp "$VENDIRA_BUILT"/packaging/*.gz "$folder/packaging/"
    fi
done
SHIM
chmod +x "$clone.bin/cmake"

env -u VENDIRA_ALIASES -u XDG_DATA_HOME -u XDG_CONFIG_HOME PATH="$clone.bin:$PATH" HOME="$clone.home" \
    QT_QPA_PLATFORM=offscreen bash "$clone/scripts/run.sh" >"$clone.log" 2>&1 &
runner=$!
# run.sh ends by becoming the program: once it has, everything it builds is built.
for _ in $(seq 3000); do
    if [ "$(readlink "/proc/$runner/exe" 2>/dev/null)" = "$clone/build/src/shell/app/vendira" ]; then
        kill "$runner"
        wait "$runner" || true
        exit 0
    fi
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.2
done
kill "$runner" 2>/dev/null || true
echo "run.sh did not start the program: $(cat "$clone.log")" >&2
exit 1
