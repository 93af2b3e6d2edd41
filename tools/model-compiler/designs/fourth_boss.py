"""The fourth boss."""
import math

from designs.shapes import *  # noqa: F401,F403

# Fourth boss ---------------------------------------------------------------
# A star fortress: a domed hub with four bent blades reaching to its
# corners, the front pair swept forward as pincers, the rear pair back as
# wings. Material 1 is the glow the fight pulses from black to magenta: the
# crystal over the hub, the hub's crown and the veins along the blades'
# backs, all turned up and forward where the stage camera sees them.

HULL = (192, 130, 214, 1.0)
GLOW = (255, 0, 255, 1.0)
REACH = 259.3  # the blade tips, the model's farthest points


def _blade(m, angle, sweep):
    """A blade from inside the hub out to a tip at REACH, its diamond
    section narrowing at a knee; sweep turns the knee about the hub
    (radians), which bends the blade. The tip stays on the diagonal, at the
    corner of the boss's hit box."""
    def at(dist, turn, across, z):
        a = angle + turn
        d = (math.cos(a), math.sin(a))
        p = (-d[1], d[0])
        return m.add_v((dist * d[0] + across * p[0], dist * d[1] + across * p[1], z))

    def section(dist, turn, half, top, bottom):
        return [at(dist, turn, half, 0), at(dist, turn, 0, top), at(dist, turn, -half, 0), at(dist, turn, 0, bottom)]

    root = section(60, 0, 46, 56, -36)
    knee = section(165, sweep, 32, 34, -18)
    tip = at(REACH, 0, 0, 0)
    # Each side of the section is split in two triangles: the sections are
    # not similar, so their quads would not be flat.
    for i in range(4):
        j = (i + 1) % 4
        upper = i < 2  # the two faces from the ridge to the blade's edges
        m.face(1 if upper else 0, [root[i], root[j], knee[j]])
        m.face(0, [root[i], knee[j], knee[i]])
        m.face(0, [knee[i], knee[j], tip])


def pj1():
    m = Mesh()
    # Hub: an octagonal dome over a keel, its crown glowing.
    hub = ngon(8, 98)
    base = len(m.v)
    stack(m, 0, 'z', hub, [(0, 1.0), (58, 0.7)], caps=(False, False))
    crown = [base + 8 + i for i in range(8)]
    for piece in ([0, 1, 2, 3], [0, 3, 4, 7], [4, 5, 6, 7]):
        m.face(1, [crown[i] for i in piece])
    keel = m.add_v((0, 0, -84))
    for i in range(8):
        j = (i + 1) % 8
        m.face(0, [base + j, base + i, keel])
    # The crystal floating over the crown: a six-sided double point.
    gem = ngon(6, 42, phase=0)
    g = [m.add_v((u, v, 104)) for u, v in gem]
    top = m.add_v((0, 0, 182))
    low = m.add_v((0, 0, 62))
    for i in range(6):
        j = (i + 1) % 6
        m.face(1, [g[i], g[j], top])
        m.face(1, [g[j], g[i], low])
    # Pincers forward, wings back.
    for sy in (1, -1):
        _blade(m, sy * math.pi / 4, sy * 0.24)
        _blade(m, sy * 3 * math.pi / 4, -sy * 0.18)
    # A prow under the crystal points at the ship.
    spike(m, 0, 'x', ngon(6, 30, 22), 86, (168, 0, 10), centre=(0, 10), cap=False)
    return m, [HULL, GLOW]


DESIGNS = [
    ('PJ1', pj1),
]
