#!/usr/bin/env bash
# Plays the front door and the upgrade loop with a real mouse in a window under Xvfb, as a player
# would, and keeps a picture of each step: scripts/mouse_tryout.sh [BUILD_DIR] [OUT_DIR]
# Menu -> Continue -> Start -> drive into the heart -> drive into the star -> Speed in the skills
# panel -> options -> Main menu -> Privacy policy -> drag the text -> Back -> Quit.
# The tank needs real time to drive, so look at the pictures and the log rather than trusting it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release}/tank-arena"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
for tool in Xvfb xdotool ffmpeg; do
    command -v "$tool" >/dev/null || { echo "mouse_tryout.sh needs $tool (Debian packages xvfb, xdotool, ffmpeg)" >&2; exit 1; }
done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display"
"$game" --window 1280x720 --prefs "$out/prefs" --log "$out/game.log" >/dev/null 2>&1 &
sleep 4

grab() { ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$display" -frames:v 1 "$out/$1.png"; }
press() {  # X Y: a press held over a few frames, as a finger holds it
    xdotool mousemove "$1" "$2" && sleep 0.2 && xdotool mousedown 1 && sleep 0.3 && xdotool mouseup 1
}

grab 1-menu
press 640 320 && sleep 3 && grab 2-level1      # Continue
press 640 490 && sleep 3 && grab 3-started     # Start
press 437 450 && sleep 5 && grab 4-heart      # the heart, left of the tank
press 1040 335 && sleep 6 && grab 5-skills     # the star, now right of the tank
press 640 390 && sleep 0.2 && grab 6-speed     # the Speed row
sleep 2
press 1208 72 && sleep 1.5 && grab 7-options   # the options button
press 490 443 && sleep 3 && grab 8-menu        # Main menu
press 640 452 && sleep 3 && grab 9-privacy     # Privacy policy
xdotool mousemove 560 420 mousedown 1
for y in 400 370 330 290 250 210; do xdotool mousemove 560 "$y"; sleep 0.1; done
xdotool mouseup 1 && sleep 1 && grab 10-scrolled
press 640 582 && sleep 3 && grab 11-back       # Back
press 640 540 && sleep 2                       # Quit
echo "pictures, log and preferences in $out"
cat "$out/game.log"
