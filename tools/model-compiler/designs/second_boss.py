"""The second boss: its body, the two laser emitters that ride on it and
the four pods that leave it for the corners of the field."""
import math

from designs.shapes import *  # noqa: F401,F403

STEEL = (70, 100, 120, 1.0)
CYAN = (60, 230, 255, 0.0)

# Body ----------------------------------------------------------------------
# A heavy lander 320 across: a keeled hull between two engine sponsons slung
# low, on four legs. The emitters ride 50 behind and 50 above its centre at
# 100 to either side, each held by an arm from a shoulder of the hull, and
# the sponsons stay below the circle their barrels sweep as they turn over.

EMITTER_X, EMITTER_Y, EMITTER_Z = -50, 100, 50
BARREL = 50  # the emitter's reach from its centre, which its turn sweeps


def kp1():
    m = Mesh()
    # Hull: a wide keeled hexagon; the top of its nose is the red sensor band.
    hull = [(70, 10), (40, 40), (-40, 40), (-70, 10), (-34, -40), (34, -40)]
    stack(m, (lambda r, i: 3 if (r, i) == (1, 1) else 0, 0, 1), 'x', hull,
          [(-150, 0.75), (90, 1.0), (150, 0.45, 0, -6)])
    # Bridge at the back of the deck.
    stack(m, (1, 1, 3), 'z', rect(-40, 24, -28, 28), [(30, 1.0), (76, 0.6)], centre=(-116, 0),
          caps=(False, True))
    for sy in (1, -1):
        y = sy * 106
        # Engine sponson along the front of the hull's flank, glowing
        # exhausts behind, ending ahead of the circle the emitter sweeps.
        stack(m, (2, 4, 1), 'x', ngon(6, 36, 30), [(EMITTER_X + BARREL + 6, 1.0), (80, 1.0), (130, 0.55)],
              centre=(y, -6))
        # The cradle's arm rises from the hull's shoulder beside the
        # emitter's drum, clear of it as it rolls and turns over.
        stack(m, 1, 'z', rect(-12, 12, -4, 4), [(18, 1.0), (EMITTER_Z + 4, 1.0)],
              centre=(EMITTER_X, sy * (EMITTER_Y - 46)), caps=(False, True))
        # Legs, splayed out and down.
        for x in (24, 104):
            spike(m, 1, 'z', ngon(3, 14), -30, (-100, x, sy * 154), centre=(x, y), cap=False)
    # An armoured prow across the nose between the sponsons, leaning back,
    # with the body's cannon through it.
    stack(m, (2, 1, 3), 'x', [(-72, -46), (72, -46), (56, 52), (-56, 52)],
          [(92, 1.0), (116, 0.85, 0, -6)])
    stack(m, (1, 1, 3), 'x', ngon(6, 12), [(100, 1.0), (160, 1.0)], centre=(0, -18), caps=(False, True))
    return m, [GREY, DARK, STEEL, RED, ORANGE]


# Emitter -------------------------------------------------------------------
# It rolls while it waits and turns over once a second while it fires, about
# its y axis: a drum on that axis with a lensed barrel forward, balanced by
# a shorter one behind, so the turn reads as a spinning wheel of guns.

def kp2():
    m = Mesh()
    # Striped drum, so the roll shows.
    stack(m, (lambda r, i: i % 2 if r == 1 else 1, 1, 1), 'y', ngon(8, 30),
          [(-30, 0.8), (-22, 1.0), (22, 1.0), (30, 0.8)])
    stack(m, (1, 1, 2), 'x', ngon(6, 11), [(20, 1.0), (BARREL, 1.0)], caps=(False, True))
    stack(m, 1, 'x', ngon(6, 9), [(-BARREL + 6, 1.0), (-20, 1.0)], caps=(True, False))
    return m, [LIGHT, DARK, CYAN]


# Pod -----------------------------------------------------------------------
# A small gun pod 60 across with three swept fins, spinning like the
# emitters; seen nose on, a Y of fins round a red eye.

def kp3():
    m = Mesh()
    stack(m, (0, 0, 2), 'x', ngon(6, 11), [(-30, 0.5), (-16, 1.0), (12, 1.0), (30, 0.45)])
    for k in range(3):
        a = math.pi / 2 + 2 * math.pi * k / 3
        c, s_ = math.cos(a), math.sin(a)
        outline = [(-28, 7), (8, 7), (-8, 30), (-28, 30)]
        idx = [m.add_v((x, r * c, r * s_)) for x, r in outline]
        m.face(1, idx)
        m.face(1, idx[::-1])
    return m, [ORANGE, DARK, RED]


DESIGNS = [
    ('KP1', kp1),
    ('KP2', kp2),
    ('KP3', kp3),
]
