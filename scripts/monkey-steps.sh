#!/usr/bin/env bash
# The monkey from every step of every acceptance play: each play is played
# up to each of its expects in turn and the monkey goes on from there, kept
# in the activity; a step that neither the monkey nor the play's own lines
# move on is stuck. A crash, a sanitizer report, a leak or a stuck step fails
# the run; each failure shows its report and the command that replays it.
#
#   scripts/monkey-steps.sh [--program PATH] [--events N] [--seeds "S1 S2 ..."] [--jobs J] [--out DIR] [PLAY ...]
#
# Defaults: build/quellory, 20000 events from each step, seeds 1 2 3, one job
# per core, every tests/*/plays/accept/*.play, logs and replay plays in
# build/monkey-steps/. CI runs it on the sanitizer build with a small budget.
set -uo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/monkey-runs.sh
. scripts/monkey-runs.sh

program=build/quellory
events=20000
seeds="1 2 3"
jobs=$(nproc)
out=""
plays=()
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    -*) echo "monkey-steps.sh: unknown option '$1'" >&2; exit 2 ;;
    *) plays+=("$1"); shift ;;
  esac
done
[ -x "$program" ] || { echo "monkey-steps.sh: no program at $program (build it first)" >&2; exit 2; }
[ ${#plays[@]} -gt 0 ] || plays=(tests/*/plays/accept/*.play)
[ -n "$out" ] || out="$(dirname "$program")/monkey-steps"
rm -rf "$out"
mkdir -p "$out"

# Each play in runs of a few expects, so that a long play spreads over the
# cores; each run plays the play once and starts the monkey from each of its
# expects in a child process. The longest plays first.
chunk=8
runs=()
while read -r count play; do
  for seed in $seeds; do
    for ((first = 1; first <= count; first += chunk)); do
      last=$(( first + chunk - 1 < count ? first + chunk - 1 : count ))
      runs+=("$play $seed $first $last")
    done
  done
done < <(for p in "${plays[@]}"; do echo "$(grep -c '^# expect: ' "$p") $p"; done | sort -rn)

# One run: its log is named after the play, the seed and its first expect;
# the replay of the monkey from expect K after the play and the seed.
one() {
  local play="$1" seed="$2" first="$3" last="$4" name
  name="$(basename "$(dirname "$(dirname "$(dirname "$play")")")")-$(basename "$play" .play)-$seed"
  local began=$SECONDS
  if "$program" --headless --monkey "$seed" --events "$events" --from "$play" --at "$first-$last" \
       --record "$out/$name.play" > "$out/$name.at$first.log" 2>&1; then
    echo "ok   $name.at$first ($(( SECONDS - began )) s)"
  else
    echo "FAIL $name.at$first (status $?)"
  fi
}

run_all
clean=$(cat "$out"/*.log | grep -c '] monkey: [0-9]* events sent')
for name in $(failed_names); do
  echo "=== $name: $out/$name.log"
  grep -v '] monkey: ' "$out/$name.log" | head -n 60
done
echo "monkey from every step: ${#plays[@]} plays, seeds $seeds, $events events from each step, $(( $(date +%s) - started )) s"
echo "monkey from every step: $clean steps ran clean; $passed runs of up to $chunk steps passed, $failed failed"
[ "$failed" -eq 0 ]
