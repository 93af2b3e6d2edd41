"""The small enemies of the stages."""
import math

from make_interim_models import Mesh
from designs.shapes import *  # noqa: F401,F403

# Small enemies -------------------------------------------------------------
# Each about 180 across, the size of the hit box, and each its own outline
# seen from ahead and above.

def fil():
    """A flat arrowhead with a raised spine and a canopy."""
    m = Mesh()
    plate(m, (1, 0, 1), [(96, 0), (-36, 88), (-84, 76), (-84, -76), (-36, -88)], -6, 6, 0.9)
    stack(m, (0, 0, 0), 'x', ngon(6, 20, 14), [(-84, 0.8, 0, 8), (30, 1.0, 0, 8)], caps=(True, False))
    spike(m, 0, 'x', [(u * 1.0, v) for u, v in ngon(6, 20, 14)], 30, (90, 0, 8), centre=(0, 8), cap=False)
    spike(m, 2, 'z', rect(-40, 10, -10, 10), 20, (-20, 0, 38), centre=(0, 0))
    return m


def tk_body(m):
    """Twin hulls under a deck with a gun turret."""
    for sy in (1, -1):
        hull = ngon(6, 26, 20)
        stack(m, (1, 1, 1), 'x', hull, [(-86, 0.85), (50, 1.0)], centre=(sy * 58, 0), caps=(True, False))
        spike(m, 1, 'x', hull, 50, (92, sy * 58, -4), centre=(sy * 58, 0), cap=False)
    # The deck bridges the hulls at the back only: the gap between them
    # shows ahead of it.
    box(m, 0, -76, -14, -40, 40, -8, 14)
    stack(m, (2, 0, 0), 'z', ngon(6, 30), [(14, 1.0), (40, 0.75)], centre=(-44, 0))
    box(m, 2, -20, 70, -5, 5, 22, 32)


def tk():
    m = Mesh()
    tk_body(m)
    return m


def tk2():
    """TK carrying an item: a bright crate slung between its hulls."""
    m = Mesh()
    tk_body(m)
    stack(m, (3, 3, 3), 'z', rect(-26, 26, -26, 26), [(-14, 1.0), (18, 0.85)], centre=(24, 0))
    return m


def xf():
    """A slim dart with four fins in an X."""
    m = Mesh()
    stack(m, (0, 0, 0), 'x', ngon(8, 15), [(-84, 0.8), (40, 1.0)], caps=(True, False))
    spike(m, 0, 'x', ngon(8, 15), 40, (100, 0, 0), cap=False)
    outline = [(30, 10), (-70, 92), (-86, 92), (-86, 10)]
    fin_pair_x(m, 1, outline, math.pi / 4)
    fin_pair_x(m, 1, outline, -math.pi / 4)
    spike(m, 2, 'x', ngon(8, 12), -84, (-100, 0, 0), cap=False)
    return m


def vf():
    """Two long booms in a V, a cockpit at the point and engines at the tips."""
    m = Mesh()
    for sy in (1, -1):
        plate(m, (1, 1, 1), beam((78, sy * 6), (-70, sy * 84), 24), -8, 8, 0.8)
        stack(m, (2, 2, 0), 'x', ngon(6, 14), [(-96, 1.0), (-50, 1.0), (-34, 0.5)], centre=(sy * 84, 0))
    stack(m, (0, 0, 0), 'z', ngon(6, 26, 20), [(-10, 0.7), (6, 1.0), (24, 0.5)], centre=(64, 0))
    return m


def tf():
    """A trident: three prongs forward on a crossbar."""
    m = Mesh()
    stack(m, (0, 0, 0), 'x', rect(-14, 14, -12, 12), [(-80, 1.0), (40, 1.0)], caps=(True, False))
    spike(m, 2, 'x', rect(-14, 14, -12, 12), 40, (100, 0, 0), cap=False)
    for sy in (1, -1):
        stack(m, (1, 1, 1), 'x', rect(-10, 10, -10, 10), [(-64, 1.0), (30, 1.0)], centre=(sy * 76, 0), caps=(True, False))
        spike(m, 2, 'x', rect(-10, 10, -10, 10), 30, (76, sy * 76, 0), centre=(sy * 76, 0), cap=False)
    box(m, 1, -76, -44, -86, 86, -8, 8)
    return m


DESIGNS = [
    ('FIL', colours([DARK, OCHRE, ORANGE], fil)),
    ('TK', colours([GREY, DARK, RED], tk)),
    ('TK2', colours([GREY, DARK, RED, GOLD], tk2)),
    ('XF', colours([DARK, RED, ORANGE], xf)),
    ('VF', colours([LIGHT, GREEN, ORANGE], vf)),
    ('TF', colours([WHITE, RED, ORANGE], tf)),
]
