"""The first boss and its detachable ram."""
import math

from designs.shapes import *  # noqa: F401,F403

# First boss ---------------------------------------------------------------
# A heavy armoured octagon 400 across, with a channel on its deck in which
# the detachable ram lies: the ram shares the boss's position and, turned
# to the ship, fills x -100 to 0 of the model, as its hit box says.

def ps1():
    m = Mesh()
    octo = ngon(8, 200 / math.cos(math.pi / 8))
    # Hull: a flat armoured drum, widest at its waist.
    # The front of its upper slope is the red sensor band.
    stack(m, (lambda r, i: 3 if (r, i) == (1, 7) else 1 if r == 0 else 0, 1, 0), 'z', octo,
          [(-60, 0.72), (10, 1.0), (40, 0.86)])
    # The two rails of the ram's channel.
    for sy in (1, -1):
        y0, y1 = sorted((sy * 66, sy * 130))
        stack(m, (2, 2, 2), 'z', rect(-80, 80, -(y1 - y0) / 2, (y1 - y0) / 2),
              [(40, 1.0), (84, 0.78)], centre=(-40, (y0 + y1) / 2))
    # The bridge tower at the back of the deck, behind the ram.
    stack(m, (1, 1, 2), 'z', rect(-30, 30, -44, 44), [(40, 1.0), (190, 0.5)], centre=(-165, 0))
    # Mandibles reaching forward at the sides of the nose.
    for sy in (1, -1):
        stack(m, (3, 3, 3), 'x', rect(-26, 26, -24, 24), [(120, 1.0), (200, 0.3)],
              centre=(sy * 128, 0))
    # Gun pods on the flanks.
    for sy in (1, -1):
        stack(m, (2, 2, 3), 'x', ngon(6, 34), [(-150, 1.0), (110, 1.0), (150, 0.5)],
              centre=(sy * 166, 8))
    return m, [GREY, DARK, LIGHT, RED]


def ps2():
    m = Mesh()
    # The ram: a narrow body lying in the channel on the boss's deck with a
    # hammer head across its nose, as wide as the channel.
    body = ngon(6, 24, 18)
    stack(m, (1, 1, 1), 'x', body, [(-112, 0.8), (-90, 1.0), (0, 1.0)], centre=(0, 70), caps=(True, False))
    stack(m, (0, 0, 0), 'x', rect(-58, 58, -20, 20), [(-10, 1.0), (16, 1.0), (40, 0.6)], centre=(0, 70))
    # A spine fin along the top.
    stack(m, (2, 2, 2), 'x', rect(-6, 6, 0, 30), [(-100, 1.0), (-30, 0.6, 0, 0)], centre=(0, 86))
    return m, [RED, DARK, LIGHT]


DESIGNS = [
    ('PS1', ps1),
    ('PS2', ps2),
]
