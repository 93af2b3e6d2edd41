#!/usr/bin/env python3
"""Fails on a loose program-wide variable in a game layer's header: every
`extern` variable under src/ (the platform layer aside, whose backends keep
the host's own records) must be one instance of a record, as the layers keep
their state (`extern StageState stage;`), so a reset that assigns the
layer's records cannot miss it. Constants are data and pass. The few tables
kept under their own names are listed below with the reason.

usage: loose_state.py SRC_DIR"""
import os
import re
import sys

# Kept as tables under the names the game's code gives them.
TABLES = {
    "Scene": "the engine's scene table, indexed by the game as it stands",
    "models": "the engine's model table, rewritten in play and put back from its start copy",
}
LAYERS = ["engine", "shared", "sound", "game", "screens", "app"]
EXTERN = re.compile(r"^\s*extern\s+(?!\"C\")(.*?);")
RECORD = re.compile(r"^(?:[\w:]+::)?[A-Z]\w*\s+[a-z]\w*$")
NAME = re.compile(r"(\w+)\s*(?:\[[^\]]*\])*\s*$")


def problems(src):
    for layer in LAYERS:
        for root, dirs, files in os.walk(os.path.join(src, layer)):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith(".h"):
                    continue
                path = os.path.join(root, f)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = EXTERN.match(line)
                        if not m or "(" in m.group(1):
                            continue
                        declaration = " ".join(m.group(1).split())
                        if re.match(r"(?:const|constexpr)\b", declaration) or " const " in f" {declaration} ":
                            continue
                        name = NAME.search(declaration)
                        if RECORD.match(declaration) or (name and name.group(1) in TABLES):
                            continue
                        rel = os.path.relpath(path, os.path.dirname(src))
                        yield f"{rel}:{number}: `extern {declaration}` is loose state: make it a member of its concern's record"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = list(problems(os.path.abspath(sys.argv[1])))
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
