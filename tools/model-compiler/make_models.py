#!/usr/bin/env python3
"""Writes the designed models into resources/models, one function per model,
in the game's own units (no rescaling: the radius is the farthest vertex).
Models not designed yet come from make_interim_models.py, which skips the
names in DESIGNED; run both to remake the folder.

Axes as the game uses them: +x is the nose (an enemy at heading 2048 turns
it toward the ship and the stage camera), +y the left, +z up. Faces wind
counter-clockwise seen from outside."""
import math
import os

from make_interim_models import Mesh, OUT, write_model

# Colours are (r, g, b, specular).
WHITE = (235, 235, 245, 1.0)
LIGHT = (190, 195, 205, 1.0)
GREY = (120, 125, 135, 1.0)
DARK = (60, 62, 78, 0.0)
RED = (220, 40, 30, 1.0)
DEEPRED = (150, 20, 25, 0.0)
ORANGE = (250, 140, 20, 0.0)
# Tile colours carry no highlight: a shine would wash them out toward the
# white of the marks.
GOLD = (235, 165, 20, 0.0)
BLUE = (30, 80, 240, 0.0)
GREEN = (30, 180, 60, 0.0)
PURPLE = (160, 50, 210, 0.0)
PANEL_RED = (220, 30, 25, 0.0)
BLACK = (0, 0, 0, 1.0)
OCHRE = (215, 175, 40, 1.0)

AXES = {'x': (0, 1, 2), 'y': (1, 2, 0), 'z': (2, 0, 1)}  # axis, then u and v with u x v = axis


def point(axis, w, u, v):
    a, b, c = AXES[axis]
    p = [0.0, 0.0, 0.0]
    p[a], p[b], p[c] = w, u, v
    return tuple(p)


def counter_clockwise(poly):
    area = sum(u0 * v1 - u1 * v0 for (u0, v0), (u1, v1) in zip(poly, poly[1:] + poly[:1]))
    return poly if area > 0 else poly[::-1]


def stack(m, mats, axis, poly, rings, centre=(0, 0), caps=(True, True)):
    """A solid of rings along an axis (w rising): poly (counter-clockwise in
    u, v) scaled about centre and shifted at each (w, scale[, du, dv]). A
    uniform scale keeps every side planar. mats: one material, or (sides,
    low cap, high cap) where sides may be a function of (band, edge)."""
    if not isinstance(mats, tuple):
        mats = (mats, mats, mats)
    side = mats[0] if callable(mats[0]) else (lambda r, i: mats[0])
    poly = counter_clockwise(poly)
    n = len(poly)
    base = len(m.v)
    for ring in rings:
        w, s = ring[0], ring[1]
        du, dv = (ring[2], ring[3]) if len(ring) > 2 else (0, 0)
        for u, v in poly:
            m.add_v(point(axis, w, centre[0] + du + s * u, centre[1] + dv + s * v))
    for r in range(len(rings) - 1):
        lo, hi = base + r * n, base + (r + 1) * n
        for i in range(n):
            j = (i + 1) % n
            m.face(side(r, i), [lo + i, lo + j, hi + j, hi + i])
    if caps[0]:
        m.face(mats[1], [base + i for i in range(n)][::-1])
    if caps[1]:
        top = base + (len(rings) - 1) * n
        m.face(mats[2], [top + i for i in range(n)])


def spike(m, mat, axis, poly, w0, tip, centre=(0, 0), cap=True):
    """A pyramid from a base ring at w0 to a tip (w, u, v)."""
    poly = counter_clockwise(poly)
    n = len(poly)
    base = len(m.v)
    for u, v in poly:
        m.add_v(point(axis, w0, centre[0] + u, centre[1] + v))
    apex = m.add_v(point(axis, *tip))
    up = tip[0] > w0
    for i in range(n):
        j = (i + 1) % n
        m.face(mat, [base + i, base + j, apex] if up else [base + j, base + i, apex])
    if cap:
        m.face(mat, [base + i for i in range(n)][::-1] if up else [base + i for i in range(n)])


def ngon(n, ru, rv=None, phase=None):
    rv = ru if rv is None else rv
    phase = math.pi / n if phase is None else phase
    return [(ru * math.cos(phase + 2 * math.pi * i / n), rv * math.sin(phase + 2 * math.pi * i / n)) for i in range(n)]


def rect(u0, u1, v0, v1):
    return [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]


def box(m, mats, x0, x1, y0, y1, z0, z1):
    stack(m, mats, 'z', rect(x0, x1, y0, y1), [(z0, 1), (z1, 1)])


# Item panels ---------------------------------------------------------------
# A square tile facing +x and -x (it flips about y) with its corners on the
# stated radius; the mark is a few solid pieces through the tile, so both
# faces show it and its edges show while the tile turns.

PANEL_HALF = 113.2 / math.sqrt(2)
MARK_DEPTH = 9.0


def panel(mark, tile, ink):
    def build():
        m = Mesh()
        h = PANEL_HALF
        corners = [m.add_v((0.0, y, z)) for y, z in [(-h, -h), (h, -h), (h, h), (-h, h)]]
        m.face(0, corners)        # faces +x
        m.face(0, corners[::-1])  # faces -x
        for piece in mark:
            stack(m, 1, 'x', piece, [(-MARK_DEPTH, 1), (MARK_DEPTH, 1)])
        return m, [tile, ink]
    return build


def flip_v(poly):
    return [(u, -v) for u, v in poly][::-1]


def seen_from_camera(pieces):
    """Marks drawn as the stage camera sees the tile (from -x: +y is on the
    screen's left)."""
    return [[(-a, b) for a, b in piece] for piece in pieces]


# Flash: a lightning bolt, two slanted blades meeting at a step.
BOLT = seen_from_camera([[(14, 70), (50, 70), (4, 8), (-32, 8)],
                         [(-22, 16), (34, 16), (-30, -74)]])
# Power: a heavy arrow pointing up (the shot going down the field).
ARROW = [[(0, 66), (-46, 8), (46, 8)],
         rect(-20, 20, -62, 10)]
# Side: two heads pointing out to the two sides.
SIDES = [[(-70, 0), (-18, -44), (-18, 44)],
         [(70, 0), (18, 44), (18, -44)]]
# Bonus: a coin.
COIN = [ngon(8, 56)]
# One-up: a plus.
PLUS = [rect(-18, 18, -62, 62), rect(-62, 62, -18, 18)]


# First boss ---------------------------------------------------------------
# A heavy armoured octagon 400 across, with a channel on its deck in which
# the detachable ram lies: the ram shares the boss's position and, turned
# to the ship, fills x -100 to 0 of the model, as its hit box says.

def ps1():
    m = Mesh()
    octo = ngon(8, 200 / math.cos(math.pi / 8))
    # Hull: a flat armoured drum, widest at its waist.
    # The front of its upper slope is the red sensor band.
    stack(m, (lambda r, i: 3 if (r, i) == (1, 7) else 1 if r == 0 else 0, 1, 0), 'z', octo,
          [(-60, 0.72), (10, 1.0), (40, 0.86)])
    # The two rails of the ram's channel.
    for sy in (1, -1):
        y0, y1 = sorted((sy * 66, sy * 130))
        stack(m, (2, 2, 2), 'z', rect(-80, 80, -(y1 - y0) / 2, (y1 - y0) / 2),
              [(40, 1.0), (84, 0.78)], centre=(-40, (y0 + y1) / 2))
    # The bridge tower at the back of the deck, behind the ram.
    stack(m, (1, 1, 2), 'z', rect(-30, 30, -44, 44), [(40, 1.0), (190, 0.5)], centre=(-165, 0))
    # Mandibles reaching forward at the sides of the nose.
    for sy in (1, -1):
        stack(m, (3, 3, 3), 'x', rect(-26, 26, -24, 24), [(120, 1.0), (200, 0.3)],
              centre=(sy * 128, 0))
    # Gun pods on the flanks.
    for sy in (1, -1):
        stack(m, (2, 2, 3), 'x', ngon(6, 34), [(-150, 1.0), (110, 1.0), (150, 0.5)],
              centre=(sy * 166, 8))
    return m, [GREY, DARK, LIGHT, RED]


def ps2():
    m = Mesh()
    # The ram: a narrow body lying in the channel on the boss's deck with a
    # hammer head across its nose, as wide as the channel.
    body = ngon(6, 24, 18)
    stack(m, (1, 1, 1), 'x', body, [(-112, 0.8), (-90, 1.0), (0, 1.0)], centre=(0, 70), caps=(True, False))
    stack(m, (0, 0, 0), 'x', rect(-58, 58, -20, 20), [(-10, 1.0), (16, 1.0), (40, 0.6)], centre=(0, 70))
    # A spine fin along the top.
    stack(m, (2, 2, 2), 'x', rect(-6, 6, 0, 30), [(-100, 1.0), (-30, 0.6, 0, 0)], centre=(0, 86))
    return m, [RED, DARK, LIGHT]


# Last boss's core ----------------------------------------------------------

def ca1():
    m = Mesh()
    body = ngon(8, 110, 150)
    # A pale chest plate under the eye faces the ship.
    stack(m, (lambda r, i: 3 if (r, i) == (1, 7) else 0, 0, 2), 'z', body,
          [(-70, 0.6), (0, 1.0), (70, 0.85), (100, 0.55)])
    # Shoulders, where the inner arm segments hang (y = +-100 on the core).
    for sy in (1, -1):
        stack(m, (2, 2, 2), 'y', ngon(6, 46), [(sy * 96, 1.0), (sy * 160, 0.8)][::sy],
              centre=(0, 10))
    # The head: a brow housing on the front of the crown, its face turned to
    # the ship and up, and the eye set in it.
    stack(m, (1, 1, 1), 'z', rect(-10, 90, -80, 80), [(96, 1.0), (150, 0.7, 8, 0)])
    # The eye stands just proud of the housing's front (x 90 at z 96 to x 71
    # at z 150), so it is drawn over it.
    def front(z):
        return 90 - 19 * (z - 96) / 54 + 3
    eye = [m.add_v(p) for p in [(front(104), -60, 104), (front(104), 60, 104), (front(144), 48, 144), (front(144), -48, 144)]]
    m.face(4, eye)
    return m, [DARK, RED, GREY, LIGHT, BLACK]


# Small enemies -------------------------------------------------------------
# Each about 180 across, the size of the hit box, and each its own outline
# seen from ahead and above.

def plate(m, mat, poly, z0, z1, top_scale=1.0):
    """A flat piece of a convex outline in x, y, from z0 to z1."""
    stack(m, mat, 'z', poly, [(z0, 1.0), (z1, top_scale)])


def beam(p0, p1, width):
    """The outline of a bar from p0 to p1 in x, y."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    k = width / 2 / math.hypot(dx, dy)
    nx, ny = -dy * k, dx * k
    return [(p0[0] + nx, p0[1] + ny), (p1[0] + nx, p1[1] + ny), (p1[0] - nx, p1[1] - ny), (p0[0] - nx, p0[1] - ny)]


def fin_pair_x(m, mat, outline, angle):
    """Two-sided fins standing out from the x axis at an angle about it and
    at its mirror: outline in (x, distance from the axis)."""
    for a in (angle, math.pi - angle):
        c, s_ = math.cos(a), math.sin(a)
        idx = [m.add_v((x, r * c, r * s_)) for x, r in outline]
        m.face(mat, idx)
        m.face(mat, idx[::-1])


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


SMALL_HIT_BOX = 90.0


def colours(cols, build):
    """A small enemy in its colours, scaled to lie within its hit box
    across the field (x and y), as the ending's cast needs."""
    def both():
        m = build()
        reach = max(max(abs(x), abs(y)) for x, y, _ in m.v)
        k = min(1.0, SMALL_HIT_BOX / reach)
        m.v = [(x * k, y * k, z * k) for x, y, z in m.v]
        return m, cols
    return both


DESIGNS = [
    ('FLASH_BOM_PANEL', panel(BOLT, BLUE, WHITE)),
    ('POWER_BOM_PANEL', panel(ARROW, PANEL_RED, WHITE)),
    ('SIDE_BOM_PANEL', panel(SIDES, GREEN, WHITE)),
    ('BONUS_PANEL', panel(COIN, GOLD, WHITE)),
    ('1UP_PANEL', panel(PLUS, PURPLE, WHITE)),
    ('PS1', ps1),
    ('PS2', ps2),
    ('CA1', ca1),
    ('FIL', colours([DARK, OCHRE, ORANGE], fil)),
    ('TK', colours([GREY, DARK, RED], tk)),
    ('TK2', colours([GREY, DARK, RED, GOLD], tk2)),
    ('XF', colours([DARK, RED, ORANGE], xf)),
    ('VF', colours([LIGHT, GREEN, ORANGE], vf)),
    ('TF', colours([WHITE, RED, ORANGE], tf)),
]

DESIGNED = {name for name, _ in DESIGNS}


def main():
    for name, build in DESIGNS:
        mesh, cols = build()
        write_model(name, mesh, cols, name)


if __name__ == '__main__':
    main()
