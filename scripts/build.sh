#!/usr/bin/env bash
# Configures and builds everything into build/ with warnings treated as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVENDIRA_WERROR=ON >/dev/null
cmake --build build -j 2
