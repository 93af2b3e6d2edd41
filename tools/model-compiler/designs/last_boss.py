"""The last boss: its core, arms and escorts."""
import math

from designs.shapes import *  # noqa: F401,F403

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
    # A lens, pointed at its sides, that reads as an eye across the field.
    lens = [(-36, 104), (36, 104), (66, 124), (36, 144), (-36, 144), (-66, 124)]
    eye = [m.add_v((front(z), y, z)) for y, z in lens]
    m.face(4, eye)
    return m, [DARK, RED, GREY, LIGHT, BLACK]


# Arms -----------------------------------------------------------------------
# The arms hang off the core's shoulders in the y-z plane. At heading 2048,
# as the fight holds them, a segment's local +y is the world's -y, so each
# segment is built for the side it hangs on: out is the local direction away
# from the core (-1 for the segments on the world's +y side). An inner
# segment meets the core at 160 toward it and its outer segment at 100 away;
# an outer segment meets its inner one at 120 toward the core. Lasers leave
# from the elbows and the hands, ahead of the arm.

def _along_y(m, mats, poly, rings, out, centre=(0, 0)):
    """A stack along y given from the core outward."""
    rings = [(out * r[0],) + tuple(r[1:]) for r in rings]
    stack(m, mats, 'y', poly, sorted(rings), centre=centre)


def _joint(m, mat, out, y0, y1, radius, x=0):
    _along_y(m, mat, ngon(8, radius), [(y0, 1.0), (y1, 1.0)], out, centre=(0, x))


def inner_arm(out):
    def build():
        m = Mesh()
        # The upper arm: a heavy armoured limb, its back banded red.
        _along_y(m, (lambda r, i: 1 if (r, i) == (1, 1) else 2 if i in (1, 2) else 0, 0, 0),
                 ngon(6, 40, 48, phase=0), [(-150, 0.85), (-70, 1.0), (40, 0.9), (96, 0.72)], out)
        # The shoulder hub against the core and the elbow's knuckle.
        _joint(m, 2, out, -176, -128, 54)
        _joint(m, 2, out, 80, 120, 40)
        # A horn on the shoulder plate, leaning out.
        spike(m, 1, 'z', rect(-34, 30, -out * 130, -out * 40), 30, (140, -14, -out * 40))
        # The elbow's laser barrel, pointing at the ship.
        stack(m, (3, 3, 1), 'x', ngon(6, 15), [(20, 1.0), (68, 1.0), (80, 1.35)], centre=(out * 100, 0))
        return m, [DARK, RED, GREY, LIGHT]
    return build


def outer_arm(out):
    def build():
        m = Mesh()
        # The forearm: long and slender, carried behind the elbow.
        _along_y(m, (0, 0, 0), ngon(6, 22, 30, phase=0), [(-128, 1.0), (76, 0.8)], out, centre=(0, -34))
        _joint(m, 2, out, -138, -104, 30, x=-20)
        # The hand: a wedge head whose red pincer opens outward, its laser
        # between the jaws.
        _along_y(m, (2, 2, 2), rect(-34, 34, -84, 0), [(70, 1.0), (120, 0.85)], out)
        for z0, z1, tip in ((6, 30, 48), (-30, -6, -48)):
            spike(m, 1, 'y', rect(z0, z1, -54, -12), out * 108, (out * 182, tip, -16))
        stack(m, (3, 3, 1), 'x', ngon(6, 9), [(-4, 1.0), (36, 1.0)], centre=(out * 104, 0))
        return m, [DARK, RED, GREY, LIGHT]
    return build


# Escorts --------------------------------------------------------------------
# A small three-bladed drone round a red lens that shows both ways: it
# tumbles on its way to its station and lies pitched up there.

def ca6():
    m = Mesh()
    # The lens: a six-sided double point along x, so it shows either way.
    lens = [m.add_v((0, u, v)) for u, v in ngon(6, 15, phase=0)]
    ahead, behind = m.add_v((24, 0, 0)), m.add_v((-24, 0, 0))
    for i in range(6):
        j = (i + 1) % 6
        m.face(1, [lens[i], lens[j], ahead])
        m.face(1, [lens[j], lens[i], behind])
    # Three swept blades standing across the line of flight.
    for k in range(3):
        a = math.pi / 2 + 2 * math.pi * k / 3
        c, s_ = math.cos(a), math.sin(a)
        blade = [(r * c - t * s_, r * s_ + t * c) for r, t in [(6, -9), (34, -6), (50, 5), (22, 13), (6, 9)]]
        stack(m, (0, 2, 2), 'x', blade, [(-6, 1.0), (6, 0.85)])
    return m, [DARK, RED, GREY]


DESIGNS = [
    ('CA1', ca1),
    ('CA2', inner_arm(-1)),
    ('CA3', inner_arm(1)),
    ('CA4', outer_arm(-1)),
    ('CA5', outer_arm(1)),
    ('CA6', ca6),
]
