#!/usr/bin/env python3
"""Draws the screens' furniture (data/UGUI/UI_Images/Screens/*: buttons, panels, ribbons, counters, the
hand, the multiplier slots) with the standard library only; icons and text images come from make_art.py.

Shapes are signed-distance functions filled with one anti-aliased sample per pixel, each sprite drawn at
the pixel size it has on the 1080x1920 reference canvas, so it is crisp there and halves cleanly at
540x960. The palette is one bright set for every screen. Output is deterministic: run it from the
repository root and commit the PNGs.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join("data", "UGUI", "UI_Images")


# ---- Canvas and PNG ----

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)  # straight RGBA, 0..1

    def blend(self, x, y, r, g, b, a):
        if a <= 0:
            return
        i = (y * self.w + x) * 4
        p = self.px
        da = p[i + 3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        k = da * (1 - a)
        p[i] = (r * a + p[i] * k) / oa
        p[i + 1] = (g * a + p[i + 1] * k) / oa
        p[i + 2] = (b * a + p[i + 2] * k) / oa
        p[i + 3] = oa

    def fill(self, sdf, paint, box=None, alpha=1.0):
        """Fills where sdf(x, y) < 0; paint(x, y) gives (r, g, b, a). `box` limits the pixels visited."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                px = x + 0.5
                d = sdf(px, py)
                if d >= 0.5:
                    continue
                cov = 1.0 if d <= -0.5 else 0.5 - d
                r, g, b, a = paint(px, py)
                self.blend(x, y, r, g, b, a * cov * alpha)

    def save(self, path):
        raw = bytearray()
        p = self.px
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                i = (y * self.w + x) * 4
                for c in range(4):
                    raw.append(max(0, min(255, int(p[i + c] * 255 + 0.5))))
        os.makedirs(os.path.dirname(path), exist_ok=True)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# ---- Colours and paints ----

def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def solid(c):
    return lambda x, y: c


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1e-6, (y1 - y0)))


def radial(inner, outer, cx, cy, r):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


# ---- Distance functions (pixels; y grows downwards) ----

def rrect(cx, cy, w, h, r):
    hw, hh = w / 2 - r, h / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        pax, pay, bax, bay = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (pax * bax + pay * bay) / max(1e-9, bax * bax + bay * bay)))
        return math.hypot(pax - bax * h, pay - bay * h) - r
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / max(1e-9, ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * h, wy - ey * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def union(*ds):
    return lambda x, y: min(f(x, y) for f in ds)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(f, by):
    return lambda x, y: f(x, y) - by


def shifted(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---- Palette ----

WHITE = hexc("FFFFFF")
SHADOW = hexc("0B2447", 0.28)
NAVY = hexc("1D3557")
GOLD_LIGHT = hexc("FFE680")
GOLD = hexc("FFC21A")
GOLD_DARK = hexc("E08A00")
ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE = hexc("FFB547"), hexc("FF7A1A"), hexc("C2520A")
GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE = hexc("8CEB5A"), hexc("36B83C"), hexc("1E7F2A")
BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE = hexc("6CC8FF"), hexc("2F86E8"), hexc("1B57A8")
PURPLE_TOP, PURPLE_BOTTOM, PURPLE_EDGE = hexc("C58CFF"), hexc("8A4DF0"), hexc("5A2CB0")
PINK_TOP, PINK_BOTTOM, PINK_EDGE = hexc("FF9EC8"), hexc("F0559A"), hexc("B02D6A")
RED_TOP, RED_BOTTOM, RED_EDGE = hexc("FF7A7A"), hexc("F03A3A"), hexc("A81F1F")
GREY_TOP, GREY_BOTTOM, GREY_EDGE = hexc("C9D3DE"), hexc("8E9BAA"), hexc("5E6A78")


def save(c, name):
    c.save(os.path.join(OUT, name + ".png"))


def candy_box(c, x, y, w, h, r, top, bottom, edge, depth=10):
    """A raised, glossy rounded box: shadow, darker lip below, gradient face, soft top highlight."""
    c.fill(rrect(x + w / 2, y + h / 2 + depth * 0.6, w, h - depth * 0.2, r), solid(SHADOW), (x, y, x + w, y + h + depth))
    c.fill(rrect(x + w / 2, y + h / 2, w, h - 2, r), solid(edge), (x, y, x + w, y + h))
    face_h = h - depth
    c.fill(rrect(x + w / 2, y + face_h / 2, w, face_h, r), vgrad(top, bottom, y, y + face_h), (x, y, x + w, y + face_h))
    hl = mix(WHITE, top, 0.0)
    c.fill(rrect(x + w / 2, y + face_h * 0.27, w - 2.2 * r * 0.5, face_h * 0.28, min(r, face_h * 0.14)),
           solid((hl[0], hl[1], hl[2], 0.35)), (x, y, x + w, y + face_h))


def button(name, w, h, colours):
    c = Canvas(w, h)
    candy_box(c, 4, 2, w - 8, h - 12, (h - 12) / 2 - 4, *colours, depth=14)
    save(c, name)


def round_button(name, size, colours, icon):
    c = Canvas(size, size)
    s = size - 8
    candy_box(c, 4, 2, s, s - 4, s * 0.3, *colours, depth=10)
    icon(c, size / 2, (s - 14) / 2 + 2, s)
    save(c, name)


def disc_button(name, size, colours, icon):
    c = Canvas(size, size)
    r = size / 2 - 4
    c.fill(circle(size / 2, size / 2 + 4, r), solid(SHADOW))
    c.fill(circle(size / 2, size / 2, r), solid(colours[2]))
    c.fill(circle(size / 2, size / 2 - 3, r - 3), vgrad(colours[0], colours[1], 0, size))
    c.fill(ring(size / 2, size / 2 - 3, r - 3, 5), solid((1, 1, 1, 0.9)))
    icon(c, size / 2, size / 2 - 3, size)
    save(c, name)


# ---- Coins, keys, icons ----

def draw_coin(c, cx, cy, r):
    c.fill(circle(cx, cy + r * 0.08, r), solid(GOLD_DARK))
    c.fill(circle(cx, cy, r * 0.96), radial(GOLD_LIGHT, GOLD, cx - r * 0.3, cy - r * 0.35, r * 1.3))
    c.fill(ring(cx, cy, r * 0.72, r * 0.09), solid(hexc("E9A300")))
    c.fill(star(cx, cy, r * 0.42, r * 0.18), solid(hexc("F5A800")))
    c.fill(circle(cx - r * 0.38, cy - r * 0.42, r * 0.16), solid((1, 1, 1, 0.65)))


def coin_pile():
    c = Canvas(300, 260)
    c.fill(lambda x, y: math.hypot((x - 150) / 130, (y - 228) / 24) - 1, solid(SHADOW))
    for cx, cy, r in [(92, 170, 62), (208, 170, 62), (150, 178, 66), (120, 110, 60), (184, 112, 60), (150, 62, 58)]:
        draw_coin(c, cx, cy, r)
    save(c, "Screens/CoinPile")


def pill(name, w, h):
    c = Canvas(w, h)
    c.fill(rrect(w / 2, h / 2, w - 4, h - 4, (h - 4) / 2), solid(hexc("0B2447", 0.45)))
    c.fill(ring_rect(w / 2, h / 2, w - 6, h - 6, (h - 6) / 2, 3), solid((1, 1, 1, 0.55)))
    save(c, name)


def ring_rect(cx, cy, w, h, r, width):
    f = rrect(cx, cy, w, h, r)
    return lambda x, y: abs(f(x, y)) - width / 2


def panel(name, w, h):
    c = Canvas(w, h)
    r = 64
    c.fill(rrect(w / 2, h / 2 + 8, w - 16, h - 20, r), solid(SHADOW))
    c.fill(rrect(w / 2, h / 2, w - 16, h - 24, r), solid(hexc("4FA3E8")))
    c.fill(rrect(w / 2, h / 2, w - 36, h - 44, r - 10), vgrad(hexc("FFFFFF"), hexc("E4F3FF"), 0, h))
    c.fill(rrect(w / 2, h - 60, w - 80, 40, 20), solid(hexc("CFE8FF", 0.8)))
    save(c, name)


def ribbon(name, w, h, colours):
    c = Canvas(w, h)
    top, bottom, edge = colours
    tail = polygon([(0, h * 0.36), (w * 0.16, h * 0.36), (w * 0.16, h * 0.9), (0, h * 0.9), (w * 0.06, h * 0.63)])
    c.fill(tail, solid(edge))
    c.fill(lambda x, y: tail(w - x, y), solid(edge))
    c.fill(rrect(w / 2, h * 0.47 + 6, w * 0.8, h * 0.66, 26), solid(SHADOW))
    c.fill(rrect(w / 2, h * 0.47, w * 0.8, h * 0.66, 26), vgrad(top, bottom, h * 0.14, h * 0.8))
    c.fill(ring_rect(w / 2, h * 0.47, w * 0.8 - 16, h * 0.66 - 16, 20, 3), solid((1, 1, 1, 0.6)))
    save(c, name)


def shine():
    s = 520
    c = Canvas(s, s)
    cx = cy = s / 2

    def paint(x, y):
        d = math.hypot(x - cx, y - cy) / (s / 2)
        a = math.atan2(y - cy, x - cx)
        ray = 0.5 + 0.5 * math.cos(a * 12)
        alpha = max(0.0, 1 - d) ** 1.4 * (0.25 + 0.55 * ray)
        return (1, 0.97, 0.75, alpha)
    c.fill(circle(cx, cy, s / 2 - 2), paint)
    save(c, "Screens/Shine")


def video_icon(c, cx, cy, s):
    body = rrect(cx - s * 0.08, cy, s * 0.56, s * 0.44, s * 0.09)
    lens = polygon([(cx + s * 0.2, cy - s * 0.04), (cx + s * 0.42, cy - s * 0.18), (cx + s * 0.42, cy + s * 0.18),
                    (cx + s * 0.2, cy + s * 0.04)])
    c.fill(shifted(union(body, lens), 0, 3), solid(hexc("000000", 0.2)))
    c.fill(union(body, lens), solid(WHITE))
    c.fill(polygon([(cx - s * 0.16, cy - s * 0.12), (cx + s * 0.06, cy), (cx - s * 0.16, cy + s * 0.12)]),
           solid(hexc("FF7A1A")))


def video():
    c = Canvas(96, 96)
    video_icon(c, 48, 48, 96)
    save(c, "Screens/Video")


def play_icon(name, size, colour=WHITE):
    c = Canvas(size, size)
    tri = polygon([(size * 0.3, size * 0.18), (size * 0.82, size * 0.5), (size * 0.3, size * 0.82)])
    c.fill(shifted(grow(tri, 4), 0, 3), solid(hexc("000000", 0.2)))
    c.fill(grow(tri, 4), solid(colour))
    save(c, name)


def home_icon():
    s = 84
    c = Canvas(s, s)
    roof = polygon([(s * 0.5, s * 0.12), (s * 0.92, s * 0.5), (s * 0.08, s * 0.5)])
    body = rrect(s * 0.5, s * 0.64, s * 0.6, s * 0.42, 6)
    door = rrect(s * 0.5, s * 0.74, s * 0.18, s * 0.26, 4)
    house = subtract(union(grow(roof, 3), body), door)
    c.fill(shifted(house, 0, 3), solid(hexc("000000", 0.2)))
    c.fill(house, solid(WHITE))
    save(c, "Screens/Home")


def cross(cx, cy, s, w):
    return union(capsule(cx - s, cy - s, cx + s, cy + s, w), capsule(cx - s, cy + s, cx + s, cy - s, w))


def plus(cx, cy, s, w):
    return union(capsule(cx - s, cy, cx + s, cy, w), capsule(cx, cy - s, cx, cy + s, w))


def gear(cx, cy, s):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(capsule(cx + math.cos(a) * s * 0.16, cy + math.sin(a) * s * 0.16, cx + math.cos(a) * s * 0.3,
                             cy + math.sin(a) * s * 0.3, s * 0.07))
    return subtract(union(circle(cx, cy, s * 0.24), *teeth), circle(cx, cy, s * 0.1))


def icons():
    disc_button("Screens/BtnClose", 112, (RED_TOP, RED_BOTTOM, RED_EDGE),
                lambda c, x, y, s: c.fill(cross(x, y, s * 0.17, s * 0.06), solid(WHITE)))
    disc_button("Screens/BtnPlus", 104, (GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE),
                lambda c, x, y, s: c.fill(plus(x, y, s * 0.22, s * 0.07), solid(WHITE)))
    round_button("Screens/BtnGear", 120, (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE),
                 lambda c, x, y, s: c.fill(gear(x, y, s), solid(WHITE)))
    round_button("Screens/BtnPause", 120, (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE),
                 lambda c, x, y, s: c.fill(union(rrect(x - s * 0.12, y, s * 0.13, s * 0.42, 5),
                                                 rrect(x + s * 0.12, y, s * 0.13, s * 0.42, 5)), solid(WHITE)))
    round_button("Screens/BtnWheel", 190, (PURPLE_TOP, PURPLE_BOTTOM, PURPLE_EDGE), lambda c, x, y, s: None)
    round_button("Screens/BtnShop", 190, (PINK_TOP, PINK_BOTTOM, PINK_EDGE), shop_icon)
    wheel_circle()
    badge()


def chevron(x, y, s, direction):
    """A thick arrow head pointing left (direction -1) or right (+1)."""
    d = direction
    return union(capsule(x + d * s * 0.1, y, x - d * s * 0.08, y - s * 0.18, s * 0.065),
                 capsule(x + d * s * 0.1, y, x - d * s * 0.08, y + s * 0.18, s * 0.065))


def back_arrow(x, y, s):
    """A bent arrow back to the left: the way out of a screen."""
    head = polygon([(x - s * 0.28, y - s * 0.06), (x - s * 0.06, y - s * 0.26), (x - s * 0.06, y + s * 0.14)])
    shaft = capsule(x - s * 0.1, y - s * 0.06, x + s * 0.12, y - s * 0.06, s * 0.07)
    bend = capsule(x + s * 0.12, y - s * 0.06, x + s * 0.2, y + s * 0.1, s * 0.07)
    tail = capsule(x + s * 0.2, y + s * 0.1, x + s * 0.05, y + s * 0.22, s * 0.07)
    return union(head, shaft, bend, tail)


def shop_buttons():
    for name, d in [("Screens/ArrowLast", -1), ("Screens/ArrowNext", 1)]:
        disc_button(name, 150, (ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE),
                    lambda c, x, y, s, d=d: (c.fill(shifted(chevron(x, y, s, d), 0, 3), solid(hexc("000000", 0.2))),
                                             c.fill(chevron(x, y, s, d), solid(WHITE))))
    round_button("Screens/BtnBack", 120, (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE),
                 lambda c, x, y, s: c.fill(back_arrow(x, y, s), solid(WHITE)))
    button("Screens/BtnYellow", 600, 150, (GOLD_LIGHT, GOLD_DARK, hexc("8A5A00")))


def shop_icon(c, x, y, s):
    bag = rrect(x, y + s * 0.06, s * 0.5, s * 0.42, s * 0.08)
    handle = ring(x, y - s * 0.16, s * 0.13, s * 0.05)
    handle_top = lambda px, py: handle(px, py) if py < y - s * 0.12 else 1e9
    c.fill(shifted(union(bag, handle_top), 0, 4), solid(hexc("000000", 0.2)))
    c.fill(union(bag, handle_top), solid(WHITE))
    c.fill(circle(x, y + s * 0.07, s * 0.12), radial(hexc("FF8FB8"), hexc("E0307A"), x - s * 0.04, y + s * 0.03, s * 0.14))
    c.fill(circle(x - s * 0.04, y + s * 0.03, s * 0.03), solid((1, 1, 1, 0.8)))


def wheel_circle():
    s = 150
    c = Canvas(s, s)
    cx = cy = s / 2
    colours = [hexc("FF5A5A"), hexc("FFC21A"), hexc("4CD964"), hexc("3FA9F5"), hexc("B36BFF"), hexc("FF8A3D")]

    def paint(x, y):
        a = (math.atan2(y - cy, x - cx) + math.pi) / (2 * math.pi)
        return colours[int(a * 12) % 6]
    c.fill(circle(cx, cy, s / 2 - 3), solid(WHITE))
    c.fill(circle(cx, cy, s / 2 - 10), paint)
    for i in range(12):
        a = i * math.pi / 6
        c.fill(capsule(cx, cy, cx + math.cos(a) * (s / 2 - 10), cy + math.sin(a) * (s / 2 - 10), 1.6), solid(WHITE))
    c.fill(circle(cx, cy, 16), solid(WHITE))
    c.fill(circle(cx, cy, 9), solid(hexc("FFC21A")))
    save(c, "Screens/WheelCircle")


def badge():
    s = 48
    c = Canvas(s, s)
    c.fill(circle(s / 2, s / 2, s / 2 - 2), solid(WHITE))
    c.fill(circle(s / 2, s / 2, s / 2 - 6), vgrad(RED_TOP, RED_BOTTOM, 0, s))
    c.fill(union(capsule(s / 2, s * 0.26, s / 2, s * 0.56, 3.4), circle(s / 2, s * 0.73, 3.6)), solid(WHITE))
    save(c, "Screens/Badge")


def level_discs():
    s = 120
    cur = Canvas(s, s)
    cur.fill(circle(s / 2, s / 2 + 4, s / 2 - 4), solid(SHADOW))
    cur.fill(circle(s / 2, s / 2, s / 2 - 4), solid(WHITE))
    cur.fill(circle(s / 2, s / 2, s / 2 - 12), vgrad(ORANGE_TOP, ORANGE_BOTTOM, 0, s))
    save(cur, "Screens/LevelCurrent")
    nxt = Canvas(s, s)
    nxt.fill(circle(s / 2, s / 2 + 4, s / 2 - 10), solid(SHADOW))
    nxt.fill(circle(s / 2, s / 2, s / 2 - 10), solid(hexc("4FA3E8")))
    nxt.fill(circle(s / 2, s / 2, s / 2 - 17), solid(WHITE))
    save(nxt, "Screens/LevelNext")
    link = Canvas(60, 16)
    link.fill(rrect(30, 8, 58, 12, 6), solid(WHITE))
    save(link, "Screens/LevelLink")
    ban = Canvas(320, 130)
    ban.fill(rrect(160, 70, 300, 110, 55), solid(SHADOW))
    ban.fill(rrect(160, 64, 300, 110, 55), vgrad(BLUE_TOP, BLUE_BOTTOM, 10, 120))
    ban.fill(ring_rect(160, 64, 288, 98, 49, 4), solid((1, 1, 1, 0.7)))
    save(ban, "Screens/LevelBanner")


def progress():
    w, h = 720, 48
    back = Canvas(w, h)
    back.fill(rrect(w / 2, h / 2, w - 2, h - 2, (h - 2) / 2), solid(hexc("0B2447", 0.55)))
    back.fill(ring_rect(w / 2, h / 2, w - 4, h - 4, (h - 4) / 2, 3), solid((1, 1, 1, 0.8)))
    save(back, "Screens/ProgressBack")
    fw, fh = 704, 32
    fill = Canvas(fw, fh)
    fill.fill(rrect(fw / 2, fh / 2, fw - 2, fh - 2, (fh - 2) / 2),
              lambda x, y: mix(hexc("FFE14D"), hexc("5CE65C"), x / fw))
    fill.fill(rrect(fw / 2, fh * 0.32, fw - 24, fh * 0.22, fh * 0.11), solid((1, 1, 1, 0.45)))
    save(fill, "Screens/ProgressFill")


def hand():
    s = 170
    c = Canvas(s, s)
    finger = capsule(s * 0.47, s * 0.16, s * 0.47, s * 0.58, s * 0.075)
    palm = rrect(s * 0.55, s * 0.7, s * 0.36, s * 0.32, s * 0.12)
    knuckles = union(capsule(s * 0.6, s * 0.5, s * 0.6, s * 0.62, s * 0.065),
                     capsule(s * 0.71, s * 0.54, s * 0.71, s * 0.64, s * 0.06))
    thumb = capsule(s * 0.33, s * 0.7, s * 0.42, s * 0.58, s * 0.065)
    shape = union(finger, palm, knuckles, thumb)
    c.fill(shifted(grow(shape, 7), 0, 5), solid(hexc("000000", 0.25)))
    c.fill(grow(shape, 7), solid(NAVY))
    c.fill(shape, vgrad(hexc("FFFFFF"), hexc("E6EEF7"), 0, s))
    save(c, "Screens/Hand")


def arrow():
    s = 64
    c = Canvas(s, s)
    tri = polygon([(s * 0.5, s * 0.12), (s * 0.86, s * 0.78), (s * 0.14, s * 0.78)])
    c.fill(grow(tri, 4), solid(WHITE))
    c.fill(tri, vgrad(GOLD_LIGHT, GOLD_DARK, s * 0.1, s * 0.8))
    save(c, "Screens/Arrow")


def slots():
    for name, (top, bottom, edge) in [("Screens/Slot", (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE)),
                                      ("Screens/Slot5", (ORANGE_TOP, hexc("FF5A1A"), ORANGE_EDGE))]:
        c = Canvas(124, 96)
        candy_box(c, 3, 2, 118, 90, 22, top, bottom, edge, depth=8)
        save(c, name)


def play_hint():
    w, h = 560, 150
    c = Canvas(w, h)
    c.fill(rrect(w / 2, h / 2 + 5, w - 20, h - 30, (h - 30) / 2), solid(SHADOW))
    c.fill(rrect(w / 2, h / 2, w - 20, h - 30, (h - 30) / 2), vgrad(GREEN_TOP, GREEN_BOTTOM, 15, h - 15))
    c.fill(ring_rect(w / 2, h / 2, w - 32, h - 42, (h - 42) / 2, 4), solid((1, 1, 1, 0.75)))
    for i, dx in enumerate((-120, 0, 120)):
        tri = polygon([(w / 2 + dx - 26, h / 2 - 34), (w / 2 + dx + 30, h / 2), (w / 2 + dx - 26, h / 2 + 34)])
        c.fill(grow(tri, 3), solid((1, 1, 1, 0.55 + 0.2 * i)))
    save(c, "Screens/PlayHint")


def revive():
    w, h = 300, 220
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2 - 6, 62
    heart = union(circle(cx - r * 0.55, cy - r * 0.25, r * 0.62), circle(cx + r * 0.55, cy - r * 0.25, r * 0.62),
                  polygon([(cx - r * 1.12, cy - r * 0.05), (cx + r * 1.12, cy - r * 0.05), (cx, cy + r * 1.25)]))
    c.fill(shifted(grow(heart, 6), 0, 6), solid(SHADOW))
    c.fill(grow(heart, 6), solid(WHITE))
    c.fill(heart, vgrad(RED_TOP, RED_BOTTOM, cy - r, cy + r))
    c.fill(plus(cx, cy - 4, r * 0.34, r * 0.11), solid(WHITE))
    save(c, "Screens/Revive")


def loading_art():
    """The loading screen's sky (a vertical gradient that stretches to any window) and a soft cloud."""
    sky = Canvas(4, 256)
    sky.fill(lambda x, y: -1, vgrad(hexc("5DB4F0"), hexc("D6F0FF"), 0, 256))
    save(sky, "Screens/LoadingSky")
    w, h = 360, 170
    cloud = Canvas(w, h)
    puffs = [(95, 110, 58), (170, 80, 74), (250, 100, 62), (300, 122, 40), (60, 130, 36)]
    body = union(*[circle(x, y, r) for x, y, r in puffs], rrect(180, 138, 300, 56, 28))
    cloud.fill(shifted(body, 0, 8), solid(hexc("7FB8E6", 0.35)))
    cloud.fill(body, vgrad(hexc("FFFFFF"), hexc("E4F2FF"), 10, 166))
    save(cloud, "Screens/Cloud")


# ---- Chests and the lucky wheel ----

def chest_panel():
    """The chest screen's panel: dark wood, a gold trim and a warm face with a slot under each chest of
    the 3x3 grid (cells 280 apart across and 250 down, centred 100 below the panel's middle)."""
    w, h = 960, 1120
    c = Canvas(w, h)
    r = 64
    c.fill(rrect(w / 2, h / 2 + 8, w - 16, h - 20, r), solid(SHADOW))
    c.fill(rrect(w / 2, h / 2, w - 16, h - 24, r), vgrad(hexc("9A4E1E"), hexc("5A2A0A"), 0, h))
    c.fill(ring_rect(w / 2, h / 2, w - 44, h - 52, r - 14, 6), solid(GOLD))
    c.fill(rrect(w / 2, h / 2, w - 64, h - 72, r - 20), vgrad(hexc("FFF4DC"), hexc("FFDFA0"), 0, h))
    for i in range(9):
        cx = w / 2 - 280 + 280 * (i % 3)
        cy = h / 2 + 100 - 250 + 250 * (i // 3)
        c.fill(rrect(cx, cy + 4, 236, 216, 36), solid(hexc("B0642A", 0.25)))
        c.fill(rrect(cx, cy, 236, 216, 36), vgrad(hexc("FFE9B8"), hexc("F7C979"), cy - 108, cy + 108))
    save(c, "Screens/PanelBox")


def table_count(table):
    with open(os.path.join("data", "Excels", table + ".csv"), encoding="utf-8-sig") as f:
        return max(0, len([line for line in f if line.strip()]) - 2)


def wheel():
    """The lucky wheel: one coloured sector per row of the Turntable table, sector i centred i steps
    counter-clockwise from the top (so a clockwise turn by i steps brings it under the pointer), with a
    gold rim of bulbs."""
    n = max(1, table_count("Turntable"))
    s = 840
    c = Canvas(s, s)
    cx = cy = s / 2
    rim = s / 2 - 6
    face = rim - 34
    step = 2 * math.pi / n
    colours = [hexc("FF5A5A"), hexc("FFC21A"), hexc("4CD964"), hexc("3FA9F5"), hexc("B36BFF"), hexc("FF8A3D"),
               hexc("22C7B8"), hexc("FF6FB5")]

    def sector(x, y):
        a = math.atan2(-(x - cx), -(y - cy)) % (2 * math.pi)  # counter-clockwise from the top
        return int(((a + step / 2) % (2 * math.pi)) // step) % n

    def paint(x, y):
        base = colours[sector(x, y) % len(colours)]
        d = math.hypot(x - cx, y - cy) / face
        return mix(mix(WHITE, base, 0.55), base, min(1.0, d * 1.3))
    c.fill(circle(cx, cy + 8, rim), solid(SHADOW))
    c.fill(circle(cx, cy, rim), vgrad(GOLD_LIGHT, GOLD_DARK, 0, s))
    c.fill(circle(cx, cy, face + 6), solid(hexc("7A3B00")))
    c.fill(circle(cx, cy, face), paint)
    for i in range(n):
        a = (i + 0.5) * step
        ex, ey = cx - math.sin(a) * face, cy - math.cos(a) * face
        c.fill(capsule(cx, cy, ex, ey, 3), solid(WHITE))
    for i in range(2 * n):
        a = i * step / 2
        bx, by = cx - math.sin(a) * (rim - 17), cy - math.cos(a) * (rim - 17)
        c.fill(circle(bx, by, 9), solid(WHITE if i % 2 == 0 else hexc("FFF2A8")))
    save(c, "Screens/Wheel")


def wheel_pointer():
    w, h = 130, 160
    c = Canvas(w, h)
    tip = polygon([(w * 0.14, h * 0.2), (w * 0.86, h * 0.2), (w * 0.5, h * 0.94)])
    c.fill(shifted(grow(tip, 8), 0, 5), solid(SHADOW))
    c.fill(grow(tip, 8), solid(GOLD))
    c.fill(tip, vgrad(RED_TOP, RED_BOTTOM, h * 0.2, h * 0.9))
    c.fill(circle(w / 2, h * 0.24, 30), solid(GOLD_DARK))
    c.fill(circle(w / 2, h * 0.24, 24), radial(GOLD_LIGHT, GOLD, w / 2 - 8, h * 0.2, 30))
    save(c, "Screens/WheelPointer")


def wheel_hub():
    s = 170
    c = Canvas(s, s)
    c.fill(circle(s / 2, s / 2 + 5, s / 2 - 6), solid(SHADOW))
    c.fill(circle(s / 2, s / 2, s / 2 - 6), solid(WHITE))
    c.fill(circle(s / 2, s / 2, s / 2 - 14), radial(GOLD_LIGHT, GOLD_DARK, s / 2 - 20, s / 2 - 24, s / 2))
    c.fill(star(s / 2, s / 2, s * 0.26, s * 0.11), solid(WHITE))
    save(c, "Screens/WheelHub")


def main():
    if not os.path.isdir(os.path.join("data", "UGUI")):
        sys.exit("run from the repository root")
    coin_pile()
    pill("Screens/Pill", 330, 104)
    pill("Screens/PillWide", 530, 104)
    panel("Screens/PanelAddCoin", 900, 940)
    panel("Screens/PanelPause", 860, 900)
    panel("Screens/PanelSet", 860, 800)
    ribbon("Screens/Ribbon", 800, 170, (ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE))
    ribbon("Screens/RibbonGrey", 800, 170, (GREY_TOP, GREY_BOTTOM, GREY_EDGE))
    shine()
    button("Screens/BtnOrange", 600, 150, (ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE))
    button("Screens/BtnGreen", 600, 150, (GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE))
    button("Screens/BtnBlue", 600, 150, (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE))
    video()
    play_icon("Screens/Play", 84)
    home_icon()
    icons()
    level_discs()
    progress()
    hand()
    arrow()
    slots()
    play_hint()
    revive()
    shop_buttons()
    loading_art()
    chest_panel()
    wheel()
    wheel_pointer()
    wheel_hub()


if __name__ == "__main__":
    main()
