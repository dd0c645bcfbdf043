#!/usr/bin/env bash
# Builds the test suite into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings treated as errors; no finding is let through to go on. Only what the tests
# run is built: the benchmark and the picture tool are left to the release build.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
# Light optimisation and line tables only: findings still name the file and line, and
# the build stays quick enough to run on every test run; sources compiled a few at a
# time as one, as scripts/build.sh does.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE= -DVENDIRA_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
    "-DCMAKE_CXX_FLAGS=-O1 -g1 $sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" >/dev/null
cmake --build build-asan -j 2 --target vendira_tests
