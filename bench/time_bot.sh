#!/bin/sh
# Wall time of the bot playing one level headless, the median of a few runs, each with a fresh
# data folder. Usage: bench/time_bot.sh [flyout binary] [level] [runs]
set -eu
bin=${1:-build/bin/flyout}
level=${2:-775}
runs=${3:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s.%N)
    line=$("$bin" --headless --autoplay --level "$level" --data-dir "$tmp/data$i" 2>/dev/null | tail -n 1)
    end=$(date +%s.%N)
    case "$line" in
    *'"result":"win"'*) ;;
    *) echo "run $i did not win: $line" >&2; exit 1 ;;
    esac
    echo "$end - $start" | bc >>"$tmp/times"
    echo "run $i: $(tail -n 1 "$tmp/times") s  $line"
    i=$((i + 1))
done
echo "median wall time, level $level: $(sort -n "$tmp/times" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }') s"
