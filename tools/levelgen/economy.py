"""Economy estimate of the generated content, by calculation (the headless autoplay measures it
once the game loop exists).

A worker's cycle per tree: walk to the tree, chop (one hit per swing), wait for the pieces to
settle and the log to fall, pick it up, and every `capacity` trees walk to the truck and back.
The crew works the level's trees in parallel; the player buys the cheapest affordable upgrade
whenever it can (at level ends), buys quick-buy characters with diamonds and merges pairs. The
themes bought before the one played pay their idle income every second of play.
"""

import csv
import json
import math
import os

# Assumed timings (seconds) of content that later issues author.
SWING = 0.85         # one hit per swing: the 0.8 s chop clip and its blend
PIECES_SETTLE = 2.0  # a released batch of pieces stays 2 s before the log falls
LOG_FALL = 0.5
TURN_TO_LOG = 0.4
PICK = 1.667
UNLOAD = 0.5
SPAWN_GAP = 0.5      # initial crew comes out every delay / 2
GO_HOME = 1.5
BETWEEN_LEVELS = 12.0  # finish form, reward routine, merge board
REPLAY_HOURS = 24.0    # the longest the replays of the last theme are followed
TREE_GAP = 2.6       # walk between neighbouring trees
CHOP_START = 2.0     # from reaching a tree to its first hit: stop, turn, blend in (measured)


def read_table(root, name):
    with open(os.path.join(root, "assets", "Data", name + ".csv")) as f:
        rows = list(csv.reader(f))
    header = next(r for r in rows if r and "*" in r[0])
    out = []
    for r in rows[rows.index(header) + 1:]:
        if r and r[0] and "*" in r[0]:
            out.append(dict(zip(header[1:], r[1:])))
    return out


def level_time(level, tree_hp, workers, speed, damage, capacity, truck_speed, boss_hp=0.0):
    trees = level["normalTreeSpawnDatas"]
    n = len(trees)
    areas = level["areas"]
    bounds = level["areaBoundZ"]
    # Distance of each tree to its area's truck, under the tree manager's area rule.
    c, dist = 0, []
    for t in trees:
        stop = areas[c]["truckTargetPos"]
        dist.append(math.hypot(t["position"][0] - stop[0], t["position"][1] - stop[2]))
        if c < len(bounds) and t["position"][1] > bounds[c]:
            c += 1
    to_truck = sum(dist) / n
    hits = math.ceil(tree_hp / damage)
    per_tree = (TREE_GAP / speed + CHOP_START + hits * SWING + PIECES_SETTLE + LOG_FALL + TURN_TO_LOG + PICK
                + (2 * to_truck / speed + UNLOAD) / capacity)
    crew = min(workers, n) if not level["bossLevel"] else workers
    working = min(crew, n)
    truck_in = abs(areas[0]["truckEnterPos"][0] - areas[0]["truckTargetPos"][0]) / truck_speed
    t = truck_in + working * SPAWN_GAP / 2 + n * per_tree / working + (len(areas) - 1) * 1.0
    t += to_truck / speed + GO_HOME
    if level["bossLevel"]:
        t += boss_hp / (crew * damage * 0.5 / SWING) + 6.5
    return t


def idle_income(theme, count_level, capacity_level):
    """Gold per second a bought theme earns while another is played, at its upgrade levels."""
    product = int(theme["average_incomes"]) * (capacity_level + 1) * (count_level + 1)
    divisor = int(theme["max_count_level"]) * int(theme["max_capacity_level"])
    return -(-product // divisor)


def report(params, root):
    econ = params["economy"]
    config = json.load(open(os.path.join(root, "assets", "Config", "DefaultConfig.json")))
    fellers = [r for r in read_table(root, "Feller") if r["id"] != "30000"]
    costs = read_table(root, "PropertyCostData")
    speed_costs = [int(r["speed_cost"]) for r in costs if int(r["speed_cost"]) > 0]
    count_costs = [int(r["worker_cost"]) for r in costs if int(r["worker_cost"]) > 0]
    cap_costs = [int(r["capacity_cost"]) for r in costs if int(r["capacity_cost"]) > 0]
    levels = read_table(root, "LevelData")
    themes = read_table(root, "ThemeData")
    trees = {int(r["id"]): float(r["max_hp"]) for r in read_table(root, "Tree")}
    bosses = {int(r["id"]): float(r["max_hp"]) for r in read_table(root, "BossTree")}
    areas = read_table(root, "AreaData")
    tasks = {int(r["id"]): int(r["wood_cost"]) for r in read_table(root, "CraftTaskData")}

    gold, diamonds, wood = 0, 100, 0
    skin, max_level, board = 0, 0, []
    buy_times = [0] * len(fellers)
    purchases, craft_area, craft_done = [], 0, 0
    area_built = []  # the global level after which each craft area was finished
    first_buy = {}
    print("level  theme  trees  crew  time(s)  gold   upgrades(s/c/cap)  skin  diamonds")
    total_time = {}
    idle = 0  # gold per second of the themes finished before the one played
    # After the last theme its levels wrap: the player replays them (for the replay wood) until
    # every character level is reached or REPLAY_HOURS of play have passed.
    play_time, replays, replay_buys, replay_start = 0.0, 0, [], None
    last = len(themes) - 1
    schedule = [(t, g) for t, theme in enumerate(themes)
                for g in range(int(theme["level_start_index"]), int(theme["level_end_index"]) + 1)]
    lo_last, hi_last = int(themes[last]["level_start_index"]), int(themes[last]["level_end_index"])
    lists = [speed_costs, count_costs, cap_costs]
    t_prev = -1
    layouts = {}  # the replays read each layout once
    index = 0
    while True:
        if index < len(schedule):
            t, g = schedule[index]
            replay = False
        else:
            if max_level + 1 >= len(fellers) or play_time > REPLAY_HOURS * 3600:
                break
            t, g = last, lo_last + (index - len(schedule)) % (hi_last - lo_last + 1)
            replay = True
            replays += 1
            if replay_start is None:
                replay_start = play_time
        index += 1
        theme = themes[t]
        if t != t_prev:
            if t_prev >= 0:
                total_time[t_prev] = theme_time
                idle += idle_income(themes[t_prev], lv[1], lv[2])
            t_prev = t
            lo = int(theme["level_start_index"])
            mult = int(theme["upgrade_cost_multiplier"])
            caps = [int(theme["max_speed_level"]), int(theme["max_count_level"]), int(theme["max_capacity_level"])]
            lv = [0, 0, 0]  # per theme with the A/B test off
            theme_time = 0.0
        row = levels[g]
        if g not in layouts:
            path = os.path.join(root, "assets", "LevelData", theme["theme_directory"],
                                row["level_config_name"] + ".json")
            with open(path) as layout:
                layouts[g] = json.load(layout)
        level = layouts[g]
        prefab_ids = [(t + 1) * 100 + 1 + level["normalTreeSpawnDatas"][i]["treePrefabIndex"]
                      for i in range(len(level["normalTreeSpawnDatas"]))]
        hp = sum(trees[i] for i in prefab_ids) / len(prefab_ids) + int(row["extra_tree_hp"])
        f = fellers[skin]
        workers = int(f["workers"]) + lv[1]
        speed = float(f["speed"]) + config["fellerLevelUpSpeed"] * lv[0]
        capacity = int(f["capacity"]) + lv[2]
        boss_hp = bosses.get((t + 1) * 100 + 90, 0) if level["bossLevel"] else 0
        secs = level_time(level, hp, workers, speed, float(f["damage"]), capacity, config["truckSpeed"], boss_hp)
        if not replay:
            theme_time += secs + BETWEEN_LEVELS
        gold += int(row["gold_reward"]) + int(row["boss_reward"]) + int(idle * (secs + BETWEEN_LEVELS))
        diamonds += int(row["diamond_reward"])
        if replay:
            wood += int(row["repeate_wood_reward"])
        elif g - lo >= 4 or t > 0:  # crafting unlocks after the fourth finished level of theme 0
            wood += int(row["first_wood_reward"])
        # Cheapest affordable upgrade, repeatedly.
        while True:
            offers = []
            for u in range(3):
                if lv[u] < caps[u] - 1 and lv[u] < len(lists[u]):
                    offers.append((lists[u][lv[u]] * mult, u))
            offers.sort()
            if not offers or offers[0][0] > gold:
                break
            price, u = offers[0]
            gold -= price
            lv[u] += 1
            first_buy.setdefault((t, u), g - lo + 1)
        # Craft tasks in order with the wood at hand.
        while craft_area < len(areas):
            a = areas[craft_area]
            start, count = int(a["task_start_index"]), int(a["task_count"])
            if craft_done >= count:
                diamonds += int(a["diamond_reward"])
                craft_area, craft_done = craft_area + 1, 0
                area_built.append(g)
                continue
            cost = tasks[start + craft_done]
            if cost > wood:
                break
            wood -= cost
            craft_done += 1
        # Characters: the free first one, then quick buys while diamonds last; merge pairs.
        if g == 0 and not replay:
            board.append(0)
        bought = 0
        while len(board) < 12:
            q = 0 if max_level <= 3 else (1 if max_level == 4 else max_level - 4)
            price = math.ceil(int(fellers[q]["diamond_price"]) * 6 ** buy_times[q] / 5 ** buy_times[q])
            if price > diamonds:
                break
            diamonds -= price
            buy_times[q] += 1
            board.append(q)
            bought += 1
            if not replay:
                purchases.append(g)
            merged = True
            while merged:
                merged = False
                for lvl in sorted(set(board)):
                    if board.count(lvl) >= 2 and lvl + 1 < len(fellers):
                        board.remove(lvl)
                        board.remove(lvl)
                        board.append(lvl + 1)
                        max_level = max(max_level, lvl + 1)
                        merged = True
                        break
        skin = max_level
        play_time += secs + BETWEEN_LEVELS
        if replay:
            replay_buys.extend([play_time] * bought)
            continue
        print("%5d  %5d  %5d  %4d  %7.0f  %5d  %2d/%2d/%2d  %4d  %8d" % (
            g + 1, t + 1, len(level["normalTreeSpawnDatas"]), workers, secs, int(row["gold_reward"]),
            lv[0], lv[1], lv[2], skin, diamonds))
        if index == len(schedule):
            themes_end_level = max_level
    total_time.setdefault(t_prev, theme_time)
    print()
    for t in total_time:
        print("theme %d: %.1f min of play" % (t + 1, total_time[t] / 60.0))
    two_levels = int(levels[0]["gold_reward"]) + int(levels[1]["gold_reward"])
    firsts = [speed_costs[0], count_costs[0], cap_costs[0]]
    print("gold of the first two levels: %d; first prices speed/count/capacity: %s (each affordable: %s)" % (
        two_levels, "/".join(str(p) for p in firsts), all(p <= two_levels for p in firsts)))
    for u, name in enumerate(["speed", "count", "capacity"]):
        print("first %s upgrade bought after level %s of theme 1" % (name, first_buy.get((0, u), "never")))
    gaps = [b - a for a, b in zip(purchases, purchases[1:])]
    if gaps:
        print("levels between character purchases: min %d, max %d, purchases in theme 1: %d" % (
            min(gaps), max(gaps), sum(1 for g in purchases if g <= int(themes[0]["level_end_index"]))))
    per_theme = []
    for theme in themes:
        lo, hi = int(theme["level_start_index"]), int(theme["level_end_index"])
        n = sum(1 for g in purchases if lo <= g <= hi)
        per_theme.append("%.1f" % ((hi - lo + 1) / n) if n else "none")
    print("levels per character bought, theme by theme: %s" % ", ".join(per_theme))
    print("characters bought: %d over %d levels (%.2f levels per character)" % (
        len(purchases), len(levels), len(levels) / max(1, len(purchases))))
    print("highest character level reached in the themes: %d; craft areas completed: %d" % (
        themes_end_level + 1, craft_area))
    if replays:
        gaps = [b - a for a, b in zip(replay_buys, replay_buys[1:])]
        per_replay = (play_time - replay_start) / replays
        print("after the last theme: %d replays (%.1f h of play, %.1f h in all), character level %d%s; "
              "%.1f replays per character, longest gap %.1f replays" % (
                  replays, (play_time - replay_start) / 3600, play_time / 3600, max_level + 1,
                  "" if max_level + 1 >= len(fellers) else " (the %d h limit)" % REPLAY_HOURS,
                  replays / max(1, len(replay_buys)), max(gaps, default=0) / per_replay))
    # Wood comes with the fifth level of the first theme; each area counts from the level after
    # the one before it was finished.
    firsts, previous = [], 4
    for g in area_built:
        firsts.append(g - previous + 1)
        previous = g + 1
    print("craft areas finished after levels %s: %s levels of wood each" % (
        ", ".join(str(g + 1) for g in area_built), ", ".join(str(n) for n in firsts)))
