#!/usr/bin/env bash
# Layers only look down: a source file includes from its own folder or from a
# folder of a lower layer. Prints every include that looks up and fails on one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
declare -A layer=([platform]=0 [catalogue]=1 [desktop]=1 [harness]=2 [game]=2 [kit]=3
                  [shell]=4 [baby]=4 [rooms]=4 [breakfast]=4 [chores]=4 [park]=4 [playtime]=4 [app]=5)
bad=0
for folder in "${!layer[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=${line#*#include \"}
    target=${target%%/*}
    [ -n "${layer[$target]+x}" ] || continue
    if [ "${layer[$target]}" -gt "${layer[$folder]}" ]; then
      echo "$file includes from $target/, a layer above $folder/"
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.in' '^#include "[a-z]*/' "$folder" || true)
done
exit "$bad"
