#!/usr/bin/python3
"""Renders the SDK's consent art and writes its templates:

- the privacy images the file server serves, from our own privacy text (tools/art/privacy/privacy_policy.txt):
  7 portrait pages "p_1".."p_7" and 5 landscape pages "h_1".."h_5", below
  data/OrvoConfig/FileServer/file/privacy/kyx/privacyImg/ (the default file-server base of the settings);
- the panel's sprites (data/OrvoConfig/Images/): the dialog backgrounds and buttons, drawn at the size they
  have on the 1080x1920 design canvas;
- the templates data/OrvoConfig/Prefabs/PrivacyPanel.prefab (main page, check page, privacy page, user
  agreement page from tools/art/privacy/user_agreement.txt) and PrivacyWidget.prefab.

Deterministic: run it from the repository root and commit the outputs.
Usage: tools/art/privacy_art.py [DATA_DIR]
"""
import json
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SS = 4  # supersampling of shapes

INK = (38, 44, 56, 255)
SOFT_INK = (96, 104, 120, 255)
ACCENT = (33, 150, 243, 255)
GREEN = (46, 170, 90, 255)
GREY = (150, 158, 170, 255)
PAPER = (255, 255, 255, 255)
PAGE_TINT = (246, 248, 251, 255)


def font(size):
    return ImageFont.truetype(FONT_FILE, size, index=0)


# ---- Privacy images ----

def read_blocks(path):
    """(kind, text) blocks: '# ' title, '## ' heading, else a paragraph."""
    blocks = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.startswith("## "):
                blocks.append(("heading", line[3:]))
            elif line.startswith("# "):
                blocks.append(("title", line[2:]))
            else:
                blocks.append(("para", line))
    return blocks


def wrap(text, fnt, width):
    """Lines of at most `width` pixels, breaking anywhere (CJK) but keeping closing punctuation on the line."""
    lines, line = [], ""
    for ch in text:
        if fnt.getlength(line + ch) <= width or (ch in "，。、；：！？）》”" and line):
            line += ch
        else:
            lines.append(line)
            line = ch
    if line:
        lines.append(line)
    return lines


STYLES = {"title": (1.45, INK), "heading": (1.12, INK), "para": (1.0, SOFT_INK)}


def layout_lines(blocks, base, width):
    """Every rendered line as (size, colour, text, gap_before)."""
    out = []
    for kind, text in blocks:
        scale, ink = STYLES[kind]
        size = round(base * scale)
        gap = base * (0.9 if kind != "para" else 0.35)
        for i, line in enumerate(wrap(text, font(size), width)):
            out.append((size, ink, line, gap if i == 0 else 0))
    return out


def paginate(lines, pages):
    """Splits the lines into exactly `pages` runs of about equal height, only between paragraphs (a page
    never ends inside a sentence) and never right after a heading (it stays with its text)."""
    heights = [l[0] * 1.55 + l[3] for l in lines]
    # Where a page may end: before a block's first line (a gap before it), unless a heading or the title
    # (drawn in INK) ends the page.
    cuts, acc = [], 0.0
    for i in range(1, len(lines)):
        acc += heights[i - 1]
        if lines[i][3] > 0 and not (lines[i - 1][1] == INK and lines[i - 1][3] > 0):
            cuts.append((i, acc))
    total = sum(heights)
    chosen, last = [], 0
    for k in range(1, pages):
        target = total * k / pages
        options = [c for c in cuts if c[0] > last]
        # Leave enough cuts for the pages still to come.
        options = options[:max(0, len(options) - (pages - 1 - k))]
        if not options:
            sys.exit(f"privacy text: too few paragraphs for {pages} pages")
        best = min(options, key=lambda c: abs(c[1] - target))
        chosen.append(best[0])
        last = best[0]
    bounds = [0] + chosen + [len(lines)]
    runs = [lines[a:b] for a, b in zip(bounds, bounds[1:])]
    if any(run[0][3] == 0 for run in runs):
        sys.exit("privacy text: a page would start inside a paragraph")
    return runs


def render_pages(out_dir, prefix, pages, width, base):
    blocks = read_blocks(os.path.join(HERE, "privacy", "privacy_policy.txt"))
    margin = round(width * 0.07)
    lines = layout_lines(blocks, base, width - 2 * margin)
    runs = paginate(lines, pages)
    height = math.ceil(max(sum(l[0] * 1.55 + l[3] for l in run) for run in runs) + 2 * margin + base * 1.6)
    for number, run in enumerate(runs, 1):
        img = Image.new("RGBA", (width, height), PAPER)
        draw = ImageDraw.Draw(img)
        y = margin
        for size, ink, text, gap in run:
            y += gap if y > margin else 0
            draw.text((margin, y), text, font=font(size), fill=ink)
            y += size * 1.55
        foot = f"{number} / {pages}"
        ff = font(round(base * 0.8))
        draw.line((margin, height - margin - base * 0.9, width - margin, height - margin - base * 0.9),
                  fill=(225, 229, 236, 255), width=2)
        draw.text((width - margin - ff.getlength(foot), height - margin - base * 0.6), foot, font=ff, fill=GREY)
        img.save(os.path.join(out_dir, f"{prefix}{number}.png"), optimize=True)


# ---- Sprites ----

def rounded(w, h, radius, fill, outline=None):
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius * SS, fill=fill,
                        outline=outline, width=3 * SS if outline else 0)
    return big.resize((w, h), Image.LANCZOS)


def pill(w, h, top, bottom):
    """A button: a vertical gradient in a rounded shape with a soft lower lip."""
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), h * SS // 2, fill=255)
    grad = Image.new("RGBA", (w * SS, h * SS))
    gd = ImageDraw.Draw(grad)
    for y in range(h * SS):
        t = y / (h * SS - 1)
        gd.line((0, y, w * SS, y), fill=tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    img.paste(grad, (0, 0), mask)
    return img.resize((w, h), Image.LANCZOS)


SPRITES = {
    "PanelBg": lambda: rounded(900, 980, 44, PAPER),
    "CheckBg": lambda: rounded(900, 780, 44, PAPER),
    "CompanyBg": lambda: rounded(940, 250, 28, PAGE_TINT, outline=(222, 228, 236, 255)),
    "BtnAgree": lambda: pill(380, 110, (76, 200, 118), (38, 150, 80)),
    "BtnRefuse": lambda: pill(380, 110, (196, 202, 212), (150, 158, 170)),
    "BtnBack": lambda: pill(150, 68, (90, 170, 245), (33, 120, 220)),
    "WidgetBg": lambda: rounded(340, 64, 32, (255, 255, 255, 200)),
}


# ---- Templates ----

UI = 5
SIMHEI = "Fonts/SIMHEI"


def node(name, rect, components=(), children=(), active=True):
    if rect.get("anchors", "").startswith("stretch") and not {"sizeDelta", "offsetMin", "offsetMax"} & rect.keys():
        rect = dict(rect, sizeDelta=[0, 0])  # exactly the parent's size (the default size adds 100 units)
    n = {"name": name, "layer": UI, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def text(value, size, colour="#262C38FF", align="MiddleCenter", **extra):
    t = {"type": "Text", "text": value, "font": SIMHEI, "fontSize": size, "alignment": align, "color": colour,
         "raycastTarget": False}
    t.update(extra)
    return t


def image(sprite=None, colour="#FFFFFFFF", raycast=True):
    i = {"type": "Image", "color": colour}
    if sprite:
        i["sprite"] = "OrvoConfig/Images/" + sprite
    if not raycast:
        i["raycastTarget"] = False
    return i


def button(name, rect, sprite, label, size=40, colour="#FFFFFFFF", active=True):
    """A button with the SDK's press animation."""
    return node(name, rect, [image(sprite), {"type": "Button"}, {"type": "ButtonScale"}],
                [node("Label", {"anchors": "stretch"}, [text(label, size, colour)])], active=active)


def at(anchors, pos, size, pivot=None):
    r = {"anchors": anchors, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


MAIN_TEXT = ("欢迎来到 Rail Roller！我们非常重视您的个人信息与隐私保护。在您开始游戏前，请仔细阅读"
             "《隐私政策》与《用户协议》，了解我们如何处理游戏进度、设备标识与游戏事件。\n\n"
             "点击“同意并继续”即表示您已阅读并同意上述协议的全部内容。")
CHECK_TEXT = ("我们需要您同意《隐私政策》与《用户协议》后才能为您提供游戏服务。\n\n"
              "您可以先阅读协议内容再做决定。若不同意，游戏将会退出，您的游戏进度不受影响。")


def desc_page(name, title, content_children, extra_children=()):
    """A full-screen description page: a header with the title and "BtnClose", a loading text and the scroll
    view "ContentScoView" (its content holds `content_children`). Sizes are screen pixels; the header is scaled
    to the screen by the panel."""
    header = node("Header", at("top", [0, 0], [1080, 132], [0.5, 1]), [image(colour="#FFFFFFFF")], [
        node("Title", {"anchors": "stretch"}, [text(title, 46)]),
        button("BtnClose", at("right", [-36, 0], [150, 68], [1, 0.5]), "BtnBack", "返回", 32),
        node("Rule", at("stretch-bottom", [0, 0], [0, 3], [0.5, 0]), [image(colour="#E1E5ECFF", raycast=False)]),
    ])
    scroll = node("ContentScoView", {"anchors": "stretch", "offsetMin": [0, 0], "offsetMax": [0, -120]}, [
        image(colour="#F6F8FBFF"),
        {"type": "ScrollRect", "content": f"{name}/ContentScoView/Viewport/Content",
         "viewport": f"{name}/ContentScoView/Viewport",
         "horizontal": False, "vertical": True, "movementType": "Clamped"},
    ], [node("Viewport", {"anchors": "stretch", "offsetMin": [0, 0], "offsetMax": [0, -16]},
             [image(colour="#FFFFFF01"), {"type": "Mask", "showMaskGraphic": False}],
             [node("Content", {"anchors": "stretch-top", "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                   content_children)])])
    loading = node("LoadingText", at("center", [0, 0], [600, 80]), [text("加载中…", 34, "#8A93A3FF")])
    return node(name, {"anchors": "stretch"}, [image(colour="#F6F8FBFF")],
                [scroll, loading, *extra_children, header], active=False)


def agreement_lines(width_chars=24):
    """The user agreement's lines, hidden until revealed; heights fit the wrapped text on the 1080 design
    canvas (the column is scaled to the screen by the panel)."""
    lines = []
    fnt = font(34)
    with open(os.path.join(HERE, "privacy", "user_agreement.txt"), encoding="utf-8") as f:
        paragraphs = [l.strip() for l in f if l.strip()]
    for i, para in enumerate(paragraphs):
        if para.startswith("# "):
            lines.append(node(f"Line{i}", at("top", [0, 0], [960, 80]), [text(para[2:], 44, align="MiddleCenter")],
                              active=False))
            continue
        # "subject" and "[具体公司名]" become the company name, at most about as long as the placeholder
        shown = para.replace("subject", "运营主体名称").replace("[具体公司名]", "运营主体名称")
        rows = len(wrap(shown, fnt, 960))
        lines.append(node(f"Line{i}", at("top", [0, 0], [960, math.ceil(rows * 34 * 1.5 + 10)]),
                          [text(para, 34, "#4A5262FF", align="UpperLeft", lineSpacing=1.2)], active=False))
    return lines


def panel_template():
    main = node("MainPanel", at("center", [0, 0], [900, 980]), [image("PanelBg")], [
        node("Title", at("top", [0, -60], [820, 80], [0.5, 1]), [text("用户协议与隐私政策", 52)]),
        node("Body", at("top", [0, -170], [780, 420], [0.5, 1]),
             [text(MAIN_TEXT, 36, "#4A5262FF", align="UpperLeft", lineSpacing=1.25)]),
        button("privacyBtn", at("top", [-190, -610], [340, 70], [0.5, 1]), None, "《隐私政策》", 38, "#2196F3FF"),
        button("userAgreeBtn", at("top", [190, -610], [340, 70], [0.5, 1]), None, "《用户协议》", 38, "#2196F3FF"),
        button("BtnCancel", at("bottom", [-200, 70], [360, 110], [0.5, 0]), "BtnRefuse", "不同意", 42),
        button("BtnOK", at("bottom", [200, 70], [360, 110], [0.5, 0]), "BtnAgree", "同意并继续", 42),
    ])
    for b in main["children"]:
        if b["name"] in ("privacyBtn", "userAgreeBtn"):
            b["components"][0]["color"] = "#FFFFFF00"  # a text link: the button's picture is invisible
    check = node("CheckPanel", at("center", [0, 0], [900, 780]), [image("CheckBg")], [
        node("Title", at("top", [0, -56], [820, 80], [0.5, 1]), [text("温馨提示", 52)]),
        node("Body", at("top", [0, -166], [780, 330], [0.5, 1]),
             [text(CHECK_TEXT, 36, "#4A5262FF", align="UpperLeft", lineSpacing=1.25)]),
        button("privacyBtn", at("top", [0, -500], [340, 64], [0.5, 1]), None, "《隐私政策》", 36, "#2196F3FF"),
        button("BtnCancel", at("bottom", [-200, 56], [360, 110], [0.5, 0]), "BtnRefuse", "不同意并退出", 40),
        button("BtnOK", at("bottom", [200, 56], [360, 110], [0.5, 0]), "BtnAgree", "同意并继续", 42),
    ])
    check["children"][2]["components"][0]["color"] = "#FFFFFF00"
    company = node("CompanyInfo", at("top", [0, 0], [940, 250], [0.5, 1]), [image("CompanyBg", raycast=False)], [
        node("subject", at("top", [0, -30], [860, 56], [0.5, 1]), [text("运营主体：{0}", 34, align="MiddleLeft")]),
        node("contact", at("top", [0, -96], [860, 56], [0.5, 1]), [text("联系方式：{0}", 34, align="MiddleLeft")]),
        node("address", at("top", [0, -162], [860, 56], [0.5, 1]), [text("联系地址：{0}", 34, align="MiddleLeft")]),
    ], active=False)
    btn_view = node("BtnView", at("top", [0, 0], [900, 150], [0.5, 1]), [], [
        button("BtnCancel", at("left", [20, 0], [380, 110], [0, 0.5]), "BtnRefuse", "不同意", 42),
        button("BtnOK", at("right", [-20, 0], [380, 110], [1, 0.5]), "BtnAgree", "同意并继续", 42),
    ], active=False)
    # The image column and the agreement column are as high as their shown children (Scroll_V), so the
    # scroll views end with their last picture or line.
    privacy = desc_page("PrivacyDesc", "隐私政策",
                        [node("image", at("top", [0, 0], [0, 0], [0.5, 1]), [{"type": "Scroll_V"}])],
                        [company, btn_view])
    txt = node("txt", {"anchors": "top", "pivot": [0.5, 1], "anchoredPosition": [0, -24], "sizeDelta": [960, 0]},
               [{"type": "VerticalLayoutGroup", "spacing": 18, "childControlWidth": True},
                {"type": "Scroll_V", "spacing": 18}], agreement_lines())
    agreement = desc_page("UserAgreeDesc", "用户协议", [txt])
    return {
        "name": "PrivacyPanel", "layer": UI, "rect": {"anchors": "stretch", "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "color": "#0B1220B8"}, {"type": "PrivacyPanel"}],
        "children": [main, check, privacy, agreement],
    }


def widget_template():
    return {
        "name": "PrivacyWidget", "layer": UI, "rect": {"anchors": "center", "sizeDelta": [340, 64]},
        "components": [{"type": "PrivacyWidget"}],
        "children": [node("Btn", {"anchors": "stretch"}, [image("WidgetBg"), {"type": "Button"}, {"type": "ButtonScale"}],
                          [node("Text", {"anchors": "stretch"}, [text("《隐私协议》", 30, "#000000FF")])])],
    }


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "data")
    images = os.path.join(data, "OrvoConfig", "FileServer", "file", "privacy", "kyx", "privacyImg")
    sprites = os.path.join(data, "OrvoConfig", "Images")
    prefabs = os.path.join(data, "OrvoConfig", "Prefabs")
    for d in (images, sprites, prefabs):
        os.makedirs(d, exist_ok=True)
    render_pages(images, "p_", 7, 640, 26)
    render_pages(images, "h_", 5, 1200, 26)
    for name, draw in SPRITES.items():
        draw().save(os.path.join(sprites, name + ".png"), optimize=True)
    write_json(os.path.join(prefabs, "PrivacyPanel.prefab"), panel_template())
    write_json(os.path.join(prefabs, "PrivacyWidget.prefab"), widget_template())


if __name__ == "__main__":
    main()
