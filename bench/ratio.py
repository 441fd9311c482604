#!/usr/bin/env python3
"""Ratios of benchmark medians from one interleaved run of flyout-bench.

  bench/ratio.py BIN NUM DEN [NUM DEN ...] [--repetitions N] [--filter REGEX]

Each NUM/DEN pair names two benchmarks (full names, e.g. BM_CanSolveLiteral/512); the script runs
every benchmark the filter picks with --benchmark_repetitions=N (at least 30 by default) in random
interleaved order, so that both sides of a ratio see the same load, and prints the median CPU time
of each and their ratio.
"""
import json
import statistics
import subprocess
import sys
import tempfile


def main(argv):
    args, reps, filt = [], 30, None
    i = 0
    while i < len(argv):
        if argv[i] == "--repetitions":
            reps = int(argv[i + 1])
            i += 2
        elif argv[i] == "--filter":
            filt = argv[i + 1]
            i += 2
        else:
            args.append(argv[i])
            i += 1
    if len(args) < 3 or len(args) % 2 == 0:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary, pairs = args[0], list(zip(args[1::2], args[2::2]))
    names = sorted({n for p in pairs for n in p})
    if filt is None:
        filt = "^(" + "|".join(names) + ")$"
    cmd = [binary, "--benchmark_filter=" + filt, "--benchmark_repetitions=%d" % reps,
           "--benchmark_enable_random_interleaving=true"]
    with tempfile.NamedTemporaryFile(suffix=".json") as f:
        subprocess.run(cmd + ["--benchmark_out=" + f.name, "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(f.name))
    runs = {}
    for b in report["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
    for n in names:
        if n not in runs:
            print("no runs of %s" % n, file=sys.stderr)
            return 1
    for num, den in pairs:
        a, b = statistics.median(runs[num]), statistics.median(runs[den])
        print("%s / %s = %.1f  (medians of %d and %d runs: %.3f us and %.3f us)" % (num, den, a / b, len(runs[num]), len(runs[den]), a, b))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
