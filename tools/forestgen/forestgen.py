#!/usr/bin/env python3
"""Writes the forest content: tree models broken into pieces and their prefabs, logs, the tree
clips, the chop effects, the world effects of the effect table and the level decorations.

    python3 tools/forestgen/forestgen.py [--assets DIR]

Everything is built from a few primitives per piece so the trees stay low-poly and readable.
The output is deterministic; rerun after changing a shape and commit the result."""
import argparse
import json
import math
import os
import random

ASSETS = os.path.join(os.path.dirname(__file__), '..', '..', 'assets')


def prim(shape, pos, scale, color, rot=None, seg=None):
    p = {'shape': shape, 'position': [round(v, 3) for v in pos],
         'scale': [round(v, 3) for v in scale] if isinstance(scale, (list, tuple)) else round(scale, 3),
         'color': color}
    if rot:
        p['rotation'] = [round(v, 2) for v in rot]
    if seg:
        p['segments'] = seg
    return p


class Piece:
    """A chunk of a tree: primitives given in tree space, re-centred on the first one."""

    def __init__(self, name, prims, mass=1.0, shift=(0, 0, 0)):
        self.name, self.prims, self.mass, self.shift = name, prims, mass, shift

    def pivot(self):
        return [round(v + d, 3) for v, d in zip(self.prims[0]['position'], self.shift)]

    def local_prims(self):
        px, py, pz = self.pivot()
        out = []
        for p in self.prims:
            q = dict(p)
            x, y, z = p['position']
            q['position'] = [round(x - px, 3), round(y - py, 3), round(z - pz, 3)]
            out.append(q)
        return out

    def box(self):
        """Collider size and centre around the pivot (axis-aligned, rotation ignored)."""
        lo, hi = [1e9] * 3, [-1e9] * 3
        for p in self.local_prims():
            s = p['scale'] if isinstance(p['scale'], list) else [p['scale']] * 3
            if p.get('rotation') and abs(p['rotation'][0]) + abs(p['rotation'][2]) > 1:
                m = max(s)
                s = [m, m, m]
            for a in range(3):
                lo[a] = min(lo[a], p['position'][a] - s[a] / 2)
                hi[a] = max(hi[a], p['position'][a] + s[a] / 2)
        size = [round(max(0.25, hi[a] - lo[a]), 3) for a in range(3)]
        centre = [round((hi[a] + lo[a]) / 2, 3) for a in range(3)]
        return size, centre


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


# ---------------------------------------------------------------- tree shapes
# Each builder returns (palette, crown pieces, trunk piece, stump piece). Trunk and stump are
# shared helpers so every tree falls as one log from the same place.

def trunk_and_stump(height, radius, bark, cut='cut', seg=7, stump_h=0.45):
    stump = Piece('Stump', [prim('cylinder', (0, stump_h / 2, 0), (radius * 2.3, stump_h, radius * 2.3), bark, seg=seg),
                            prim('cylinder', (0, stump_h + 0.01, 0), (radius * 1.9, 0.04, radius * 1.9), cut, seg=seg)],
                  mass=2)
    th = height - stump_h
    trunk = Piece('Trunk', [prim('cylinder', (0, stump_h + th / 2, 0), (radius * 2, th, radius * 2), bark, seg=seg)],
                  mass=3)
    return trunk, stump


def ring(n, radius, y, start=0.0):
    for i in range(n):
        a = start + 2 * math.pi * i / n
        yield math.cos(a) * radius, y, math.sin(a) * radius, a


def round_tree(palette, height, radius, crown_r, chunks, bark='bark', leaf=('leaf', 'leafLight', 'leafDark'),
               extra=None):
    trunk, stump = trunk_and_stump(height, radius, bark)
    pieces = []
    top = height + crown_r * 0.55
    pieces.append(Piece('Crown01', [prim('sphere', (0, top, 0), (crown_r * 1.5, crown_r * 1.2, crown_r * 1.5), leaf[1], seg=7)]))
    for i, (x, y, z, a) in enumerate(ring(chunks - 1, crown_r * 0.75, height + crown_r * 0.05, 0.4)):
        c = leaf[i % 2 * 2] if i % 2 else leaf[0]
        pieces.append(Piece('Crown%02d' % (i + 2), [prim('sphere', (x, y, z), (crown_r * 1.15, crown_r * 0.95, crown_r * 1.15), c, seg=6)]))
    if extra:
        extra(pieces)
    return palette, pieces, trunk, stump


def cone_tree(palette, height, radius, layers, base_w, snow=False):
    trunk, stump = trunk_and_stump(height * 0.45, radius, 'bark')
    pieces = []
    y = height * 0.4
    for i in range(layers):
        w = base_w * (1 - i / (layers + 0.6))
        h = base_w * 0.75
        prims = [prim('cone', (0, y + h / 2, 0), (w, h, w), 'leaf' if i % 2 == 0 else 'leafDark', seg=7)]
        if snow:
            # Snow lies on the outer rim of every layer, where the next layer does not cover it.
            prims.append(prim('cone', (0, y + h * 0.22, 0), (w * 1.1, h * 0.44, w * 1.1), 'snow', seg=7))
        pieces.append(Piece('Layer%02d' % (i + 1), prims))
        y += h * 0.62
    pieces.reverse()  # the tips come off first
    return palette, pieces, trunk, stump


def palm_tree(palette, height, lean, fronds, nuts=0):
    stump_h = 0.45
    trunk, stump = trunk_and_stump(height, 0.22, 'bark', seg=6, stump_h=stump_h)
    # The trunk leans from the stump: tilt its cylinder about its base and put the crown on top.
    th = height - stump_h
    sx, cy = math.sin(math.radians(lean)), math.cos(math.radians(lean))
    trunk.prims[0]['rotation'] = [0, 0, -lean]
    trunk.prims[0]['position'] = [round(sx * th / 2, 3), round(stump_h + cy * th / 2, 3), 0]
    top = (sx * th, stump_h + cy * th + 0.1, 0)
    pieces = []
    for i, (x, y, z, a) in enumerate(ring(fronds, 1.05, top[1], 0.3)):
        # A frond is a leaf that droops towards its tip (a flat slab read as debris once it fell).
        yaw = -math.degrees(a)
        ca, sa = math.cos(a), math.sin(a)
        base_col, tip_col = ('leaf', 'leafDark') if i % 2 else ('leafLight', 'leaf')
        pieces.append(Piece('Frond%02d' % (i + 1), [
            prim('wedge', (top[0] + x * 0.75, y - 0.05, z * 0.75), (0.5, 0.14, 1.15), base_col, rot=(12, yaw + 90, 0)),
            prim('wedge', (top[0] + x + ca * 0.75, y - 0.42, z + sa * 0.75), (0.4, 0.12, 1.0), tip_col,
                 rot=(40, yaw + 90, 0))]))
    crown = [prim('sphere', (top[0], top[1] + 0.05, 0), (0.7, 0.5, 0.7), 'leafDark', seg=6)]
    for i in range(nuts):
        a = 2 * math.pi * i / max(1, nuts)
        crown.append(prim('sphere', (top[0] + math.cos(a) * 0.3, top[1] - 0.3, math.sin(a) * 0.3), 0.32, 'nut', seg=5))
    pieces.insert(0, Piece('Crown', crown))
    return palette, pieces, trunk, stump


def saguaro(palette):
    stump = Piece('Stump', [prim('cylinder', (0, 0.22, 0), (0.9, 0.45, 0.9), 'cactus', seg=8),
                            prim('cylinder', (0, 0.46, 0), (0.75, 0.04, 0.75), 'cut', seg=8)], mass=2)
    trunk = Piece('Trunk', [prim('cylinder', (0, 2.0, 0), (0.8, 3.1, 0.8), 'cactus', seg=8),
                            prim('box', (0, 2.0, 0.4), (0.08, 3.0, 0.04), 'cactusDark')], mass=3)
    pieces = [
        Piece('Top', [prim('sphere', (0, 3.65, 0), (0.8, 0.9, 0.8), 'cactus', seg=8),
                      prim('sphere', (0, 4.05, 0), (0.3, 0.25, 0.3), 'flower', seg=5)]),
        Piece('ArmLeftUp', [prim('cylinder', (-0.95, 2.9, 0), (0.48, 1.3, 0.48), 'cactus', seg=7),
                            prim('sphere', (-0.95, 3.55, 0), (0.48, 0.4, 0.48), 'cactus', seg=7)]),
        Piece('ArmLeft', [prim('cylinder', (-0.65, 2.15, 0), (0.45, 0.5, 0.45), 'cactusDark', rot=(0, 0, 90), seg=7)]),
        Piece('ArmRightUp', [prim('cylinder', (0.95, 2.4, 0), (0.46, 1.1, 0.46), 'cactus', seg=7),
                             prim('sphere', (0.95, 2.95, 0), (0.46, 0.38, 0.46), 'cactus', seg=7)]),
        Piece('ArmRight', [prim('cylinder', (0.65, 1.75, 0), (0.42, 0.5, 0.42), 'cactusDark', rot=(0, 0, 90), seg=7)]),
    ]
    return palette, pieces, trunk, stump


def joshua(palette):
    trunk, stump = trunk_and_stump(2.2, 0.28, 'bark', seg=6)
    pieces = []
    for i, (x, y, z, a) in enumerate(ring(5, 0.9, 2.6, 0.2)):
        pieces.append(Piece('Branch%02d' % (i + 1), [
            prim('cylinder', (x * 0.6, y - 0.1, z * 0.6), (0.22, 1.1, 0.22), 'bark', rot=(0, -math.degrees(a), 40), seg=5),
            prim('cone', (x, y + 0.45, z), (0.75, 0.8, 0.75), 'leaf' if i % 2 else 'leafDark', seg=6)]))
    pieces.insert(0, Piece('Tuft', [prim('cone', (0, 3.2, 0), (0.8, 0.9, 0.8), 'leafLight', seg=6)]))
    return palette, pieces, trunk, stump


def banyan(palette):
    p = round_tree(palette, 2.8, 0.45, 1.6, 6)
    _, pieces, trunk, stump = p
    for i, (x, y, z, a) in enumerate(ring(2, 1.3, 1.4, 0.8)):
        pieces.append(Piece('Roots%02d' % (i + 1), [prim('cylinder', (x, y, z), (0.14, 2.6, 0.14), 'bark', seg=5),
                                                    prim('cylinder', (x * 0.8, y + 0.2, z * 0.8), (0.1, 2.2, 0.1), 'barkLight', seg=5)]))
    return p


def kapok(palette):
    trunk, stump = trunk_and_stump(3.6, 0.38, 'bark')
    # Buttress roots ride on the stump.
    for x, y, z, a in ring(4, 0.5, 0.35, 0.4):
        stump.prims.append(prim('wedge', (x, y, z), (0.18, 0.7, 0.6), 'barkLight', rot=(0, -math.degrees(a) + 90, 0)))
    # The high spreading crown is a few leaf clumps on bare limbs: a fallen piece reads as a branch
    # with its foliage, in the darker, mixed greens of a rainforest canopy, not as a bright slab.
    greens = ('leaf', 'leafDark', 'leafOlive', 'leafLight')
    pieces = [Piece('CanopyTop', [prim('sphere', (0, 4.75, 0), (1.5, 0.95, 1.5), 'leafLight', seg=7),
                                  prim('sphere', (0.4, 5.05, -0.25), (0.9, 0.65, 0.9), 'leaf', seg=6),
                                  prim('sphere', (-0.4, 4.95, 0.35), (0.8, 0.6, 0.8), 'leafOlive', seg=6),
                                  prim('cylinder', (0, 4.05, 0), (0.2, 1.0, 0.2), 'bark', seg=5)])]
    for i, (x, y, z, a) in enumerate(ring(5, 1.5, 4.1, 0.1)):
        ca, sa = math.cos(a), math.sin(a)
        # The limb leaves the trunk's top and rises to the clump; rolled about z, then turned to a.
        limb = (0.85 * ca, 3.8, 0.85 * sa)
        b = a + 0.5
        pieces.append(Piece('Canopy%02d' % (i + 1), [
            prim('sphere', (x, y, z), (1.25, 0.8, 1.15), greens[i % 4], rot=(0, -math.degrees(a), 0), seg=7),
            prim('sphere', (1.05 * math.cos(b), y + 0.3, 1.05 * math.sin(b)), (0.85, 0.6, 0.8), greens[(i + 2) % 4], seg=6),
            prim('cylinder', limb, (0.16, 1.35, 0.16), 'bark', rot=(0, -math.degrees(a), -65), seg=5),
            prim('cylinder', (1.9 * ca, y + 0.05, 1.9 * sa), (0.09, 0.6, 0.09), 'barkLight', rot=(0, -math.degrees(a), -80),
                 seg=4)]))
    return palette, pieces, trunk, stump


def birch(palette, height, radius, crown_r, chunks):
    p = round_tree(palette, height, radius, crown_r, chunks)
    trunk = p[2]
    # The dark bark marks of a birch, on the trunk (they fall with the log's piece).
    for i, y in enumerate((0.9, 1.5, 2.1, 2.6)):
        a = 1.3 * i
        trunk.prims.append(prim('box', (math.cos(a) * radius * 0.92, y, math.sin(a) * radius * 0.92),
                                (radius * 0.9, 0.09, radius * 0.5), 'barkLight', rot=(0, -math.degrees(a) + 90, 0)))
    return p


PAL_SPRING = {'bark': '#8a5a33', 'barkLight': '#b07a48', 'cut': '#e8c58c', 'leaf': '#5cc14a', 'leafLight': '#86dc5e', 'leafDark': '#3f9e3c'}
PAL_BIRCH = dict(PAL_SPRING, bark='#f1efe6', barkLight='#3b3b3b', leaf='#9be05a', leafLight='#c3ee6e', leafDark='#74c44a')
PAL_MAPLE = dict(PAL_SPRING, bark='#6e4426', leaf='#e8542c', leafLight='#f7893a', leafDark='#c23a22')
PAL_ELM = dict(PAL_SPRING, bark='#7a5230', leaf='#f2b233', leafLight='#ffd34d', leafDark='#d98b23')
PAL_BEECH = dict(PAL_SPRING, bark='#8f8a80', leaf='#c0622b', leafLight='#dd8a3c', leafDark='#9a4a22')
PAL_SNOW = {'bark': '#6b4a2e', 'barkLight': '#8c6644', 'cut': '#e8c58c', 'leaf': '#2f7d55', 'leafDark': '#1f6346', 'leafLight': '#3f9a68', 'snow': '#f4f8fc'}
PAL_SPRUCE = dict(PAL_SNOW, leaf='#3a7f86', leafDark='#2a6670')
PAL_FIR = dict(PAL_SNOW, leaf='#3c8a3f', leafDark='#2b6e33')
PAL_CACTUS = {'cactus': '#4fa34a', 'cactusDark': '#3b8a3c', 'cut': '#cfe39a', 'flower': '#ff6fa8'}
PAL_DATE = {'bark': '#b08550', 'barkLight': '#c99c62', 'cut': '#f0d49a', 'leaf': '#6cab3a', 'leafLight': '#8cc74a', 'leafDark': '#4f8f2e', 'nut': '#d9862e'}
PAL_JOSHUA = {'bark': '#8a6a48', 'barkLight': '#a8845c', 'cut': '#e8c58c', 'leaf': '#8fae3e', 'leafLight': '#b2c95a', 'leafDark': '#6b8f33'}
PAL_COCONUT = dict(PAL_DATE, bark='#9c7448', leaf='#2fae4a', leafLight='#48c95c', leafDark='#1f8a3a', nut='#7a4e26')
PAL_BANYAN = {'bark': '#7b5a3a', 'barkLight': '#94704b', 'cut': '#e8c58c', 'leaf': '#258a45', 'leafLight': '#4a9f45', 'leafDark': '#17663a'}
PAL_KAPOK = dict(PAL_BANYAN, bark='#a89a86', barkLight='#c2b49e', leaf='#2f8a45', leafLight='#4f9e45', leafDark='#1e6636',
                 leafOlive='#6f8f2f')
PAL_VIDEO = {'bark': '#a86b2c', 'barkLight': '#d49a4a', 'cut': '#ffe7a0', 'leaf': '#ffc928', 'leafLight': '#fff06a', 'leafDark': '#f09a14'}

# name -> (row id, log name, builder)
TREES = {
    'Spring_Birch': (101, 'Log_Birch', lambda: birch(PAL_BIRCH, 3.0, 0.22, 0.95, 5)),
    'Spring_Oak': (102, 'Log_Oak', lambda: round_tree(PAL_SPRING, 2.6, 0.32, 1.25, 6)),
    'Spring_BigOak': (103, 'Log_BigOak', lambda: round_tree(PAL_SPRING, 3.0, 0.42, 1.55, 7)),
    'Autumn_Maple': (201, 'Log_Maple', lambda: round_tree(PAL_MAPLE, 2.7, 0.3, 1.2, 6)),
    'Autumn_Elm': (202, 'Log_Elm', lambda: round_tree(PAL_ELM, 3.3, 0.3, 1.1, 6)),
    'Autumn_Beech': (203, 'Log_Beech', lambda: round_tree(PAL_BEECH, 3.0, 0.4, 1.5, 7)),
    'Snow_Pine': (301, 'Log_Pine', lambda: cone_tree(PAL_SNOW, 5.0, 0.25, 4, 2.6, snow=True)),
    'Snow_Spruce': (302, 'Log_Spruce', lambda: cone_tree(PAL_SPRUCE, 5.6, 0.25, 5, 2.3, snow=True)),
    'Snow_Fir': (303, 'Log_Fir', lambda: cone_tree(PAL_FIR, 5.8, 0.3, 6, 3.0, snow=True)),
    'Desert_Saguaro': (401, 'Log_Cactus', lambda: saguaro(PAL_CACTUS)),
    'Desert_DatePalm': (402, 'Log_Palm', lambda: palm_tree(PAL_DATE, 3.6, 6, 6, nuts=3)),
    'Desert_JoshuaTree': (403, 'Log_Joshua', lambda: joshua(PAL_JOSHUA)),
    'Jungle_CoconutPalm': (501, 'Log_JunglePalm', lambda: palm_tree(PAL_COCONUT, 4.2, 10, 7, nuts=4)),
    'Jungle_Banyan': (502, 'Log_Banyan', lambda: banyan(PAL_BANYAN)),
    'Jungle_Kapok': (503, 'Log_Kapok', lambda: kapok(PAL_KAPOK)),
    'VideoTree': (900, None, lambda: round_tree(PAL_VIDEO, 2.6, 0.3, 1.2, 5)),
}

# Log model: a short thick log along +z (its forward axis) in the tree's bark colours.
LOGS = {
    'Log_Birch': ('#f1efe6', '#3b3b3b'), 'Log_Oak': ('#8a5a33', '#b07a48'), 'Log_BigOak': ('#7a4e2c', '#a06a3e'),
    'Log_Maple': ('#6e4426', '#94603a'), 'Log_Elm': ('#7a5230', '#a0703f'), 'Log_Beech': ('#8f8a80', '#aaa498'),
    'Log_Pine': ('#6b4a2e', '#8c6644'), 'Log_Spruce': ('#6a4630', '#8a6246'), 'Log_Fir': ('#5e3f28', '#80593a'),
    'Log_Cactus': ('#4fa34a', '#3b8a3c'), 'Log_Palm': ('#b08550', '#8e6a3c'), 'Log_Joshua': ('#8a6a48', '#a8845c'),
    'Log_JunglePalm': ('#9c7448', '#7c5a36'), 'Log_Banyan': ('#7b5a3a', '#94704b'), 'Log_Kapok': ('#a89a86', '#c2b49e'),
}


def tree_assets(name, row_id, log, build):
    palette, crown, trunk, stump = build()
    pieces = crown + [trunk, stump]
    assert 4 <= len(crown) <= 8, name
    original = {'name': 'Original', 'primitives': [p for piece in pieces for p in piece.prims]}
    container = {'name': 'Container', 'children': [
        {'name': piece.name, 'position': piece.pivot(), 'primitives': piece.local_prims()} for piece in pieces]}
    write('Models/Trees/%s.json' % name, {'name': name, 'palette': palette, 'children': [original, container]})

    model = 'Trees/' + name
    clips = ['Animations/Trees/anim_TreeHit']
    if row_id == 900:
        clips.append('Animations/Trees/anim_TreePopUp')
    children = [{'name': 'Original', 'components': [{'type': 'MeshRenderer', 'model': model, 'node': 'Original'}]},
                {'name': 'Container', 'active': False, 'children': []}]
    for piece in pieces:
        size, centre = piece.box()
        children[1]['children'].append({
            'name': piece.name, 'position': piece.pivot(),
            'components': [
                {'type': 'MeshRenderer', 'model': model, 'node': 'Container/' + piece.name},
                {'type': 'Rigidbody', 'mass': piece.mass, 'drag': 0.1, 'angularDrag': 0.2, 'useGravity': False,
                 'isKinematic': True, 'colliderEnabled': False, 'size': size, 'center': centre}]})
    write('Trees/%s.json' % name, {
        'name': name,
        'components': [
            {'type': 'Tree', 'm_Id': row_id, 'parts': ['Container/' + p.name for p in pieces],
             'originalTree': 'Original', 'm_Container': 'Container', 'm_Animation': '', 'm_TreePartIdleDuration': 2},
            {'type': 'ClipPlayer', 'clips': clips, 'defaultClip': 'anim_TreeHit', 'playAutomatically': False}],
        'children': children})


def log_assets(name, bark, ring_color, length=2.0, radius=0.5):
    write('Models/Wood/%s.json' % name, {
        'name': name, 'palette': {'bark': bark, 'stripe': ring_color, 'core': '#e8c58c'},
        'primitives': [
            prim('cylinder', (0, 0, 0), (radius, length, radius), 'bark', rot=(90, 0, 0), seg=7),
            prim('cylinder', (0, 0, length / 2), (radius * 0.8, 0.04, radius * 0.8), 'core', rot=(90, 0, 0), seg=7),
            prim('cylinder', (0, 0, -length / 2), (radius * 0.8, 0.04, radius * 0.8), 'core', rot=(90, 0, 0), seg=7),
            prim('box', (0, radius * 0.42, 0.3), (radius * 0.3, 0.06, 0.25), 'stripe'),
            prim('box', (radius * 0.3, -radius * 0.25, -0.4), (0.06, radius * 0.3, 0.3), 'stripe')]})
    write('Wood/%s.json' % name, {'name': name, 'components': [{'type': 'ModelRenderer', 'model': 'Wood/' + name}]})


def clips():
    write('Animations/Trees/anim_TreeHit.json', {
        'name': 'anim_TreeHit', 'length': 0.32, 'loop': False,
        'channels': [{'path': 'Container', 'property': 'rotation', 'interpolation': 'smooth',
                      'keys': [[0, 0, 0, 0], [0.07, 5, 0, -4], [0.15, -3, 0, 3], [0.24, 1.5, 0, -1], [0.32, 0, 0, 0]]},
                     {'path': 'Container', 'property': 'scale', 'interpolation': 'smooth',
                      'keys': [[0, 1, 1, 1], [0.07, 1.06, 0.95, 1.06], [0.18, 0.98, 1.02, 0.98], [0.32, 1, 1, 1]]}]})
    write('Animations/Trees/anim_TreePopUp.json', {
        'name': 'anim_TreePopUp', 'length': 0.6, 'loop': False,
        'channels': [{'path': '', 'property': 'scale', 'interpolation': 'smooth',
                      'keys': [[0, 0.01, 0.01, 0.01], [0.35, 1.15, 1.2, 1.15], [0.5, 0.95, 0.92, 0.95], [0.6, 1, 1, 1]]}]})


def particle(name, colors, count, speed, size, life, gravity, shape, duration=1.0, looping=False, rate=0,
             rotation_speed=None, extra=None):
    ps = {'type': 'ParticleSystem', 'duration': duration, 'looping': looping, 'playOnAwake': True,
          'startLifetime': list(life), 'startSpeed': list(speed), 'startSize': list(size),
          'startColor': colors, 'gravityModifier': gravity, 'emissionRate': rate,
          'sizeOverLifetime': [[0, 1], [0.7, 0.9], [1, 0]],
          'colorOverLifetime': [{'time': 0, 'color': [1, 1, 1, 1]}, {'time': 1, 'color': [1, 1, 1, 0.2]}],
          'shape': shape, 'maxParticles': 200, 'simulationSpace': 'world',
          'bursts': [{'time': 0, 'count': list(count)}] if count else []}
    if extra:
        ps.update(extra)
    return {'name': name, 'components': [ps]}


def effects():
    up_cone = {'type': 'cone', 'radius': 0.6, 'angle': 35, 'rotation': [-90, 0, 0]}
    sphere = {'type': 'sphere', 'radius': 0.8}
    # Chop feedback: leaves drift down, wood chips fly out and drop fast.
    write('Effect/fx_shuye.json', particle('fx_shuye', [[0.36, 0.76, 0.29, 1], [0.62, 0.88, 0.3, 1]], (10, 14),
                                           (1.5, 3.0), (0.18, 0.32), (0.9, 1.4), 0.25,
                                           {'type': 'sphere', 'radius': 1.2}))
    write('Effect/fx_kanshuwuqi.json', particle('fx_kanshuwuqi', [[0.78, 0.55, 0.3, 1], [0.93, 0.78, 0.52, 1]], (8, 12),
                                                (3.0, 5.0), (0.12, 0.22), (0.5, 0.8), 1.2, up_cone))
    gold, cyan, green = [[1, 0.85, 0.2, 1], [1, 1, 0.6, 1]], [[0.3, 0.9, 1, 1], [0.7, 1, 1, 1]], [[0.4, 1, 0.4, 1], [0.8, 1, 0.6, 1]]
    ring_shape = {'type': 'cone', 'radius': 1.0, 'angle': 80, 'rotation': [-90, 0, 0]}
    write('Effect/fx_levelup_count.json', particle('fx_levelup_count', gold, (30, 40), (2, 4), (0.2, 0.4), (0.6, 1.0), -0.2, ring_shape, 1.5))
    write('Effect/fx_levelup_speed.json', particle('fx_levelup_speed', cyan, (30, 40), (2, 4), (0.2, 0.4), (0.6, 1.0), -0.2, ring_shape, 1.5))
    write('Effect/fx_levelup_capacity.json', particle('fx_levelup_capacity', green, (30, 40), (2, 4), (0.2, 0.4), (0.6, 1.0), -0.2, ring_shape, 1.5))
    write('Effect/fx_boss_explosion.json', particle('fx_boss_explosion', [[1, 0.6, 0.15, 1], [1, 0.95, 0.4, 1]], (80, 100),
                                                    (6, 11), (0.4, 0.9), (0.8, 1.6), 0.6, {'type': 'sphere', 'radius': 2.0}, 3))
    write('Effect/fx_character_merge.json', particle('fx_character_merge', [[1, 0.9, 0.3, 1], [1, 0.5, 0.9, 1]], (25, 35),
                                                     (2, 5), (0.15, 0.35), (0.4, 0.9), 0, sphere, 1.2))
    for name, col in (('fx_button_speed', cyan), ('fx_button_count', gold), ('fx_button_capacity', green)):
        write('Effect/%s.json' % name, particle(name, col, (16, 22), (2, 4), (0.12, 0.25), (0.3, 0.7), 0,
                                                {'type': 'sphere', 'radius': 0.5}, 1.0))


# ---------------------------------------------------------------- bosses
# A boss is its theme's tree grown huge, hung with gold; its pieces (crown chunks, ornaments,
# trunk, stump) burst apart when it falls. Row ids follow the boss table (theme * 100 + 90).

PAL_GOLD = {'gold': '#ffd23f', 'goldDark': '#e0a018'}

def scaled(piece, k):
    out = []
    for p in piece.prims:
        q = dict(p)
        q['position'] = [round(v * k, 3) for v in p['position']]
        q['scale'] = ([round(v * k, 3) for v in p['scale']] if isinstance(p['scale'], list)
                      else round(p['scale'] * k, 3))
        out.append(q)
    # Every piece weighs the same, so the death burst throws them all alike.
    return Piece(piece.name, out, 1.0)


def ornaments(count, radius, y, size, start=0.2):
    """Golden fruit hung round the crown, two to a piece."""
    pieces = []
    spots = list(ring(count, radius, y, start))
    for i in range(0, count, 2):
        prims = []
        for x, yy, z, a in spots[i:i + 2]:
            prims.append(prim('sphere', (x, yy, z), size, 'gold', seg=7))
            prims.append(prim('cylinder', (x, yy + size * 0.55, z), (size * 0.15, size * 0.3, size * 0.15), 'goldDark', seg=4))
        pieces.append(Piece('Gold%02d' % (i // 2 + 1), prims, mass=1.0))
    return pieces


# name -> (row id, builder, scale, ornament ring (count, radius, y, size) in boss units, idle colours, spot radius)
BOSSES = {
    'GiantOak': (190, lambda: round_tree(PAL_SPRING, 2.8, 0.36, 1.35, 7), 1.9, (8, 3.0, 4.7, 0.45),
                 [[1, 0.92, 0.35, 1], [0.6, 1, 0.45, 1]], 4.6),
    'GrandMaple': (290, lambda: round_tree(PAL_MAPLE, 2.9, 0.34, 1.3, 7), 2.0, (8, 3.0, 4.9, 0.45),
                   [[1, 0.55, 0.2, 1], [1, 0.85, 0.3, 1]], 4.8),
    'AncientPine': (390, lambda: cone_tree(PAL_FIR, 5.8, 0.3, 6, 3.0, snow=True), 1.8, (8, 2.6, 4.4, 0.42),
                    [[0.75, 0.95, 1, 1], [1, 1, 1, 1]], 4.6),
    'SaguaroKing': (490, lambda: saguaro(PAL_CACTUS), 1.9, (6, 1.1, 7.0, 0.42),
                    [[1, 0.5, 0.75, 1], [1, 0.9, 0.4, 1]], 4.4),
    'WorldTree': (590, lambda: kapok(PAL_KAPOK), 1.8, (8, 3.6, 6.6, 0.5),
                  [[0.4, 1, 0.6, 1], [1, 0.95, 0.45, 1]], 5.0),
}


def boss_assets(name, row_id, build, k, gold, spot_radius):
    palette, crown, trunk, stump = build()
    palette = dict(palette, **PAL_GOLD)
    count, radius, y, size = gold
    pieces = [scaled(p, k) for p in crown] + ornaments(count, radius, y, size) + \
        [scaled(trunk, k), scaled(stump, k)]
    # The burst throws each piece away from the boss's centre: a piece centred on it (trunk, stump,
    # crown top) gets its origin moved off the centre, so it topples outwards instead of popping
    # straight up and landing where it stood.
    away = [(0.35, 0, -0.35), (-0.35, 0, -0.35), (0, 0, 0.45), (0.45, 0, 0.1)]
    centred = 0
    for piece in pieces:
        x, _, z = piece.prims[0]['position']
        if x * x + z * z < 0.04:
            piece.shift = away[centred % len(away)]
            centred += 1
    full = 'Boss_' + name
    original = {'name': 'Original', 'primitives': [p for piece in pieces for p in piece.prims]}
    container = {'name': 'Pieces', 'children': [
        {'name': piece.name, 'position': piece.pivot(), 'primitives': piece.local_prims()} for piece in pieces]}
    write('Models/Boss/%s.json' % full, {'name': full, 'palette': palette, 'children': [original, container]})
    model = 'Boss/' + full
    children = [{'name': 'Original', 'components': [{'type': 'MeshRenderer', 'model': model, 'node': 'Original'}]},
                {'name': 'Pieces', 'children': []}]
    for piece in pieces:
        size3, centre = piece.box()
        children[1]['children'].append({
            'name': piece.name, 'position': piece.pivot(), 'active': False,
            'components': [
                {'type': 'MeshRenderer', 'model': model, 'node': 'Pieces/' + piece.name},
                {'type': 'Rigidbody', 'mass': round(piece.mass, 2), 'drag': 0.1, 'angularDrag': 0.2, 'useGravity': False,
                 'isKinematic': True, 'colliderEnabled': False, 'size': size3, 'center': centre}]})
    write('Boss/%s.json' % full, {
        'name': full,
        'components': [{'type': 'BossTree', 'm_Id': row_id, 'parts': ['Pieces/' + p.name for p in pieces],
                        'originalTree': 'Original', 'm_SurroundCount': 50, 'm_CoinAreaRange': [9, 5],
                        'testMode': False, 'm_BossSurroundMode': 0, 'radius': spot_radius, 'm_Center': [0, 0, 0],
                        'treePartIdleDuration': 5}],
        'children': children})


def boss_effects():
    for name, (row_id, build, k, gold, colors, spot_radius) in BOSSES.items():
        theme = {190: 'spring', 290: 'autumn', 390: 'snow', 490: 'desert', 590: 'jungle'}[row_id]
        # A slow drift of motes rising round the boss until it is nearly felled.
        write('BossEffect/fx_boss_idle_%s.json' % theme, particle(
            'fx_boss_idle_%s' % theme, colors, None, (0.6, 1.4), (0.2, 0.4), (2.0, 3.0), -0.15,
            {'type': 'sphere', 'radius': 3.5}, duration=2.0, looping=True, rate=14))
    # The alternative burst: a ring of leaves and gold thrown wide.
    write('Effect/fx_bossshuqilang.json', particle(
        'fx_bossshuqilang', [[0.4, 0.8, 0.3, 1], [1, 0.85, 0.25, 1]], (90, 120), (8, 12), (0.3, 0.6), (1.0, 1.6), 0.4,
        {'type': 'cone', 'radius': 1.5, 'angle': 85, 'rotation': [-90, 0, 0]}, 2.5))


def golden_coin():
    # The boss's coin: a thick gold disc with a raised rim and a stamped centre, standing up.
    write('Models/GoldenCoin.json', {
        'name': 'GoldenCoin', 'palette': {'gold': '#ffd23f', 'rim': '#e8a417', 'mark': '#fff1a0'},
        'primitives': [prim('cylinder', (0, 0, 0), (0.9, 0.16, 0.9), 'gold', rot=(90, 0, 0), seg=12),
                       prim('cylinder', (0, 0, 0), (1.0, 0.12, 1.0), 'rim', rot=(90, 0, 0), seg=12),
                       prim('box', (0, 0, 0.09), (0.18, 0.5, 0.04), 'mark'),
                       prim('box', (0, 0, -0.09), (0.18, 0.5, 0.04), 'mark')]})
    write('GoldenCoin.json', {'name': 'GoldenCoin', 'scale': [0.8, 0.8, 0.8],
                              'components': [{'type': 'ModelRenderer', 'model': 'GoldenCoin'}]})


# ---------------------------------------------------------------- decorations

# A shade darker than the trees' leaves: the sun lights the flat ground fully, and trees must stand out.
GROUNDS = {'Spring': '#6fb84e', 'Autumn': '#c99a48', 'Snow': '#d9e5ef', 'Desert': '#dcaa60', 'Jungle': '#3f9f4c'}


def deco(name, palette, prims):
    write('Models/Enviroment/%s.json' % name, {'name': name, 'palette': palette, 'primitives': prims})
    write('Enviroment/%s.json' % name, {'name': name, 'components': [{'type': 'ModelRenderer', 'model': 'Enviroment/' + name}]})


def rocks(color, dark, accent=None):
    out = [prim('sphere', (0, 0.35, 0), (1.4, 0.8, 1.1), color, seg=6),
           prim('sphere', (0.55, 0.25, 0.3), (0.8, 0.55, 0.7), dark, seg=5)]
    if accent:
        out.append(prim('sphere', (-0.1, 0.72, 0), (0.9, 0.18, 0.7), accent, seg=6))
    return out


def patch(colors, count, radius, size, shape='sphere', stem=None):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + 0.3 * (i % 3)
        r = radius * (0.35 + 0.65 * ((i * 37) % 10) / 10)
        x, z = math.cos(a) * r, math.sin(a) * r
        if stem:
            out.append(prim('cylinder', (x, size * 0.6, z), (0.06, size * 1.2, 0.06), stem, seg=4))
            out.append(prim(shape, (x, size * 1.3, z), size, colors[i % len(colors)], seg=5))
        else:
            out.append(prim(shape, (x, size * 0.4, z), (size, size * 0.8, size), colors[i % len(colors)], seg=5))
    return out


def fence(post, rail):
    out = []
    for i in range(4):
        out.append(prim('box', (-1.5 + i, 0.45, 0), (0.16, 0.9, 0.16), post))
    out += [prim('box', (0, 0.65, 0), (3.2, 0.1, 0.08), rail), prim('box', (0, 0.3, 0), (3.2, 0.1, 0.08), rail)]
    return out


def shade(color, factor):
    """The colour lighter (factor > 1) or darker (< 1), as '#rrggbb'."""
    c = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v * factor)))) for v in c)


def ground_tile(color):
    """A 60 x 16 m tile: the ground colour with soft lighter and darker patches (the same on every
    tile, placed so neighbours do not line up) over a darker soil edge."""
    palette = {'ground': color, 'light': shade(color, 1.035), 'dark': shade(color, 0.96), 'soil': shade(color, 0.62)}
    prims = [prim('box', (0, -0.1, 0), (60, 0.2, 16), 'ground'), prim('box', (0, -0.75, 0), (60.6, 1.1, 16), 'soil')]
    rng = random.Random(7)
    for i in range(16):
        x, z = rng.uniform(-26, 26), rng.uniform(-6.5, 6.5)
        r = rng.uniform(1.6, 3.6)
        prims.append(prim('cylinder', (round(x, 2), 0.004 + 0.002 * (i % 3), round(z, 2)), (round(r * 2, 2), 0.01, round(r * 1.4, 2)),
                          'light' if i % 2 else 'dark', seg=9))
    return palette, prims


def decorations():
    for theme, color in GROUNDS.items():
        palette, prims = ground_tile(color)
        deco(theme + '_Ground', palette, prims)
    deco('Spring_Mushrooms', {'cap': '#e84a3c', 'dot': '#ffffff', 'stem': '#f3ead8'},
         patch(['cap'], 4, 0.5, 0.3, 'sphere', stem='stem'))
    deco('Spring_FlowerPatch', {'a': '#ff6fa8', 'b': '#ffd84d', 'c': '#ffffff', 'stem': '#4f9e3c'},
         patch(['a', 'b', 'c'], 7, 0.8, 0.22, 'sphere', stem='stem'))
    deco('Spring_Bush', {'leaf': '#5cc14a', 'leafDark': '#3f9e3c'},
         [prim('sphere', (0, 0.45, 0), (1.3, 0.9, 1.2), 'leaf', seg=6), prim('sphere', (0.5, 0.35, 0.2), (0.8, 0.7, 0.8), 'leafDark', seg=6)])
    deco('Spring_Rock', {'rock': '#9aa3ad', 'dark': '#7d858f', 'moss': '#6cbf4f'}, rocks('rock', 'dark', 'moss'))
    deco('Spring_Fence', {'post': '#a8723e', 'rail': '#c98f52'}, fence('post', 'rail'))
    deco('Autumn_LeafPile', {'a': '#e8542c', 'b': '#f2b233', 'c': '#c0622b'},
         [prim('sphere', (0, 0.15, 0), (1.4, 0.35, 1.2), 'a', seg=6), prim('sphere', (0.4, 0.2, 0.3), (0.8, 0.3, 0.7), 'b', seg=5),
          prim('sphere', (-0.4, 0.18, -0.2), (0.7, 0.28, 0.6), 'c', seg=5)])
    deco('Autumn_Pumpkins', {'pumpkin': '#f28a1e', 'stem': '#4f7a2c'},
         [prim('sphere', (0, 0.28, 0), (0.7, 0.55, 0.7), 'pumpkin', seg=8), prim('cylinder', (0, 0.6, 0), (0.08, 0.18, 0.08), 'stem', seg=4),
          prim('sphere', (0.65, 0.2, 0.25), (0.5, 0.4, 0.5), 'pumpkin', seg=7), prim('cylinder', (0.65, 0.44, 0.25), (0.06, 0.14, 0.06), 'stem', seg=4)])
    deco('Autumn_HayBale', {'hay': '#e6c35c', 'band': '#b8902e'},
         [prim('cylinder', (0, 0.55, 0), (1.1, 1.4, 1.1), 'hay', rot=(0, 0, 90), seg=8),
          prim('cylinder', (0.3, 0.55, 0), (1.13, 0.08, 1.13), 'band', rot=(0, 0, 90), seg=8),
          prim('cylinder', (-0.3, 0.55, 0), (1.13, 0.08, 1.13), 'band', rot=(0, 0, 90), seg=8)])
    deco('Autumn_Rock', {'rock': '#a39a8c', 'dark': '#857c70', 'leaf': '#e8542c'}, rocks('rock', 'dark', 'leaf'))
    deco('Autumn_Fence', {'post': '#7e5230', 'rail': '#9c6a40'}, fence('post', 'rail'))
    deco('Snow_IceShards', {'ice': '#bfe8ff', 'iceDark': '#8fd0f2'},
         [prim('cone', (0, 0.5, 0), (0.5, 1.0, 0.5), 'ice', seg=4), prim('cone', (0.35, 0.35, 0.2), (0.35, 0.7, 0.35), 'iceDark', rot=(0, 0, -15), seg=4),
          prim('cone', (-0.3, 0.3, -0.15), (0.3, 0.6, 0.3), 'ice', rot=(10, 0, 18), seg=4)])
    deco('Snow_SnowDrift', {'snow': '#f4f8fc', 'shade': '#dde8f2'},
         [prim('sphere', (0, 0.15, 0), (1.8, 0.45, 1.2), 'snow', seg=7), prim('sphere', (0.6, 0.12, 0.3), (1.0, 0.35, 0.8), 'shade', seg=6)])
    deco('Snow_Snowman', {'snow': '#ffffff', 'coal': '#2b2b2b', 'carrot': '#ff8a2a', 'scarf': '#e84a3c'},
         [prim('sphere', (0, 0.45, 0), 0.9, 'snow', seg=8), prim('sphere', (0, 1.15, 0), 0.65, 'snow', seg=8),
          prim('sphere', (0, 1.7, 0), 0.45, 'snow', seg=8), prim('cone', (0, 1.7, 0.3), (0.1, 0.35, 0.1), 'carrot', rot=(90, 0, 0), seg=5),
          prim('cylinder', (0, 1.42, 0), (0.55, 0.1, 0.55), 'scarf', seg=8),
          prim('cylinder', (0, 2.0, 0), (0.4, 0.3, 0.4), 'coal', seg=8)])
    deco('Snow_Sled', {'wood': '#c0392b', 'runner': '#7f8c8d'},
         [prim('box', (0, 0.35, 0), (0.8, 0.1, 1.6), 'wood'), prim('box', (0.35, 0.15, 0), (0.06, 0.3, 1.7), 'runner'),
          prim('box', (-0.35, 0.15, 0), (0.06, 0.3, 1.7), 'runner')])
    deco('Snow_SnowRock', {'rock': '#8e98a3', 'dark': '#6f7883', 'snow': '#f4f8fc'}, rocks('rock', 'dark', 'snow'))
    deco('Desert_Bones', {'bone': '#f3ead8', 'shade': '#d8ccb4'},
         [prim('capsule', (0, 0.1, 0), (0.16, 0.9, 0.16), 'bone', rot=(0, 0, 90)), prim('sphere', (0.5, 0.12, 0), 0.22, 'shade', seg=5),
          prim('sphere', (-0.5, 0.12, 0), 0.22, 'shade', seg=5), prim('capsule', (0.1, 0.08, 0.35), (0.12, 0.6, 0.12), 'bone', rot=(0, 40, 90))])
    deco('Desert_DryBush', {'twig': '#a8845c', 'dry': '#c9b16a'},
         [prim('sphere', (0, 0.3, 0), (0.9, 0.55, 0.9), 'dry', seg=5), prim('cylinder', (0.2, 0.35, 0.1), (0.05, 0.7, 0.05), 'twig', rot=(0, 0, -30), seg=4),
          prim('cylinder', (-0.2, 0.35, -0.1), (0.05, 0.7, 0.05), 'twig', rot=(20, 0, 30), seg=4)])
    deco('Desert_BarrelCactus', {'cactus': '#4fa34a', 'dark': '#3b8a3c', 'flower': '#ff6fa8'},
         [prim('sphere', (0, 0.4, 0), (0.8, 0.85, 0.8), 'cactus', seg=8), prim('sphere', (0, 0.82, 0), (0.25, 0.15, 0.25), 'flower', seg=5),
          prim('sphere', (0.55, 0.25, 0.2), (0.45, 0.5, 0.45), 'dark', seg=7)])
    deco('Desert_Boulder', {'rock': '#c98a5a', 'dark': '#a86e44', 'light': '#e0a978'}, rocks('rock', 'dark', 'light'))
    deco('Desert_Mesa', {'rock': '#d9825a', 'band': '#b8603a', 'top': '#e8a070'},
         [prim('cylinder', (0, 1.2, 0), (4.5, 2.4, 3.5), 'rock', seg=7), prim('cylinder', (0, 1.0, 0), (4.6, 0.3, 3.6), 'band', seg=7),
          prim('cylinder', (0, 2.45, 0), (4.2, 0.1, 3.2), 'top', seg=7)])
    deco('Jungle_Ferns', {'fern': '#2fae4a', 'dark': '#1f8a3a'},
         [prim('box', (math.cos(a) * 0.4, 0.25, math.sin(a) * 0.4), (0.9, 0.06, 0.25), 'fern' if i % 2 else 'dark',
               rot=(0, -math.degrees(a), 25)) for i, a in enumerate([k * math.pi / 3 for k in range(6)])])
    deco('Jungle_Orchids', {'petal': '#d45cff', 'petal2': '#ff7ac8', 'stem': '#2f8a3a'},
         patch(['petal', 'petal2'], 5, 0.5, 0.22, 'sphere', stem='stem'))
    deco('Jungle_Totem', {'wood': '#a0683a', 'red': '#d8432c', 'teal': '#2ab0a0', 'eye': '#ffe066'},
         [prim('box', (0, 0.6, 0), (0.8, 1.2, 0.8), 'wood'), prim('box', (0, 1.6, 0), (0.9, 0.8, 0.9), 'red'),
          prim('box', (0, 2.3, 0), (0.8, 0.6, 0.8), 'teal'), prim('box', (0.2, 1.7, 0.46), (0.18, 0.18, 0.04), 'eye'),
          prim('box', (-0.2, 1.7, 0.46), (0.18, 0.18, 0.04), 'eye'), prim('wedge', (0, 2.75, 0), (1.3, 0.3, 0.5), 'wood')])
    deco('Jungle_MossyRock', {'rock': '#7d8a80', 'dark': '#5f6b62', 'moss': '#3fbf5a'}, rocks('rock', 'dark', 'moss'))
    deco('Jungle_BananaPlant', {'stem': '#6aa83a', 'leaf': '#3fc25a', 'dark': '#2a9a44', 'banana': '#ffe04d'},
         [prim('cylinder', (0, 0.6, 0), (0.25, 1.2, 0.25), 'stem', seg=6)] +
         [prim('box', (math.cos(a) * 0.55, 1.2, math.sin(a) * 0.55), (1.2, 0.06, 0.4), 'leaf' if i % 2 else 'dark',
               rot=(0, -math.degrees(a), -25)) for i, a in enumerate([k * 2 * math.pi / 5 for k in range(5)])] +
         [prim('capsule', (0.15, 0.95, 0.15), (0.12, 0.4, 0.12), 'banana', rot=(0, 0, 20))])


def main():
    global ASSETS
    parser = argparse.ArgumentParser()
    parser.add_argument('--assets', default=ASSETS)
    ASSETS = parser.parse_args().assets
    for name, (row_id, log, build) in TREES.items():
        tree_assets(name, row_id, log, build)
    for name, (bark, stripe) in LOGS.items():
        log_assets(name, bark, stripe)
    # The craft truck's load: a bundle of sawn planks.
    write('Models/Wood/TY_muCai01_01_01.json', {
        'name': 'TY_muCai01_01_01', 'palette': {'plank': '#d9a460', 'edge': '#b07a3e'},
        'primitives': [prim('box', (0, 0.12 + 0.25 * i, 0), (0.9 - 0.1 * (i % 2), 0.22, 2.0), 'plank' if i % 2 == 0 else 'edge')
                       for i in range(3)]})
    write('Wood/TY_muCai01_01_01.json', {'name': 'TY_muCai01_01_01',
                                         'components': [{'type': 'ModelRenderer', 'model': 'Wood/TY_muCai01_01_01'}]})
    for name, (row_id, build, k, gold, colors, spot_radius) in BOSSES.items():
        boss_assets(name, row_id, build, k, gold, spot_radius)
    boss_effects()
    golden_coin()
    clips()
    effects()
    decorations()


if __name__ == '__main__':
    main()
