#!/usr/bin/env python3
"""Fails when an include under src/ or a library's link points up the layer
order: platform <- engine <- shared <- sound <- game <- screens <- app;
when a layer's inside, X/internal/..., is included anywhere but src/X/,
tests/X/ and X's reset (tests/support/reset_X.cpp); when a game layer's
src/ file includes a platform header from one of the backends' folders
(platform/core/..., platform/draw/...); and when a src/ file
includes another layer's test hooks (X/..._testing.h). Tests, fuzzers and
benches may include any layer's hooks.

usage: layer_order.py SRC_DIR LINKS_FILE
SRC_DIR's parent is the tree whose tests/, tools/, bench/ and fuzz/ are
read too. LINKS_FILE has one line per target: NAME LAYER DEP;DEP;... as the
build wrote it (the layer libraries and the test programs)."""
import os
import re
import sys

ORDER = ["platform", "engine", "shared", "sound", "game", "screens", "app"]
LEVEL = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
# Folders beside src/ whose files may include a layer's headers.
OTHER_TREES = ["tests", "tools", "bench", "fuzz"]
RESET = re.compile(r"reset_(\w+)\.\w+")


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


def source_files(top):
    for root, dirs, files in os.walk(top):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, f)


def includes(path):
    """(line number, kind, name) of every include in a file."""
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def private_owner(src, target):
    """The layer whose inside a header under src/ is, or None for a public one."""
    rel = os.path.relpath(target, src).split(os.sep)
    if len(rel) < 2 or rel[0] not in LEVEL:
        return None
    if "internal" in rel[1:-1]:
        return rel[0]
    return None


def backend_inside(src, target):
    """True for a platform header in one of its folders (core/, draw/, sdl/,
    headless/...): the backends' own code, behind the platform's interface."""
    rel = os.path.relpath(target, src).split(os.sep)
    return len(rel) > 2 and rel[0] == "platform"


def hooks_owner(src, target):
    """The layer whose test hooks a header under src/ holds, or None."""
    rel = os.path.relpath(target, src).split(os.sep)
    if len(rel) < 2 or rel[0] not in LEVEL or not rel[-1].endswith("_testing.h"):
        return None
    return rel[0]


def insider_layer(top, path):
    """The layer a file outside src/ belongs to as its own test, or None."""
    rel = os.path.relpath(path, top).split(os.sep)
    if len(rel) < 3 or rel[0] != "tests":
        return None
    if rel[1] in LEVEL:
        return rel[1]
    m = RESET.fullmatch(rel[-1])
    if rel[1] == "support" and m and m.group(1) in LEVEL:
        return m.group(1)
    return None


def check_includes(src):
    faults = []
    top = os.path.dirname(src)
    for path in source_files(src):
        own = layer_of(src, path)
        for number, kind, name in includes(path):
            target = resolve(src, path, kind, name)
            if target is None:
                continue
            where = "%s:%d:" % (os.path.relpath(path, top), number)
            theirs = layer_of(src, target)
            if LEVEL[theirs] > LEVEL[own]:
                faults.append("%s %s includes %s (%s, above %s)" % (where, own, name, theirs, own))
            inside = private_owner(src, target)
            if inside and inside != own:
                faults.append("%s %s includes %s (%s's inside)" % (where, own, name, inside))
            if own != "platform" and backend_inside(src, target):
                faults.append("%s %s includes %s (the platform's backends' inside: use its interface)" %
                              (where, own, name))
            hooks = hooks_owner(src, target)
            if hooks and hooks != own:
                faults.append("%s %s includes %s (%s's test hooks)" % (where, own, name, hooks))
    for tree in OTHER_TREES:
        base = os.path.join(top, tree)
        if not os.path.isdir(base):
            continue
        for path in source_files(base):
            own = insider_layer(top, path)
            for number, kind, name in includes(path):
                target = resolve(src, path, kind, name)
                inside = target and private_owner(src, target)
                if inside and inside != own:
                    faults.append("%s:%d: includes %s (%s's inside)" % (os.path.relpath(path, top), number, name,
                                                                        inside))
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
        print("layer order: %d include(s) or link(s) out of place" % len(faults))
        return 1
    print("layer order: every include and link points down, and no layer's inside is reached from outside")
    return 0


if __name__ == "__main__":
    sys.exit(main())
