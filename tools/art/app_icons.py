#!/usr/bin/python3
"""Draws the program's icon, the game's first ball (the "balls" table's first row, the skin a new
player rolls) as the shop's ball icons draw it, in the hicolor sizes a desktop asks for:
packaging/icons/hicolor/NxN/apps/railroller.png. Deterministic: running it again gives the same bytes.

Usage: tools/art/app_icons.py [DATA_DIR]   (default: data/ of this repository)
"""
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402  (the ball renderer the shop's icons use)

ROOT = os.path.join(make_art.HERE, "..", "..")
SIZES = (64, 128, 256, 512)


def first_ball(data_dir):
    with open(os.path.join(data_dir, "Excels", "balls.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))
    # Row 1 names the columns, row 2 describes them; the records follow.
    if len(rows) < 3:
        raise SystemExit("app_icons: Excels/balls.csv has no ball")
    return rows[2][rows[0].index("name")]


def main():
    data_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data")
    ball = first_ball(data_dir)
    for size in SIZES:
        folder = os.path.join(ROOT, "packaging", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        make_art.render_ball(data_dir, ball, size).save(os.path.join(folder, "railroller.png"), optimize=True)
    print(f"app_icons: {ball} in {len(SIZES)} sizes")


if __name__ == "__main__":
    main()
