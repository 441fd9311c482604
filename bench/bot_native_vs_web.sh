#!/usr/bin/env bash
# The bot on one level natively and as WebAssembly under node, interleaved runs side by side:
# the median wall time and CPU time (user + system) of each and their ratios, and the real time
# of the frames alone (the game's own line; without the runtime's start).
# Usage: bench/bot_native_vs_web.sh NATIVE_FLYOUT NODE_FLYOUT_JS ASSETS [LEVEL] [RUNS]
set -euo pipefail
native=${1:?native flyout}
wasm=${2:?flyout-node.js}
assets=${3:?the native build assets folder}
level=${4:-775}
runs=${5:-7}
args=(--headless --autoplay --level "$level" --seed 5 --seconds 400)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# One run: "wall cpu frames" in seconds, from GNU time's format and the game's closing line.
one() {
  /usr/bin/time -f "%e %U %S" -o "$tmp/t" "$@" >"$tmp/out" 2>"$tmp/err"
  tail -1 "$tmp/out" >"$tmp/line"
  f=$(sed -n 's/.*frames headless in \([0-9.]*\) s.*/\1/p' "$tmp/err" | tail -1)
  awk -v f="${f:-0}" '{ printf "%s %.3f %s\n", $1, $2 + $3, f }' "$tmp/t"
}
: >"$tmp/native" ; : >"$tmp/web"
for i in $(seq "$runs"); do
  rm -rf "$tmp/d"; one "$native" "${args[@]}" --data-dir "$tmp/d" >>"$tmp/native"
  a=$(cat "$tmp/line")
  rm -rf "$tmp/d"; one node --no-experimental-fetch "$wasm" "${args[@]}" --assets "$assets" --data-dir "$tmp/d" >>"$tmp/web"
  b=$(cat "$tmp/line")
  [ "$i" = 1 ] && { echo "native: $a"; echo "wasm:   $b"; }
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
nw=$(cut -d' ' -f1 "$tmp/native" | median); nc=$(cut -d' ' -f2 "$tmp/native" | median)
ww=$(cut -d' ' -f1 "$tmp/web" | median); wc=$(cut -d' ' -f2 "$tmp/web" | median)
nf=$(cut -d' ' -f3 "$tmp/native" | median); wf=$(cut -d' ' -f3 "$tmp/web" | median)
echo "level $level, $runs interleaved runs, medians: native wall ${nw}s cpu ${nc}s frames ${nf}s; wasm wall ${ww}s cpu ${wc}s frames ${wf}s"
awk -v nw="$nw" -v ww="$ww" -v nc="$nc" -v wc="$wc" -v nf="$nf" -v wf="$wf" 'BEGIN { printf "wasm / native: wall %.2fx, cpu %.2fx, frames %.2fx\n", ww / nw, wc / nc, wf / nf }'
