#!/usr/bin/env python3
"""Runs build/bench/render_bench at 1, 2, 4 and 8 rasteriser threads (LP_NUM_THREADS) and prints each
frame's median time, its spread over the rounds and its ratio to the empty frame (clear and swap).

Usage: render_threads.py [--rounds N] [--threads 1,2,4,8] [--filter REGEX] BENCH [BENCH_B]
With two programs (say, before and after a change) the rounds alternate between them, so that a change
in the machine's load falls on both alike. Needs a display (Xvfb) as render_bench does.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def run_once(program, threads, bench_filter, min_time):
    env = dict(os.environ, LP_NUM_THREADS=str(threads))
    out = subprocess.run(
        [program, "--benchmark_format=json", f"--benchmark_min_time={min_time}",
         f"--benchmark_filter={bench_filter}"],
        env=env, check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{program}: {b['name']}: {b.get('error_message')}")
        parts = [p for p in b["name"].removeprefix("BM_").split("/") if p not in ("process_time", "real_time")]
        times["/".join(parts)] = b["real_time"]  # ms
    return times


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--threads", default="1,2,4,8")
    ap.add_argument("--filter", default=".")
    ap.add_argument("--min-time", default="0.5")
    ap.add_argument("programs", nargs="+")
    args = ap.parse_args()
    threads = [int(t) for t in args.threads.split(",")]
    samples = {}  # (program, threads, bench) -> [ms]
    for r in range(args.rounds):
        for t in threads:
            order = args.programs if r % 2 == 0 else list(reversed(args.programs))
            for p in order:
                for name, ms in run_once(p, t, args.filter, args.min_time).items():
                    samples.setdefault((p, t, name), []).append(ms)
    names = []
    for (_, _, name) in samples:
        if name not in names:
            names.append(name)
    print(f"render_bench, {args.rounds} rounds: median ms [min-max] (x empty frame)")
    for p in args.programs:
        print(f"\n{p}")
        print("| frame | " + " | ".join(f"{t} threads" for t in threads) + " |")
        print("|---|" + "---|" * len(threads))
        for name in names:
            cells = []
            for t in threads:
                v = samples.get((p, t, name))
                if not v:
                    cells.append("-")
                    continue
                floor = statistics.median(samples.get((p, t, "EmptyFrame"), [float("nan")]))
                m = statistics.median(v)
                cells.append(f"{m:.2f} [{min(v):.2f}-{max(v):.2f}] (x{m / floor:.1f})")
            print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
