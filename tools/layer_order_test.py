#!/usr/bin/env python3
"""The layer check refuses what it should and lets the rest through: each
case is one include planted in a small tree of its own."""
import os
import sys
import tempfile

# The check beside this file, imported as a module (no bytecode left in the tree).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_order  # noqa: E402

# Headers every case's tree holds.
HEADERS = [
    "src/engine/renderer.h",
    "src/engine/memory_testing.h",
    "src/engine/internal/engine_state.h",
    "src/game/ship.h",
    "src/game/internal/stage.h",
    "src/platform/draw.h",
    "src/platform/core/window_state.h",
]

# (file, include line, refused)
CASES = [
    ("src/engine/a.cpp", '#include "engine/internal/engine_state.h"', False),
    ("src/engine/a.cpp", '#include "internal/engine_state.h"', False),
    ("src/engine/a.cpp", '#include "engine/memory_testing.h"', False),
    ("src/engine/a.cpp", '#include "game/ship.h"', True),
    ("src/game/a.cpp", '#include "engine/renderer.h"', False),
    ("src/game/a.cpp", '#include "engine/internal/engine_state.h"', True),
    ("src/game/a.cpp", "#include <engine/internal/engine_state.h>", True),
    ("src/game/a.cpp", '#include "../engine/internal/engine_state.h"', True),
    ("src/game/a.cpp", '#include "engine/memory_testing.h"', True),
    ("src/game/a.cpp", '#include "game/internal/stage.h"', False),
    ("tests/engine/a_test.cpp", '#include "engine/internal/engine_state.h"', False),
    ("tests/game/a_test.cpp", '#include "engine/internal/engine_state.h"', True),
    ("tests/game/a_test.cpp", '#include "engine/memory_testing.h"', False),
    ("tests/support/reset_engine.cpp", '#include "engine/internal/engine_state.h"', False),
    ("tests/support/reset_game.cpp", '#include "engine/internal/engine_state.h"', True),
    ("tests/support/run_game.cpp", '#include "engine/internal/engine_state.h"', True),
    ("tools/runner/main.cpp", '#include "engine/internal/engine_state.h"', True),
    ("bench/bench.cpp", '#include "engine/internal/engine_state.h"', True),
    ("fuzz/logo_fuzz.cpp", '#include "engine/internal/engine_state.h"', True),
    ("fuzz/logo_fuzz.cpp", '#include "engine/memory_testing.h"', False),
    ("src/game/a.cpp", '#include "platform/draw.h"', False),
    ("src/game/a.cpp", '#include "platform/core/window_state.h"', True),
    ("src/platform/sdl/a.cpp", '#include "platform/core/window_state.h"', False),
    ("tests/app/a_test.cpp", '#include "platform/core/window_state.h"', False),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def refused(case_file, include):
    with tempfile.TemporaryDirectory() as top:
        for h in HEADERS:
            write(os.path.join(top, h), "#pragma once\n")
        write(os.path.join(top, case_file), include + "\n")
        return bool(layer_order.check_includes(os.path.join(top, "src")))


def main():
    wrong = 0
    for case_file, include, expected in CASES:
        got = refused(case_file, include)
        if got != expected:
            wrong += 1
            print("%s: %s %s, should be %s" % (case_file, include, "refused" if got else "let through",
                                              "refused" if expected else "let through"))
    print("layer order check: %d of %d cases as they should be" % (len(CASES) - wrong, len(CASES)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
