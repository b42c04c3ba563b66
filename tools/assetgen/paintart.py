"""Pictures of the painting test face under assets/painting/: a face to paint on and the prepared
full-size make-up and spa pictures that fit it exactly (natural and styled eyebrows, blusher,
eye-liner, eye shadow, mascara, lipstick, soot, a face mask, cream). All are FACE_SIZE, drawn in
the flat friendly style with soft edges."""

import math
import os
import random

from . import png

FACE_SIZE = (240, 280)
FOLDER = "painting"

SKIN = (255, 222, 200)
EYE = (70, 50, 60)


def _edge(distance, softness=1.2):
    """Coverage 0..1 of a pixel `distance` points inside (positive) or outside a shape's edge."""
    return max(0.0, min(1.0, 0.5 + distance / softness))


def _ellipse(x, y, cx, cy, rx, ry):
    """Approximate distance inside the ellipse, in points (negative outside)."""
    d = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (1.0 - d) * min(rx, ry)


def _brow(x, y, cx, cy, half, lift, thickness):
    """Distance inside an arched brow over the eye at cx: a thick curve tapering at its ends."""
    t = (x - cx) / half
    if abs(t) > 1.0:
        return -10.0
    centre = cy - lift * (1 - t * t)
    return thickness * (1 - 0.6 * t * t) / 2 - abs(y - centre)


def _over(base, top, alpha):
    return tuple(b + (t - b) * alpha for b, t in zip(base, top))


def face(x, y):
    head = _edge(_ellipse(x, y, 120, 150, 104, 126))
    colour = SKIN
    for ex in (80, 160):
        colour = _over(colour, (255, 255, 255), _edge(_ellipse(x, y, ex, 138, 17, 11)))
        colour = _over(colour, EYE, _edge(_ellipse(x, y, ex, 139, 8, 8)))
    smile = _edge(2.0 - abs(math.hypot(x - 120, y - 196) - 26)) if y > 205 else 0.0
    colour = _over(colour, (200, 110, 110), smile)
    colour = _over(colour, (240, 190, 170), _edge(_ellipse(x, y, 120, 172, 6, 5)))
    return colour + (255 * head,)


def _paint(colour, coverage):
    return colour + (255 * max(0.0, min(1.0, coverage)),)


def brows(thickness, lift, colour, height):
    def pixel(x, y):
        cover = max(_edge(_brow(x, y, ex, height, 26, lift, thickness)) for ex in (80, 160))
        return _paint(colour, cover)
    return pixel


def blusher(x, y):
    cover = max(math.exp(-(((x - cx) / 26) ** 2 + ((y - 182) / 16) ** 2)) for cx in (62, 178))
    return _paint((255, 120, 150), 0.8 * cover)


def eye_liner(x, y):
    cover = max(_edge(1.6 - abs(_ellipse(x, y, ex, 138, 18, 12))) if y < 138 else 0.0 for ex in (80, 160))
    return _paint((40, 30, 50), cover)


def eye_shadow(x, y):
    cover = max(math.exp(-(((x - ex) / 22) ** 2 + ((y - 124) / 9) ** 2)) for ex in (80, 160))
    return _paint((170, 110, 220), 0.75 * cover)


def mascara(x, y):
    cover = 0.0
    for ex in (80, 160):
        for k in range(-3, 4):
            angle = math.pi / 2 + k * 0.28
            bx, by = ex + 17 * math.cos(angle) * (1 if k >= 0 else 1), 138 - 11 * math.sin(angle)
            tx, ty = bx + 7 * math.cos(angle + (0.5 if k > 0 else -0.5 if k < 0 else 0)), by - 7
            # distance to the lash segment
            vx, vy = tx - bx, ty - by
            t = max(0.0, min(1.0, ((x - bx) * vx + (y - by) * vy) / (vx * vx + vy * vy)))
            cover = max(cover, _edge(1.1 - math.hypot(x - bx - t * vx, y - by - t * vy)))
    return _paint((30, 20, 30), cover)


def lip(x, y):
    upper = _ellipse(x, y, 120, 222, 30, 9) if y <= 222 else -10
    lower = _ellipse(x, y, 120, 222, 28, 13) if y > 222 else -10
    return _paint((225, 50, 90), _edge(max(upper, lower)))


def soot():
    rng = random.Random(7)
    smudges = [(rng.uniform(40, 200), rng.uniform(40, 250), rng.uniform(14, 30)) for _ in range(16)]

    def pixel(x, y):
        cover = sum(math.exp(-((x - sx) ** 2 + (y - sy) ** 2) / (r * r)) for sx, sy, r in smudges)
        inside = _edge(_ellipse(x, y, 120, 150, 100, 122))
        return _paint((70, 64, 60), min(0.85, cover) * inside)
    return pixel


def face_mask(x, y):
    cover = _edge(_ellipse(x, y, 120, 150, 96, 118))
    for ex in (80, 160):  # the eyes stay free
        cover = min(cover, 1.0 - _edge(_ellipse(x, y, ex, 138, 20, 14)))
    return _paint((150, 215, 150), 0.9 * cover)


def cream():
    rng = random.Random(11)
    dabs = [(rng.uniform(50, 190), rng.uniform(70, 240), rng.uniform(7, 13)) for _ in range(22)]

    def pixel(x, y):
        cover = max(_edge(_ellipse(x, y, dx, dy, r, r * 0.8)) for dx, dy, r in dabs)
        return _paint((255, 250, 240), 0.95 * cover)
    return pixel


PICTURES = {
    "face.png": face,
    "eyebrow_natural.png": brows(3.0, 6.0, (130, 90, 60), 112),
    "eyebrow_001.png": brows(7.0, 11.0, (70, 40, 30), 110),
    "blusher.png": blusher,
    "eyeliner.png": eye_liner,
    "eyeshadow.png": eye_shadow,
    "mascara.png": mascara,
    "lip.png": lip,
    "soot.png": soot(),
    "mask.png": face_mask,
    "cream.png": cream(),
}


def path(name):
    return FOLDER + "/" + name


def generate(repo, assets):
    written = []
    for name, pixel in PICTURES.items():
        full = os.path.join(assets, FOLDER, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(png.encode(FACE_SIZE[0], FACE_SIZE[1], pixel))
        written.append(path(name))
    return written
