#!/usr/bin/env bash
# The long soak: every level under the sanitizer build, driven by the seeded random-input bot for
# FRAMES frames each (default 100000). Prints the bot's figures and resident memory per level;
# exits non-zero on a sanitizer report, a leak, a component fault or memory that grows by more
# than 10% between a tenth of the run and its end. Usage: scripts/soak.sh [FRAMES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target tank-arena-soak
# A small quarantine, so that the sanitizer's own hold on freed memory fills early and does not
# read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}"
build/dev/tests/soak/tank-arena-soak --frames "${1:-100000}" --seed "${2:-1}"
