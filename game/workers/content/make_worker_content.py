#!/usr/bin/env python3
"""Writes the worker content: the 30 character models and the squad look, their prefabs, the
animation clips and the two animator controllers (game and interface). Every model shares one
skeleton of node names, so the clips fit all of them and a worker can take another model's body.

Run from the repository root: python3 game/workers/content/make_worker_content.py
"""
import colorsys
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c * 255)))) for c in (r, g, b))


def hsv(h, s, v):
    return hexc(*colorsys.hsv_to_rgb(h % 1.0, s, v))


def prim(shape, pos=(0, 0, 0), scale=(1, 1, 1), color="#ffffff", rot=None, **extra):
    p = {"shape": shape, "position": list(pos), "scale": list(scale) if isinstance(scale, (list, tuple)) else scale,
         "color": color}
    if rot:
        p["rotation"] = list(rot)
    p.update(extra)
    return p


# --- looks ---------------------------------------------------------------------------------

SKINS = ["#ffcc99", "#f2b98c", "#d99a6c", "#b87a50", "#8d5a3b", "#ffd9b3"]
GOLD, GOLD_DARK, STEEL, STEEL_DARK, WOOD = "#ffd23f", "#e0a800", "#cfd8dc", "#90a4ae", "#8a5a33"
GEMS = ["#ff4d6d", "#4dd2ff", "#7cff4d", "#c04dff", "#ffffff"]


def hat(level):
    """A hat or helmet that grows grander with the level (0-based): caps, hard hats, ranger hats,
    horned helmets, plumed knight helmets, crowns."""
    tier, step = divmod(level, 5)
    c = hsv(0.13 + level * 0.37, 0.75, 0.95)
    band = hsv(0.6 + level * 0.23, 0.7, 0.8)
    p = []
    if tier == 0:  # knitted cap with a pompom growing with the step
        p.append(prim("sphere", (0, 0.02, 0), (0.5, 0.34, 0.5), c, segments=8))
        p.append(prim("cylinder", (0, -0.06, 0), (0.52, 0.1, 0.52), band, segments=8))
        if step >= 1:
            p.append(prim("sphere", (0, 0.2, 0), 0.12 + 0.03 * step, band, segments=6))
        if step >= 3:
            p.append(prim("box", (0, 0.0, 0.26), (0.14, 0.1, 0.04), "#ffffff"))
    elif tier == 1:  # hard hat with brim, lamp and stripes
        p.append(prim("sphere", (0, 0.04, 0), (0.56, 0.4, 0.56), c, segments=10))
        p.append(prim("cylinder", (0, -0.06, 0.04), (0.66, 0.05, 0.7), c, segments=10))
        p.append(prim("box", (0, 0.2, 0), (0.08, 0.08, 0.5), band))
        if step >= 2:
            p.append(prim("cylinder", (0, 0.05, 0.3), (0.12, 0.1, 0.12), "#fff7a8", rot=(90, 0, 0), segments=8))
        if step >= 4:
            p.append(prim("box", (0, 0.12, -0.26), (0.3, 0.12, 0.04), GOLD))
    elif tier == 2:  # ranger hat, feather from step 1
        p.append(prim("cylinder", (0, -0.04, 0), (0.95 + 0.04 * step, 0.05, 0.95 + 0.04 * step), c, segments=12))
        p.append(prim("cone", (0, 0.18, 0), (0.46, 0.4, 0.46), c, segments=8))
        p.append(prim("cylinder", (0, 0.02, 0), (0.47, 0.08, 0.47), band, segments=8))
        if step >= 1:
            p.append(prim("box", (0.22, 0.22, -0.05), (0.04, 0.34 + 0.04 * step, 0.1), hsv(level * 0.11, 0.6, 1.0),
                          rot=(0, 0, -25)))
        if step >= 3:
            p.append(prim("sphere", (0, 0.03, 0.24), 0.09, GOLD, segments=6))
    elif tier == 3:  # horned helmet, horns grow
        p.append(prim("sphere", (0, 0.04, 0), (0.58, 0.46, 0.58), STEEL, segments=10))
        p.append(prim("cylinder", (0, -0.06, 0), (0.6, 0.08, 0.6), c, segments=10))
        p.append(prim("box", (0, 0.0, 0.28), (0.08, 0.3, 0.05), STEEL_DARK))
        h = 0.3 + 0.06 * step
        for s in (-1, 1):
            p.append(prim("cone", (s * 0.36, 0.16 + h * 0.35, 0), (0.14, h, 0.14), "#fff4d6", rot=(0, 0, -s * 35),
                          segments=6))
        if step >= 3:
            p.append(prim("sphere", (0, 0.3, 0), 0.12, c, segments=6))
    elif tier == 4:  # knight helmet with a plume
        p.append(prim("cylinder", (0, 0.06, 0), (0.58, 0.5, 0.58), STEEL, segments=10))
        p.append(prim("sphere", (0, 0.3, 0), (0.58, 0.3, 0.58), STEEL, segments=10))
        p.append(prim("box", (0, 0.04, 0.29), (0.4, 0.06, 0.03), "#37474f"))
        p.append(prim("box", (0, 0.45, -0.05), (0.08, 0.3 + 0.05 * step, 0.4 + 0.05 * step), c))
        if step >= 2:
            p.append(prim("box", (0, 0.22, 0.29), (0.06, 0.4, 0.03), GOLD))
        if step >= 4:
            p.append(prim("sphere", (0, 0.62, 0.12), 0.1, GOLD, segments=6))
    else:  # crowns: taller, more spikes and gems with the step
        spikes = 5 + step
        height = 0.22 + 0.05 * step
        p.append(prim("cylinder", (0, 0.04, 0), (0.6, height, 0.6), GOLD, segments=12))
        p.append(prim("cylinder", (0, 0.04 - height / 2 + 0.03, 0), (0.63, 0.06, 0.63), GOLD_DARK, segments=12))
        for i in range(spikes):
            a = 2 * math.pi * i / spikes
            p.append(prim("cone", (math.sin(a) * 0.27, 0.04 + height / 2 + 0.08, math.cos(a) * 0.27),
                          (0.1, 0.18 + 0.02 * step, 0.1), GOLD, segments=5))
        for i in range(1 + step):
            a = 2 * math.pi * i / (1 + step)
            p.append(prim("sphere", (math.sin(a) * 0.3, 0.04, math.cos(a) * 0.3), 0.08, GEMS[(i + level) % 5],
                          segments=6))
        if step == 4:
            p.append(prim("sphere", (0, 0.04 + height / 2 + 0.18, 0), 0.14, "#ff4d6d", segments=8))
    return p


def axe(level):
    """The axe grows from a plain wood axe to a golden double axe with gems."""
    tier = level // 5
    handle = [WOOD, "#6d4323", "#4e342e", "#3e2723", "#263238", GOLD_DARK][tier]
    blade = [STEEL, STEEL, "#b0bec5", "#80deea", "#e1bee7", GOLD][tier]
    p = [prim("box", (0, 0, 0.3), (0.07, 0.07, 0.85 + 0.03 * tier), handle)]
    size = 1.0 + 0.08 * tier
    p.append(prim("wedge", (0, 0, 0.72), (0.06, 0.34 * size, 0.26 * size), blade, rot=(0, 180, 0)))
    p.append(prim("box", (0, 0.16 * size, 0.72), (0.08, 0.12 * size, 0.28 * size), blade))
    if tier >= 2:  # a second blade on the back
        p.append(prim("wedge", (0, -0.05, 0.72), (0.06, 0.3 * size, 0.24 * size), blade, rot=(180, 180, 0)))
    if tier >= 3:
        p.append(prim("sphere", (0, 0, -0.14), 0.1, GEMS[level % 5], segments=6))
    if tier >= 4:
        p.append(prim("box", (0, 0, 0.05), (0.1, 0.1, 0.16), GOLD))
    return p


def body_parts(level, squad=False):
    if squad:
        shirt, trousers, accent, skin = "#ff8a00", "#1f6f78", "#fff14d", SKINS[level % len(SKINS)]
    else:
        hue = (0.58 + level * 0.618) % 1.0
        shirt = hsv(hue, 0.7, 0.95)
        trousers = hsv(hue + 0.5, 0.55, 0.55)
        accent = hsv(hue + 0.25, 0.6, 1.0)
        skin = SKINS[level % len(SKINS)]
    return shirt, trousers, accent, skin


def model(name, level, squad=False):
    shirt, trousers, accent, skin = body_parts(level, squad)
    boot = "#4a3426" if level < 15 else "#263238"
    body = [prim("box", (0, 0.24, 0), (0.62, 0.6, 0.38), shirt)]
    # Overall straps / vest / armour plate with the level.
    if squad:
        body.append(prim("box", (0, 0.3, 0.2), (0.5, 0.08, 0.03), accent))
        body.append(prim("box", (0, 0.1, 0.2), (0.5, 0.08, 0.03), accent))
    elif level < 10:
        for s in (-1, 1):
            body.append(prim("box", (s * 0.17, 0.26, 0.195), (0.08, 0.56, 0.02), trousers))
    elif level < 20:
        body.append(prim("box", (0, 0.22, 0.2), (0.5, 0.4, 0.03), accent))
    else:
        body.append(prim("box", (0, 0.26, 0.2), (0.54, 0.48, 0.04), STEEL if level < 25 else GOLD))
        body.append(prim("box", (0, 0.3, -0.22), (0.6, 0.56, 0.05), accent))  # cape
    head = [prim("sphere", (0, 0, 0), (0.5, 0.5, 0.5), skin, segments=10),
            prim("box", (0.1, 0.04, 0.24), (0.06, 0.08, 0.03), "#2b2b2b"),
            prim("box", (-0.1, 0.04, 0.24), (0.06, 0.08, 0.03), "#2b2b2b")]
    if not squad and level % 3 == 1:
        head.append(prim("box", (0, -0.16, 0.18), (0.3, 0.16, 0.14), hsv(0.08, 0.6, 0.35 + 0.02 * (level % 7))))
    if squad:
        head.append(prim("box", (0, 0.1, 0.245), (0.34, 0.07, 0.02), "#263238"))  # shades

    def arm(side, children=None):
        node = {"name": "Arm" + side, "position": [-0.42 if side == "L" else 0.42, 0.49, 0],
                "primitives": [prim("capsule", (0, -0.3, 0), (0.22, 0.32, 0.22), shirt)]}
        if side == "L":
            node["primitives"].append(prim("sphere", (0, -0.66, 0), 0.2, skin, segments=8))
        if children:
            node["children"] = children
        return node

    def leg(side):
        return {"name": "Leg" + side, "position": [-0.16 if side == "L" else 0.16, -0.06, 0],
                "primitives": [prim("box", (0, -0.3, 0), (0.24, 0.55, 0.28), trousers),
                               prim("box", (0, -0.64, 0.05), (0.26, 0.14, 0.36), boot)]}

    hand = {"name": "Hand", "position": [0, -0.66, 0],
            "primitives": [prim("sphere", (0, 0, 0), 0.2, skin, segments=8)],
            "children": [{"name": "AxeSlot", "position": [0, -0.02, 0.05],
                          "children": [{"name": "Axe", "primitives": axe(27 if squad else level)}]}]}
    return {
        "name": name,
        "children": [{
            "name": "Hips", "position": [0, 0.78, 0],
            "primitives": [prim("box", (0, 0, 0), (0.6, 0.14, 0.36), trousers),
                           prim("box", (0, 0, 0.185), (0.14, 0.1, 0.02), GOLD if level >= 20 else "#795548")],
            "children": [
                {"name": "Body", "position": [0, 0.08, 0], "primitives": body,
                 "children": [
                     {"name": "Head", "position": [0, 0.82, 0], "primitives": head,
                      "children": [{"name": "Hat", "position": [0, 0.27, 0],
                                    "primitives": hat(9 if squad else level)}]},
                     arm("L"), arm("R", [hand]),
                     {"name": "WoodHolder", "position": [0, 0.35, -0.32]}]},
                leg("L"), leg("R")]}]}


def prefab(name):
    return {
        "name": name,
        "components": [
            {"type": "ModelRenderer", "model": "Character/" + name},
            {"type": "Animator", "controller": "Animations/Character/FellerGame"},
            {"type": "FellerReferenceCollector", "axeContinaer": "Hips/Body/ArmR/Hand/AxeSlot",
             "woodHolderContiner": "Hips/Body/WoodHolder", "skinnedMeshRenderer": "Skin"},
            {"type": "AnimationDectector"}],
        "children": [{"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "exclude": ["AxeSlot"]}]}]}


# --- clips ---------------------------------------------------------------------------------

ARM_L, ARM_R = "Hips/Body/ArmL", "Hips/Body/ArmR"
LEG_L, LEG_R, BODY, HIPS, HEAD = "Hips/LegL", "Hips/LegR", "Hips/Body", "Hips", "Hips/Body/Head"
HIPS_Y = 0.78


def rot(path, keys, interpolation="smooth"):
    return {"path": path, "property": "rotation", "interpolation": interpolation,
            "keys": [[t, x, y, z] for t, x, y, z in keys]}


def pos(path, keys, base=(0, HIPS_Y, 0)):
    return {"path": path, "property": "position", "interpolation": "smooth",
            "keys": [[t, base[0] + dx, base[1] + dy, base[2] + dz] for t, dx, dy, dz in keys]}


def rest(paths, t):
    return [rot(p, [(0, 0, 0, 0), (t, 0, 0, 0)]) for p in paths]


def clip(name, length, loop, channels, events=None):
    c = {"name": name, "length": length, "loop": loop, "channels": channels}
    if events:
        c["events"] = events
    return c


def run_legs(t, swing=35):
    h = t / 2
    return [rot(LEG_L, [(0, -swing, 0, 0), (h, swing, 0, 0), (t, -swing, 0, 0)]),
            rot(LEG_R, [(0, swing, 0, 0), (h, -swing, 0, 0), (t, swing, 0, 0)]),
            pos(HIPS, [(0, 0, 0, 0), (t / 4, 0, 0.07, 0), (h, 0, 0, 0), (3 * t / 4, 0, 0.07, 0), (t, 0, 0, 0)])]


def clips():
    out = {}
    out["Idle"] = clip("Idle", 2.0, True, [
        rot(BODY, [(0, 0, 0, 0), (1, 3, 0, 0), (2, 0, 0, 0)]),
        rot(ARM_L, [(0, 0, 0, 4), (1, -4, 0, 6), (2, 0, 0, 4)]),
        rot(ARM_R, [(0, -10, 0, -4), (1, -14, 0, -6), (2, -10, 0, -4)]),
        rot(LEG_L, [(0, 0, 0, 0), (2, 0, 0, 0)]), rot(LEG_R, [(0, 0, 0, 0), (2, 0, 0, 0)]),
        pos(HIPS, [(0, 0, 0, 0), (1, 0, -0.02, 0), (2, 0, 0, 0)])])
    t = 0.6
    out["Run"] = clip("Run", t, True, run_legs(t) + [
        rot(ARM_L, [(0, 35, 0, 5), (t / 2, -35, 0, 5), (t, 35, 0, 5)]),
        rot(ARM_R, [(0, -40, 0, -5), (t / 2, -10, 0, -5), (t, -40, 0, -5)]),
        rot(BODY, [(0, 8, 0, 0), (t, 8, 0, 0)])])
    out["RunWithWood"] = clip("RunWithWood", t, True, run_legs(t, 28) + [
        rot(ARM_L, [(0, -160, 0, 10), (t, -160, 0, 10)]),
        rot(ARM_R, [(0, -160, 0, -10), (t, -160, 0, -10)]),
        rot(BODY, [(0, 14, 0, 0), (t / 2, 16, 0, 0), (t, 14, 0, 0)])])
    # One swing per cycle; the blow lands at the event.
    t = 0.8
    out["Chop"] = clip("Chop", t, True, [
        rot(ARM_R, [(0, -20, 0, 0), (0.32, -170, 0, -10), (0.46, -20, 0, 0), (t, -20, 0, 0)]),
        rot(ARM_L, [(0, -20, 0, 20), (0.32, -160, 0, 25), (0.46, -25, 0, 25), (t, -20, 0, 20)]),
        rot(BODY, [(0, 5, -20, 0), (0.32, -8, -25, 0), (0.46, 18, -15, 0), (t, 5, -20, 0)]),
        rot(LEG_L, [(0, -10, 0, 0), (t, -10, 0, 0)]), rot(LEG_R, [(0, 10, 0, 0), (t, 10, 0, 0)]),
        pos(HIPS, [(0, 0, 0, 0), (0.46, 0, -0.06, 0), (t, 0, 0, 0)])],
        [{"time": 0.46, "name": "OnAttackStart"}])
    # Bend down, take the log at 1.17 s, swing it onto the back by 1.667 s.
    t = 1.667
    out["Pick"] = clip("Pick", t, False, [
        rot(BODY, [(0, 0, 0, 0), (0.5, 55, 0, 0), (1.0, 55, 0, 0), (1.3, 10, 0, 0), (t, 10, 0, 0)]),
        rot(ARM_L, [(0, 0, 0, 0), (0.5, -60, 0, 10), (1.0, -70, 0, 10), (1.3, -160, 0, 10), (t, -160, 0, 10)]),
        rot(ARM_R, [(0, 0, 0, 0), (0.5, -60, 0, -10), (1.0, -70, 0, -10), (1.3, -160, 0, -10), (t, -160, 0, -10)]),
        rot(LEG_L, [(0, 0, 0, 0), (0.5, -25, 0, 0), (1.0, -25, 0, 0), (1.3, 0, 0, 0), (t, 0, 0, 0)]),
        rot(LEG_R, [(0, 0, 0, 0), (0.5, -25, 0, 0), (1.0, -25, 0, 0), (1.3, 0, 0, 0), (t, 0, 0, 0)]),
        pos(HIPS, [(0, 0, 0, 0), (0.5, 0, -0.18, 0), (1.0, 0, -0.18, 0), (1.3, 0, 0, 0), (t, 0, 0, 0)])])
    t = 1.0
    out["Celebrate"] = clip("Celebrate", t, True, [
        pos(HIPS, [(0, 0, 0, 0), (0.25, 0, 0.35, 0), (0.5, 0, 0, 0), (0.75, 0, 0.35, 0), (t, 0, 0, 0)]),
        rot(ARM_L, [(0, -170, 0, 20), (0.5, -170, 0, 45), (t, -170, 0, 20)]),
        rot(ARM_R, [(0, -170, 0, -20), (0.5, -170, 0, -45), (t, -170, 0, -20)]),
        rot(LEG_L, [(0, 0, 0, 0), (0.25, -20, 0, 0), (0.5, 0, 0, 0), (t, 0, 0, 0)]),
        rot(LEG_R, [(0, 0, 0, 0), (0.75, -20, 0, 0), (t, 0, 0, 0)])])
    t = 1.4
    out["Exit"] = clip("Exit", t, False, [
        rot(BODY, [(0, 0, 0, 0), (0.4, 0, 160, 0), (t, 0, 180, 0)]),
        rot(ARM_L, [(0, 0, 0, 0), (0.5, -160, 0, 30), (0.8, -160, 0, 60), (1.1, -160, 0, 30), (t, -160, 0, 60)]),
        rot(HEAD, [(0, 0, 0, 0), (0.8, 0, -40, 0), (t, 0, -40, 0)])])
    # Interface idles: five loops and five one-shot acts, one pair per character level row.
    loops = [
        [rot(BODY, [(0, 0, 0, 0), (1.2, 4, 0, 0), (2.4, 0, 0, 0)])],
        [rot(ARM_R, [(0, -150, 0, -15), (1.5, -145, 0, -20), (3, -150, 0, -15)]),
         rot(BODY, [(0, 0, -5, 0), (1.5, 0, 5, 0), (3, 0, -5, 0)])],
        [rot(LEG_R, [(0, 0, 0, 0), (0.3, -15, 0, 0), (0.6, 0, 0, 0), (1.2, 0, 0, 0)]),
         rot(ARM_L, [(0, 0, 0, 5), (1.2, 0, 0, 5)])],
        [rot(HEAD, [(0, 0, 0, 0), (1, 0, 35, 0), (2, 0, 0, 0), (3, 0, -35, 0), (4, 0, 0, 0)])],
        [rot(ARM_L, [(0, 0, 0, 10), (1.5, -20, 0, 40), (3, 0, 0, 10)]),
         rot(ARM_R, [(0, 0, 0, -10), (1.5, -20, 0, -40), (3, 0, 0, -10)])],
    ]
    for i, channels in enumerate(loops, 1):
        length = max(k[0] for c in channels for k in c["keys"])
        out["Loop%02d" % i] = clip("Loop%02d" % i, length, True, channels)
    acts = [
        [rot(ARM_R, [(0, 0, 0, 0), (0.3, -90, 0, 0), (0.6, -90, 180, 0), (0.9, -90, 360, 0), (1.2, 0, 0, 0)])],
        [pos(HIPS, [(0, 0, 0, 0), (0.2, 0, -0.1, 0), (0.45, 0, 0.5, 0), (0.7, 0, 0, 0), (1.0, 0, 0, 0)])],
        [rot(ARM_L, [(0, 0, 0, 0), (0.3, -160, 0, 30), (0.55, -160, 0, 70), (0.8, -160, 0, 30),
                     (1.05, -160, 0, 70), (1.4, 0, 0, 0)])],
        [rot(ARM_L, [(0, 0, 0, 0), (0.4, -90, 0, 80), (1.0, -90, 0, 80), (1.3, 0, 0, 0)]),
         rot(ARM_R, [(0, 0, 0, 0), (0.4, -90, 0, -80), (1.0, -90, 0, -80), (1.3, 0, 0, 0)])],
        [rot(ARM_R, [(0, 0, 0, 0), (0.35, -170, 0, -10), (0.5, -20, 0, 0), (1.0, 0, 0, 0)]),
         rot(BODY, [(0, 0, 0, 0), (0.35, -8, 0, 0), (0.5, 18, 0, 0), (1.0, 0, 0, 0)])],
    ]
    for i, channels in enumerate(acts, 1):
        length = max(k[0] for c in channels for k in c["keys"])
        out["Act%02d" % i] = clip("Act%02d" % i, length, False, channels)
    return out


def game_controller():
    p = "Animations/Character/"
    flag = lambda name, value=True: [{"parameter": name, "mode": "if" if value else "ifNot"}]
    states = [{"name": "Idle", "clip": p + "Idle"},
              {"name": "Run", "clip": p + "Run", "speedParameter": "RunSpeed"},
              {"name": "RunWithWood", "clip": p + "RunWithWood", "speedParameter": "RunSpeed"},
              {"name": "Chop", "clip": p + "Chop"},
              {"name": "Pick", "clip": p + "Pick"},
              {"name": "Celebrate", "clip": p + "Celebrate"},
              {"name": "Exit", "clip": p + "Exit"}]
    transitions = [
        {"from": "any", "to": "Exit", "conditions": flag("Exit"), "duration": 0.15},
        {"from": "any", "to": "Celebrate", "conditions": [{"parameter": "Celebrate", "mode": "equals", "value": 5}],
         "duration": 0.15},
        {"from": "any", "to": "Chop", "conditions": flag("Chop"), "duration": 0.1},
        {"from": "any", "to": "Pick", "conditions": flag("Pick"), "duration": 0.1},
        {"from": "any", "to": "RunWithWood", "conditions": flag("RunWithWood"), "duration": 0.12},
        {"from": "any", "to": "Run", "conditions": flag("Run"), "duration": 0.12},
    ]
    for name in ("Run", "RunWithWood", "Chop", "Pick"):
        transitions.append({"from": name, "to": "Idle", "conditions": flag(name, False), "duration": 0.15})
    return {"name": "FellerGame", "defaultState": "Idle",
            "parameters": [{"name": n, "type": "bool"} for n in ("Chop", "Pick", "RunWithWood", "Run", "Exit")]
            + [{"name": "Celebrate", "type": "int"}, {"name": "RunSpeed", "type": "float", "default": 1}],
            "states": states, "transitions": transitions}


def ui_controller():
    p = "Animations/Character/"
    states = [{"name": "Loop%02d" % i, "clip": p + "Loop%02d" % i} for i in range(1, 6)]
    states += [{"name": "Act%02d" % i, "clip": p + "Act%02d" % i} for i in range(1, 6)]
    transitions = [{"from": "Act%02d" % i, "to": "Loop%02d" % i, "exitTime": 1, "duration": 0.2} for i in range(1, 6)]
    return {"name": "FellerUI", "defaultState": "Loop01", "parameters": [], "states": states,
            "transitions": transitions}


def main():
    for level in range(30):
        name = "Worker%02d" % (level + 1)
        write("Models/Character/%s.json" % name, model(name, level))
        write("Character/%s.json" % name, prefab(name))
    write("Models/Character/WorkerSquad.json", model("WorkerSquad", 0, squad=True))
    write("Character/WorkerSquad.json", prefab("WorkerSquad"))
    for name, c in clips().items():
        write("Animations/Character/%s.json" % name, c)
    write("Animations/Character/FellerGame.json", game_controller())
    write("Animations/Character/FellerUI.json", ui_controller())


if __name__ == "__main__":
    main()
