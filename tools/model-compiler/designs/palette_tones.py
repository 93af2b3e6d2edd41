"""Faces toned for the palette display.

The halftone palette has six levels a channel (multiples of 51); a shade
between two is dithered into a pattern of both, and a dark one between
black and the first level breaks up into a mesh of black holes against the
black field. An enemy meets the ship turned toward it (heading 2048), so the
shade each of its faces takes there is known: every dark face gets a tone of
its material whose shade there lands on a palette level, and the body fills
in solid; every face then gets the tone of its material that dithers least
there, within reach of its colour. The tones are materials appended after
the model's own, so the game's material numbers keep their meaning, and a
material the game rewrites in play is never toned (make_models.py lists
those toned, and how). A model met at several headings (the last boss,
turning as it flies in) gets for each face the tone that dithers least over
them, weighted by what the player sees of each."""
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


# The dither as the palette filler lays it: a channel's remainder above its
# level, in sixteenths, raises the pixels of the 4 x 4 matrix below it.
DITHER = (1, 11, 3, 9, 15, 5, 13, 7, 4, 10, 2, 12, 14, 8, 16, 6)
_dither_error = {}


def dither_error(shade):
    """The mean luminance difference between a shade and its dither."""
    error = _dither_error.get(shade)
    if error is None:
        truth = sum(w * c for w, c in zip(LUMA, shade))
        steps = [(c // LEVEL, (c % LEVEL) * 16 // LEVEL if c < 255 else 0) for c in shade]
        error = sum(abs(sum(w * LEVEL * (lv + (d < f)) for w, (lv, f) in zip(LUMA, steps)) - truth)
                    for d in DITHER) / 16
        _dither_error[shade] = error
    return error


SPECULAR_POWER = 40


def turned_intensity(normal, specular, heading, view):
    """The shade of a face of a model turned to `heading` (4096 a turn) and
    seen along `view` (from the camera to the model, in the world), its
    highlight included."""
    a = 2 * math.pi * heading / 4096
    c, s = math.cos(a), math.sin(a)
    world = (normal[0] * c - normal[1] * s, normal[0] * s + normal[1] * c, normal[2])
    light = _unit(LIGHT)
    nl = sum(n * l for n, l in zip(world, light))
    if nl > 0:
        return AMBIENT
    intensity = (1 - AMBIENT) * -nl + AMBIENT
    if specular:
        half = _unit(tuple(-(v + l) for v, l in zip(_unit(view), light)))
        intensity += specular * max(0.0, sum(n * h for n, h in zip(world, half))) ** SPECULAR_POWER
    return min(intensity, 2.0)


def shade_colour(colour, intensity):
    """A colour at an intensity, as the engine shades it: darker up to 1,
    toward white above."""
    if intensity <= 1:
        return tuple(int(c * intensity) & 255 for c in colour[:3])
    return tuple(int(255 - (255 - c) * (2 - intensity)) & 255 for c in colour[:3])


# A tone is its material's colour scaled by up to this share either way
# (the face lighter or darker), each channel then moved by up to HUE_REACH
# of its value, so the hue holds.
TONE_REACH = 0.3
HUE_REACH = 0.1


def _best_tone(colour, poses):
    """The colour near `colour` whose shades at the poses' intensities
    (weight, intensity) stray least from their dither: the best scale, then
    each channel in turn."""
    def cost(c):
        return sum(w * dither_error(shade_colour(c, i)) for w, i in poses)
    base = colour[:3]
    best, best_cost = list(base), cost(base)
    for step in range(-30, 31):
        scale = 1 + TONE_REACH * step / 30
        trial = [min(255, round(c * scale)) for c in base]
        c = cost(trial)
        if c < best_cost - 1e-9:
            best, best_cost = trial, c
    scaled = list(best)
    for _ in range(2):
        for ch in (1, 0, 2):
            reach = int(scaled[ch] * HUE_REACH)
            for v in range(max(0, scaled[ch] - reach), min(255, scaled[ch] + reach) + 1):
                trial = best[:ch] + [v] + best[ch + 1:]
                c = cost(trial)
                if c < best_cost - 1e-9:
                    best, best_cost = trial, c
    return tuple(best) + (colour[3],)


def tone_for_headings(mesh, cols, headings, brightest=DARK_LUMINANCE, keep=()):
    """Tones for a model met at one heading or several: `headings` is
    (weight, heading, view), the time it spends at each and the direction it
    is seen along then. Each face darker than `brightest` on the whole, but
    for the materials in `keep`, gets the tone of its material that strays
    least from its dither over them all; the tones are appended."""
    cols = list(cols)
    tones = {}  # (material, colour) -> material number
    faces = []
    total = sum(w for w, _, _ in headings)
    for mat, idx in mesh.f:
        colour = cols[mat]
        normal = _normal(mesh, idx)
        poses = [(w / total, turned_intensity(normal, colour[3], h, v)) for w, h, v in headings]
        luminance = sum(w * sum(l * c for l, c in zip(LUMA, shade_colour(colour, i))) for w, i in poses)
        if mat in keep or not 8 < luminance < brightest:
            faces.append((mat, idx))
            continue
        tone = _best_tone(colour, poses)
        if tone == tuple(colour):
            faces.append((mat, idx))
            continue
        key = (mat, tone)
        if key not in tones:
            cols.append(tone)
            tones[key] = len(cols) - 1
        faces.append((tones[key], idx))
    mesh.f = faces
    return mesh, cols
