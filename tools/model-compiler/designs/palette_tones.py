"""Dark faces toned for the palette display.

The halftone palette has six levels a channel (multiples of 51); a shade
between two is dithered into a pattern of both, and a dark one between
black and the first level breaks up into a mesh of black holes against the
black field. An enemy meets the ship turned toward it (heading 2048), so the
shade each of its faces takes there is known: every dark face gets a tone of
its material whose shade there lands on a palette level, and the body fills
in solid. The tones are materials appended after the model's own, so the
game's material numbers keep their meaning; bright faces keep their
material, and models whose materials the game rewrites in play are left
whole (make_models.py lists those toned)."""
import math

# The engine's light, its ambient share and the luminance weights.
LIGHT = (220.0, 50.0, -255.0)
AMBIENT = 0.4
LUMA = (0.299, 0.587, 0.114)
DARK_LUMINANCE = 80  # faces darker than this in play are toned
LEVEL = 51
# A shade up to this far above a level is drawn as the level itself
# (the dither's first step needs a larger remainder).
SLACK = 5


def _unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _normal(mesh, idx):
    """The face's normal from its winding, as the engine takes it."""
    a, b, c = (mesh.v[i] for i in idx[:3])
    u = tuple(b[j] - a[j] for j in range(3))
    w = tuple(c[j] - a[j] for j in range(3))
    return _unit((u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]))


def facing_the_ship_intensity(normal):
    """The shade of a face of a model at heading 2048: the light turned into
    the model's frame is the light with x and y negated."""
    lx, ly, lz = _unit(LIGHT)
    nl = -normal[0] * lx - normal[1] * ly + normal[2] * lz
    return AMBIENT if nl > 0 else (1 - AMBIENT) * -nl + AMBIENT


def _shade(colour, intensity):
    return [int(c * intensity) & 255 for c in colour[:3]]


def _target(shade):
    """The palette level each channel is toned to: the nearest, except that
    a face never goes black where it had a colour."""
    levels = [LEVEL * round(c / LEVEL) for c in shade]
    if not any(levels):
        top = max(shade)
        levels = [LEVEL if c >= top / 2 else 0 for c in shade]
    return levels


def _fits(colour, intensity, target):
    return all(t <= s <= t + SLACK for s, t in zip(_shade(colour, intensity), target))


def tone_dark_faces(mesh, cols):
    """Gives the dark faces of `mesh` tones of their materials, appended to
    `cols`."""
    cols = list(cols)
    tones = {}  # (material, target) -> [(material number, colour)]
    faces = []
    for mat, idx in mesh.f:
        colour = cols[mat]
        i = facing_the_ship_intensity(_normal(mesh, idx))
        shade = _shade(colour, i)
        luminance = sum(w * c for w, c in zip(LUMA, shade))
        if not 8 < luminance < DARK_LUMINANCE:
            faces.append((mat, idx))
            continue
        target = _target(shade)
        key = (mat, tuple(target))
        chosen = next((n for n, c in tones.get(key, []) if _fits(c, i, target)), None)
        if chosen is None:
            tone = tuple(min(255, math.ceil(t / i)) for t in target) + (colour[3],)
            if not _fits(tone, i, target):
                faces.append((mat, idx))
                continue
            cols.append(tone)
            chosen = len(cols) - 1
            tones.setdefault(key, []).append((chosen, tone))
        faces.append((chosen, idx))
    mesh.f = faces
    return mesh, cols


# Faces of a family are grouped by material and by shade in steps of this.
FAMILY_STEP = 0.04


def tone_family(members):
    """The same toning for models of one shape in several colourings (a
    boss's forms), which must keep the same material on every face: the
    faces are grouped by material and shade on the first, and a group dark
    in any member gets one appended tone in every member, each of its own
    colour."""
    first = members[0][0]
    shades = [facing_the_ship_intensity(_normal(first, idx)) for _, idx in first.f]
    groups = {}
    for f, (mat, _) in enumerate(first.f):
        groups.setdefault((mat, round(shades[f] / FAMILY_STEP)), []).append(f)
    toned = []
    for mesh, cols in members:
        toned.append((mesh, list(cols)))
    for (mat, _), faces in sorted(groups.items()):
        i = sum(shades[f] for f in faces) / len(faces)

        def is_dark(cols):
            return 8 < sum(w * c for w, c in zip(LUMA, _shade(cols[mat], i))) < DARK_LUMINANCE
        if not any(is_dark(cols) for _, cols in toned):
            continue
        for mesh, cols in toned:
            colour = cols[mat]
            target = _target(_shade(colour, i))
            cols.append(tuple(min(255, math.ceil(t / i)) for t in target) + (colour[3],))
            for f in faces:
                mesh.f[f] = (len(cols) - 1, mesh.f[f][1])
    return toned
