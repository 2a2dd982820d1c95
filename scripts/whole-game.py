#!/usr/bin/env python3
"""Plays a profile through the whole game headless, as a series of sessions.

Each session runs the game for --session-hours of game time with the bot buying upgrades (and,
with --videos watched, taking every video); the next session starts --away seconds later, so the
offline reward is paid between them. It stops when the game has nothing left to do (the last
theme's last level finished, every craft area built and every character level reached), when a
session reports a stall or a stop, when no session moves the game on any more, or at --max-hours;
a stop short of the end says what was left. The sessions share one event log (see --event-log in
the README); from it the script prints a report per theme (levels, game time, gold, diamonds,
wood earned and spent, characters, craft tasks and areas, boosts and videos by kind) and writes
summary.json, which scripts/whole-game-charts.py draws.

  scripts/whole-game.py [--videos watched|none] [--out DIR] [--profile DIR] ...
"""

import argparse
import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FPS = 60


def table(tools, name):
    out = subprocess.run([tools, 'table', name], check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def dump_arrays(tools, profile):
    """The decoded arrays and plain values of the profile's save."""
    out = subprocess.run([tools, 'save', 'dump', '--profile', profile], check=True,
                         capture_output=True, text=True).stdout
    values, last = {}, None
    for line in out.splitlines():
        m = re.match(r'^([^\t#]+)\t\w+\t(.*)$', line)
        if m:
            last = m.group(1)
            values[last] = m.group(2)
            continue
        m = re.match(r'^\t= \[(.*)\]$', line)
        if m and last:
            values[last] = [x.strip().strip('"') for x in m.group(1).split(',') if x.strip()]
    return values


def areas_built(save, areas):
    """How many craft areas the save has built: those before the current one, and the current one
    when its mask is full (the last area stays on its full mask)."""
    index = int(save.get('CurrentCraftAreaIndex', 0) or 0)
    mask = int(save.get('CurrentCraftAreaProgress', 0) or 0)
    full = (1 << areas[index]['task_count']) - 1 if index < len(areas) else 0
    return min(index, len(areas)) + (1 if index < len(areas) and mask & full == full else 0)


def what_is_left(themes_done, skin, characters, built, areas):
    left = [] if themes_done else ['themes to finish']
    if built < areas:
        left.append(f'{areas - built} of {areas} craft areas to build')
    if skin < characters - 1:
        left.append(f'character levels {skin + 2}-{characters} to reach')
    return ', '.join(left) or 'nothing'


def level_count(theme):
    """How many levels a theme row has."""
    return theme['level_end_index'] - theme['level_start_index'] + 1


def theme_array(values):
    """A saved per-theme int array: a type byte and little-endian ints, in Base64."""
    return base64.b64encode(bytes([1]) + struct.pack(f'<{len(values)}i', *values)).decode()


def prepare(tools, profile, theme, themes, character=0):
    """Sets a fresh profile at the first level of this theme, every theme before it finished and
    bought, the first tutorials done, the crew wearing this character level (0-based)."""
    progress = [level_count(t) if i < theme else 0
                for i, t in enumerate(themes)]
    keys = [('ThemeProgress', 'string', theme_array(progress)),
            ('ThemeLevel', 'string', theme_array([0] * len(themes))),
            ('MaxUnlockedTheme', 'int', str(theme)), ('CurrentTheme', 'int', str(theme)),
            ('FirstUnlockThemeGuide', 'int', '0'), ('FirstLevelFinished', 'int', '1'),
            ('AlreadyRated', 'int', '1')]
    if character > 0:
        keys += [('CurrentSkin', 'int', str(character)), ('MaxUnlockedSkinLevel', 'int', str(character))]
    for key, kind, value in keys:
        subprocess.run([tools, 'save', 'set', key, kind, value, '--profile', profile], check=True,
                       capture_output=True)


def read_sessions(path):
    """The event log as a list of sessions, each a list of (frame, words)."""
    sessions = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) < 2:
                continue
            if words[1] == 'session':
                sessions.append([])
            elif sessions:
                sessions[-1].append((int(words[0]), words[1:]))
    return sessions


def fields(words):
    return {k: v for k, _, v in (w.partition('=') for w in words if '=' in w)}


class ThemeReport:
    def __init__(self, index, name):
        self.index, self.name = index, name
        self.start = None
        self.end = None  # the next theme bought, else the last level end
        self.complete = None  # the last of its levels finished for the first time
        self.levels = 0
        self.replays = 0
        self.gold = 0
        self.offline_gold = 0
        self.diamonds = 0
        self.wood_start = None
        self.wood_end = 0
        self.max_character = -1
        self.tasks = 0
        self.areas = 0
        self.area_diamonds = 0
        self.wood_earned = 0
        self.wood_spent = 0
        self.boosts = {}
        self.videos = {}
        self.purchases = 0
        self.characters_bought = 0
        self.longest_wait = 0.0
        self.longest_wait_what = ''
        self.bought_next = False


def analyse(sessions, session_frames, themes, away_paid):
    """Walks the sessions on one game clock: the per-theme reports and the series for the charts."""
    def theme_of(g):
        for i, t in enumerate(themes):
            if t['level_start_index'] <= g <= t['level_end_index']:
                return i
        return -1

    reports = [ThemeReport(i, t['theme_directory']) for i, t in enumerate(themes)]
    # Once the last theme is finished its replays are the endgame, counted on their own: the rewards
    # stop growing there while prices go on.
    endgame = {'purchases': 0, 'longest_wait': 0.0, 'what': '', 'characters': 0, 'plays': 0}

    def in_endgame():
        return current == len(themes) - 1 and reports[-1].levels >= level_count(themes[-1])

    series = {'levels': [], 'money': [], 'purchases': [], 'wood': [], 'tasks': [], 'areas': [], 'characters': []}
    # Wood is read at every level end and task; what rose between two readings was earned.
    wood_known = None
    wood_earned = wood_spent = 0

    def wood_reading(r, held, spent=0):
        nonlocal wood_known, wood_earned, wood_spent
        before = held + spent
        if wood_known is not None and before > wood_known:
            r.wood_earned += before - wood_known
            wood_earned += before - wood_known
        r.wood_spent += spent
        wood_spent += spent
        wood_known = held
        series['wood'].append({'t': t, 'wood': held, 'earned': wood_earned, 'spent': wood_spent,
                               'theme': current})

    finished = set()
    offset = 0
    current = 0
    last_purchase = 0.0
    level_start = {}
    max_character = -1
    for s, events in enumerate(sessions):
        earned_before = 0
        for frame, words in events:
            t = (offset + frame) / FPS
            kind, f = words[0], fields(words)
            r = reports[current] if 0 <= current < len(reports) else None
            if kind == 'level-start':
                g = int(f['g'])
                current = theme_of(g)
                r = reports[current]
                if r.start is None:
                    r.start = t
                    last_purchase = t
                level_start.setdefault(g, t)
            elif kind == 'level-end':
                g = int(f['g'])
                earned = int(f['earned'])
                r.gold += earned - earned_before
                earned_before = earned
                wood = int(f['wood'])
                r.wood_start = wood if r.wood_start is None else r.wood_start
                r.wood_end = wood
                if r.end is None or not r.bought_next:
                    r.end = t
                series['money'].append({'t': t, 'gold': int(f['gold']), 'diamonds': int(f['diamonds']),
                                        'theme': current})
                wood_reading(r, wood)
            elif kind == 'pay' and r:
                what = words[1]
                if what == 'finish':
                    g = int(f['g'])
                    r.diamonds += int(f['amount'])
                    if g in finished:
                        if in_endgame():
                            endgame['plays'] += 1
                        else:
                            r.replays += 1
                    else:
                        finished.add(g)
                        r.levels += 1
                        r.complete = t
                        started = level_start.pop(g, t)
                        series['levels'].append({'g': g, 'theme': current, 't': t, 'seconds': t - started})
                    level_start.pop(g, None)
                elif what == 'offline':
                    r.offline_gold += int(f['amount'])
                elif what == 'area':
                    r.area_diamonds += int(f['amount'])
            elif kind in ('buy', 'character', 'theme-bought') and r:
                if kind == 'character' and 'diamonds' not in f:
                    continue
                wait = t - last_purchase
                last_purchase = t
                what = ' '.join(words[:2]) if kind != 'theme-bought' else 'theme ' + f.get('theme', '?')
                series['purchases'].append({'t': t, 'wait': wait, 'what': what, 'theme': current})
                endgame_now = in_endgame()
                if endgame_now:
                    endgame['purchases'] += 1
                    if wait > endgame['longest_wait']:
                        endgame['longest_wait'], endgame['what'] = wait, what
                else:
                    r.purchases += 1
                    if wait > r.longest_wait:
                        r.longest_wait, r.longest_wait_what = wait, what
                if kind == 'character':
                    if endgame_now:
                        endgame['characters'] += 1
                    else:
                        r.characters_bought += 1
                if kind == 'character' and int(words[1]) > max_character:
                    max_character = int(words[1])
                    series['characters'].append({'t': t, 'level': max_character})
                if kind == 'theme-bought':
                    r.end, r.bought_next = t, True
            elif kind == 'merge' and int(words[1]) > max_character:
                max_character = int(words[1])
                series['characters'].append({'t': t, 'level': max_character})
            elif kind == 'video' and r:
                r.videos[words[1]] = r.videos.get(words[1], 0) + 1
            elif kind == 'task' and r:
                r.tasks += 1
                cost = int(f['cost'])
                wood_reading(r, int(f['wood']), cost)
                series['tasks'].append({'t': t, 'area': int(f['area']), 'index': int(f['index']), 'cost': cost,
                                        'wood': int(f['wood']), 'theme': current})
            elif kind == 'area-complete' and r:
                r.areas += 1
                series['areas'].append({'t': t, 'area': int(f['area']), 'reward': int(f['reward']),
                                        'theme': current})
            elif kind == 'boost' and r:
                r.boosts[words[1]] = r.boosts.get(words[1], 0) + 1
            if r:
                r.max_character = max(r.max_character, max_character)
        offset += session_frames[s] if s < len(session_frames) else (events[-1][0] if events else 0)
    series['endgame'] = endgame
    return reports, series


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('--game', default=os.path.join(ROOT, 'build/release/apps/timbercrew/timbercrew'))
    p.add_argument('--tools', default=os.path.join(ROOT, 'build/release/apps/timbercrew-tools/timbercrew-tools'))
    p.add_argument('--videos', choices=['watched', 'none'], default='none')
    p.add_argument('--profile', help='play this profile (kept); default a fresh one')
    p.add_argument('--out', default=None, help='folder for events.log, the reports and summary.json')
    p.add_argument('--session-hours', type=float, default=2.0, help='game hours per session')
    p.add_argument('--away', type=int, default=7200, help='seconds away between sessions')
    p.add_argument('--max-hours', type=float, default=400.0, help='stop after this much game time')
    p.add_argument('--max-sessions', type=int, default=1000)
    p.add_argument('--from-theme', type=int, default=0,
                   help='start a fresh profile at the first level of this theme (0-based), the ones before bought')
    p.add_argument('--character', type=int, default=1,
                   help="with --from-theme: the character level (1-30) the crew wears, as a player's would there")
    p.add_argument('--goal', choices=['all', 'themes'], default='all',
                   help='what "nothing left to do" needs: every theme and character level, or the themes')
    p.add_argument('--report-only', action='store_true',
                   help="play nothing: report on --out's event log (sessions of --session-hours)")
    p.add_argument('--stuck-sessions', type=int, default=3,
                   help='stop after this many sessions that finish no new level, buy no upgrade or theme, reach '
                        'no new character level and build no craft task')
    args = p.parse_args()

    if args.report_only:
        return report_only(args)
    out = args.out or tempfile.mkdtemp(prefix='tc-whole-game-')
    os.makedirs(out, exist_ok=True)
    profile = args.profile or os.path.join(out, 'profile')
    if not args.profile:
        shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile, exist_ok=True)
    log = os.path.join(out, 'events.log')
    if not args.profile and os.path.exists(log):  # a fresh run starts a fresh log
        os.remove(log)
    themes = table(args.tools, 'ThemeData')
    # The squad's stand-in (id 30000) is no character level.
    characters = sum(1 for row in table(args.tools, 'Feller') if row['id'] < 30000)
    areas = table(args.tools, 'AreaData')
    last_theme = themes[-1]
    last_theme_levels = level_count(last_theme)

    if args.from_theme and not args.profile:
        prepare(args.tools, profile, args.from_theme, themes, args.character - 1)
    session_seconds = int(args.session_hours * 3600)
    session_frames, wall_total, stop = [], 0.0, None
    stuck, last_marks = 0, None
    env = dict(os.environ, TC_NO_LOG_FILE='1')
    for session in range(1, args.max_sessions + 1):
        cmd = [args.game, '--headless', '--autobuy', '--videos', args.videos, '--seconds', str(session_seconds),
               '--seed', str(session), '--profile', profile, '--event-log', log]
        # The clock only moves forward: the log-off time a session saves carries its offset, so
        # each session is --away further on than the one before.
        if session > 1 and args.away > 0:
            cmd += ['--away', str(args.away * (session - 1))]
        began = time.monotonic()
        run = subprocess.run(cmd, capture_output=True, text=True, env=env)
        wall = time.monotonic() - began
        wall_total += wall
        session_frames.append(session_seconds * FPS)
        with open(os.path.join(out, f'report-{session:03d}.txt'), 'w') as f:
            f.write(run.stdout)
        if run.returncode != 0:
            stop = f'session {session} exited with {run.returncode}: {run.stderr.strip()[-300:]}'
            break
        if re.search(r'^Stalls: (?!none)', run.stdout, re.M) or re.search(r'^Stopped: ', run.stdout, re.M):
            stop = f'session {session} reported: ' + '; '.join(
                l for l in run.stdout.splitlines() if l.startswith(('Stalls:', 'Stopped:', 'Stall')))
            break
        save = dump_arrays(args.tools, profile)
        progress = [int(x) for x in save.get('ThemeProgress', [])]
        skin = int(save.get('MaxUnlockedSkinLevel', 0) or 0)
        built = areas_built(save, areas)
        game_hours = sum(session_frames) / FPS / 3600
        print(f'session {session}: {game_hours:.1f} game h, {wall:.1f} wall s, theme progress {progress}, '
              f'character {skin + 1} of {characters}, areas {built} of {len(areas)}', flush=True)
        themes_done = len(progress) >= len(themes) and progress[len(themes) - 1] >= last_theme_levels
        all_done = skin >= characters - 1 and built >= len(areas)
        left = what_is_left(themes_done, skin, characters, built, len(areas))
        if themes_done and (all_done or args.goal == 'themes'):
            stop = ('nothing left to do: the last theme is finished' +
                    (', every craft area built and every character level reached' if all_done
                     else f' (the goal is the themes; left: {left})'))
            break
        marks = (tuple(progress), skin, save.get('SpeedLevel'), save.get('CountLevel'), save.get('CapacityLevel'),
                 save.get('MaxUnlockedTheme'), save.get('CurrentCraftAreaIndex'),
                 save.get('CurrentCraftAreaProgress'))
        stuck = stuck + 1 if marks == last_marks else 0
        last_marks = marks
        if stuck >= args.stuck_sessions:
            why = 'every level of every theme finished' if themes_done else 'no level finished'
            stop = (f'stuck: {stuck} sessions that moved nothing on (no level finished for the first time, no '
                    f'upgrade, theme, character level or craft task; {why}; left: {left})')
            break
        if game_hours >= args.max_hours:
            stop = f'the {args.max_hours:g} game hour limit (left: {left})'
            break
    else:
        stop = f'the {args.max_sessions} session limit (left: {left})'

    print_report(args, out, themes, read_sessions(log), session_frames, wall_total, stop)
    return 0 if stop and (stop.startswith('nothing left') or stop.startswith('stuck') or 'limit' in stop) else 1


def report_only(args):
    themes = table(args.tools, 'ThemeData')
    sessions = read_sessions(os.path.join(args.out, 'events.log'))
    frames = [int(args.session_hours * 3600) * FPS] * len(sessions)
    with open(os.path.join(args.out, 'summary.json')) as f:
        old = json.load(f)
    # The run's own kind of play, not this call's default: the summary is written again.
    args.videos = old.get('videos', args.videos)
    print_report(args, args.out, themes, sessions, frames, old['wall_seconds'], old['stop'])
    return 0


def print_report(args, out, themes, sessions, session_frames, wall_total, stop):
    reports, series = analyse(sessions, session_frames, themes, None)
    game_seconds = sum(session_frames) / FPS
    print(f'\nWhole game, videos {args.videos}: {len(session_frames)} sessions, {game_seconds / 3600:.2f} game h, '
          f'{wall_total:.0f} wall s, {game_seconds / max(wall_total, 1e-9):.0f} game s per wall s')
    print(f'Stopped: {stop}')
    # When each part of "nothing left to do" was reached, in game hours.
    areas = table(args.tools, 'AreaData')
    characters = sum(1 for row in table(args.tools, 'Feller') if row['id'] < 30000)
    last = reports[-1] if reports else None
    reached = [('the last theme finished', last.complete if last and last.start is not None and
                last.levels >= level_count(themes[-1]) else None),
               ('every craft area built', series['areas'][-1]['t'] if len(series['areas']) >= len(areas) else None),
               (f'character level {characters}', next((c['t'] for c in series['characters']
                                                       if c['level'] >= characters - 1), None))]
    print('Reached: ' + '; '.join(f'{what} at {t / 3600:.2f} game h' if t is not None else f'{what}: not yet'
                                  for what, t in reached))
    print('theme | levels (replays) | game time to finish its levels (to the next theme) | gold earned (offline) | '
          'diamonds (from areas) | wood earned, spent | characters | tasks, areas | boosts | videos | '
          'purchases, longest wait')
    previous = None
    for r in reports:
        if r.start is None:
            print(f'{r.name} | not reached')
            continue
        span = (r.complete or r.start) - r.start
        factor = f' x{span / previous:.2f}' if previous else ''
        previous = span if span > 0 else previous
        until = f' ({((r.end or r.start) - r.start) / 60:.1f} min)' if r.bought_next else ''
        videos = ', '.join(f'{k} {v}' for k, v in sorted(r.videos.items())) or 'none'
        boosts = ', '.join(f'{k} {v}' for k, v in sorted(r.boosts.items())) or 'none'
        print(f'{r.name} | {r.levels} ({r.replays}) | {span / 60:.1f} min{factor}{until} | {r.gold:,} ({r.offline_gold:,}) | '
              f'{r.diamonds + r.area_diamonds} ({r.area_diamonds}) | {r.wood_earned:,}, {r.wood_spent:,} | '
              f'up to level {r.max_character + 1}, {r.characters_bought} bought, '
              f'{(r.levels + r.replays) / max(1, r.characters_bought):.1f} plays each | '
              f'{r.tasks}, {r.areas} | {boosts} | {videos} | '
              f'{r.purchases}, {r.longest_wait:.0f} s before {r.longest_wait_what}')
    endgame = series['endgame']
    if endgame['purchases']:
        print(f"After the last theme: {endgame['plays']} replays, {endgame['characters']} characters bought "
              f"({endgame['plays'] / max(1, endgame['characters']):.1f} replays each), {endgame['purchases']} "
              f"purchases, the longest wait {endgame['longest_wait']:.0f} s before {endgame['what']}")
    # What the craft areas cost, for the charts' wood against the craft costs.
    costs = {row['id']: row['wood_cost'] for row in table(args.tools, 'CraftTaskData')}
    craft = [{'id': a['id'], 'name': a['display_name'], 'reward': a['diamond_reward'],
              'costs': [costs.get(a['task_start_index'] + i, 0) for i in range(a['task_count'])]}
             for a in table(args.tools, 'AreaData')]
    summary = {'videos': args.videos, 'sessions': len(session_frames), 'game_seconds': game_seconds,
               'wall_seconds': wall_total, 'stop': stop, 'series': series, 'craft': craft,
               'themes': [{k: v for k, v in vars(r).items()} for r in reports]}
    with open(os.path.join(out, 'summary.json'), 'w') as f:
        json.dump(summary, f, indent=1)
    print(f'Event log, reports and summary.json in {out}')


if __name__ == '__main__':
    sys.exit(main())
