#!/usr/bin/env python3
"""The include graph of the product's folders, checked against the floors.

    python3 scripts/include_graph.py [source root]

Prints every edge between two folders with the number of includes behind it (a folder's
win32/ part counts with the folder), then each include that runs from a lower floor into a
higher one or between two folders that stand side by side, each loop between folders, and
each folder of sources that stands on no floor. Exits 1 when there is any of these, 0
otherwise. It checks the shape, not the amount of anything: an edge is fine whatever its
count.
"""

import os
import re
import sys

# The floors from the ground up. A folder may include its own files and those of the levels
# below its own; the folders of one level stand side by side and include none of each other.
# ui/ comes below res/: the layout tables and menus are values of the form layer's types.
# keys/ comes above clip/: the key files are read and written with clip/'s text limits.
# hook/ is the DLL, on the ground with base/; tools/ are the build's own programs on top.
FLOORS = [
    ("1", ["base", "hook"]),
    ("2a", ["ui"]),
    ("2b", ["res"]),
    ("3a", ["clip", "place"]),
    ("3b", ["keys"]),
    ("4a", ["dialogs"]),
    ("4b", ["app"]),
    ("5", ["tools"]),
]

# The product's sources are the folders on the floors; tests/ and bench/ may reach anything,
# and the rest hold no product code. Any other folder with sources must be placed first.
FOLDERS = [folder for _, folders in FLOORS for folder in folders]
NOT_PRODUCT = {"tests", "bench", "build", "out", "dist", "docs", "scripts", "cmake"}
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".rc", ".def")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def level_of():
    levels = {}
    for rank, (name, folders) in enumerate(FLOORS):
        for folder in folders:
            levels[folder] = (rank, name)
    return levels


def sources(root):
    for folder in FOLDERS:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for here, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(here, name)


def folder_of(root, path):
    return os.path.relpath(path, root).split(os.sep)[0]


def target_of(root, including, written):
    """The folder that an include names, or None for a file outside the product (generated,
    or a system header written with quotes)."""
    first = written.split("/")[0]
    if first in FOLDERS and "/" in written:
        return first
    beside = os.path.normpath(os.path.join(os.path.dirname(including), written))
    if os.path.isfile(beside):
        folder = folder_of(root, beside)
        return folder if folder in FOLDERS else None
    return None


def includes(root):
    for path in sources(root):
        source = folder_of(root, path)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = target_of(root, path, m.group(1))
                if target is not None and target != source:
                    yield source, target, os.path.relpath(path, root), number, m.group(1)


def loops(edges):
    """Each set of folders that reach each other (Tarjan), as one loop through it."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.add(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(part)

    for v in sorted(graph):
        if v not in index:
            visit(v)

    result = []
    for part in found:
        # Every pair inside that includes each other; without one, the shortest loop through
        # the first of them, so that no loop goes unnamed.
        pairs = [[a, b, a] for a in sorted(part) for b in sorted(part)
                 if a < b and b in graph[a] and a in graph[b]]
        result.extend(pairs)
        if pairs:
            continue
        start = min(part)
        came_from, queue = {}, [start]
        while queue and start not in came_from:
            here = queue.pop(0)
            for w in sorted(graph[here]):
                if w in part and w not in came_from:
                    came_from[w] = here
                    queue.append(w)
        path, at = [start], came_from[start]
        while at != start:
            path.append(at)
            at = came_from[at]
        result.append([start] + path[1:][::-1] + [start])
    return result


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    levels = level_of()
    found = list(includes(root))

    counts = {}
    for source, target, *_ in found:
        counts[(source, target)] = counts.get((source, target), 0) + 1

    print("Folder graph (includes between folders):")
    for (source, target), count in sorted(counts.items()):
        print(f"  {source:8} -> {target:8} {count:4}")

    faults = unplaced = 0
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if folder.startswith(".") or folder in levels or folder in NOT_PRODUCT:
            continue
        if os.path.isdir(top) and any(name.endswith(SOURCE_SUFFIXES)
                                      for _, _, files in os.walk(top) for name in files):
            print(f"{folder}/: sources on no floor; place the folder in FLOORS of "
                  f"scripts/{os.path.basename(__file__)}")
            unplaced += 1

    faults += unplaced
    against = []
    for source, target, path, number, written in found:
        (source_rank, source_floor), (target_rank, target_floor) = levels[source], levels[target]
        if target_rank > source_rank:
            against.append(f"  {path}:{number}: {written} "
                           f"(floor {source_floor} {source}/ into floor {target_floor} {target}/)")
        elif target_rank == source_rank:
            against.append(f"  {path}:{number}: {written} "
                           f"({source}/ and {target}/ stand side by side on floor {source_floor})")
    if against:
        print("Includes against the floors:")
        print("\n".join(against))
        faults += len(against)

    cycles = loops(counts)
    if cycles:
        print("Loops between folders:")
        for cycle in cycles:
            print("  " + " -> ".join(cycle))
        faults += len(cycles)

    if faults:
        print(f"FAILED: {len(against)} include(s) against the floors, {len(cycles)} loop(s), "
              f"{unplaced} folder(s) on no floor")
        return 1
    print("OK: every include points down the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
