"""Brush pictures under assets/pen/: white stamps whose alpha is the brush's shape, tinted by the
pen colour when painted. Every brush leaves a transparent border so a stamp never shows the edge
of its square, and shapes are sampled several times per pixel for smooth, fringe-free edges.
"""

import math
import os
import random

from . import png
from .particles import _heart

SAMPLES = 4  # per axis and pixel


def _covered(size, inside):
    """Alpha 0..255 of a pixel function from inside(u, v), u and v in -1..1 across the picture."""
    def alpha(x, y):
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / size * 2 - 1
                v = (y + (sy + 0.5) / SAMPLES) / size * 2 - 1
                hits += inside(u, v)
        return 255 * hits / (SAMPLES * SAMPLES)
    return alpha


def _soft(size, hardness):
    """A round brush: full inside `hardness` of the radius, falling smoothly to 0 at 0.9."""
    def alpha(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2) / 0.9
        if r >= 1.0:
            return 0
        if r <= hardness:
            return 255
        t = (r - hardness) / (1.0 - hardness)
        return 255 * (1 - t * t * (3 - 2 * t))
    return alpha


def _hard_round(size):
    return _covered(size, lambda u, v: u * u + v * v <= 0.85 * 0.85)


def _chalk(size):
    """A round with a grainy, broken inside, as chalk leaves on a board."""
    rng = random.Random(17)
    grain = [[rng.random() for _ in range(size)] for _ in range(size)]
    round_alpha = _soft(size, 0.55)

    def alpha(x, y):
        keep = 1.0 if grain[y][x] > 0.35 else 0.25
        return round_alpha(x, y) * keep * (0.7 + 0.3 * grain[(y * 7) % size][(x * 3) % size])
    return alpha


def _spray(size):
    """Fine dots scattered thickest in the middle, as an air brush sprays them."""
    rng = random.Random(23)
    dots = set()
    while len(dots) < size * size // 7:
        r = abs(rng.gauss(0, 0.38))
        if r >= 0.85:
            continue
        a = rng.uniform(0, 2 * math.pi)
        dots.add((int(size / 2 + r * math.cos(a) * size / 2), int(size / 2 + r * math.sin(a) * size / 2)))
    return lambda x, y: 235 if (x, y) in dots else 0


def _star(size):
    """A five-pointed star with its top point up: inside the polygon of its ten corners."""
    corners = []
    for i in range(10):
        r = 0.88 if i % 2 == 0 else 0.38
        a = -math.pi / 2 + i * math.pi / 5
        corners.append((r * math.cos(a), r * math.sin(a) + 0.06))

    def inside(u, v):
        crossings = 0
        for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
            if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
                crossings += 1
        return crossings % 2
    return _covered(size, inside)


def _heart_brush(size):
    return lambda x, y: _heart(x, y, size) * 0.95


BRUSHES = {
    "pen/solid_32.png": (32, lambda s: _soft(s, 0.45)),       # the make-up mask brush
    "pen/solid_brush.png": (32, lambda s: _soft(s, 0.0)),     # the wide wash brush
    "pen/soft_round.png": (48, lambda s: _soft(s, 0.1)),
    "pen/hard_round.png": (32, _hard_round),
    "pen/chalk.png": (40, _chalk),
    "pen/spray.png": (64, _spray),
    "pen/star.png": (40, _star),
    "pen/heart.png": (40, _heart_brush),
}


def generate(repo, assets):
    written = []
    for name, (size, shape) in BRUSHES.items():
        alpha = shape(size)
        path = os.path.join(assets, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png.encode(size, size, lambda x, y: (255, 255, 255, alpha(x, y))))
        written.append(name)
    return written
