#!/usr/bin/env bash
# Plays one scripted play and checks its expectations:
#   run_play.sh QUELLORY FILE.play
# The play's first line may be "# start: ClassName" (without it the play
# starts at the game's start); its "# expect: TEXT" lines name, in order,
# texts that must appear in the output of
#   quellory --headless [--start ClassName] --script FILE.play
# which runs until the script has ended and settled. Two more lines say what
# must not happen:
#   # never: TEXT     no output line holds TEXT
#   # count: N TEXT   exactly N output lines hold TEXT
set -u
quellory="$1"
play="$2"

first=$(head -n 1 "$play")
start=()
if [[ "$first" =~ ^#\ start:\ *([A-Za-z_][A-Za-z0-9_]*)\ *$ ]]; then
  start=(--start "${BASH_REMATCH[1]}")
fi
mapfile -t expects < <(sed -n 's/^# expect: \(.*\)$/\1/p' "$play")
mapfile -t nevers < <(sed -n 's/^# never: \(.*\)$/\1/p' "$play")
mapfile -t counts < <(sed -n 's/^# count: \(.*\)$/\1/p' "$play")
for c in "${counts[@]}"; do
  if ! [[ "$c" =~ ^[0-9]+\ .+$ ]]; then
    echo "FAIL: $play: '# count: $c' wants a number and a text"
    exit 1
  fi
done
if [ ${#expects[@]} -eq 0 ]; then
  echo "FAIL: $play has no '# expect:' line"
  exit 1
fi

output=$("$quellory" --headless "${start[@]}" --script "$play" 2>&1)
status=$?
show() {
  echo "--- output of quellory --headless ${start[*]} --script $play (status $status)"
  echo "$output"
}
if [ $status -ne 0 ]; then
  echo "FAIL: $play: the program exited with status $status"
  show
  exit 1
fi

# Each expectation is looked for from the line after the one where the previous was met.
mapfile -t lines <<< "$output"
at=0
for i in "${!expects[@]}"; do
  want="${expects[$i]}"
  found=-1
  for ((k = at; k < ${#lines[@]}; k++)); do
    if [[ "${lines[$k]}" == *"$want"* ]]; then
      found=$k
      break
    fi
  done
  if [ $found -lt 0 ]; then
    if [ $at -gt 0 ]; then
      echo "FAIL: $play: expectation $((i + 1)) '$want' missing after output line $at (${lines[$((at - 1))]})"
    else
      echo "FAIL: $play: expectation $((i + 1)) '$want' missing"
    fi
    show
    exit 1
  fi
  at=$((found + 1))
done
for want in "${nevers[@]}"; do
  for ((k = 0; k < ${#lines[@]}; k++)); do
    if [[ "${lines[$k]}" == *"$want"* ]]; then
      echo "FAIL: $play: '$want' appears at output line $((k + 1)) (${lines[$k]}), where it must never"
      show
      exit 1
    fi
  done
done
for c in "${counts[@]}"; do
  n=${c%% *}
  want=${c#* }
  seen=0
  for ((k = 0; k < ${#lines[@]}; k++)); do
    [[ "${lines[$k]}" == *"$want"* ]] && seen=$((seen + 1))
  done
  if [ "$seen" -ne "$n" ]; then
    echo "FAIL: $play: '$want' appears $seen times, not $n"
    show
    exit 1
  fi
done
echo "$play: ${#expects[@]} expectations met"
