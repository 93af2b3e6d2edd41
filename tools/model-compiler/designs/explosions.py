"""The explosion frames."""
import math

from designs.shapes import Mesh

# Nine frames of 100 ms. Four shards start as long rays of a white-hot star
# and fly apart as tumbling chunks, cooling through yellow and orange to a
# smoky red; each frame has its own colour, so the blast cools as it grows.
# Each frame is scaled so its farthest corner lies on its radius.

RADII = [30.0, 52.0, 71.5, 88.0, 101.3, 111.6, 118.2, 121.4, 118.6]
COLOURS = [(255, 250, 230, 1.0), (255, 240, 170, 1.0), (255, 205, 90, 1.0), (255, 150, 40, 1.0), (255, 115, 30, 1.0),
           (245, 85, 30, 1.0), (225, 60, 30, 1.0), (190, 45, 30, 0.0), (140, 40, 35, 0.0)]
# Where the shards fly: azimuth and elevation in degrees, spread so that
# from above they part in four directions.
SHARDS = [(25, 30), (115, -20), (205, 25), (295, -30)]


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def shard(m, direction, t, spin):
    """A tetrahedron on the direction: its base at the shard's centre, its
    point outward, tilting away as it tumbles."""
    d = unit(direction)
    e1 = unit(cross(d, (0, 0, 1)) if abs(d[2]) < 0.9 else cross(d, (1, 0, 0)))
    e2 = cross(d, e1)
    centre = 0.12 + 0.7 * t ** 0.8
    base = 0.34 - 0.16 * t
    reach = 0.9 * (1 - t) + 0.28 * t
    tilt = math.radians(130 * t)
    pts = []
    for k in range(3):
        a = spin + 2 * math.pi * k / 3
        pts.append(tuple(centre * d[j] + base * (math.cos(a) * e1[j] + math.sin(a) * e2[j]) for j in range(3)))
    tip = tuple(centre * d[j] + reach * (math.cos(tilt) * d[j] + math.sin(tilt) * e1[j]) for j in range(3))
    idx = [m.add_v(p) for p in pts + [tip]]
    mid = [sum(p[j] for p in pts + [tip]) / 4 for j in range(3)]
    for face in ([0, 1, 3], [1, 2, 3], [2, 0, 3], [0, 2, 1]):
        a, b, c = (m.v[idx[i]] for i in face)
        n = cross(tuple(b[j] - a[j] for j in range(3)), tuple(c[j] - a[j] for j in range(3)))
        out = sum(n[j] * (a[j] - mid[j]) for j in range(3))
        m.face(0, [idx[i] for i in (face if out > 0 else face[::-1])])


def frame(f):
    def build():
        m = Mesh()
        t = f / 8
        for i, (az, el) in enumerate(SHARDS):
            a, e = math.radians(az + 12 * f), math.radians(el)
            shard(m, (math.cos(a) * math.cos(e), math.sin(a) * math.cos(e), math.sin(e)), t, 0.9 * f + i)
        far = max(math.sqrt(sum(c * c for c in v)) for v in m.v)
        k = RADII[f] / far
        m.v = [tuple(c * k for c in v) for v in m.v]
        return m, [COLOURS[f]]
    return build


DESIGNS = [('EXPLODE%d' % (f + 1), frame(f)) for f in range(9)]
