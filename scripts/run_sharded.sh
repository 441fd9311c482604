#!/usr/bin/env bash
# Runs one test binary as N shards side by side (the suites are safe to run in parallel: CTest
# already runs their cases as separate processes); prints the log of every shard that failed.
# Usage: scripts/run_sharded.sh BINARY N [gtest flags...]
set -uo pipefail
bin=$1; shards=$2; shift 2
[ "$shards" -ge 1 ] 2>/dev/null || shards=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$bin" "$@" >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "--- $bin, shard $((i + 1)) of $shards failed:"
    cat "$logs/$i.log"
  fi
done
[ $failed -eq 0 ] && grep -h "tests\? ran\|PASSED" "$logs"/*.log | tail -n "$((shards * 2))" | grep -c PASSED | sed "s/^/  shards passed: /"
exit $failed
