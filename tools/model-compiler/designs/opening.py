"""The opening's hangar and launch: the launch tube, the bay at its end with
its doors, cradles and catapults, the carrier outside with the pylons along
its deck, and the streaks and sparks of space.

The film places these models itself, so each is built around the point the
film puts it at. The tube runs along x with its floor at z -50; the fighters
launch toward +x along y 0."""
import math

from designs.shapes import *  # noqa: F401,F403

TUBE_RED = (255, 0, 0, 1.0)      # the film pulses its red from 127 to 255
BOX_BLUE = (147, 198, 227, 0.0)  # the cradles' and catapults' stored colour
WALL = (178, 184, 196, 1.0)
FLOOR = (96, 100, 116, 0.0)
STEEL = (140, 146, 160, 1.0)
HULL_GREY = (165, 170, 186, 0.0)
NIGHT = (34, 36, 48, 0.0)
LAMP = (245, 245, 250, 1.0)
HATCH = (250, 150, 30, 0.0)
SPARK = (255, 160, 40, 0.0)

FLOOR_Z = -50.0


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def facing(m, mat, idx, toward):
    """A face on existing vertices, wound so that it faces toward."""
    a, b, c = (m.v[i] for i in idx[:3])
    if dot(cross(sub(b, a), sub(c, a)), toward) < 0:
        idx = idx[::-1]
    m.face(mat, idx)


def panel(m, mat, corners, toward):
    """A flat piece on new corners, facing toward."""
    facing(m, mat, [m.add_v(p) for p in corners], toward)


# Launch tube ---------------------------------------------------------------
# One 600-long segment seen from inside: an eight-sided section, tall
# enough for a fighter standing on its cradle, with a red light line low on
# each wall (the lights the film pulses), one dash of the floor's centre
# line, and a frame at its -x end (two posts and a lintel standing in from
# the walls) that faces back along the tube, so the hangar's camera sees
# the bay through a doorway and the segments count off as the camera runs.

TUBE_HALF = 300.0
TUBE_SECTION = [  # (y, z, material of the side from this corner to the next)
    (-204, FLOOR_Z, 2), (-230, -24, 0), (-230, 250, 0), (-170, 320, 3),
    (170, 320, 0), (230, 250, 0), (230, -24, 2), (204, FLOOR_Z, 1),
]
TUBE_AXIS = (0.0, 140.0)
FRAME_DEPTH = 26.0
FRAME_SIDES = (1, 3, 5)  # the two walls and the ceiling


def tube():
    m = Mesh()
    n = len(TUBE_SECTION)
    for x in (-TUBE_HALF, TUBE_HALF):
        for y, z, _ in TUBE_SECTION:
            m.add_v((x, y, z))
    inward = []
    for i, (y, z, mat) in enumerate(TUBE_SECTION):
        j = (i + 1) % n
        y1, z1, _ = TUBE_SECTION[j]
        d = (TUBE_AXIS[0] - (y + y1) / 2, TUBE_AXIS[1] - (z + z1) / 2)
        inward.append((0.0, d[0], d[1]))
        facing(m, mat, [i, j, n + j, n + i], inward[-1])
    # The centre-line dash, a little above the floor so it sorts in front.
    panel(m, 3, [(-150, -14, FLOOR_Z + 2), (150, -14, FLOOR_Z + 2), (150, 14, FLOOR_Z + 2),
                 (-150, 14, FLOOR_Z + 2)], (0, 0, 1))
    # The frame: each piece stands in from its side by the same depth.
    for i in FRAME_SIDES:
        j = (i + 1) % n
        y0, z0, _ = TUBE_SECTION[i]
        y1, z1, _ = TUBE_SECTION[j]
        ny, nz = inward[i][1], inward[i][2]
        k = FRAME_DEPTH / (ny * ny + nz * nz) ** 0.5
        inner = [m.add_v((-TUBE_HALF, y + ny * k, z + nz * k)) for y, z in ((y1, z1), (y0, z0))]
        facing(m, 1, [i, j] + inner, (1, 0, 0))
    return m, [WALL, FLOOR, TUBE_RED, LAMP]


# The bay at the tube's end -----------------------------------------------
# The film stands it at x -600 turned about z, so it is built in the film's
# frame and turned here. A room wider and taller than the tube, from x -300
# to its end wall at -880: the catapults' track down the floor, a doorway in
# the right wall where the three hatches slide, and a blast door across the
# end wall.

BAY_AT = -600.0
BAY_NEAR, BAY_END = -300.0, -880.0
BAY_HALF, BAY_TOP = 270.0, 380.0
TRACK_HALF = 56.0
DOOR_NEAR, DOOR_FAR, DOOR_TOP = -480.0, -720.0, 260.0


def turned(m, at):
    """From the film's frame into that of a model it turns by 2048 at x."""
    m.v = [(at - x, -y, z) for x, y, z in m.v]
    return m


def bay():
    m = Mesh()
    ids = {}

    def v(name, p):
        ids[name] = m.add_v(p)

    n, e, h, t, f = BAY_NEAR, BAY_END, BAY_HALF, BAY_TOP, FLOOR_Z
    for side, y in (('r', -h), ('l', h)):
        v('near_floor_' + side, (n, y, f))
        v('end_floor_' + side, (e, y, f))
        v('near_top_' + side, (n, y, t))
        v('end_top_' + side, (e, y, t))
    for side, y in (('r', -TRACK_HALF), ('l', TRACK_HALF)):
        v('near_track_' + side, (n, y, f))
        v('end_track_' + side, (e, y, f))
    for name, x in (('door_near', DOOR_NEAR), ('door_far', DOOR_FAR)):
        v(name + '_floor', (x, -h, f))
        v(name + '_head', (x, -h, DOOR_TOP))
        v(name + '_top', (x, -h, t))

    def face(mat, names, toward):
        facing(m, mat, [ids[k] for k in names], toward)

    up, down = (0, 0, 1), (0, 0, -1)
    face(1, ['near_floor_r', 'end_floor_r', 'end_track_r', 'near_track_r'], up)
    face(3, ['near_track_r', 'end_track_r', 'end_track_l', 'near_track_l'], up)
    face(1, ['near_track_l', 'end_track_l', 'end_floor_l', 'near_floor_l'], up)
    face(0, ['near_floor_l', 'end_floor_l', 'end_top_l', 'near_top_l'], (0, -1, 0))
    face(1, ['near_top_r', 'near_top_l', 'end_top_l', 'end_top_r'], down)
    face(0, ['end_floor_r', 'end_floor_l', 'end_top_l', 'end_top_r'], (1, 0, 0))
    # The right wall around the doorway.
    face(0, ['near_floor_r', 'door_near_floor', 'door_near_top', 'near_top_r'], (0, 1, 0))
    face(0, ['door_near_head', 'door_far_head', 'door_far_top', 'door_near_top'], (0, 1, 0))
    face(0, ['door_far_floor', 'end_floor_r', 'end_top_r', 'door_far_top'], (0, 1, 0))
    # The lintel's underside shows the wall's thickness.
    lintel = [m.add_v((x, -h - 40, DOOR_TOP)) for x in (DOOR_FAR, DOOR_NEAR)]
    facing(m, 0, [ids['door_near_head'], ids['door_far_head'], lintel[0], lintel[1]], down)
    # The blast door, standing proud of the end wall so it sorts in front.
    panel(m, 2, [(e + 6, -190, f), (e + 6, 190, f), (e + 6, 190, 300), (e + 6, -190, 300)], (1, 0, 0))
    return turned(m, BAY_AT), [STEEL, FLOOR, WALL, NIGHT]


# Hatch: one sliding door of the doorway, 80 wide, standing just inside the
# right wall (the film puts it at y -150, turned about z).

HATCH_AT_Y = -150.0


def hatch():
    m = Mesh()
    y = -BAY_HALF + 4
    panel(m, 0, [(-40, y, FLOOR_Z), (40, y, FLOOR_Z), (40, y, DOOR_TOP - 4), (-40, y, DOOR_TOP - 4)], (0, 1, 0))
    m.v = [(-x, -(yy - HATCH_AT_Y), z) for x, yy, z in m.v]
    return m, [HATCH]


# Cradle: the board that brings a fighter in standing on its tail, against
# its belly, and lays it down onto the catapult (the film turns it by a
# quarter about y, upright board becoming a bed under the fighter).

def cradle():
    m = Mesh()
    stack(m, 0, 'z', rect(-10, 10, -84, 84), [(FLOOR_Z, 1.0), (215, 0.62)], centre=(18, 0))
    return m, [BOX_BLUE]


# Catapult: the shuttle that rises from the floor's track under the lying
# fighter, from just behind its tail to under its nose, its face low enough
# to show below the fighter; the film reddens it as the launch charges.

def catapult():
    m = Mesh()
    box(m, 0, -20, 200, -40, 40, -56, -6)
    return m, [BOX_BLUE]


# Tug: the bay's small tow tractor, a low orange body with its cab at the
# back, built to stand on the bay's floor. No scene places it yet; it
# belongs to the hangar's set.

def tug():
    m = Mesh()
    stack(m, (0, 0, 0), 'z', rect(-70, 70, -42, 42), [(FLOOR_Z, 1.0), (FLOOR_Z + 34, 0.94)], caps=(False, True))
    stack(m, (1, 1, 1), 'z', rect(-28, 28, -36, 36), [(FLOOR_Z + 34, 1.0), (FLOOR_Z + 80, 0.8)],
          centre=(-38, 0), caps=(False, True))
    return m, [HATCH, NIGHT]


# Carrier ------------------------------------------------------------------
# The ship the tube runs through, seen from outside once the fighter is out:
# a long hull with a flat deck at the film's z -400 (the model's z 0), the
# housing of the tube on the deck with its mouth at the model's x 0, a
# bridge tower astern and two engines. The pylons stand on the deck's edges
# ahead of the mouth. Its farthest corner, an engine's, is the stated
# radius.

HULL = [(1200, 0), (1450, -350), (600, -760), (-600, -760), (-1450, -350), (-1200, 0)]  # (y, z)
HOUSING_HALF, HOUSING_TOP, HOUSING_AFT = 340.0, 800.0, -5400.0


def carrier():
    m = Mesh()

    rings = [(-6800, 0.86), (-5900, 1.0), (2300, 1.0), (3100, 0.66)]
    base = len(m.v)
    stack(m, (0, 0, 0), 'x', HULL, rings, caps=(False, False))
    n = len(HULL)
    stern = [base + i for i in range(n)]
    # The stern in two halves, the upper one lighter, under the bridge.
    facing(m, 2, [stern[4], stern[5], stern[0], stern[1]], (-1, 0, 0))
    facing(m, 0, stern[1:5], (-1, 0, 0))
    # The prow: the bow ring drawn to a point below the deck.
    bow = [base + 3 * n + i for i in range(n)]
    apex = m.add_v((4100, 0, -260))
    for i in range(n):
        j = (i + 1) % n
        a, b = m.v[bow[i]], m.v[bow[j]]
        mid = ((a[0] + b[0]) / 2 + 200, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)
        out = sub(mid, (2700, 0, -380))
        facing(m, 0, [bow[i], bow[j], apex], out)
    # The tube's housing on the deck, open below, and its dark mouth.
    h, top = HOUSING_HALF, HOUSING_TOP
    stack(m, (2, 2, 2), 'x', rect(-h, h, 0, top), [(HOUSING_AFT, 1.0), (0, 1.0)], caps=(True, True))
    panel(m, 1, [(4, -230, 350), (4, 230, 350), (4, 230, 730), (4, -230, 730)], (1, 0, 0))
    # The bridge tower astern.
    stack(m, (2, 2, 0), 'z', [(-6500, 260), (-6500, -260), (-5700, 0)], [(0, 1.0), (1500, 0.55)],
          centre=(0, 0), caps=(False, True))
    # Two engines, their nozzles glowing red.
    for y in (-720, 720):
        stack(m, (0, 3, 0), 'x', ngon(3, 340, 300, math.pi / 2), [(-7190, 0.8), (-6900, 1.0)],
              centre=(y, -420), caps=(True, False))
    # The runway's centre line on the deck, ahead of the mouth.
    panel(m, 2, [(150, -45, 3), (2200, -45, 3), (2200, 45, 3), (150, 45, 3)], (0, 0, 1))
    return m, [HULL_GREY, NIGHT, LAMP, TUBE_RED]


# Pylon: a tapered mast with a red lamp collar near its top, reaching the
# fighter's height from the deck.

def pylon():
    m = Mesh()
    stack(m, (0, 0, 0), 'z', ngon(4, 70), [(0, 1.0), (440, 0.45)], caps=(False, True))
    stack(m, (1, 1, 1), 'z', ngon(4, 48), [(360, 1.0), (420, 1.0)], caps=(False, False))
    return m, [WALL, TUBE_RED]


# Streak: a thin white line along x, two-sided, that the film stretches to
# its jump length; vertices 0 and 1 lead, 2 and 3 trail. Stored at the
# longest the film makes it, so the radius holds every length.

STREAK_REACH, STREAK_HALF_WIDTH = 1500.0, 2.0


def streak():
    m = Mesh()
    r, w = STREAK_REACH, STREAK_HALF_WIDTH
    for p in [(r, 0, w), (r, 0, -w), (-r, 0, -w), (-r, 0, w)]:
        m.add_v(p)
    m.face(0, [0, 1, 2, 3])
    m.face(0, [3, 2, 1, 0])
    return m, [LAMP]


# Spark: a small orange shard that tumbles in the film.

def spark():
    m = Mesh()
    tip = [(14, 0, 0), (-6, 9, -4), (-6, -9, -4), (-3, 0, 10)]
    for p in tip:
        m.add_v(p)
    centre = tuple(sum(p[k] for p in tip) / 4 for k in range(3))
    for idx in ([0, 1, 2], [0, 1, 3], [0, 2, 3], [1, 2, 3]):
        mid = tuple(sum(m.v[i][k] for i in idx) / 3 for k in range(3))
        facing(m, 0, idx, sub(mid, centre))
    return m, [SPARK]


DESIGNS = [
    ('MODEL55', tube),
    ('MODEL56', bay),
    ('MODEL57', hatch),
    ('MODEL58', cradle),
    ('MODEL59', catapult),
    ('MODEL60', tug),
    ('MODEL61', carrier),
    ('MODEL62', pylon),
    ('MODEL63', streak),
    ('MODEL64', spark),
]
