#!/usr/bin/env python3
"""Writes the game screens' templates (data/UGUI/UI_Prefabs/*.prefab) for a 1080x1920 reference canvas.

Corner widgets are anchored to the screen's corners and the main content sits in a centred block of at
most 960x1000 units, so the same template reads well in portrait and landscape windows. Run from the
repository root; the output is deterministic and committed.
"""
import json
import math
import os
import sys

OUT = os.path.join("data", "UGUI", "UI_Prefabs")
IMG = "UGUI/UI_Images/"
FONT = "Fonts/SIMHEI"

NAVY = "#1D3557FF"
WHITE = "#FFFFFFFF"
GOLD_TEXT = "#8A4B00FF"
OVERLAY = "#0B1A33B8"
# Over the playing scene after a win, where the ball on the track behind would read as a second ball, and
# under the lucky wheel, where the menu's start hint would show beside the wheel and under its buttons.
DARK_OVERLAY = "#0B1A33EB"


def node(name, anchors="center", pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, **rect):
    r = {"anchors": anchors}
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    if anchors != "stretch":
        r["sizeDelta"] = list(size)
    elif "offsetMin" not in rect and "offsetMax" not in rect:
        # A new rect's size is 100 x 100 units over its anchors: a stretched node states that it fills
        # its parent exactly, or every corner widget would sit 50 units further out, past the edges.
        r["sizeDelta"] = [0, 0]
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


def button(name, sprite, pos, size, anchors="center", children=None, color=None, active=True, **rect):
    return node(name, anchors, pos, size, [image(sprite, color, raycast=True), {"type": "Button"}], children, active,
                **rect)


def label(name, value, size, pos=(0, 0), box=(400, 100), color=WHITE, anchors="center", align="MiddleCenter"):
    return node(name, anchors, pos, box, [text(value, size, color, align=align)])


def picture(name, sprite, pos=(0, 0), size=(100, 100), anchors="center", aspect=True, color=None, children=None,
            active=True):
    return node(name, anchors, pos, size, [image(sprite, color, aspect=aspect)], children, active)


def localized(name, pos, size, anchors="center"):
    """A text image whose picture the screen sets from the localisation table."""
    return node(name, anchors, pos, size, [image(None, None, aspect=True)])


def overlay(color=OVERLAY):
    return node("Mask", "stretch", comps=[image(None, color, raycast=True)])


# A pop-up's centred block sits low, within the thumb's reach, above the space a bottom banner takes and
# below the rows kept in view at the top; in a landscape window it shrinks to fit between them.
HUD_ROWS = 350    # the HUD's level, progress bar and spare-ball slots, seen above the lose screen
TOP_WIDGETS = 170  # a coin counter or the menu's top row


def thumb_reach(keep_top, hold_hidden=False, corner_widgets_only=False):
    # A bottom banner takes about 220 units of a portrait screen and 180 of a landscape one.
    reach = {"type": "ThumbReach", "keepTop": keep_top, "keepBottom": 250, "keepBottomLandscape": 190}
    if corner_widgets_only:
        # Only a corner widget (the coin counter) stands above the block: in a landscape window it is beside
        # the narrow block, which may then reach up to the top edge.
        reach["keepTopLandscape"] = 30
    if hold_hidden:
        # Buttons that show after a count-up or a spin: the block is laid out with them from the start.
        reach["holdHidden"] = True
    return reach


def coin_counter(name="Root_Coin", pos=(40, -50)):
    """The coin pill in the top-left corner: "icon" is where coin flights end, "CoinNum" the count."""
    return node(name, "top-left", pos, (330, 104), [image("Screens/Pill", None)], [
        picture("icon", "Public/Coin", (-108, 0), (88, 88)),
        label("CoinNum", "0", 54, (44, 0), (200, 90), align="MiddleLeft"),
    ], pivot=[0, 1])


def level_strip(pos, anchors="top"):
    """Four level discs (the current one, then the next three) and, drawn behind them as siblings,
    the links between them: the strip's children are exactly the four discs."""
    kids = []
    for i in range(4):
        sprite = "Screens/LevelCurrent" if i == 0 else "Screens/LevelNext"
        kids.append(node("Level%d" % i, "center", (-255 + 170 * i, 0), (120, 120), [image(sprite)], [
            label("num", str(i + 1), 52, box=(120, 110), color=WHITE if i == 0 else NAVY)]))
    links = [picture("LevelLink%d" % i, "Screens/LevelLink", (pos[0] - 170 + 170 * i, pos[1]), (60, 16), anchors,
                     aspect=False) for i in range(3)]
    return links + [node("Root_LevelTips", anchors, pos, (680, 130), None, kids)]


# The big chest, met after play while the SDK's banner may stand along the bottom, keeps its buttons above
# the live banner (a landscape window has no room for it below its layout); the pop-ups with ThumbReach
# keep the banner's space free themselves.
CLEAR_OF_BANNER = [{"type": "ClearOfBottomBanner"}]

EDGE_ANCHORS = {"top-left", "top", "top-right", "left", "right", "bottom-left", "bottom", "bottom-right"}


def keep_clear_of_notches(template):
    """A screen's widgets held to an edge or a corner move inward by the safe-area insets."""
    for child in template.get("children", []):
        if child.get("rect", {}).get("anchors") in EDGE_ANCHORS and "template" not in child:
            comps = child.setdefault("components", [])
            if not any(c["type"] == "SafeAreaInset" for c in comps):
                comps.append({"type": "SafeAreaInset"})
    return template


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
    return node("UI_AddCoin", "stretch", comps=[thumb_reach(TOP_WIDGETS)], children=[
        overlay(),
        coin_counter(),
        node("Bg", "center", (0, 0), (900, 940), [image("Screens/PanelAddCoin", None, raycast=True)], [
            picture("Ribbon", "Screens/Ribbon", (0, 400), (760, 170)),
            localized("Image", (0, 410), (600, 100)),
            picture("Shine", "Screens/Shine", (0, 90), (520, 520), color="#FFFFFFCC"),
            node("GetIcon", "center", (0, 110), (300, 260), [image("Screens/CoinPile", None, aspect=True)], [
                label("getNum", "500", 76, (0, -190), (400, 100), "#E07B00FF")]),
            button("Btn_videoGet", "Screens/BtnOrange", (0, -300), (580, 160), children=[
                picture("Video", "Screens/Video", (-200, 4), (96, 96)),
                localized("Tips", (50, 4), (360, 90)),
            ]),
            button("Btn_close", "Screens/BtnClose", (-20, -20), (112, 112), anchors="top-right"),
        ]),
    ])


# ---- Menu ----

def ui_main():
    keys = [picture("Key%d" % (i + 1), "Public/KeyOff", (-100 + 100 * i, 0), (84, 84)) for i in range(3)]
    return node("UI_Main", "stretch", children=[
        # The whole screen starts the level; the hint stands under the ball in portrait and, in a landscape
        # window (where the ball stands low, just above the banner), in the track's gap between the level
        # strip and the ball.
        node("btn_startGame", "stretch", comps=[image(None, "#FFFFFF00", raycast=True), {"type": "EventTrigger"}],
             children=[
                 node("StartHint", "bottom", (0, 330), (560, 150),
                      [{"type": "LandscapePlace", "anchor": [0.5, 0.445], "position": [0, 0]}], [
                          picture("Text_start", "Screens/PlayHint", size=(560, 150)),
                          picture("TapHand", "Screens/Hand", (150, 0), (150, 150)),
                      ]),
             ]),
        coin_counter(),
        button("Btn_addCoin", "Screens/BtnPlus", (396, -54), (104, 104), anchors="top-left", pivot=[0, 1]),
        node("Root_Key", "top-right", (-40, -50), (330, 104), [image("Screens/Pill", None)], keys, pivot=[1, 1]),
        button("Btn_Set", "Screens/BtnGear", (-40, -180), (120, 120), anchors="top-right", pivot=[1, 1]),
        node("Root_CurLevel", "top", (0, -210), (320, 130), [image("Screens/LevelBanner", None)], [
            label("Text_Level", "1", 84, (0, 4), (300, 120)),
        ]),
        *level_strip((0, -390)),
        # The left edge from 800 units down (from 450 in a landscape window) holds the SDK's widgets (sidebar,
        # shortcut, more games, icon ad): the wheel stands under the coin counter, clear of the level strip.
        button("Btn_lottery", "Screens/BtnWheel", (30, -190), (190, 190), anchors="top-left", pivot=[0, 1], children=[
            picture("circle", "Screens/WheelCircle", (0, 6), (150, 150)),
            picture("HD", "Screens/Badge", (-10, -10), (48, 48), anchors="top-right", active=True),
        ]),
        button("Btn_skin", "Screens/BtnShop", (-40, -40), (190, 190), anchors="right", pivot=[1, 0.5], children=[
            picture("HD", "Screens/Badge", (-10, -10), (48, 48), anchors="top-right", active=False),
        ]),
    ])


# ---- In-game HUD and pause ----

def ui_game():
    slots = [picture("Reset%d" % i, "Icon_Ball/NoReset", (-200 + 100 * i, 0), (84, 84)) for i in range(5)]
    return node("UI_Game", "stretch", children=[
        node("hand", "center", (0, -150), (170, 170), [image("Screens/Hand", None, aspect=True)]),
        button("Btn_pause", "Screens/BtnPause", (40, -50), (120, 120), anchors="top-left", pivot=[0, 1]),
        # The white level number and its label read on any sky over this pill.
        node("LevelPill", "top", (0, -80), (440, 104), [image("Screens/Pill", None)]),
        node("Root_CurLevel", "top", (-50, -80), (200, 76), [image(None, None, aspect=True)], [
            label("Text_Level", "1", 72, (160, 0), (120, 100), align="MiddleLeft"),
        ]),
        node("Slider_progress", "top", (0, -180), (720, 48), [image("Screens/ProgressBack", None)], [
            node("SliderBar", "stretch", comps=[image("Screens/ProgressFill", None, imageType="Filled",
                                                      fillMethod="Horizontal", fillAmount=0)],
                 offsetMin=[8, 8], offsetMax=[-8, -8]),
        ]),
        node("Root_Reset", "top", (0, -240), (530, 104), [image("Screens/PillWide", None)], slots, pivot=[0.5, 1]),
    ])


def ui_pause():
    return node("UI_Pause", "stretch", comps=[thumb_reach(TOP_WIDGETS)], children=[
        overlay(),
        node("Bg", "center", (0, 0), (860, 900), [image("Screens/PanelPause", None, raycast=True)], [
            picture("Ribbon", "Screens/Ribbon", (0, 380), (760, 170)),
            localized("Image", (0, 390), (600, 100)),
            picture("Glow", "Screens/Shine", (0, 120), (420, 420), color="#FFFFFFB0"),
            picture("Icon", "Icon_Ball/Ball_Classic", (0, 120), (250, 250)),
            button("Btn_continueGame", "Screens/BtnGreen", (0, -160), (600, 150), children=[
                picture("Play", "Screens/Play", (-210, 4), (84, 84)),
                localized("Tips", (40, 4), (380, 90)),
            ]),
            button("Btn_returnMain", "Screens/BtnBlue", (0, -330), (600, 150), children=[
                picture("Home", "Screens/Home", (-210, 4), (84, 84)),
                localized("Tips", (40, 4), (380, 90)),
            ]),
        ]),
    ])


# ---- Win and lose ----

def multiplier_bar():
    slots = []
    for i, m in enumerate([2, 3, 5, 3, 2]):
        slots.append(node("Slot%d" % i, "center", (-260 + 130 * i, 0), (124, 96),
                          [image("Screens/Slot5" if m == 5 else "Screens/Slot", None)],
                          [label("num", "x%d" % m, 46, box=(124, 90))]))
    slots.append(picture("arrows", "Screens/Arrow", (0, -86), (64, 64)))
    return node("Root_CoinMultiple", "center", (0, -130), (700, 110), None, slots)


def ui_game_win():
    return node("UI_GameWin", "stretch", comps=[thumb_reach(TOP_WIDGETS, hold_hidden=True, corner_widgets_only=True)], children=[
        overlay(DARK_OVERLAY),
        coin_counter(),
        *level_strip((0, 440), "center"),
        node("Root_Tips", "center", (0, 290), (800, 170), [image("Screens/Ribbon", None)], [
            localized("Image", (0, 10), (640, 100)),
        ]),
        node("Root_GetTips", "center", (0, 60), (600, 300), None, [
            picture("Shine", "Screens/Shine", (0, 40), (340, 340), color="#FFFFFFA0"),
            picture("Icon", "Icon_Ball/Ball_Classic", (0, 40), (180, 180)),
            picture("CoinIcon", "Public/Coin", (-100, -100), (90, 90)),
            label("Text_getCoin", "50", 72, (84, -100), (260, 100), "#FFE15AFF", align="MiddleLeft"),
        ]),
        multiplier_bar(),
        button("Btn_VideoGet", "Screens/BtnOrange", (0, -330), (600, 150), children=[
            picture("Video", "Screens/Video", (-210, 4), (96, 96)),
            localized("Image", (40, 4), (380, 90)),
        ]),
        node("Btn_Close", "center", (0, -478), (440, 110), [image(None, "#FFFFFF00", raycast=True), {"type": "Button"}],
             [localized("Image", (0, 0), (400, 80))]),
    ])


def ui_game_lose():
    return node("UI_GameLose", "stretch", comps=[thumb_reach(HUD_ROWS)], children=[
        overlay(),
        node("Root_Tips", "center", (0, 380), (800, 170), [image("Screens/RibbonGrey", None)], [
            localized("Image", (0, 10), (640, 100)),
        ]),
        picture("Revive", "Screens/Revive", (0, 170), (300, 220)),
        localized("Image", (0, -10), (760, 110)),
        button("Btn_VideoGet", "Screens/BtnOrange", (0, -200), (600, 150), children=[
            picture("Video", "Screens/Video", (-210, 4), (96, 96)),
            localized("Image", (40, 4), (380, 90)),
        ]),
        node("Btn_Close", "center", (0, -360), (440, 110), [image(None, "#FFFFFF00", raycast=True), {"type": "Button"}],
             [localized("Image", (0, 0), (400, 80))]),
    ])


# ---- Settings ----

def switch_row(label_name, button_name, y):
    """A text image on the left and the switch on the right; the knob "state" sits at x = +-70."""
    return [
        localized(label_name, (-170, y), (360, 96)),
        button(button_name, "UI_Set/SwitchBg", (200, y), (250, 100), children=[
            picture("state", "UI_Set/SwitchOn", (70, 0), (88, 88)),
        ]),
    ]


def ui_set():
    return node("UI_Set", "stretch", comps=[thumb_reach(TOP_WIDGETS)], children=[
        overlay(),
        node("Image_Bg", "center", (0, 0), (860, 800), [image("Screens/PanelSet", None, raycast=True)], [
            picture("Ribbon", "Screens/Ribbon", (0, 330), (760, 170)),
            localized("SettingTips", (0, 340), (600, 100)),
            *switch_row("Text_Music", "Btn_music", 130),
            *switch_row("Text_Sound", "Btn_sound", -40),
            *switch_row("Text_Haptic", "Btn_haptic", -210),
            button("Btn_close", "Screens/BtnClose", (-20, -20), (112, 112), anchors="top-right"),
        ]),
    ])


# ---- Shop and skin trial ----

def ui_shop():
    """No overlay: the playing scene behind shows the item large in the middle. Tabs under the top bar,
    the caption, the action button and the arrows at thumb height."""
    # The buttons sit above the space a bottom banner takes; the caption stands under the tabs, so nothing
    # covers the ball in the middle of the scene.
    action = (0, 330)
    wide = (540, 150)
    return node("UI_Shop", "stretch", children=[
        coin_counter(),
        button("Btn_addCoin", "Screens/BtnPlus", (396, -54), (104, 104), anchors="top-left", pivot=[0, 1]),
        button("Btn_return", "Screens/BtnBack", (-40, -50), (120, 120), anchors="top-right", pivot=[1, 1]),
        button("Btn_ball", "UI_Shop/SelectOn", (-175, -250), (330, 124), anchors="top", children=[
            localized("Image", (0, 4), (280, 84))]),
        button("Btn_skyBox", "UI_Shop/SelectOff", (175, -250), (330, 124), anchors="top", children=[
            localized("Image", (0, 4), (280, 84))]),
        node("Root_isGet", "top", (0, -400), (520, 100), None, [
            localized("YesGetTips", (0, 0), (520, 100)),
            localized("NoGetTips", (0, 0), (520, 100)),
        ]),
        button("Btn_last", "Screens/ArrowLast", (-405, action[1]), (150, 150), anchors="bottom"),
        button("Btn_next", "Screens/ArrowNext", (405, action[1]), (150, 150), anchors="bottom"),
        button("Btn_select", "Screens/BtnGreen", action, wide, anchors="bottom", children=[
            localized("Image", (0, 4), (380, 96))]),
        button("Btn_coinGet", "Screens/BtnYellow", action, wide, anchors="bottom", active=False, children=[
            picture("coin", "Public/Coin", (-130, 4), (92, 92)),
            label("price", "0", 70, (50, 4), (260, 110), "#7A3B00FF", align="MiddleLeft"),
        ]),
        button("Btn_videoGet", "Screens/BtnOrange", action, wide, anchors="bottom", active=False, children=[
            picture("Icon", "Screens/Video", (-190, 4), (96, 96)),
            localized("Video", (50, 4), (340, 90)),
        ]),
        node("Text_turntable", "bottom", action, (540, 110), [image(None, None, aspect=True)], active=False),
    ])


def ui_skin_trial():
    """A panel over the menu: the offered ball turning on its glow, the coins-of-price bar with the
    coin video beside it, buy and try."""
    fill_path = "Slider_progress/FillArea/Fill"
    return node("UI_SkinTrial", "stretch", comps=[thumb_reach(TOP_WIDGETS)], children=[
        overlay(),
        picture("Panel", "Screens/PanelAddCoin", (0, -40), (900, 1120), aspect=False),
        picture("Ribbon", "Screens/Ribbon", (0, 470), (760, 170)),
        localized("Title", (0, 480), (600, 100)),
        node("SkinBg", "center", (0, 190), (420, 420), None, [
            picture("Light", "Screens/Shine", (0, 0), (420, 420), color="#FFFFFFCC"),
            picture("BallIcon", "Icon_Ball/Ball_Ruby", (0, 0), (280, 280)),
        ]),
        node("Slider_progress", "center", (-50, -80), (560, 64),
             [image("Screens/ProgressBack", None), {"type": "Slider", "fillRect": fill_path, "interactable": False}], [
                 node("FillArea", "stretch", children=[
                     node("Fill", "stretch", comps=[image("Screens/ProgressFill", None)], sizeDelta=[0, 0]),
                 ], offsetMin=[8, 8], offsetMax=[-8, -8]),
                 label("TextBar", "0/0", 44, (0, 0), (400, 64)),
                 picture("EndIcon", "Public/Coin", (280, 0), (96, 96)),
             ]),
        button("Btn_addCoin", "Screens/BtnGreen", (330, -80), (150, 100), children=[
            picture("Video", "Screens/Video", (-30, 8), (64, 64)),
            label("num", "+1000", 30, (0, -26), (150, 40)),
        ]),
        button("Btn_purchaseSkin", "Screens/BtnYellow", (0, -250), (560, 150), children=[
            localized("Image", (0, 4), (380, 96)),
        ]),
        button("Btn_skinTrial", "Screens/BtnOrange", (0, -420), (560, 150), children=[
            picture("Video", "Screens/Video", (-190, 4), (96, 96)),
            localized("Image", (50, 4), (340, 90)),
        ]),
        button("Btn_close", "Screens/BtnClose", (395, 460), (112, 112)),
    ])


# ---- Loading screen ----

def localized_picture(name, key, pos, size, anchors="center"):
    """A text image that sets its own picture of the current language (no controller binds it)."""
    return node(name, anchors, pos, size, [image(None, None, aspect=True), {"type": "LocalizedPicture", "key": key}])


def ui_loading():
    """Sky and clouds, the ball and the game's name over the bar in a centred block that fits a
    landscape window, and the publisher's registration number, author and logo along the bottom."""
    return node("UI_Loading", "stretch", children=[
        node("Bg", "stretch", comps=[image("Screens/LoadingSky", None, raycast=True)]),
        node("CloudL", "top-left", (-60, -150), (420, 200), [image("Screens/Cloud", None, aspect=True)], pivot=[0, 1]),
        node("CloudR", "top-right", (60, -360), (340, 160), [image("Screens/Cloud", None, aspect=True)], pivot=[1, 1]),
        node("CloudB", "bottom-right", (-40, 250), (300, 140), [image("Screens/Cloud", None, aspect=True)],
             pivot=[1, 0]),
        node("Block", "center", (0, 20), (960, 720), children=[
            picture("Glow", "Screens/Shine", (0, 190), (440, 440), color="#FFFFFFC0"),
            picture("Ball", "Icon_Ball/Ball_Classic", (0, 190), (250, 250)),
            localized_picture("Title", "Loading/Title", (0, -30), (860, 170)),
            localized_picture("Hint", "Loading/Hint", (0, -275), (420, 70)),
        ]),
        # The bar is the screen's own child (the controller binds "Slider/SliderBar"), placed in the block.
        node("Slider", "center", (0, -170), (720, 48), [image("Screens/ProgressBack", None)], [
            node("SliderBar", "stretch", comps=[image("Screens/ProgressFill", None, imageType="Filled",
                                                      fillMethod="Horizontal", fillAmount=0)],
                 offsetMin=[8, 8], offsetMax=[-8, -8]),
        ]),
        node("Publisher", "bottom", (0, 40), (760, 130), pivot=[0.5, 0], children=[
            picture("Logo", "Icon_Ball/Ball_Classic", (0, 125), (90, 90), active=False),
            label("GameCode", "", 30, (0, 28), (760, 48), "#1D3557FF"),
            label("GameAuthor", "", 30, (0, -28), (760, 48), "#1D3557FF"),
        ]),
    ])


# ---- Chests ----

def table_rows(table):
    """The rows of a design table below data/Excels (after the header and the note record), as dicts."""
    import csv
    with open(os.path.join("data", "Excels", table + ".csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    return [dict(zip(rows[0], row)) for row in rows[2:] if row]


def skin_by_unlock(table, unlock_type):
    """The name of the last row of the ball or sky table unlocked by `unlock_type` (2 wheel, 3 chest)."""
    names = [row["name"] for row in table_rows(table) if row["unlock_type"] == str(unlock_type)]
    return names[-1]


def chest_cell(i):
    """Chest i of the 3x3 grid, row by row from the top left."""
    return (-280 + 280 * (i % 3), 250 - 250 * (i // 3))


def ui_open_box():
    """Nine chests on a treasure panel; each prize lies on its chest at scale 0 until the chest opens.
    The prizes come after the chests so that they draw over the opened chest, and take no clicks. The
    buttons stay above the space a bottom banner takes."""
    ball = "Icon_Ball/" + skin_by_unlock("balls", 3)
    keys = [picture("Key%d" % (i + 1), "Public/KeyOff", (-100 + 100 * i, 0), (84, 84)) for i in range(3)]
    chests = [button("Box%d" % i, "UI_OpenBox/BoxClose", chest_cell(i), (220, 220)) for i in range(9)]
    prizes = [node("Award%d" % i, "center", chest_cell(i), (220, 220), None, [
        picture("Icon", ball, (0, 10), (170, 170)),
        node("Coin", "center", (0, 0), (220, 220), None, [
            picture("coin", "Public/Coin", (0, 36), (110, 110)),
            label("num", "0", 58, (0, -60), (220, 80), GOLD_TEXT),
        ]),
    ], scale=[0, 0, 0]) for i in range(9)]
    return node("UI_OpenBox", "stretch", comps=[thumb_reach(TOP_WIDGETS, hold_hidden=True, corner_widgets_only=True)], children=[
        overlay(DARK_OVERLAY),
        coin_counter(),
        node("BoxBg", "center", (0, 200), (960, 1120), [image("Screens/PanelBox", None, raycast=True)], [
            node("Root_title", "center", (0, 500), (800, 170), [image("Screens/Ribbon", None)], [
                picture("bigAwardShine", "Screens/Shine", (-250, 14), (190, 190), color="#FFFFFFC0"),
                picture("bigAwardIcon", ball, (-250, 14), (130, 130)),
                localized("bigAwardTips", (70, 12), (420, 96)),
            ]),
            node("Root_Key", "center", (0, 345), (330, 104), [image("Screens/Pill", None)], keys),
            node("Root_box", "center", (0, -100), (840, 740), None, chests),
            node("Root_award", "center", (0, -100), (840, 740), None, prizes),
        ]),
        # Under the card, clear of its edge (the card ends at -360).
        node("TipsRoot", "center", (0, -418), (700, 90), None, [localized("tips", (0, 0), (700, 90))]),
        label("Text_gaiLv", "", 38, (0, -492), (900, 50), "#FFF6C8FF"),
        button("Btn_VideoGet", "Screens/BtnOrange", (0, -600), (600, 150), children=[
            picture("Video", "Screens/Video", (-210, 4), (96, 96)),
            localized("videoTips", (40, 4), (380, 90)),
        ]),
        node("Btn_close", "center", (0, -740), (440, 110), [image(None, "#FFFFFF00", raycast=True), {"type": "Button"}],
             [localized("Image", (0, 0), (400, 80))]),
    ])


# ---- Lucky wheel ----

def ui_turntable():
    """The wheel turns under a fixed pointer at its top. Sector i sits i steps counter-clockwise from the
    pointer, turned to face outwards, so that a clockwise turn (negative Z) by i steps brings it under
    the pointer. The ball and sky sectors show their prize's icon; every sector has its "+n" label."""
    rows = table_rows("Turntable")
    step = 360 / max(1, len(rows))
    ball = "Icon_Ball/" + skin_by_unlock("balls", 2)
    sky = "Icon_Sky/" + skin_by_unlock("skys", 2)
    sectors = []
    for i, row in enumerate(rows):
        a = math.radians(i * step)
        pos = (round(-math.sin(a) * 255, 2), round(math.cos(a) * 255, 2))
        prize = {"1": ball, "2": sky}.get(row["awardType"], "Public/Coin")
        big = row["awardType"] in ("1", "2")
        sectors.append(node("Sector%d" % i, "center", pos, (200, 240), None, [
            picture("Icon", prize, (0, 40 if big else 30), (130, 130) if big else (96, 96)),
            label("num", "+0", 44 if not big else 34, (0, -60), (200, 60), WHITE),
        ], rotation=[0, 0, round(i * step, 4)]))
    note = "抽奖说明：金币格子概率相同；第2次免费或第4次转动必得转盘皮肤，第3次免费或第6次转动必得转盘天空"
    return node("UI_Turntable", "stretch", comps=[thumb_reach(TOP_WIDGETS, hold_hidden=True, corner_widgets_only=True)], children=[
        overlay(DARK_OVERLAY),
        coin_counter(),
        picture("Ribbon", "Screens/Ribbon", (0, 730), (760, 170)),
        localized("Title", (0, 740), (600, 100)),
        picture("Glow", "Screens/Shine", (0, 110), (1000, 1000), color="#FFFFFF90"),
        node("Root_Turntable", "center", (0, 110), (840, 840), [image("Screens/Wheel", None)], sectors),
        picture("Hub", "Screens/WheelHub", (0, 110), (170, 170)),
        picture("Pointer", "Screens/WheelPointer", (0, 545), (130, 160)),
        node("Text_gaiLv", "center", (0, -365), (960, 110), [text(note, 34, "#FFF6C8FF", bold=False)]),
        button("Btn_start", "Screens/BtnOrange", (0, -530), (560, 150), children=[
            picture("Video", "Screens/Video", (-190, 4), (96, 96)),
            localized("Tips", (40, 4), (340, 90)),
        ]),
        # A button of its own under the start button, wide enough to hide the menu's start hint behind it.
        button("Btn_close", "Screens/BtnBlue", (0, -700), (600, 170), children=[localized("Image", (0, 4), (400, 80))]),
    ])


def ui_big_box():
    """The big chest on its turning glow, its meter under it, the reward (a coin pile) in its place once
    it opens; the button raises the meter."""
    keys = [picture("Key%d" % (i + 1), "Public/icon_key_off", (-100 + 100 * i, 0), (84, 84)) for i in range(3)]
    return node("UI_BigBox", "stretch", comps=CLEAR_OF_BANNER, children=[
        overlay(),
        coin_counter(),
        node("Root_Key", "top-right", (-40, -50), (330, 104), [image("Screens/Pill", None)], keys, pivot=[1, 1]),
        picture("Light", "Screens/Shine", (0, 160), (760, 760), color="#FFFFFFD0"),
        node("BoxRoot", "center", (0, 160), (420, 420), [image("UI_OpenBox/BoxClose", None, aspect=True)], [
            picture("MeterBack", "Screens/ProgressBack", (0, -290), (600, 56), aspect=False),
            node("MaskRoot", "center", (0, -290), (584, 40), [image("Screens/ProgressFill", None, imageType="Filled",
                                                                   fillMethod="Horizontal", fillAmount=0)]),
            label("Text_Value", "0%", 44, (0, -290), (300, 60)),
        ]),
        node("Root_GetAward", "center", (0, 160), (300, 260), [image("Screens/CoinPile", None, aspect=True)],
             active=False),
        button("Btn_VideoGet", "Screens/BtnOrange", (0, -420), (560, 150), children=[
            picture("Video", "Screens/Video", (-170, 4), (96, 96)),
            label("num", "+50%", 60, (50, 4), (300, 100)),
        ]),
        button("Btn_Close", "Screens/BtnClose", (-40, -200), (112, 112), anchors="top-right", pivot=[1, 1]),
    ])


SCREENS = [ui_loading, ui_tips, ui_coin_tween, ui_add_coin, ui_main, ui_game, ui_pause, ui_game_win, ui_game_lose,
           ui_set, ui_shop, ui_skin_trial, ui_open_box, ui_turntable, ui_big_box]


if __name__ == "__main__":
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root (no %s)" % OUT)
    for make in SCREENS:
        write(keep_clear_of_notches(make()))
