"""The enemies' shots and beams."""
import math

from designs.shapes import *  # noqa: F401,F403

# Enemy fire is hot pink, red and amber, so it stands apart from the
# player's yellow shot and every enemy's hull on the black field. Each shot
# is a shallow tent: two faces that both turn up toward the stage camera,
# lit differently, so a spinning one flickers.

BULLET_PINK = (254, 62, 182, 1.0)
LASER_RED = (255, 2, 2, 1.0)
SEEKER_AMBER = (255, 175, 20, 1.0)
SEEKER_RED = (230, 30, 40, 1.0)
BEAM_WHITE = (250, 250, 255, 1.0)
BEAM_CYAN = (60, 210, 255, 1.0)


def tent(m, mat, ends, sides):
    """Two faces on a ridge from ends[0] to ends[1] (x, z), down to the side
    points (x, half width, z)."""
    (x0, z0), (x1, z1) = ends
    xs, w, zs = sides
    front, back = m.add_v((x0, 0, z0)), m.add_v((x1, 0, z1))
    left, right = m.add_v((xs, w, zs)), m.add_v((xs, -w, zs))
    m.face(mat, [front, left, back])
    m.face(mat, [front, back, right])


def missile1():
    """The plain bullet: a pink diamond that spins about its height."""
    m = Mesh()
    tent(m, 0, [(20.6, 4), (-20.6, 4)], (0, 15, 0))
    return m, [BULLET_PINK]


def missile2():
    """The laser bolt: a long red needle, its head (toward the ship, -x)
    the widest."""
    m = Mesh()
    tent(m, 0, [(105, 3), (-105, 3)], (-55, 11, 0))
    return m, [LASER_RED]


def missile3():
    """The seeker: a long eight-faced crystal, amber and red faces in turn,
    flickering as it spins."""
    m = Mesh()
    tip, tail = m.add_v((40, 0, 0)), m.add_v((-40, 0, 0))
    ring = [m.add_v((0, 19 * math.cos(a), 14 * math.sin(a))) for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    for i in range(4):
        j = (i + 1) % 4
        m.face(i % 2, [ring[i], ring[j], tip])
        m.face((i + 1) % 2, [ring[j], ring[i], tail])
    return m, [SEEKER_AMBER, SEEKER_RED]


BEAM_LENGTH = 1700.0
BEAM_DROP = 160.0  # it leaves the eye above the field and reaches it at the ship's end


def missile4():
    """The beam: an eight-sided shaft from the eye (at the origin) along +x,
    which the game turns toward the ship. It widens to the hundred either
    side of the middle line where it destroys the ship: a white-hot core
    along the top, cyan flanks."""
    m = Mesh()
    ring = ngon(8, 1.0, 0.7)
    top = lambda band, i: 0 if i == 1 else 1  # noqa: E731
    stack(m, (top, 1, 0), 'x', ring, [(0, 24), (BEAM_LENGTH, 100, 0, -BEAM_DROP)])
    return m, [BEAM_WHITE, BEAM_CYAN]


DESIGNS = [
    ('MISSILE1', missile1),
    ('MISSILE2', missile2),
    ('MISSILE3', missile3),
    ('MISSILE4', missile4),
]
