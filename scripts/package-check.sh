#!/usr/bin/env bash
# Checks the Debian package as an administrator meets it: lintian finds no error, and
# on a clean Debian root (debootstrap, the minimal variant, from the mirror apt uses
# here) "apt-get install ./vendira_*.deb" brings in what it needs, the menu entry and
# the manual pages are in place, the import tool stores into a new register through
# Qt's SQLite driver and reaches for a PostgreSQL server through Qt's PostgreSQL
# driver, the program starts offscreen and keeps running, and removing the package
# leaves the register as it was. Runs as root:
#   scripts/package-check.sh [PACKAGE]        makes the root, checks, removes the root
#   scripts/package-check.sh --make-root DIR  only makes a clean root in DIR, ahead of time
#   VENDIRA_PACKAGE_ROOT=DIR scripts/package-check.sh [PACKAGE]   checks in that root
# (scripts/test.sh makes the root while the tests run: it mostly waits on the mirror).
# VENDIRA_PACKAGE_CHECK=0 skips it, for local runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${VENDIRA_PACKAGE_CHECK:-1}" = 0 ]; then
    echo "package check skipped (VENDIRA_PACKAGE_CHECK=0)"
    exit 0
fi
scripts/setup.sh >&2
started=$SECONDS

# A clean Debian root in the folder, from the mirror and of the release this machine's
# apt uses.
make_root() {
    local mirror suite
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
    if [ -z "$mirror" ]; then
        mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\(http[^ ]*\).*/\2/p' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
    fi
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "== debootstrap --variant=minbase $suite $mirror"
    debootstrap --variant=minbase "$suite" "$1" "$mirror" >/dev/null
}

if [ "${1:-}" = --make-root ]; then
    make_root "$2"
    exit 0
fi

deb=$(realpath "${1:-$(ls build/vendira_*.deb)}")
echo "== lintian"
lintian --fail-on error "$deb"

root=${VENDIRA_PACKAGE_ROOT:-}
if [ -z "$root" ]; then
    root=$(mktemp -d /tmp/vendira-root.XXXXXX)
    make_root "$root"
    echo "   clean root made in $((SECONDS - started)) s"
fi
cleanup() {
    mountpoint -q "$root/proc" && umount "$root/proc"
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

mount -t proc proc "$root/proc"
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
for file in /usr/bin/vendira /usr/bin/vendira-import /usr/bin/vendira-admin /usr/bin/vendira-katalogus \
    /usr/share/applications/vendira.desktop \
    /usr/share/icons/hicolor/scalable/apps/vendira.svg /usr/share/man/man1/vendira.1.gz \
    /usr/share/man/man1/vendira-import.1.gz /usr/share/man/man1/vendira-admin.1.gz \
    /usr/share/man/man1/vendira-katalogus.1.gz /usr/lib/systemd/system/vendira-katalogus.service \
    /usr/share/vendira/schema/postgresql/001-alap.sql; do
    [ -e "$root$file" ] || { echo "missing after install: $file" >&2; exit 1; }
done

echo "== the import tool stores into the librarian's register"
# The tool writes only into a register that is there; an empty file is one the
# program has not filled yet.
register=$root/root/.local/share/vendira/vendira.sqlite
mkdir -p -m 700 "$(dirname "$register")"
install -m 600 /dev/null "$register"
printf 'cím;szerző\nAz arany ember;Jókai Mór\n' >"$root/tmp/katalogus.csv"
in_root vendira-import --yes /tmp/katalogus.csv
[ -s "$register" ] || { echo "no register was made" >&2; exit 1; }
before=$(sha256sum <"$register")

echo "== the import tool reaches for a PostgreSQL server"
mkdir -p "$root/tmp/pg"
printf '[_vendira]\ndriver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=vendira\n' >"$root/tmp/pg/aliases.ini"
set +e
failure=$(in_root env VENDIRA_ALIASES=/tmp/pg/aliases.ini vendira-import --yes /tmp/katalogus.csv 2>&1)
status=$?
set -e
if [ "$status" != 2 ] || grep -qi 'driver not loaded' <<<"$failure" || ! grep -q '127.0.0.1' <<<"$failure"; then
    echo "the PostgreSQL driver did not answer as expected (exit $status): $failure" >&2
    exit 1
fi

echo "== the program starts offscreen"
set +e
in_root env QT_QPA_PLATFORM=offscreen timeout 10 vendira
status=$?
set -e
# Still running when stopped is the only good end: the window waits for its user.
if [ "$status" != 124 ]; then
    echo "the program ended by itself (exit $status)" >&2
    exit 1
fi

echo "== apt-get purge vendira"
in_root apt-get purge -y vendira >/dev/null
[ ! -e "$root/usr/bin/vendira" ] || { echo "the program is still there after removal" >&2; exit 1; }
[ "$(sha256sum <"$register")" = "$before" ] || { echo "removing the package changed the register" >&2; exit 1; }

echo "package check passed in $((SECONDS - started)) s"
