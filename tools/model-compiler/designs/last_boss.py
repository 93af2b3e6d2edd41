"""The last boss: its core, arms and escorts."""
import math

from make_interim_models import Mesh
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
    eye = [m.add_v(p) for p in [(front(104), -60, 104), (front(104), 60, 104), (front(144), 48, 144), (front(144), -48, 144)]]
    m.face(4, eye)
    return m, [DARK, RED, GREY, LIGHT, BLACK]


DESIGNS = [
    ('CA1', ca1),
]
