"""The five item panels."""
import math

from designs.shapes import *  # noqa: F401,F403

# Item panels ---------------------------------------------------------------
# A square tile facing +x and -x (it flips about y) with its corners on the
# stated radius; the mark is a few solid pieces through the tile, so both
# faces show it and its edges show while the tile turns.

PANEL_HALF = 113.2 / math.sqrt(2)
MARK_DEPTH = 9.0


def panel(mark, tile, ink):
    def build():
        m = Mesh()
        h = PANEL_HALF
        corners = [m.add_v((0.0, y, z)) for y, z in [(-h, -h), (h, -h), (h, h), (-h, h)]]
        m.face(0, corners)        # faces +x
        m.face(0, corners[::-1])  # faces -x
        for piece in mark:
            stack(m, 1, 'x', piece, [(-MARK_DEPTH, 1), (MARK_DEPTH, 1)])
        return m, [tile, ink]
    return build


def flip_v(poly):
    return [(u, -v) for u, v in poly][::-1]


def seen_from_camera(pieces):
    """Marks drawn as the stage camera sees the tile (from -x: +y is on the
    screen's left)."""
    return [[(-a, b) for a, b in piece] for piece in pieces]


# Flash: a lightning bolt, two slanted blades meeting at a step.
BOLT = seen_from_camera([[(14, 70), (50, 70), (4, 8), (-32, 8)],
                         [(-22, 16), (34, 16), (-30, -74)]])
# Power: a heavy arrow pointing up (the shot going down the field).
ARROW = [[(0, 66), (-46, 8), (46, 8)],
         rect(-20, 20, -62, 10)]
# Side: two heads pointing out to the two sides.
SIDES = [[(-70, 0), (-18, -44), (-18, 44)],
         [(70, 0), (18, 44), (18, -44)]]
# Bonus: a coin.
COIN = [ngon(8, 56)]
# One-up: a plus.
PLUS = [rect(-18, 18, -62, 62), rect(-62, 62, -18, 18)]


DESIGNS = [
    ('FLASH_BOM_PANEL', panel(BOLT, BLUE, WHITE)),
    ('POWER_BOM_PANEL', panel(ARROW, PANEL_RED, WHITE)),
    ('SIDE_BOM_PANEL', panel(SIDES, GREEN, WHITE)),
    ('BONUS_PANEL', panel(COIN, GOLD, WHITE)),
    ('1UP_PANEL', panel(PLUS, PURPLE, WHITE)),
]
