"""The player's ship and its shots and bombs."""
import math

from designs.shapes import *  # noqa: F401,F403

# The ship ------------------------------------------------------------------
# A white dart with swept blue wings, a faceted canopy, twin canted red fins
# and a glowing nozzle. It is mostly seen from above and behind, so the
# outline carries it; the opening's cockpit camera sits at (40, 0, 20), just
# ahead of the canopy, so everything ahead of it stays below that eye and the
# nose shows under the gun sight.

SHIP_HULL = (237, 241, 250, 1.0)
SHIP_BLUE = (61, 63, 240, 1.0)
SHIP_RED = (223, 89, 57, 1.0)  # the fins and the nozzle's glow

NOSE_TIP = (149.0, 0.0, 2.0)
# The hull's rings: x, half width, bottom. A flat-bottomed triangle (height
# 0.6 of the half width) scaled and raised, so every side stays planar.
HULL_RINGS = [(48.0, 20.0, 0.0), (-10.0, 32.0, 2.0), (-118.0, 24.0, 1.0)]
HULL_HEIGHT = 0.6
NOZZLE_DEPTH = 26.0
# The canopy: a four-sided bubble on the ridge between the first two rings,
# its sides on the hull at CANOPY_SIDE and its top at CANOPY_TOP.
CANOPY_SIDE = (10.0, 12.0)
CANOPY_TOP = (14.0, 29.0)
# Left wing in x, y (the right one mirrored), on a plane drooping a little
# toward the tip.
WING = [(36, 20), (-10, 56), (-74, 104), (-96, 106), (-110, 56), (-104, 20)]
WING_ROOT_Z, WING_DROOP = 1.0, 0.1
# Left fin: its outline in (x, height above the root), canted out.
FIN = [(-56, 0), (-114, 0), (-128, 38), (-106, 38)]
FIN_ROOT_Y, FIN_ROOT_Z, FIN_CANT = 14.0, 10.0, math.radians(22)


def hull_ring(m, x, half_width, bottom):
    # left, top, right: counter-clockwise seen from ahead (+x, where +y is
    # on the right)
    top = half_width * HULL_HEIGHT
    return [m.add_v((x, y, bottom + z)) for y, z in [(half_width, 0), (0, top), (-half_width, 0)]]


def hull_top(x, y):
    """The height of the hull's top between the first two rings."""
    (x0, w0, b0), (x1, w1, b1) = HULL_RINGS[0], HULL_RINGS[1]
    t = (x0 - x) / (x0 - x1)
    w, b = w0 + (w1 - w0) * t, b0 + (b1 - b0) * t
    return b + w * HULL_HEIGHT * (1 - abs(y) / w)


def two_sided(m, mat, points):
    idx = [m.add_v(p) for p in points]
    m.face(mat, idx)
    m.face(mat, idx[::-1])


def fit_radius(m, radius):
    """Scales the design so its farthest corner lies on the stated radius."""
    k = radius / max(math.sqrt(x * x + y * y + z * z) for x, y, z in m.v)
    m.v = [(x * k, y * k, z * k) for x, y, z in m.v]


def pelikor():
    m = Mesh()
    tip = m.add_v(NOSE_TIP)
    rings = [hull_ring(m, *r) for r in HULL_RINGS]
    n = 3
    for i in range(n):
        m.face(0, [rings[0][i], rings[0][(i + 1) % n], tip])
    for a, b in zip(rings, rings[1:]):
        for i in range(n):
            j = (i + 1) % n
            m.face(0, [b[i], b[j], a[j], a[i]])
    # The nozzle: a cone sunk into the tail, seen from behind.
    x, _, bottom = HULL_RINGS[-1]
    back = rings[-1]
    sink = m.add_v((x + NOZZLE_DEPTH, 0.0, bottom + back_height() / 2))
    for i in range(n):
        m.face(2, [back[(i + 1) % n], back[i], sink])
    # The canopy on the ridge from the first ring's top to the second's.
    cx, cy = CANOPY_SIDE
    left = m.add_v((cx, cy, hull_top(cx, cy) + 1))
    right = m.add_v((cx, -cy, hull_top(cx, cy) + 1))
    top = m.add_v((CANOPY_TOP[0], 0.0, CANOPY_TOP[1]))
    base = [rings[0][1], left, rings[1][1], right]
    for i in range(4):
        m.face(1, [base[i], base[(i + 1) % 4], top])
    for side in (1, -1):
        wing = [(x, side * y, WING_ROOT_Z - WING_DROOP * (y - WING[0][1])) for x, y in WING]
        two_sided(m, 1, wing if side > 0 else wing[::-1])
        c, s = math.cos(FIN_CANT), math.sin(FIN_CANT)
        fin = [(x, side * (FIN_ROOT_Y + h * s), FIN_ROOT_Z + h * c) for x, h in FIN]
        two_sided(m, 2, fin)
    fit_radius(m, 149.0)
    return m, [SHIP_HULL, SHIP_BLUE, SHIP_RED]


def back_height():
    return HULL_RINGS[-1][1] * HULL_HEIGHT


# The shot and the bombs ----------------------------------------------------

SHOT_YELLOW = (241, 241, 61, 1.0)
POWER_RED = (240, 30, 25, 1.0)
POWER_DEEP = (170, 10, 20, 1.0)
SIDE_GREEN = (40, 230, 70, 1.0)
SIDE_PALE = (200, 255, 200, 1.0)


def shot():
    """A flat two-sided bolt, long down the field; it rolls with the ship."""
    m = Mesh()
    two_sided(m, 0, [(60.8, 0, 0), (-14, 9, 0), (-58, 0, 0), (-14, -9, 0)])
    return m, [SHOT_YELLOW]


def power_bom():
    """A heavy red warhead: an eight-sided gem, its facets in two reds so it
    glints as it goes down the field."""
    m = Mesh()
    ring = ngon(8, 40, 32)
    facets = (lambda band, i: i % 2, 0, 0)
    stack(m, facets, 'x', ring, [(-34, 1.0), (14, 1.0)], caps=(False, False))
    spike(m, 0, 'x', ring, 14, (96, 0, 0), cap=False)
    spike(m, 1, 'x', ring, -34, (-70, 0, 0), cap=False)
    return m, [POWER_RED, POWER_DEEP]


def side_bom():
    """A green arrowhead with a pale bevelled top, flying nose first."""
    m = Mesh()
    plate(m, (0, 0, 1), [(80, 0), (-26, 46), (-56, 30), (-56, -30), (-26, -46)], -8, 14, 0.55)
    return m, [SIDE_GREEN, SIDE_PALE]


DESIGNS = [
    ('PELIKOR', pelikor),
    ('SHOT', shot),
    ('POWER_BOM', power_bom),
    ('SIDE_BOM', side_bom),
]
