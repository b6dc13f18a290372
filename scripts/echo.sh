#!/usr/bin/env bash
# The echo check over every accept play: each tap, drag and rub sent once
# more a few frames after it ends (quellory --headless --echo). A variant
# that breaks the play, a crash or a sanitizer report fails the run; each
# failing variant is printed with the command that replays it alone.
#
#   scripts/echo.sh [--program PATH] [--delays 1,6,20] [--jobs J] [--plays "FILE ..."]
#                   [--sample PERCENT [--seed S]] [--out DIR]
#
# Defaults: build/quellory, delays 1, 6 and 20 frames, one job per core,
# every tests/*/plays/accept/*.play, every variant; logs in build/echo/
# (beside the program). CI runs it in full on the release build and on a
# seeded sample on the sanitizer build.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

program=build/quellory
delays=1,6,20
jobs=$(nproc)
plays=""
sample=""
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --delays) delays="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --plays) plays="$2"; shift 2 ;;
    --sample) sample+=" --sample $2"; shift 2 ;;
    --seed) sample+=" --seed $2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "echo.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "echo.sh: no program at $program (build it first)" >&2; exit 2; }
[ -n "$plays" ] || plays=$(ls tests/*/plays/accept/*.play)
[ -n "$out" ] || out="$(dirname "$program")/echo"
rm -rf "$out"
mkdir -p "$out"

# A play per core at once, each forking a few variants at a time: a play's
# own run is serial, so one play alone leaves cores idle.
at_once=$jobs
per_play=$(( jobs < 16 ? 4 : jobs / 4 ))
one() {
  local play="$1" name
  name=$(echo "$play" | tr '/' '_')
  # $sample is whole numbers and option names: split on purpose.
  # shellcheck disable=SC2086
  "$program" --headless --echo "$play" --delays "$delays" --jobs "$per_play" $sample > "$out/$name.log" 2>&1
  echo "$? $play $name"
}
export -f one
export program delays per_play out sample

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
started=$(date +%s)
# $plays is a list of paths without spaces: split on purpose.
# shellcheck disable=SC2086
printf '%s\n' $plays | xargs -P "$at_once" -I{} bash -c 'one "{}"' > "$out/summary.txt"

failed=0
variants=0
while read -r status play name; do
  line=$(grep ': echo: ' "$out/$name.log" | tail -n 1)
  variants=$(( variants + $(sed -n 's/.*: echo: \([0-9]*\) variants.*/\1/p' <<< "$line") + 0 ))
  if [ "$status" -ne 0 ]; then
    failed=$(( failed + 1 ))
    echo "=== $play (status $status)"
    cat "$out/$name.log"
  fi
done < <(sort -k2 "$out/summary.txt")
count=$(wc -l < "$out/summary.txt")
echo "echo: $count plays, $variants variants (delays $delays${sample:+,$sample}), $(( $(date +%s) - started )) s"
echo "echo: $(( count - failed )) plays passed, $failed failed"
[ "$failed" -eq 0 ]
