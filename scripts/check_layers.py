#!/usr/bin/env python3
"""Checks the include layering of game/.

Each folder game/<name>/README.md holds one line `May include: <folder> <folder> ...` naming the
game folders its files may include (`none` for no game folder; engine/ is always allowed).
game/README.md may name single headers every folder may include, on a line
`Every folder may include: <folder>/<header> ...`. The check fails when a quoted include of a
game file breaks those lines, when engine/ includes game/, or when the declared lines form a cycle.
"""

import re
import sys
from pathlib import Path

from include_scan import quoted_includes, sources

MAY_INCLUDE = re.compile(r"^May include:\s*(.*)$", re.MULTILINE)
EVERY_FOLDER = re.compile(r"^Every folder may include:\s*(.*)$", re.MULTILINE)


def read_rules(game: Path, errors: list[str]) -> tuple[dict[str, set[str]], set[str]]:
    folders = sorted(p.name for p in game.iterdir() if p.is_dir())
    allowed: dict[str, set[str]] = {}
    for folder in folders:
        readme = game / folder / "README.md"
        if not readme.is_file():
            errors.append(f"{readme}: missing (it must name what the folder may include)")
            continue
        lines = MAY_INCLUDE.findall(readme.read_text(encoding="utf-8"))
        if len(lines) != 1:
            errors.append(f"{readme}: needs exactly one 'May include:' line, found {len(lines)}")
            continue
        names = lines[0].split()
        if names == ["none"]:
            names = []
        for name in names:
            if name not in folders:
                errors.append(f"{readme}: 'May include:' names '{name}', which is no game folder")
        allowed[folder] = {n for n in names if n in folders}

    everywhere: set[str] = set()
    top = game / "README.md"
    if top.is_file():
        for line in EVERY_FOLDER.findall(top.read_text(encoding="utf-8")):
            everywhere.update(line.split())
    return allowed, everywhere


def find_cycle(allowed: dict[str, set[str]]) -> list[str]:
    """Returns one cycle of the declared graph as a path (first == last), or []."""
    state: dict[str, int] = {}  # 1 = on the path, 2 = done
    path: list[str] = []

    def visit(node: str) -> list[str]:
        state[node] = 1
        path.append(node)
        for nxt in sorted(allowed.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return []

    for node in sorted(allowed):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return []


def check_includes(root: Path, allowed: dict[str, set[str]], everywhere: set[str],
                   errors: list[str]) -> None:
    game = root / "game"
    for path in sources(game):
        folder = path.relative_to(game).parts[0]
        if folder not in allowed:
            continue
        for number, included in quoted_includes(path):
            if not included.startswith("game/"):
                continue
            parts = included.split("/")
            target = parts[1] if len(parts) > 2 else ""
            header = "/".join(parts[1:])
            if target == folder:
                continue
            if target in allowed[folder] or header in everywhere:
                continue
            errors.append(f"{path.relative_to(root)}:{number}: {folder} -> {target} "
                          f"(\"{included}\") is not in game/{folder}/README.md")
    for path in sources(root / "engine"):
        for number, included in quoted_includes(path):
            if included.startswith("game/"):
                errors.append(f"{path.relative_to(root)}:{number}: engine -> game "
                              f"(\"{included}\"): engine/ never includes game/")


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    errors: list[str] = []
    allowed, everywhere = read_rules(root / "game", errors)
    cycle = find_cycle(allowed)
    if cycle:
        errors.append("game/: the 'May include:' lines form a cycle: " + " -> ".join(cycle))
    check_includes(root, allowed, everywhere, errors)
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"check_layers: {len(errors)} problem(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {len(allowed)} game folders, includes follow their README lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
