#!/usr/bin/env bash
# Installs what is missing, runs each fuzzer for a short while (scripts/fuzz.sh runs them longer),
# builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
fuzz=0
scripts/fuzz.sh "${TA_FUZZ_SECONDS:-20}" || fuzz=$?
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
exit $fuzz
