#!/usr/bin/env bash
# The monkey from the start of the game and from every registered scene,
# each with every seed, in parallel. A crash, a sanitizer report, a leak or a
# stuck step fails the run; each failure shows the end of its log and the
# command that replays it.
#
#   scripts/monkey.sh [--program PATH] [--events N] [--seeds "S1 S2 ..."] [--jobs J] [--out DIR]
#
# Defaults: build/quellory, 100000 events, seeds 1 2 3, one job per core,
# logs and replay scripts in build/monkey/. CI runs it on the sanitizer
# build with a smaller budget.
set -uo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/monkey-runs.sh
. scripts/monkey-runs.sh

program=build/quellory
events=100000
seeds="1 2 3"
jobs=$(nproc)
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "monkey.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "monkey.sh: no program at $program (build it first)" >&2; exit 2; }
[ -n "$out" ] || out="$(dirname "$program")/monkey"
rm -rf "$out"
mkdir -p "$out"

# Every scene the program knows, and the game's own start ("-").
mapfile -t scenes < <("$program" --scenes)
[ ${#scenes[@]} -gt 0 ] || { echo "monkey.sh: the program lists no scene" >&2; exit 2; }
runs=()
for scene in - "${scenes[@]}"; do
  for seed in $seeds; do runs+=("$scene $seed"); done
done

# One run: its log and its script are named after the scene and the seed.
one() {
  local scene="$1" seed="$2" name start=()
  name="${scene/-/start}-$seed"
  [ "$scene" = "-" ] || start=(--start "$scene")
  if "$program" --headless --monkey "$seed" --events "$events" "${start[@]}" \
       --record "$out/$name.play" > "$out/$name.log" 2>&1; then
    echo "ok   $name"
  else
    echo "FAIL $name (status $?)"
  fi
}

run_all
for name in $(failed_names); do
  echo "=== $name: the end of $out/$name.log"
  tail -n 40 "$out/$name.log"
  scene="${name%-*}"
  start=""
  [ "$scene" = "start" ] || start="--start $scene "
  echo "=== replay: $program --headless ${start}--script $out/$name.play"
done
echo "monkey: ${#scenes[@]} scenes and the start, seeds $seeds, $events events each, $(( $(date +%s) - started )) s"
echo "monkey: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
