#!/usr/bin/env python3
"""Writes the interim model set into resources/models: simple shapes built
from parts (fuselages, wings, fins, boxes, plates) with each model's counts,
materials and radius, and the model table. The models named in
make_models.py's DESIGNED are skipped: that script writes them."""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'models')


class Mesh:
    def __init__(self):
        self.v = []
        self.f = []  # (material, [indices])

    def add_v(self, p):
        self.v.append(tuple(float(c) for c in p))
        return len(self.v) - 1

    def face(self, mat, idx):
        self.f.append((mat, list(idx)))


def ring(cx, r_y, r_z, k, phase=0.0):
    """k points around the x axis at x = cx."""
    pts = []
    for i in range(k):
        a = phase + 2 * math.pi * i / k
        pts.append((cx, r_y * math.cos(a), r_z * math.sin(a)))
    return pts


def xform(p, origin, scale, mirror_y=False):
    x, y, z = p
    if mirror_y:
        y = -y
    return (origin[0] + x * scale[0], origin[1] + y * scale[1], origin[2] + z * scale[2])


# Every part is built in a unit box around its own origin and placed by
# (origin, scale, mirror). Windings are outward (counter-clockwise seen from
# outside); mirrored parts reverse their windings.

def part_faces(m, mat, faces, base, mirror):
    for idx in faces:
        idx = [base + i for i in idx]
        if mirror:
            idx = idx[::-1]
        m.face(mat, idx)


def add_part(m, kind, mat, origin, scale, mirror=False):
    pts, faces = PARTS[kind][2]()
    base = len(m.v)
    for p in pts:
        m.add_v(xform(p, origin, scale, mirror))
    part_faces(m, mat, faces, base, mirror)


def bipyramid(k):
    def build():
        pts = [(1, 0, 0), (-1, 0, 0)] + [p for p in ring(0, 0.3, 0.3, k, math.pi / 2)]
        faces = []
        for i in range(k):
            a, b = 2 + i, 2 + (i + 1) % k
            faces.append([0, a, b])
            faces.append([1, b, a])
        return pts, faces
    return build


def prism(k, capped=True, taper=1.0, inward=False):
    def build():
        pts = ring(1, 0.5 * taper, 0.5 * taper, k, math.pi / k) + ring(-1, 0.5, 0.5, k, math.pi / k)
        faces = []
        for i in range(k):
            a, b = i, (i + 1) % k
            q = [a, k + a, k + b, b]
            faces.append(q[::-1] if inward else q)
        if capped:
            faces.append(list(range(k)))
            faces.append([k + i for i in range(k)][::-1])
        return pts, faces
    return build


def pyramid(k):
    def build():
        pts = [(1, 0, 0)] + ring(-1, 0.5, 0.5, k, math.pi / k)
        faces = [[0, 1 + i, 1 + (i + 1) % k] for i in range(k)]
        faces.append([1 + i for i in range(k)][::-1])
        return pts, faces
    return build


def plate(k, two_sided):
    """A flat k-gon in the xy plane (normal +z), long along x."""
    def build():
        pts = [(math.cos(2 * math.pi * i / k + math.pi / k), 0.5 * math.sin(2 * math.pi * i / k + math.pi / k), 0) for i in range(k)]
        faces = [list(range(k))]
        if two_sided:
            faces.append(list(range(k))[::-1])
        return pts, faces
    return build


def fin(two_sided):
    """A swept triangle standing in the xz plane."""
    def build():
        pts = [(0.6, 0, 0), (-1, 0, 0), (-1, 0, 1)]
        faces = [[0, 2, 1]]
        if two_sided:
            faces.append([0, 1, 2])
        return pts, faces
    return build


def wing():
    """A swept wing as a flat two-sided quad reaching out to +y."""
    def build():
        pts = [(0.5, 0, 0), (-0.6, 1, 0), (-1, 1, 0), (-1, 0, 0)]
        return pts, [[0, 3, 2, 1], [0, 1, 2, 3]]
    return build


def tetra():
    def build():
        pts = [(1, 0, -0.35), (-0.5, 0.87, -0.35), (-0.5, -0.87, -0.35), (0, 0, 1)]
        return pts, [[0, 2, 1], [0, 1, 3], [1, 2, 3], [2, 0, 3]]
    return build


PARTS = {
    # name: (vertices, faces, builder)
    'wing': (4, 2, wing()),
    'fin2': (3, 2, fin(True)),
    'fin1': (3, 1, fin(False)),
    'plate4': (4, 1, plate(4, False)),
    'plate4x2': (4, 2, plate(4, True)),
    'plate5': (5, 1, plate(5, False)),
    'plate6': (6, 1, plate(6, False)),
    'plate6x2': (6, 2, plate(6, True)),
    'plate8x2': (8, 2, plate(8, True)),
    'tetra': (4, 4, tetra()),
    'pyr4': (5, 5, pyramid(4)),
    'pyr5': (6, 6, pyramid(5)),
    'bip3': (5, 6, bipyramid(3)),
    'bip4': (6, 8, bipyramid(4)),
    'bip5': (7, 10, bipyramid(5)),
    'bip6': (8, 12, bipyramid(6)),
    'bip8': (10, 16, bipyramid(8)),
    'bip10': (12, 20, bipyramid(10)),
    'bip12': (14, 24, bipyramid(12)),
    'prism3': (6, 5, prism(3)),
    'box': (8, 6, prism(4)),
    'prism5': (10, 7, prism(5)),
    'prism6': (12, 8, prism(6)),
    'prism8': (16, 10, prism(8)),
    'pod6': (12, 8, prism(6, taper=0.5)),
    'tube6': (12, 6, prism(6, capped=False)),
}

FILLERS = ['fin2', 'fin1', 'plate4', 'plate4x2', 'plate5', 'plate6', 'plate6x2', 'plate8x2',
           'tetra', 'pyr4', 'pyr5', 'bip3', 'bip4', 'bip5', 'bip6', 'bip8', 'bip10', 'prism3', 'box', 'pod6', 'tube6']


def solve(dv, df, depth=7):
    """Fewest filler parts, as symmetric pairs or centre singles, that add
    exactly dv vertices and df faces."""
    best = None
    options = []
    for name in FILLERS:
        v, f, _ = PARTS[name]
        options.append((name, False, v, f))
        options.append((name, True, 2 * v, 2 * f))
    options.sort(key=lambda o: -o[2])

    def dfs(dv, df, start, chosen):
        nonlocal best
        if dv == 0 and df == 0:
            if best is None or len(chosen) < len(best):
                best = list(chosen)
            return
        if dv <= 0 or df <= 0 or len(chosen) >= depth:
            return
        if best is not None and len(chosen) + 1 >= len(best):
            return
        for i in range(start, len(options)):
            o = options[i]
            if o[2] <= dv and o[3] <= df:
                chosen.append(o)
                dfs(dv - o[2], df - o[3], i, chosen)
                chosen.pop()

    dfs(dv, df, 0, [])
    if best is None:
        raise SystemExit(f'no parts for {dv} vertices, {df} faces')
    return best


def place_fillers(m, fillers, mats, length, span):
    """Pairs go out along the wings and back along the body; singles sit
    on the centre line, above and below."""
    pair_i = single_i = 0
    for n, (name, pair, _, _) in enumerate(fillers):
        mat = mats[n % len(mats)]
        if pair:
            x = 0.3 * length - 0.35 * length * (pair_i % 4)
            y = span * (0.35 + 0.25 * (pair_i // 2 % 3))
            s = (0.3 * length, 0.18 * span, 0.12 * span)
            add_part(m, name, mat, (x, y, -0.05 * span), s)
            add_part(m, name, mat, (x, -y, -0.05 * span), s, mirror=True)
            pair_i += 1
        else:
            z = (0.25 + 0.15 * single_i) * span * (1 if single_i % 2 == 0 else -1)
            s = (0.35 * length, 0.12 * span, 0.2 * span)
            add_part(m, name, mat, (-0.4 * length + 0.2 * length * (single_i // 2), 0, z), s)
            single_i += 1


def fill_to(m, V, F, mats, length, span):
    dv, df = V - len(m.v), F - len(m.f)
    if dv or df:
        place_fillers(m, solve(dv, df), mats, length, span)


# Shapes -------------------------------------------------------------------

def ship(V, F, mats, length=1.0, span=0.8, body='bip6'):
    m = Mesh()
    add_part(m, body, mats[0], (0, 0, 0), (length, 0.8 * span, 0.6 * span))
    add_part(m, 'wing', mats[1 % len(mats)], (-0.1 * length, 0.12 * span, 0), (0.7 * length, span, 1))
    add_part(m, 'wing', mats[1 % len(mats)], (-0.1 * length, -0.12 * span, 0), (0.7 * length, span, 1), mirror=True)
    add_part(m, 'fin2', mats[2 % len(mats)], (-0.55 * length, 0, 0.1 * span), (0.45 * length, 1, 0.45 * span))
    fill_to(m, V, F, mats[1:] or mats, length, span)
    return m


def bolt(V, F, mats, length=1.0, width=0.2, body=None):
    m = Mesh()
    body = body or {(4, 2): 'plate4x2', (6, 8): 'bip4', (16, 10): 'prism8', (8, 12): 'bip6'}.get((V, F), 'bip4')
    add_part(m, body, mats[0], (0, 0, 0), (length, width, width))
    fill_to(m, V, F, mats, length, 2 * width)
    return m


def panel(V, F, mats):
    """An item panel: a thin tile facing along x with an emblem on both faces."""
    m = Mesh()
    add_part(m, 'box', mats[0], (0, 0, 0), (0.12, 1.6, 1.6))
    base = len(m.v)
    for sx in (1, -1):
        q = [(0.13 * sx, -0.35, -0.35), (0.13 * sx, 0.35, -0.35), (0.13 * sx, 0.35, 0.35), (0.13 * sx, -0.35, 0.35)]
        for p in q:
            m.add_v(p)
    # Emblems face +x and -x.
    m.face(mats[1 % len(mats)], [base + 0, base + 1, base + 2, base + 3])
    m.face(mats[1 % len(mats)], [base + 7, base + 6, base + 5, base + 4])
    fill_to(m, V, F, mats, 0.2, 0.8)
    return m


def shards(V, F, mats, seed):
    """Explosion: tetrahedral shards flung out from the centre."""
    m = Mesh()
    n = V // 4
    for i in range(n):
        a = 2 * math.pi * (i + 0.3 * seed) / n
        e = 0.6 * math.sin(seed + 2 * i)
        c = (0.6 * math.cos(a) * math.cos(e), 0.6 * math.sin(a) * math.cos(e), 0.6 * math.sin(e))
        add_part(m, 'tetra', mats[0], c, (0.35, 0.35, 0.35))
    return m


def box(V, F, mats, size=(1, 1, 1)):
    m = Mesh()
    add_part(m, 'box', mats[0], (0, 0, 0), size)
    fill_to(m, V, F, mats, size[0], size[1])
    return m


def tube(V, F, mats):
    """A tube segment seen from inside: an 11-sided open tube facing inward
    and a strip of red lights along its floor."""
    m = Mesh()
    k = 11
    pts = ring(1, 1, 1, k, math.pi / 2) + ring(-1, 1, 1, k, math.pi / 2)
    for p in pts:
        m.add_v(p)
    for i in range(k):
        a, b = i, (i + 1) % k
        m.face([0, 1, 3][i % 3], [b, k + b, k + a, a])
    base = len(m.v)
    for p in [(0.9, 0.15, -0.93), (-0.9, 0.15, -0.93), (-0.9, -0.15, -0.93), (0.9, -0.15, -0.93)]:
        m.add_v(p)
    m.face(2, [base, base + 1, base + 2, base + 3])
    return m


def wall(V, F, mats):
    m = Mesh()
    add_part(m, 'box', mats[0], (0, 0, 0), (0.1, 1, 1))
    fill_to(m, V, F, mats, 0.3, 1.0)
    return m


def frustum(V, F, mats, k=8):
    """A pylon: an open-bottomed tapering column standing on z = 0."""
    m = Mesh()
    lo = ring(0, 0.5, 0.5, k)
    hi = ring(0, 0.25, 0.25, k)
    for p in lo:
        m.add_v((p[1], p[2], 0.0))
    for p in hi:
        m.add_v((p[1], p[2], 3.0))
    for i in range(k):
        a, b = i, (i + 1) % k
        m.face(mats[i % 2], [a, b, k + b, k + a])
    m.face(mats[0], [k + i for i in range(k)])
    return m


# The opening stretches every streak to 3000 long, so they are stored at that
# length: the radius then holds the streaks the film draws.
STREAK_HALF_LENGTH, STREAK_HALF_WIDTH = 1500.0, 2.0


def streak(V, F, mats):
    m = Mesh()
    x, z = STREAK_HALF_LENGTH, STREAK_HALF_WIDTH
    for p in [(x, 0, z), (x, 0, -z), (-x, 0, -z), (-x, 0, z)]:
        m.add_v(p)
    # Vertices 0 and 1 lead, 2 and 3 trail: the opening stretches x alone.
    m.face(0, [0, 1, 2, 3])
    m.face(0, [3, 2, 1, 0])
    return m


def single_part(kind):
    def build(V, F, mats):
        m = Mesh()
        add_part(m, kind, mats[0], (0, 0, 0), (1, 1, 1))
        return m
    return build


def structure(V, F, mats):
    """A long station: a spine with decks and towers."""
    m = Mesh()
    add_part(m, 'prism6', mats[0], (0, 0, 0), (1, 0.08, 0.06))
    add_part(m, 'box', mats[1], (0.3, 0, 0.05), (0.25, 0.2, 0.02))
    add_part(m, 'box', mats[1], (-0.4, 0, 0.05), (0.2, 0.25, 0.02))
    add_part(m, 'pyr4', mats[3], (0.95, 0, 0), (0.1, 0.1, 0.1))
    fill_to(m, V, F, [1, 2, 3], 0.5, 0.2)
    return m


# Colours are (r, g, b, specular).
WHITE = (230, 230, 240, 1.0)
GREY = (140, 140, 150, 0.0)
DARK = (70, 70, 90, 0.0)
RED = (220, 40, 30, 1.0)
ORANGE = (250, 140, 20, 0.0)
YELLOW = (250, 230, 60, 0.0)
GREEN = (60, 200, 80, 1.0)
BLUE = (50, 90, 220, 1.0)
CYAN = (60, 200, 220, 0.0)
PURPLE = (150, 60, 200, 1.0)
MAGENTA = (255, 0, 255, 0.0)
BLACK = (0, 0, 0, 1.0)
BOXBLUE = (147, 198, 227, 0.0)


def fighter(span=0.8, body='bip6'):
    return lambda V, F, mats: ship(V, F, mats, 1.0, span, body)


def shard_set(seed):
    return lambda V, F, mats: shards(V, F, mats, seed)


def panel_colours(c):
    return [c, WHITE]


EXPLODE_RADII = [30.0, 52.0, 71.5, 88.0, 101.3, 111.6, 118.2, 121.4, 118.6]

# name, builder, vertices, faces, materials (colours), radius
TABLE = [
    ('PELIKOR', fighter(0.75), 34, 24, [WHITE, BLUE, RED], 149.0),
    ('SHOT', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.08), 4, 2, [YELLOW], 60.8),
    ('POWER_BOM', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.7, 'bip6'), 8, 12, [RED], 40.0),
    ('SIDE_BOM', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.3, 'bip4'), 12, 12, [GREEN, WHITE], 45.0),
    ('TK2', fighter(0.9, 'prism5'), 26, 22, [YELLOW, DARK, RED], 115.0),
    ('MISSILE1', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.4), 4, 2, [ORANGE], 21.0),
] + [('EXPLODE%d' % (i + 1), shard_set(i), 16, 16, [ORANGE], EXPLODE_RADII[i]) for i in range(9)] + [
    ('FLASH_BOM_PANEL', panel, 16, 8, panel_colours(YELLOW), 113.2),
    ('POWER_BOM_PANEL', panel, 16, 8, panel_colours(RED), 113.2),
    ('SIDE_BOM_PANEL', panel, 16, 8, panel_colours(GREEN), 113.2),
    ('BONUS_PANEL', panel, 20, 10, panel_colours(BLUE), 113.2),
    ('1UP_PANEL', panel, 20, 12, panel_colours(PURPLE), 113.2),
    ('FIL', fighter(1.0, 'bip5'), 24, 20, [GREY, BLUE, RED], 110.0),
    ('TK', fighter(0.9, 'prism5'), 26, 22, [GREY, DARK, RED], 115.0),
    ('XF', fighter(1.2, 'bip4'), 20, 18, [DARK, RED, WHITE], 105.0),
    ('VF', fighter(0.7, 'bip6'), 24, 22, [GREEN, GREY, WHITE], 110.0),
    ('HF', fighter(1.1, 'prism6'), 30, 24, [BLUE, GREY, YELLOW], 120.0),
    ('TF', fighter(0.8, 'bip5'), 22, 20, [RED, GREY, WHITE], 110.0),
    ('TB', fighter(0.9, 'box'), 24, 16, [DARK, ORANGE, RED], 120.0),
    ('QB', fighter(1.0, 'prism6'), 28, 22, [PURPLE, GREY, WHITE], 120.0),
    ('PS1', fighter(1.3, 'prism8'), 48, 34, [GREY, RED, DARK], 240.0),
    ('PS2', fighter(0.6, 'bip4'), 18, 16, [GREY, RED, DARK], 110.0),
    ('KP1', fighter(1.2, 'prism8'), 44, 30, [DARK, CYAN, RED], 220.0),
    ('KP2', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.4, 'prism6'), 16, 12, [CYAN, WHITE], 70.0),
    ('KP3', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.6, 'bip6'), 8, 12, [DARK, RED], 45.0),
    ('SK1A', fighter(1.0, 'prism8'), 40, 30, [GREEN, DARK, RED], 230.0),
    ('SK2A', lambda V, F, mats: box(V, F, mats, (0.8, 0.8, 0.6)), 16, 12, [GREEN, DARK], 80.0),
    ('SK3A', fighter(0.8, 'bip6'), 22, 20, [GREEN, DARK, RED], 95.0),
    ('SK1B', fighter(1.0, 'prism8'), 40, 30, [YELLOW, DARK, RED], 230.0),
    ('SK2B', lambda V, F, mats: box(V, F, mats, (0.8, 0.8, 0.6)), 16, 12, [YELLOW, DARK], 80.0),
    ('SK3B', fighter(0.8, 'bip6'), 22, 20, [YELLOW, DARK, RED], 95.0),
    ('SK1C', fighter(1.0, 'prism8'), 40, 30, [RED, DARK, YELLOW], 230.0),
    ('SK2C', lambda V, F, mats: box(V, F, mats, (0.8, 0.8, 0.6)), 16, 12, [RED, DARK], 80.0),
    ('SK3C', fighter(0.8, 'bip6'), 22, 20, [RED, DARK, YELLOW], 95.0),
    ('SK1D', fighter(1.0, 'prism8'), 40, 30, [GREY, DARK, WHITE], 230.0),
    ('SK2D', lambda V, F, mats: box(V, F, mats, (0.8, 0.8, 0.6)), 16, 12, [GREY, DARK], 80.0),
    ('SK3D', fighter(0.8, 'bip6'), 22, 20, [GREY, DARK, WHITE], 95.0),
    ('PJ1', fighter(1.1, 'bip12'), 68, 85, [GREY, MAGENTA], 259.3),
    ('CA1', fighter(1.0, 'prism8'), 46, 40, [DARK, RED, GREY, WHITE, BLACK], 200.0),
    ('CA2', fighter(0.8, 'prism6'), 24, 18, [DARK, RED, GREY], 130.0),
    ('CA3', fighter(0.8, 'prism6'), 24, 18, [DARK, ORANGE, GREY], 130.0),
    ('CA4', fighter(0.7, 'prism5'), 22, 16, [DARK, RED, GREY], 130.0),
    ('CA5', fighter(0.7, 'prism5'), 22, 16, [DARK, ORANGE, GREY], 130.0),
    ('CA6', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.5, 'bip4'), 6, 8, [RED], 20.0),
    ('MISSILE2', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.08), 4, 2, [RED], 105.0),
    ('MISSILE3', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.3, 'bip4'), 6, 8, [ORANGE], 30.0),
    ('MISSILE4', lambda V, F, mats: bolt(V, F, mats, 1.0, 0.012, 'prism8'), 16, 10, [CYAN], 1700.0),
    ('MODEL55', tube, 26, 12, [GREY, DARK, (255, 0, 0, 1.0), WHITE], 400.0),
    ('MODEL56', wall, 24, 11, [DARK, GREY, RED], 400.0),
    ('MODEL57', single_part('plate4'), 4, 1, [ORANGE], 60.0),
    ('MODEL58', lambda V, F, mats: box(V, F, mats, (1, 1, 0.6)), 8, 6, [BOXBLUE], 80.0),
    ('MODEL59', lambda V, F, mats: box(V, F, mats, (1, 1, 0.6)), 8, 6, [BOXBLUE], 80.0),
    ('MODEL60', lambda V, F, mats: box(V, F, mats, (1, 1, 0.2)), 8, 6, [GREY], 80.0),
    ('MODEL61', structure, 59, 46, [GREY, DARK, WHITE, RED], 7278.0),
    ('MODEL62', frustum, 16, 9, [GREY, RED], 420.0),
    ('MODEL63', streak, 4, 2, [WHITE], math.hypot(STREAK_HALF_LENGTH, STREAK_HALF_WIDTH)),
    ('MODEL64', single_part('tetra'), 4, 4, [ORANGE], 8.0),
]


# Counts that the game states; the rest may move to the nearest that the
# parts can make.
FIXED_COUNTS = {'PELIKOR', 'SHOT', 'MISSILE1', 'MISSILE2', 'MISSILE3', 'MISSILE4', 'PJ1',
                'MODEL55', 'MODEL56', 'MODEL57', 'MODEL58', 'MODEL59', 'MODEL61', 'MODEL62',
                'MODEL63', 'MODEL64'} | {'EXPLODE%d' % i for i in range(1, 10)}
NUDGES = sorted(((dv, df) for dv in range(0, 6) for df in range(-4, 5)), key=lambda d: abs(d[0]) + abs(d[1]))


def write_model(name, mesh, cols, header, scale=1.0):
    """The OBJ and its material library, as the model compiler reads them."""
    with open(os.path.join(OUT, name + '.mtl'), 'w') as f:
        f.write(f'# {header}\n')
        for i, (r, g, b, specular) in enumerate(cols):
            f.write(f'newmtl m{i}\nKd {r / 255:.6f} {g / 255:.6f} {b / 255:.6f}\nKs {specular:.1f} {specular:.1f} {specular:.1f}\n')
    with open(os.path.join(OUT, name + '.obj'), 'w') as f:
        f.write(f'# {header}\nmtllib {name}.mtl\n')
        for x, y, z in mesh.v:
            f.write(f'v {x * scale:.4f} {y * scale:.4f} {z * scale:.4f}\n')
        current = None
        for mat, idx in mesh.f:
            if mat != current:
                f.write(f'usemtl m{mat}\n')
                current = mat
            f.write('f ' + ' '.join(str(i + 1) for i in idx) + '\n')


def write(name, mesh, cols, radius):
    far = max(math.sqrt(x * x + y * y + z * z) for x, y, z in mesh.v)
    write_model(name, mesh, cols, f'{name}: interim geometry', radius / far)


def main():
    # Models with a design of their own are written by make_models.py.
    from make_models import DESIGNED
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'table.txt'), 'w') as f:
        f.write('# The model table in order: one model file per line.\n')
        for name, *_ in TABLE:
            f.write(name + '\n')
    for name, build, V, F, cols, radius in TABLE:
        if name in DESIGNED:
            continue
        mats = list(range(len(cols)))
        mesh = None
        fixed = name in FIXED_COUNTS
        for dv, df in ([(0, 0)] if fixed else NUDGES):
            try:
                mesh = build(V + dv, F + df, mats)
                break
            except SystemExit:
                continue
        if mesh is None:
            raise SystemExit(f'{name}: no parts for {V} vertices, {F} faces')
        V, F = len(mesh.v), len(mesh.f)
        assert len(mesh.v) == V and len(mesh.f) == F, (name, len(mesh.v), len(mesh.f))
        write(name, mesh, cols, radius)


if __name__ == '__main__':
    main()
