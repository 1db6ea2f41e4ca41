#!/usr/bin/env python3
"""Writes the playing scene's shipped data besides the course pieces: the "GameRoot" template, the
ball skins (one per balls.csv row, each with its own painted texture), the sky materials (one per
skys.csv row), the course materials, the three effects and the reset-ball holder.

Usage: generate_scene_data.py [--data DIR]
"""
import argparse
import csv
import json
import math
import re
import random
import struct
import sys
import zlib
from pathlib import Path


def compact_json(value):
    """JSON with one member per line but short arrays of numbers kept on one line."""
    text = json.dumps(value, ensure_ascii=False, indent=1)
    return re.sub(r"\[\s*([-0-9.eE,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)

ROOT = Path(__file__).resolve().parent.parent.parent


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255; rows top first."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(max(0, min(255, int(c))) for c in pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(compact_json(value) + "\n", encoding="utf-8")


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ----------------------------------------------------------------------------------------------
# Ball skins: equirectangular paintings on the built-in sphere (u around, v pole to pole).

W, H = 128, 64


def stars(seed, count):
    rnd = random.Random(seed)
    return [(rnd.randrange(W), rnd.randrange(H), rnd.random()) for _ in range(count)]


def ball_painter(name):
    if name == "Ball_Classic":
        a, b = hexrgb("f4f4f0"), hexrgb("e0312b")
        return lambda x, y: (*(b if abs(y - H / 2) < 6 else a), 255)
    if name == "Ball_Ruby":
        a, b = hexrgb("b3122e"), hexrgb("ff4d6d")
        return lambda x, y: (*(b if ((x // 16) + (y // 16)) % 2 else a), 255)
    if name == "Ball_Ocean":
        a, b = hexrgb("0b4f9c"), hexrgb("5ec8f2")
        return lambda x, y: (*mix(a, b, 0.5 + 0.5 * math.sin(y / 3.0 + math.sin(x / 8.0) * 2)), 255)
    if name == "Ball_Lime":
        a, b = hexrgb("7ccc1e"), hexrgb("f5ffd9")
        return lambda x, y: (*(b if ((x % 16) - 8) ** 2 + ((y % 16) - 8) ** 2 < 14 else a), 255)
    if name == "Ball_Sunset":
        top, mid, bottom = hexrgb("ffd166"), hexrgb("f26b38"), hexrgb("6a2c70")
        return lambda x, y: (*(mix(top, mid, y / (H / 2)) if y < H / 2 else mix(mid, bottom, (y - H / 2) / (H / 2))), 255)
    if name == "Ball_Zebra":
        a, b = hexrgb("111111"), hexrgb("f2f2f2")
        return lambda x, y: (*(a if math.sin((x + y * 1.5 + 6 * math.sin(y / 5)) / 3.2) > 0 else b), 255)
    if name == "Ball_Galaxy":
        base, glow = hexrgb("120a33"), hexrgb("6b3fd1")
        pts = stars(7, 90)
        def galaxy(x, y):
            c = mix(base, glow, 0.5 + 0.5 * math.sin(x / 9.0 + y / 7.0))
            for sx, sy, s in pts:
                if abs(sx - x) + abs(sy - y) <= (1 if s < 0.8 else 2):
                    return (255, 255, 240, 255)
            return (*c, 255)
        return galaxy
    if name == "Ball_Candy":
        a, b = hexrgb("ff77b7"), hexrgb("fff0f7")
        return lambda x, y: (*(a if ((x + 2 * y) // 10) % 2 else b), 255)
    if name == "Ball_Clover":
        a, b = hexrgb("1f8f4e"), hexrgb("bff5c9")
        def clover(x, y):
            cx, cy = (x % 32) - 16, (y % 32) - 16
            leaves = any((cx - dx) ** 2 + (cy - dy) ** 2 < 22 for dx, dy in ((0, -5), (0, 5), (-5, 0), (5, 0)))
            return (*(b if leaves else a), 255)
        return clover
    if name == "Ball_Lava":
        rock, hot = hexrgb("2b0b06"), hexrgb("ff7a1a")
        def lava(x, y):
            v = math.sin(x / 5.0) + math.sin(y / 3.0 + x / 11.0) + math.sin((x + y) / 7.0)
            return (*mix(rock, hot, smooth(0.9, 1.6, abs(v))), 255)
        return lava
    if name == "Ball_Frost":
        a, b = hexrgb("bfeaff"), hexrgb("ffffff")
        pts = stars(11, 60)
        def frost(x, y):
            for sx, sy, _ in pts:
                if (sx - x) ** 2 + (sy - y) ** 2 <= 3 or (abs(sx - x) <= 4 and sy == y) or (abs(sy - y) <= 4 and sx == x):
                    return (*b, 255)
            return (*mix(a, hexrgb("7cc7ea"), y / H), 255)
        return frost
    if name == "Ball_Gold":
        a, b = hexrgb("c8921a"), hexrgb("ffe58a")
        return lambda x, y: (*mix(a, b, 0.5 + 0.5 * math.cos(y / 4.0)), 255)
    if name == "Ball_Treasure":
        wood, gold = hexrgb("6b3e1f"), hexrgb("f2c230")
        return lambda x, y: (*(gold if abs(y - H / 2) < 3 or x % 32 < 3 else mix(wood, hexrgb("8a5530"), (x % 8) / 8)), 255)
    rnd = random.Random(name)
    colour = (rnd.randrange(60, 255), rnd.randrange(60, 255), rnd.randrange(60, 255))
    return lambda x, y: (*colour, 255)


def ball_skins(data):
    with (data / "Excels" / "balls.csv").open(encoding="utf-8") as f:
        rows = list(csv.reader(f))[2:]
    names = [r[1] for r in rows if len(r) > 1]
    for name in names:
        write_png(data / "Materials" / "Balls" / f"{name}.png", W, H, ball_painter(name))
        write_json(data / "Materials" / "Balls" / f"{name}.mat",
                   {"shader": "lit", "texture": f"Materials/Balls/{name}", "smoothness": 0.7})
        write_json(data / "Prefabs" / "Balls" / f"{name}.prefab",
                   {"name": name, "components": [
                       {"type": "MeshFilter", "mesh": "Sphere"},
                       {"type": "MeshRenderer", "material": f"Materials/Balls/{name}"}]})
    return names


# ----------------------------------------------------------------------------------------------

SKIES = {
    "Sky_Day": ("#3d8be0", "#cfeaff", "#8fb7d9", 0.8),
    "Sky_Sunset": ("#3b2a6e", "#ff9a5c", "#5a3a4a", 0.6),
    "Sky_Night": ("#050a24", "#22346b", "#0a0f1f", 0.7),
    "Sky_Aurora": ("#0b1d3a", "#39d6a0", "#0e2238", 0.5),
    "Sky_Candy": ("#ff9ad5", "#fff1b8", "#b8e6ff", 0.7),
    "Sky_Storm": ("#2c3440", "#8593a3", "#3b4149", 0.9),
    "Sky_Space": ("#000000", "#1c0f3d", "#000000", 0.4),
}


def skies(data):
    with (data / "Excels" / "skys.csv").open(encoding="utf-8") as f:
        rows = list(csv.reader(f))[2:]
    names = [r[1] for r in rows if len(r) > 1]
    for name in names:
        top, horizon, bottom, exponent = SKIES.get(name, ("#4a7fd0", "#dde8f5", "#707a88", 1.0))
        write_json(data / "SkyBox" / f"{name}.mat",
                   {"shader": "sky", "topColor": top, "horizonColor": horizon, "bottomColor": bottom,
                    "exponent": exponent})
    return names


COURSE_MATERIALS = {
    "Floor": {"shader": "lit", "texture": "Materials/Course/FloorTile", "tiling": [0.5, 0.25], "smoothness": 0.25},
    "Rail": {"shader": "lit", "color": "#ff5a7a", "emission": "#3a0a14", "smoothness": 0.9},
    "Pipe": {"shader": "lit", "texture": "Materials/Course/PipeBands", "tiling": [0.25, 0.25], "smoothness": 0.5},
    "Tube": {"shader": "lit", "color": [0.45, 0.8, 1.0, 0.35], "transparent": True, "doubleSided": True,
             "smoothness": 0.9, "renderQueue": 3000},
    # Coins and keys are gold like their icons; the props' vertex tints darken their fields and walls.
    "Coin": {"shader": "lit", "color": "#ffd23a", "emission": "#5a3800", "smoothness": 0.9},
    "Key": {"shader": "lit", "color": "#ffd040", "emission": "#4a2c00", "smoothness": 0.85},
    "Hammer": {"shader": "lit", "color": "#d9382e", "smoothness": 0.5},
    "HammerHead": {"shader": "lit", "color": "#4a5262", "smoothness": 0.8},
    "HammerCap": {"shader": "lit", "color": "#ffc21f", "emission": "#3a2600", "smoothness": 0.6},
    # The light chamfers along the moving props' edges: an outline on dark skies, a highlight on light.
    "Trim": {"shader": "lit", "color": "#ffffff", "emission": "#2a2a2a", "smoothness": 0.7},
    "Post": {"shader": "lit", "color": "#5b6270", "smoothness": 0.4},
    # The crate is a bevelled prop box whose faces are mapped in metres about its centre: the picture is
    # moved by half a crate so that its frame meets the crate's edges.
    "Box": {"shader": "lit", "texture": "Materials/Course/Crate", "offset": [0.5, 0.5], "smoothness": 0.2},
    "Seesaw": {"shader": "lit", "color": "#f2a516", "smoothness": 0.4},
    "Roller": {"shader": "lit", "color": "#8a5cf0", "smoothness": 0.5},
    "RollerStripe": {"shader": "lit", "color": "#ffffff", "smoothness": 0.5},
    "Platform": {"shader": "lit", "texture": "Materials/Course/PlatformDeck", "tiling": [2, 2],
                 "smoothness": 0.6},
    "PlatformSide": {"shader": "lit", "texture": "Materials/Course/Hazard", "smoothness": 0.4},
    "Spring": {"shader": "lit", "color": "#ff3d7f", "emission": "#401020", "smoothness": 0.6},
    "SpringCoil": {"shader": "lit", "color": "#c0c6cf", "smoothness": 0.9},
    "Gate": {"shader": "lit", "texture": "Materials/Course/Checker", "tiling": [3, 2], "smoothness": 0.3},
    "GateLine": {"shader": "unlit", "color": "#ffffff"},
    "Arch": {"shader": "lit", "color": "#f5f5f5", "smoothness": 0.6},
    "ArchTop": {"shader": "lit", "color": "#ff5a36", "emission": "#3a1000", "smoothness": 0.6},
    "ResetBase": {"shader": "lit", "color": "#50e3a4", "emission": "#0f4030", "smoothness": 0.7},
}


def course_materials(data):
    folder = data / "Materials" / "Course"
    tile_a, tile_b = hexrgb("c3b2fb"), hexrgb("8c70e6")
    write_png(folder / "FloorTile.png", 64, 64,
              lambda x, y: (*(tile_b if x < 2 or x > 61 or y < 2 else tile_a), 255))
    band_a, band_b = hexrgb("ff8a3d"), hexrgb("ffb36b")
    write_png(folder / "PipeBands.png", 32, 32, lambda x, y: (*(band_b if y < 6 else band_a), 255))
    wood, dark = hexrgb("c38a4f"), hexrgb("7a4e26")
    write_png(folder / "Crate.png", 32, 32,
              lambda x, y: (*(dark if x < 3 or x > 28 or y < 3 or y > 28 or abs(x - y) < 2 else wood), 255))
    # The moving platform's deck: a teal tread plate (raised diamonds lit from the upper left) half a
    # metre a tile; its sides yellow and black warning stripes, a metre a pair (broad enough to stay
    # apart at a distance). Both tile seamlessly.
    deck, deck_dark, deck_light = hexrgb("1f9e86"), hexrgb("146b5c"), hexrgb("7fe0cc")

    def tread(x, y):
        if x < 2 or y < 2:
            return (*deck_dark, 255)
        cx, cy = (x // 16) * 16 + 8, (y // 16) * 16 + 8
        dx, dy = x - cx, y - cy
        rotated = (dx + dy, dx - dy) if (x // 16 + y // 16) % 2 else (dx - dy, dx + dy)
        if abs(rotated[0]) < 6 and abs(rotated[1]) < 2:
            return (*(deck_light if rotated[1] < 0 else deck_dark), 255)
        return (*deck, 255)
    write_png(folder / "PlatformDeck.png", 64, 64, tread)
    stripe_a, stripe_b = hexrgb("ffcc1a"), hexrgb("24262b")
    write_png(folder / "Hazard.png", 64, 64, lambda x, y: (*(stripe_a if (x + y) % 64 < 32 else stripe_b), 255))
    write_png(folder / "Checker.png", 16, 16,
              lambda x, y: (*((30, 30, 30) if ((x // 8) + (y // 8)) % 2 else (250, 250, 250)), 255))
    for name, value in COURSE_MATERIALS.items():
        write_json(folder / f"{name}.mat", value)


# ----------------------------------------------------------------------------------------------

def effects(data):
    folder = data / "Effects"
    write_png(folder / "Textures" / "Soft.png", 32, 32,
              lambda x, y: (255, 255, 255, 255 * max(0.0, 1 - math.hypot(x - 15.5, y - 15.5) / 15.5) ** 1.5))
    write_json(folder / "Materials" / "Spark.mat",
               {"shader": "particle", "texture": "Effects/Textures/Soft", "additive": True})
    write_json(folder / "Materials" / "Puff.mat", {"shader": "particle", "texture": "Effects/Textures/Soft"})

    def effect(name, particle):
        return {"name": name, "children": [
            {"name": "Particle", "components": [dict({"type": "ParticleSystem", "playOnAwake": False,
                                                      "looping": False}, **particle)]}]}

    write_json(folder / "GameWin.prefab", effect("GameWin", {
        "duration": 1.5, "startLifetime": [1.2, 2.0], "startSpeed": [6, 11], "startSize": [0.25, 0.5],
        "startColor": "#ffd24aff", "startColor2": "#ff4fa3ff", "gravityModifier": 0.8, "drag": 0.6,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 120}], "shape": 2, "shapeRadius": 1.0,
        "endSizeFactor": 0.4, "endColorFactor": [1, 1, 1, 0], "maxParticles": 200,
        "material": "Effects/Materials/Spark"}))
    write_json(folder / "GameCollision.prefab", effect("GameCollision", {
        "duration": 0.5, "startLifetime": [0.35, 0.6], "startSpeed": [1.5, 3.0], "startSize": [0.3, 0.6],
        "startColor": "#e6eef5c0", "startColor2": "#ffffff90", "gravityModifier": 0.2, "drag": 2.0,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "shape": 2, "shapeRadius": 0.3,
        "endSizeFactor": 2.0, "endColorFactor": [1, 1, 1, 0], "maxParticles": 40,
        "material": "Effects/Materials/Puff"}))
    write_json(folder / "GameGetCion.prefab", effect("GameGetCion", {
        "duration": 0.6, "startLifetime": [0.4, 0.7], "startSpeed": [2, 4], "startSize": [0.15, 0.3],
        "startColor": "#fff27aff", "startColor2": "#ffb300ff", "gravityModifier": -0.2, "drag": 1.5,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 24}], "shape": 1, "shapeRadius": 0.4,
        "endSizeFactor": 0.2, "endColorFactor": [1, 1, 1, 0], "maxParticles": 60,
        "material": "Effects/Materials/Spark"}))


def reset_holder(data):
    write_json(data / "Prop" / "Obj_ResetObj.prefab", {
        "name": "Obj_ResetObj",
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.9, "center": [0, 1, 0]}],
        "children": [
            {"name": "Base", "transform": {"position": [0, 0.05, 0], "scale": [1.6, 0.05, 1.6]},
             "components": [{"type": "MeshFilter", "mesh": "Cylinder"},
                            {"type": "MeshRenderer", "material": "Materials/Course/ResetBase"}]}]})


def game_root(data):
    # Mass, damping and grip of the ball: heavy enough that the air push stays gentle, with a top
    # speed set by the linear drag against the grip of the course.
    write_json(data / "GameRoot.prefab", {
        "name": "GameRoot",
        "children": [
            {"name": "CameraRoot", "children": [
                {"name": "Camera3D", "tag": "MainCamera",
                 "transform": {"position": [0, 3, -6], "rotation": [15, 0, 0]},
                 "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.2,
                                 "farClipPlane": 600, "depth": 1}]}]},
            {"name": "LevelRoot"},
            {"name": "PlayerRoot", "children": [
                {"name": "Ball_Rg", "tag": "Player", "transform": {"position": [0, 0.5, 5]},
                 "components": [
                     {"type": "Rigidbody", "mass": 600, "drag": 0.15, "angularDrag": 0.3},
                     {"type": "SphereCollider", "radius": 0.5, "friction": 0.8}]}]},
            {"name": "DeadCollider", "transform": {"position": [0, -50, 0]},
             "components": [{"type": "BoxCollider", "size": [4000, 2, 4000]}]},
            {"name": "Canvas", "layer": 5, "rect": {"anchors": "stretch"},
             "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": -10}]},
        ]})


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--data", default=str(ROOT / "data"))
    args = ap.parse_args()
    data = Path(args.data)
    try:
        balls = ball_skins(data)
        sky = skies(data)
    except (OSError, IndexError) as e:
        print(f"error: cannot read the tables under {data / 'Excels'}: {e}", file=sys.stderr)
        return 1
    course_materials(data)
    effects(data)
    reset_holder(data)
    game_root(data)
    print(f"{len(balls)} ball skins, {len(sky)} skies, {len(COURSE_MATERIALS)} course materials, 3 effects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
