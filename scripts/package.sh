#!/usr/bin/env bash
# Builds the Debian package into build/ (vendira_VERSION_ARCH.deb) with CPack: the
# program, the import tool, the menu entry, the icon, the schema files and the
# manual pages, its dependencies computed by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >&2
scripts/build.sh vendira vendira-import vendira-admin vendira-katalogus vendira_packagefiles >&2
rm -f build/vendira_*.deb
(cd build && cpack -G DEB >&2)
ls build/vendira_*.deb
