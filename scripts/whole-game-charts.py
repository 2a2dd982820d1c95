#!/usr/bin/python3
"""Draws a whole-game run (the summary.json of scripts/whole-game.py) as four PNG charts: game
time per level, gold and diamonds over game time, the wait before each purchase, and wood held,
earned and spent against the craft areas' costs (from the summary; an older summary without them
takes the "CraftTaskData" table). Needs Debian's python3-matplotlib (scripts/balance-charts.sh
installs it).

  scripts/whole-game-charts.py SUMMARY.json OUT_DIR [--craft-costs FILE]
"""

import argparse
import csv
import json
import os

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402

THEME_COLOURS = ['#4caf50', '#e08a2c', '#5aa9e6', '#d4a017', '#2e7d32']


def theme_legend(ax, names):
    for i, name in enumerate(names):
        ax.plot([], [], 's', color=THEME_COLOURS[i % len(THEME_COLOURS)], label=name)
    ax.legend(loc='upper left', fontsize=8)


def craft_costs(path):
    """The wood price of every craft task, in table order (the "CraftTaskData" table)."""
    if not path or not os.path.exists(path):
        return []
    costs = []
    with open(path, newline='') as f:
        rows = [r for r in csv.reader(f) if r and r[0] != '#']
    header = next((r for r in rows if r[0] == '*' and 'id' in r), None)
    if not header:
        return []
    column = next((i for i, name in enumerate(header) if 'wood' in name or 'cost' in name or 'price' in name), None)
    if column is None:
        return []
    for r in rows:
        if r is header or r[0] != '*' or len(r) <= column:
            continue
        try:
            costs.append(float(r[column]))
        except ValueError:
            pass
    return costs


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('summary')
    p.add_argument('out')
    p.add_argument('--craft-costs', default=os.path.join(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), 'assets/Data/CraftTaskData.csv'))
    args = p.parse_args()
    with open(args.summary) as f:
        summary = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    names = [t['name'] for t in summary['themes']]
    series = summary['series']
    title = f"videos {summary['videos']}"
    hours = lambda seconds: seconds / 3600  # noqa: E731

    fig, ax = plt.subplots(figsize=(9, 4.5))
    levels = series['levels']
    ax.bar(range(1, len(levels) + 1), [l['seconds'] / 60 for l in levels],
           color=[THEME_COLOURS[l['theme'] % 5] for l in levels])
    ax.axhspan(1, 2, color='grey', alpha=0.15, label='first level: 1-2 min')
    ax.set_xlabel('level (first plays, in order)')
    ax.set_ylabel('game minutes')
    ax.set_title(f'Game time per level ({title})')
    theme_legend(ax, names)
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, 'level-time.png'), dpi=90)

    fig, ax = plt.subplots(figsize=(9, 4.5))
    money = series['money']
    ax.plot([hours(m['t']) for m in money], [max(m['gold'], 1) for m in money], color='#d4a017', label='gold')
    ax2 = ax.twinx()
    ax2.plot([hours(m['t']) for m in money], [m['diamonds'] for m in money], color='#00acc1', label='diamonds')
    ax.set_yscale('log')
    ax.set_xlabel('game hours')
    ax.set_ylabel('gold (at each level end)')
    ax2.set_ylabel('diamonds')
    ax.set_title(f'Gold and diamonds over game time ({title})')
    fig.legend(loc='upper left', fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, 'gold-diamonds.png'), dpi=90)

    fig, ax = plt.subplots(figsize=(9, 4.5))
    purchases = series['purchases']
    ax.scatter([hours(x['t']) for x in purchases], [x['wait'] for x in purchases], s=8,
               c=[THEME_COLOURS[x['theme'] % 5] for x in purchases])
    ax.set_yscale('symlog', linthresh=10)
    ax.set_xlabel('game hours')
    ax.set_ylabel('game s since the previous purchase')
    ax.set_title(f'Wait before each purchase ({title})')
    theme_legend(ax, names)
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, 'purchase-wait.png'), dpi=90)

    fig, ax = plt.subplots(figsize=(9, 4.5))
    wood = series['wood']
    # Once every area is built wood has nothing left to buy: the chart stops a little after that.
    tasks = series.get('tasks', [])
    if tasks and wood:
        until = tasks[-1]['t'] * 1.5
        wood = [w for w in wood if w['t'] <= until]
    ax.plot([hours(w['t']) for w in wood], [w['wood'] for w in wood], color='#8d5524', label='wood held')
    if wood and 'earned' in wood[0]:
        ax.plot([hours(w['t']) for w in wood], [w['earned'] for w in wood], color='#4caf50', label='wood earned')
        ax.plot([hours(w['t']) for w in wood], [w['spent'] for w in wood], color='#e08a2c', label='wood spent')
    # Each area's cost, summed in build order: the spent line reaches each when the area is built.
    if 'craft' in summary:
        area_costs = [sum(a['costs']) for a in summary['craft']]
    else:
        area_costs = craft_costs(args.craft_costs)
    total = 0.0
    for i, cost in enumerate(area_costs):
        total += cost
        ax.axhline(total, color='grey', alpha=0.35, linewidth=0.8,
                   label='craft areas\' costs, summed' if i == 0 else None)
    completed = series.get('areas', [])
    spent_at = {a['t']: sum(area_costs[:i + 1]) for i, a in enumerate(completed)}
    ax.scatter([hours(t) for t in spent_at], list(spent_at.values()), marker='*', s=60, color='#d4a017',
               zorder=3, label='area built')
    ax.set_xlabel('game hours')
    ax.set_ylabel('wood')
    top = max([w.get('earned', w['wood']) for w in wood] + [total]) if wood else total
    ax.set_ylim(0, top * 1.1 if top else 1)
    ax.set_title(f'Wood against the craft costs ({title})')
    ax.legend(loc='upper left', fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, 'wood-craft.png'), dpi=90)
    print(f'charts in {args.out}')


if __name__ == '__main__':
    main()
