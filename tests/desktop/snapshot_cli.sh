#!/usr/bin/env bash
# The program's snapshot: headless, with no display, a run to the title
# screen ends in a 1366 x 768 PNG; a file that cannot be written fails the run.
set -u
quellory="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$quellory" --headless --seconds 8 --snapshot "$dir/title.png" 2>&1) \
  || fail "snapshot run failed: $out"
echo "$out" | grep -q 'scene MainScreen' || fail "the run did not reach the title screen: $out"
[ -s "$dir/title.png" ] || fail "no snapshot written"
# PNG signature, then the IHDR width and height (big-endian).
head=$(od -An -tx1 -N24 "$dir/title.png" | tr -d ' \n')
[ "${head:0:16}" = "89504e470d0a1a0a" ] || fail "not a PNG: $head"
[ "${head:32:16}" = "0000055600000300" ] || fail "not 1366 x 768: ${head:32:16}"

out=$("$quellory" --headless --seconds 1 --snapshot "$dir/no-such-folder/x.png" 2>&1) && fail "unwritable snapshot exited 0"
echo "$out" | grep -q 'no-such-folder' || fail "the failure does not name the file: $out"

# The title has just been spoken at 8 s: --caption draws it into the snapshot, which then differs.
env -u DISPLAY -u WAYLAND_DISPLAY "$quellory" --headless --seconds 8 --snapshot "$dir/caption.png" --caption >/dev/null 2>&1 \
  || fail "snapshot with caption failed"
cmp -s "$dir/title.png" "$dir/caption.png" && fail "the caption changed nothing in the snapshot"
echo "snapshot: 3 passed, 0 failed"
