#!/usr/bin/env bash
# The headless runner: a good script runs to its end, a bad line stops the
# run with its line number and a non-zero status.
set -u
quellory="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait 0.5\ntap 683 384\n# comment\ndrag 10 10 200 200 4\nrub 300 300 20 0 4\nback\n' > "$dir/good"
out=$("$quellory" --headless --seconds 2 --script "$dir/good" 2>&1) || fail "good script failed: $out"
echo "$out" | grep -q '^\[   0.000\] scene ' || fail "no first scene line: $out"

# The menu road, as a person walks it: title, side choice, baby menu, wake-up.
printf 'wait 7\ntap 340 252\nwait 1.5\ntap 1084 368\nwait 3\ntap 826 385\nwait 1\n' > "$dir/road"
out=$("$quellory" --headless --seconds 14 --script "$dir/road" 2>&1) || fail "menu road failed: $out"
for line in '[   5.800] scene MainScreen' 'java PlayTextToSpeech "Quellory Life Simulator"' 'scene ActivitySelect' \
            'scene BabyActivitySelect' 'scene WakeupView' 'java PlayTextToSpeech "Open the door"'; do
  echo "$out" | grep -qF "$line" || fail "no '$line' in: $out"
done

printf 'wait 1\nhop 3 4\n' > "$dir/bad"
out=$("$quellory" --headless --seconds 2 --script "$dir/bad" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "bad script exited 0"
echo "$out" | grep -q 'line 2: unknown command' || fail "no line number: $out"

"$quellory" --headless --seconds 2 --script "$dir/missing" >/dev/null 2>&1 && fail "missing script exited 0"
"$quellory" --headless --bogus >/dev/null 2>&1 && fail "unknown option exited 0"
exit 0
