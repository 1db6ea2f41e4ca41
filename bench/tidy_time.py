#!/usr/bin/env python3
"""Times scripts/run-tidy over the whole tree as CI runs it: with N workers on the machine's cores, and
with 2 workers pinned to two cores (taskset), the way a 2-core CI machine runs it. The rounds alternate
between the two, so that a change in the machine's load falls on both alike; each prints its median wall
time and the range over the rounds, and the CPU time (user + system) of its processes, which a busy
machine changes far less: on two free cores the run takes at least half of it. A run that does not end clean (a finding, clang-tidy failing) stops
the timing: its figure would not be the cost of a passing CI step.

Usage: tidy_time.py [--rounds N] [--jobs N] [--cpus 0,1]
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_TIDY = os.path.join(HERE, "..", "scripts", "run-tidy")


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command):
    start, cpu = time.monotonic(), children_cpu()
    done = subprocess.run(command, capture_output=True, text=True)
    seconds, cpu = time.monotonic() - start, children_cpu() - cpu
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)}: exit {done.returncode}\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return seconds, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=8, help="workers of the many-core run")
    parser.add_argument("--cpus", default="0,1", help="the two cores of the 2-core run")
    args = parser.parse_args()
    runs = {
        f"run-tidy -j {args.jobs}": [RUN_TIDY, "-j", str(args.jobs)],
        f"taskset -c {args.cpus}, run-tidy -j 2": ["taskset", "-c", args.cpus, RUN_TIDY, "-j", "2"],
    }
    times = {name: [] for name in runs}
    cpus = {name: [] for name in runs}
    for round_number in range(args.rounds):
        for name, command in runs.items():
            seconds, cpu = timed(command)
            times[name].append(seconds)
            cpus[name].append(cpu)
            print(f"round {round_number + 1} {name}: {seconds:.1f} s, CPU {cpu:.1f} s", file=sys.stderr,
                  flush=True)
    for name, seconds in times.items():
        print(f"{name}: median {minutes(seconds)} over {len(seconds)} runs; CPU {minutes(cpus[name])}")


def minutes(seconds):
    return f"{statistics.median(seconds) / 60:.2f} min ({min(seconds) / 60:.2f}-{max(seconds) / 60:.2f})"


if __name__ == "__main__":
    main()
