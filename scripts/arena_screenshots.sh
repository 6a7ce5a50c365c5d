#!/usr/bin/env bash
# Takes the screenshots of the test arena's enemies under Xvfb: scripts/arena_screenshots.sh [BUILD_DIR]
# Windowed frames last their real duration, so the moment caught depends a little on the machine:
# look at the pictures before committing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release}/tank-arena"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

shot() {  # NAME FRAMES [SCRIPT LINES...]
    local name="$1" frames="$2"
    shift 2
    printf '%s\n' "$@" >"$work/$name.jsonl"
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --window 1280x720 --scene arena --prefs "$work/prefs-$name" \
        --frames "$frames" --input "$work/$name.jsonl" --screenshot "$out/$name.png" 2>/dev/null
}

start='{"frame":2,"click":"StartButton"}'
shot arena 30 "$start"
shot minotavr-rising "${RISE_FRAMES:-22}" "$start" '{"frame":6,"send":"wakeUp","to":"MinotavrHidden"}'
die=('{"frame":6,"send":"wakeUp","to":"MinotavrHidden"}' '{"frame":70,"send":"doDamage","to":"MinotavrHidden","arg":100}')
shot minotavr-dying "${DIE_FRAMES:-110}" "$start" "${die[@]}"
shot minotavr-sinking "${SINK_FRAMES:-178}" "$start" "${die[@]}"
shot crate-breaking "${BREAK_FRAMES:-14}" "$start" '{"frame":8,"send":"doDamage","to":"CrateA","arg":100}' \
    '{"frame":8,"send":"doDamage","to":"BarrelA","arg":100}'
shot cannon-firing "${CANNON_FRAMES:-125}" "$start"
shot chasers "${CHASE_FRAMES:-95}" "$start" '{"frame":6,"pointer":"down","world":[4,-0.3,-8]}' \
    '{"frame":8,"pointer":"up","world":[4,-0.3,-8]}'
ls -l "$out"
