#!/usr/bin/env python3
"""Writes the map's content: the map form, a theme button, the strip of each theme from the fifth
on, the cloud and click animations, the offline reward dialog, the first-purchase guide and the
"Map" sprite collection. Run from the repository root; the output is committed."""

import json
import random
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
W = 720
MAP_H = 2400  # the base map: four theme regions of 600
STRIP_H = 700  # each theme from the fifth on adds one strip above
# Button placeholders of the first four themes, relative to the map's centre.
BUTTONS = [(0, -900), (-130, -300), (140, 300), (-110, 900)]
# Cloud positions: entry k covers the first hidden theme k + 2.
CLOUDS = [(0, 330), (0, 930), (0, 1580)]
STRIP_BUTTON = (100, 0)
# The title ribbon under the top bar (from the screen's top); the sign stops below it.
TITLE_Y, TITLE_H = -190, 70
PRICE_ROW_Y = 164  # below a theme button's centre
SIGN_TOP_MARGIN = -TITLE_Y + TITLE_H // 2 + 20
# The map opens with the priced theme's button as high as the first theme's stands (its distance
# from the map's bottom, above the desktop banner's strip), so the cloud over the next theme stands
# as much higher as it is above that button. The cloud's "???" sits low enough in it to stay 20
# below the title ribbon then, for every cloud.
BANNER_H = 100
CLOUD_LABEL_H = 90
CLOUD_LABEL_Y = min(1280 - SIGN_TOP_MARGIN - CLOUD_LABEL_H // 2 - BANNER_H - (MAP_H // 2 + BUTTONS[0][1])
                    - (CLOUDS[k][1] - BUTTONS[k + 1][1]) for k in range(len(CLOUDS)))
REGIONS = [  # ground gradient and decorations of each theme, bottom to top
    ("ground_spring", ["tree_round", "tree_round", "bush", "flower"]),
    ("ground_autumn", ["tree_autumn", "tree_autumn", "bush_autumn", "rock"]),
    ("ground_snow", ["pine_snow", "pine_snow", "rock_snow"]),
    ("ground_desert", ["cactus", "rock_desert", "cactus_small"]),
]
JUNGLE = ("ground_jungle", ["palm", "palm", "fern", "flower_red"])


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False, **extra):
    r = {"type": "RectTransform"}
    if stretch:
        r["stretch"] = True
    else:
        r.update({"anchor": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    r.update(extra)
    return r


def image(sprite, **extra):
    c = {"type": "Image", "sprite": sprite}
    c.update(extra)
    return c


def text(value, size, color="#ffffff", outline=4, outline_color="#3a1f0a", **extra):
    c = {"type": "Text", "text": value, "font": "bold", "fontSize": size, "color": color, "outline": outline,
         "outlineColor": outline_color, "raycastTarget": False}
    c.update(extra)
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def decorations(names, y0, height, seed, avoid):
    rng = random.Random(seed)
    out = []
    for i in range(22):
        for _ in range(20):
            x = rng.uniform(-330, 330)
            y = rng.uniform(y0 + 40, y0 + height - 40)
            if all((x - ax) ** 2 + (y - ay) ** 2 > 170 ** 2 for ax, ay in avoid):
                break
        name = rng.choice(names)
        s = rng.uniform(0.8, 1.25)
        out.append(node(f"Deco{i}", [rect(pos=(round(x), round(y)), size=(round(90 * s), round(90 * s))),
                                     image("UI/Sprites/Map#" + name, raycastTarget=False)]))
    out.sort(key=lambda n: -n["components"][0]["anchoredPosition"][1])  # farther ones first
    return out


def path_dots(points):
    dots = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(2, int(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 / 46))
        for s in range(1, steps):
            t = s / steps
            # A gentle S between the buttons.
            bend = 60 * (1 - (2 * t - 1) ** 2) * (1 if len(dots) % 2 == 0 else -1)
            dots.append((round(x0 + (x1 - x0) * t + bend), round(y0 + (y1 - y0) * t)))
    return [node(f"Dot{i}", [rect(pos=p, size=(22, 22)), image("UI/Sprites/Map#path_dot", raycastTarget=False)])
            for i, p in enumerate(dots)]


def map_form():
    regions = []
    centred_buttons = list(BUTTONS)
    for i, (ground, decos) in enumerate(REGIONS):
        y0 = -MAP_H / 2 + i * 600
        regions.append(node(f"Ground{i}", [rect(pos=(0, y0 + 300), size=(W, 600)),
                                           image("UI/Sprites/Map#" + ground, raycastTarget=False)]))
    for i, (ground, decos) in enumerate(REGIONS):
        y0 = -MAP_H / 2 + i * 600
        regions.append(node(f"Decor{i}", [rect(pos=(0, 0), size=(W, MAP_H))],
                            decorations(decos, y0, 600, 17 + i, centred_buttons)))
    strip_buttons = [(STRIP_BUTTON[0], MAP_H / 2 + STRIP_H / 2)]
    path = node("Path", [rect(size=(W, MAP_H))], path_dots(centred_buttons + strip_buttons))
    coming = node("ComingSoon", [rect(size=(300, 120)), image("UI/Sprites/Map#sign")],
                  [node("Label", [rect(stretch=True), text("MORE SOON", 30, "#fff4d6", 4, "#4a2c12")])])
    cloud = node("MysteryCloud", [rect(size=(780, 660)), {"type": "CanvasGroup"},
                                  {"type": "ClipPlayer", "clips": ["UI/Animations/MapCloudLift"],
                                   "playAutomatically": False}],
                 [node("Back", [rect(pos=(0, -10), size=(780, 560)), image("UI/Sprites/Map#cloud")],
                       [node("Puff", [rect(pos=(-60, 120), size=(520, 330)), image("UI/Sprites/Map#cloud")])]),
                  node("Front", [rect(pos=(0, 60), size=(620, 420)), image("UI/Sprites/Map#cloud")],
                       [node("Puff", [rect(pos=(80, -90), size=(480, 300)), image("UI/Sprites/Map#cloud")])]),
                  node("Label", [rect(pos=(0, CLOUD_LABEL_Y), size=(560, CLOUD_LABEL_H)),
                                 text("???", 64, "#ffffff", 5, "#6a7d99")])])
    map_node = node("Map", [rect(anchor=(0.5, 0), pos=(0, 0), size=(W, MAP_H), pivot=(0.5, 0))],
                    regions + [path, coming, cloud])
    content = node("Content", [rect(anchor=(0.5, 0), pos=(0, 0), size=(W, MAP_H), pivot=(0.5, 0))], [map_node])
    viewport = node("Viewport", [rect(stretch=True), {"type": "RectMask"}], [content])
    scroll = node("Scroll", [rect(stretch=True),
                             {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                              "horizontal": False, "vertical": True, "movement": "clamped"},
                             image("UI/Sprites/Map#sky")], [viewport])

    def amount(name, icon, color, x):
        return node(name, [rect(anchor=(0.5, 0.5), pos=(x, -6), size=(230, 70)),
                           image("UI/Sprites/Hud#pill", imageType="sliced", raycastTarget=False)],
                    [node("Icon", [rect(anchor=(0, 0.5), pos=(20, 0), size=(72, 72)),
                                   image("UI/Sprites/Common#" + icon, raycastTarget=False),
                                   {"type": "ClipPlayer", "clips": ["UI/Animations/MapIconPop"],
                                    "playAutomatically": False}]),
                     node("Amount", [rect(pos=(24, 0), size=(160, 60)), text("0", 38, color)]),
                     node("Add", [rect(pos=(24, -62), size=(200, 50)), text("", 34, color)])])

    top = node("Top", [rect(anchor=(0.5, 1), pos=(0, -70), size=(W, 140)),
                       image("UI/Sprites/Map#top_bar", raycastTarget=False)],
               [node("Back", [rect(anchor=(0, 0.5), pos=(70, -6), size=(96, 96)), image("UI/Sprites/Map#btn_back"),
                              {"type": "Button", "pressScale": 0.9}]),
                amount("Gold", "icon_gold", "#ffd23a", 10),
                amount("Diamond", "icon_diamond", "#5ee7ff", 240)])
    background = node("Background", [rect(stretch=True)],
                      [node("Left", [rect(anchor=(0, 0.5), size=(0, 0))]),
                       node("Right", [rect(anchor=(1, 0.5), size=(0, 0))]),
                       scroll, top,
                       node("Title", [rect(anchor=(0.5, 1), pos=(0, TITLE_Y), size=(360, TITLE_H)),
                                      image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                            [node("Label", [rect(stretch=True), text("WORLD MAP", 36, "#ffffff", 5, "#7a1f14")])])])
    block = node("RaycastBlock", [rect(stretch=True), image("UI/Sprites/Hud#shade", color="#00000000")],
                 active=False)
    binds = ["Background/Top/Back", "Background/Top/Diamond/Icon", "Background/Top/Gold/Icon",
             "Background/Scroll/Viewport/Content/Map/MysteryCloud", "Background/Scroll", "Background",
             "Background/Scroll/Viewport/Content/Map/ComingSoon", "Background/Top/Diamond/Icon",
             "Background/Top/Gold/Icon", "Background/Left", "Background/Scroll/Viewport/Content/Map",
             "Background/Scroll/Viewport/Content/Map/MysteryCloud", "RaycastBlock", "Background/Right",
             "Background/Scroll/Viewport/Content", "Background/Top/Diamond/Add", "Background/Top/Diamond/Amount",
             "Background/Top/Gold/Add", "Background/Top/Gold/Amount"]
    return node("MapForm", [rect(stretch=True), {"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasGroup"},
                            {"type": "GraphicRaycaster"},
                            {"type": "MapForm", "themeItem": "UI/MapThemeItem",
                             "themeButtonPlaceholder": [list(b) for b in BUTTONS],
                             "comingSoonTopMargin": SIGN_TOP_MARGIN,
                             "mysteryCloudPlaceholder": [list(c) for c in CLOUDS]},
                            {"type": "UIBindList", "elements": binds}], [background, block])


def theme_item():
    # The price or income row sits under the name, clear of its letters.
    def look(name, children, active=False, extra=()):
        return node(name, [rect(size=(240, 300))] + list(extra), children, active)

    coin_row = lambda label_name, value: [  # noqa: E731
        node("Coin", [rect(pos=(-50, -PRICE_ROW_Y), size=(46, 46)), image("UI/Sprites/Common#icon_gold", raycastTarget=False)]),
        node(label_name, [rect(pos=(20, -PRICE_ROW_Y), size=(120, 46)), text(value, 32, "#ffd23a")])]
    return node("MapThemeItem", [rect(size=(240, 300)),
                                 {"type": "MapThemeItem", "button": "Button", "selected": "Selected",
                                  "unlocked": "Unlocked", "priced": "Priced", "locked": "Locked",
                                  "mystery": "Mystery", "incomeCoinIcon": "Unlocked/Coin",
                                  "averageIncomes": "Unlocked/Incomes", "unlockPrice": "Priced/Price",
                                  "free": "Priced/Free", "animator": "", "purchasableHint": "Priced",
                                  "icon": "Button/Icon", "name": "Name"},
                                 {"type": "ClipPlayer", "clips": ["UI/Animations/Map/SelectedClick",
                                                                  "UI/Animations/Map/LockedClick",
                                                                  "UI/Animations/Map/MestoryClick"],
                                  "playAutomatically": False}],
                [node("Shadow", [rect(pos=(0, -78), size=(190, 50)), image("UI/Sprites/Map#shadow", raycastTarget=False)]),
                 node("Button", [rect(size=(200, 200)), image("UI/Sprites/Map#button_disc"),
                                 {"type": "Button", "pressScale": 0.92}],
                      [node("Icon", [rect(size=(150, 150)), image("ThemeSprites#circle_spring", raycastTarget=False)])]),
                 node("Name", [rect(pos=(0, -112), size=(300, 44)), text("THEME", 28, "#ffffff", 4, "#2b1a0a")]),
                 look("Selected", [node("Ring", [rect(size=(230, 230)), image("UI/Sprites/Map#ring_selected", raycastTarget=False)]),
                                   node("Badge", [rect(pos=(0, 122), size=(190, 54)),
                                                  image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                                        [node("Label", [rect(stretch=True), text("PLAYING", 26, "#ffffff", 4, "#7a1f14")])])]),
                 look("Unlocked", [node("Back", [rect(pos=(0, -PRICE_ROW_Y), size=(210, 56)),
                                                 image("UI/Sprites/Hud#pill", imageType="sliced", raycastTarget=False)])]
                      + coin_row("Incomes", "0/s")),
                 look("Priced", extra=[{"type": "ClipPlayer", "clips": ["UI/Animations/MapPurchasableHint"],
                                        "playAutomatically": False}], children=[node("Back", [rect(pos=(0, -PRICE_ROW_Y), size=(210, 60)),
                                               image("UI/Sprites/Common#button_green", imageType="sliced",
                                                     raycastTarget=False)]),
                                 node("Coin", [rect(pos=(-56, -PRICE_ROW_Y), size=(46, 46)),
                                               image("UI/Sprites/Common#icon_gold", raycastTarget=False)]),
                                 node("Price", [rect(pos=(18, -PRICE_ROW_Y), size=(130, 50)), text("0", 34, "#ffffff", 4, "#1f5a17")]),
                                 node("Free", [rect(pos=(0, -PRICE_ROW_Y), size=(200, 50)), text("FREE", 34, "#ffffff", 4, "#1f5a17")],
                                      active=False),
                                 node("Unlock", [rect(pos=(0, 124), size=(200, 50)), text("UNLOCK!", 30, "#fff27a", 4, "#4a2c12")])]),
                 look("Locked", [node("Veil", [rect(size=(200, 200)), image("UI/Sprites/Map#button_veil", raycastTarget=False)]),
                                 node("Lock", [rect(pos=(0, 8), size=(90, 100)), image("UI/Sprites/Map#lock", raycastTarget=False)]),
                                 node("Hint", [rect(pos=(0, -PRICE_ROW_Y), size=(300, 44)),
                                               text("FINISH THE THEME BELOW", 20, "#ffffff", 3, "#2b1a0a")])]),
                 look("Mystery", [node("Veil", [rect(size=(200, 200)), image("UI/Sprites/Map#button_veil", raycastTarget=False)]),
                                  node("Mark", [rect(size=(120, 120)), text("?", 96, "#ffffff", 5, "#6a7d99")])])])


def jungle_strip():
    ground, decos = JUNGLE
    return node("MapPart_Jungle", [rect(size=(W, STRIP_H)), image("UI/Sprites/Map#" + ground, raycastTarget=False)],
                [node("ButtonAnchor", [rect(pos=STRIP_BUTTON, size=(0, 0))]),
                 node("Decoration", [rect(size=(W, STRIP_H))],
                      decorations(decos, -STRIP_H / 2, STRIP_H, 99, [STRIP_BUTTON]))])


def offline_form():
    def button(name, sprite, label, y, size, font, with_icon):
        kids = [node("Label", [rect(pos=(30 if with_icon else 0, 0), size=(300, 80)),
                               text(label, font, "#ffffff", 5, "#1f5a17" if not with_icon else "#8a5a00")])]
        if with_icon:
            kids.insert(0, node("Icon", [rect(pos=(-110, 0), size=(64, 64)), image("UI/Sprites/Hud#icon_video", raycastTarget=False)]))
        return node(name, [rect(anchor=(0.5, 1), pos=(0, y), size=size)],
                    [node("Button", [rect(stretch=True), image("UI/Sprites/Common#" + sprite, imageType="sliced"),
                                     {"type": "Button", "pressScale": 0.94}], kids)])
    # The dialog sits low, as the level-finish one does: the floating "AD IS NOT READY" rises
    # through the screen's upper half, over the shade, and never crosses the title. Positions are
    # from the body's top edge.
    body = node("Body", [rect(pos=(0, -208), size=(620, 666)), image("UI/Sprites/Common#panel", imageType="sliced")],
                [node("Title", [rect(anchor=(0.5, 1), pos=(0, -10), size=(580, 110)),
                                image("UI/Sprites/Hud#ribbon", imageType="sliced", raycastTarget=False)],
                      [node("Label", [rect(stretch=True), text("WELCOME BACK!", 44, "#ffffff", 5, "#7a1f14")])]),
                 node("Away", [rect(anchor=(0.5, 1), pos=(0, -88), size=(560, 44)),
                               text("", 28, "#6b3a1e", 0, "#000000")]),
                 node("Glow", [rect(anchor=(0.5, 1), pos=(0, -152), size=(200, 200)),
                               image("UI/Sprites/Hud#glow", raycastTarget=False)]),
                 node("Coin", [rect(anchor=(0.5, 1), pos=(0, -152), size=(96, 96)),
                               image("UI/Sprites/Common#icon_gold", raycastTarget=False)]),
                 node("Amount", [rect(anchor=(0.5, 1), pos=(0, -232), size=(560, 60)), text("0", 54, "#ffd23a", 5, "#3a1f0a")]),
                 # Room for six lines: all five themes and the cap.
                 node("Details", [rect(anchor=(0.5, 1), pos=(0, -352), size=(560, 180)),
                                  text("", 22, "#6b3a1e", 0, "#000000", lineSpacing=1.15)]),
                 button("Video", "button_yellow", "x3 GOLD", -496, (400, 92), 38, True),
                 button("Get", "button_green", "COLLECT", -598, (280, 80), 34, False)])
    binds = ["Body/Get/Button", "Body/Video/Button", "Body", "Body/Coin", "Body/Get", "Body/Video", "Body/Amount",
             "Body/Away", "Body/Details"]
    return node("OfflineRewardForm", [rect(stretch=True), {"type": "Canvas", "sortingOrder": 0},
                                      {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
                                      {"type": "OfflineRewardForm"}, {"type": "UIBindList", "elements": binds}],
                [node("Shade", [rect(stretch=True), image("UI/Sprites/Hud#shade", color="#000000b0")]), body])


def guide():
    return node("UnlockThemeGuideForm", [rect(stretch=True), {"type": "MaskGuideForm"}],
                [node("Tips", [rect(size=(0, 0))],
                      [node("Label", [rect(pos=(130, 240), size=(540, 84)),
                                      image("UI/Sprites/Guide#tip_panel", imageType="sliced", raycastTarget=False)],
                            [node("Text", [rect(stretch=True), text("TAP TO OPEN A NEW LAND", 30, "#6b3a1e", 0, "#000000")])]),
                       node("Hand", [rect(pos=(60, -90), size=(110, 130)),
                                     image("UI/Sprites/Guide#hand", raycastTarget=False)])])])


def clips():
    punch = lambda length, peak: {"length": length, "loop": False, "channels": [  # noqa: E731
        {"path": "Button", "property": "scale", "interpolation": "smooth",
         "keys": [[0, 1, 1, 1], [length * 0.3, peak, peak, 1], [length * 0.7, 0.97, 0.97, 1], [length, 1, 1, 1]]}]}
    shake = {"length": 0.4, "loop": False, "channels": [
        {"path": "Button", "property": "rotation",
         "keys": [[0, 0, 0, 0], [0.05, 0, 0, 9], [0.15, 0, 0, -9], [0.25, 0, 0, 6], [0.33, 0, 0, -3], [0.4, 0, 0, 0]]}]}
    return {
        "Map/SelectedClick": punch(0.35, 1.15),
        "Map/LockedClick": shake,
        "Map/MestoryClick": {"length": 0.4, "loop": False, "channels": shake["channels"] + [
            {"path": "Button", "property": "scale", "keys": [[0, 1, 1, 1], [0.1, 0.9, 0.9, 1], [0.4, 1, 1, 1]]}]},
        "MapPurchasableHint": {"length": 1.0, "loop": True, "channels": [
            {"path": "", "property": "scale", "interpolation": "smooth",
             "keys": [[0, 1, 1, 1], [0.5, 1.08, 1.08, 1], [1.0, 1, 1, 1]]}]},
        "MapCloudLift": {"length": 1.0, "loop": False, "channels": [
            {"path": "Back", "property": "position", "keys": [[0, 0, -10, 0], [1.0, -760, 40, 0]]},
            {"path": "Front", "property": "position", "keys": [[0, 0, 60, 0], [1.0, 760, 160, 0]]},
            {"path": "Label", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, 0, 0, 1], [1.0, 0, 0, 1]]}]},
        "MapIconPop": {"length": 0.3, "loop": False, "channels": [
            {"path": "", "property": "scale", "interpolation": "smooth",
             "keys": [[0, 1, 1, 1], [0.12, 1.3, 1.3, 1], [0.3, 1, 1, 1]]}]},
    }


def sprites():
    def gradient(name, top, bottom):
        return {"name": name, "size": [16, 128], "shapes": [{"shape": "rect", "fill": {"top": top, "bottom": bottom}}]}

    def tree(name, crown_top, crown_bottom, trunk="#6b3f1d"):
        return {"name": name, "size": [96, 96], "shapes": [
            {"shape": "roundRect", "rect": [42, 8, 12, 34], "radius": 4, "fill": trunk},
            {"shape": "circle", "center": [48, 56], "radius": 30, "fill": {"top": crown_top, "bottom": crown_bottom},
             "outline": 3, "outlineColor": "#00000040"},
            {"shape": "circle", "center": [38, 64], "radius": 9, "fill": "#ffffff30"}]}

    def pine(name, top, bottom, snow=None):
        shapes = [{"shape": "roundRect", "rect": [43, 6, 10, 20], "radius": 3, "fill": "#5a3414"},
                  {"shape": "polygon", "points": [[48, 90], [80, 22], [16, 22]], "fill": {"top": top, "bottom": bottom},
                   "outline": 3, "outlineColor": "#00000040"}]
        if snow:
            shapes.append({"shape": "polygon", "points": [[48, 90], [62, 60], [34, 60]], "fill": snow})
        return {"name": name, "size": [96, 96], "shapes": shapes}

    return {"sprites": [
        gradient("sky", "#8fd3ff", "#d9f1ff"),
        gradient("ground_spring", "#7fcf5a", "#4fa83d"),
        gradient("ground_autumn", "#e5a04a", "#b96a2a"),
        gradient("ground_snow", "#f4fbff", "#c7def0"),
        gradient("ground_desert", "#f6d58b", "#dca65a"),
        gradient("ground_jungle", "#3fbf6f", "#1f8a4c"),
        gradient("top_bar", "#4a2c12e0", "#4a2c1200"),
        tree("tree_round", "#6fd14f", "#2f8a2f"),
        tree("tree_autumn", "#ffb347", "#c0562b"),
        pine("pine_snow", "#3f8f6a", "#1e5a44", "#ffffff"),
        pine("fern", "#2fb35f", "#12703a"),
        {"name": "bush", "size": [96, 96], "shapes": [
            {"shape": "circle", "center": [34, 34], "radius": 20, "fill": "#3f9a3a"},
            {"shape": "circle", "center": [60, 36], "radius": 22, "fill": "#4fb048"},
            {"shape": "circle", "center": [48, 50], "radius": 20, "fill": "#5cc254"}]},
        {"name": "bush_autumn", "size": [96, 96], "shapes": [
            {"shape": "circle", "center": [34, 34], "radius": 20, "fill": "#c4602a"},
            {"shape": "circle", "center": [60, 36], "radius": 22, "fill": "#dd7d34"},
            {"shape": "circle", "center": [48, 50], "radius": 20, "fill": "#f0a040"}]},
        {"name": "flower", "size": [96, 96], "shapes": [
            {"shape": "star", "outer": 22, "inner": 10, "points": 5, "fill": "#ffe066", "outline": 2, "outlineColor": "#c08a00"},
            {"shape": "circle", "radius": 7, "fill": "#ff8a3d"}]},
        {"name": "flower_red", "size": [96, 96], "shapes": [
            {"shape": "star", "outer": 24, "inner": 10, "points": 6, "fill": "#ff5a6a", "outline": 2, "outlineColor": "#a0203a"},
            {"shape": "circle", "radius": 7, "fill": "#ffe066"}]},
        {"name": "rock", "size": [96, 96], "shapes": [
            {"shape": "polygon", "points": [[14, 20], [30, 56], [58, 66], [82, 40], [76, 18]], "fill": {"top": "#b8b0a4", "bottom": "#7d7468"},
             "outline": 3, "outlineColor": "#4d463d"}]},
        {"name": "rock_snow", "size": [96, 96], "shapes": [
            {"shape": "polygon", "points": [[14, 20], [30, 56], [58, 66], [82, 40], [76, 18]], "fill": {"top": "#a6b7c4", "bottom": "#6d8191"},
             "outline": 3, "outlineColor": "#3d4d5a"},
            {"shape": "polygon", "points": [[30, 56], [58, 66], [70, 52], [44, 48]], "fill": "#ffffff"}]},
        {"name": "rock_desert", "size": [96, 96], "shapes": [
            {"shape": "roundRect", "rect": [18, 14, 60, 54], "radius": 12, "fill": {"top": "#e08a4a", "bottom": "#b0562a"},
             "outline": 3, "outlineColor": "#6a3014"}]},
        {"name": "cactus", "size": [96, 96], "shapes": [
            {"shape": "roundRect", "rect": [40, 8, 16, 74], "radius": 8, "fill": "#4f9a4a", "outline": 2, "outlineColor": "#2a5a28"},
            {"shape": "roundRect", "rect": [22, 36, 12, 30], "radius": 6, "fill": "#4f9a4a", "outline": 2, "outlineColor": "#2a5a28"},
            {"shape": "roundRect", "rect": [62, 30, 12, 34], "radius": 6, "fill": "#4f9a4a", "outline": 2, "outlineColor": "#2a5a28"}]},
        {"name": "cactus_small", "size": [96, 96], "shapes": [
            {"shape": "circle", "center": [48, 36], "radius": 22, "fill": "#5aa850", "outline": 2, "outlineColor": "#2a5a28"},
            {"shape": "circle", "center": [48, 60], "radius": 6, "fill": "#ff7aa0"}]},
        {"name": "palm", "size": [96, 96], "shapes": [
            {"shape": "roundRect", "rect": [44, 6, 9, 56], "radius": 4, "fill": "#8a5a2a"},
            {"shape": "polygon", "points": [[48, 66], [90, 58], [60, 74]], "fill": "#2fa85a"},
            {"shape": "polygon", "points": [[48, 66], [6, 58], [36, 76]], "fill": "#2fa85a"},
            {"shape": "polygon", "points": [[48, 66], [70, 92], [56, 70]], "fill": "#3fc46a"},
            {"shape": "polygon", "points": [[48, 66], [24, 92], [40, 70]], "fill": "#3fc46a"}]},
        {"name": "path_dot", "size": [24, 24], "shapes": [
            {"shape": "circle", "radius": 9, "fill": "#fff4d6", "outline": 2, "outlineColor": "#8a6a3a"}]},
        {"name": "cloud", "size": [256, 160], "shapes": [
            {"shape": "circle", "center": [70, 70], "radius": 52, "fill": "#ffffff"},
            {"shape": "circle", "center": [128, 92], "radius": 64, "fill": "#ffffff"},
            {"shape": "circle", "center": [188, 70], "radius": 52, "fill": "#ffffff"},
            {"shape": "roundRect", "rect": [24, 22, 208, 56], "radius": 28, "fill": "#ffffff"}]},
        {"name": "button_disc", "size": [128, 128], "shapes": [
            {"shape": "circle", "radius": 60, "fill": {"top": "#fff4d6", "bottom": "#d9b77a"}, "outline": 6, "outlineColor": "#6b3a1e"}]},
        {"name": "button_veil", "size": [128, 128], "shapes": [{"shape": "circle", "radius": 58, "fill": "#22283ab0"}]},
        {"name": "ring_selected", "size": [128, 128], "shapes": [{"shape": "ring", "radius": 58, "width": 7, "fill": "#ffe066"}]},
        {"name": "shadow", "size": [96, 32], "shapes": [{"shape": "roundRect", "rect": [4, 4, 88, 24], "radius": 12, "fill": "#00000040"}]},
        {"name": "lock", "size": [96, 112], "shapes": [
            {"shape": "ring", "center": [48, 70], "radius": 24, "width": 9, "fill": "#d7dde6"},
            {"shape": "roundRect", "rect": [16, 8, 64, 60], "radius": 10, "fill": {"top": "#ffd75a", "bottom": "#d19a1c"},
             "outline": 3, "outlineColor": "#6a4a00"},
            {"shape": "circle", "center": [48, 40], "radius": 8, "fill": "#6a4a00"}]},
        {"name": "sign", "size": [160, 64], "border": [24, 24, 24, 24], "shapes": [
            {"shape": "roundRect", "rect": [2, 2, 156, 60], "radius": 14, "fill": {"top": "#b5763a", "bottom": "#7a4a20"},
             "outline": 4, "outlineColor": "#4a2c12"}]},
        {"name": "btn_back", "size": [96, 96], "shapes": [
            {"shape": "circle", "radius": 44, "fill": {"top": "#ffb347", "bottom": "#e0762b"}, "outline": 5, "outlineColor": "#6a3014"},
            {"shape": "polygon", "points": [[28, 48], [56, 72], [56, 24]], "fill": "#ffffff"},
            {"shape": "roundRect", "rect": [50, 40, 20, 16], "radius": 3, "fill": "#ffffff"}]},
    ]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")


def main():
    write(ASSETS / "UI/UIForms/MapForm.json", map_form())
    write(ASSETS / "UI/UIForms/OfflineRewardForm.json", offline_form())
    write(ASSETS / "UI/MapThemeItem.json", theme_item())
    write(ASSETS / "UI/MapParts/MapPart_Jungle.json", jungle_strip())
    write(ASSETS / "Guide/UnlockThemeGuideForm.json", guide())
    write(ASSETS / "UI/Sprites/Map.json", sprites())
    for name, clip in clips().items():
        write(ASSETS / "UI/Animations" / (name + ".json"), clip)


if __name__ == "__main__":
    main()
