#!/usr/bin/env python3
"""Checks that every engine library lists, in its DEPS, each engine library it includes.

Each engine folder's CMakeLists.txt declares its libraries with tc_engine_library(NAME SOURCES ...
DEPS ...). A file belongs to the library that lists it (a header to the library that lists the
source of the same name) and otherwise to the folder's own library, tc_engine_<folder>. An include
of "engine/<other>/..." must name the owning library among the DEPS directly: reaching it through
another library's dependencies does not count, so a library keeps compiling when that other one
drops it. Run from the repository root; exits 1 and names each gap, or 0 when there is none.
"""

import os
import re
import sys

from include_scan import SOURCE_SUFFIXES, quoted_includes

ENGINE = "engine"
LIBRARY_CALL = re.compile(r"tc_engine_library\s*\((.*?)\)", re.S)


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def parse_libraries(folder):
    """{library: (sources, deps)} declared in one engine folder's CMakeLists.txt."""
    path = os.path.join(ENGINE, folder, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    libraries = {}
    for call in LIBRARY_CALL.finditer(text):
        words = call.group(1).split()
        name, section = words[0], None
        sources, deps = [], []
        for word in words[1:]:
            if word in ("SOURCES", "DEPS"):
                section = word
            elif section == "SOURCES":
                sources.append(word)
            elif section == "DEPS":
                deps.append(word)
        libraries[name] = (sources, deps)
    return libraries


def owners(folder, libraries):
    """{file name in the folder: library}."""
    owner = {}
    default = "tc_engine_" + folder
    for name in sorted(os.listdir(os.path.join(ENGINE, folder))):
        if name.endswith(SOURCE_SUFFIXES):
            owner[name] = default
    for library, (sources, _) in libraries.items():
        for source in sources:
            stem = os.path.splitext(source)[0]
            for name in (source, stem + ".h"):
                if name in owner:
                    owner[name] = library
    return owner


def main():
    if not os.path.isdir(ENGINE):
        print("check_engine_deps: run from the repository root", file=sys.stderr)
        return 2
    folders = sorted(f for f in os.listdir(ENGINE) if os.path.isfile(os.path.join(ENGINE, f, "CMakeLists.txt")))
    libraries = {}
    owner = {}
    for folder in folders:
        declared = parse_libraries(folder)
        if not declared:
            print(f"{ENGINE}/{folder}/CMakeLists.txt declares no tc_engine_library", file=sys.stderr)
            return 2
        libraries.update(declared)
        for name, library in owners(folder, declared).items():
            owner[f"{ENGINE}/{folder}/{name}"] = library

    gaps = []
    for path in sorted(owner):
        library = owner[path]
        deps = set(libraries[library][1])
        for _, include in quoted_includes(path):
            if not re.match(r"engine/[A-Za-z0-9_]+/", include):
                continue
            needed = owner.get(include)
            if needed is None:
                gaps.append(f"{path}: includes {include}, which no engine library holds")
                continue
            if needed != library and needed not in deps:
                gaps.append(f"{path}: includes {include} but {library} does not list {needed} in its DEPS")

    for gap in gaps:
        print(gap)
    if gaps:
        print(f"check_engine_deps: {len(gaps)} include(s) of an undeclared engine library", file=sys.stderr)
        return 1
    print(f"check_engine_deps: {len(libraries)} engine libraries list every engine library they include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
