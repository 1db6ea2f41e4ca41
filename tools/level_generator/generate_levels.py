#!/usr/bin/env python3
"""Builds the course pieces data/Prefabs/Level/Level1..LevelN.prefab from courses.txt.

Every piece is written in world coordinates (its root, "PointRoot" and "ResetRoot" sit at the
origin), so that each piece's "PointRoot/StartPoint" is exactly where the piece before ends. The
path maths follows the engine's course meshes: yaw 0 heads +Z, positive turns go right, a segment
rises linearly along its length.

Usage: generate_levels.py [--courses FILE] [--out DIR] [--check]
  --check only parses and lays out the courses and reports problems (exit 1 on any).
"""
import argparse
import json
import math
import re
import sys
from pathlib import Path


def compact_json(value):
    """JSON with one member per line but short arrays of numbers kept on one line."""
    text = json.dumps(value, ensure_ascii=False, indent=1)
    return re.sub(r"\[\s*([-0-9.eE,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent

BALL_RADIUS = 0.5
GATE_HALF_LENGTH = 2.0  # the gate floor runs 2 m either side of the start point
START_FLOOR = 10.0      # flat floor from the gate to the first described segment
RUN_OUT = 4.0           # flat floor before the next piece's gate
GATE_WIDTH = 6.0
ARCH_HEIGHT = 8.0      # posts' height; the top beam sits on them
RAIL_RADIUS = 0.07
LINE_STEP = 1.5         # spacing of the course line's points

MAT = "Materials/Course/"


class CourseError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Path maths (mirrors the engine's course sampling)

def heading(yaw):
    r = math.radians(yaw)
    return (math.sin(r), 0.0, math.cos(r))


def right_of(yaw):
    r = math.radians(yaw)
    return (math.cos(r), 0.0, -math.sin(r))


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


def seg_length(seg):
    return abs(seg["turn"]) * math.pi / 180 * seg["radius"] if seg["turn"] else seg["length"]


def point_on(start, yaw, seg, t):
    """Position and yaw at distance t along a segment that starts at (start, yaw)."""
    length = seg_length(seg)
    f = t / length if length > 0 else 0
    if seg["turn"]:
        sign = 1.0 if seg["turn"] > 0 else -1.0
        centre = add(start, right_of(yaw), seg["radius"] * sign)
        y = yaw + seg["turn"] * f
        p = add(centre, right_of(y), -seg["radius"] * sign)
    else:
        y = yaw
        p = add(start, heading(yaw), length * f)
    return (p[0], start[1] + seg["rise"] * f, p[2]), y


def r3(v):
    return [round(c, 4) for c in v]


# ----------------------------------------------------------------------------------------------
# Parsing

PROFILE_RE = re.compile(r"^(floor|pipe|tube|rails)(\d+(?:\.\d+)?)$")
STRAIGHT_RE = re.compile(r"^s(\d+(?:\.\d+)?)(?:([du])(\d+(?:\.\d+)?))?$")
TURN_RE = re.compile(r"^([rl])(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)(?:([du])(\d+(?:\.\d+)?))?$")
FEATURE_RE = re.compile(r"^(c|box|cyl|plat|jump)(\d+(?:\.\d+)?)$|^(key|reset|hammer|hammerl|spin|seesaw)$")


def parse_courses(text, source):
    levels = {}
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        head, _, body = line.partition(":")
        if not head.strip().isdigit():
            raise CourseError(f"{source}:{lineno}: a line starts with the piece number and ':'")
        n = int(head)
        if n in levels:
            raise CourseError(f"{source}:{lineno}: piece {n} is described twice")
        tokens = body.split()
        for tok in tokens:
            if not (PROFILE_RE.match(tok) or STRAIGHT_RE.match(tok) or TURN_RE.match(tok) or FEATURE_RE.match(tok)):
                raise CourseError(f"{source}:{lineno}: unknown token '{tok}'")
        levels[n] = (tokens, f"{source}:{lineno}")
    if not levels:
        raise CourseError(f"{source}: no pieces described")
    expected = list(range(1, max(levels) + 1))
    missing = [n for n in expected if n not in levels]
    if missing:
        raise CourseError(f"{source}: pieces {missing} are missing (numbers must run from 1 without gaps)")
    return levels


# ----------------------------------------------------------------------------------------------
# Object helpers

def node(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None,
         active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    t = {}
    if position is not None:
        t["position"] = r3(position)
    if rotation is not None:
        t["rotation"] = r3(rotation)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def visual(name, mesh, material, position=(0, 0, 0), rotation=None, scale=None):
    return node(name, position, rotation, scale,
                [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": MAT + material}])


def box_visual(name, size, material, position=(0, 0, 0), rotation=None):
    return visual(name, "Cube", material, position, rotation, size)


def prop(shape, **members):
    """A mesh of the game's "prop" source: sizes are baked in, so its bevels are never stretched."""
    return {"source": "prop", "shape": shape, **members}


def prop_visual(name, mesh, materials, position=(0, 0, 0), rotation=None):
    """`materials` colour the prop's parts face, side and edge in turn (one colours them all)."""
    return node(name, position, rotation, None,
                [{"type": "MeshFilter", "mesh": mesh},
                 {"type": "MeshRenderer", "materials": [MAT + m for m in materials]}])


def bevel_box(name, size, materials, position=(0, 0, 0), face_axis="y", bevel=0.06, tints=None):
    mesh = prop("box", size=r3(size), bevel=bevel, faceAxis=face_axis)
    if tints:
        mesh["tints"] = tints
    return prop_visual(name, mesh, materials, position)


def drum(name, radius, height, materials, position=(0, 0, 0), bevel=0.05):
    return prop_visual(name, prop("drum", radius=radius, height=height, bevel=bevel, sides=24), materials, position)


# Tints over the gold of coins and keys: a deeper amber for the coin's field and the key's walls, a dark
# bronze outline along the key's chamfers (as on its icon).
COIN_TINTS = {"face": "#d9a441", "side": "#c98f3a"}
KEY_TINTS = {"side": "#d6a660", "edge": "#8a5a1e"}


PROFILE_TAG = {"floor": "Collision_path", "rails": "Collision_path", "pipe": "Collision_pipe",
               "tube": "Collision_pipe"}
PROFILE_MAT = {"floor": "Floor", "rails": "Rail", "pipe": "Pipe", "tube": "Tube"}


def profile_mesh(kind, size):
    if kind == "floor":
        return {"profile": "floor", "width": size, "thickness": 0.6}
    if kind == "pipe":
        return {"profile": "halfPipe", "radius": size, "thickness": 0.25, "sides": 20, "degrees": 150}
    if kind == "tube":
        return {"profile": "tube", "radius": size, "thickness": 0.15, "sides": 20}
    return {"profile": "twinRail", "gauge": size, "radius": RAIL_RADIUS, "sides": 8}


def rail_lift(gauge):
    """How far the rails sit above the line so that a ball resting on them has its centre 0.5 up."""
    half = gauge / 2
    reach = BALL_RADIUS + RAIL_RADIUS
    if half >= reach:
        raise CourseError(f"rails {gauge} apart are wider than the ball")
    return BALL_RADIUS - math.sqrt(reach * reach - half * half) + RAIL_RADIUS


def half_width(kind, size):
    """How far from the line the ball may stray on this profile before it is in trouble."""
    if kind == "floor":
        return max(0.5, size / 2 - 0.8)
    if kind == "rails":
        return 0.15
    return max(0.3, size * 0.35)


# ----------------------------------------------------------------------------------------------
# Laying out one piece

class Piece:
    def __init__(self, number, origin, yaw, where):
        self.number = number
        self.where = where
        self.start = origin
        self.start_yaw = yaw
        self.cursor = add(origin, heading(yaw), GATE_HALF_LENGTH)
        self.yaw = yaw
        self.profile = ("floor", GATE_WIDTH)
        self.run = None  # the surface being extended: dict(kind, size, pos, yaw, path)
        self.surfaces = []
        self.objects = []
        self.resets = []
        self.line = []  # (point, speed, half width, mark)
        self.pending = []
        self.landing = False
        self.counter = {}

    def fail(self, message):
        raise CourseError(f"{self.where}: piece {self.number}: {message}")

    def uid(self, base):
        self.counter[base] = self.counter.get(base, 0) + 1
        return f"{base}_{self.counter[base]:02d}"

    # --- surfaces -------------------------------------------------------------------------------
    def close_run(self):
        if self.run and self.run["path"]:
            self.surfaces.append(self.run)
        self.run = None

    def extend(self, seg):
        kind, size = self.profile
        if not self.run or (self.run["kind"], self.run["size"]) != (kind, size):
            self.close_run()
            self.run = {"kind": kind, "size": size, "pos": self.cursor, "yaw": self.yaw, "path": []}
        self.run["path"].append(seg)

    def advance(self, seg, speed=None, lanes=None, mark=0, surface=True):
        """Adds a segment: surface (unless a feature replaces it), course line and cursor."""
        kind, size = self.profile
        if surface:
            self.extend(seg)
        length = seg_length(seg)
        base = {"floor": 11.0, "pipe": 12.0, "tube": 12.0, "rails": 9.0}[kind]
        if seg["turn"]:
            lateral = {"floor": 4.0, "pipe": 6.0, "tube": 6.0, "rails": 3.0}[kind]
            base = min(base, math.sqrt(lateral * seg["radius"]))
        if speed is not None:
            base = min(base, speed)
        steps = max(1, int(math.ceil(length / LINE_STEP)))
        for i in range(1, steps + 1):
            t = length * i / steps
            p, y = point_on(self.cursor, self.yaw, seg, t)
            lane = lanes(t) if lanes else 0.0
            p = add(p, right_of(y), lane)
            self.line.append((add(p, (0, 1, 0), BALL_RADIUS), base, half_width(kind, size), mark))
        self.cursor, self.yaw = point_on(self.cursor, self.yaw, seg, length)

    def point_at(self, seg, t, lane=0.0, lift=0.0):
        p, y = point_on(self.cursor, self.yaw, seg, t)
        return add(add(p, right_of(y), lane), (0, 1, 0), lift), y

    # --- features -------------------------------------------------------------------------------
    def straight(self, seg):
        kind, size = self.profile
        features = self.pending
        self.pending = []
        names = [f[0] for f in features]
        replacing = [f for f in features if f[0] in ("seesaw", "cyl", "plat")]
        if len(replacing) > 1:
            self.fail(f"one stretch can hold only one of seesaw, cyl and plat (got {names})")
        if (replacing or "jump" in names) and (seg["turn"] or seg["rise"]):
            self.fail("seesaws, rollers, bridges and jumps need a flat straight")
        if any(n in ("hammer", "hammerl", "spin", "box", "seesaw", "cyl", "plat", "jump") for n in names) \
                and kind != "floor":
            self.fail(f"obstacles stand on floors only (profile is {kind})")
        if self.landing:
            if replacing or seg["turn"] or seg_length(seg) < 16:
                self.fail("a jump needs a plain straight of at least 16 m to land on")
            self.landing = False
        length = seg_length(seg)
        lanes = None
        speed = None
        for name, value in features:
            if name == "c":
                count = int(value)
                for i in range(count):
                    p, y = self.point_at(seg, length * (i + 0.5) / count)
                    self.objects.append(coin(self.uid("Coin"), p, y))
            elif name == "key":
                # Between two of the stretch's coins (in the middle when there are none), so that
                # neither hides the other.
                coins = int(next((v for n, v in features if n == "c"), 0))
                p, y = self.point_at(seg, length * ((coins // 2) / coins if coins else 0.5))
                self.objects.append(key(self.uid("Key"), p, y))
            elif name == "reset":
                p, y = self.point_at(seg, min(3.0, length / 2))
                self.resets.append(node(f"Reset_{len(self.resets) + 1:02d}", p, (0, y, 0)))
            elif name in ("hammer", "hammerl"):
                side = 1.0 if name == "hammer" else -1.0
                t = length * 0.5
                p, y = self.point_at(seg, t, lane=side * (size / 2 + 0.3))
                self.objects.append(hammer(self.uid("Hammer"), p, y, size, side))
                lanes = lane_around(t, -side * max(0.0, size / 2 - 1.0), 6.0, lanes)
                speed = 8.0
            elif name == "spin":
                t = length * 0.5
                p, y = self.point_at(seg, t)
                self.objects.append(spinner(self.uid("Spinner"), p, y, size))
                lanes = lane_around(t, max(0.0, size / 2 - 0.75), 6.0, lanes)
                speed = 8.0
            elif name == "box":
                count = int(value)
                for i in range(count):
                    t = length * (0.3 + 0.5 * i / max(1, count - 1)) if count > 1 else length * 0.5
                    lane = ((i * 37) % 7 - 3) / 3.0 * max(0.0, size / 2 - 0.8)
                    p, y = self.point_at(seg, t, lane=lane, lift=0.5)
                    self.objects.append(box(self.uid("Box"), p, y + (i * 23) % 40 - 20))
                speed = 9.0
        kindname = replacing[0][0] if replacing else None
        if kindname == "seesaw":
            p, y = self.point_at(seg, length / 2)
            self.close_run()
            self.objects.append(seesaw(self.uid("Seesaw"), p, y, length, size))
            self.advance(seg, speed=6.0, surface=False)
        elif kindname == "cyl":
            count = int(replacing[0][1])
            pitch = length / count
            radius = pitch / 2 - 0.05
            self.close_run()
            for i in range(count):
                p, y = self.point_at(seg, pitch * (i + 0.5), lift=-radius)
                self.objects.append(roller(self.uid("Roller"), p, y, radius, size))
            self.advance(seg, speed=7.0, surface=False)
        elif kindname == "plat":
            gap = replacing[0][1]
            if length < gap + 6:
                self.fail(f"a bridge over {gap} m needs a straight of at least {gap + 6} m")
            before = (length - gap) / 2
            first = {"length": before, "turn": 0, "radius": 0, "rise": 0}
            self.advance(first, speed=6.0)
            # The bot waits here until the bridge lines up.
            self.line[-1] = self.line[-1][:3] + (2,)
            self.close_run()
            mid = {"length": gap, "turn": 0, "radius": 0, "rise": 0}
            p, y = self.point_at(mid, gap / 2)
            self.objects.append(bridge(self.uid("Bridge"), p, y, gap, size))
            self.advance(mid, speed=7.0, surface=False)
            self.advance({"length": before, "turn": 0, "radius": 0, "rise": 0}, speed=8.0)
        else:
            jump = [v for n, v in features if n == "jump"]
            if jump:
                self.advance(seg, speed=min(speed or 99, 8.0), lanes=lanes)
                self.spring_gap(jump[0], size)
            else:
                self.advance(seg, speed=speed, lanes=lanes)

    def spring_gap(self, gap, width):
        # The pad lies on the last two metres of the approach; the landing is a metre lower.
        back = add(self.cursor, heading(self.yaw), -1.2)
        self.objects.append(spring(self.uid("Spring"), back, self.yaw, width))
        self.close_run()
        drop = 1.0
        steps = int(math.ceil(gap / LINE_STEP))
        for i in range(1, steps + 1):
            p = add(self.cursor, heading(self.yaw), gap * i / steps)
            p = (p[0], p[1] - drop * i / steps + 2.0 * math.sin(math.pi * i / steps), p[2])
            self.line.append((add(p, (0, 1, 0), BALL_RADIUS), 8.0, 2.0, 1))
        self.cursor = add(self.cursor, heading(self.yaw), gap)
        self.cursor = (self.cursor[0], self.cursor[1] - drop, self.cursor[2])
        self.landing = True

    # --- the whole piece ------------------------------------------------------------------------
    def lay(self, tokens):
        self.advance({"length": START_FLOOR - GATE_HALF_LENGTH, "turn": 0, "radius": 0, "rise": 0}, speed=9.0)
        # The line starts at the ball's start, five metres past the start point.
        self.line = [pt for pt in self.line
                     if dist(pt[0], self.start) > 5.0]
        for tok in tokens:
            m = PROFILE_RE.match(tok)
            if m:
                kind = m.group(1)
                size = float(m.group(2))
                if kind == "rails":
                    rail_lift(size)
                if kind == "floor" and size < 3:
                    self.fail("floors narrower than 3 m are unfair")
                self.profile = (kind, size)
                continue
            m = STRAIGHT_RE.match(tok)
            if m:
                rise = float(m.group(3) or 0) * (-1 if m.group(2) == "d" else 1)
                self.straight({"length": float(m.group(1)), "turn": 0, "radius": 0, "rise": rise})
                continue
            m = TURN_RE.match(tok)
            if m:
                if self.pending:
                    self.fail(f"features {[f[0] for f in self.pending]} must come before a straight")
                if self.landing:
                    self.fail("a jump needs a straight to land on")
                deg = float(m.group(2)) * (1 if m.group(1) == "r" else -1)
                rise = float(m.group(5) or 0) * (-1 if m.group(4) == "d" else 1)
                seg = {"length": 0, "turn": deg, "radius": float(m.group(3)), "rise": rise}
                if seg["radius"] < 8:
                    self.fail("turns tighter than 8 m are unfair")
                self.advance(seg)
                continue
            m = FEATURE_RE.match(tok)
            name = m.group(1) or m.group(3)
            value = float(m.group(2)) if m.group(2) else None
            self.pending.append((name, value))
        if self.pending:
            self.fail(f"features {[f[0] for f in self.pending]} at the end have no straight to stand on")
        if self.landing:
            self.fail("the piece ends in the air")
        self.profile = ("floor", GATE_WIDTH)
        self.advance({"length": RUN_OUT, "turn": 0, "radius": 0, "rise": 0}, speed=8.0)
        self.close_run()
        goal = add(self.cursor, heading(self.yaw), GATE_HALF_LENGTH)
        self.line.append((add(goal, (0, 1, 0), BALL_RADIUS), 8.0, 2.0, 0))
        return goal, self.yaw

    def surfaces_json(self):
        out = []
        for i, s in enumerate(self.surfaces, 1):
            path = []
            for seg in s["path"]:
                entry = {"turn": seg["turn"], "radius": seg["radius"]} if seg["turn"] else {"straight": seg["length"]}
                if seg["rise"]:
                    entry["rise"] = seg["rise"]
                path.append(entry)
            mesh = profile_mesh(s["kind"], s["size"])
            mesh["path"] = path
            pos = s["pos"]
            if s["kind"] == "rails":
                pos = add(pos, (0, 1, 0), rail_lift(s["size"]))
            components = [{"type": "MeshFilter", "mesh": mesh},
                          {"type": "MeshRenderer", "material": MAT + PROFILE_MAT[s["kind"]]},
                          {"type": "CourseSurface", "friction": 0.6}]
            out.append(node(f"Surface_{i:02d}", pos, (0, s["yaw"], 0), components=components,
                            tag=PROFILE_TAG[s["kind"]]))
        return out


def dist(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def lane_around(t0, offset, half_span, previous):
    """A lane that eases out to `offset` around distance t0 and back."""
    def lane(t):
        base = previous(t) if previous else 0.0
        d = abs(t - t0)
        if d >= half_span * 2:
            return base
        w = 1.0 if d <= half_span else 0.5 + 0.5 * math.cos(math.pi * (d - half_span) / half_span)
        return base + offset * w
    return lane


# ----------------------------------------------------------------------------------------------
# Level objects

def coin(name, p, yaw):
    disc = prop_visual("Disc", prop("coin", radius=0.4, thickness=0.11, sides=32, tints=COIN_TINTS), ["Coin"])
    return node(name, p, (0, yaw, 0),
                components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.75, "center": [0, 0.7, 0]},
                            {"type": "Coin"}],
                children=[node("Coin", (0, 0.9, 0), children=[disc])])


def key(name, p, yaw):
    # The whole key turns (its "circle"), its middle a metre up.
    length = 1.4
    shape = prop_visual("Shape", prop("key", length=length, thickness=0.12, tints=KEY_TINTS), ["Key"],
                        position=(0, -length / 2, 0))
    body = node("key", (0, 1.0, 0), children=[node("circle", (0, 0, 0), children=[shape])])
    return node(name, p, (0, yaw, 0),
                components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.8, "center": [0, 0.8, 0]},
                            {"type": "Key"}],
                children=[body])


def hammer(name, p, yaw, width, side):
    # The arm points across the course at the middle of its swing and sweeps 70 degrees either way.
    length = width * 0.9
    arm = node("Arm", (0, 0.55, 0), tag="Collision_obstacle",
               components=[{"type": "BoxCollider", "center": [0, 0, length / 2], "size": [0.45, 0.8, length]}],
               children=[bevel_box("Beam", (0.45, 0.8, length), ["Hammer", "Hammer", "Trim"],
                                   position=(0, 0, length / 2), face_axis="x"),
                         drum("Head", 0.5, 1.2, ["HammerCap", "HammerHead", "Trim"], position=(0, 0, length - 0.3),
                              bevel=0.08)])
    post = drum("Post", 0.25, 1.5, ["Post", "Post", "Trim"], position=(0, 0.75, 0))
    root_yaw = yaw + 90 if side > 0 else yaw - 90
    return node(name, p, (0, root_yaw, 0),
                components=[{"type": "Hammer", "Speed": 2, "MaxRota": 70, "startRotaNum": 180}],
                children=[node("Body", rotation=(0, 180, 0), children=[arm]), post])


def spinner(name, p, yaw, width):
    half = max(0.8, width / 2 - 1.4)
    bar = node("Bar", (0, 0.55, 0), tag="Collision_obstacle",
               components=[{"type": "BoxCollider", "size": [half * 2, 0.7, 0.4]}],
               children=[bevel_box("Beam", (half * 2, 0.7, 0.4), ["Hammer", "Hammer", "Trim"], face_axis="z")])
    hub = drum("Hub", 0.3, 1.2, ["HammerCap", "Post", "Trim"], position=(0, 0.6, 0))
    return node(name, p, (0, yaw, 0),
                components=[{"type": "Hammer", "isCircle": True, "Speed": 1.6}],
                children=[node("Body", children=[bar, hub])])


def box(name, p, yaw):
    return node(name, p, (0, yaw, 0), tag="Collision_obstacle",
                components=[{"type": "Rigidbody", "mass": 12, "drag": 0.1, "angularDrag": 0.5},
                            {"type": "BoxCollider", "friction": 0.5},
                            {"type": "Obj_Box"}],
                children=[bevel_box("Crate", (1, 1, 1), ["Box", "Box", "Trim"], bevel=0.07)])


def seesaw(name, p, yaw, length, width):
    # The board's own x axis runs along the course, so it tips from side to side. It starts at a local
    # angle of 20 (inside a parent turned back by 20) so that its swing never wraps through 0.
    board = node("Board", rotation=(20, 0, 0), tag="Collision_path",
                 components=[{"type": "BoxCollider", "center": [0, -0.2, 0], "size": [length, 0.4, width]}],
                 children=[bevel_box("Plank", (length, 0.4, width), ["Seesaw", "Seesaw", "Trim"],
                                     position=(0, -0.2, 0), tints={"side": "#d9c7b0"})])
    pivot = visual("Pivot", "Cylinder", "Post", position=(0, -0.8, 0), rotation=(0, 0, 90), scale=(0.6, length / 2, 0.6))
    return node(name, p, (-20, yaw + 90, 0),
                components=[{"type": "Obj_QiaoQiaoBan", "Speed": 7, "MaxRota": 9}],
                children=[board, node("Base", rotation=(20, 0, 0), children=[pivot])])


def roller(name, p, yaw, radius, width):
    # The roller's z axis runs across the course; turning about it rolls its top forward. Its ends are
    # light caps; the stripe along it shows it turn.
    body = prop_visual("Drum", prop("drum", radius=radius, height=width, bevel=0.06, sides=32),
                       ["RollerStripe", "Roller", "Trim"], rotation=(90, 0, 0))
    stripe = box_visual("Stripe", (0.12, radius * 2.02, width * 0.96), "RollerStripe")
    return node(name, p, (0, yaw + 90, 0), tag="Collision_path",
                components=[{"type": "CapsuleCollider", "radius": radius, "height": width + 2 * radius,
                             "direction": 2, "friction": 0.8},
                            {"type": "Cylinder", "speed": 1.2}],
                children=[body, stripe])


def bridge(name, p, yaw, gap, width):
    # Slides from in line with the course to one side and back, waiting three seconds at each end.
    travel = width + 1.0
    plate = node("Platform", (0, -0.3, 0), tag="Collision_path",
                 components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 50},
                             {"type": "BoxCollider", "size": [width, 0.6, gap - 0.1]},
                             {"type": "MovingPlatform", "speed": 3, "stopTime": 3,
                              "EndPosition": [travel, -0.3, 0]}],
                 children=[bevel_box("Plate", (width, 0.6, gap - 0.1), ["Platform", "PlatformSide", "Trim"],
                                     bevel=0.08)])
    return node(name, p, (0, yaw, 0), children=[plate])


def spring(name, p, yaw, width):
    up, forward = 7.5, 2.0
    h = heading(yaw)
    force = (h[0] * forward, up, h[2] * forward)
    # A bevelled pad on a steel coil of three turns.
    pad = bevel_box("Pad", (min(width, 3.0), 0.18, 2.0), ["Spring", "Spring", "Trim"], position=(0, 0.05, 0),
                    bevel=0.05)
    coil = node("Coil", (0, -0.1, 0), children=[
        drum("Turn%d" % i, 0.72, 0.07, ["SpringCoil"], position=(0, -0.1 + 0.1 * i, 0), bevel=0.03)
        for i in range(3)] + [drum("Core", 0.5, 0.3, ["Post", "Post", "Trim"], bevel=0.03)])
    return node(name, p, (0, yaw, 0),
                components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
                             "size": [width, 1.0, 2.0]},
                            {"type": "Obj_Spring", "addForce": r3(force)}],
                children=[pad, coil])


def gate(start, yaw):
    w = GATE_WIDTH
    floor = node("GateFloor", (0, -0.25, 0), tag="Collision_path",
                 components=[{"type": "BoxCollider", "size": [w, 0.5, GATE_HALF_LENGTH * 2]}],
                 children=[box_visual("Pad", (w, 0.5, GATE_HALF_LENGTH * 2), "Gate"),
                           box_visual("Line", (w, 0.02, 0.4), "GateLine", position=(0, 0.26, 0))])
    stop = node("StartStop", (0, 1.0, 0), active=False,
                components=[{"type": "BoxCollider", "isTrigger": True, "size": [w, 2.0, 1.0]},
                            {"type": "StartStop"}])
    # The playing camera rests about 1 m behind the start arch, up to 5 m above the gate floor: the
    # top beam stands well above that (and above the win flight, which passes through the arch), so
    # it stays out of the view at every start and never cuts through the camera.
    h = ARCH_HEIGHT
    arch = node("Arch", children=[
        box_visual("PostL", (0.4, h, 0.4), "Arch", position=(-w / 2 - 0.3, h / 2, 0)),
        box_visual("PostR", (0.4, h, 0.4), "Arch", position=(w / 2 + 0.3, h / 2, 0)),
        box_visual("Top", (w + 1.0, 0.5, 0.5), "ArchTop", position=(0, h, 0)),
    ])
    return node("StartPoint", start, (0, yaw, 0), children=[floor, stop, arch])


# ----------------------------------------------------------------------------------------------

def speeds_backward(line, brake=3.0):
    """Lowers the target speeds before slow stretches so that braking in time is possible."""
    pts = [list(p) for p in line]
    for i in range(len(pts) - 2, -1, -1):
        d = dist(pts[i][0], pts[i + 1][0])
        pts[i][1] = min(pts[i][1], math.sqrt(pts[i + 1][1] ** 2 + 2 * brake * d))
    return pts


def build_piece(number, origin, yaw, tokens, where):
    piece = Piece(number, origin, yaw, where)
    goal, goal_yaw = piece.lay(tokens)
    line = speeds_backward(piece.line)
    course = {"type": "CoursePath",
              "points": [r3(p[0]) for p in line],
              "speeds": [round(p[1], 2) for p in line],
              "halfWidths": [round(p[2], 2) for p in line],
              "marks": [p[3] for p in line]}
    camera_point = add(add(origin, heading(yaw), 5.0), (0, 1, 0), BALL_RADIUS)
    root = node(f"Level{number}", components=[course], children=[
        node("PointRoot", children=[gate(origin, yaw), node("CameraPoint", camera_point, (0, yaw, 0))]),
        node("ResetRoot", children=piece.resets),
        node("Course", children=piece.surfaces_json() + piece.objects),
    ])
    return root, goal, goal_yaw, piece


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--courses", default=str(HERE / "courses.txt"))
    ap.add_argument("--out", default=str(ROOT / "data" / "Prefabs" / "Level"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    try:
        text = Path(args.courses).read_text(encoding="utf-8")
        levels = parse_courses(text, args.courses)
        origin, yaw = (0.0, 0.0, 0.0), 0.0
        built = []
        for n in sorted(levels):
            tokens, where = levels[n]
            root, origin, yaw, piece = build_piece(n, origin, yaw, tokens, where)
            built.append((n, root, piece))
    except CourseError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"error: cannot read {args.courses}: {e.strerror}", file=sys.stderr)
        return 1
    for n, root, piece in built:
        length = sum(dist(a[0], b[0]) for a, b in zip(piece.line, piece.line[1:]))
        print(f"Level{n}: {len(piece.surfaces)} surfaces, {len(piece.objects)} objects, "
              f"{len(piece.resets)} reset points, line {length:.0f} m")
    if args.check:
        return 0
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for n, root, _ in built:
        (out / f"Level{n}.prefab").write_text(compact_json(root) + "\n",
                                              encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
