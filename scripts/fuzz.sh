#!/usr/bin/env bash
# Runs every libFuzzer target in the given build folder for a number of seconds each.
set -euo pipefail
dir=${1:-build-fuzz}; secs=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
for bin in "$dir"/bin/fuzz_*; do
  name=$(basename "$bin")
  work=$(mktemp -d)
  cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "fuzz: $name for ${secs}s"
  "$bin" -max_total_time="$secs" -max_len=65536 "$work" >/dev/null 2>"$work.log" || { tail -40 "$work.log"; exit 1; }
done
echo "fuzz: all targets ran clean"
