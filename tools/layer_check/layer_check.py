#!/usr/bin/env python3
"""Checks that the code keeps its layers, from the #include lines alone (no build).

    layer_check.py [--root DIR]

The rules:
  * engine/: each folder includes only itself and the folders on its row of the layer
    table in docs/engine.md ("may include"); a row may name only rows above it, so the
    folders stay a stack; every folder of engine/ has a row;
  * Classes/: the same, with the game's layer table in docs/game.md, except the crossings
    that its table of allowed crossings names file by file (the knots the design imposes);
  * engine/ includes nothing of Classes/, app/, tools/ or tests/;
  * Classes/ includes nothing of app/, tools/ or tests/.
An #include, quoted or in angle brackets, is resolved as the build finds it: beside the
including file, then tests/ (for test files), the repository root, Classes/ and
app/player/; one that names no file of the tree (a system or library header) is left
alone. Prints one line per broken rule (file:line: what) and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
ROW = re.compile(r"^\|\s*`([a-z_]+)/`\s*\|[^|]*\|([^|]*)\|\s*$")
CROSSING = re.compile(r"^\|\s*`([a-z_]+/[A-Za-z0-9_]+\.(?:h|cpp))`\s*\|([^|]*)\|\s*$")


def read_table(root, doc):
    """The layer rows [(folder, {folders it may include})], bottom first, and the allowed
    crossings {file: {headers}}, from one page's tables."""
    rows, crossings = [], {}
    path = os.path.join(root, "docs", doc)
    if not os.path.isfile(path):
        return rows, crossings
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            m = ROW.match(line)
            if m:
                rows.append((m.group(1), set(re.findall(r"`([a-z_]+)`", m.group(2)))))
                continue
            m = CROSSING.match(line)
            if m:
                crossings[m.group(1)] = set(re.findall(r"`([^`]+)`", m.group(2)))
    return rows, crossings


def table_problems(doc, top, rows, folders):
    problems, seen = [], set()
    for folder, allowed in rows:
        for other in sorted(allowed - seen):
            where = "a row above" if other in {f for f, _ in rows} else "the table"
            problems.append(f"docs/{doc}: {folder}/ may include {other}/, which is not in {where}")
        seen.add(folder)
    for folder in sorted(folders - seen):
        problems.append(f"docs/{doc}: {top}/{folder}/ has no row in the layer table")
    return problems


def subfolders(root, top):
    path = os.path.join(root, top)
    if not os.path.isdir(path):
        return set()
    return {d for d in os.listdir(path) if os.path.isdir(os.path.join(path, d))}


def source_files(root):
    for top in ("engine", "Classes", "app", "tools", "tests"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, includer, spelling):
    dirs = [os.path.dirname(includer)]
    if includer.startswith("tests/"):
        dirs.append("tests")
    dirs += ["", "Classes", "app/player"]
    for d in dirs:
        candidate = os.path.normpath(os.path.join(d, spelling))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def include_problems(root, engine_layers, game_layers, crossings):
    allowed = {folder: names | {folder} for folder, names in engine_layers}
    game_allowed = {folder: names | {folder} for folder, names in game_layers}
    problems = []
    for path in source_files(root):
        top = path.split("/")[0]
        if top not in ("engine", "Classes"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            spelling = (m.group(1) or m.group(2)) if m else None
            target = resolve(root, path, spelling) if spelling else None
            if not target:
                continue
            where = f"{path}:{number}"
            target_top = target.split("/")[0]
            if top == "engine":
                if target_top != "engine":
                    if target_top in ("Classes", "app", "tools", "tests"):
                        problems.append(f"{where}: the engine includes {target}")
                    continue
                folder, other = path.split("/")[1], target.split("/")[1]
                if folder in allowed and other not in allowed[folder]:
                    problems.append(f"{where}: engine/{folder}/ may not include engine/{other}/ ({target})")
            elif target_top in ("app", "tools", "tests"):
                problems.append(f"{where}: the game includes {target}")
            elif target_top == "Classes":
                inside, other = path[len("Classes/"):], target[len("Classes/"):]
                folder, other_folder = inside.split("/")[0], other.split("/")[0]
                if folder in game_allowed and other_folder not in game_allowed[folder] \
                        and other not in crossings.get(inside, set()):
                    problems.append(f"{where}: Classes/{folder}/ may not include Classes/{other_folder}/ ({target})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    layers, _ = read_table(root, "engine.md")
    game_layers, crossings = read_table(root, "game.md")
    problems = table_problems("engine.md", "engine", layers, subfolders(root, "engine"))
    problems += table_problems("game.md", "Classes", game_layers, subfolders(root, "Classes"))
    problems += include_problems(root, layers, game_layers, crossings)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layer check: {len(problems)} broken rule(s); the layers are in docs/engine.md and docs/game.md")
        return 1
    print(f"layer check: {len(layers)} engine layers and {len(game_layers)} game layers kept; "
          "the engine and the game include nothing above them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
