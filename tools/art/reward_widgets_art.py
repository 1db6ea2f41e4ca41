#!/usr/bin/python3
"""Draws the SDK's daily-reward art and writes its templates:

- sprites (data/OrvoConfig/Images/): the desktop-shortcut and sidebar widget icons, in the style of the
  menu's round buttons, the panels' dialog and the two guide pictures;
- templates (data/OrvoConfig/Prefabs/): ShortcutWidget, DesktopPanel (its texts in English "en" and Chinese
  "zh"), SidebarWidget and SidebarPanel (the Douyin guide with the game's icon and name, and a TikTok guide).

Widgets are laid out for the menu's 1080x1920 canvas; the panels' dialog for the same design width (the
panels scale it to the screen). Deterministic: run it from the repository root and commit the outputs.
Usage: tools/art/reward_widgets_art.py
"""
import json
import os
import sys

import privacy_art

from screen_sprites import (BLUE_BOTTOM, BLUE_EDGE, BLUE_TOP, GREEN_BOTTOM, GREEN_EDGE, GREEN_TOP, ORANGE_BOTTOM,
                            ORANGE_EDGE, ORANGE_TOP, WHITE, Canvas, candy_box, capsule, circle, hexc, plus, polygon,
                            rrect, shifted, solid, star, subtract, union, vgrad)

SPRITES = os.path.join("data", "OrvoConfig", "Images")
PREFABS = os.path.join("data", "OrvoConfig", "Prefabs")
FONT = "Fonts/SIMHEI"
INK = "#1D2433FF"
SOFT = "#4A5262FF"
SCREEN_BLUE = hexc("DCEBFF")
GAME_ICON = "UGUI/UI_Images/Icon_Ball/Ball_Galaxy"
# The dialog in design units (1080 wide screen) and its title band; the panels draw it at 80 % of the screen
# rate in portrait (0.4 on a 540 px wide screen) and 75 % in landscape.
DIALOG = (1160, 1360)
BAND = 170
TITLE_Y = DIALOG[1] / 2 - BAND / 2


# ---- Sprites ----

def phone(c, cx, cy, w, h, screen=SCREEN_BLUE):
    """A phone seen from the front: white body, light screen."""
    c.fill(shifted(rrect(cx, cy, w, h, w * 0.16), 0, 4), solid(hexc("000000", 0.2)))
    c.fill(rrect(cx, cy, w, h, w * 0.16), solid(WHITE))
    c.fill(rrect(cx, cy, w * 0.82, h * 0.8, w * 0.08), solid(screen))


def app_grid(c, cx, cy, w, h, cols=3, rows=3, highlight=None):
    cell_w, cell_h = w / cols, h / rows
    for r in range(rows):
        for k in range(cols):
            x, y = cx - w / 2 + cell_w * (k + 0.5), cy - h / 2 + cell_h * (r + 0.5)
            colour = hexc("9FB7D9") if (k, r) != highlight else hexc("FF7A1A")
            c.fill(rrect(x, y, cell_w * 0.66, cell_h * 0.66, cell_w * 0.16), solid(colour))


def plus_badge(c, cx, cy, r):
    c.fill(circle(cx, cy, r + 3), solid(WHITE))
    c.fill(circle(cx, cy, r), vgrad(GREEN_TOP, GREEN_BOTTOM, cy - r, cy + r))
    c.fill(plus(cx, cy, r * 0.5, r * 0.16), solid(WHITE))


def widget_face(colours):
    size = 190
    c = Canvas(size, size)
    candy_box(c, 4, 2, size - 8, size - 12, (size - 8) * 0.3, *colours, depth=10)
    return c


def shortcut_icon():
    """A phone's home screen with a new app and a plus: 'add to the home screen'."""
    c = widget_face((BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE))
    phone(c, 88, 86, 78, 124)
    app_grid(c, 88, 86, 56, 86, 2, 3, highlight=(1, 2))
    plus_badge(c, 128, 122, 22)
    return c


def sidebar_icon():
    """A phone with its side panel open and a gift in it: 'enter from the sidebar, get a gift'."""
    c = widget_face((ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE))
    phone(c, 95, 86, 92, 124)
    c.fill(rrect(117, 86, 34, 96, 6), solid(hexc("FFF3E0")))
    for i in range(3):
        c.fill(rrect(117, 56 + 30 * i, 22, 20, 5), solid(hexc("FFB547") if i == 1 else hexc("F2C9A0")))
    gift(c, 70, 96, 36)
    return c


def gift(c, cx, cy, s):
    box = rrect(cx, cy + s * 0.12, s, s * 0.76, s * 0.12)
    lid = rrect(cx, cy - s * 0.3, s * 1.12, s * 0.26, s * 0.08)
    c.fill(shifted(union(box, lid), 0, 3), solid(hexc("000000", 0.2)))
    c.fill(box, solid(hexc("F03A3A")))
    c.fill(lid, solid(hexc("FF7A7A")))
    c.fill(rrect(cx, cy, s * 0.18, s * 1.0, 2), solid(hexc("FFE680")))
    c.fill(union(circle(cx - s * 0.18, cy - s * 0.5, s * 0.14), circle(cx + s * 0.18, cy - s * 0.5, s * 0.14)),
           solid(hexc("FFE680")))


def dialog():
    """The panels' dialog: white card with a blue header band."""
    w, h = DIALOG
    c = Canvas(w, h)
    c.fill(shifted(rrect(w / 2, h / 2, w - 8, h - 12, 56), 0, 6), solid(hexc("0B2447", 0.25)))
    c.fill(rrect(w / 2, h / 2 - 3, w - 8, h - 12, 56), solid(WHITE))
    band = subtract(rrect(w / 2, h / 2 - 3, w - 8, h - 12, 56), polygon([(0, BAND), (w, BAND), (w, h), (0, h)]))
    c.fill(band, vgrad(BLUE_TOP, BLUE_BOTTOM, 0, BAND))
    return c


def shortcut_guide():
    """A home screen before and after: the game's icon appears with a plus."""
    w, h = 560, 300
    c = Canvas(w, h)
    phone(c, 150, 150, 160, 260)
    app_grid(c, 150, 150, 112, 190, 3, 4)
    arrow(c, 280, 150)
    phone(c, 410, 150, 160, 260)
    app_grid(c, 410, 150, 112, 190, 3, 4, highlight=(2, 3))
    plus_badge(c, 468, 222, 26)
    return c


def arrow(c, cx, cy):
    shape = union(capsule(cx - 44, cy, cx + 20, cy, 10),
                  polygon([(cx + 10, cy - 30), (cx + 50, cy), (cx + 10, cy + 30)]))
    c.fill(shape, solid(hexc("2F86E8")))


def sidebar_guide():
    """The host app with its sidebar pulled out and the game's entry in it."""
    w, h = 560, 300
    c = Canvas(w, h)
    phone(c, 280, 150, 330, 270, screen=hexc("E9EEF5"))
    c.fill(rrect(200, 150, 130, 210, 12), solid(hexc("CBD5E3")))  # the host's content behind
    c.fill(rrect(372, 150, 120, 214, 14), solid(WHITE))
    for i in range(4):
        y = 72 + 52 * i
        colour = hexc("FF7A1A") if i == 1 else hexc("D3DCE8")
        c.fill(rrect(344, y, 38, 38, 9), solid(colour))
        c.fill(rrect(395, y, 52, 12, 6), solid(hexc("B3BFCF")))
    c.fill(star(344, 124, 13, 6), solid(WHITE))
    c.fill(circle(425, 108, 12), solid(hexc("F03A3A")))
    return c


# ---- Templates ----

def node(name, anchors, pos, size, components=(), children=(), active=True, **rect):
    r = {"anchors": anchors, "sizeDelta": [0, 0] if anchors == "stretch" else list(size)}
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    r.update(rect)
    return privacy_art.node(name, r, components, children, active)


def image(sprite=None, colour="#FFFFFFFF", raycast=False, aspect=False):
    i = {"type": "Image", "color": colour}
    if sprite:
        i["sprite"] = sprite if sprite.startswith("UGUI/") else "OrvoConfig/Images/" + sprite
    if aspect:
        i["preserveAspect"] = True
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(value, size, colour=INK, align="MiddleCenter", bold=False, **extra):
    t = {"type": "Text", "text": value, "font": FONT, "fontSize": size, "alignment": align, "color": colour,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    t.update(extra)
    return t


def label(name, value, size, pos, box, colour=INK, align="MiddleCenter", bold=False, **extra):
    return node(name, "center", pos, box, [text(value, size, colour, align, bold, **extra)])


def widget(name, component, sprite, takes_icon=False):
    """A square menu button: its press animation on the child "Btn" (the root keeps the scale its placement
    gives it), the red dot "redPoint" in its corner. A downloaded icon replaces the button's own picture."""
    face = [image(sprite, raycast=True), {"type": "Button"}, {"type": "ButtonScale"}]
    dot = node("redPoint", "top-right", (-6, -6), (48, 48), [image("UGUI/UI_Images/Screens/Badge")], pivot=[1, 1])
    fields = {"type": component, "redPoint": "Btn/redPoint"}
    if takes_icon:
        fields["spr_icon"] = "Btn"
    return node(name, "center", (0, 0), (190, 190), [fields], [node("Btn", "stretch", (0, 0), (0, 0), face, [dot])])


def dialog_button(name, sprite, pos, caption, active=True):
    return node(name, "center", pos, (640, 160), [image("UGUI/UI_Images/Screens/" + sprite, raycast=True),
                                                  {"type": "Button"}, {"type": "ButtonScale"}],
                [label("Label", caption, 56, (0, 6), (600, 130), "#FFFFFFFF", bold=True)], active=active)


def title(value):
    return label("Title", value, 62, (0, TITLE_Y), (1080, 130), "#FFFFFFFF", bold=True)


def panel_root(name, component, dialog_children):
    mask = node("Mask", "stretch", (0, 0), (0, 0), [image(colour="#0B1A33B8", raycast=True)])
    dlg = node("Panel", "center", (0, 0), DIALOG, [image("RewardDialog", raycast=True)], dialog_children)
    return node(name, "stretch", (0, 0), (0, 0), [component], [mask, dlg])


SHORTCUT_TEXT = {
    "en": ("Add to Home Screen",
           "Put Rail Roller on your phone's home screen and start rolling with a single tap. "
           "Once it is there, come back every day for a free reward!"),
    "zh": ("添加到桌面",
           "把 Rail Roller 添加到手机桌面，一点就能开始滚球。添加后，每天回来都能领取一份免费奖励！"),
}


def desktop_panel():
    groups = []
    for lang in ("en", "zh"):
        heading, body = SHORTCUT_TEXT[lang]
        groups.append(node(lang, "stretch", (0, 0), (0, 0), [], [
            title(heading),
            label("Body", body, 46, (0, -110), (1000, 300), SOFT, "UpperCenter", lineSpacing=1.3),
        ]))
    children = [
        node("Guide", "center", (0, 290), (700, 375), [image("ShortcutGuide", aspect=True)]),
        *groups,
        dialog_button("BtnAdd", "BtnBlue", (0, -505), "Add · 添加"),
        dialog_button("BtnReward", "BtnGreen", (0, -505), "Claim · 领取", active=False),
    ]
    return panel_root("DesktopPanel", {"type": "DesktopPanel", "BtnReward": "Panel/BtnReward",
                                       "BtnAdd": "Panel/BtnAdd"}, children)


def sidebar_panel():
    game = node("guide", "center", (0, 395), (1000, 200), [image(colour="#F4F6FAFF")], [
        node("icon", "left", (36, 0), (160, 160), [image(GAME_ICON, aspect=True)], pivot=[0, 0.5]),
        node("name", "stretch", (0, 0), (0, 0), [text("<b>Rail Roller</b>", 58, INK, "MiddleLeft")],
             offsetMin=[236, 0], offsetMax=[-24, 0]),
    ])
    douyin = node("douyin", "stretch", (0, 0), (0, 0), [], [
        title("从侧边栏进入 · Sidebar"),
        game,
        node("Picture", "center", (0, 130), (600, 320), [image("SidebarGuide", aspect=True)]),
        label("Steps", "① 打开抖音右侧的侧边栏\n② 在侧边栏找到本游戏，从这里进入\n③ 每天回来领取一份奖励", 44,
              (0, -150), (1000, 210), SOFT, "MiddleLeft", lineSpacing=1.2),
        label("English", "Open the sidebar, enter the game from it and claim a reward every day.", 36,
              (0, -318), (1000, 110), "#7A8394FF", "MiddleLeft", lineSpacing=1.15),
    ])
    tiktok = node("tiktok", "stretch", (0, 0), (0, 0), [], [
        title("Play from the sidebar"),
        node("Picture", "center", (0, 260), (700, 375), [image("SidebarGuide", aspect=True)]),
        label("Steps", "1. Swipe open TikTok's sidebar\n2. Find Rail Roller there and tap it\n"
                       "3. Come back every day for a reward", 46, (0, -160), (1000, 260), SOFT, "MiddleLeft",
              lineSpacing=1.2),
    ], active=False)
    children = [
        douyin, tiktok,
        dialog_button("BtnReward", "BtnGreen", (0, -505), "Claim · 领取", active=False),
        dialog_button("BtnJump", "BtnBlue", (0, -505), "Go · 去侧边栏"),
    ]
    return panel_root("SidebarPanel", {"type": "SidebarPanel", "BtnReward": "Panel/BtnReward",
                                       "BtnJump": "Panel/BtnJump"}, children)


def write(template):
    with open(os.path.join(PREFABS, template["name"] + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(template, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    if not os.path.isdir(PREFABS):
        sys.exit("run from the repository root (no %s)" % PREFABS)
    for name, draw in (("ShortcutIcon", shortcut_icon), ("SidebarIcon", sidebar_icon), ("RewardDialog", dialog),
                       ("ShortcutGuide", shortcut_guide), ("SidebarGuide", sidebar_guide)):
        draw().save(os.path.join(SPRITES, name + ".png"))
    write(widget("ShortcutWidget", "ShortCutWidget", "ShortcutIcon"))
    write(widget("SidebarWidget", "SidebarWidget", "SidebarIcon", takes_icon=True))
    write(desktop_panel())
    write(sidebar_panel())


if __name__ == "__main__":
    main()
