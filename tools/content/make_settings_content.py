#!/usr/bin/env python3
"""Writes the settings screen's layout (SettingsForm) and its sprites in the "Settings" sprite
collection (the gear, the slider's track and handle). Run from the repository root; the output is
committed."""

import json
import math
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
BROWN = "#4a2c12"
ROW_TOP = 400   # y of the first row, from the body's centre
ROW_STEP = 84

# (name, label, kind): a slider, or a button whose text the form sets.
ROWS = [
    ("Music", "MUSIC", "slider"),
    ("Sound", "SOUND", "slider"),
    ("Notation", "NUMBERS", "toggle"),
    ("Motion", "REDUCED MOTION", "toggle"),
    ("WindowMode", "WINDOW", "toggle"),
    ("FrameCap", "FRAME CAP", "toggle"),
    ("Vsync", "VERTICAL SYNC", "toggle"),
]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), **extra):
    r = {"type": "RectTransform", "anchor": list(anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    r.update(extra)
    return r


def text(value, size=30, color=BROWN, bold=False, align=None, outline=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if bold:
        t["font"] = "bold"
    if align:
        t["align"] = align
        t["wrap"] = True
    if outline:
        t["outline"] = 4
        t["outlineColor"] = outline
    return t


def node(name, components, children=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    return n


def button(name, pos, size, label, sprite="Common#button_green", font=30, outline="#2d5a12"):
    return node(name, [rect(size=size, pos=pos), {"type": "Image", "sprite": "UI/Sprites/" + sprite, "imageType": "sliced"},
                       {"type": "Button", "pressScale": 0.94}],
                [node("Label", [{"type": "RectTransform", "stretch": True},
                                text(label, font, "#ffffff", True, outline=outline)])])


def slider(name, pos):
    return node(name, [rect(size=(300, 40), pos=pos),
                       {"type": "Image", "sprite": "UI/Sprites/Common#bar_back", "imageType": "sliced"},
                       {"type": "Slider", "fill": "Fill", "handle": "Handle", "minValue": 0, "maxValue": 1,
                        "value": 1, "interactable": True}],
                [node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
                               {"type": "Image", "sprite": "UI/Sprites/Common#bar_fill", "imageType": "sliced",
                                "raycastTarget": False}]),
                 node("Handle", [rect(anchor=(1, 0.5), size=(56, 16)),
                                 {"type": "Image", "sprite": "UI/Sprites/Settings#handle", "raycastTarget": False}])])


def rows():
    out = []
    for i, (name, label, kind) in enumerate(ROWS):
        y = ROW_TOP - i * ROW_STEP
        out.append(node(name + "Label", [rect(size=(300, 70), pos=(-150, y)), text(label, 30, BROWN, True, "left")]))
        if kind == "slider":
            out.append(slider(name, (150, y)))
        else:
            out.append(button(name, (150, y), (300, 70), "", "Common#button_yellow", 28, "#8a5a00"))
    return out


def settings_form():
    save_y = ROW_TOP - len(ROWS) * ROW_STEP
    body = rows() + [
        node("Title", [rect(size=(600, 90), pos=(0, 530)), text("SETTINGS", 52, "#ffd23a", True, outline=BROWN)]),
        button("Close", (290, 535), (84, 84), "X", "Common#button_yellow", 40, "#8a5a00"),
        node("SaveLabel", [rect(size=(300, 70), pos=(-150, save_y)), text("SAVE", 30, BROWN, True, "left")]),
        button("Export", (70, save_y), (140, 70), "EXPORT", "Common#button_green", 26),
        button("Import", (230, save_y), (140, 70), "IMPORT", "Common#button_green", 26),
        node("Status", [rect(size=(600, 60), pos=(0, save_y - 62)), text("", 22, BROWN, align="center")]),
        node("KeysTitle", [rect(size=(600, 50), pos=(0, save_y - 105)), text("KEYS", 30, BROWN, True, "left")]),
        node("Keys", [rect(size=(600, 200), pos=(0, save_y - 215)), text("", 22, BROWN, align="left")]),
        button("Statistics", (0, -548), (340, 76), "STATISTICS", "Common#button_green", 34),
    ]
    return {
        "name": "SettingsForm",
        "components": [
            {"type": "RectTransform", "stretch": True},
            {"type": "Canvas", "sortingOrder": 0},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "SettingsForm"},
            {"type": "UIBindList", "elements": [
                "Body/Close", "Body/Music", "Body/Sound", "Body/Notation", "Body/Notation/Label",
                "Body/Motion", "Body/Motion/Label", "Body/WindowMode", "Body/WindowMode/Label",
                "Body/FrameCap", "Body/FrameCap/Label", "Body/Vsync", "Body/Vsync/Label",
                "Body/Export", "Body/Import", "Body/Status", "Body/Keys", "Body/Statistics"]},
        ],
        "children": [
            node("Shade", [{"type": "RectTransform", "stretch": True},
                           {"type": "Image", "sprite": "UI/Sprites/Hud#shade", "color": "#000000c0"}]),
            node("Body", [rect(size=(680, 1200)), {"type": "Image", "sprite": "UI/Sprites/Common#panel", "imageType": "sliced"}],
                 body),
        ],
    }


STAT_ROWS = ["TIME PLAYED", "LEVELS FINISHED", "BEST LEVEL TIME", "LOGS DELIVERED", "GOLD EARNED",
             "  IN THIS THEME", "DIAMONDS EARNED", "  IN THIS THEME", "WOOD EARNED", "  IN THIS THEME",
             "CHARACTERS MERGED", "BOOSTS", "VIDEOS WATCHED", "BOSSES FELLED", "AREAS BUILT"]


def statistics_form():
    lines = len(STAT_ROWS)
    height = lines * 48
    column = {"type": "RectTransform", "anchor": [0.5, 0.5], "sizeDelta": [400, height]}
    return {
        "name": "StatisticsForm",
        "components": [
            {"type": "RectTransform", "stretch": True},
            {"type": "Canvas", "sortingOrder": 0},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "StatisticsForm"},
            {"type": "UIBindList", "elements": ["Body/Close", "Body/Labels", "Body/Values"]},
        ],
        "children": [
            node("Shade", [{"type": "RectTransform", "stretch": True},
                           {"type": "Image", "sprite": "UI/Sprites/Hud#shade", "color": "#000000b0"}]),
            node("Body", [rect(size=(660, height + 260)),
                          {"type": "Image", "sprite": "UI/Sprites/Common#panel", "imageType": "sliced"}], [
                node("Title", [rect(size=(560, 90), pos=(0, height / 2 + 70)),
                               text("STATISTICS", 48, "#ffd23a", True, outline=BROWN)]),
                button("Close", (275, height / 2 + 75), (80, 80), "X", "Common#button_yellow", 38, "#8a5a00"),
                node("Labels", [dict(column, anchoredPosition=[-90, -20]),
                                dict(text("\n".join(STAT_ROWS), 26, BROWN, True, "left"), lineSpacing=1.25)]),
                node("Values", [dict(column, sizeDelta=[200, height], anchoredPosition=[190, -20]),
                                dict(text("", 26, "#2d5a12", True, "right"), lineSpacing=1.25)]),
            ]),
        ],
    }


def gear_points(cx, cy, outer, inner, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = outer if i % 4 in (1, 2) else inner
        pts.append([round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)])
    return pts


def sprites():
    return {
        "sprites": [
            {"name": "gear", "size": [96, 96],
             "shapes": [{"shape": "circle", "radius": 44, "fill": {"top": "#ffe066", "bottom": "#f0a81c"},
                         "outline": 5, "outlineColor": "#8a5a00"},
                        {"shape": "polygon", "points": gear_points(48, 48, 31, 23, 8), "fill": BROWN},
                        {"shape": "circle", "center": [48, 48], "radius": 10, "fill": "#f7c948"}]},
            {"name": "handle", "size": [64, 64],
             "shapes": [{"shape": "circle", "radius": 28, "fill": {"top": "#ffffff", "bottom": "#e0d6c2"},
                         "outline": 4, "outlineColor": BROWN}]},
        ],
    }


def main():
    (ASSETS / "UI/UIForms/SettingsForm.json").write_text(json.dumps(settings_form(), indent=1) + "\n")
    (ASSETS / "UI/UIForms/StatisticsForm.json").write_text(json.dumps(statistics_form(), indent=1) + "\n")
    (ASSETS / "UI/Sprites/Settings.json").write_text(json.dumps(sprites(), indent=1) + "\n")


if __name__ == "__main__":
    main()
