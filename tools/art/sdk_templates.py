#!/usr/bin/env python3
"""Writes the SDK's simulated ad view templates (data/OrvoConfig/Prefabs/Native*.prefab).

Each view carries a clear "Test Ad" / "测试广告" tag and the three buttons the views bind by name:
"BtnClose" closes, "BtnDownLoad" and "BtnHideDownLoad" (the ad's picture) are the ad's clicks. The ad
canvas is in screen pixels; the create operations scale the views. Run from the repository root; the
output is deterministic and committed.
"""
import json
import os
import sys

from screen_templates import NAVY, WHITE, button, image, label, node, picture, text  # noqa: E402

OUT = os.path.join("data", "OrvoConfig", "Prefabs")
TAG_COLOR = "#FFB300FF"
BALL = "Icon_Ball/Ball_Galaxy"
INK = "#1D2433FF"
GREY = "#5B6475FF"


def tag(pos, size, font, anchors="center", **rect):
    return node("TestAdTag", anchors, pos, size, [image(None, TAG_COLOR)],
                [label("Label", "Test Ad · 测试广告", font, box=size, color=INK)], **rect)


def hidden_download(pos, size, sprite=None, color=None, anchors="center", children=None, **rect):
    """The ad's picture: tapping it is a click on the ad."""
    return node("BtnHideDownLoad", anchors, pos, size, [image(sprite, color, raycast=True), {"type": "Button"}],
                children, **rect)


def pressable(n):
    """The press animation of the SDK's buttons."""
    n["components"].append({"type": "ButtonScale"})
    return n


def native_banner():
    """A strip along the bottom. The banner is scaled taller than wide; its Content is scaled back by the
    view, so the content is laid out for a strip 88 (landscape) to 108 (portrait) units high, its parts
    apart at either height."""
    content = node("Content", "stretch-bottom", (0, 0), (0, 100), None, [
        hidden_download((0, 0), (0, 0), color="#F4F6FAFF", anchors="stretch", offsetMin=[0, 0], offsetMax=[0, 0]),
        node("TopLine", "stretch-top", (0, 0), (0, 3), [image(None, "#C9CFDAFF")], pivot=[0.5, 1]),
        tag((10, -6), (190, 24), 18, anchors="top-left", pivot=[0, 1]),
        node("AdIcon", "left", (16, -12), (48, 48), [image(BALL, None, aspect=True)], pivot=[0, 0.5]),
        node("Title", "stretch", (0, 0), (0, 0), [text("Rail Roller: Sky Tracks", 26, INK, align="MiddleLeft")],
             offsetMin=[92, 28], offsetMax=[-150, -34]),
        node("Slogan", "stretch", (0, 0), (0, 0), [text("免费下载 · Free to play", 20, GREY, bold=False,
                                                        align="MiddleLeft")],
             offsetMin=[92, 6], offsetMax=[-150, -64]),
        pressable(button("BtnDownLoad", "Screens/BtnGreen", (-20, -12), (120, 48), anchors="right",
                         pivot=[1, 0.5], children=[label("Label", "下载", 26, box=(120, 48))])),
        button("BtnClose", "Screens/BtnClose", (-3, -3), (28, 28), anchors="top-right", pivot=[1, 1]),
    ], pivot=[0.5, 0])
    return node("NativeBanner", "stretch-bottom", (0, 0), (0, 60),
                [{"type": "NativeBannerAd"}], [content], pivot=[0.5, 0])


def native_intersitial():
    """A card in the middle over a dimmed screen; its close button shows after a second."""
    card = node("Card", "center", (0, 0), (960, 1200), [image(None, WHITE, raycast=True)], [
        hidden_download((0, 130), (880, 760), "Screens/LoadingSky", children=[
            picture("Ball", BALL, (0, -60), (300, 300)),
            label("Name", "Rail Roller", 96, (0, 220), (800, 130), NAVY),
        ]),
        tag((-250, 555), (380, 60), 32),
        label("Title", "Rail Roller: Sky Tracks", 52, (0, -320), (880, 80), INK),
        label("Slogan", "这是一条测试广告 · This is a test ad", 32, (0, -390), (880, 60), GREY),
        pressable(button("BtnDownLoad", "Screens/BtnGreen", (0, -495), (560, 130),
                         children=[label("Label", "立即下载 · Install", 44, box=(560, 130))])),
        button("BtnClose", "Screens/BtnClose", (420, 560), (90, 90), active=False),
    ])
    dim = node("Dim", "center", (0, 0), (8000, 8000), [image(None, "#000000B4", raycast=True)])
    return node("NativeIntersitial", "center", (0, 0), (960, 1200),
                [{"type": "NativeIntersititialAd", "closeDelay": 1.0}], [dim, card])


def native_icon():
    """A small floating icon."""
    return node("NativeIcon", "center", (0, 0), (170, 200), [{"type": "NativeIconAd"}], [
        node("BtnDownLoad", "center", (0, 15), (150, 150), [image(BALL, None, raycast=True),
                                                             {"type": "Button"}]),
        tag((0, -78), (170, 40), 18),
        button("BtnClose", "Screens/BtnClose", (70, 86), (44, 44)),
    ])


def write(template):
    path = os.path.join(OUT, template["name"] + ".prefab")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root (no %s)" % OUT)
    for make in (native_banner, native_intersitial, native_icon):
        write(make())
