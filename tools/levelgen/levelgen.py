#!/usr/bin/env python3
"""Timbercrew level generator.

Produces, from the per-theme parameters in themes.json and one seed:
  assets/LevelData/<theme_directory>/LevelNN.json   one layout per level
  assets/Data/LevelData.csv, ThemeData.csv, Tree.csv, BossTree.csv, Feller.csv,
  assets/Data/PropertyCostData.csv, PropertyCostDataB.csv
  assets/Config/DefaultConfig.json                   (BossLevels = the last level of every theme)

The output is deterministic for a given parameter file and seed, and is committed so designers can
read and hand-tune it (regenerating overwrites hand edits). `--report` prints the economy estimate.

World convention: +x right, +y up, +z forward. A level is a strip of forest areas along +z; each
area's truck drives in from +x, stops right of the trees and leaves towards -x. The camera stands
at height 21, 14.7 m behind the point it looks at (a 55 degree pitch).
"""

import argparse
import json
import math
import os
import random
import re
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Layout constants (metres).
COLUMNS_X = [-4.5, -2.25, 0.0, 2.25, 4.5]
ROW_SPACING = 2.4
FIRST_ROW_FROM_LANE = 4.0
LANE_AFTER_AREA = 3.5
JITTER = 0.45
TRUCK_STOP_X = 5.0
TRUCK_ENTER_X = 26.0
TRUCK_LEAVE_X = -26.0
GROUND_HALF_WIDTH = 30.0
CAMERA_HEIGHT = 21.0
CAMERA_LOOK_AHEAD = 15.8
# The camera sits right of the trees' centre, so the waiting truck is in the view with its load.
CAMERA_X = 2.2
# Ground tiles beyond the walkable ground, so the view never looks past the ground's end.
GROUND_OVERHANG_BEHIND = 16.0
GROUND_OVERHANG_AHEAD = 40.0
GROUND_TILE = 16.0


def r2(v):
    return round(v + 0.0, 2)


def fmt_num(v):
    """Table text of a number: integers plainly, floats with up to 3 decimals, always '.'"""
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    text = "%.3f" % v
    text = text.rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def write_table(path, comment, columns, rows):
    lines = ["#," + comment.replace(",", ";"), "*," + ",".join(columns)]
    for row in rows:
        cells = []
        for c in columns:
            v = row[c]
            cells.append(fmt_num(v) if not isinstance(v, str) else v)
        lines.append("*," + ",".join(cells))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- economy tables

def gold_reward(econ, theme, k):
    # A theme with more levels may grow its reward more gently, so its last level still pays what the
    # next theme's price was set against.
    growth = theme.get("gold_growth_per_level", econ["gold_growth_per_level"])
    return int(round(econ["first_gold_reward"] * theme["cost_multiplier"] * growth ** k))


def cost_list(spec):
    costs = [int(round(spec["base"] * spec["growth"] ** n)) for n in range(spec["rows"])]
    # The first purchase comes with the first delivered log, so the crew grows within seconds.
    if "first" in spec:
        costs[0] = spec["first"]
    return costs


def character_rows(chars):
    rows = []
    n = chars["count"]
    damages = [chars["damage"]["base"] * chars["damage"]["growth"] ** i for i in range(n)]
    speeds = [chars["speed"]["base"] + chars["speed"]["step"] * i for i in range(n)]
    displays = {
        "speed": stat_bars(speeds),
        "workers": stat_bars([chars["workers"]["base"] + i // chars["workers"]["every"] for i in range(n)]),
        "capacity": stat_bars([chars["capacity"]["base"] + i // chars["capacity"]["every"] for i in range(n)]),
        "damage": stat_bars([math.log(d) for d in damages]),
    }
    prices = [int(round(chars["diamond_price"]["base"] * chars["diamond_price"]["growth"] ** i)) for i in range(n)]
    # The quick buy sells level 1 up to Lv.4 and level 2 up to Lv.6, so many more of those two are
    # bought (each purchase raising the price) than of any other: they start lower.
    for i, price in enumerate(chars["diamond_price"].get("first", [])):
        prices[i] = price
    for i in range(n):
        speed = chars["speed"]["base"] + chars["speed"]["step"] * i
        workers = chars["workers"]["base"] + i // chars["workers"]["every"]
        capacity = chars["capacity"]["base"] + i // chars["capacity"]["every"]
        rows.append({
            "id": chars["first_id"] + i,
            "diamond_price": prices[i],
            "sprite_name": "character_%02d" % (i + 1),
            "speed": round(speed, 3),
            "workers": workers,
            "capacity": capacity,
            "damage": round(damages[i], 1),
            "speed_display": displays["speed"][i],
            "workers_display": displays["workers"][i],
            "capacity_display": displays["capacity"][i],
            "damage_display": displays["damage"][i],
            "idle_anim_index": i % 5,
            "display_order": (i + 1) * 10,
        })
    base = rows[0]
    # The squad's values are rewritten from the current character at run time.
    rows.append(dict(base, id=30000, diamond_price=0, sprite_name="character_squad", display_order=0,
                     idle_anim_index=0))
    return rows


def stat_bars(values, first=12, step=3):
    """Bar lengths (0-100) of one stat over the character levels. Players merge through the first
    levels quickly, so the bar follows the level on a curve that gives them the largest steps, and
    the stat's own value for the rest; every level shows a gain of at least `step` until it is full."""
    n = len(values)
    lo, hi = values[0], values[-1]
    bars = []
    for i, value in enumerate(values):
        level = (i / (n - 1)) ** 0.6 if n > 1 else 1.0
        own = (value - lo) / (hi - lo) if hi > lo else level
        b = int(round(first + (100 - first) * (0.65 * level + 0.35 * own)))
        if bars:
            b = max(b, bars[-1] + step)
        bars.append(min(100, b))
    return bars


# ---------------------------------------------------------------- level layout

def split_trees(total, areas):
    base = total // areas
    counts = [base] * areas
    for i in range(total - base * areas):
        counts[areas - 1 - i] += 1
    return counts


def area_count(trees):
    return max(2, min(5, 2 + (trees - 12) // 5))


def layout_area(rng, count, lane_z, kinds):
    """Trees of one area on a jittered grid; returns entries sorted so that only the last one lies
    beyond the area's bound (the tree manager keeps the first tree past a bound in the area)."""
    rows = int(math.ceil(count / float(len(COLUMNS_X))))
    cells = []
    for r in range(rows):
        in_row = min(len(COLUMNS_X), count - r * len(COLUMNS_X))
        offset = (len(COLUMNS_X) - in_row) // 2
        for c in range(in_row):
            cells.append((COLUMNS_X[offset + c], lane_z + FIRST_ROW_FROM_LANE + r * ROW_SPACING))
    trees = []
    for (x, z) in cells:
        x += rng.uniform(-JITTER, JITTER)
        z += rng.uniform(-JITTER, JITTER)
        kind = rng.choices(range(len(kinds)), weights=[5, 3, 2][:len(kinds)])[0]
        trees.append({"position": [r2(x), r2(z)], "rotation": r2(rng.uniform(0, 360)), "treePrefabIndex": kind})
    trees.sort(key=lambda t: (t["position"][1], t["position"][0]))
    # The last entry stands clearly beyond the others, so the bound can sit between them.
    others_max = max(t["position"][1] for t in trees[:-1]) if len(trees) > 1 else lane_z
    if trees[-1]["position"][1] < others_max + 0.6:
        trees[-1]["position"][1] = r2(others_max + 0.6)
    bound = r2((others_max + trees[-1]["position"][1]) / 2.0)
    return trees, bound


def make_level(rng, theme, k, is_boss, total_trees):
    prefix = theme["prefix"]
    kinds = theme["tree_kinds"]
    n_areas = area_count(total_trees)
    counts = split_trees(total_trees, n_areas)
    lane = 0.0
    trees, bounds, areas, work = [], [], [], []
    for a, count in enumerate(counts):
        area_trees, bound = layout_area(rng, count, lane, kinds)
        trees.extend(area_trees)
        if a < n_areas - 1:
            bounds.append(bound)
        max_z = max(t["position"][1] for t in area_trees)
        centre_z = (lane + FIRST_ROW_FROM_LANE + max_z) / 2.0
        areas.append({
            "truckEnterPos": [TRUCK_ENTER_X, 0.0, r2(lane)],
            "truckTargetPos": [TRUCK_STOP_X, 0.0, r2(lane)],
            "truckLeavePos": [TRUCK_LEAVE_X, 0.0, r2(lane)],
            "fellerInitSpawnPos": [3.0, 0.0, r2(lane + 1.5)],
            "fellerPurchaseSpawnPos": [1.0, 0.0, r2(lane - 1.5)],
            "cameraPos": [CAMERA_X, CAMERA_HEIGHT, r2(centre_z - CAMERA_LOOK_AHEAD)],
        })
        work.append((lane, max_z))
        lane = max_z + LANE_AFTER_AREA
    last_z = work[-1][1]
    level = {
        "normalTreePrefabNames": ["%s_%s" % (prefix, kind[0]) for kind in kinds],
        "bossTreePrefabName": ("Boss_%s" % theme["boss"]["prefab"]) if is_boss else "",
        "areaBoundZ": bounds,
        "normalTreeSpawnDatas": trees,
        "enviromentSpawnDatas": [],
        "areas": areas,
        "bossLevel": is_boss,
        "bossPos": [0.0, 0.0],
        "bossRot": 0.0,
        "bossCamPos": [0.0, 0.0, 0.0],
        "bossFellerInitSpawnPos": [0.0, 0.0, 0.0],
        "bossFellerPurchaseSpawnPos": [0.0, 0.0, 0.0],
        "lightRotation": theme["light"]["rotation"],
        "lightColor": theme["light"]["color"],
        "lightIntensity": theme["light"]["intensity"],
        "cameraHorizontalRange": [-4.0, 6.0],
    }
    end_z = last_z
    keep_clear = []  # (minX, minZ, maxX, maxZ) no blocking decoration may touch
    for (lane_z, max_z) in work:
        keep_clear.append((TRUCK_LEAVE_X - 4, lane_z - 3.5, GROUND_HALF_WIDTH, lane_z + 3.5))
        keep_clear.append((-6.5, lane_z, 6.5, max_z + 2.0))
    if is_boss:
        boss_z = r2(last_z + 9.0)
        level["bossPos"] = [0.0, boss_z]
        level["bossRot"] = 180.0
        level["bossCamPos"] = [0.0, CAMERA_HEIGHT, r2(boss_z - CAMERA_LOOK_AHEAD)]
        level["bossFellerInitSpawnPos"] = [4.0, 0.0, r2(boss_z - 7.0)]
        level["bossFellerPurchaseSpawnPos"] = [-4.0, 0.0, r2(boss_z - 7.0)]
        keep_clear.append((-9.0, last_z, 9.0, boss_z + 6.0))
        end_z = boss_z + 6.0
    ground = [-GROUND_HALF_WIDTH, -8.0, GROUND_HALF_WIDTH, r2(end_z + 8.0)]
    level["enviromentSpawnDatas"], obstacles = decorate(rng, theme, ground, keep_clear)
    level["navigation"] = {"ground": ground, "obstacles": obstacles}
    return level


def decorate(rng, theme, ground, keep_clear):
    prefix = theme["prefix"]
    env = []
    # Ground tiles: 60 x 16 m, centred on their position.
    z = ground[1] - GROUND_OVERHANG_BEHIND + GROUND_TILE / 2.0
    while z - GROUND_TILE / 2.0 < ground[3] + GROUND_OVERHANG_AHEAD:
        env.append({"postion": [0.0, 0.0, r2(z)], "rotation": 0.0, "name": "%s_Ground" % prefix})
        z += GROUND_TILE
    obstacles = []
    placed = []
    kinds = theme["decorations"]
    target = int((ground[3] - ground[1]) / 2.2)
    attempts = 0
    while len(placed) < target and attempts < target * 40:
        attempts += 1
        name, sx, sz = kinds[rng.randrange(len(kinds))]
        blocking = sx > 0 and sz > 0
        side = rng.choice([-1, 1])
        x = side * rng.uniform(8.0, GROUND_HALF_WIDTH - 3.0)
        zpos = rng.uniform(ground[1] + 2.0, ground[3] - 2.0)
        yaw = rng.choice([0.0, 90.0]) if name in ("Fence", "Sled", "Mesa") else r2(rng.uniform(0, 360))
        half = max(sx, sz) * 0.75 + 0.5 if blocking else 0.6
        box = (x - half, zpos - half, x + half, zpos + half)
        if blocking and any(box[0] < c[2] and c[0] < box[2] and box[1] < c[3] and c[1] < box[3] for c in keep_clear):
            continue
        if any((x - px) ** 2 + (zpos - pz) ** 2 < (half + ph) ** 2 for (px, pz, ph) in placed):
            continue
        placed.append((x, zpos, half))
        env.append({"postion": [r2(x), 0.0, r2(zpos)], "rotation": yaw, "name": "%s_%s" % (prefix, name)})
        if blocking:
            obstacles.append([r2(x), r2(zpos), sx, sz, yaw])
    return env, obstacles


# ---------------------------------------------------------------- whole content

def generate(params, root):
    rng = random.Random(params["seed"])
    econ = params["economy"]
    themes = params["themes"]
    data_dir = os.path.join(root, "assets", "Data")
    os.makedirs(data_dir, exist_ok=True)
    level_rows, theme_rows, tree_rows, boss_rows, boss_levels = [], [], [], [], []
    level_index = 0
    for t, theme in enumerate(themes):
        start = level_index
        # A theme that lost levels must not leave their layouts behind for the game to find.
        out_dir = os.path.join(root, "assets", "LevelData", theme["directory"])
        for name in os.listdir(out_dir) if os.path.isdir(out_dir) else []:
            number = re.fullmatch(r"Level(\d+)\.json", name)
            if number and int(number.group(1)) > theme["levels"]:
                os.remove(os.path.join(out_dir, name))
        for k in range(theme["levels"]):
            is_boss = k == theme["levels"] - 1
            most = theme.get("max_trees", 30)
            trees = min(most, int(round(theme["first_trees"] + theme["trees_per_level"] * k))) - (3 if is_boss else 0)
            level = make_level(rng, theme, k, is_boss, trees)
            name = "Level%02d" % (k + 1)
            # The navigation baker names the level's graph after this; the table row says the same.
            level["path_asset"] = "%s_%s" % (theme["directory"], name)
            out_dir = os.path.join(root, "assets", "LevelData", theme["directory"])
            os.makedirs(out_dir, exist_ok=True)
            with open(os.path.join(out_dir, name + ".json"), "w", newline="\n") as f:
                json.dump(level, f, indent=1)
                f.write("\n")
            gold = gold_reward(econ, theme, k)
            diamonds = int(round(econ["first_diamond_reward"] * econ["diamond_growth_per_level"] ** level_index
                                 * theme.get("diamond_factor", 1.0)))
            wood = econ["first_wood_reward"] + econ["wood_per_level"] * k + econ["wood_per_theme"] * t
            level_rows.append({
                "id": (t + 1) * 1000 + k + 1,
                "gold_reward": gold,
                "diamond_reward": diamonds * (econ["boss_diamond_factor"] if is_boss else 1),
                "boss_reward": int(round(gold * econ["boss_gold_factor"])) if is_boss else 0,
                "extra_tree_hp": theme["extra_hp_per_level"] * k,
                "level_config_name": name,
                "path_asset": level["path_asset"],
                "first_wood_reward": wood,
                "repeate_wood_reward": int(round(wood * econ["repeat_wood_share"])),
            })
            if is_boss:
                boss_levels.append(level_index)
            level_index += 1
        caps = theme["caps"]
        theme_rows.append({
            "id": t + 1, "max_speed_level": caps[0], "max_count_level": caps[1], "max_capacity_level": caps[2],
            "average_incomes": theme["average_incomes"], "unlock_price": theme["unlock_price"],
            "level_start_index": start, "level_end_index": level_index - 1,
            "theme_directory": theme["directory"], "sprite_name": "map_%s" % theme["prefix"].lower(),
            "circle_sprite_name": "circle_%s" % theme["prefix"].lower(),
            "upgrade_cost_multiplier": theme["cost_multiplier"], "truck_asset_name": theme["truck"],
            "map_part_img_name": "MapPart_%s" % theme["prefix"],
        })
        for i, (kind, log) in enumerate(theme["tree_kinds"]):
            tree_rows.append({"id": (t + 1) * 100 + i + 1, "max_hp": round(theme["tree_hp"] * (1.0, 1.3, 1.7)[i], 1),
                              "wood_asset_name": log, "spawn_stump": True})
        boss_rows.append({"id": (t + 1) * 100 + 90, "max_hp": float(theme["boss"]["hp"]),
                          "effect_asset_name": theme["boss"]["effect"]})
    vt = params["video_tree"]
    tree_rows.append({"id": vt["id"], "max_hp": float(vt["max_hp"]), "wood_asset_name": "", "spawn_stump": False})

    write_table(os.path.join(data_dir, "LevelData.csv"),
                "Levels in global order; id / 1000 - 1 is the theme. Generated by tools/levelgen.",
                ["id", "gold_reward", "diamond_reward", "boss_reward", "extra_tree_hp", "level_config_name",
                 "path_asset", "first_wood_reward", "repeate_wood_reward"], level_rows)
    write_table(os.path.join(data_dir, "ThemeData.csv"),
                "Themes in map order; level ranges are global level indexes. Generated by tools/levelgen.",
                ["id", "max_speed_level", "max_count_level", "max_capacity_level", "average_incomes",
                 "unlock_price", "level_start_index", "level_end_index", "theme_directory", "sprite_name",
                 "circle_sprite_name", "upgrade_cost_multiplier", "truck_asset_name", "map_part_img_name"],
                theme_rows)
    write_table(os.path.join(data_dir, "Tree.csv"),
                "Tree kinds (theme * 100 + kind); the tree prefab's m_Id names its row; 900 is the video tree. "
                "Generated by tools/levelgen.",
                ["id", "max_hp", "wood_asset_name", "spawn_stump"], tree_rows)
    write_table(os.path.join(data_dir, "BossTree.csv"),
                "Boss trees (theme * 100 + 90); the boss prefab's m_Id names its row. Generated by tools/levelgen.",
                ["id", "max_hp", "effect_asset_name"], boss_rows)
    write_table(os.path.join(data_dir, "Feller.csv"),
                "Character levels in display order; 30000 is the squad. Generated by tools/levelgen.",
                ["id", "diamond_price", "sprite_name", "speed", "workers", "capacity", "damage", "speed_display",
                 "workers_display", "capacity_display", "damage_display", "idle_anim_index", "display_order"],
                character_rows(params["characters"]))
    write_costs(os.path.join(data_dir, "PropertyCostData.csv"), econ["speed_cost"], econ["worker_cost"],
                econ["capacity_cost"], "Upgrade prices per level (A/B test off; times the theme's multiplier).")
    write_costs(os.path.join(data_dir, "PropertyCostDataB.csv"), econ["speed_cost_b"], econ["worker_cost_b"],
                econ["capacity_cost_b"], "Upgrade prices per level with the A/B test on (shared by all themes).")
    config = dict(params["config"])
    config["BossLevels"] = boss_levels
    os.makedirs(os.path.join(root, "assets", "Config"), exist_ok=True)
    with open(os.path.join(root, "assets", "Config", "DefaultConfig.json"), "w", newline="\n") as f:
        json.dump(config, f, indent=2)
        f.write("\n")
    return level_rows, theme_rows


def write_costs(path, speed, worker, capacity, comment):
    s, w, c = cost_list(speed), cost_list(worker), cost_list(capacity)
    rows = []
    for n in range(max(len(s), len(w), len(c))):
        rows.append({"id": n + 1, "speed_cost": s[n] if n < len(s) else 0,
                     "worker_cost": w[n] if n < len(w) else 0, "capacity_cost": c[n] if n < len(c) else 0})
    write_table(path, comment + " 0 = no further level. Generated by tools/levelgen.",
                ["id", "speed_cost", "worker_cost", "capacity_cost"], rows)


def check(params, root):
    import filecmp
    import tempfile
    with tempfile.TemporaryDirectory() as scratch:
        generate(params, scratch)
        stale = []
        for folder, _, files in os.walk(os.path.join(scratch, "assets")):
            for name in files:
                fresh = os.path.join(folder, name)
                committed = os.path.join(root, os.path.relpath(fresh, scratch))
                if not os.path.exists(committed) or not filecmp.cmp(fresh, committed, shallow=False):
                    stale.append(os.path.relpath(fresh, scratch))
        # Layouts of levels the parameters no longer have.
        for theme in params["themes"]:
            folder = os.path.join(root, "assets", "LevelData", theme["directory"])
            for name in os.listdir(folder) if os.path.isdir(folder) else []:
                if not os.path.exists(os.path.join(scratch, "assets", "LevelData", theme["directory"], name)):
                    stale.append(os.path.join("assets", "LevelData", theme["directory"], name))
    for path in sorted(stale):
        print("out of date: %s (run tools/levelgen/levelgen.py)" % path)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--params", default=os.path.join(HERE, "themes.json"))
    parser.add_argument("--root", default=ROOT, help="repository root to write assets/ into")
    parser.add_argument("--report", action="store_true", help="print the economy estimate after generating")
    parser.add_argument("--check", action="store_true",
                        help="generate into a scratch folder and fail if the committed output differs")
    args = parser.parse_args()
    with open(args.params) as f:
        params = json.load(f)
    if args.check:
        return check(params, args.root)
    generate(params, args.root)
    if args.report:
        import economy
        economy.report(params, args.root)


if __name__ == "__main__":
    sys.exit(main())
