#!/usr/bin/env python3
"""Writes the designed models into resources/models, one function per model,
in the game's own units (no rescaling: the radius is the farthest vertex).
The designs live in designs/, a module per group of models, each with its
DESIGNS list. Models not designed yet come from make_interim_models.py,
which skips the names in DESIGNED; run both to remake the folder."""
from designs import DESIGNS
from make_interim_models import write_model

DESIGNED = {name for name, _ in DESIGNS}


def main():
    for name, build in DESIGNS:
        mesh, cols = build()
        write_model(name, mesh, cols, name)


if __name__ == '__main__':
    main()
