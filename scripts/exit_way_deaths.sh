#!/usr/bin/env bash
# Counts how often the way from "Victory!" to the exit costs the finished count: the bot plays
# each level once per seed and the deaths after the exit opened are added up per level.
#   scripts/exit_way_deaths.sh [BUILD_DIR] [STYLE] [LEVELS] [SEEDS]
# STYLE is the bot's --autoplay-style (newcomer by default: straight for the exit once it shows);
# LEVELS and SEEDS are lists, "2 3 4" and "1 2 ... 10" by default. Each run's output is kept in
# a temporary folder, named on the last line. ASSETS=DIR plays from the assets folder DIR (a whole
# copy with another layout, to compare); JOBS=N runs N games at a time (3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release}/tank-arena"
style="${2:-newcomer}"
levels="${3:-2 3 4}"
seeds="${4:-$(seq -s ' ' 1 10)}"
out="$(mktemp -d)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
for level in $levels; do
    for seed in $seeds; do echo "$level $seed"; done
done | xargs -P "${JOBS:-3}" -n 2 sh -c '
    "$0" --headless --scene "level$3" --seed "$4" --autoplay --autoplay-style "$1" --prefs "$2/prefs-$3-$4" ${ASSETS:+--assets "$ASSETS"} \
        >"$2/level$3-seed$4.txt" 2>&1 || true' "$game" "$style" "$out"
for level in $levels; do
    deaths=0 opened=0 won=0 runs=0 hits=0 lost=0
    for seed in $seeds; do
        f="$out/level$level-seed$seed.txt"
        runs=$((runs + 1))
        deaths=$((deaths + $(grep -c "destroyed in level$level .*after the exit opened" "$f" || true)))
        opened=$((opened + $(grep -c "the exit opened in level$level" "$f" || true)))
        grep -q "level$level complete" "$f" && won=$((won + 1))
        way="$(grep -o "way out of level$level took .*" "$f" || true)"
        if [ -n "$way" ]; then
            hits=$((hits + $(echo "$way" | sed -E 's/.*: ([0-9]+) hits?.*/\1/')))
            lost=$((lost + $(echo "$way" | sed -E 's/.*, ([0-9]+)% .*/\1/')))
        fi
    done
    echo "level$level ($style): $deaths deaths after the exit opened; the exit opened $opened times; won $won of $runs runs; on the winning ways out $hits hits, $lost% of the tank's health lost in all"
done
echo "runs in $out"
