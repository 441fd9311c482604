#!/usr/bin/env bash
# The browser build's tests: the page in headless chromium with real touches, the unit suites as
# WebAssembly under node, and the bot's result lines natively and as WebAssembly side by side.
# Usage: scripts/web_test.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
native=${1:-build}
web=${2:-build-web}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export FLYOUT_NOBLE="$root/web/node_modules/@noble"
node_flags=(--no-experimental-fetch)
failed=0

# ---- the page, served on a free loopback port for the length of this script by the same server
# as make web-run (its precompressed files included: the first-load test counts what it sends)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
./scripts/web_serve.sh "$web/site" "$port" >"$web/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
echo "web-test: the page in chromium"
FLYOUT_WEB_URL="http://127.0.0.1:$port/" node --test web/tests/ || failed=1

# ---- the unit suites under node. Left out there: tests that start threads or fork processes
# (the page runs its jobs in slices and has one process), and tests of the desktop's POSIX file
# handling (FIFOs, devices, leftovers of writer processes), which the page never uses.
skip="HostTransport.MessagesFromAnyThread*:Jobs.ASearchGivesTheSameAnswerThreadedAndSliced:Jobs.AnAppEndsWhileAThreadedJobStillRuns"
skip+=":Jobs.AThrowingStepEndsItsJobWithAnErrorLine:CloudSave.MessagesFromAnotherThread*:CrashSafety.AKilledSave*"
skip+=":DurableWrite.*:OutsideFiles.OnlyRegularFilesWithinTheirLimitAreRead:DesktopCloud.*:RefreshThreaded.*"
skip+=":ShippedPlay.ARefreshSearchCutShortByARestartLeavesTheNewAttemptAlone"  # its search runs on a thread
skip+=":FileLayer.AnAppendedLineIsWholeAndNeverFollowsALink:DesktopAdsHost.TheAnalyticsFileIsNeverAFifoOrALink"
skip+=":DesktopAdsHost.ItSweepsTheLeftoverTemporariesOfItsOwnFilesOnly"  # the desktop simulator's POSIX files
# The screens' tests read the interface atlas and the shipped levels from their build's assets;
# the browser build takes its generated assets from the native build.
mkdir -p "$web/assets"
for folder in Sprites Levels; do
  rm -rf "$web/assets/$folder" && cp -r "$native/assets/$folder" "$web/assets/$folder"
done
for t in test_engine test_game_core test_game_puzzle test_game_screens test_web; do
  echo "web-test: $t under node"
  node "${node_flags[@]}" "$web/bin/$t.js" --gtest_brief=1 "--gtest_filter=-$skip" >"$web/$t.log" 2>&1 || { tail -40 "$web/$t.log"; failed=1; }
  grep -E '^\[  (PASSED|FAILED)' "$web/$t.log" || true
done

# ---- the game under node loads no cipher library before its first frame (as the page does not):
# pointed at a folder that does not hold it, it starts without a word about it
echo "web-test: the game under node starts without the cipher library"
data=$(mktemp -d)
if ! FLYOUT_NOBLE="$data/none" node "${node_flags[@]}" "$web/bin/flyout-node.js" --headless --frames 2 \
       --assets "$native/assets" --data-dir "$data/d" >/dev/null 2>"$data/err" || grep '\[Cipher\]' "$data/err"; then
  echo "  the start asked for the cipher library or failed"
  failed=1
fi
rm -rf "$data"

# ---- the bot's result line, natively and as WebAssembly, for the autoplay levels
# Both builds do the play's maths the same way (engine/math/Math.h), so the same taps play the
# same frames: every line, simulated seconds included, must be the same.
echo "web-test: autoplay natively and under node"
same=0
for level in 1 2 3 5 7 10 12 25 50 120 400 775 896 897; do
  data=$(mktemp -d)
  a=$("$native/bin/flyout" --headless --autoplay --level "$level" --seed 5 --seconds 400 --data-dir "$data/native" 2>/dev/null | tail -1)
  b=$(node "${node_flags[@]}" "$web/bin/flyout-node.js" --headless --autoplay --level "$level" --seed 5 --seconds 400 \
        --assets "$native/assets" --data-dir "$data/web" 2>/dev/null | tail -1)
  rm -rf "$data"
  if [ -z "$a" ] || [ "$a" != "$b" ]; then
    echo "  level $level differs: native $a / wasm $b"
    failed=1
  else
    same=$((same + 1))
  fi
done
echo "web-test: $same autoplay lines identical"
exit $failed
