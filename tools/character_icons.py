#!/usr/bin/env python3
"""Paints the character icon collection from the character models.

Each icon is the model seen from the front (orthographic), every primitive drawn as the convex
outline of its projected shape, far pieces first, so the icons keep the models' colours, hats
and tools. Run from the repository root:
    python3 tools/character_icons.py > assets/UI/Sprites/CharacterSprites.json
"""
import csv
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SIZE = 160
MARGIN = 8


def euler_matrix(deg):
    # Rotation of z first, then x, then y (R = Ry * Rx * Rz), as the engine applies it.
    x, y, z = (math.radians(a) for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    return mul(ry, mul(rx, rz))


def revolve(profile, n=16):
    pts = []
    for y, r in profile:
        for s in range(n):
            a = 2 * math.pi * s / n
            pts.append((r * math.cos(a), y, r * math.sin(a)))
    return pts


def sphere_profile(gap, rings=8):
    prof = []
    for i in range(rings + 1):
        t = math.pi * i / rings
        y = -math.cos(t) * 0.5
        y += gap if y > 0 else -gap if y < 0 else 0
        prof.append((y, math.sin(t) * 0.5))
    return prof


def unit_points(prim):
    shape = prim["shape"]
    if shape == "box":
        return [(sx * 0.5, sy * 0.5, sz * 0.5) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    if shape == "wedge":
        return [(-0.5, -0.5, -0.5), (0.5, -0.5, -0.5), (0.5, -0.5, 0.5), (-0.5, -0.5, 0.5),
                (-0.5, 0.5, -0.5), (0.5, 0.5, -0.5)]
    if shape == "cylinder":
        return revolve([(-0.5, 0.5), (0.5, 0.5)])
    if shape == "cone":
        return revolve([(-0.5, 0.5)]) + [(0, 0.5, 0)]
    if shape == "sphere":
        return revolve(sphere_profile(0))
    if shape == "capsule":
        return revolve(sphere_profile(max(0.0, prim.get("height", 2.0) * 0.5 - 0.5)))
    raise ValueError(shape)


def hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def darker(color, f=0.55):
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def collect(node, offset, out):
    pos = node.get("position", [0, 0, 0])
    here = tuple(offset[i] + pos[i] for i in range(3))
    for prim in node.get("primitives", []):
        rot = euler_matrix(prim.get("rotation", [0, 0, 0]))
        sc = prim.get("scale", [1, 1, 1])
        if isinstance(sc, (int, float)):
            sc = [sc, sc, sc]
        pp = prim.get("position", [0, 0, 0])
        world = []
        for u in unit_points(prim):
            v = [u[i] * sc[i] for i in range(3)]
            v = [sum(rot[i][k] * v[k] for k in range(3)) for i in range(3)]
            world.append(tuple(here[i] + pp[i] + v[i] for i in range(3)))
        out.append((prim["color"], world))
    for child in node.get("children", []):
        collect(child, here, out)


def icon(model_path, name):
    model = json.loads(model_path.read_text())
    pieces = []
    collect(model, (0.0, 0.0, 0.0), pieces)
    # Seen from the front: the camera looks down -z, so the model's +x is on the icon's left. The
    # painter's y runs up.
    flat = [(color, [(-p[0], p[1]) for p in pts], sum(p[2] for p in pts) / len(pts)) for color, pts in pieces]
    xs = [x for _, pts, _ in flat for x, _ in pts]
    ys = [y for _, pts, _ in flat for _, y in pts]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    scale = (SIZE - 2 * MARGIN) / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    shapes = []
    for color, pts, _ in sorted(flat, key=lambda f: f[2]):
        poly = hull([(round(SIZE / 2 + (x - cx) * scale, 1), round(SIZE / 2 + (y - cy) * scale, 1)) for x, y in pts])
        if len(poly) < 3:
            continue
        shapes.append({"shape": "polygon", "points": [list(p) for p in poly], "fill": color,
                       "outline": 1.5, "outlineColor": darker(color)})
    return {"name": name, "size": [SIZE, SIZE], "shapes": shapes}


def main():
    rows = []
    with open(ROOT / "assets/Data/Feller.csv", newline="") as f:
        header = None
        for row in csv.reader(f):
            if not row or row[0] != "*":
                continue
            if header is None:
                header = row[1:]
                continue
            rows.append(dict(zip(header, row[1:])))
    entities = {}
    with open(ROOT / "assets/Data/Entity.csv", newline="") as f:
        header = None
        for row in csv.reader(f):
            if not row or row[0] != "*":
                continue
            if header is None:
                header = row[1:]
                continue
            entities[row[1 + header.index("id")]] = row[1 + header.index("asset_name")]
    rows = sorted((r for r in rows if r["id"] != "30000"), key=lambda r: int(r["display_order"]))
    sprites = []
    for r in rows:
        asset = entities[r["id"]]
        sprites.append(icon(ROOT / "assets/Models/Character" / (asset + ".json"), r["sprite_name"]))
    json.dump({"sprites": sprites}, sys.stdout, separators=(",", ":"))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
