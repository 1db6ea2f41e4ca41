#!/usr/bin/env python3
"""Writes the game screens' templates (data/UGUI/UI_Prefabs/*.prefab) for a 1080x1920 reference canvas.

Corner widgets are anchored to the screen's corners and the main content sits in a centred block of at
most 960x1000 units, so the same template reads well in portrait and landscape windows. Run from the
repository root; the output is deterministic and committed.
"""
import json
import os
import sys

OUT = os.path.join("data", "UGUI", "UI_Prefabs")
IMG = "UGUI/UI_Images/"
FONT = "Fonts/SIMHEI"

NAVY = "#1D3557FF"
WHITE = "#FFFFFFFF"
GOLD_TEXT = "#8A4B00FF"
OVERLAY = "#0B1A33B8"


def node(name, anchors="center", pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, **rect):
    r = {"anchors": anchors}
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    if anchors != "stretch":
        r["sizeDelta"] = list(size)
    r.update(rect)
    n = {"name": name}
    if not active:
        n["active"] = False
    n["rect"] = r
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, raycast=False, aspect=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = IMG + sprite
    if color:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=WHITE, bold=True, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "font": FONT, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def button(name, sprite, pos, size, anchors="center", children=None, color=None):
    return node(name, anchors, pos, size, [image(sprite, color, raycast=True), {"type": "Button"}], children)


def label(name, value, size, pos=(0, 0), box=(400, 100), color=WHITE, anchors="center", align="MiddleCenter"):
    return node(name, anchors, pos, box, [text(value, size, color, align=align)])


def picture(name, sprite, pos=(0, 0), size=(100, 100), anchors="center", aspect=True, color=None, children=None,
            active=True):
    return node(name, anchors, pos, size, [image(sprite, color, aspect=aspect)], children, active)


def localized(name, pos, size, anchors="center"):
    """A text image whose picture the screen sets from the localisation table."""
    return node(name, anchors, pos, size, [image(None, None, aspect=True)])


def overlay():
    return node("Mask", "stretch", comps=[image(None, OVERLAY, raycast=True)])


def coin_counter(name="Root_Coin", pos=(40, -50)):
    """The coin pill in the top-left corner: "icon" is where coin flights end, "CoinNum" the count."""
    return node(name, "top-left", pos, (330, 104), [image("Public/Pill", None)], [
        picture("icon", "Public/Coin", (-115, 0), (96, 96)),
        label("CoinNum", "0", 54, (40, 0), (200, 90), align="MiddleLeft"),
    ], pivot=[0, 1])


def level_strip(pos):
    """Four level discs: the current one, then the next three."""
    kids = []
    for i in range(4):
        sprite = "Public/LevelCurrent" if i == 0 else "Public/LevelNext"
        kids.append(node("Level%d" % i, "center", (-255 + 170 * i, 0), (120, 120), [image(sprite)], [
            label("num", str(i + 1), 52, box=(120, 110), color=WHITE if i == 0 else NAVY)]))
    links = [picture("Link%d" % i, "Public/LevelLink", (-170 + 170 * i, 0), (60, 16), aspect=False)
             for i in range(3)]
    return node("Root_LevelTips", "top", pos, (680, 130), None, kids), links


def write(template):
    path = os.path.join(OUT, template["name"] + ".prefab")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- Coin rewards and tips ----

def ui_tips():
    return node("UI_Tips", "center", size=(0, 0), children=[
        node("TipsImg", "center", size=(640, 150), comps=[image(None, None, aspect=True)]),
        node("TipsText", "center", size=(900, 140), comps=[text("", 58, "#FFF6C8FF")]),
    ])


def ui_coin_tween():
    coins = [picture("coin%d" % i, "Public/Coin", size=(96, 96)) for i in range(10)]
    return node("UI_CoinTween", "stretch", children=[node("CoinRoot", "center", size=(0, 0), children=coins)])


def ui_add_coin():
    return node("UI_AddCoin", "stretch", children=[
        overlay(),
        coin_counter(),
        node("Bg", "center", (0, 0), (900, 940), [image("Public/Panel", None, raycast=True)], [
            picture("Ribbon", "Public/Ribbon", (0, 400), (760, 170)),
            localized("Image", (0, 410), (600, 100)),
            picture("Shine", "Public/Shine", (0, 90), (520, 520), color="#FFFFFFCC"),
            node("GetIcon", "center", (0, 110), (300, 260), [image("Public/CoinPile", None, aspect=True)], [
                label("getNum", "500", 76, (0, -190), (400, 100), "#E07B00FF")]),
            button("Btn_videoGet", "Public/BtnOrange", (0, -300), (580, 160), children=[
                picture("Video", "Public/Video", (-200, 4), (96, 96)),
                localized("Tips", (50, 4), (360, 90)),
            ]),
            button("Btn_close", "Public/BtnClose", (-20, -20), (112, 112), anchors="top-right"),
        ]),
    ])


SCREENS = [ui_tips, ui_coin_tween, ui_add_coin]

if __name__ == "__main__":
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root (no %s)" % OUT)
    for make in SCREENS:
        write(make())
