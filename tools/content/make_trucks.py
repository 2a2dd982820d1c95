#!/usr/bin/env python3
"""Writes the five theme trucks (models and prefabs), their road cut, idle clip and effects.

Run from the repository root: python3 tools/content/make_trucks.py
The base shape comes from assets/Models/Truck/Truck01.json; each theme gets its own paint and one
accessory so the trucks read apart at a glance.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
ASSETS = os.path.join(ROOT, "assets")

THEMES = {
    # Sky blue: green paint sank into the spring theme's green ground.
    "Spring": {"paint": "#3a8fe0", "paintDark": "#2764a8", "bed": "#a8743f",
               "accessory": [("sphere", [0.55, 2.45, 1.75], [0.28, 0.28, 0.28], "#ff7eb6"),
                             ("cylinder", [0.55, 2.35, 1.75], [0.05, 0.2, 0.05], "#2e7d32")]},
    "Autumn": {"paint": "#f08a24", "paintDark": "#b8621a", "bed": "#8d5a2b",
               "accessory": [("box", [0, 2.4, 1.75], [0.5, 0.2, 0.3], "#ffd34d"),
                             ("box", [0, 2.32, 1.75], [0.6, 0.06, 0.4], "#5a3a1a")]},
    # Red over dark steel: the snow theme's ground is near white, so the truck must not be pale.
    "Snow": {"paint": "#d63a2f", "paintDark": "#8f2019", "bed": "#4a5360",
             # A dark roof rack with two blue skis: a white rack vanished against the snow.
             "accessory": [("box", [0, 2.4, 1.75], [2.25, 0.15, 1.55], "#2f3640"),
                           ("box", [0.45, 2.52, 1.75], [0.18, 0.06, 1.7], "#3a8fe0"),
                           ("box", [-0.45, 2.52, 1.75], [0.18, 0.06, 1.7], "#3a8fe0"),
                           ("wedge", [0, 0.7, 3.05], [2.4, 0.7, 0.5], "#ffd34d")]},
    # Turquoise: sand paint faded into the desert's yellow ground.
    "Desert": {"paint": "#23a3a0", "paintDark": "#177571", "bed": "#9c6b3c",
               "accessory": [("cylinder", [0, 1.65, 2.72], [0.9, 0.28, 0.9], "#2f3033"),
                             ("cylinder", [0, 1.65, 2.75], [0.45, 0.3, 0.45], "#d9d9d9")]},
    # Toucan yellow over dark steel: olive paint sank into the jungle's green ground.
    "Jungle": {"paint": "#f2b62a", "paintDark": "#a86f12", "bed": "#4a5360",
               "accessory": [("box", [0, 2.42, 1.75], [1.9, 0.08, 1.3], "#3b3b3b"),
                             ("box", [0.6, 2.55, 1.6], [0.5, 0.2, 0.6], "#c8a165"),
                             ("box", [-0.5, 2.55, 1.9], [0.4, 0.2, 0.4], "#c8a165")]},
}


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def model(theme, spec):
    base = json.load(open(os.path.join(ASSETS, "Models", "Truck", "Truck01.json")))
    m = copy.deepcopy(base)
    m["name"] = "Truck_" + theme
    for key in ("paint", "paintDark", "bed"):
        m["palette"][key] = spec[key]
    body = next(c for c in m["children"] if c["name"] == "Body")
    for shape, pos, scale, color in spec["accessory"]:
        body["primitives"].append({"shape": shape, "position": pos, "scale": scale, "color": color})
    # The exhaust pipe behind the cab.
    body["primitives"].append({"shape": "cylinder", "position": [-0.95, 2.0, 0.95], "scale": [0.12, 0.9, 0.12],
                               "color": "steel"})
    return m


def prefab(theme):
    per_layer = 6
    return {
        "name": "Truck_" + theme,
        "components": [
            {"type": "Truck",
             "m_HomeLocation": "HomeLocation", "m_WoodContainer": "WoodContainer",
             "m_WoodStartLocation": "WoodContainer/WoodStart",
             "m_Wheels": ["Graphic/WheelFL", "Graphic/WheelFR", "Graphic/WheelBL", "Graphic/WheelBR"],
             "m_AddWoodEffectParent": "AddWoodEffect", "m_Graphic": "Graphic", "m_TailGasLocation": "TailGas",
             "m_WoodCountPerLayer": per_layer, "m_MaxLayerCount": 4,
             # Loading places beside the bed, on the tree side (front) and the far side (back).
             "m_FrontOrigin": [-1.6, 2.0], "m_BackOrigin": [-1.6, -2.0],
             "m_ColumnCount": 4, "m_RowCount": 1, "m_CellSize": [0.9, 0.9],
             "m_NavmeshCutSize": [4.0, 2.6]},
            {"type": "ClipPlayer", "clips": ["Animations/Truck/Idle"], "defaultClip": "Idle",
             "playAutomatically": False},
        ],
        "children": [
            {"name": "Graphic", "components": [{"type": "ModelRenderer", "model": "Truck/Truck_" + theme}]},
            # Where leaving workers step into the cab, on the tree side of the truck.
            {"name": "HomeLocation", "position": [1.6, 0, 1.5]},
            {"name": "WoodContainer", "position": [0, 1.2, -0.8],
             "children": [{"name": "WoodStart", "position": [0, 0.1, 0.9]}]},
            {"name": "AddWoodEffect", "position": [0, 2.2, -0.8]},
            {"name": "TailGas", "position": [-0.95, 2.5, 0.95]},
        ],
    }


def effects():
    coin = {"shape": {"type": "cone", "angle": 25, "radius": 0.2}, "startLifetime": [0.7, 0.9],
            "startSpeed": [5, 7], "startSize": [0.35, 0.45], "gravityModifier": 1.5, "emissionRate": 0,
            "looping": False, "playOnAwake": False, "duration": 1.0, "maxParticles": 64,
            "sizeOverLifetime": [[0, 1], [0.8, 1], [1, 0]]}
    gold = dict(coin, startColor=[1.0, 0.82, 0.2, 1])
    double = dict(coin, startColor=[[1.0, 0.9, 0.3, 1], [1.0, 0.6, 0.15, 1]], startSize=[0.45, 0.6])
    write("Effect/fx_jinbione.json", {"name": "fx_jinbione", "rotation": [-90, 0, 0],
                                      "components": [dict(type="ParticleSystem", **gold)]})
    write("Effect/fx_jinbitwo.json", {"name": "fx_jinbitwo", "rotation": [-90, 0, 0],
                                      "components": [dict(type="ParticleSystem", **double)]})
    write("Effect/fx_weiqi.json", {"name": "fx_weiqi", "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "looping": True, "playOnAwake": False, "duration": 1.0,
        "shape": {"type": "cone", "angle": 10, "radius": 0.05}, "startLifetime": [0.6, 0.9],
        "startSpeed": [1.0, 1.6], "startSize": [0.2, 0.3], "emissionRate": 14, "gravityModifier": -0.05,
        "startColor": [0.55, 0.55, 0.58, 0.8], "maxParticles": 40,
        "sizeOverLifetime": [[0, 0.5], [1, 1.6]],
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 0.8]}, {"time": 1, "color": [1, 1, 1, 0]}]}]})
    # The double-coin halo: gold sparks rising from a ring just outside the truck's outline
    # (x within 1.55, z from -2.6 to 2.7), so the body never hides them. The first side keeps the
    # earlier glow's rate, lifetimes and draws on the game's random source; the others have their
    # own seeds, so the brighter halo leaves the game's random sequence as it was.
    def halo_side(name, position, box, rate, seed=0):
        system = {
            "type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1.0,
            # Turned so that the box's particles rise; its y and z swap under the turn.
            "shape": {"type": "box", "box": box, "position": position, "rotation": [-90, 0, 0]},
            "startLifetime": [0.8, 1.2], "startSpeed": [0.9, 1.6], "startSize": [0.28, 0.46],
            "emissionRate": rate, "gravityModifier": -0.05, "maxParticles": 60,
            "startColor": [[1.0, 0.78, 0.12, 1], [1.0, 0.95, 0.5, 1]],
            "sizeOverLifetime": [[0, 0.3], [0.25, 1], [1, 0]],
            "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.6, "color": [1, 1, 1, 0.9]},
                                  {"time": 1, "color": [1, 1, 1, 0]}]}
        if seed:
            system["seed"] = seed
        return {"name": name, "components": [system]}

    left = halo_side("Left", [1.95, 0.2, 0.05], [0.3, 5.8, 0.1], 18)
    write("Effect/fx_qiche.json", {"name": "fx_qiche", "components": left["components"], "children": [
        halo_side("Right", [-1.95, 0.2, 0.05], [0.3, 5.8, 0.1], 18, 101),
        halo_side("Front", [0, 0.2, 3.1], [4.2, 0.3, 0.1], 9, 102),
        halo_side("Back", [0, 0.2, -3.0], [4.2, 0.3, 0.1], 9, 103)]})


def main():
    for theme, spec in THEMES.items():
        write("Models/Truck/Truck_%s.json" % theme, model(theme, spec))
        write("Truck/Truck_%s.json" % theme, prefab(theme))
    write("TruckNavmeshCut.json", {"name": "TruckNavmeshCut", "components": [{"type": "NavCut", "size": [4, 2.6]}]})
    # A gentle engine idle: the body bobs while the truck waits.
    write("Animations/Truck/Idle.json", {"name": "Idle", "length": 0.8, "loop": True, "channels": [
        {"path": "Graphic/Body", "property": "position", "interpolation": "smooth",
         "keys": [[0, 0, 0, 0], [0.2, 0, 0.03, 0], [0.4, 0, 0, 0], [0.6, 0, 0.02, 0], [0.8, 0, 0, 0]]}]})
    effects()


if __name__ == "__main__":
    main()
