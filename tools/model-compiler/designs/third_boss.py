"""The third boss: one machine in four forms.

A crab-like engine of war: a broad shell (SK1) with two arms of four
pieces reaching toward the ship, three armoured links (SK2) and a pincer
(SK3) at each end. The game hangs each piece from the one before at a
joint: a link's joint with its parent is 80 behind its centre and its
child's joint 80 ahead, the pincer's joint 133 behind its centre, and the
shell's two shoulders are at (50, +-150). Every link and pincer carries
the round hub of the joint behind it, so the arms stay whole however far
they bend.

The geometry of a piece is the same in every form; the colours tell the
forms apart, each piece recolouring as it is shot down in its form."""
from designs.shapes import *  # noqa: F401,F403

# Materials of every piece: 0 armour, 1 dark works, 2 trim, 3 glow.
FORMS = {
    'A': [(40, 150, 140, 1.0), (40, 52, 66, 0.0), (225, 225, 200, 1.0), (250, 60, 30, 0.0)],
    'B': [(235, 170, 25, 1.0), (70, 50, 40, 0.0), (250, 240, 200, 1.0), (250, 40, 30, 0.0)],
    'C': [(200, 30, 45, 1.0), (50, 30, 40, 0.0), (250, 200, 60, 1.0), (255, 250, 210, 0.0)],
    'D': [(125, 125, 135, 0.0), (55, 55, 62, 0.0), (165, 150, 140, 0.0), (150, 50, 35, 0.0)],
}

LINK_HALF = 80.0     # joint to centre of a link
PINCER_JOINT = 133.0  # joint to centre of a pincer
SHOULDER = (50.0, 150.0)


def hub(m, x, y, r, h):
    """A joint drum standing on z, dark with trimmed caps."""
    stack(m, (1, 2, 2), 'z', ngon(8, r), [(-h, 1.0), (h, 1.0)], centre=(x, y))


# Shell -------------------------------------------------------------------

def shell():
    m = Mesh()
    # The carapace: broad, low, wider than long, reaching over the
    # shoulders; its lower band is the dark hull of the works.
    outline = [(150, 70), (100, 176), (0, 160), (-165, 80), (-165, -80), (0, -160), (100, -176), (150, -70)]
    # The front of its waist is the dark mouth the laser fires from.
    stack(m, (lambda r, i: 1 if r == 0 or (r, i) == (1, 7) else 0, 1, 0), 'z', outline,
          [(-44, 0.72), (-6, 1.0), (34, 0.86), (68, 0.5)])
    # The reactor on its back glows through a hatch.
    stack(m, (2, 2, 3), 'z', ngon(6, 50), [(60, 1.0), (98, 0.55)], centre=(-50, 0), caps=(False, True))
    # Pauldrons over the shoulders, where the arms' first links turn.
    for sy in (1, -1):
        stack(m, (2, 2, 2), 'z', ngon(6, 30), [(20, 1.0), (44, 0.8)], centre=(SHOULDER[0], sy * SHOULDER[1]),
              caps=(False, True))
    # Eye stalks at the front of the shell, their lenses on the ship.
    for sy in (1, -1):
        stack(m, (1, 1, 3), 'x', ngon(4, 15), [(60, 1.0), (120, 1.0)], centre=(sy * 40, 66), caps=(False, True))
    # The laser's muzzle between the mandibles, where the stream leaves.
    stack(m, (1, 1, 3), 'x', ngon(6, 18), [(110, 1.0), (176, 0.8)], centre=(0, 0), caps=(False, True))
    for sy in (1, -1):
        spike(m, 2, 'x', rect(-22, 22, -16, 16), 110, (178, sy * 34, -14), centre=(sy * 58, 0), cap=False)
    # Swept horns at the back corners.
    for sy in (1, -1):
        spike(m, 2, 'x', ngon(4, 20, 14), -120, (-178, sy * 120, 175), centre=(sy * 60, 30), cap=False)
    return m


# Link --------------------------------------------------------------------

def link():
    m = Mesh()
    hub(m, -LINK_HALF, 0, 26, 20)
    # The armoured body, slim at both ends where the joints turn; its dark
    # rear marks where one link ends and the next begins.
    stack(m, (lambda r, i: 1 if r == 0 else 0, 1, 0), 'x', ngon(6, 36, 24, 0),
          [(-62, 0.6), (-30, 1.0), (34, 0.9), (76, 0.4)])
    # A dorsal blade and the side spurs give the arm its spiny outline.
    spike(m, 2, 'z', [(30, 0), (0, 5), (-46, 0), (0, -5)], 20, (58, -44, 0), cap=False)
    for sy in (1, -1):
        spike(m, 2, 'y', rect(-10, 10, -16, 16), sy * 30, (sy * 60, 0, -12), centre=(0, 0), cap=False)
    return m


# Pincer ------------------------------------------------------------------

def pincer():
    m = Mesh()
    hub(m, -PINCER_JOINT, 0, 40, 22)
    stack(m, 1, 'x', ngon(6, 15, 13), [(-112, 1.0), (-58, 1.3)])
    # The palm, and its gun between the jaws.
    stack(m, (0, 0, 1), 'x', ngon(6, 42, 30, 0), [(-70, 0.7), (-44, 1.0), (-10, 0.85)])
    stack(m, (1, 1, 3), 'x', ngon(6, 10), [(-12, 1.0), (20, 1.0)])
    # Two jaws, bowed out and closing to their points.
    for sy in (1, -1):
        plate(m, 0, beam((-26, sy * 28), (20, sy * 56), 26), -14, 14)
        plate(m, 2, beam((16, sy * 56), (58, sy * 38), 20), -11, 11)
        spike(m, 2, 'x', rect(sy * 34 - 9, sy * 34 + 9, -9, 9), 54, (84, sy * 18, 0))
    return m


def form(build, name):
    def both():
        return build(), FORMS[name]
    return both


DESIGNS = [(piece + f, form(build, f)) for f in 'ABCD' for piece, build in
           (('SK1', shell), ('SK2', link), ('SK3', pincer))]
