#!/usr/bin/env bash
# Wall time from start-up to the first presented frame, as the game logs it, over several runs
# under Xvfb; prints each run and the median, and the peak memory (resident, KiB) of each run.
# With FLOOR set to the minimal program (build/bin/flyout-first-frame-floor), each run starts it
# right before the game, and the medians of both and their ratio are printed.
# Usage: [FLOOR=BINARY] scripts/first_frame.sh [BINARY] [RUNS] [ARGS...]
set -euo pipefail
bin=${1:-build/bin/flyout}; runs=${2:-7}; shift $(( $# > 2 ? 2 : $# )) || true
floor=${FLOOR:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One run: prints "<ms> <peak KiB>".
measure() {
  local out line t peak
  out=$(xvfb-run -a /usr/bin/time -f 'peak %M' "$@" 2>&1 || true)
  line=$(grep -o 'first frame presented after [0-9.]* ms' <<<"$out" || true)
  [ -n "$line" ] || { echo "first_frame: no first-frame line from $1" >&2; echo "$out" | tail -5 >&2; exit 1; }
  t=${line#first frame presented after }; t=${t% ms}
  peak=$(grep -o 'peak [0-9]*' <<<"$out" | tail -1); peak=${peak#peak }
  echo "$t $peak"
}
median() { sort -g | awk '{a[NR]=$1} END {printf "%.1f", (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

game_t=(); game_m=(); floor_t=(); floor_m=()
for i in $(seq "$runs"); do
  if [ -n "$floor" ]; then
    t=; read -r t m < <(measure "$floor") || true
    [ -n "${t:-}" ] || exit 1
    floor_t+=("$t"); floor_m+=("$m")
    echo "run $i: floor $t ms, $m KiB"
  fi
  t=; read -r t m < <(measure "$bin" --frames 3 --data-dir "$data" "$@") || true
  [ -n "${t:-}" ] || exit 1
  game_t+=("$t"); game_m+=("$m")
  echo "run $i: game $t ms, $m KiB"
done
g=$(printf '%s\n' "${game_t[@]}" | median); gm=$(printf '%s\n' "${game_m[@]}" | median)
echo "median of $runs runs: $g ms, peak $gm KiB"
if [ -n "$floor" ]; then
  f=$(printf '%s\n' "${floor_t[@]}" | median); fm=$(printf '%s\n' "${floor_m[@]}" | median)
  echo "floor median: $f ms, peak $fm KiB"
  awk -v g="$g" -v f="$f" -v gm="$gm" -v fm="$fm" 'BEGIN {printf "game / floor: first frame %.2fx, peak memory %.2fx\n", g / f, gm / fm}'
fi
