#!/usr/bin/env bash
# Assembles the shipped desktop build: a stripped flyout (its debug info kept beside the folder,
# linked by name) and the assets in their shipped forms, then checks the total against the limit.
# Usage: scripts/dist.sh BUILD_DIR OUT_DIR [GAME_BINARY]  (the binary defaults to BUILD_DIR's)
set -euo pipefail
build=${1:-build}; out=${2:-dist/flyout}
limit=$((3 * 1024 * 1024))
bin=${3:-"$build/bin/flyout"}
[ -x "$bin" ] || { echo "dist: $bin is not built" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/bin" "$out/assets"
debug="$(dirname "$out")/flyout.debug"
objcopy --only-keep-debug "$bin" "$debug"
objcopy --strip-all --add-gnu-debuglink="$debug" "$bin" "$out/bin/flyout"

# Every asset, except the loose level files when their archive ships in their place (it holds
# every level), else level files whose packed twin ships in their place.
archive=0; [ -f "$build/assets/Levels.pack" ] && archive=1
(cd "$build/assets" && find . -type f) | sort | while read -r f; do
  case "$f" in
    ./Levels/*|./Challenge/*) [ "$archive" = 1 ] && continue ;;
  esac
  case "$f" in
    ./Levels/*.json|./Challenge/*.json) [ -f "$build/assets/${f%.json}.lvl" ] && continue ;;
  esac
  mkdir -p "$out/assets/$(dirname "$f")"
  cp "$build/assets/$f" "$out/assets/$f"
done

# Templates, tables and settings without the indentation kept for their readers.
find "$out/assets" -type f \( -name '*.tpl' -o -name '*.json' \) -print0 | xargs -0 -r python3 "$(dirname "$0")/minify_json.py"

# The shipped game starts and plays a level from its own folder.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log=$("$out/bin/flyout" --headless --level 775 --frames 700 --data-dir "$data" 2>&1) || { echo "$log" >&2; echo "dist: the shipped game does not run" >&2; exit 1; }
if grep -q "加载失败\|解析失败" <<<"$log" || ! grep -q "关卡就绪" <<<"$log"; then
  echo "$log" >&2; echo "dist: the shipped game does not load its level" >&2; exit 1
fi

size() { find "$1" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}'; }
total=$(size "$out"); exe=$(stat -c %s "$out/bin/flyout")
levels=0
for l in "$out/assets/Levels" "$out/assets/Challenge" "$out/assets/Levels.pack"; do
  [ -e "$l" ] && levels=$(( levels + $(size "$l") ))
done
mib() { awk -v b="$1" 'BEGIN {printf "%.2f MiB", b / 1048576}'; }
echo "dist: $out: flyout $(mib "$exe"), levels $(mib "$levels"), fonts $(mib "$(size "$out/assets/Fonts")"), sounds $(mib $(( $(size "$out/assets/Notes") + $(size "$out/assets/SFX") )))"
echo "dist: total $total bytes ($(mib "$total")) of at most $(mib "$limit"); debug info in $debug"
if [ "$total" -gt "$limit" ]; then
  echo "dist: the shipped build is larger than $(mib "$limit")" >&2
  exit 1
fi
