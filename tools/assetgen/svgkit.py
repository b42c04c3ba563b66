"""Small SVG toolkit for the drawn pictures: shapes that know their bounding box, pictures made
of shapes, and rendering a box of figure space to a PNG of a given pixel size with rsvg-convert.

A shape's box is conservative: a Bezier curve lies inside the hull of its control points, so the
box of all points of a path (grown by half the stroke) holds everything the path paints."""

import math
import os
import re
import subprocess
import tempfile

from . import style

_NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def fmt(value):
    """Numbers in SVG text: fixed precision, no trailing zeros (same input, same bytes)."""
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class Box:
    """An axis-aligned box x0 <= x1, y0 <= y1 (y downward)."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @staticmethod
    def around(points, grow=0.0):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return Box(min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)

    def union(self, other):
        if other is None:
            return self
        return Box(min(self.x0, other.x0), min(self.y0, other.y0), max(self.x1, other.x1), max(self.y1, other.y1))

    def grown(self, amount):
        return Box(self.x0 - amount, self.y0 - amount, self.x1 + amount, self.y1 + amount)

    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def height(self):
        return self.y1 - self.y0

    def __repr__(self):
        return "Box(%s, %s, %s, %s)" % (fmt(self.x0), fmt(self.y0), fmt(self.x1), fmt(self.y1))


def union(boxes):
    result = None
    for box in boxes:
        if box is not None:
            result = box if result is None else result.union(box)
    return result


class Shape:
    """SVG text in figure units and the box it paints into."""

    def __init__(self, svg, box):
        self.svg = svg
        self.box = box


def _paint(fill, stroke, width, opacity, extra):
    attrs = ' fill="%s"' % fill
    if stroke:
        attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(width))
    if opacity < 1:
        attrs += ' opacity="%s"' % fmt(opacity)
    return attrs + extra


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=style.OUTLINE_WIDTH, opacity=1.0, extra=""):
    grow = width / 2 if stroke else 0
    svg = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry),
                                                           _paint(fill, stroke, width, opacity, extra))
    return Shape(svg, Box(cx - rx - grow, cy - ry - grow, cx + rx + grow, cy + ry + grow))


def circle(cx, cy, r, fill, **kwargs):
    return ellipse(cx, cy, r, r, fill, **kwargs)


def rect(x, y, w, h, fill, radius=0.0, stroke=None, width=style.OUTLINE_WIDTH, opacity=1.0, extra=""):
    grow = width / 2 if stroke else 0
    svg = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(radius), _paint(fill, stroke, width, opacity, extra))
    return Shape(svg, Box(x - grow, y - grow, x + w + grow, y + h + grow))


def path_points(d):
    """All coordinate pairs of a path written with absolute M, L, C, Q and Z commands."""
    numbers = [float(n) for n in _NUMBER.findall(d)]
    if any(c in d for c in "mlcqshvtaSHVTA"):
        raise ValueError("paths use absolute M L C Q Z only: " + d)
    return list(zip(numbers[0::2], numbers[1::2]))


def path(d, fill="none", stroke=None, width=style.OUTLINE_WIDTH, opacity=1.0, extra=""):
    grow = width / 2 if stroke else 0
    svg = '<path d="%s"%s/>' % (d, _paint(fill, stroke, width, opacity, extra))
    return Shape(svg, Box.around(path_points(d), grow))


def line(points, stroke, width, opacity=1.0):
    """A round-capped polyline (limbs, straps, lashes)."""
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return path(d, stroke=stroke, width=width, opacity=opacity)


def curve(p0, c0, c1, p1, stroke, width, opacity=1.0):
    d = "M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (*p0, *c0, *c1, *p1))
    return path(d, stroke=stroke, width=width, opacity=opacity)


def scaled(shape, cx, cy, factor):
    """The shape scaled by factor about (cx, cy)."""
    svg = '<g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>' % (
        fmt(cx), fmt(cy), fmt(factor), fmt(-cx), fmt(-cy), shape.svg)
    b = shape.box
    return Shape(svg, Box(cx + (b.x0 - cx) * factor, cy + (b.y0 - cy) * factor,
                          cx + (b.x1 - cx) * factor, cy + (b.y1 - cy) * factor))


def group(shapes, attrs=""):
    shapes = [s for s in shapes if s is not None]
    return Shape("<g%s>%s</g>" % (attrs, "".join(s.svg for s in shapes)), union(s.box for s in shapes))


def outlined(shapes, outline, width=style.OUTLINE_WIDTH * 2):
    """The shapes filled, with one soft outline around their union: every shape is first drawn
    in the outline colour, widened by the stroke, then all are filled on top."""
    under = [Shape(re.sub(r' fill="[^"]*"', ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                          % (outline, outline, fmt(width)), s.svg, count=1), s.box.grown(width / 2))
             for s in shapes if s is not None]
    return group(under + [s for s in shapes if s is not None])


def soft_gradient(ident, colour, opacity):
    """A radial gradient from the colour in the middle to transparent at the rim."""
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="0.55" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (ident, colour, fmt(opacity), colour, fmt(opacity * 0.7), colour))


def masked(shapes, holes, ident):
    """The shapes with the holes cut out (a luminance mask: white keeps, black cuts)."""
    body = group(shapes)
    box = body.box.grown(4)
    cut = "".join(re.sub(r' fill="[^"]*"', ' fill="#000000"', h.svg, count=1) for h in holes)
    mask = ('<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#ffffff"/>%s</mask>'
            % (ident, fmt(box.x0), fmt(box.y0), fmt(box.width), fmt(box.height),
               fmt(box.x0), fmt(box.y0), fmt(box.width), fmt(box.height), cut))
    return Shape("<defs>%s</defs><g mask=\"url(#%s)\">%s</g>" % (mask, ident, body.svg), body.box)


def document(body, view_box, width, height):
    """An SVG document showing view_box (figure units) at width x height pixels."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>'
            % (width, height, fmt(view_box.x0), fmt(view_box.y0), fmt(view_box.width), fmt(view_box.height), body))


def pixel_box(box, origin, scale, limit):
    """The whole-pixel rectangle (left, top, width, height) of a figure box in a view whose
    top-left corner is origin and whose pixel size is limit, clipped to the view."""
    left = max(0, int(math.floor((box.x0 - origin[0]) * scale)))
    top = max(0, int(math.floor((box.y0 - origin[1]) * scale)))
    right = min(limit[0], int(math.ceil((box.x1 - origin[0]) * scale)))
    bottom = min(limit[1], int(math.ceil((box.y1 - origin[1]) * scale)))
    return left, top, max(1, right - left), max(1, bottom - top)


def render(svg, path_):
    """Rasterises the SVG text into a PNG file (parents created)."""
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as source:
        source.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-o", path_, source.name], check=True)
    finally:
        os.unlink(source.name)
