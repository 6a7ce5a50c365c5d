#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, unpacks it into a temporary root and plays level1
# headless with the unpacked program from another directory.
# package_test.sh BUILD_DIR
# The dependency scan (dpkg-shlibdeps) and lintian take over ten seconds on the sanitized debug
# program, so they are left to the release package (cpack and lintian in build/release); the
# package is left uncompressed, which changes nothing of what it holds.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack -G DEB -B "$work/package" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
    --config "$build/CPackConfig.cmake" \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/package/tank-arena_*.deb)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/share/applications/tank-arena.desktop usr/share/metainfo/org.tankarena.TankArena.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/tank-arena.png usr/share/man/man6/tank-arena.6.gz \
    usr/share/tank-arena/scenes/level1.json usr/share/tank-arena/sounds/shot.wav; do
    [ -f "$root/$file" ] || fail "$file is missing"
done
command="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tank-arena.desktop")"
[ -x "$root/usr/bin/$command" ] || fail "the menu entry's command '$command' is not in usr/bin"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$root/usr/bin/$command" --headless --scene level1 --frames 30 --prefs "$work/prefs" --dump "$work/dump.json" ||
    fail "the unpacked program did not run level1"
grep -q '"scene": *"level1"' "$work/dump.json" || fail "the dump is not of level1"
# The data comes from the package, not from the source tree the program was built in.
if "$root/usr/bin/$command" --headless --scene no_such_scene 2>"$work/missing.txt"; then fail "a missing scene was accepted"; fi
grep -q "not found in $root/usr/share/tank-arena\$" "$work/missing.txt" || { cat "$work/missing.txt" >&2; fail "assets not read from the package"; }
echo "package test: $(basename "$deb") builds, unpacks and plays level1"
