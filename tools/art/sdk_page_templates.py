#!/usr/bin/env python3
"""Writes the SDK's pop-up page and promotion templates (data/OrvoConfig/Prefabs/): the chest pop-up
"BoxPage", the more-games pop-up "MoreGamePage", the more-games widget "MoreGameWidget" and the
cross-promotion icon "RecommentIcon".

A page's root fills the ad canvas (screen pixels) and dims the game; each of its direct children is laid
out in units of a 1080 x 1920 screen, and the page scales them to the real one. The games a page promotes
are simulated and carry the "Test Ad" / "测试广告" tag. Run from the repository root; the output is
deterministic and committed.
"""
import os
import sys

from screen_templates import NAVY, WHITE, button, image, label, node, picture, text  # noqa: E402
from sdk_templates import GREY, INK, OUT, tag, write  # noqa: E402

DIM = "#0B1220C8"
# The SDK's own card, as its consent panel has it.
CARD = {"type": "Image", "sprite": "OrvoConfig/Images/PanelBg", "raycastTarget": False}
PROMOTED = [("Icon_Ball/Ball_Lava", "Lava Run"), ("Icon_Sky/Sky_Space", "星空飞车"),
            ("Icon_Ball/Ball_Ocean", "Ocean Drop"), ("Icon_Sky/Sky_Candy", "糖果跑酷"),
            ("Icon_Ball/Ball_Gold", "Gold Rush"), ("Icon_Sky/Sky_Aurora", "极光滑道")]


def dim(name="Dim"):
    """The full-screen shade that keeps taps off the game under a page."""
    return node(name, "stretch", comps=[image(None, DIM, raycast=True)])


def box_page():
    """The chest pop-up. Btn sits on the page's root: with the video kind the page moves it over the chest.
    Btn stays above the space a bottom banner takes, in landscape too (the banner kind shows one)."""
    bar = node("Bar", "center", (0, -220), (720, 48), [image("Screens/ProgressBack")], [
        node("Progress", "left", (8, 0), (704, 32), [image("Screens/ProgressFill")], pivot=[0, 0.5]),
    ])
    panel = node("panel", "center", (0, 90), (960, 860), [dict(CARD)], [
        label("Title", "神秘宝箱 · Mystery Chest", 56, (0, 365), (900, 90), NAVY),
        tag((0, 305), (300, 44), 24),
        picture("BoxClose", "UI_OpenBox/BoxClose", (0, 100), (300, 300)),
        picture("BoxOpen", "UI_OpenBox/BoxOpen", (0, 100), (300, 300), active=False, children=[
            label("Label", "宝箱已打开！· Chest opened!", 44, (0, -260), (880, 70), "#2E7D32FF"),
        ]),
        label("tip", "连续快速点击，打开宝箱！\nTap fast to open the chest!", 38, (0, -115), (880, 110), INK),
        bar,
    ])
    btn = button("Btn", "Screens/BtnGreen", (0, -250), (540, 140),
                 children=[label("Label", "点我 · TAP!", 52, box=(540, 140))])
    page = {"type": "BoxPage", "panel": "panel", "tip": "panel/tip", "Bar": "panel/Bar", "Btn": "Btn",
            "BoxClose": "panel/BoxClose", "BoxOpen": "panel/BoxOpen", "Progress": "panel/Bar/Progress"}
    return node("BoxPage", "stretch", comps=[page], children=[dim(), panel, btn])


def game_card(i, sprite, name, pos):
    return node("Game%d" % i, "center", pos, (280, 190), [image(None, "#F4F6FAFF")], [
        picture("Icon", sprite, (0, 22), (120, 120)),
        label("Name", name, 30, (0, -66), (270, 44), INK),
    ])


def more_game_page():
    """The more-games pop-up: a row of promoted games above the watch-video button, a row below it, and the
    close button at the card's foot. Positions are from the page's centre, where the page puts its buttons
    (on a landscape screen the video button goes to the right of the card)."""
    cards = [game_card(i, s, n, ((i % 3 - 1) * 300, 285 if i < 3 else -140)) for i, (s, n) in enumerate(PROMOTED)]
    panel = node("panel", "center", (0, 135), (1000, 1050), [dict(CARD)], [
        label("Title", "更多好玩 · More Games", 52, (0, 475), (900, 70), NAVY),
        tag((0, 415), (300, 40), 22),
        label("Hint", "看视频领取奖励 · Watch a video for a reward", 30, (0, 10), (900, 44), GREY),
    ] + cards)
    video = button("BtnVideo", "Screens/BtnYellow", (0, 250), (390, 130), children=[
        picture("Icon", "Public/IconVideo", (-140, 0), (64, 64)),
        label("Label", "看视频 · Watch", 38, (30, 0), (300, 130), "#6A3A00FF"),
    ])
    close = button("BtnClose", "Screens/BtnBlue", (0, -300), (420, 120),
                   children=[label("Label", "关闭 · Close", 46, box=(420, 120))])
    page = {"type": "MoreGamePage", "BtnVideo": "BtnVideo", "BtnClose": "BtnClose"}
    return node("MoreGamePage", "stretch", comps=[page], children=[dim(), panel, video, close])


def more_game_widget():
    """The menu's more-games button."""
    return node("MoreGameWidget", "center", (0, 0), (170, 200), [{"type": "MoreGameWidget"}], [
        node("BtnMoreGame", "center", (0, 20), (160, 160), [image("Screens/BtnBlue", raycast=True),
                                                             {"type": "Button"}, {"type": "ButtonScale"}], [
            picture("Icon", "Icon_Ball/Ball_Galaxy", (0, 0), (110, 110)),
        ]),
        node("Label", "center", (0, -80), (170, 40), [image(None, "#1D2433CC")],
             [label("Text", "更多游戏", 26, box=(170, 40))]),
    ])


def recomment_icon():
    """The swinging cross-promotion icon: the picture swings, its title and close button stay."""
    return node("RecommentIcon", "center", (0, 0), (180, 220),
                [{"type": "RecommentIcon", "backGround": "BackGround", "txtTitle": "Title",
                  "gameTitle": "Sky Tracks"}], [
        node("BackGround", "center", (0, 20), (170, 170), [image(None, WHITE)], [
            node("BtnDownLoad", "center", (0, 0), (150, 150), [image("Icon_Ball/Ball_Galaxy", raycast=True),
                                                               {"type": "Button"}]),
            button("BtnClose", "Screens/BtnClose", (70, 70), (44, 44)),
        ]),
        node("Title", "center", (0, -90), (180, 40), [text("", 26, INK)]),
    ])


if __name__ == "__main__":
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root (no %s)" % OUT)
    for make in (box_page, more_game_page, more_game_widget, recomment_icon):
        write(make())
