"""The small enemies of the stages."""
import math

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


def outward(m, mat, idx, out):
    """A face whose normal points along out (flipped if wound the other way)."""
    a, b, c = (m.v[i] for i in idx[:3])
    e1 = [b[k] - a[k] for k in range(3)]
    e2 = [c[k] - a[k] for k in range(3)]
    n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
    m.face(mat, idx if sum(n[k] * out[k] for k in range(3)) > 0 else idx[::-1])


def hoop(m, mat, normal_angle, r_out, r_in, half, n=8):
    """A flat ring standing on the z axis, its plane's normal at an angle
    about z: a band of n straight segments with outer, inner and side faces."""
    nx, ny = math.cos(normal_angle), math.sin(normal_angle)
    tx, ty = -ny, nx  # across the ring, in the ground plane
    rows = []
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        c, s_ = math.cos(a), math.sin(a)
        row = []
        for r in (r_out, r_in):
            for w in (half, -half):
                row.append(m.add_v((nx * w + tx * r * c, ny * w + ty * r * c, r * s_)))
        rows.append((row, (tx * c, ty * c, s_)))
    for i in range(n):
        (a, da), (b, db) = rows[i], rows[(i + 1) % n]
        mid = tuple(da[k] + db[k] for k in range(3))
        outward(m, mat, [a[0], b[0], b[1], a[1]], mid)
        outward(m, mat, [a[2], a[3], b[3], b[2]], tuple(-c for c in mid))
        outward(m, mat, [a[0], a[2], b[2], b[0]], (nx, ny, 0))
        outward(m, mat, [a[1], b[1], b[3], a[3]], (-nx, -ny, 0))


def hf():
    """A gunship in an H: a cockpit pod between two tall gun slabs, each
    with a pair of cannon forward for its fan of shots."""
    m = Mesh()
    # Its face, a red sensor, is always turned to the ship.
    stack(m, (0, 0, 2), 'x', ngon(6, 26, 22), [(-62, 0.55), (-40, 1.0), (28, 1.0), (56, 0.45)])
    spike(m, 2, 'z', rect(-12, 30, -11, 11), 18, (0, 0, 36))
    box(m, 0, -26, 14, -66, 66, -7, 7)
    slab = [(-74, -18), (-74, 14), (-52, 40), (52, 40), (74, 14), (74, -18), (52, -44), (-52, -44)]
    for sy in (1, -1):
        stack(m, (1, 1, 1), 'y', slab, [(sy * 64, 1.0), (sy * 84, 0.92)][::sy])
        for z in (-34, 34):
            stack(m, (0, 0, 2), 'x', rect(-5, 5, -5, 5), [(40, 1.0), (84, 1.0)], centre=(sy * 74, z),
                  caps=(False, True))
    return m


def qb():
    """A gyro: a glowing core inside two crossed hoops, turning slowly."""
    m = Mesh()
    core = ngon(8, 34)
    stack(m, (lambda r, i: 2 if i % 2 == 0 else 1, 1, 1), 'z', core, [(-30, 0.4), (0, 1.0), (30, 0.4)])
    for a in (0, math.pi / 2):
        hoop(m, 0, a, 88, 74, 7)
    return m


def tb():
    """A whirligig: three curved vanes standing round a spindle, which
    sweep and flash as it spins."""
    m = Mesh()
    stack(m, (lambda r, i: 2 if r == 1 else 0, 0, 0), 'z', ngon(6, 24),
          [(-64, 0.25), (-14, 1.1), (14, 1.1), (52, 0.3)])
    spike(m, 2, 'z', ngon(6, 7), 52, (84, 0, 0), cap=False)
    lean = math.radians(28)
    for k in range(3):
        a = 2 * math.pi * k / 3
        base = len(m.v)
        # Built in the x, z plane, leant about its own length like a screw's
        # thread, then set round the spindle; the bright outer edge draws
        # a ring as it spins.
        stack(m, 1, 'y', [(-56, 16), (-70, 40), (-52, 58), (86, 55), (96, 40), (70, 16)], [(-3, 1.0), (3, 1.0)])
        stack(m, 2, 'y', [(-52, 58), (-40, 70), (84, 58), (86, 55)], [(-3, 1.0), (3, 1.0)])
        for i in range(base, len(m.v)):
            x, y, z = m.v[i]
            y, z = y * math.cos(lean) - z * math.sin(lean), y * math.sin(lean) + z * math.cos(lean)
            m.v[i] = (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a), z)
    return m

DESIGNS = [
    ('FIL', colours([DARK, OCHRE, ORANGE], fil)),
    ('TK', colours([GREY, DARK, RED], tk)),
    ('TK2', colours([GREY, DARK, RED, GOLD], tk2)),
    ('XF', colours([DARK, RED, ORANGE], xf)),
    ('VF', colours([LIGHT, GREEN, ORANGE], vf)),
    ('TF', colours([WHITE, RED, ORANGE], tf)),
    ('HF', colours([DARK, (60, 95, 175, 1.0), RED], hf)),
    ('QB', colours([LIGHT, (90, 40, 120, 0.0), (255, 70, 40, 0.0)], qb)),
    ('TB', colours([GREY, (48, 203, 219, 1.0), ORANGE], tb)),
]
