#!/usr/bin/env python3
"""Windowed start of the game, as a player launches it: from the launch (just before the process is
started) to the first drawn loading frame, to the menu being interactive (its first frame shown), the
delay from the loading bar's end to that menu frame, and the longest frame from the launch until a
second into the first level (the bot taps start as a player would). Each run starts from an empty save
folder (a first run: the consent panel is accepted by the bot). Needs a display (Xvfb).

Usage: window_start.py [--runs N] [--frames N] [--menu-only] [--extra-args '...'] RAILROLLER [RAILROLLER_B]
With two programs the runs alternate between them. Prints medians with [min-max] per program.
--frames: frames in all. With the bot, builds that have --play-frames end the run a second into the
level instead (the loading screen waits for the shaders, so its frames vary with the machine).
--menu-only: no bot; the longest frame is taken up to a second into the menu (for builds whose
windowed bot ran the loading bar before the window showed a frame).
"""
import argparse
import os
import shlex
import statistics
import subprocess
import tempfile
import time


def has_option(program, option, known={}):
    """Whether the program's --help lists the option (older builds, compared side by side, may not)."""
    if (program, option) not in known:
        text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
        known[(program, option)] = option in text
    return known[(program, option)]


def launch(program, frames, extra, bot, count="--frames"):
    """Runs the game once in a window from an empty save folder; returns the steady-clock time just
    before the launch, the frame log's "window" time, its frames as (start, end, tag) and its other
    lines (call, late, aside) as word lists."""
    with tempfile.TemporaryDirectory(prefix="rr_window_start_") as work:
        log = os.path.join(work, "frames.txt")
        env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
        start = time.monotonic_ns()
        subprocess.run([program] + (["--autoplay"] if bot else []) +
                       [count, str(frames), "--save-dir", os.path.join(work, "save"), "--frame-log", log] +
                       extra, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window, rows, notes = None, [], []
        with open(log) as f:
            for line in f:
                p = line.split()
                if p[0] == "window":
                    window = int(p[1])
                elif p[0] == "frame":
                    rows.append((int(p[2]), int(p[3]), p[4] if len(p) > 4 else ""))
                else:
                    notes.append(p)
    return start, window, rows, notes


def one_run(program, frames, extra, menu_only):
    play = not menu_only and has_option(program, "--play-frames")
    start, window, rows, notes = launch(program, 61 if play else frames, extra, not menu_only,
                                        "--play-frames" if play else "--frames")
    ms = lambda ns: ns / 1e6
    first_loading = next(r for r in rows if r[2] == "loading")
    last_loading = [r for r in rows if r[2] == "loading"][-1]
    first_menu = next(r for r in rows if r[2] == "menu")
    goal = "menu" if menu_only else "level"
    reached = [i for i, r in enumerate(rows) if r[2].split("-")[0] == goal]
    if not reached:
        raise SystemExit(f"{program}: no {goal} within {frames} frames")
    upto = rows[: reached[0] + 60]
    worst = max(upto, key=lambda r: r[1] - r[0])
    return {
        "launch -> window": ms(window - start),
        "launch -> first loading frame": ms(first_loading[1] - start),
        "first loading frame": ms(first_loading[1] - first_loading[0]),
        "launch -> menu interactive": ms(first_menu[1] - start),
        "bar end -> menu interactive": ms(first_menu[1] - last_loading[1]),
        f"worst frame to 1 s into the {'menu' if menu_only else 'first level'}": ms(worst[1] - worst[0]),
        "frames over 50 ms": sum(1 for r in upto if r[1] - r[0] > 50e6),
        "loading frame median (compiling ahead)": ms(statistics.median(r[1] - r[0] for r in rows if r[2] == "loading")),
        "worst frame is": worst[2],
        # Builds that prepare shaders beside the loading screen: the thread's time, and the draw states
        # first used after the preparation (compiles mid-play).
        "shaders prepared aside in": next((float(n[2]) for n in notes if n[0] == "aside"), 0.0),
        "late draw states": sum(1 for n in notes if n[0] == "late"),
    }


def compare(description, frames, one, unit="ms", digits=".1f", menu_only_option=True):
    """Parses the common options, runs `one(program, frames, extra, args)` for each program in
    alternating order, and prints each figure's median [min-max] per program."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--frames", type=int, default=frames)
    ap.add_argument("--extra-args", default="")
    if menu_only_option:
        ap.add_argument("--menu-only", action="store_true")
    ap.add_argument("programs", nargs="+")
    args = ap.parse_args()
    extra = shlex.split(args.extra_args)
    results = {p: [] for p in args.programs}
    for r in range(args.runs):
        order = args.programs if r % 2 == 0 else list(reversed(args.programs))
        for p in order:
            results[p].append(one(p, args.frames, extra, args))
    for p, runs in results.items():
        print(f"\n{p}: {len(runs)} runs, median [min-max] {unit}")
        for key in runs[0]:
            values = [run[key] for run in runs]
            if isinstance(values[0], str):
                print(f"  {key}: {', '.join(sorted(set(values)))}")
            else:
                print(f"  {key}: {statistics.median(values):{digits}} [{min(values):{digits}}-{max(values):{digits}}]")


if __name__ == "__main__":
    compare(__doc__, 420, lambda p, frames, extra, args: one_run(p, frames, extra, args.menu_only))
