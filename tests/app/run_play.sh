#!/usr/bin/env bash
# Plays one scripted play and checks its lines:
#   run_play.sh QUELLORY FILE.play
# The program itself plays it (quellory --headless --play FILE.play): the
# play's first line may be "# start: ClassName" (without it the play starts
# at the game's start); its "# expect: TEXT" lines name, in order, texts that
# must appear in the output; "# never: TEXT" a text no output line may hold;
# "# count: N TEXT" how many output lines hold TEXT. The run lasts until the
# script has ended and settled.
set -u
quellory="$1"
play="$2"

output=$("$quellory" --headless --play "$play" 2>&1)
status=$?
if [ $status -eq 0 ]; then
  echo "${output##*$'\n'}"
  exit 0
fi
verdict=$(grep '^FAIL: ' <<< "$output" | tail -n 1)
[ -n "$verdict" ] || verdict="FAIL: $play: the program exited with status $status"
echo "$verdict"
echo "--- output of quellory --headless --play $play (status $status)"
echo "$output"
exit 1
