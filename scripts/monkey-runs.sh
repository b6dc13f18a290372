# What scripts/monkey.sh and scripts/monkey-steps.sh share, sourced by both
# once they have set program, events, jobs, out, the runs (one line of
# arguments to one() each) and one() itself, which prints "ok   NAME ..." or
# "FAIL NAME ...".
#
#   run_all        every run, up to $jobs at once, into a sorted $out/summary.txt;
#                  sets started, passed and failed
#   failed_names   the NAME of each failed run, one a line
# shellcheck shell=bash disable=SC2034,SC2154  # its variables are the scripts' own

run_all() {
  export -f one
  export program events out
  # Leaks are reported at exit; the quarantine is kept small for many runs at once.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
  started=$(date +%s)
  printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'one "$@"' one > "$out/summary.txt"
  sort -o "$out/summary.txt" "$out/summary.txt"
  failed=$(grep -c '^FAIL' "$out/summary.txt")
  passed=$(grep -c '^ok' "$out/summary.txt")
}

failed_names() {
  sed -n 's/^FAIL \([^ ]*\).*/\1/p' "$out/summary.txt"
}
