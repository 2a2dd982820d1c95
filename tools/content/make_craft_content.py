#!/usr/bin/env python3
"""Writes the craft content: the six area scenes under Area/ (one part per task, each with its
unbuilt and built state and its build animation), their models, clips, skeletons and animator
controllers, the truck's road, the build effects, and the "CraftBuildSprites" task icons.

Run from the repository root: python3 tools/content/make_craft_content.py
The forms of the craft screen are written by tools/content/make_craft_forms.py.

An area is a small island seen by the craft camera from the front and above: the scene's "Stage"
is tilted towards the camera and the parts stand on it at the places listed per area. A part is
one of these kinds, each driven by its animation class:
  table   a skeletal build played once (pieces pop up one after another)      TableAnimation
  pool    the same, with particles switched on 2 s into the build             PoolAnimation
  castle  a skeletal build, then an idle loop (a flag), with a delayed effect  CastleAnimation
  road    pieces laid by a clip of the part's own animator, dust meanwhile     Area02RoadAnimation
  pair    two objects growing together, left and right, with leaves            Garden02Area02Animation
  quad    four objects: the back pair, then the front pair 0.8 s later         Garden01Area02Animation
  signs   a fence by clip, a mailbox and a scarecrow, the signpost 0.5 s later Area01DecorationAnimation
  lamps   two statues, then the back lamps and the front lamps, 0.5 s apart    Area02DecorationAnimation
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
ASSETS = os.path.join(ROOT, "assets")

STAGE_TILT = -38  # degrees about x: the island's top faces the camera
STAGE_POS = [0, 1.0, 0.6]


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r3(v):
    return [round(float(x), 3) for x in v]


def P(shape, pos, scale, color, rot=None):
    p = {"shape": shape, "position": r3(pos), "scale": r3(scale), "color": color}
    if rot:
        p["rotation"] = r3(rot)
    return p


def N(name, pos, prims, rot=None):
    n = {"name": name, "position": r3(pos), "primitives": prims}
    if rot:
        n["rotation"] = r3(rot)
    return n


# --- colours -----------------------------------------------------------------------------------
GRASS, GRASS_DARK, DIRT, SAND = "#7ccf5a", "#5aa845", "#b98a5a", "#ecd9a0"
STONE, STONE_DARK, WOOD, WOOD_DARK = "#c9c2b6", "#958d80", "#b07a45", "#7a4a25"
WHITE, WATER, WATER_DEEP, LEAF, LEAF_LIGHT = "#f6f1e7", "#62c8ee", "#3a9fd0", "#45a84a", "#79d159"
RED, BLUE, YELLOW, ORANGE, PINK, PURPLE = "#e05a4f", "#4f86d9", "#ffd34d", "#f59b3a", "#ff8fb8", "#a57be0"
IRON, GOLD, GLOW = "#4c5058", "#f2c230", "#fff2a8"


# --- particle effects ---------------------------------------------------------------------------
def particles(kind):
    base = {"type": "ParticleSystem", "playOnAwake": True, "maxParticles": 120, "gravityModifier": 0.0,
            "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
            "sizeOverLifetime": [[0, 0.5], [0.3, 1], [1, 0.2]]}
    kinds = {
        "dust": {"duration": 1.2, "looping": True, "startLifetime": [0.5, 0.8], "startSpeed": [0.6, 1.4],
                 "startSize": [0.18, 0.32], "startColor": [[0.85, 0.72, 0.55, 1], [0.7, 0.58, 0.42, 1]],
                 "emissionRate": 18, "shape": {"type": "sphere", "radius": 0.5}},
        "leaves": {"duration": 1.0, "looping": False, "startLifetime": [0.7, 1.1], "startSpeed": [1.2, 2.4],
                   "startSize": [0.1, 0.2], "startColor": [[0.4, 0.8, 0.3, 1], [0.7, 0.9, 0.3, 1]],
                   "gravityModifier": 0.3, "emissionRate": 0, "bursts": [{"time": 0, "count": [14, 18]}],
                   "shape": {"type": "cone", "radius": 0.3, "angle": 35, "rotation": [-90, 0, 0]}},
        "sparkle": {"duration": 1.0, "looping": False, "startLifetime": [0.5, 0.9], "startSpeed": [1.5, 3],
                    "startSize": [0.12, 0.24], "startColor": [[1, 0.92, 0.45, 1], [1, 1, 1, 1]],
                    "emissionRate": 0, "bursts": [{"time": 0, "count": [18, 24]}],
                    "shape": {"type": "sphere", "radius": 0.3}},
        "water": {"duration": 1.0, "looping": True, "startLifetime": [0.5, 0.8], "startSpeed": [1.8, 2.4],
                  "startSize": [0.08, 0.15], "startColor": [[0.7, 0.9, 1, 1], [0.45, 0.78, 0.95, 1]],
                  "gravityModifier": 0.5, "emissionRate": 26,
                  "shape": {"type": "cone", "radius": 0.05, "angle": 18, "rotation": [-90, 0, 0]}},
        "smoke": {"duration": 2.0, "looping": True, "startLifetime": [1.2, 1.8], "startSpeed": [0.4, 0.7],
                  "startSize": [0.15, 0.3], "startColor": [[0.92, 0.92, 0.92, 0.9], [0.8, 0.8, 0.82, 0.9]],
                  "emissionRate": 5, "sizeOverLifetime": [[0, 0.4], [1, 1.6]],
                  "shape": {"type": "cone", "radius": 0.05, "angle": 8, "rotation": [-90, 0, 0]}},
        "fire": {"duration": 1.0, "looping": True, "startLifetime": [0.4, 0.7], "startSpeed": [0.6, 1.1],
                 "startSize": [0.12, 0.25], "startColor": [[1, 0.75, 0.2, 1], [1, 0.4, 0.1, 1]],
                 "emissionRate": 22, "shape": {"type": "cone", "radius": 0.15, "angle": 10, "rotation": [-90, 0, 0]}},
        "confetti": {"duration": 1.5, "looping": False, "startLifetime": [1.2, 1.8], "startSpeed": [3, 5],
                     "startSize": [0.12, 0.22], "startColor": [[1, 0.4, 0.5, 1], [0.4, 0.8, 1, 1]],
                     "gravityModifier": 0.4, "emissionRate": 0, "maxParticles": 200,
                     "bursts": [{"time": 0, "count": [60, 70]}, {"time": 0.3, "count": [40, 50]}],
                     "shape": {"type": "cone", "radius": 1.5, "angle": 30, "rotation": [-90, 0, 0]}},
        "fireworks": {"duration": 2.0, "looping": True, "startLifetime": [0.8, 1.2], "startSpeed": [2.5, 4],
                      "startSize": [0.12, 0.22], "startColor": [[1, 0.35, 0.45, 1], [1, 0.9, 0.3, 1]],
                      "gravityModifier": 0.3, "emissionRate": 0, "maxParticles": 200,
                      "bursts": [{"time": 0, "count": [24, 30]}, {"time": 1, "count": [24, 30]}],
                      "shape": {"type": "sphere", "radius": 0.2}},
    }
    c = dict(base)
    c.update(kinds[kind])
    return c


def fx_child(name, kind, pos=(0, 0, 0), active=False):
    return {"name": name, "position": r3(pos), "active": active, "components": [particles(kind)]}


# --- clips --------------------------------------------------------------------------------------
def pop_channels(name, base, t0, lift=0.5):
    """A piece that rises from below and pops to size at t0."""
    x, y, z = base
    return [
        {"path": name, "property": "scale", "keys": [[0, .001, .001, .001], [t0, .001, .001, .001],
                                                     [t0 + 0.22, 1.15, 1.15, 1.15], [t0 + 0.36, 1, 1, 1]]},
        {"path": name, "property": "position", "keys": [[0, x, y - lift, z], [t0, x, y - lift, z],
                                                        [t0 + 0.25, x, y + 0.06, z], [t0 + 0.36, x, y, z]]},
    ]


def build_clip(name, nodes, length, site=True):
    """Pieces pop in one after another over the clip; the dirt site shrinks away first."""
    k = len(nodes)
    first, last = 0.2, max(0.25, length - 0.45)
    step = (last - first) / max(1, k - 1)
    channels = []
    if site:
        channels.append({"path": "Site", "property": "scale",
                         "keys": [[0, 1, 1, 1], [0.15, 1, 1, 1], [0.35, .001, .001, .001], [length, .001, .001, .001]]})
    for i, n in enumerate(nodes):
        channels += pop_channels(n["name"], n["position"], first + i * step)
    return {"name": name, "length": round(length, 3), "loop": False, "channels": channels}


def grow_clip(name, length, lean=0.0, spin=0.0):
    """The animated object itself grows from nothing, leaning or turning as it comes."""
    return {"name": name, "length": length, "loop": False, "channels": [
        {"path": "", "property": "scale", "interpolation": "smooth",
         "keys": [[0, .001, .001, .001], [length * 0.6, 1.18, 1.18, 1.18], [length * 0.8, 0.95, 0.95, 0.95],
                  [length, 1, 1, 1]]},
        {"path": "", "property": "rotation",
         "keys": [[0, 0, spin, lean], [length * 0.6, 0, 0, -lean * 0.4], [length, 0, 0, 0]]}]}


def flag_idle(name, flag_path):
    return {"name": name, "length": 1.6, "loop": True, "channels": [
        {"path": flag_path, "property": "rotation", "interpolation": "smooth",
         "keys": [[0, 0, -12, 0], [0.8, 0, 12, 0], [1.6, 0, -12, 0]]}]}


# --- shape builders (each returns the nodes of one part, in build order) -------------------------
def site(size):
    return N("Site", [0, 0.02, 0], [P("cylinder", [0, 0, 0], [size, 0.04, size * 0.8], DIRT),
                                    P("cylinder", [0, 0.01, 0], [size * 0.7, 0.04, size * 0.55], "#a37648")])


def flag(pos, color):
    return N("Flag", pos, [P("cylinder", [0, 0.3, 0], [0.04, 0.6, 0.04], WOOD_DARK),
                           P("box", [0.16, 0.5, 0], [0.3, 0.2, 0.03], color)])


def house(w=1.2, d=1.0, h=0.8, wall=WHITE, roof=RED, chimney=False, flag_color=None, base=STONE):
    nodes = [N("Base", [0, 0.05, 0], [P("box", [0, 0, 0], [w + 0.2, 0.1, d + 0.2], base)]),
             N("Walls", [0, 0.1 + h / 2, 0], [P("box", [0, 0, 0], [w, h, d], wall),
                                              P("box", [0, -h / 2 + 0.25, -d / 2 - 0.01], [0.28, 0.5, 0.02], WOOD_DARK),
                                              P("box", [-w * 0.3, 0.05, -d / 2 - 0.01], [0.22, 0.22, 0.02], WATER),
                                              P("box", [w * 0.3, 0.05, -d / 2 - 0.01], [0.22, 0.22, 0.02], WATER)]),
             N("Roof", [0, 0.1 + h + 0.25, 0], [P("wedge", [0, 0, -d * 0.28], [w + 0.2, 0.5, d * 0.56 + 0.1], roof,
                                                   [0, 180, 0]),
                                                 P("wedge", [0, 0, d * 0.28], [w + 0.2, 0.5, d * 0.56 + 0.1], roof)])]
    if chimney:
        nodes.append(N("Chimney", [w * 0.28, 0.1 + h + 0.45, d * 0.15],
                       [P("box", [0, 0, 0], [0.18, 0.45, 0.18], STONE_DARK)]))
    if flag_color:
        nodes.append(flag([0, 0.1 + h + 0.45, 0], flag_color))
    return nodes


def tower(r=0.45, h=1.6, wall=STONE, roof=BLUE, stripes=None, flag_color=RED):
    body = [P("cylinder", [0, 0, 0], [r * 2, h, r * 2], wall)]
    for i, c in enumerate(stripes or []):
        body.append(P("cylinder", [0, -h / 2 + h * (i + 0.5) / len(stripes), 0], [r * 2.04, h / len(stripes) / 2, r * 2.04], c))
    nodes = [N("Base", [0, 0.08, 0], [P("cylinder", [0, 0, 0], [r * 2.5, 0.16, r * 2.5], STONE_DARK)]),
             N("Body", [0, 0.16 + h / 2, 0], body),
             N("Roof", [0, 0.16 + h + 0.3, 0], [P("cone", [0, 0, 0], [r * 2.4, 0.6, r * 2.4], roof)])]
    if flag_color:
        nodes.append(flag([0, 0.16 + h + 0.55, 0], flag_color))
    return nodes


def slabs(points, size=(0.5, 0.06, 0.4), color=STONE, alt=None):
    return [N(f"S{i}", [x, size[1] / 2, z], [P("box", [0, 0, 0], size, alt if alt and i % 2 else color,
                                                [0, (i * 17) % 30 - 15, 0])])
            for i, (x, z) in enumerate(points)]


def line(a, b, n):
    return [(a[0] + (b[0] - a[0]) * i / max(1, n - 1), a[1] + (b[1] - a[1]) * i / max(1, n - 1)) for i in range(n)]


def arc(cx, cz, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / max(1, n - 1))),
             cz + r * math.sin(math.radians(a0 + (a1 - a0) * i / max(1, n - 1)))) for i in range(n)]


def posts(points, h=0.5, color=WOOD, rail=True, top=None):
    nodes = [N(f"P{i}", [x, h / 2, z], [P("box", [0, 0, 0], [0.1, h, 0.1], color)] +
               ([P("sphere", [0, h / 2 + 0.05, 0], [0.14, 0.14, 0.14], top)] if top else []))
             for i, (x, z) in enumerate(points)]
    if rail and len(points) > 1:
        prims = []
        for (x0, z0), (x1, z1) in zip(points, points[1:]):
            L = math.hypot(x1 - x0, z1 - z0)
            ang = -math.degrees(math.atan2(z1 - z0, x1 - x0))
            for y in (h * 0.45, h * 0.85):
                prims.append(P("box", [(x0 + x1) / 2, y, (z0 + z1) / 2], [L, 0.06, 0.05], color, [0, ang, 0]))
        nodes.append(N("Rail", [0, 0, 0], prims))
    return nodes


def round_tree(color=LEAF, h=0.9, r=0.45):
    return [N("Trunk", [0, h / 2, 0], [P("cylinder", [0, 0, 0], [0.14, h, 0.14], WOOD_DARK)]),
            N("Crown", [0, h + r * 0.6, 0], [P("sphere", [0, 0, 0], [r * 2, r * 1.8, r * 2], color),
                                            P("sphere", [r * 0.5, r * 0.3, -r * 0.3], [r, r, r], LEAF_LIGHT)])]


def bush(color=LEAF, r=0.32, flowers=None):
    prims = [P("sphere", [0, r * 0.8, 0], [r * 2, r * 1.6, r * 2], color),
             P("sphere", [r * 0.7, r * 0.6, 0.05], [r * 1.3, r * 1.1, r * 1.3], LEAF_LIGHT)]
    for i, c in enumerate(flowers or []):
        a = i * 2.4
        prims.append(P("sphere", [math.cos(a) * r * 0.8, r * 1.3, math.sin(a) * r * 0.8 - r * 0.3], [0.12, 0.12, 0.12], c))
    return [N("Bush", [0, 0, 0], prims)]


def lamp_post(h=0.9):
    return [N("Post", [0, h / 2, 0], [P("cylinder", [0, 0, 0], [0.07, h, 0.07], IRON),
                                      P("cylinder", [0, -h / 2 + 0.05, 0], [0.2, 0.1, 0.2], IRON)]),
            N("Head", [0, h + 0.1, 0], [P("box", [0, 0, 0], [0.2, 0.22, 0.2], IRON),
                                        P("sphere", [0, 0, 0], [0.16, 0.16, 0.16], GLOW),
                                        P("cone", [0, 0.16, 0], [0.28, 0.12, 0.28], IRON)])]


def statue(color=STONE):
    return [N("Pedestal", [0, 0.15, 0], [P("box", [0, 0, 0], [0.4, 0.3, 0.4], STONE_DARK)]),
            N("Figure", [0, 0.55, 0], [P("capsule", [0, 0, 0], [0.2, 0.45, 0.2], color),
                                       P("sphere", [0, 0.3, 0], [0.18, 0.18, 0.18], color)])]


def water(w, d, color=WATER, name="Water"):
    return N(name, [0, 0.04, 0], [P("cylinder", [0, 0, 0], [w, 0.08, d], color),
                                  P("cylinder", [0.1, 0.01, -0.05], [w * 0.6, 0.08, d * 0.5], "#8fdaf5")])


def boat(hull=RED, sail=None):
    # The bow is two mirrored wedges lying flat, meeting in a point ahead of the hull.
    bow = [P("wedge", [0.66, 0, z * 0.105], [0.24, 0.32, 0.21], hull, [0 if z > 0 else 180, 0, -90]) for z in (1, -1)]
    nodes = [N("Hull", [0, 0.15, 0], [P("box", [0, 0, 0], [1.0, 0.24, 0.42], hull)] + bow +
               [P("box", [0, 0.1, 0], [0.9, 0.04, 0.34], WOOD)])]
    if sail:
        # A mainsail from the mast back over a boom and a small jib to the bow, heeled a little so
        # that the cloth faces the light and does not read grey.
        nodes.append(N("Mast", [0.12, 0.7, 0], [P("cylinder", [0, 0.05, 0], [0.05, 1.1, 0.05], WOOD_DARK),
                                                P("wedge", [-0.26, 0.08, 0], [0.03, 0.86, 0.5], sail, [0, -90, 0]),
                                                P("cylinder", [-0.26, -0.37, 0], [0.04, 0.54, 0.04], WOOD_DARK, [0, 0, 90]),
                                                P("wedge", [0.15, -0.06, 0], [0.025, 0.62, 0.28], YELLOW, [0, 90, 0])],
                          [18, -20, 0]))
    return nodes


def stall(top=RED, goods=(ORANGE, RED, YELLOW)):
    return [N("Table", [0, 0.25, 0], [P("box", [0, 0, 0], [0.9, 0.5, 0.45], WOOD)]),
            N("Goods", [0, 0.56, 0], [P("sphere", [-0.25 + i * 0.25, 0, 0], [0.16, 0.16, 0.16], c)
                                      for i, c in enumerate(goods)]),
            N("Poles", [0, 0.55, 0], [P("cylinder", [x, 0, z], [0.05, 1.1, 0.05], WOOD_DARK)
                                      for x in (-0.42, 0.42) for z in (-0.2, 0.2)]),
            N("Awning", [0, 1.12, 0], [P("wedge", [0, 0, 0], [1.0, 0.2, 0.6], top),
                                       P("box", [0, -0.12, -0.3], [1.0, 0.05, 0.02], WHITE)])]


def pile(color=WOOD, n=6):
    nodes = []
    for i in range(n):
        row = 0 if i < 3 else 1 if i < 5 else 2
        x = (i - [0, 3, 5][row]) * 0.24 - [0.24, 0.12, 0][row]
        nodes.append(N(f"L{i}", [x, 0.1 + row * 0.19, 0], [P("cylinder", [0, 0, 0], [0.2, 0.6, 0.2], color, [90, 0, 0]),
                                                           P("cylinder", [0, 0, -0.301], [0.15, 0.01, 0.15], SAND, [90, 0, 0])]))
    return nodes


def raised(nodes, dy):
    for n in nodes:
        n["position"][1] = round(n["position"][1] + dy, 3)
    return nodes


def renamed(nodes, prefix):
    for n in nodes:
        n["name"] = prefix + n["name"]
    return nodes


def crenel_wall(length, h=0.7, color=STONE):
    prims = [P("box", [0, 0, 0], [length, h, 0.3], color)]
    k = int(length / 0.3)
    for i in range(k):
        if i % 2 == 0:
            prims.append(P("box", [-length / 2 + 0.15 + i * 0.3, h / 2 + 0.1, 0], [0.2, 0.2, 0.3], color))
    return prims


# --- the parts of each area -----------------------------------------------------------------------
# (task name, kind, position on the stage (x, z), rotation about y, parameters)
def meadow():
    return [
        ("Flower Beds", "pair", (0.0, -1.9), 0, {"left": bush(LEAF, 0.3, [PINK, YELLOW, PINK, RED]),
                                                 "right": bush(LEAF, 0.3, [PURPLE, YELLOW, WHITE, PINK]),
                                                 "spread": 1.4}),
        ("Stone Path", "road", (0, 0), 0, {"nodes": slabs(line((0, -2.4), (0, 0.9), 7), (0.55, 0.06, 0.38), STONE, "#b5ad9f")}),
        ("Wooden Bench", "table", (-1.6, -0.7), 25, {"nodes": [
            N("Legs", [0, 0.12, 0], [P("box", [x, 0, 0], [0.08, 0.24, 0.3], WOOD_DARK) for x in (-0.35, 0.35)]),
            N("Seat", [0, 0.27, 0], [P("box", [0, 0, 0], [0.9, 0.06, 0.34], WOOD)]),
            N("Back", [0, 0.48, 0.15], [P("box", [0, 0, 0], [0.9, 0.3, 0.05], WOOD)])]}),
        ("Bird House", "table", (2.3, -1.2), -20, {"nodes": [
            N("Pole", [0, 0.45, 0], [P("cylinder", [0, 0, 0], [0.08, 0.9, 0.08], WOOD_DARK)]),
            N("House", [0, 1.05, 0], [P("box", [0, 0, 0], [0.34, 0.32, 0.3], YELLOW),
                                      P("cylinder", [0, 0.02, -0.151], [0.1, 0.01, 0.1], WOOD_DARK, [90, 0, 0])]),
            N("Roof", [0, 1.3, 0], [P("wedge", [0, 0, -0.1], [0.44, 0.2, 0.22], RED, [0, 180, 0]),
                                    P("wedge", [0, 0, 0.1], [0.44, 0.2, 0.22], RED)])]}),
        ("Fountain", "pool", (0, 1.2), 0, {"nodes": [
            N("Basin", [0, 0.15, 0], [P("cylinder", [0, 0, 0], [1.3, 0.3, 1.3], STONE),
                                      P("cylinder", [0, 0.13, 0], [1.1, 0.06, 1.1], WATER)]),
            N("Pillar", [0, 0.5, 0], [P("cylinder", [0, 0, 0], [0.2, 0.5, 0.2], STONE)]),
            N("Bowl", [0, 0.8, 0], [P("cylinder", [0, 0, 0], [0.6, 0.14, 0.6], STONE),
                                    P("cylinder", [0, 0.06, 0], [0.5, 0.04, 0.5], WATER)])],
            "fx": ("water", [0, 0.9, 0])}),
        ("Hedges", "quad", (0, 0.4), 0, {"model": bush(GRASS_DARK, 0.32), "dx": 1.15, "dz": 0.9}),
        ("Farm Signs", "signs", (-1.9, 1.0), 0, {}),
        ("Gazebo", "castle", (1.8, 1.3), -15, {"nodes": [
            N("Floor", [0, 0.06, 0], [P("cylinder", [0, 0, 0], [1.3, 0.12, 1.3], WOOD)]),
            N("Posts", [0, 0.5, 0], [P("cylinder", [math.cos(a) * 0.52, 0, math.sin(a) * 0.52], [0.08, 0.8, 0.08], WHITE)
                                     for a in [i * math.pi / 3 for i in range(6)]]),
            N("Roof", [0, 1.05, 0], [P("cone", [0, 0, 0], [1.5, 0.55, 1.5], "#5fb2a8")]),
            flag([0, 1.3, 0], PINK)], "effect": ("sparkle", [0, 1.2, 0], 0.6)}),
    ]


def bridge():
    return [
        ("River Banks", "table", (0, 0.1), 0, {"nodes": [
            N(f"R{i}", [x, 0.12, z], [P("sphere", [0, 0, 0], [0.5, 0.3, 0.4], c)])
            for i, (x, z, c) in enumerate([(-1.6, -0.55, STONE), (-0.5, -0.6, STONE_DARK), (0.6, -0.55, STONE),
                                           (1.7, -0.6, STONE_DARK), (-1.2, 0.75, STONE_DARK), (0.1, 0.8, STONE),
                                           (1.3, 0.75, STONE_DARK)])], "base": water(5.2, 1.2, WATER, "River")}),
        ("Bridge Piers", "table", (0, 0.1), 0, {"nodes": [
            N(f"Pier{i}", [x, 0.25, 0], [P("box", [0, 0, 0], [0.3, 0.5, 0.9], STONE_DARK)]) for i, x in enumerate((-0.7, 0.7))]}),
        ("Stone Arch", "table", (0, 0.1), 0, {"nodes": [
            N(f"A{i}", [x, y, 0], [P("box", [0, 0, 0], [0.36, 0.16, 1.0], STONE, [0, 0, a])])
            for i, (x, y, a) in enumerate([(-1.0, 0.48, 18), (-0.6, 0.6, 10), (-0.2, 0.66, 0), (0.2, 0.66, 0),
                                           (0.6, 0.6, -10), (1.0, 0.48, -18)])]}),
        ("Railings", "road", (0, 0.1), 0, {"nodes": raised(posts(line((-0.8, -0.46), (0.8, -0.46), 4), 0.32, WOOD, True)
                                                            + renamed(posts(line((-0.8, 0.46), (0.8, 0.46), 4), 0.32, WOOD, True), "B"),
                                                            0.72)}),
        ("Road", "road", (0, 0), 0, {"nodes": slabs([(0, -2.4), (0, -1.85), (0, -1.3), (0, 1.4), (0, 1.95), (0, 2.5)],
                                                    (0.8, 0.06, 0.5), "#d9c79a", "#cbb785")}),
        ("Lanterns", "lamps", (0, -1.2), 0, {"statues": [(-1.9, 0.2), (1.9, 0.2)],
                                              "lamps": [(-0.75, 0.6), (0.75, 0.6), (-0.75, -0.6), (0.75, -0.6)]}),
        ("Willow Trees", "quad", (0, 1.45), 0, {"model": round_tree("#6cbf4a", 0.8, 0.5), "dx": 4.0, "dz": 1.5}),
        ("Ducks", "pair", (0, 0.1), 0, {"left": [N("Duck", [0, 0.06, 0], [
            P("sphere", [0, 0.08, 0], [0.3, 0.18, 0.2], WHITE), P("sphere", [0.12, 0.2, 0], [0.12, 0.12, 0.12], WHITE),
            P("cone", [0.2, 0.2, 0], [0.06, 0.08, 0.06], ORANGE, [0, 0, -90])])], "spread": 3.0}),
        ("Toll Hut", "castle", (-1.0, 1.6), 15, {"nodes": house(0.9, 0.8, 0.7, "#f3d9a4", RED, True, YELLOW),
                                                  "effect": ("smoke", [0.25, 1.4, 0.12], 0.8)}),
    ]


def cabin():
    cab = (0.2, 0.9)
    return [
        ("Clearing", "table", (0, 0.2), 0, {"nodes": [
            N(f"T{i}", [x, 0.1, z], [P("cylinder", [0, 0, 0], [0.3, 0.2, 0.3], WOOD), P("cylinder", [0, 0.101, 0], [0.22, 0.01, 0.22], SAND)])
            for i, (x, z) in enumerate([(-1.8, -0.3), (-1.2, 1.4), (1.9, 0.2), (-2.1, 0.8)])]}),
        ("Log Walls", "table", cab, 0, {"nodes": [
            N(f"W{i}", [0, 0.1 + i * 0.18, 0], [P("box", [0, 0, -0.5], [1.5, 0.17, 0.17], WOOD), P("box", [0, 0, 0.5], [1.5, 0.17, 0.17], WOOD),
                                                P("box", [-0.7, 0, 0], [0.17, 0.17, 1.1], WOOD_DARK), P("box", [0.7, 0, 0], [0.17, 0.17, 1.1], WOOD_DARK)])
            for i in range(5)]}),
        ("Roof", "table", cab, 0, {"nodes": [
            N("RoofL", [0, 1.2, -0.3], [P("wedge", [0, 0, 0], [1.8, 0.55, 0.7], "#8a5a3a", [0, 180, 0])]),
            N("RoofR", [0, 1.2, 0.3], [P("wedge", [0, 0, 0], [1.8, 0.55, 0.7], "#8a5a3a")])], "site": False}),
        ("Chimney", "castle", (cab[0] + 0.5, cab[1] + 0.2), 0, {"nodes": [
            N("Stack", [0, 1.3, 0], [P("box", [0, 0, 0], [0.26, 0.9, 0.26], STONE_DARK)]),
            N("Cap", [0, 1.8, 0], [P("box", [0, 0, 0], [0.34, 0.08, 0.34], STONE)])],
            "effect": ("smoke", [0, 1.9, 0], 0.8), "site": False, "flag": False}),
        ("Porch", "table", (cab[0], cab[1] - 0.8), 0, {"nodes": [
            N("Deck", [0, 0.06, 0], [P("box", [0, 0, 0], [1.5, 0.1, 0.5], WOOD)]),
            N("Steps", [0, 0.03, -0.35], [P("box", [0, 0, 0], [0.5, 0.06, 0.25], WOOD_DARK)]),
            N("PorchPosts", [0, 0.4, 0], [P("box", [x, 0, -0.2], [0.07, 0.6, 0.07], WOOD_DARK) for x in (-0.7, 0.7)])]}),
        ("Jetty", "road", (1.6, -1.4), 0, {"nodes": slabs(line((-0.6, 0), (0.9, 0), 5), (0.36, 0.06, 0.6), WOOD, "#9a6a3a"),
                                            "base": water(2.6, 1.6, WATER, "Lake")}),
        ("Rowing Boat", "table", (1.7, -2.0), 10, {"nodes": boat("#e0754f")}),
        ("Firewood Stack", "table", (-1.6, 0.9), 15, {"nodes": pile(WOOD, 6)}),
        ("Fire Pit", "pool", (-0.9, -0.6), 0, {"nodes": [
            N(f"Stone{i}", [math.cos(a) * 0.3, 0.06, math.sin(a) * 0.3], [P("sphere", [0, 0, 0], [0.16, 0.12, 0.14], STONE_DARK)])
            for i, a in enumerate([i * math.pi / 4 for i in range(8)])] + [
            N("Logs", [0, 0.08, 0], [P("cylinder", [0, 0, 0], [0.08, 0.45, 0.08], WOOD_DARK, [90, a, 0]) for a in (0, 60, 120)])],
            "fx": ("fire", [0, 0.12, 0])}),
        ("Fishing Hut", "castle", (-1.7, -1.6), 20, {"nodes": house(0.8, 0.7, 0.6, "#9fc7d9", BLUE, False, ORANGE)}),
    ]


def market():
    return [
        ("Paving", "road", (0, 0), 0, {"nodes": slabs([(x, z) for z in (-1.0, 0.0, 1.0) for x in (-1.0, 0.0, 1.0)],
                                                      (0.95, 0.06, 0.95), "#e3d3b5", "#cdbb98")}),
        ("Well", "pool", (0, 0), 0, {"nodes": [
            N("Ring", [0, 0.2, 0], [P("cylinder", [0, 0, 0], [0.7, 0.4, 0.7], STONE), P("cylinder", [0, 0.18, 0], [0.55, 0.06, 0.55], WATER_DEEP)]),
            N("Frame", [0, 0.7, 0], [P("box", [x, 0, 0], [0.06, 0.7, 0.06], WOOD_DARK) for x in (-0.3, 0.3)] +
              [P("box", [0, 0.35, 0], [0.7, 0.06, 0.06], WOOD_DARK)]),
            N("WellRoof", [0, 1.15, 0], [P("wedge", [0, 0, -0.16], [0.8, 0.25, 0.32], RED, [0, 180, 0]),
                                         P("wedge", [0, 0, 0.16], [0.8, 0.25, 0.32], RED)])], "fx": ("sparkle", [0, 0.5, 0])}),
        ("Fruit Stall", "table", (-1.7, -1.2), 20, {"nodes": stall(RED)}),
        ("Bakery", "castle", (-1.6, 1.3), 15, {"nodes": house(1.1, 0.9, 0.8, "#f7e1b5", ORANGE, True, RED),
                                                "effect": ("smoke", [0.3, 1.5, 0.14], 0.8)}),
        ("Awnings", "pair", (0, 2.0), 0, {"left": stall(BLUE, (YELLOW, WHITE, PINK)), "right": stall(YELLOW, (RED, ORANGE, PURPLE)),
                                           "spread": 2.0}),
        ("Flower Carts", "pair", (0, -2.1), 0, {"left": [N("Cart", [0, 0.3, 0], [
            P("box", [0, 0, 0], [0.6, 0.3, 0.36], WOOD), P("cylinder", [-0.2, -0.18, -0.2], [0.22, 0.05, 0.22], WOOD_DARK, [90, 0, 0]),
            P("cylinder", [0.2, -0.18, -0.2], [0.22, 0.05, 0.22], WOOD_DARK, [90, 0, 0])] +
            [P("sphere", [-0.2 + i * 0.13, 0.22, 0], [0.14, 0.14, 0.14], c) for i, c in enumerate([PINK, YELLOW, PURPLE, RED])])],
            "spread": 2.6}),
        ("Clock Tower", "castle", (1.7, 1.4), 0, {"nodes": tower(0.4, 1.8, "#e9d8b8", "#7a5ad0", None, YELLOW)
                                                   + [N("Clock", [0, 1.6, -0.41], [P("cylinder", [0, 0, 0], [0.4, 0.03, 0.4], WHITE, [90, 0, 0]),
                                                                                   P("box", [0, 0.06, -0.02], [0.03, 0.14, 0.01], IRON)])]}),
        ("Benches", "table", (1.7, -0.2), -90, {"nodes": [
            N(f"B{i}", [x, 0.2, 0], [P("box", [0, 0.05, 0], [0.6, 0.06, 0.3], WOOD), P("box", [0, 0.2, 0.13], [0.6, 0.2, 0.04], WOOD),
                                     P("box", [0, -0.08, 0], [0.5, 0.2, 0.2], WOOD_DARK)]) for i, x in enumerate((-0.45, 0.45))]}),
        ("Banners", "quad", (0, 0), 0, {"model": [N("Banner", [0, 0, 0], [
            P("cylinder", [0, 0.7, 0], [0.06, 1.4, 0.06], WOOD_DARK), P("box", [0.17, 1.1, 0], [0.32, 0.5, 0.02], RED),
            P("box", [0.17, 1.1, -0.012], [0.2, 0.12, 0.01], YELLOW)])], "dx": 2.3, "dz": 2.4}),
        ("Street Lamps", "quad", (0, 0), 0, {"model": lamp_post(1.0), "dx": 1.25, "dz": 1.35}),
        ("Band Stand", "castle", (1.9, -1.7), 0, {"nodes": [
            N("Floor", [0, 0.1, 0], [P("cylinder", [0, 0, 0], [1.1, 0.2, 1.1], WHITE)]),
            N("Posts", [0, 0.55, 0], [P("cylinder", [math.cos(a) * 0.45, 0, math.sin(a) * 0.45], [0.06, 0.7, 0.06], RED)
                                      for a in [i * math.pi / 3 for i in range(6)]]),
            N("Roof", [0, 1.05, 0], [P("cone", [0, 0, 0], [1.3, 0.45, 1.3], RED)]), flag([0, 1.25, 0], YELLOW)],
            "effect": ("sparkle", [0, 0.6, 0], 0.5)}),
    ]


def castle():
    return [
        ("Moat", "pool", (0, 0.4), 0, {"nodes": [
            N(f"M{i}", [x, 0.03, z], [P("box", [0, 0, 0], [w, 0.05, d], WATER)])
            for i, (x, z, w, d) in enumerate([(0, -1.6, 4.4, 0.5), (-2.0, 0.3, 0.5, 3.3), (2.0, 0.3, 0.5, 3.3), (0, 2.1, 4.4, 0.5)])],
            "fx": ("sparkle", [0, 0.3, -1.6])}),
        ("Drawbridge", "table", (0, -1.6), 0, {"nodes": [N("Planks", [0, 0.1, 0], [P("box", [0, 0, 0], [0.8, 0.08, 0.7], WOOD)]),
                                                          N("Chains", [0, 0.4, 0.3], [P("cylinder", [x, 0, 0], [0.03, 0.6, 0.03], IRON, [40, 0, 0]) for x in (-0.35, 0.35)])]}),
        ("Gatehouse", "table", (0, -1.1), 0, {"nodes": [
            N("GateL", [-0.5, 0.55, 0], [P("box", [0, 0, 0], [0.4, 1.1, 0.5], STONE)]),
            N("GateR", [0.5, 0.55, 0], [P("box", [0, 0, 0], [0.4, 1.1, 0.5], STONE)]),
            N("Lintel", [0, 1.2, 0], [P("box", [0, 0, 0], [1.4, 0.3, 0.5], STONE_DARK)]),
            N("Door", [0, 0.4, 0.05], [P("box", [0, 0, 0], [0.6, 0.8, 0.1], WOOD_DARK)])]}),
        ("Walls", "road", (0, 0.4), 0, {"nodes": [
            N(f"Wall{i}", [x, 0.35, z], crenel_wall(L), [0, a, 0])
            for i, (x, z, L, a) in enumerate([(-1.1, -1.5, 1.4, 0), (1.1, -1.5, 1.4, 0), (-1.7, 0.3, 3.3, 90),
                                              (1.7, 0.3, 3.3, 90), (0, 1.8, 3.2, 0)])]}),
        ("Towers", "quad", (0, 0.4), 0, {"model": [N("T", [0, 0, 0], [P("cylinder", [0, 0.6, 0], [0.6, 1.2, 0.6], STONE),
                                                                       P("cone", [0, 1.45, 0], [0.75, 0.5, 0.75], BLUE)])],
                                          "dx": 3.4, "dz": 3.3}),
        ("Keep", "castle", (0, 0.9), 0, {"nodes": house(1.3, 1.0, 1.2, STONE, BLUE, False, RED), "effect": ("sparkle", [0, 1.6, 0], 0.6)}),
        ("Courtyard", "road", (0, -0.3), 0, {"nodes": slabs([(x, z) for z in (-0.35, 0.25) for x in (-0.9, -0.3, 0.3, 0.9)],
                                                            (0.55, 0.07, 0.55), "#d8cfbf", "#c4baa8")}),
        ("Stables", "table", (-1.05, 0.1), 90, {"nodes": house(0.9, 0.6, 0.5, WOOD, "#c9a04a", False)}),
        ("Forge", "pool", (1.05, 0.1), -90, {"nodes": house(0.8, 0.6, 0.5, STONE_DARK, "#6b4a3a", True),
                                              "fx": ("fire", [0.22, 1.0, 0.1])}),
        ("Garden", "pair", (0, 1.75), 0, {"left": bush(LEAF, 0.25, [PINK, YELLOW, RED]), "right": bush(LEAF, 0.25, [PURPLE, WHITE, PINK]),
                                          "spread": 2.6}),
        ("Flags", "quad", (0, 0.4), 0, {"model": [N("F", [0, 0, 0], [P("cylinder", [0, 0.55, 0], [0.05, 1.1, 0.05], WOOD_DARK),
                                                                      P("box", [0.15, 0.95, 0], [0.28, 0.18, 0.02], YELLOW)])],
                                         "dx": 1.3, "dz": 2.3}),
        ("Fireworks", "pool", (0, 1.0), 0, {"nodes": [N("Rack", [0, 0.1, 0], [P("box", [0, 0, 0], [0.5, 0.2, 0.3], WOOD_DARK)] +
                                                        [P("cylinder", [x, 0.22, 0], [0.07, 0.26, 0.07], c) for x, c in ((-0.15, RED), (0, YELLOW), (0.15, BLUE))])],
                                             "fx": ("fireworks", [0, 2.4, 0])}),
    ]


def harbour():
    lh = (-0.9, 0.9)
    return [
        ("Cliff Path", "road", (0, 0), 0, {"nodes": slabs(arc(-0.9, 0.9, 1.4, 200, 320, 6), (0.45, 0.06, 0.36), SAND, "#d9c48a"),
                                            "base": N("Cliff", [0, 0.02, 0], [P("sphere", [-1.2, -0.1, 1.2], [2.4, 0.7, 2.2], STONE_DARK)])}),
        ("Pier", "road", (1.5, -1.2), 0, {"nodes": slabs(line((-0.3, -0.8), (-0.3, 1.2), 5), (0.6, 0.06, 0.42), WOOD, "#9a6a3a"),
                                           "base": water(2.4, 3.2, WATER, "Sea")}),
        ("Boat House", "table", (-2.0, -1.4), 20, {"nodes": house(0.9, 0.8, 0.6, "#e07a5f", WHITE, False)}),
        ("Lighthouse Base", "table", lh, 0, {"nodes": [N("Plinth", [0, 0.15, 0], [P("cylinder", [0, 0, 0], [1.1, 0.3, 1.1], STONE)]),
                                                        N("Door", [0, 0.5, -0.32], [P("box", [0, 0, 0], [0.22, 0.4, 0.05], WOOD_DARK)])]}),
        ("Tower", "table", lh, 0, {"nodes": [N(f"Ring{i}", [0, 0.4 + i * 0.36, 0], [P("cylinder", [0, 0, 0], [0.8 - i * 0.06, 0.36, 0.8 - i * 0.06],
                                                                                     RED if i % 2 else WHITE)]) for i in range(5)],
                                    "site": False}),
        ("Lamp Room", "castle", lh, 0, {"nodes": [N("Gallery", [0, 2.25, 0], [P("cylinder", [0, 0, 0], [0.8, 0.08, 0.8], IRON)]),
                                                   N("Lantern", [0, 2.5, 0], [P("cylinder", [0, 0, 0], [0.42, 0.4, 0.42], GLOW)]),
                                                   N("Cap", [0, 2.8, 0], [P("cone", [0, 0, 0], [0.55, 0.3, 0.55], RED)]),
                                                   flag([0, 2.9, 0], BLUE)],
                                         "effect": ("sparkle", [0, 2.5, 0], 0.6), "site": False}),
        ("Keeper's Cottage", "castle", (0.6, 1.3), -10, {"nodes": house(0.9, 0.8, 0.6, WHITE, BLUE, True, RED),
                                                          "effect": ("smoke", [0.25, 1.3, 0.12], 0.8)}),
        ("Sail Boat", "table", (1.1, -2.0), 0, {"nodes": boat(BLUE, WHITE)}),
        ("Nets", "pair", (-0.5, -0.9), 0, {"left": [N("Net", [0, 0, 0], [P("box", [0, 0.4, 0], [0.05, 0.8, 0.05], WOOD_DARK),
                                                                        P("box", [0.3, 0.4, 0], [0.05, 0.8, 0.05], WOOD_DARK),
                                                                        P("box", [0.15, 0.5, 0], [0.3, 0.4, 0.01], "#6a9a8a")])], "spread": 1.2}),
        ("Beacon", "pool", (2.0, 1.0), 0, {"nodes": [N("Bowl", [0, 0.3, 0], [P("cylinder", [0, 0, 0], [0.12, 0.6, 0.12], IRON),
                                                                           P("cylinder", [0, 0.32, 0], [0.4, 0.15, 0.4], IRON)])],
                                            "fx": ("fire", [0, 0.75, 0])}),
    ]


AREAS = [
    ("Area01_Garden", meadow, GRASS, "#8fdc6a"),
    ("Area02_Bridge", bridge, GRASS, "#92d86e"),
    ("Area03_Cabin", cabin, "#86c95a", "#9ad66e"),
    ("Area04_Market", market, "#a9d46a", "#bddf80"),
    ("Area05_Castle", castle, "#7fc460", "#93d274"),
    ("Area06_Lighthouse", harbour, "#8fcf6a", SAND),
]


# --- one part -------------------------------------------------------------------------------------
class Writer:
    def __init__(self, area):
        self.area = area
        self.anim_dir = f"Animations/Area/{area}"
        self.model_dir = f"Area/{area}"

    def model(self, name, nodes):
        write(f"Models/{self.model_dir}/{name}.json", {"name": name, "children": nodes})
        return f"{self.model_dir}/{name}"

    def clip(self, name, data):
        write(f"{self.anim_dir}/{name}.json", data)
        return f"{self.anim_dir}/{name}"

    def skeleton(self, name, animations):
        write(f"{self.anim_dir}/{name}.json", {"name": name, "animations": animations})
        return f"{self.anim_dir}/{name}"

    def controller(self, name, states):
        write(f"{self.anim_dir}/{name}.json", {"name": name, "parameters": [], "defaultState": states[0][0],
                                                 "states": [{"name": s, "clip": c} for s, c in states], "transitions": []})
        return f"{self.anim_dir}/{name}"


COMMON = "Animations/Area/Common"


def common_assets():
    write(f"{COMMON}/anim_area02_bush02.json", grow_clip("anim_area02_bush02", 0.8, 0, 25))
    write(f"{COMMON}/anim_area02_bush.json", grow_clip("anim_area02_bush", 0.8, 0, -25))
    write(f"{COMMON}/anim_area02_decorateBushLeft.json", grow_clip("anim_area02_decorateBushLeft", 0.9, 14))
    write(f"{COMMON}/anim_area02_decorateBushRight.json", grow_clip("anim_area02_decorateBushRight", 0.9, -14))
    write(f"{COMMON}/anim_area02_lamp.json", {"name": "anim_area02_lamp", "length": 0.6, "loop": False, "channels": [
        {"path": "", "property": "scale", "interpolation": "smooth",
         "keys": [[0, .001, 1, .001], [0.4, 1.2, 1, 1.2], [0.6, 1, 1, 1]]}]})

    def ctrl(name, states):
        write(f"{COMMON}/{name}.json", {"name": name, "parameters": [], "defaultState": states[0],
                                        "states": [{"name": s, "clip": f"{COMMON}/{s}"} for s in states], "transitions": []})
    ctrl("Quad", ["anim_area02_bush02", "anim_area02_bush"])
    ctrl("PairLeft", ["anim_area02_decorateBushLeft"])
    ctrl("PairRight", ["anim_area02_decorateBushRight"])
    ctrl("LampShadow", ["anim_area02_lamp"])
    write("Models/Area/Common/LampGlow.json", {"name": "LampGlow", "children": [
        N("Glow", [0, 0.015, 0], [P("cylinder", [0, 0, 0], [0.6, 0.06, 0.6], "#ffe9a0")])]})
    for name, kind in (("BuildPuff", "sparkle"), ("AreaConfetti", "confetti")):
        write(f"Area/FX/{name}.json", {"name": name, "components": [particles(kind)]})


def skeletal_part(w, idx, task, kind, pos, rot, p):
    nodes = list(p["nodes"])
    with_site = p.get("site", True)
    model_nodes = ([site(1.2)] if with_site else []) + nodes
    base = p.get("base")
    obj_children = []
    if base is not None:
        obj_children.append({"name": "Base", "components": [{"type": "ModelRenderer", "model": w.model(f"Piece{idx}_Base", [base])}]})
    length = {"table": 1.4, "pool": 2.6, "castle": 2.0}[kind]
    length = max(length, 0.5 + 0.22 * len(nodes))
    build = w.clip(f"Piece{idx}_build", build_clip(f"Piece{idx}_build", nodes, length, with_site))
    animations = {"build": build}
    comps = [{"type": "ModelRenderer", "model": w.model(f"Piece{idx}", model_nodes)}]
    if kind == "castle":
        has_flag = any(n["name"] == "Flag" for n in nodes)
        idle_target = "Flag" if has_flag else nodes[-1]["name"]
        if has_flag:
            idle = flag_idle(f"Piece{idx}_idle", idle_target)
        else:
            x, y, z = next(n["position"] for n in nodes if n["name"] == idle_target)
            idle = {"name": f"Piece{idx}_idle", "length": 2.0, "loop": True, "channels": [
                {"path": idle_target, "property": "scale", "interpolation": "smooth",
                 "keys": [[0, 1, 1, 1], [1.0, 1.04, 0.97, 1.04], [2.0, 1, 1, 1]]}]}
        animations["idle"] = w.clip(f"Piece{idx}_idle", idle)
    comps.append({"type": "SkeletonAnimation", "skeleton": w.skeleton(f"Piece{idx}_skeleton", animations),
                  "animation": "build", "loop": False, "timeScale": 0})
    fields = {"m_Duration": round(length, 2), "m_Skeleton": "", "m_BuildAnimation": "build"}
    if kind == "table":
        comps.append(dict({"type": "TableAnimation"}, **fields))
    elif kind == "pool":
        fx_kind, fx_pos = p["fx"]
        obj_children.append(fx_child("FX", fx_kind, fx_pos))
        comps.append(dict({"type": "PoolAnimation", "m_fx": "FX"}, **fields))
    else:
        c = dict({"type": "CastleAnimation", "m_IdleAnimation": "idle"}, **fields)
        if "effect" in p:
            fx_kind, fx_pos, delay = p["effect"]
            obj_children.append(fx_child("Effect", fx_kind, fx_pos))
            c.update({"m_Effect": "Effect", "m_EffectDelay": round(length * delay, 2)})
        comps.append(c)
    return comps, obj_children, length


def road_part(w, idx, task, pos, rot, p):
    nodes = p["nodes"]
    length = max(1.2, 0.5 + 0.2 * len(nodes))
    clip_name = f"anim_{w.area.lower()}_piece{idx}"
    clip = build_clip(clip_name, nodes, length, True)
    path = w.clip(clip_name, clip)
    ctrl = w.controller(f"Piece{idx}_controller", [(clip_name, path)])
    children = [fx_child("Dust", "dust", [0, 0.2, 0])]
    if "base" in p:
        children.insert(0, {"name": "Base", "components": [{"type": "ModelRenderer", "model": w.model(f"Piece{idx}_Base", [p["base"]])}]})
    comps = [{"type": "ModelRenderer", "model": w.model(f"Piece{idx}", [site(1.0)] + nodes)},
             {"type": "Animator", "controller": ctrl},
             {"type": "Area02RoadAnimation", "m_Duration": round(length, 2), "m_Clip": path, "m_FXs": ["Dust"]}]
    return comps, children, length


def sub_object(name, pos, model, comps, children=None, rot=0):
    o = {"name": name, "position": r3(pos), "components": [{"type": "ModelRenderer", "model": model}] + comps}
    if rot:
        o["rotation"] = [0, rot, 0]
    if children:
        o["children"] = children
    return o


def pair_part(w, idx, task, pos, rot, p):
    left = w.model(f"Piece{idx}_Left", p["left"])
    right = w.model(f"Piece{idx}_Right", p.get("right", p["left"]))
    s = p["spread"] / 2
    children = [sub_object("Left", [-s, 0, 0], left, [{"type": "Animator", "controller": f"{COMMON}/PairLeft"}]),
                sub_object("Right", [s, 0, 0], right, [{"type": "Animator", "controller": f"{COMMON}/PairRight"}], rot=180 if "right" not in p else 0),
                fx_child("Leaves", "leaves", [0, 0.4, 0])]
    comps = [{"type": "Garden02Area02Animation", "m_Duration": 1.2, "m_LeftAnimator": "Left", "m_RightAnimator": "Right",
              "m_LeftBushClip": f"{COMMON}/anim_area02_decorateBushLeft",
              "m_RightBushClip": f"{COMMON}/anim_area02_decorateBushRight", "m_FXs": ["Leaves"]}]
    return comps, children, 1.2


def quad_part(w, idx, task, pos, rot, p):
    model = w.model(f"Piece{idx}_Item", p["model"])
    dx, dz = p["dx"] / 2, p["dz"] / 2
    quad = {"TL": (-dx, dz), "TR": (dx, dz), "BL": (-dx, -dz), "BR": (dx, -dz)}
    children = [sub_object(n, [x, 0, z], model, [{"type": "Animator", "controller": f"{COMMON}/Quad"}])
                for n, (x, z) in quad.items()]
    children += [fx_child("TopFX", "leaves", [0, 0.4, dz]), fx_child("BottomFX", "leaves", [0, 0.4, -dz])]
    comps = [{"type": "Garden01Area02Animation", "m_Duration": 1.8, "m_TopLeftAnimator": "TL", "m_TopRightAnimator": "TR",
              "m_BottomLeftAnimator": "BL", "m_BottomRightAnimator": "BR",
              "m_TopBushClip": f"{COMMON}/anim_area02_bush02", "m_BottonBushClip": f"{COMMON}/anim_area02_bush",
              "m_TopFXs": ["TopFX"], "m_BottomFXs": ["BottomFX"]}]
    return comps, children, 1.8


def sculpture(w, name, idx, nodes, pos, extra_comps=(), children=None):
    length = max(0.8, 0.4 + 0.22 * len(nodes))
    build = w.clip(f"Piece{idx}_{name}_build", build_clip(f"Piece{idx}_{name}_build", nodes, length, False))
    skel = w.skeleton(f"Piece{idx}_{name}_skeleton", {"build": build})
    comps = [{"type": "SkeletonAnimation", "skeleton": skel, "animation": "build", "loop": False, "timeScale": 0}]
    comps += list(extra_comps)
    return sub_object(name, pos, w.model(f"Piece{idx}_{name}", nodes), comps, children), length


def signs_part(w, idx, task, pos, rot, p):
    fence_nodes = posts(arc(0, 0, 0.75, 200, 340, 4), 0.4, WOOD, True)
    clip_name = f"anim_{w.area.lower()}_piece{idx}"
    clip = w.clip(clip_name, build_clip(clip_name, fence_nodes, 1.2, False))
    ctrl = w.controller(f"Piece{idx}_controller", [(clip_name, clip)])
    mail, _ = sculpture(w, "MailBox", idx, [
        N("Post", [0, 0.3, 0], [P("box", [0, 0, 0], [0.07, 0.6, 0.07], WOOD_DARK)]),
        N("Box", [0, 0.66, 0], [P("box", [0, 0, 0], [0.26, 0.18, 0.34], BLUE), P("box", [0.14, 0.08, 0.08], [0.02, 0.14, 0.06], RED)])],
        [-0.5, 0, -0.3], [{"type": "SculptureAnimation"}])
    crow, _ = sculpture(w, "Scarecrow", idx, [
        N("Pole", [0, 0.5, 0], [P("box", [0, 0, 0], [0.07, 1.0, 0.07], WOOD_DARK), P("box", [0, 0.25, 0], [0.8, 0.06, 0.06], WOOD_DARK)]),
        N("Coat", [0, 0.6, 0], [P("box", [0, 0, 0], [0.36, 0.4, 0.16], "#d95b43"), P("box", [0, 0.15, 0], [0.8, 0.12, 0.12], "#d95b43")]),
        N("Head", [0, 1.02, 0], [P("sphere", [0, 0, 0], [0.24, 0.24, 0.24], SAND), P("cone", [0, 0.16, 0], [0.4, 0.18, 0.4], YELLOW)])],
        [0.1, 0, 0.3], [{"type": "SculptureAnimation"}])
    sign, _ = sculpture(w, "Signpost", idx, [
        N("Post", [0, 0.4, 0], [P("box", [0, 0, 0], [0.08, 0.8, 0.08], WOOD)]),
        N("Boards", [0, 0.68, 0], [P("box", [0.12, 0.05, 0], [0.4, 0.12, 0.03], WOOD_DARK, [0, 0, 8]),
                                   P("box", [-0.12, -0.12, 0], [0.4, 0.12, 0.03], WOOD_DARK, [0, 0, -6])])],
        [0.65, 0, -0.25], [{"type": "SculptureAnimation"}])
    comps = [{"type": "ModelRenderer", "model": w.model(f"Piece{idx}", fence_nodes)},
             {"type": "Animator", "controller": ctrl},
             {"type": "Area01DecorationAnimation", "m_Duration": 1.6, "m_Clip": clip,
              "m_MailBox": "MailBox", "m_Scarecrown": "Scarecrow", "m_Signpost": "Signpost"}]
    return comps, [mail, crow, sign], 1.6


def lamps_part(w, idx, task, pos, rot, p):
    children = []
    for name, (x, z) in zip(("SculptureL", "SculptureR"), p["statues"]):
        o, _ = sculpture(w, name, idx, statue("#d8d2c6"), [x, 0, z], [{"type": "SculptureAnimation"}])
        children.append(o)
    for name, (x, z) in zip(("LampTL", "LampTR", "LampBL", "LampBR"), p["lamps"]):
        shadow = {"name": "Shadow", "components": [{"type": "ModelRenderer", "model": "Area/Common/LampGlow"},
                                                   {"type": "Animator", "controller": f"{COMMON}/LampShadow"}]}
        o, _ = sculpture(w, name, idx, lamp_post(0.9), [x, 0, z],
                         [{"type": "LampAnimation", "m_Animator": "Shadow", "m_LampShadowClip": f"{COMMON}/anim_area02_lamp"}],
                         [shadow])
        children.append(o)
    comps = [{"type": "Area02DecorationAnimation", "m_Duration": 2.0, "m_LeftSculpture": "SculptureL", "m_RightSculpture": "SculptureR",
              "m_TopLeftLamp": "LampTL", "m_TopRightLamp": "LampTR", "m_BottomLeftLamp": "LampBL", "m_BottomRightLamp": "LampBR"}]
    return comps, children, 2.0


def make_part(w, idx, task, kind, pos, rot, p):
    if kind in ("table", "pool", "castle"):
        comps, children, length = skeletal_part(w, idx, task, kind, pos, rot, p)
    elif kind == "road":
        comps, children, length = road_part(w, idx, task, pos, rot, p)
    elif kind == "pair":
        comps, children, length = pair_part(w, idx, task, pos, rot, p)
    elif kind == "quad":
        comps, children, length = quad_part(w, idx, task, pos, rot, p)
    elif kind == "signs":
        comps, children, length = signs_part(w, idx, task, pos, rot, p)
    else:
        comps, children, length = lamps_part(w, idx, task, pos, rot, p)
    o = {"name": f"Piece{idx}", "position": r3([pos[0], 0, pos[1]]), "components": comps}
    if rot:
        o["rotation"] = [0, rot, 0]
    if children:
        o["children"] = children
    return o, length


def island(w, ground, rim):
    nodes = [N("Rim", [0, -0.42, 0], [P("cylinder", [0, 0, 0], [7.2, 0.6, 6.4], "#c2925e"),
                                      P("cylinder", [0, -0.45, 0], [6.4, 0.5, 5.6], "#a87a4c")]),
             N("Top", [0, -0.07, 0], [P("cylinder", [0, 0, 0], [7.0, 0.14, 6.2], ground),
                                  P("cylinder", [-1.5, 0.02, 1.6], [2.2, 0.14, 1.6], rim),
                                  P("cylinder", [1.8, 0.02, -1.5], [1.8, 0.14, 1.3], rim)])]
    return w.model("Island", nodes)


def area_scene(asset, parts_fn, ground, rim):
    w = Writer(asset)
    parts, configs, t = [], [], 0.0
    for idx, (task, kind, pos, rot, p) in enumerate(parts_fn()):
        obj, length = make_part(w, idx, task, kind, pos, rot, p)
        parts.append(obj)
        configs.append({"animation": f"Stage/Piece{idx}", "delay": 0.0 if idx == 0 else 0.45,
                        "finalFX": "Area/FX/BuildPuff", "finalEffectDelay": round(max(0.3, length - 0.2), 2)})
        t += 0.0 if idx == 0 else 0.45
    last_start = t
    stage = {"name": "Stage", "position": STAGE_POS, "rotation": [STAGE_TILT, 0, 0],
             "components": [{"type": "ModelRenderer", "model": island(w, ground, rim)}],
             "children": parts + [fx_child("FinalFX", "confetti", [0, 1.5, 0])]}
    scene = {"name": asset, "components": [{"type": "CraftArea", "m_AnimationConfigs": configs,
                                            "m_FinalFX": "Stage/FinalFX", "m_FinalFXDelay": 1.6,
                                            "m_Duration": round(last_start + 2.4, 2)}],
             "children": [stage]}
    write(f"Area/{asset}.json", scene)
    return [p[0] for p in parts_fn()]


def road():
    """The truck's road on the craft screen, running along x under it."""
    nodes = [N("Road", [0, -0.05, 0], [P("box", [0, 0, 0], [30, 0.1, 2.6], "#7d766c"),
                                       P("box", [0, 0.01, -1.35], [30, 0.12, 0.2], "#e8e0d0"),
                                       P("box", [0, 0.01, 1.35], [30, 0.12, 0.2], "#e8e0d0")] +
               [P("box", [x, 0.011, 0], [0.9, 0.12, 0.12], "#f6d35a") for x in range(-14, 15, 2)])]
    write("Models/Area/Common/Road.json", {"name": "Road", "children": nodes})
    write("Area/Road.json", {"name": "Road", "rotation": [-20, 0, 0], "scale": [0.45, 0.45, 0.45],
                             "components": [{"type": "ModelRenderer", "model": "Area/Common/Road"}]})


def main():
    common_assets()
    road()
    names = {}
    for asset, fn, ground, rim in AREAS:
        names[asset] = area_scene(asset, fn, ground, rim)
    print(json.dumps(names, indent=1))


if __name__ == "__main__":
    main()
