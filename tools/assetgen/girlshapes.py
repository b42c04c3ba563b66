"""The four girls as parametric drawings in figure space (360 x 720 units, y downward; see
style.py): who they are (skin, hair, eyes, face shape, own outfit) and one function per body part
or face feature. Every function returns an svgkit.Shape; girls.py crops and renders them."""

import math

from . import style
from .svgkit import Shape, circle, curve, ellipse, fmt, group, line, masked, outlined, path, rect, soft_gradient

P = style.PALETTE


class Girl:
    def __init__(self, number, name, skin, hair, hair_style, eye, face, eyes, mouth, outfit, freckles=False):
        self.number = number
        self.key = "girl%03d" % number
        self.name = name
        self.skin_number = skin
        self.skin, self.skin_shade, self.blush = style.SKIN[skin]
        self.hair = hair
        self.hair_style = hair_style
        self.eye = eye
        self.cx, self.cy = style.HEAD_CENTRE
        self.rx, self.ry = face                 # face oval radii
        self.eye_dx, self.eye_dy, self.eye_rx, self.eye_ry = eyes
        self.mouth_dy, self.mouth_w = mouth
        self.top, self.bottom, self.shoes = outfit
        self.freckles = freckles

    def eye_centres(self):
        y = self.cy + self.eye_dy
        return [(self.cx - self.eye_dx, y, -1), (self.cx + self.eye_dx, y, 1)]

    def mouth_centre(self):
        return self.cx, self.cy + self.mouth_dy


GIRLS = [
    Girl(1, "浅", "01", "#b5643c", "long", "#7b4b2a", (78, 84), (33, 8, 15, 17), (50, 22),
         (P["pink"], P["sky"], P["coral"]), freckles=True),
    Girl(2, "深", "02", "#5a3421", "ponytail", "#3f8f55", (74, 86), (31, 6, 14, 18), (52, 20),
         (P["sun"], P["violet"], P["mint"])),
    Girl(3, "黑", "03", "#2e201d", "puffs", "#5a341f", (82, 82), (35, 9, 16, 16), (49, 25),
         (P["mint"], P["coral"], P["sun"])),
    Girl(4, "白", "04", "#f2cf6a", "bob", "#4a90d9", (76, 84), (32, 10, 15, 17), (50, 20),
         (P["lilac"], P["pink"], P["sky"])),
]

# Figure boxes (x0, y0, x1, y1) that stand for a whole family of interchangeable pictures: every
# picture of a slot has the slot's size, so a sprite re-skinned with another number keeps its place.
SLOTS = {
    "hair": (36, 14, 324, 440),
    "face": None,   # per girl: the bounding box of her face oval (see face_box)
}


def face_path(g, inset=0.0):
    cx, cy, rx, ry = g.cx, g.cy, g.rx - inset, g.ry - inset
    k = 0.5523
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % tuple(fmt(v) for v in (
                cx, cy - ry,
                cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy,
                cx + rx, cy + 0.62 * ry, cx + 0.52 * rx, cy + ry, cx, cy + ry,
                cx - 0.52 * rx, cy + ry, cx - rx, cy + 0.62 * ry, cx - rx, cy,
                cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry)))


def face_box(g):
    """The make-up painting area: the face oval's box, outline included."""
    return path(face_path(g), fill=g.skin, stroke=g.skin_shade).box


EAR_DX = 76   # the same for every girl, so that earrings fit every ear


def ear_centre(g, side):
    return g.cx + side * EAR_DX, g.cy + 12


def _mirror_x(points, cx):
    return [(2 * cx - x, y) for x, y in points]


# ---- body -------------------------------------------------------------------------------------

def ears(g):
    shapes = []
    for side in (-1, 1):
        x, y = ear_centre(g, side)
        shapes.append(circle(x, y, 13, g.skin, stroke=g.skin_shade))
        shapes.append(curve((x + side * 5, y - 6), (x + side * 9, y), (x + side * 6, y + 6), (x + side * 1, y + 6),
                            g.skin_shade, 2.4))
    return group(shapes)


def neck(g):
    top = g.cy + g.ry - 24
    return group([rect(g.cx - 15, top, 30, style.SHOULDER_Y + 8 - top, g.skin, stroke=g.skin_shade),
                  ellipse(g.cx, top + 10, 15, 8, g.skin_shade, opacity=0.45)])


TORSO = ("M134,268 C134,256 150,250 166,250 L194,250 C210,250 226,256 226,268 L222,330 "
         "C220,360 224,392 230,418 L130,418 C136,392 140,360 138,330 Z")


def torso(g):
    return path(TORSO, fill=g.skin, stroke=g.skin_shade)


ARM = [(142, 266), (126, 340), (117, 426)]
LEG = [(160, 404), (159, 600), (158, 668)]


def _limb(points, hand, g, width):
    outline = line(points, g.skin_shade, width + style.OUTLINE_WIDTH * 2)
    fill = line(points, g.skin, width)
    return group([outline, fill, hand])


def arm(g, side):
    points = ARM if side < 0 else _mirror_x(ARM, 180)
    hx, hy = points[-1]
    hand = circle(hx, hy + 10, 13, g.skin, stroke=g.skin_shade)
    return _limb(points, hand, g, 22)


def leg(g, side):
    points = LEG if side < 0 else _mirror_x(LEG, 180)
    fx, fy = points[-1]
    foot = ellipse(fx - side * 6, fy + 16, 19, 10, g.skin, stroke=g.skin_shade)
    return _limb(points, foot, g, 35)


def default_outfit(g):
    """Her own clothes when no dress is worn: a T-shirt and shorts."""
    tee = ("M138,262 C146,252 160,250 168,252 Q180,264 192,252 C200,250 214,252 222,262 L240,300 L224,310 "
           "L221,302 C218,330 220,350 222,374 L138,374 C140,350 142,330 139,302 L136,310 L120,300 Z")
    shorts = ("M136,366 L224,366 C228,392 232,420 234,452 L186,452 L180,422 L174,452 L126,452 "
              "C128,420 132,392 136,366 Z")
    star = ("M180,296 L184,306 L195,306 L186,313 L189,324 L180,317 L171,324 L174,313 L165,306 L176,306 Z")
    return group([path(shorts, fill=g.bottom, stroke=style.shade(g.bottom)),
                  path(tee, fill=g.top, stroke=style.shade(g.top)),
                  path("M168,252 Q180,264 192,252", stroke=style.shade(g.top), width=3),
                  path(star, fill=P["white"], opacity=0.85)])


def default_shoes(g):
    shapes = []
    for side in (-1, 1):
        fx = (158 if side < 0 else 202) - side * 6
        fy = 684
        shapes.append(path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            fx - 22, fy + 10, fx - 22, fy - 8, fx + 14, fy - 12, fx + 22, fy + 4,
            fx + 22, fy + 12, fx + 10, fy + 16, fx - 10, fy + 16, fx - 22, fy + 10)),
            fill=g.shoes, stroke=style.shade(g.shoes)))
        shapes.append(rect(fx - 21, fy + 10, 43, 5, P["white"], radius=2.5))
    return group(shapes)


# ---- face -------------------------------------------------------------------------------------

def face_skin(g):
    return path(face_path(g), fill=g.skin, stroke=g.skin_shade)


def cheeks(g, ident):
    shapes = []
    defs = soft_gradient(ident, g.blush, 0.45)
    for ex, ey, side in g.eye_centres():
        shapes.append(ellipse(ex + side * 10, ey + 30, 17, 11, "url(#%s)" % ident))
    body = group(shapes)
    return Shape("<defs>%s</defs>%s" % (defs, body.svg), body.box)


def freckles(g):
    if not g.freckles:
        return None
    dots = []
    for ex, ey, side in g.eye_centres():
        for dx, dy in ((-6, 24), (2, 27), (9, 23), (-1, 20)):
            dots.append(circle(ex + side * (6 + dx), ey + dy, 1.6, g.skin_shade))
    return group(dots)


def nose(g):
    y = g.cy + g.mouth_dy * 0.58
    return path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (g.cx - 5, y, g.cx, y + 5, g.cx + 5, y)),
                stroke=g.skin_shade, width=3)


def _lips_path(g, grow=0.0):
    mx, my = g.mouth_centre()
    w = g.mouth_w + grow
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        mx - w, my,
        mx - w * 0.55, my - 8 - grow * 0.3, mx - w * 0.2, my - 9 - grow * 0.3, mx, my - 5,
        mx + w * 0.2, my - 9 - grow * 0.3, mx + w * 0.55, my - 8 - grow * 0.3, mx + w, my,
        mx + w * 0.55, my + 15 + grow * 0.4, mx - w * 0.55, my + 15 + grow * 0.4, mx - w, my)))


def _opening_path(g):
    mx, my = g.mouth_centre()
    w = g.mouth_w * 0.72
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        mx - w, my, mx - w * 0.4, my + 2, mx + w * 0.4, my + 2, mx + w, my,
        mx + w * 0.6, my + 11, mx - w * 0.6, my + 11, mx - w, my)))


def lips(g, colour, opacity=1.0):
    """The lips as a ring around the smiling mouth (fill rule even-odd), in one colour."""
    d = _lips_path(g) + " " + _opening_path(g)
    return path(d, fill=colour, opacity=opacity, extra=' fill-rule="evenodd"')


def mouth(g):
    mx, my = g.mouth_centre()
    natural = style.mix(g.blush, g.skin, 0.35)
    return group([path(_lips_path(g), fill=natural, stroke=style.shade(natural, 0.2), width=1.6),
                  path(_opening_path(g), fill="#b83b55"),
                  ellipse(mx, my + 7, g.mouth_w * 0.3, 3.2, "#ff8fa3"),
                  rect(mx - g.mouth_w * 0.42, my + 0.6, g.mouth_w * 0.84, 3, P["white"], radius=1.5)])


def _eye(g, ex, ey, side, iris):
    rx, ry = g.eye_rx, g.eye_ry
    ink = P["ink"]
    lash = ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s" % tuple(fmt(v) for v in (
        ex - side * (rx + 1), ey + 2, ex - side * rx, ey - ry - 3, ex + side * rx, ey - ry - 3,
        ex + side * (rx + 2), ey - 1, ex + side * (rx + 6), ey - 6)))
    return [ellipse(ex, ey, rx, ry, P["white"], stroke=style.mix(ink, g.skin, 0.45), width=1.6),
            *iris_shapes(g, ex, ey, iris),
            path(lash, stroke=ink, width=3.2)]


def iris_shapes(g, ex, ey, colour):
    r = g.eye_rx * 0.74
    return [circle(ex, ey + 2, r, colour),
            circle(ex, ey + 2 + r * 0.35, r * 0.62, style.tint(colour, 0.25), opacity=0.6),
            circle(ex, ey + 2, r * 0.48, P["ink"]),
            circle(ex + r * 0.38, ey - r * 0.3, r * 0.3, P["white"]),
            circle(ex - r * 0.35, ey + r * 0.55, r * 0.13, P["white"])]


def eyes(g):
    shapes = []
    for ex, ey, side in g.eye_centres():
        shapes += _eye(g, ex, ey, side, g.eye)
    return group(shapes)


def eye_colour(g, colour):
    """Irises alone, to lay over the eyes in another colour."""
    shapes = []
    for ex, ey, _ in g.eye_centres():
        shapes += iris_shapes(g, ex, ey, colour)
    return group(shapes)


def closed_eyes(g):
    shapes = []
    for ex, ey, side in g.eye_centres():
        rx, ry = g.eye_rx, g.eye_ry
        shapes.append(ellipse(ex, ey, rx + 2.5, ry + 2.5, g.skin))
        shapes.append(path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
            ex - rx, ey + 1, ex, ey + ry * 0.7, ex + rx, ey + 1)), stroke=P["ink"], width=3.2))
        for t in (-0.5, 0.0, 0.5):
            x = ex + t * rx * 0.9
            shapes.append(line([(x, ey + ry * 0.42), (x + t * 3, ey + ry * 0.42 + 5)], P["ink"], 2))
    return group(shapes)


def _brow_path(g, ex, ey, side):
    by = ey - g.eye_ry - 13
    return "M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
        ex - side * 12, by + 3, ex + side * 1, by - 6, ex + side * 15, by + 1))


def brows(g, colour, width):
    return group([path(_brow_path(g, ex, ey, side), stroke=colour, width=width)
                  for ex, ey, side in g.eye_centres()])


def natural_brows(g):
    return brows(g, style.shade(g.hair, 0.2), 4.5)


def eye_liner(g, colour):
    shapes = []
    for ex, ey, side in g.eye_centres():
        rx, ry = g.eye_rx, g.eye_ry
        d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s" % tuple(fmt(v) for v in (
            ex - side * rx, ey + 1, ex - side * rx, ey - ry - 4, ex + side * rx, ey - ry - 4,
            ex + side * (rx + 2), ey - 1, ex + side * (rx + 9), ey - 8))
        shapes.append(path(d, stroke=colour, width=4.6))
    return group(shapes)


def mascara(g, colour):
    shapes = []
    for ex, ey, side in g.eye_centres():
        rx, ry = g.eye_rx, g.eye_ry
        for t, length in ((0.25, 6), (0.5, 7.5), (0.75, 8.5), (0.95, 9)):
            bx = ex + side * (rx * (t * 2 - 1))
            by = ey - (ry + 2) * (1 - (t * 2 - 1) ** 2) ** 0.5 - 1.5
            shapes.append(line([(bx, by), (bx + side * length * 0.55, by - length)], colour, 2.8))
    return group(shapes)


def eye_shadow(g, colour, ident):
    defs = soft_gradient(ident, colour, 0.9)
    body = group([ellipse(ex, ey - 6, g.eye_rx + 7, g.eye_ry + 6, "url(#%s)" % ident)
                  for ex, ey, _ in g.eye_centres()])
    return Shape("<defs>%s</defs>%s" % (defs, body.svg), body.box)


def blusher(g, colour, ident):
    defs = soft_gradient(ident, colour, 0.75)
    body = group([ellipse(ex + side * 10, ey + 30, 21, 14, "url(#%s)" % ident)
                  for ex, ey, side in g.eye_centres()])
    return Shape("<defs>%s</defs>%s" % (defs, body.svg), body.box)


def face_complete(g, ident):
    """Face with every feature, for the views where the face is one picture."""
    return group([face_skin(g), cheeks(g, ident), freckles(g), nose(g), mouth(g), eyes(g), natural_brows(g)])


def face_base(g, ident):
    """Face without eyes and brows: the make-up view paints those regions in layers of their own."""
    return group([face_skin(g), cheeks(g, ident), freckles(g), nose(g), mouth(g)])


# ---- hair -------------------------------------------------------------------------------------

def _cap(g, grow_x=12, grow_y=8):
    return ellipse(g.cx, g.cy - 10, g.rx + grow_x, g.ry + grow_y, g.hair)


def _bangs(g, kind):
    cx, cy, rx, ry = g.cx, g.cy, g.rx, g.ry
    if kind == "fringe":
        pts = (cx - rx - 6, cy - 6, cx - rx, cy - ry - 16, cx + rx, cy - ry - 16, cx + rx + 6, cy - 6,
               cx + rx * 0.7, cy - ry * 0.38, cx + rx * 0.35, cy - ry * 0.46, cx, cy - ry * 0.4,
               cx - rx * 0.35, cy - ry * 0.46, cx - rx * 0.7, cy - ry * 0.38)
        d = ("M%s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
            *pts[0:8], pts[8], pts[9] - 6, pts[10], pts[11], pts[12], pts[13] + 5, pts[14], pts[15],
            pts[16], pts[17] + 4, pts[0], pts[1])))
    elif kind == "side":
        d = ("M%s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx - rx - 6, cy - 4, cx - rx, cy - ry - 16, cx + rx, cy - ry - 16, cx + rx + 6, cy - 8,
            cx + rx * 0.55, cy - ry * 0.7, cx + rx * 0.1, cy - ry * 0.62,
            cx - rx * 0.25, cy - ry * 0.48, cx - rx * 0.6, cy - ry * 0.3,
            cx - rx * 0.85, cy - ry * 0.25, cx - rx - 6, cy - 4)))
    elif kind == "curtain":
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
             % tuple(fmt(v) for v in (
                 cx - rx - 6, cy - 2, cx - rx, cy - ry - 14, cx - 10, cy - ry - 16, cx, cy - ry - 4,
                 cx + 10, cy - ry - 16, cx + rx, cy - ry - 14, cx + rx + 6, cy - 2,
                 cx + rx * 0.6, cy - ry * 0.55, cx + 8, cy - ry * 0.8, cx, cy - ry - 4,
                 cx - 8, cy - ry * 0.8, cx - rx * 0.6, cy - ry * 0.55, cx - rx - 6, cy - 2)))
    else:  # "back": pulled back, only the hairline shows
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx - rx - 4, cy - 12, cx - rx, cy - ry - 14, cx + rx, cy - ry - 14, cx + rx + 4, cy - 12,
            cx + rx * 0.6, cy - ry * 0.72, cx - rx * 0.6, cy - ry * 0.72, cx - rx - 4, cy - 12)))
    return path(d, fill=g.hair)


def _lock(g, side, length, spread, wave=0.0):
    """A lock of hair hanging from the side of the head down to cy + length."""
    cx, cy, rx = g.cx, g.cy, g.rx
    x0 = cx + side * (rx + 12)
    x1 = cx + side * (rx - 10)
    tip_y = cy + length
    d = "M%s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x0, cy - 26,
        x0 + side * (spread + wave), cy + length * 0.35, x0 + side * (spread - wave), cy + length * 0.75,
        x0 + side * 4, tip_y,
        cx + side * (rx + 4), tip_y + 8, x1 - side * 2, tip_y - 10,
        x1 + side * 6, cy + length * 0.6, x1 + side * 2, cy + 20, x1, cy - 6))
    return path(d, fill=g.hair)


def _tie(x, y, colour, r=7):
    return circle(x, y, r, colour, stroke=style.shade(colour))


def _bow(x, y, colour, size=1.0):
    s = size
    wings = ("M%s,%s L%s,%s L%s,%s Z M%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
        x, y, x - 22 * s, y - 14 * s, x - 22 * s, y + 14 * s, x, y, x + 22 * s, y - 14 * s, x + 22 * s, y + 14 * s)))
    return group([path(wings, fill=colour, stroke=style.shade(colour)), circle(x, y, 6 * s, style.shade(colour, 0.15))])


def _puff(x, y, r, colour):
    shapes = [circle(x, y, r, colour)]
    for i in range(8):
        a = i * math.pi / 4
        shapes.append(circle(x + math.cos(a) * r * 0.78, y + math.sin(a) * r * 0.78, r * 0.36, colour))
    return shapes


def hair_parts(g, style_name):
    """(mass, bangs, extras, back) of a hair style: mass is cut around the face, bangs lie on the
    forehead, extras (ties, bows, bands) on top; back is what hangs behind the body, or None."""
    cx, cy, rx, ry = g.cx, g.cy, g.rx, g.ry
    h = g.hair
    back = None
    extras = []
    if style_name == "long":
        mass = [_cap(g), _lock(g, -1, 150, 16), _lock(g, 1, 150, 16)]
        bangs = "side"
    elif style_name == "ponytail":
        tail = path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx + 28, cy - ry - 4, cx + 118, cy - ry - 34, cx + 136, cy + 40, cx + 96, cy + 120,
            cx + 104, cy + 40, cx + 84, cy - 34, cx + 40, cy - ry + 16)), fill=h)
        mass = [_cap(g, 8, 6), tail]
        extras = [_tie(cx + 38, cy - ry - 2, P["rose"], 8)]
        bangs = "side"
    elif style_name == "puffs":
        mass = [_cap(g, 6, 4)] + _puff(cx - rx + 2, cy - ry + 6, 36, h) + _puff(cx + rx - 2, cy - ry + 6, 36, h)
        extras = [_tie(cx - rx + 24, cy - ry + 30, P["sun"]), _tie(cx + rx - 24, cy - ry + 30, P["sun"])]
        bangs = "back"
    elif style_name == "bob":
        bob = path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx - rx - 16, cy - 20, cx - rx - 24, cy + 40, cx - rx - 14, cy + 72, cx - rx + 8, cy + 78,
            cx + rx - 8, cy + 78, cx + rx + 14, cy + 72, cx + rx + 24, cy + 40, cx + rx + 16, cy - 20)), fill=h)
        mass = [_cap(g, 16, 10), bob]
        extras = [_bow(cx + rx * 0.62, cy - ry - 2, P["pink"], 0.8)]
        bangs = "fringe"
    elif style_name == "bun":
        mass = [_cap(g, 8, 6)] + _puff(cx, cy - ry - 26, 30, h)
        extras = [_bow(cx, cy - ry - 2, P["sky"], 0.7)]
        bangs = "curtain"
    elif style_name == "pigtails":
        tails = []
        for side in (-1, 1):
            tails.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
                cx + side * (rx + 2), cy - 20, cx + side * (rx + 60), cy + 10, cx + side * (rx + 56), cy + 100,
                cx + side * (rx + 30), cy + 140, cx + side * (rx + 28), cy + 90, cx + side * (rx + 20), cy + 20,
                cx + side * (rx - 6), cy + 10)), fill=h))
            extras.append(_tie(cx + side * (rx + 8), cy - 8, P["pink"], 8))
        mass = [_cap(g, 8, 6)] + tails
        bangs = "fringe"
    elif style_name == "wavy":
        mass = [_cap(g, 14, 8), _lock(g, -1, 160, 22, 14), _lock(g, 1, 160, 22, 14)]
        extras = [path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
            cx - rx - 8, cy - 24, cx - rx, cy - ry - 30, cx + rx, cy - ry - 30, cx + rx + 8, cy - 24)),
            stroke=P["rose"], width=9)]
        back = _back_mass(g, 250, 34)
        bangs = "curtain"
    elif style_name == "braids":
        braids = []
        for side in (-1, 1):
            x = cx + side * (rx + 2)
            for i in range(7):
                braids.append(ellipse(x + side * (i % 2) * 2, cy + 8 + i * 22, 13, 14, h))
            extras.append(_tie(x, cy + 8 + 7 * 22, P["mint"], 7))
        mass = [_cap(g, 8, 6)] + braids
        bangs = "side"
    elif style_name == "curly":
        mass = [_cap(g, 14, 10)]
        for i in range(11):
            a = math.pi * (0.95 + i * 0.11)
            mass += [circle(cx + math.cos(a) * (rx + 16), cy + 10 + math.sin(a) * (ry + 14), 22, h)]
        for side in (-1, 1):
            mass += [circle(cx + side * (rx + 14), cy + 60, 24, h), circle(cx + side * (rx + 6), cy + 96, 22, h)]
        back = _back_mass(g, 130, 44)
        bangs = "fringe"
    elif style_name == "side":
        tail = path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx - rx - 4, cy - 10, cx - rx - 40, cy + 40, cx - rx - 10, cy + 130, cx - rx + 30, cy + 170,
            cx - rx + 6, cy + 120, cx - rx - 8, cy + 60, cx - rx + 16, cy + 10)), fill=h)
        mass = [_cap(g, 10, 6), tail]
        extras = [flower(cx - rx + 4, cy - 14, P["pink"])]
        bangs = "side"
    else:
        raise ValueError("unknown hair style " + style_name)
    return mass, _bangs(g, bangs), extras, back


def flower(x, y, colour):
    petals = [circle(x + math.cos(i * 2 * math.pi / 5) * 9, y + math.sin(i * 2 * math.pi / 5) * 9, 7.5, colour,
                     stroke=style.shade(colour)) for i in range(5)]
    return group(petals + [circle(x, y, 5.5, P["sun"])])


def _back_mass(g, length, spread):
    cx, cy, rx = g.cx, g.cy, g.rx
    d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        cx - rx - 10, cy - 10, cx - rx - spread, cy + length * 0.45, cx - rx - spread * 0.6, cy + length * 0.9,
        cx - rx + 10, cy + length, cx + rx - 10, cy + length, cx + rx + spread * 0.6, cy + length * 0.9,
        cx + rx + spread, cy + length * 0.45, cx + rx + 10, cy - 10))
    return path(d, fill=g.hair)


def hair(g, style_name, ident, with_extras=True):
    """The hair in front of the head: the mass cut around the face, the bangs, a shine, and its
    extras (ties, bows, bands) unless left out."""
    mass, bangs, extras, _ = hair_parts(g, style_name)
    extras = extras if with_extras else []
    outline = style.shade(g.hair, 0.4)
    hole = path(face_path(g, 1.5), fill="#000000")
    cut = masked([outlined(mass, outline)], [_shift(hole, 6)], ident)
    shine = path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (
        g.cx - g.rx * 0.62, g.cy - g.ry * 0.72, g.cx - g.rx * 0.1, g.cy - g.ry - 8, g.cx + g.rx * 0.42,
        g.cy - g.ry * 0.86)), stroke=P["white"], width=6, opacity=style.HIGHLIGHT_OPACITY)
    return group([cut, bangs, shine] + extras)


def hair_back(g, style_name, ident):
    _, _, _, back = hair_parts(g, style_name)
    if back is None:
        return None
    return outlined([back], style.shade(g.hair, 0.4))


def _shift(shape, dy):
    return Shape('<g transform="translate(0,%s)">%s</g>' % (fmt(dy), shape.svg), shape.box)


# ---- spa and salon overlays (half-length view) --------------------------------------------------

def soot(g, ident):
    """Dirt on the face: soft grey-brown smudges, washed off in the spa."""
    colour = "#7a6454"
    spots = [(-0.45, -0.55, 20), (0.35, -0.6, 16), (-0.55, 0.25, 18), (0.55, 0.3, 21), (0.05, 0.05, 12),
             (-0.1, 0.72, 15), (0.4, 0.78, 10), (-0.62, -0.1, 10)]
    body = group([ellipse(g.cx + dx * g.rx, g.cy + dy * g.ry, r, r * 0.8, "url(#%s)" % ident)
                  for dx, dy, r in spots])
    defs = soft_gradient(ident, colour, 0.7)
    return Shape("<defs>%s</defs>%s" % (defs, body.svg), body.box)


def _feature_holes(g):
    holes = []
    for ex, ey, _ in g.eye_centres():
        holes.append("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            ex - g.eye_rx - 5, ey, ex - g.eye_rx, ey - g.eye_ry - 7, ex + g.eye_rx, ey - g.eye_ry - 7, ex + g.eye_rx + 5,
            ey, ex + g.eye_rx, ey + g.eye_ry + 7, ex - g.eye_rx, ey + g.eye_ry + 7, ex - g.eye_rx - 5, ey)))
    return holes + [_lips_path(g, 5)]


def clay_mask(g, colour):
    """The face mask: clay over the face with the eyes and the mouth left free."""
    d = face_path(g, 4) + " " + " ".join(_feature_holes(g))
    dots = [circle(g.cx + dx * g.rx, g.cy + dy * g.ry, 2.4, style.shade(colour, 0.12), opacity=0.7)
            for dx, dy in ((-0.5, -0.5), (-0.2, -0.7), (0.3, -0.55), (0.6, -0.3), (-0.65, 0.2), (0.55, 0.45),
                           (0.0, 0.2), (-0.3, 0.5), (0.2, 0.75), (0.7, 0.05))]
    return group([path(d, fill=colour, extra=' fill-rule="evenodd"')] + dots)


def cream(g):
    """Dabs of white cream on the forehead, the cheeks, the nose and the chin."""
    shapes = []
    for dx, dy, r in ((0, -0.62, 14), (-0.5, 0.35, 15), (0.5, 0.35, 15), (0, 0.22, 9), (0, 0.82, 10)):
        x, y = g.cx + dx * g.rx, g.cy + dy * g.ry
        shapes += [ellipse(x, y, r, r * 0.8, "#fffdf6", stroke="#f0e4d0", width=2),
                   path("M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (x - r * 0.5, y, x, y - r * 0.6, x + r * 0.4,
                                                                       y - r * 0.1)),
                        stroke="#ffffff", width=2.5)]
    return group(shapes)


def cucumber_slice(g, side):
    ex, ey, _ = g.eye_centres()[0 if side < 0 else 1]
    r = g.eye_rx + 8
    seeds = [ellipse(ex + math.cos(a) * r * 0.45, ey + math.sin(a) * r * 0.45, 2.2, 3.4, "#e8f5c8",
                     extra=' transform="rotate(%s %s %s)"' % (fmt(math.degrees(a) + 90),
                                                               fmt(ex + math.cos(a) * r * 0.45),
                                                               fmt(ey + math.sin(a) * r * 0.45)))
             for a in [i * math.pi / 3 for i in range(6)]]
    for s in seeds:
        s.box = s.box.grown(2)
    return group([circle(ex, ey, r, "#4caf50", stroke="#2e7d32"), circle(ex, ey, r - 4, "#c5e1a5"),
                  circle(ex, ey, r * 0.62, "#aed581", opacity=0.6)] + seeds)


def wet_hair(g, ident):
    """Her own hair darkened by water and without its bows and ties, for the salon's washing steps."""
    wet = Girl(g.number, g.name, g.skin_number, style.shade(g.hair, 0.25), g.hair_style, g.eye, (g.rx, g.ry),
               (g.eye_dx, g.eye_dy, g.eye_rx, g.eye_ry), (g.mouth_dy, g.mouth_w), (g.top, g.bottom, g.shoes))
    return hair(wet, g.hair_style, ident, with_extras=False)


def conditioner(g):
    """Conditioner spread over the top of the head."""
    cx, cy, rx, ry = g.cx, g.cy, g.rx, g.ry
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        cx - rx - 8, cy - 20, cx - rx - 4, cy - ry - 26, cx + rx + 4, cy - ry - 26, cx + rx + 8, cy - 20,
        cx + rx * 0.5, cy - ry * 0.55, cx + 10, cy - ry * 0.9, cx, cy - ry * 0.62,
        cx - 10, cy - ry * 0.9, cx - rx * 0.5, cy - ry * 0.55, cx - rx - 8, cy - 20))
    return group([path(d, fill="#fff4fa", opacity=0.85, stroke="#f8bbd9", width=2.5),
                  circle(cx - rx * 0.4, cy - ry * 0.85, 6, P["white"]), circle(cx + rx * 0.3, cy - ry * 0.95, 4.5,
                                                                              P["white"])])


def shower_cap(g):
    cx, cy, rx, ry = g.cx, g.cy, g.rx, g.ry
    cap = ellipse(cx, cy - ry * 0.74, rx + 24, ry * 0.62, P["sky"], stroke=style.shade(P["sky"]))
    frill = [circle(cx + (i / 8.0 - 0.5) * 2 * (rx + 20), cy - ry * 0.4 + 5 * math.sin(i / 8.0 * math.pi), 10,
                    P["white"], stroke="#cfe8fb") for i in range(9)]
    dots = [circle(cx + dx * rx, cy - ry * dy, 5, P["white"], opacity=0.8)
            for dx, dy in ((-0.5, 0.95), (0.1, 1.15), (0.6, 0.9), (-0.1, 0.7), (0.4, 0.62), (-0.6, 0.62))]
    return group([cap] + frill + dots)
