#!/usr/bin/env python3
"""Writes resources/models: every model's OBJ and material library, built
in the game's own units (no rescaling: the radius is the farthest vertex),
one for each file the model list (resources/models/table.txt, the engine's
order) names. A FOLDER elsewhere gets a copy of the list too, so it holds
a whole model set. The designs live in designs/, a module per group of
models, each with its DESIGNS list of (name, build); shapes.py holds the
solids.

    make_models.py [FOLDER]    (resources/models by default)"""
import math
import os
import shutil
import sys

from designs import DESIGNS
from designs.palette_tones import tone_dark_faces, tone_family, tone_for_headings

MODELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'models')
MODEL_LIST = os.path.join(MODELS, 'table.txt')


def listed_files():
    """The model files of the list, each line's first word."""
    with open(MODEL_LIST, encoding='utf-8') as f:
        return [line.split()[0] for line in f if line.strip() and not line.lstrip().startswith('#')]


# The enemies and bosses met turned toward the ship (heading 2048, ahead of
# the stage camera), toned for the palette display there
# (designs/palette_tones.py): the dark faces to a palette level, then every
# face to the tone of its material that dithers least. The third boss's
# forms must share their faces' materials, so they are toned alike, piece
# by piece; PJ1's two materials are stated, so it keeps its own.
TONED = ['TK2', 'FIL', 'TK', 'XF', 'VF', 'HF', 'TF', 'TB', 'QB', 'PS1', 'PS2', 'KP1', 'KP2', 'KP3']
TONED_FAMILIES = [[piece + form for form in 'ABCD'] for piece in ('SK1', 'SK2', 'SK3')]
STAGE_VIEW = (1850, 0, -700)  # from the stage camera to where enemies are met
FACING_THE_SHIP = [(1.0, 2048, STAGE_VIEW)]


# The last boss's core and arms fly in from beside the camera, turning from
# heading 0 to 2048 over ten seconds, then hold 2048 for the fight (about 13
# s): every face but the eye's (material 4, which the game rewrites) is
# toned for what the player sees of it, each heading weighted by its time
# and the size the boss has on the screen then (up to ten times its size in
# the fight, where it fills the view).
def _fly_in():
    camera = (-350, 0, 700)
    poses = []
    for step in range(32):
        t = (step + 0.5) * 10 / 32
        at = (-331 + 185 * t, 0, 693 - 70 * t)
        view = tuple(p - c for p, c in zip(at, camera))
        size = min(10.0, (2000 / math.hypot(*view)) ** 2)
        poses.append((10 / 32 * size, 2048 * t / 10, view))
    return poses + [(13.0, 2048, STAGE_VIEW)]


FLY_IN = _fly_in()
TONED_TURNING = ['CA1', 'CA2', 'CA3', 'CA4', 'CA5']
LAST_BOSS_EYE = 4


def write_model(folder, name, mesh, cols):
    """The OBJ and its material library, as the model compiler reads them."""
    with open(os.path.join(folder, name + '.mtl'), 'w') as f:
        f.write(f'# {name}\n')
        for i, (r, g, b, specular) in enumerate(cols):
            f.write(f'newmtl m{i}\nKd {r / 255:.6f} {g / 255:.6f} {b / 255:.6f}\nKs {specular:.1f} {specular:.1f} {specular:.1f}\n')
    with open(os.path.join(folder, name + '.obj'), 'w') as f:
        f.write(f'# {name}\nmtllib {name}.mtl\n')
        for x, y, z in mesh.v:
            f.write(f'v {x:.4f} {y:.4f} {z:.4f}\n')
        current = None
        for mat, idx in mesh.f:
            if mat != current:
                f.write(f'usemtl m{mat}\n')
                current = mat
            f.write('f ' + ' '.join(str(i + 1) for i in idx) + '\n')


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else MODELS
    designed = [name for name, _ in DESIGNS]
    listed = listed_files()
    if sorted(designed) != sorted(listed):
        odd = sorted(set(designed) ^ set(listed)) or sorted({n for n in designed if designed.count(n) > 1})
        sys.exit('make_models.py: the designs and the model list differ at ' + ' '.join(odd))
    os.makedirs(folder, exist_ok=True)
    if not os.path.samefile(folder, MODELS):
        shutil.copyfile(MODEL_LIST, os.path.join(folder, 'table.txt'))
    built = {name: build() for name, build in DESIGNS}
    for name in TONED:
        built[name] = tone_for_headings(*tone_dark_faces(*built[name]), FACING_THE_SHIP, 256)
    for name in TONED_TURNING:
        built[name] = tone_for_headings(*built[name], FLY_IN, 256, keep=(LAST_BOSS_EYE,))
    for family in TONED_FAMILIES:
        for name, model in zip(family, tone_family([built[n] for n in family])):
            built[name] = model
    for name, _ in DESIGNS:
        write_model(folder, name, *built[name])


if __name__ == '__main__':
    main()
