#!/usr/bin/env python3
"""Writes the craft screen's forms: the craft form, the build dialog and its task row, the area
list with its rows, the area complete dialog, the flying wood piece, the build guide and the
"CraftBuildSprites" collection (task icons and area pictures).

Run from the repository root: python3 tools/content/make_craft_forms.py
"""

import csv
import json
import os

# Layout helpers shared with the map's forms (the script's folder is on the import path).
from make_map_content import image, node, rect, text

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
W = 720


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def button(name, pos, size, sprite, label, label_size=34, outline="#1f5a17", anchor=(0.5, 0.5), icon=None):
    kids = [node("Label", [rect(pos=(22 if icon else 0, 0), size=(size[0] - 20, size[1])), text(label, label_size, "#ffffff", 5, outline)])]
    if icon:
        kids.insert(0, node("Icon", [rect(pos=(-size[0] / 2 + 44, 0), size=(56, 56)), image(icon, raycastTarget=False)]))
    return node(name, [rect(anchor=anchor, pos=pos, size=size), image(sprite, imageType="sliced"),
                       {"type": "Button", "pressScale": 0.93}], kids)


def badge(name, pos, active=False):
    return node(name, [rect(anchor=(1, 1), pos=pos, size=(50, 50)), image("UI/Sprites/Hud#marker_dot", raycastTarget=False)],
                [node("Count", [rect(stretch=True), text("1", 26, "#ffffff", 3, "#7a1010")])], active)


def amount(name, icon, color, x):
    return node(name, [rect(anchor=(0.5, 0.5), pos=(x, -6), size=(220, 70)),
                       image("UI/Sprites/Hud#pill", imageType="sliced", raycastTarget=False)],
                [node("Icon", [rect(anchor=(0, 0.5), pos=(20, 0), size=(72, 72)),
                               image("UI/Sprites/Common#" + icon, raycastTarget=False),
                               {"type": "ClipPlayer", "clips": ["UI/Animations/MapIconPop"], "playAutomatically": False}]),
                 node("Amount", [rect(pos=(24, 0), size=(150, 60)), text("0", 38, color)]),
                 node("Add", [rect(pos=(24, -62), size=(200, 50)), text("", 34, color)])])


def shade():
    return node("Shade", [rect(stretch=True), image("UI/Sprites/Hud#shade", color="#00000099")])


def block():
    return node("EventBlock", [rect(stretch=True), image("UI/Sprites/Hud#shade", color="#00000000")], active=False)


def root(name, binds, children, extra=()):
    return node(name, [rect(stretch=True), {"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasGroup"},
                       {"type": "GraphicRaycaster"}, dict({"type": name}, **dict(extra)),
                       {"type": "UIBindList", "elements": binds}], children)


# --- the craft screen -----------------------------------------------------------------------------
def craft_form():
    # The bars are anchored to the screen's edges; at anchored (0, 0) they sit just outside it.
    top = node("Top", [rect(anchor=(0.5, 1), pos=(0, -150), size=(W, 150), pivot=(0.5, 0)),
                       image("UI/Sprites/Map#top_bar", raycastTarget=False)],
               [node("Back", [rect(anchor=(0, 0.5), pos=(70, -4), size=(96, 96)), image("UI/Sprites/Map#btn_back"),
                              {"type": "Button", "pressScale": 0.9}]),
                amount("Wood", "icon_wood", "#ffcf8a", 20),
                amount("Diamond", "icon_diamond", "#5ee7ff", 250)])
    bottom = node("Bottom", [rect(anchor=(0.5, 0), pos=(0, 190), size=(W, 190), pivot=(0.5, 1))],
                  [node("Areas", [rect(pos=(-165, 0), size=(260, 120)), image("UI/Sprites/Common#button_yellow", imageType="sliced"),
                                  {"type": "Button", "pressScale": 0.93}],
                        [node("Icon", [rect(pos=(-80, 4), size=(70, 70)), image("UI/Sprites/Hud#icon_map", raycastTarget=False)]),
                         node("Label", [rect(pos=(30, 0), size=(170, 80)), text("AREAS", 36, "#ffffff", 5, "#8a5a00")]),
                         badge("Hint", (-6, -6))]),
                   node("Build", [rect(pos=(165, 0), size=(260, 120)), image("UI/Sprites/Common#button_green", imageType="sliced"),
                                  {"type": "Button", "pressScale": 0.93}],
                        [node("Icon", [rect(pos=(-80, 4), size=(70, 70)), image("UI/Sprites/Hud#icon_craft", raycastTarget=False)]),
                         node("Label", [rect(pos=(30, 0), size=(170, 80)), text("BUILD", 36, "#ffffff", 5, "#1f5a17")]),
                         node("GuideArea", [rect(stretch=True)]),
                         badge("Hint", (-6, -6))])])
    close_area = button("CloseArea", (0, 300), (300, 110), "UI/Sprites/Common#button_green", "DONE", 40, anchor=(0.5, 0))
    close_area["active"] = False
    background = node("Background", [rect(stretch=True)],
                      [node("Left", [rect(anchor=(0, 0.5), size=(0, 0))]),
                       node("Right", [rect(anchor=(1, 0.5), size=(0, 0))]),
                       top, bottom, close_area])
    binds = ["Background/Bottom/Areas", "Background/Top/Back", "Background/Bottom/Build", "Background/CloseArea",
             "Background/Top/Diamond/Icon", "Background/Top/Wood/Icon", "EventBlock", "Background/Bottom/Areas/Hint",
             "Background", "Background/Bottom", "Background/Bottom/Build/GuideArea", "Background/Bottom/Build/Hint",
             "Background/Top/Diamond/Icon", "Background/Left", "Background/Right", "Background/Top",
             "Background/Top/Wood/Icon", "Background/Bottom/Areas/Hint/Count", "Background/Bottom/Build/Hint/Count",
             "Background/Top/Diamond/Add", "Background/Top/Diamond/Amount", "Background/Top/Wood/Add",
             "Background/Top/Wood/Amount"]
    return root("CraftForm", binds, [background, block()])


# --- the build dialog -----------------------------------------------------------------------------
def slider(name, pos, size):
    return node(name, [rect(pos=pos, size=size), image("UI/Sprites/Common#bar_back", imageType="sliced", raycastTarget=False),
                       {"type": "Slider", "fill": "Fill", "minValue": 0, "maxValue": 1, "value": 0}],
                [node("Fill", [rect(stretch=True), image("UI/Sprites/Common#bar_fill", imageType="sliced", raycastTarget=False)])])


def build_form():
    dialog = node("Dialog", [rect(pos=(0, 40), size=(660, 760)), image("UI/Sprites/Common#panel", imageType="sliced")],
                  [node("Title", [rect(anchor=(0.5, 1), pos=(0, -10), size=(560, 100)),
                                  image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                        [node("Label", [rect(stretch=True), text("BUILD", 44, "#ffffff", 5, "#7a1f14")])]),
                   node("Close", [rect(anchor=(1, 1), pos=(-20, -20), size=(84, 84)), image("UI/Sprites/Map#btn_back"),
                                  {"type": "Button", "pressScale": 0.9}]),
                   slider("Progress", (-40, 210), (440, 44)),
                   node("ProgressText", [rect(pos=(-40, 210), size=(200, 44)), text("0%", 30, "#ffffff", 4, "#1f5a17")]),
                   node("Reward", [rect(pos=(230, 210), size=(140, 70))],
                        [node("Icon", [rect(pos=(-40, 0), size=(60, 60)), image("UI/Sprites/Common#icon_diamond", raycastTarget=False)]),
                         node("Amount", [rect(pos=(25, 0), size=(90, 50)), text("0", 32, "#5ee7ff")])]),
                   node("Wood", [rect(pos=(0, 130), size=(240, 64)), image("UI/Sprites/Hud#pill", imageType="sliced", raycastTarget=False)],
                        [node("Icon", [rect(anchor=(0, 0.5), pos=(24, 0), size=(64, 64)), image("UI/Sprites/Common#icon_wood", raycastTarget=False),
                                       {"type": "ClipPlayer", "clips": ["UI/Animations/MapIconPop"], "playAutomatically": False}]),
                         node("Amount", [rect(pos=(20, 0), size=(160, 56)), text("0", 34, "#ffcf8a")]),
                         node("Add", [rect(pos=(20, -50), size=(200, 44)), text("", 30, "#ffcf8a")])]),
                   node("Tasks", [rect(anchor=(0.5, 1), pos=(0, -330), size=(620, 330), pivot=(0.5, 1))])])
    binds = ["Dialog/Close", "Dialog/Wood/Icon", "Dialog/Progress", "Dialog", "EventBlock", "Dialog/Tasks",
             "Dialog/Wood/Icon", "Dialog/Reward/Amount", "Dialog/ProgressText", "Dialog/Wood/Add", "Dialog/Wood/Amount"]
    return root("CraftBuildForm", binds, [shade(), dialog, block()])


def build_item():
    # The name and the price start 25 px right of the icon's disc (it ends at 140).
    bg = node("Background", [rect(stretch=True), image("UI/Sprites/Common#panel", imageType="sliced", color="#fff4dcff"),
                             {"type": "CanvasGroup"}],
              [node("IconBack", [rect(anchor=(0, 0.5), pos=(80, 0), size=(120, 120)), image("UI/Sprites/Hud#round_blue", raycastTarget=False)],
                    [node("Icon", [rect(size=(100, 100)), image("CraftBuildSprites#craft_101", raycastTarget=False)])]),
               node("Name", [rect(anchor=(0, 0.5), pos=(290, 22), size=(250, 50)), text("TASK", 30, "#6b3a1e", 0, "#000000", align="left")]),
               node("PriceIcon", [rect(anchor=(0, 0.5), pos=(190, -28), size=(48, 48)), image("UI/Sprites/Common#icon_wood", raycastTarget=False)]),
               node("Price", [rect(anchor=(0, 0.5), pos=(300, -28), size=(160, 44)), text("0", 30, "#8a4a12", 0, "#000000", align="left")]),
               node("Purchase", [rect(anchor=(1, 0.5), pos=(-100, 0), size=(170, 96)), image("UI/Sprites/Common#button_green", imageType="sliced"),
                                 {"type": "Button", "pressScale": 0.93}],
                    [node("Label", [rect(stretch=True), text("BUILD", 32, "#ffffff", 5, "#1f5a17")])]),
               node("GuideArea", [rect(anchor=(1, 0.5), pos=(-100, 0), size=(180, 106))]),
               node("Hit", [rect(anchor=(1, 0.5), pos=(-100, 0), size=(10, 10)),
                            {"type": "UIParticleSystem", "sprite": "UI/Sprites/Common#icon_wood", "maxParticles": 16, "rate": 0,
                             "burst": 8, "loop": False, "life": [0.3, 0.5], "speed": [120, 220], "angle": 90, "spread": 360,
                             "gravity": [0, -300], "startSize": [18, 28], "endSizeFactor": 0.4, "spin": [-200, 200],
                             "color": "#ffffff", "endColor": "#ffffff00", "playOnEnable": False, "seed": 7}])])
    complete = node("Complete", [rect(anchor=(1, 0.5), pos=(-100, 0), size=(110, 110)),
                                 image("UI/Sprites/Hud#check_mark", raycastTarget=False)], active=False)
    binds = ["Background/Purchase", "Background", "Background/IconBack/Icon", "Background/GuideArea", "Complete",
             "Background/PriceIcon", "Background/Price", "Background/Name"]
    return node("CraftBuildItem", [rect(anchor=(0.5, 1), size=(600, 150)),
                                   {"type": "CraftBuildItem", "m_grayScale_btnBG": "Background/Purchase",
                                    "m_grayScale_woodIcon": "Background/PriceIcon", "m_WoodHitEffect": "Background/Hit"},
                                   {"type": "UIBindList", "elements": binds}], [bg, complete])


# --- the area list ---------------------------------------------------------------------------------
def area_form(area_count):
    dialog = node("Dialog", [rect(pos=(0, 0), size=(680, 1060)), image("UI/Sprites/Common#panel", imageType="sliced")],
                  [node("Title", [rect(anchor=(0.5, 1), pos=(0, -10), size=(560, 100)),
                                  image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                        [node("Label", [rect(stretch=True), text("AREAS", 44, "#ffffff", 5, "#7a1f14")])]),
                   node("Close", [rect(anchor=(1, 1), pos=(-20, -20), size=(84, 84)), image("UI/Sprites/Map#btn_back"),
                                  {"type": "Button", "pressScale": 0.9}]),
                   node("Scroll", [rect(anchor=(0.5, 0.5), pos=(0, -50), size=(640, 900)),
                                   {"type": "ScrollRect", "content": "Viewport/Container", "viewport": "Viewport",
                                    "horizontal": False, "vertical": True, "movement": "clamped"},
                                   image("UI/Sprites/Hud#shade", color="#00000000")],
                        [node("Viewport", [rect(stretch=True), {"type": "RectMask"}],
                              [node("Container", [rect(anchor=(0.5, 1), pos=(0, 0), size=(620, 1800), pivot=(0.5, 1))])])])])
    binds = ["Dialog/Close", "Dialog/Scroll/Viewport/Container", "Dialog"]
    icons = [f"CraftBuildSprites#area_{i}" for i in range(area_count)]
    return root("CraftAreaForm", binds, [shade(), dialog], extra=[("m_AreaIcons", icons)])


def area_item():
    in_progress = node("InProgress", [rect(stretch=True)],
                       [node("Bar", [rect(anchor=(0, 0.5), pos=(400, -40), size=(300, 40)),
                                     image("UI/Sprites/Common#bar_back", imageType="sliced", raycastTarget=False),
                                     {"type": "Slider", "fill": "Fill", "minValue": 0, "maxValue": 1, "value": 0}],
                             [node("Fill", [rect(stretch=True), image("UI/Sprites/Common#bar_fill", imageType="sliced", raycastTarget=False)])]),
                        node("Percent", [rect(anchor=(0, 0.5), pos=(400, -40), size=(200, 40)), text("0%", 28, "#ffffff", 4, "#1f5a17")])],
                       active=False)
    complete = node("Complete", [rect(stretch=True)],
                    [node("Badge", [rect(anchor=(0, 0.5), pos=(330, -40), size=(150, 50)),
                                    image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                          [node("Label", [rect(stretch=True), text("DONE", 26, "#ffffff", 4, "#7a1f14")])]),
                     button("View", (-90, -40), (150, 80), "UI/Sprites/Common#button_green", "VIEW", 28, anchor=(1, 0.5))],
                    active=False)
    lock = node("Lock", [rect(stretch=True)],
                [node("Icon", [rect(anchor=(0, 0.5), pos=(400, -40), size=(56, 64)), image("UI/Sprites/Map#lock", raycastTarget=False)]),
                 node("Label", [rect(anchor=(0, 0.5), pos=(500, -40), size=(140, 44)), text("LOCKED", 26, "#6b3a1e", 0, "#000000")])],
                active=False)
    binds = ["Complete/View", "Background", "Picture", "InProgress/Bar", "Complete", "InProgress", "Lock",
             "InProgress/Percent", "Name"]
    return node("CraftAreaItem", [rect(anchor=(0.5, 1), size=(600, 280)),
                                  {"type": "CraftAreaItem", "m_inProgressSprite": "UI/Sprites/Common#panel",
                                   "m_completeSprite": "UI/Sprites/Common#panel"},
                                  {"type": "UIBindList", "elements": binds}],
                [node("Background", [rect(anchor=(0.5, 0.5), size=(600, 260)), image("UI/Sprites/Common#panel", imageType="sliced")]),
                 node("Picture", [rect(anchor=(0, 0.5), pos=(140, 0), size=(220, 220)), image("CraftBuildSprites#area_0", raycastTarget=False)]),
                 node("Name", [rect(anchor=(0, 0.5), pos=(430, 50), size=(320, 60)), text("AREA", 34, "#6b3a1e", 0, "#000000")]),
                 in_progress, complete, lock])


def coming_soon():
    return node("CraftAreaComingSoon", [rect(anchor=(0.5, 1), size=(600, 200))],
                [node("Sign", [rect(size=(420, 130)), image("UI/Sprites/Map#sign", imageType="sliced")],
                      [node("Label", [rect(stretch=True), text("MORE AREAS SOON", 32, "#fff4d6", 4, "#4a2c12")])])])


# --- the area complete dialog ------------------------------------------------------------------------
def area_complete_form():
    container = node("Container", [rect(pos=(0, 60), size=(640, 760))],
                     [node("Glow", [rect(pos=(0, 40), size=(520, 520)), image("UI/Sprites/Hud#glow", raycastTarget=False)]),
                      node("Title", [rect(anchor=(0.5, 1), pos=(0, -40), size=(600, 120)),
                                     image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                           [node("Label", [rect(stretch=True), text("AREA COMPLETE!", 46, "#ffffff", 5, "#7a1f14")])]),
                      node("Mid", [rect(pos=(0, 30), size=(400, 300))],
                           [node("Icon", [rect(pos=(0, 50), size=(170, 170)), image("UI/Sprites/Common#icon_diamond", raycastTarget=False)]),
                            node("Pipe", [rect(pos=(0, 50), size=(10, 10))]),
                            node("Amount", [rect(pos=(0, -80), size=(360, 90)), text("0", 72, "#5ee7ff", 5, "#10405a")])]),
                      node("Continue", [rect(pos=(0, -270), size=(380, 120))],
                           [button("Button", (0, 0), (380, 120), "UI/Sprites/Common#button_green", "COLLECT", 42)]),
                      node("Confetti", [rect(anchor=(0.5, 1), pos=(0, 0), size=(600, 10)),
                                        {"type": "UIParticleSystem", "sprite": "UI/Sprites/Hud#confetti", "maxParticles": 60, "rate": 12,
                                         "burst": 20, "loop": True, "life": [2.0, 3.0], "speed": [60, 160], "angle": -90, "spread": 60,
                                         "gravity": [0, -80], "startSize": [18, 30], "endSizeFactor": 0.8, "spin": [-180, 180],
                                         "color": "#ffffff", "endColor": "#ffffffaa", "playOnEnable": True, "seed": 11}])])
    binds = ["Container/Continue/Button", "Container", "Container/Continue", "Container/Mid/Pipe", "EventBlock",
             "Container/Mid", "Container/Title", "Container/Confetti", "Container/Mid/Amount"]
    return root("AreaCompleteForm", binds, [shade(), container, block()],
                extra=[("titleCurve", {"keys": [[0, 0], [0.6, 1.1], [0.8, 0.96], [1, 1]]})])


def wood_piece():
    return node("Wood", [rect(size=(64, 64)), image("UI/Sprites/Common#icon_wood", raycastTarget=False)])


def guide():
    return node("CraftBuildGuideForm", [rect(stretch=True), {"type": "MaskGuideForm"}],
                [node("Tips", [rect(size=(0, 0))],
                      [node("Label", [rect(pos=(-60, 190), size=(420, 84)),
                                      image("UI/Sprites/Guide#tip_panel", imageType="sliced", raycastTarget=False)],
                            [node("Text", [rect(stretch=True), text("TAP TO BUILD", 32, "#6b3a1e", 0, "#000000")])]),
                       node("Hand", [rect(pos=(40, -80), size=(110, 130)), image("UI/Sprites/Guide#hand", raycastTarget=False)])])])


# --- sprites ----------------------------------------------------------------------------------------
PICTOS = {
    "house": [{"shape": "polygon", "points": [[24, 62], [64, 96], [104, 62]], "fill": "#e05a4f"},
              {"shape": "rect", "rect": [34, 26, 60, 38], "fill": "#f6f1e7"},
              {"shape": "rect", "rect": [56, 26, 16, 22], "fill": "#7a4a25"}],
    "tower": [{"shape": "rect", "rect": [48, 24, 32, 54], "fill": "#c9c2b6"},
              {"shape": "polygon", "points": [[42, 78], [64, 106], [86, 78]], "fill": "#4f86d9"},
              {"shape": "rect", "rect": [58, 30, 12, 16], "fill": "#7a4a25"}],
    "tree": [{"shape": "rect", "rect": [58, 22, 12, 30], "fill": "#7a4a25"},
             {"shape": "circle", "center": [64, 70], "radius": 28, "fill": "#45a84a"},
             {"shape": "circle", "center": [54, 78], "radius": 10, "fill": "#79d159"}],
    "flower": [{"shape": "star", "outer": 30, "inner": 13, "points": 6, "fill": "#ff8fb8", "outline": 3, "outlineColor": "#a0203a"},
               {"shape": "circle", "radius": 10, "fill": "#ffd34d"}],
    "stones": [{"shape": "circle", "center": [42, 44], "radius": 16, "fill": "#c9c2b6"},
               {"shape": "circle", "center": [78, 52], "radius": 18, "fill": "#958d80"},
               {"shape": "circle", "center": [60, 82], "radius": 15, "fill": "#c9c2b6"}],
    "water": [{"shape": "circle", "center": [64, 64], "radius": 34, "fill": "#62c8ee"},
              {"shape": "ring", "center": [64, 64], "radius": 20, "width": 5, "fill": "#bfeafa"}],
    "fence": [{"shape": "rect", "rect": [26 + i * 22, 30, 10, 56], "fill": "#b07a45"} for i in range(4)] +
             [{"shape": "rect", "rect": [22, 46, 84, 8], "fill": "#7a4a25"}, {"shape": "rect", "rect": [22, 68, 84, 8], "fill": "#7a4a25"}],
    "lamp": [{"shape": "rect", "rect": [60, 22, 8, 60], "fill": "#4c5058"},
             {"shape": "circle", "center": [64, 88], "radius": 14, "fill": "#fff2a8", "outline": 4, "outlineColor": "#4c5058"}],
    "flag": [{"shape": "rect", "rect": [40, 20, 8, 80], "fill": "#7a4a25"},
             {"shape": "polygon", "points": [[48, 100], [96, 86], [48, 70]], "fill": "#e05a4f"}],
    "boat": [{"shape": "polygon", "points": [[22, 52], [106, 52], [92, 32], [36, 32]], "fill": "#4f86d9"},
             {"shape": "rect", "rect": [62, 52, 6, 48], "fill": "#7a4a25"},
             {"shape": "polygon", "points": [[68, 100], [96, 58], [68, 58]], "fill": "#f6f1e7"}],
    "logs": [{"shape": "circle", "center": [44, 44], "radius": 16, "fill": "#b07a45", "outline": 4, "outlineColor": "#7a4a25"},
             {"shape": "circle", "center": [84, 44], "radius": 16, "fill": "#b07a45", "outline": 4, "outlineColor": "#7a4a25"},
             {"shape": "circle", "center": [64, 76], "radius": 16, "fill": "#b07a45", "outline": 4, "outlineColor": "#7a4a25"}],
    "fire": [{"shape": "polygon", "points": [[40, 34], [64, 104], [88, 34]], "fill": "#f59b3a"},
             {"shape": "polygon", "points": [[52, 34], [64, 76], [76, 34]], "fill": "#ffd34d"}],
    "bench": [{"shape": "rect", "rect": [24, 56, 80, 10], "fill": "#b07a45"}, {"shape": "rect", "rect": [24, 72, 80, 16], "fill": "#b07a45"},
              {"shape": "rect", "rect": [30, 30, 8, 26], "fill": "#7a4a25"}, {"shape": "rect", "rect": [90, 30, 8, 26], "fill": "#7a4a25"}],
    "stall": [{"shape": "rect", "rect": [28, 28, 72, 30], "fill": "#b07a45"},
              {"shape": "polygon", "points": [[22, 74], [106, 74], [94, 96], [34, 96]], "fill": "#e05a4f"},
              {"shape": "circle", "center": [50, 64], "radius": 8, "fill": "#f59b3a"}, {"shape": "circle", "center": [76, 64], "radius": 8, "fill": "#ffd34d"}],
    "star": [{"shape": "star", "outer": 34, "inner": 15, "points": 5, "fill": "#ffd34d", "outline": 3, "outlineColor": "#c08a00"}],
}

KEYWORDS = [("house", ["hut", "house", "bakery", "cottage", "stables", "forge", "keep", "walls", "cabin", "roof", "gatehouse", "porch"]),
            ("tower", ["tower", "lighthouse", "lamp room", "chimney", "clock"]),
            ("tree", ["tree", "hedge", "willow", "garden"]), ("flower", ["flower"]),
            ("stones", ["path", "stone", "paving", "road", "banks", "clearing", "courtyard", "cliff", "pier"]),
            ("water", ["fountain", "well", "moat", "jetty"]), ("fence", ["railing", "signs", "drawbridge", "nets"]),
            ("lamp", ["lamp", "lantern", "beacon"]), ("flag", ["flag", "banner", "band"]), ("boat", ["boat", "duck"]),
            ("logs", ["firewood", "log"]), ("fire", ["fire"]), ("bench", ["bench", "bird"]), ("stall", ["stall", "awning", "cart"])]
AREA_TINTS = ["#8fdc6a", "#7ec8e3", "#c9a46a", "#f2b35a", "#a6a0c8", "#6ab8d8"]
AREA_PICTOS = ["flower", "stones", "house", "stall", "tower", "boat"]


def picto_for(name):
    low = name.lower()
    for picto, words in KEYWORDS:
        if any(w in low for w in words):
            return picto
    return "star"


def tile(name, tint, picto, size=100):
    # The pictograms are drawn on a 128 grid; the tile scales them to its size.
    k = size / 128
    shapes = [scaled(s, k) for s in PICTOS[picto]]
    return {"name": name, "size": [size, size], "shapes": [
        {"shape": "roundRect", "rect": [3, 3, size - 6, size - 6], "radius": 18, "fill": {"top": "#ffffff", "bottom": tint},
         "outline": 4, "outlineColor": "#6b3a1e"}] + shapes}


def scaled(shape, k):
    out = dict(shape)
    for key in ("center", "rect", "points"):
        if key in out and isinstance(out[key], list):
            v = out[key]
            out[key] = [[round(x * k, 1) for x in p] for p in v] if key == "points" else [round(x * k, 1) for x in v]
    for key in ("radius", "outer", "inner", "width"):
        if key in out and isinstance(out[key], (int, float)):
            out[key] = round(out[key] * k, 1)
    return out


def sprites():
    areas = list(csv.reader(open(os.path.join(ASSETS, "Data/AreaData.csv"), encoding="utf-8")))
    tasks = list(csv.reader(open(os.path.join(ASSETS, "Data/CraftTaskData.csv"), encoding="utf-8")))
    area_rows = [r for r in areas if r and r[0] == "*" and r[1] != "id"]
    out = []
    for i, row in enumerate(area_rows):
        start, count = int(row[5]), int(row[6])
        tint = AREA_TINTS[i % len(AREA_TINTS)]
        for t in tasks:
            if t and t[0] == "*" and t[1] != "id" and start <= int(t[1]) < start + count:
                out.append(tile(t[2], tint, picto_for(t[3])))
        out.append(tile(f"area_{i}", tint, AREA_PICTOS[i % len(AREA_PICTOS)]))
    return {"sprites": out}, len(area_rows)


def main():
    collection, area_count = sprites()
    write("CraftBuildSprites.json", collection)
    write("UI/UIForms/CraftForm.json", craft_form())
    write("UI/UIForms/CraftBuildForm.json", build_form())
    write("UI/UIForms/CraftAreaForm.json", area_form(area_count))
    write("UI/UIForms/AreaCompleteForm.json", area_complete_form())
    write("UI/CraftBuildItem.json", build_item())
    write("UI/CraftAreaItem.json", area_item())
    write("UI/CraftAreaComingSoon.json", coming_soon())
    write("UI/Wood.json", wood_piece())
    write("Guide/CraftBuildGuideForm.json", guide())


if __name__ == "__main__":
    main()
