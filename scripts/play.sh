#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where
# there is a display, otherwise headless to the title screen with a snapshot.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quellory
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/quellory "$@"
fi
echo "no display: running headless to the title screen, snapshot in build/title.png"
exec build/quellory --headless --seconds 8 --snapshot build/title.png "$@"
