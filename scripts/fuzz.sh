#!/usr/bin/env bash
# Runs every libFuzzer target in the given build folder, each with its seed corpus and, when it
# has one, the dictionary of its format's keys and tokens (fuzz/dict/<target>.dict).
# Usage: scripts/fuzz.sh BUILD SECONDS_EACH            (a time budget per target)
#        scripts/fuzz.sh BUILD --runs N [TARGET...]    (N executions per target, however long)
# Inputs up to 64 KiB (FUZZ_MAX_LEN): larger seeds are cut to it, which keeps their shape (nesting
# past every bound, long lists) at a speed that reaches millions of executions.
set -euo pipefail
dir=${1:-build-fuzz}; shift || true
limit=(-max_total_time="${1:-60}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="$2"); shift 2; else shift || true; fi
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || for bin in "$dir"/bin/fuzz_*; do targets+=("$(basename "$bin")"); done
for name in "${targets[@]}"; do
  bin="$dir/bin/$name"
  work=$(mktemp -d)
  cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  dict=()
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  echo "fuzz: $name ${limit[*]} ${dict[*]:+with its dictionary}"
  start=$(date +%s)
  "$bin" "${limit[@]}" "${dict[@]}" -max_len="${FUZZ_MAX_LEN:-65536}" -print_final_stats=1 "$work" >/dev/null 2>"$work.log" || { tail -40 "$work.log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log" | tail -1)
  echo "fuzz: $name ran clean: ${runs:-?} executions in $(( $(date +%s) - start )) s"
done
echo "fuzz: all targets ran clean"
