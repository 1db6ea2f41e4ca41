#!/usr/bin/env python3
"""The first won level in a window, as a player sees it: the camera's flight to the next start (from
the frame after the win until the win screen shows) and the win screen (until the next level starts).
The bot plays level 1 from an empty save folder (window_start.py's launch). For each part: its frames,
the share of frames over 16.7 ms and over 33.3 ms, the median and the worst frame, and the median play
frame of the level before as the machine's steady cost. Needs a display (Xvfb).

Usage: win_flight.py [--runs N] [--frames N] [--extra-args '...'] RAILROLLER [RAILROLLER_B]
With two programs the runs alternate between them. Prints medians with [min-max] per program.
"""
import statistics

from window_start import compare, launch


def one_run(program, frames, extra):
    _, _, rows, _ = launch(program, frames, extra, True)
    tags = [r[2] for r in rows]
    ms = [(r[1] - r[0]) / 1e6 for r in rows]
    won = next((i for i in range(1, len(rows)) if tags[i - 1] == "level" and tags[i] == "level-idle"), None)
    if won is None:
        raise SystemExit(f"{program}: no level won within {frames} frames")
    shown = next((i for i in range(won, len(rows)) if tags[i] == "level-win"), None)
    closed = next((i for i in range(shown or won, len(rows)) if tags[i] == "level"), None) if shown else None
    if closed is None:
        raise SystemExit(f"{program}: the win screen did not show and close within {frames} frames")
    play = [ms[i] for i in range(won) if tags[i] == "level"]
    result = {"play frame median": statistics.median(play)}
    for name, part in (("flight", ms[won:shown]), ("win screen", ms[shown:closed]),
                       ("flight + win screen", ms[won:closed])):
        result[f"{name}: frames"] = len(part)
        result[f"{name}: share over 16.7 ms"] = sum(1 for t in part if t > 1000 / 60) / len(part)
        result[f"{name}: share over 33.3 ms"] = sum(1 for t in part if t > 2000 / 60) / len(part)
        result[f"{name}: median frame"] = statistics.median(part)
        result[f"{name}: worst frame"] = max(part)
    result["first flight frame"] = ms[won]
    result["first win screen frame"] = ms[shown]
    return result


if __name__ == "__main__":
    compare(__doc__, 1300, lambda p, frames, extra, args: one_run(p, frames, extra),
            "(ms; shares as fractions)", ".3g", menu_only_option=False)
