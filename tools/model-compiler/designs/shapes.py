"""The solids and colours the designs are built from, in the game's own
units. Axes as the game uses them: +x is the nose (an enemy at heading 2048
turns it toward the ship and the stage camera), +y the left, +z up. Faces
wind counter-clockwise seen from outside."""
import math


class Mesh:
    """Vertices and faces as the OBJ file lists them."""

    def __init__(self):
        self.v = []
        self.f = []  # (material, [indices])

    def add_v(self, p):
        self.v.append(tuple(float(c) for c in p))
        return len(self.v) - 1

    def face(self, mat, idx):
        self.f.append((mat, list(idx)))

# Colours are (r, g, b, specular). The shared body colours are fitted to the
# halftone palette: at the shades their faces take in play their channels
# land on or near its levels (multiples of 51), so the palette display fills
# a body solid rather than dithering it into a mesh; a channel at 0 is exact
# at every shade.
WHITE = (255, 255, 255, 1.0)
LIGHT = (185, 191, 208, 1.0)
GREY = (119, 120, 137, 1.0)
DARK = (61, 58, 78, 0.0)
RED = (201, 1, 1, 1.0)
DEEPRED = (150, 20, 25, 0.0)
ORANGE = (255, 127, 3, 0.0)
# Tile colours carry no highlight: a shine would wash them out toward the
# white of the marks.
GOLD = (255, 160, 1, 0.0)
BLUE = (1, 126, 252, 0.0)
GREEN = (1, 160, 54, 0.0)
PURPLE = (160, 50, 210, 0.0)
PANEL_RED = (250, 4, 4, 0.0)
BLACK = (0, 0, 0, 1.0)
OCHRE = (241, 182, 61, 1.0)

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
