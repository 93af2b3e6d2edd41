"""The explosion frames."""
import math

from designs.shapes import Mesh

# Nine frames of 100 ms. Four fat puffs of fire packed round the centre
# fill the blast's radius from any side: a white-hot flash, then yellow and
# orange held over most of the blast, then the puffs loosen and drift apart
# as grey smoke. Each frame is scaled so its farthest corner lies on its
# radius.

RADII = [30.0, 52.0, 71.5, 88.0, 101.3, 111.6, 118.2, 121.4, 118.6]
COLOURS = [(255, 255, 250, 1.0), (255, 240, 110, 1.0), (255, 210, 60, 1.0), (255, 175, 45, 1.0), (255, 150, 25, 1.0),
           (250, 125, 20, 1.0), (225, 115, 45, 0.0), (160, 150, 140, 0.0), (120, 118, 115, 0.0)]
# Where the shards fly: azimuth and elevation in degrees, spread so that
# from above they part in four directions.
SHARDS = [(25, 30), (115, -20), (205, 25), (295, -30)]


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def shard(m, direction, t, spin):
    """A tetrahedron on the direction: its broad base near the centre, so the
    four overlap into one ball of fire, its point outward; as the blast
    cools it moves out, rounds off and tilts away as it tumbles."""
    d = unit(direction)
    e1 = unit(cross(d, (0, 0, 1)) if abs(d[2]) < 0.9 else cross(d, (1, 0, 0)))
    e2 = cross(d, e1)
    centre = 0.15 + 0.3 * t
    base = 0.78 - 0.22 * t
    reach = 1.0 - 0.3 * t
    tilt = math.radians(50 * t)
    pts = []
    for k in range(3):
        a = spin + 2 * math.pi * k / 3
        pts.append(tuple(centre * d[j] + base * (math.cos(a) * e1[j] + math.sin(a) * e2[j]) for j in range(3)))
    tip = tuple(reach * (math.cos(tilt) * d[j] + math.sin(tilt) * e1[j]) for j in range(3))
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
