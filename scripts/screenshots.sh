#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb: scripts/screenshots.sh [BUILD_DIR]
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

shot() {  # NAME SCREEN FRAMES [SCRIPT LINES...]; the scene is $scene, else level1
    local name="$1" screen="$2" frames="$3"
    shift 3
    printf '%s\n' "$@" >"$work/$name.jsonl"
    xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --window "$screen" --scene "${scene:-level1}" --prefs "$work/prefs-$name" \
        --frames "$frames" --input "$work/$name.jsonl" --screenshot "$out/$name.png" 2>/dev/null
}

start='{"frame":2,"click":"StartButton"}'
shot start 1280x720 4
shot start-portrait 720x1280 4
shot driving 1280x720 15 "$start" '{"frame":10,"pointer":"down","world":[5,-0.3,-3]}' '{"frame":12,"pointer":"up","world":[5,-0.3,-3]}'
shot aiming 1280x720 26 "$start" '{"frame":6,"click":"OptionsButton"}' '{"frame":9,"click":"AimingButton"}' \
    '{"frame":12,"click":"CloseOptions"}' '{"frame":16,"pointer":"down","world":[0,0.3,-10]}' \
    '{"frame":18,"pointer":"move","world":[-1,-0.3,-14]}' '{"frame":20,"pointer":"move","world":[-1.5,-0.3,-14.5]}'
shot options-portrait 720x1280 8 "$start" '{"frame":4,"click":"OptionsButton"}'
shot explosion 1280x720 16 "$start" '{"frame":6,"send":"doDamage","to":"Tank","arg":200}'
scene=MainMenu shot menu 1280x720 30
scene=MainMenu shot menu-portrait 720x1280 30
scene=PrivacePolicy shot privacy 1280x720 10
scene=PrivacePolicy shot privacy-portrait 720x1280 10
# The tank drives into the star of level1, which opens the skills panel.
star=('{"frame":5,"pointer":"down","world":[6,-0.3,-13]}' '{"frame":7,"pointer":"up","world":[6,-0.3,-13]}')
shot skills 1280x720 240 "$start" "${star[@]}"
shot skills-portrait 720x1280 240 "$start" "${star[@]}"
ls -l "$out"
