#!/bin/sh
# Start-up against folders and records a player's machine can hold: a folder that cannot be
# reached, a record nested far too deep. Usage: unreachable_folders.sh FLYOUT ASSETS WORKDIR
set -u
flyout=$1 assets=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail=0
check() { # name expected-status command...
    name=$1 want=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: exit $got, wanted $want"; sed 's/^/  /' "$work/err" | head -5; fail=1
    else
        echo "ok   $name"
    fi
}
run() { "$flyout" --headless --frames 30 --assets "$assets" "$@"; }

ln -s "$work/loop" "$work/loop"
check "self-linked data folder" 1 run --data-dir "$work/loop"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "cannot use the data folder" "$work/err" || { echo "FAIL: not one clear line"; cat "$work/err"; fail=1; }

long="$work/$(printf 'x%.0s' $(seq 1 300))/$(printf 'y%.0s' $(seq 1 300))"
check "over-long data folder" 1 run --data-dir "$long"
[ "$(wc -l <"$work/err")" = 1 ] || { echo "FAIL: not one line"; cat "$work/err"; fail=1; }

check "self-linked cloud folder" 0 run --data-dir "$work/data-cloudless" --cloud-dir "$work/loop"
grep -q "DesktopCloud" "$work/err" || { echo "FAIL: no line says the cloud is not there"; fail=1; }

# A record whose member nests 90,000 brackets deep, inside every size cap.
mkdir -p "$work/deep"
python3 - "$work/deep/prefs.json" <<'PY'
import json, sys
record = '{"level":' + '[' * 90000 + ']' * 90000 + '}'
open(sys.argv[1], 'w').write(json.dumps({"UserData": {"t": "s", "v": record}}))
PY
check "deeply nested record" 0 run --data-dir "$work/deep"
grep -q '"UserData.unreadable-' "$work/deep/prefs.json" || { echo "FAIL: the record was not kept aside"; fail=1; }
[ "$(grep -c 'not a readable record' "$work/err")" = 1 ] || { echo "FAIL: not one line for the record"; cat "$work/err" | head; fail=1; }
check "deeply nested record, second start" 0 run --data-dir "$work/deep"

[ $fail = 0 ] && echo "all start-up fault cases passed"
exit $fail
