#!/bin/sh
# The bot over the simulated phone host, with the shipped levels: it closes the host's
# interstitial as a player does and plays on, and a run that ends before its levels are played
# says so and fails. Usage: bot_host_sim.sh FLYOUT WORKDIR
set -u
flyout=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail=0
# expect NAME STATUS PATTERN-IN-STDOUT PATTERN-IN-STDERR -- flyout options...
expect() {
    name=$1 want=$2 out_pat=$3 err_pat=$4
    shift 4
    "$flyout" --headless --autoplay --host sim --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err"
    got=$?
    flat=$(tr '\n' ' ' <"$work/$name.out")
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: exit $got, wanted $want"; tail -3 "$work/$name.err"; cat "$work/$name.out"; fail=1
    elif ! printf '%s' "$flat" | grep -q -- "$out_pat"; then
        echo "FAIL $name: the lines do not match $out_pat"; cat "$work/$name.out"; fail=1
    elif [ -n "$err_pat" ] && ! grep -q -- "$err_pat" "$work/$name.err"; then
        echo "FAIL $name: no line $err_pat"; tail -3 "$work/$name.err"; fail=1
    else
        echo "ok   $name"
    fi
}
# Level 7's victory shows the interstitial; the bot closes it once it can and plays level 8.
expect interstitial 0 '"level":7,"result":"win".*"level":8,"result":"win"' "closed the host's interstitial" --level 7 --play-levels 2 --seconds 300
grep -qE 'level\\":9[,}]' "$work/interstitial/prefs.json" || { echo "FAIL interstitial: the record is not on level 9"; fail=1; }
# Cut off after five seconds: the lines so far, one error line, exit 1.
expect cut_short 1 '"level":7,"result":"timeout"' "the bot's run ended short: 0 of 2 levels played" --level 7 --play-levels 2 --seconds 5
exit $fail
