#!/usr/bin/env python3
"""Fails when an include under src/ or a library's link points up the layer
order: platform <- engine <- shared <- sound <- game <- screens <- app.

usage: layer_order.py SRC_DIR LINKS_FILE
LINKS_FILE has one line per target: NAME LAYER DEP;DEP;... as the build
wrote it (the layer libraries and the test programs)."""
import os
import re
import sys

ORDER = ["platform", "engine", "shared", "sound", "game", "screens", "app"]
LEVEL = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(src, path):
    """The layer a file under src/ belongs to; files at the top are the shell's."""
    rel = os.path.relpath(path, src).split(os.sep)
    return rel[0] if len(rel) > 1 and rel[0] in LEVEL else "app"


def resolve(src, including, kind, name):
    """The file an include names under src/, or None for a header from elsewhere."""
    candidates = [os.path.join(src, name)]
    if kind == '"':
        candidates.insert(0, os.path.join(os.path.dirname(including), name))
    for c in candidates:
        c = os.path.normpath(c)
        if os.path.isfile(c) and os.path.commonpath([c, src]) == src:
            return c
    return None


def check_includes(src):
    faults = []
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".hpp", ".c", ".cc", ".cpp", ".inc")):
                continue
            path = os.path.join(root, f)
            own = layer_of(src, path)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(src, path, m.group(1), m.group(2))
                    if target is None:
                        continue
                    theirs = layer_of(src, target)
                    if LEVEL[theirs] > LEVEL[own]:
                        faults.append("%s:%d: %s includes %s (%s, above %s)" % (
                            os.path.relpath(path, os.path.dirname(src)), number, own,
                            m.group(2), theirs, own))
    return faults


def library_layer(name):
    m = re.fullmatch(r"pelikor_(platform)(_\w+)?|pelikor_(\w+)", name)
    if not m:
        return None
    layer = m.group(1) or m.group(3)
    return layer if layer in LEVEL else None


def check_links(links):
    faults = []
    with open(links, encoding="utf-8") as text:
        for line in text:
            parts = line.split()
            if len(parts) < 2:
                continue
            target, own = parts[0], parts[1]
            for dep in (parts[2].split(";") if len(parts) > 2 else []):
                theirs = library_layer(dep)
                if theirs and LEVEL[theirs] > LEVEL[own]:
                    faults.append("%s (%s) links %s (%s, above %s)" % (target, own, dep, theirs, own))
    return faults


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    src = os.path.abspath(sys.argv[1])
    faults = check_includes(src) + check_links(sys.argv[2])
    for f in faults:
        print(f)
    if faults:
        print("layer order: %d arrow(s) point up the order" % len(faults))
        return 1
    print("layer order: every include and link points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
