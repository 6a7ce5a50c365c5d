#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer: scene files with prefabs, input scripts,
# preference files, the labels asset, prefabs, animation controllers and clips, WAV sounds and
# videos. Usage: scripts/fuzz.sh [SECONDS_EACH] (default 600). The fuzzers run side by
# side; each keeps its corpus in build/fuzz/corpus/NAME, seeded from the shipped files, and puts
# what crashes it in build/fuzz/crashes/NAME. Prints, per fuzzer, the seconds it really ran (a
# crash stops it early), its executions, coverage and crashes; exits non-zero when one crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
"$out/fuzz/ta_fuzz_dictionary" | cat fuzz/scene.dict - >"$out/scene.dict"

seed() {  # seed NAME FILES...: copies the seeds into the corpus (the corpus keeps what it found)
  local dir="$out/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed-$(basename "$f")"; done
  return 0
}
seed scene assets/scenes/*.json tests/broken_input/*.json
mkdir -p "$out/corpus/scene"
for prefab in assets/prefabs/*.json; do  # each shipped prefab, placed in a scene of its own
  name=$(basename "$prefab" .json)
  printf '{"objects": [{"prefab": "%s"}]}\n' "$name" >"$out/corpus/scene/seed-prefab-$name.json"
done
seed input_script tests/e2e/scripts/*.jsonl tests/broken_input/*.jsonl
seed prefs fuzz/seeds/prefs/* tests/broken_input/prefs-*
seed labels assets/resources/LabelsData.json
seed prefab assets/prefabs/*.json tests/broken_input/assets/prefabs/*.json
seed animation assets/animation/*.json tests/broken_input/assets/animation/*.json
seed wav build/fuzz/assets/sounds/*.wav tests/broken_input/assets/sounds/*.wav
seed video build/fuzz/assets/videos/*

rm -rf "$out/crashes"  # what crashed an earlier run is kept as a row of tests/broken_input
fuzzers=(scene input_script prefs labels prefab animation wav video)
declare -A dict=([scene]="$out/scene.dict" [input_script]=fuzz/input_script.dict [prefs]=fuzz/prefs.dict
  [labels]=fuzz/labels.dict [prefab]="$out/scene.dict" [animation]="$out/scene.dict")
pids=()
for name in "${fuzzers[@]}"; do
  mkdir -p "$out/crashes/$name"
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$out/crashes/$name/")
  [ -n "${dict[$name]:-}" ] && options+=(-dict="${dict[$name]}")
  (
    start=$(date +%s)
    status=0
    # libFuzzer ends a timed run without the exit handlers that would remove a fuzzer's folder
    # of assets, so each fuzzer keeps its temporary files here, removed after it.
    mkdir -p "$out/tmp/$name"
    TMPDIR="$PWD/$out/tmp/$name" "$out/fuzz/${name}_fuzzer" "$out/corpus/$name" "${options[@]}" >"$out/$name.log" 2>&1 || status=$?
    echo $(($(date +%s) - start)) >"$out/$name.seconds"
    exit $status
  ) &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed=1; done
rm -rf "$out/tmp"

for name in "${fuzzers[@]}"; do
  log="$out/$name.log"
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -1 || true)
  crashes=$(find "$out/crashes/$name" -type f | wc -l)
  ran=$(cat "$out/$name.seconds" 2>/dev/null || echo "?")
  stopped=""
  [ "$crashes" -eq 0 ] || stopped=" (stopped at a crash)"
  echo "fuzz $name: ran ${ran}s of ${seconds}s$stopped, $execs executions, ${cov:-no coverage line}, $crashes crash files"
  [ "$crashes" -eq 0 ] || { failed=1; grep -A30 -m1 'ERROR\|==ERROR\|runtime error\|deadly signal' "$log" || true; }
done
exit $failed
