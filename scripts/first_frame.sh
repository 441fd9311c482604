#!/usr/bin/env bash
# Wall time from start-up to the first presented frame, as the game logs it, over several runs
# under Xvfb; prints each run and the median. Usage: scripts/first_frame.sh [BINARY] [RUNS] [ARGS...]
set -euo pipefail
bin=${1:-build/bin/flyout}; runs=${2:-7}; shift $(( $# > 2 ? 2 : $# )) || true
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=()
for _ in $(seq "$runs"); do
  line=$(xvfb-run -a "$bin" --frames 3 --data-dir "$data" "$@" 2>&1 | grep -o 'first frame presented after [0-9.]* ms' || true)
  [ -n "$line" ] || { echo "first_frame: no first-frame line from $bin" >&2; exit 1; }
  t=${line#first frame presented after }; t=${t% ms}
  times+=("$t"); echo "run: $t ms"
done
printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {printf "median of %d runs: %.1f ms\n", NR, (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
