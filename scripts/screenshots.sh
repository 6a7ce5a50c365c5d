#!/usr/bin/env bash
# Takes the README's screenshots of the levels, the menu and the test arena under Xvfb: scripts/screenshots.sh [BUILD_DIR]
# Windowed frames last their real duration, so the moment caught depends a little on the machine:
# look at the pictures before committing them. The pictures of the levels are replays of the bot's
# play, recorded headless, so they show the same moment on every machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release}/tank-arena"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

shot() {  # NAME SCREEN FRAMES [SCRIPT LINES...]; the scene is $scene, else level1; $flags are added
    local name="$1" screen="$2" frames="$3"
    shift 3
    printf '%s\n' "$@" >"$work/$name.jsonl"
    # The pictures show an English device; the language shots switch with the game's own buttons.
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --window "$screen" --scene "${scene:-level1}" --prefs "$work/prefs-$name" \
        --frames "$frames" --input "$work/$name.jsonl" --screenshot "$out/$name.png" ${flags:-} 2>/dev/null
}

start='{"frame":2,"click":"StartButton"}'
shot start 1280x720 4
shot start-portrait 720x1280 4
shot driving 1280x720 15 "$start" '{"frame":10,"pointer":"down","world":[5,-0.3,-3]}' '{"frame":12,"pointer":"up","world":[5,-0.3,-3]}'
shot aiming 1280x720 26 "$start" '{"frame":6,"click":"OptionsButton"}' '{"frame":9,"click":"AimingButton"}' \
    '{"frame":12,"click":"CloseOptions"}' '{"frame":16,"pointer":"down","world":[0,0.3,-10]}' \
    '{"frame":18,"pointer":"move","world":[-1,-0.3,-14]}' '{"frame":20,"pointer":"move","world":[-1.5,-0.3,-14.5]}'
shot options-portrait 720x1280 8 "$start" '{"frame":4,"click":"OptionsButton"}'
shot options-graphics 1280x720 30 "$start" '{"frame":6,"click":"OptionsButton"}' '{"frame":10,"click":"GraphicsButton"}'
# The same moment at the lowest and the highest graphics quality.
flags="--quality low" shot quality-low 1280x720 40 "$start"
flags="--quality high" shot quality-high 1280x720 40 "$start"
shot explosion 1280x720 16 "$start" '{"frame":6,"send":"doDamage","to":"Tank","arg":200}'
scene=MainMenu shot menu 1280x720 30
scene=MainMenu shot menu-portrait 720x1280 30
scene=PrivacePolicy shot privacy 1280x720 10
scene=PrivacePolicy shot privacy-portrait 720x1280 10
# The tank drives into the star of level1, which opens the skills panel.
star=('{"frame":5,"pointer":"down","world":[6,-0.3,-13]}' '{"frame":7,"pointer":"up","world":[6,-0.3,-13]}')
shot skills 1280x720 240 "$start" "${star[@]}"
shot skills-portrait 720x1280 240 "$start" "${star[@]}"

# The enemies: three mummies woken to chase the tank, one of them struck down, and the exit portal
# that opens once the five counted mummies are dead (each zoomed in through the stored "zoom").
zoom() {  # NAME FIELD_OF_VIEW
    mkdir -p "$work/prefs-$1"
    echo "{\"zoom\": $2}" >"$work/prefs-$1/prefs.json"
}
start6='{"frame":6,"click":"StartButton"}'
wake=('{"frame":10,"send":"wakeUp","to":"MummyGuard"}' '{"frame":10,"send":"wakeUp","to":"MummyCrypt"}'
      '{"frame":10,"send":"wakeUp","to":"MummyRoamer"}')
zoom mummies 16.0
shot mummies 1280x720 300 "$start6" "${wake[@]}"
zoom mummy-death 18.0
shot mummy-death 1280x720 312 "$start6" "${wake[@]}" '{"frame":296,"send":"doDamage","to":"MummyCrypt","arg":100}'
zoom portal-open 20.0
shot portal-open 1280x720 820 "$start6" '{"frame":10,"send":"doDamage","to":"MummyGuard","arg":100}' '{"frame":11,"send":"doDamage","to":"MummyRoamer","arg":100}' '{"frame":12,"send":"doDamage","to":"MummyPatrol","arg":100}' \
    '{"frame":13,"send":"doDamage","to":"MummyMarcher","arg":100}' '{"frame":14,"send":"doDamage","to":"MummyCrypt","arg":100}' '{"frame":20,"pointer":"down","world":[2,-0.3,-4]}' \
    '{"frame":22,"pointer":"up","world":[2,-0.3,-4]}' '{"frame":170,"pointer":"down","world":[3,-0.3,2]}' '{"frame":172,"pointer":"up","world":[3,-0.3,2]}' \
    '{"frame":320,"pointer":"down","world":[2.5,-0.3,8]}' '{"frame":322,"pointer":"up","world":[2.5,-0.3,8]}' '{"frame":470,"pointer":"down","world":[4.5,-0.3,11.5]}' \
    '{"frame":472,"pointer":"up","world":[4.5,-0.3,11.5]}'
# The won level in a window: rockets for the two mummies that stand still; real frame durations
# put the walking ones elsewhere than in the headless run, so the script strikes those three down
# itself. The last frame shows the level-complete panel.
shot level-complete 1280x720 1150 '{"frame":5,"click":"StartButton"}' '{"frame":20,"pointer":"down","world":[0,0.3,-10]}' '{"frame":22,"pointer":"move","world":[2.24,-0.3,-8.88]}' \
    '{"frame":24,"pointer":"move","world":[4.47,-0.3,-7.76]}' '{"frame":26,"pointer":"up","world":[4.47,-0.3,-7.76]}' '{"frame":120,"pointer":"down","world":[0,0.3,-10]}' \
    '{"frame":122,"pointer":"move","world":[-2.24,-0.3,-8.88]}' '{"frame":124,"pointer":"move","world":[-4.47,-0.3,-7.76]}' '{"frame":126,"pointer":"up","world":[-4.47,-0.3,-7.76]}' \
    '{"frame":220,"send":"doDamage","to":"MummyRoamer","arg":100}' '{"frame":230,"send":"doDamage","to":"MummyPatrol","arg":100}' '{"frame":240,"send":"doDamage","to":"MummyMarcher","arg":100}' \
    '{"frame":260,"pointer":"down","world":[2,-0.3,-4]}' '{"frame":262,"pointer":"up","world":[2,-0.3,-4]}' '{"frame":410,"pointer":"down","world":[3,-0.3,2]}' \
    '{"frame":412,"pointer":"up","world":[3,-0.3,2]}' '{"frame":560,"pointer":"down","world":[2.5,-0.3,8]}' '{"frame":562,"pointer":"up","world":[2.5,-0.3,8]}' \
    '{"frame":710,"pointer":"down","world":[4.5,-0.3,13]}' '{"frame":712,"pointer":"up","world":[4.5,-0.3,13]}' '{"frame":860,"pointer":"down","world":[5,-0.3,17.5]}' \
    '{"frame":862,"pointer":"up","world":[5,-0.3,17.5]}'

# The menu and the heads-up display in each language, switched with the language buttons.
for lang in en:EnglishButton ru:RussianButton kk:KazakhButton; do
    scene=MainMenu shot "menu-${lang%%:*}" 1280x720 40 "{\"frame\":3,\"click\":\"${lang#*:}\"}"
    shot "hud-${lang%%:*}" 1280x720 40 "$start" '{"frame":6,"click":"OptionsButton"}' \
        "{\"frame\":10,\"click\":\"${lang#*:}\"}" '{"frame":14,"click":"CloseOptions"}'
done
shot options-kk 1280x720 14 "$start" '{"frame":6,"click":"OptionsButton"}' '{"frame":10,"click":"KazakhButton"}'

# The test arena: every enemy kind, the spawner and the cannon.
scene=arena
shot arena 1280x720 30 "$start"
shot minotavr-rising 1280x720 22 "$start" '{"frame":6,"send":"wakeUp","to":"MinotavrHidden"}'
die=('{"frame":6,"send":"wakeUp","to":"MinotavrHidden"}' '{"frame":70,"send":"doDamage","to":"MinotavrHidden","arg":100}')
shot minotavr-dying 1280x720 110 "$start" "${die[@]}"
shot minotavr-sinking 1280x720 178 "$start" "${die[@]}"
shot crate-breaking 1280x720 14 "$start" '{"frame":8,"send":"doDamage","to":"CrateA","arg":100}' \
    '{"frame":8,"send":"doDamage","to":"BarrelA","arg":100}'
shot cannon-firing 1280x720 90 "$start" '{"frame":6,"pointer":"down","world":[6,-0.3,-7]}' \
    '{"frame":8,"pointer":"up","world":[6,-0.3,-7]}'
shot chasers 1280x720 95 "$start" '{"frame":6,"pointer":"down","world":[4,-0.3,-8]}' \
    '{"frame":8,"pointer":"up","world":[4,-0.3,-8]}'

# level N at SCREEN, FRAMES frames into the bot's play
level_shot() {  # N SCREEN FRAMES NAME
    local n="$1" screen="$2" frames="$3" name="$4"
    "$game" --headless --screen "$screen" --scene "level$n" --prefs "$work/prefs-$name" --autoplay --frames "$frames" \
        --record "$work/$name.jsonl" >/dev/null 2>&1 || true
    xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --input "$work/$name.jsonl" --screenshot "$out/$name.png" ${flags:-} 2>/dev/null
}
for n in 1 2 3 4; do
    level_shot "$n" 1280x720 420 "level$n"
    level_shot "$n" 720x1280 420 "level$n-portrait"
done
# What the game tells the player: the aim line, a drag too short to fire, a hit on the tank, the
# upright start, and in each language the open exit, a restart's countdown and the options panel.
shot aim-line 1280x720 24 "$start" '{"frame":16,"pointer":"down","world":[0,0.3,-10]}' \
    '{"frame":18,"pointer":"move","world":[-1,-0.3,-13]}' '{"frame":20,"pointer":"move","world":[-1.5,-0.3,-13.5]}'
shot aim-too-short 1280x720 24 "$start" '{"frame":16,"pointer":"down","world":[0,0.3,-10]}' \
    '{"frame":18,"pointer":"move","world":[-0.5,-0.3,-10.8]}' '{"frame":20,"pointer":"move","world":[-0.6,-0.3,-11.2]}'
shot hit 1280x720 12 "$start" '{"frame":10,"send":"doDamage","to":"Tank","arg":30}' '{"frame":10,"send":"doDamage","to":"MummyRoamer","arg":30}'
shot upright-start 720x1280 60 "$start"
kills=('{"frame":20,"send":"doDamage","to":"MummyGuard","arg":100}' '{"frame":21,"send":"doDamage","to":"MummyRoamer","arg":100}'
       '{"frame":22,"send":"doDamage","to":"MummyPatrol","arg":100}' '{"frame":23,"send":"doDamage","to":"MummyMarcher","arg":100}'
       '{"frame":24,"send":"doDamage","to":"MummyCrypt","arg":100}')
for lang in en:EnglishButton ru:RussianButton kk:KazakhButton; do
    choose=('{"frame":6,"click":"OptionsButton"}' "{\"frame\":10,\"click\":\"${lang#*:}\"}" '{"frame":14,"click":"CloseOptions"}')
    shot "exit-${lang%%:*}" 1280x720 40 "$start" "${choose[@]}" "${kills[@]}"
    shot "restart-${lang%%:*}" 1280x720 40 "$start" "${choose[@]}" '{"frame":20,"click":"OptionsButton"}' '{"frame":24,"click":"RestartButton"}'
    [ "${lang%%:*}" = en ] || shot "options-${lang%%:*}-portrait" 720x1280 16 "$start" "${choose[@]:0:2}"
done
# The level-complete panel of level1 in two languages: the bot's play from the menu, replayed
# with a click on a language button first. Look at the pictures: a replay that the extra click
# puts out of step ends elsewhere (it did so for level4, so the ending has no picture here).
panel_shot() {  # NAME LEVEL BUTTON
    local name="$1" level="$2" button="$3"
    mkdir -p "$work/prefs-bot-$name"
    echo "{\"maxOpenedLevel\": $level}" >"$work/prefs-bot-$name/prefs.json"
    "$game" --headless --scene MainMenu --autoplay --seed 1 --frames 100000 --prefs "$work/prefs-bot-$name" \
        --record "$work/bot-$name.jsonl" >/dev/null 2>&1
    python3 - "$work/bot-$name.jsonl" "$button" >"$work/$name.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
out = [lines[0], {"frame": 0, "click": sys.argv[2]}] + [{"dt": 1 / 60, "frame": f} for f in range(4)]
out += [dict(l, frame=l["frame"] + 4) for l in lines[1:]]
print("\n".join(json.dumps(x) for x in out))
PY
    local frames
    frames=$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).read().splitlines()[-1])["frame"])' "$work/$name.jsonl")
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --window 1280x720 \
        --prefs "$work/prefs-$name" --frames "$frames" --input "$work/$name.jsonl" --screenshot "$out/$name.png" 2>/dev/null
}
panel_shot complete-ru 1 RussianButton
panel_shot complete-kk 1 KazakhButton
# The debug view on every level, at the same moments of the bot's play, zoomed out to show more.
for n in 1 2 3 4; do
    zoom "debug-level$n" 40.0
    flags=--debug-draw level_shot "$n" 1280x720 420 "debug-level$n"
done
# The way to the exit on levels 2 to 4: the newcomer bot's play, a few frames after the exit opened,
# zoomed out to show where the portal stands from where the count was met.
exit_way_shot() {  # N NAME
    local n="$1" name="$2" opened
    zoom "$name" 40.0
    opened=$("$game" --headless --scene "level$n" --prefs "$work/prefs-$name" --autoplay-style newcomer \
        --record "$work/$name.jsonl" 2>/dev/null | sed -nE 's/.*the exit opened in level[0-9]+ at frame ([0-9]+).*/\1/p')
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --input "$work/$name.jsonl" --frames "$((opened + 20))" \
        --screenshot "$out/$name.png" 2>/dev/null
}
for n in 2 3 4; do exit_way_shot "$n" "exit-way-level$n"; done
ls -l "$out"

# A broken edit under --watch: the problem shows over the last good scene, which keeps running.
cp -r "$root/assets" "$work/watched"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene level2 --watch --assets "$work/watched" --prefs "$work/prefs-watch" \
    --frames 600 --screenshot "$out/watch-problem.png" 2>/dev/null &
sleep 5
sed -i 's/"speed": 2.0,/"speed": "fast",/' "$work/watched/prefabs/mummy.json"
wait
