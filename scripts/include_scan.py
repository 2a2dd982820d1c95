"""The quoted includes of the C++ sources, as check_layers.py and check_engine_deps.py read them."""

import re
from pathlib import Path

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def sources(folder: Path) -> list[Path]:
    """Every C++ source below the folder, in path order."""
    return sorted(p for p in Path(folder).rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def quoted_includes(path: Path):
    """(line number, included path) of each quoted include of one file."""
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        match = QUOTED_INCLUDE.match(line)
        if match:
            yield number, match.group(1)
