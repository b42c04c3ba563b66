"""The wardrobe of the dress-up scene, shared by the four girls (they share one body): dresses,
stockings, shoes, tiaras, necklaces, earrings and props, numbered "001".. per category, each as
the worn picture at its slot on the full-length figure and as a small shelf icon. A worn picture
"NNN.png" may have a back piece "NNN_001.png" drawn behind the body. Hair styles are per girl
(girls.py); their shelf icons are made here too.

Data file "game/wardrobe/wardrobe.json": per category its slot (pixels of the full view, y
upward, the centre of the picture), drawing order, items with their files and icons."""

import math
import os
import shutil

from . import girls, icons, style
from . import girlshapes as gs
from .svgkit import Box, Shape, circle, document, ellipse, fmt, group, line, path, rect, scaled

P = style.PALETTE
FOLDER = "game/wardrobe"
DATA_FILE = FOLDER + "/wardrobe.json"
ICON_SIZE = 96
FULL = girls.VIEW["full"]

# Slots in figure units (x0, y0, x1, y1) and drawing order among the full view's parts.
SLOTS = {
    "stockings": ((124, 392, 236, 702), 4),
    "shoes": ((116, 618, 244, 706), 5),
    "dress": ((66, 232, 294, 604), 6),
    "necklace": ((136, 238, 224, 334), 7),
    "earings": ((88, 160, 272, 220), 11),
    "tiare": ((96, 16, 264, 118), 13),
    "prop": ((190, 300, 340, 584), 14),
    "prop_bike": ((186, 548, 360, 716), 0),
}


# ---- dresses ----------------------------------------------------------------------------------

BODICE = ("M140,266 C148,257 160,255 168,257 Q180,268 192,257 C200,255 212,257 220,266 "
          "L221,346 L139,346 Z")


def _skirt_path(hem, half):
    return ("M141,338 L219,338 C226,378 %s,%s %s,%s Q180,%s %s,%s C%s,%s 134,378 141,338 Z"
            % tuple(fmt(v) for v in (180 + half - 8, hem - 40, 180 + half, hem, hem + 10, 180 - half, hem,
                                     180 - half + 8, hem - 40)))


def _pattern(kind, box, colour, ident):
    """Little motifs in a grid over the box, for clipping to a garment."""
    shapes = []
    step = 22
    for row, y in enumerate(range(int(box.y0), int(box.y1) + step, step)):
        for x in range(int(box.x0) - step, int(box.x1) + step, step):
            x += (row % 2) * step / 2
            if kind == "dots":
                shapes.append(circle(x, y, 4, colour))
            elif kind == "hearts":
                shapes.append(_heart(x, y, 5, colour))
            elif kind == "stars":
                shapes.append(_star(x, y, 6, colour))
            elif kind == "flowers":
                shapes.append(_small_flower(x, y, colour))
            elif kind == "sparkles":
                shapes.append(_sparkle(x, y, 5, colour))
    if kind == "stripes":
        shapes = [rect(box.x0, y, box.width, 7, colour) for y in range(int(box.y0) + 6, int(box.y1), 18)]
    return group(shapes)


def _clipped(shape, clip_d, ident):
    body = '<defs><clipPath id="%s"><path d="%s"/></clipPath></defs><g clip-path="url(#%s)">%s</g>' % (
        ident, clip_d, ident, shape.svg)
    return Shape(body, path(clip_d).box)


def _heart(x, y, r, colour):
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x, y + r, x - r * 2, y - r * 0.2, x - r * 0.8, y - r * 1.8, x, y - r * 0.6,
        x + r * 0.8, y - r * 1.8, x + r * 2, y - r * 0.2, x, y + r))
    return path(d, fill=colour)


def _star(x, y, r, colour):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return path("M" + " L".join("%s,%s" % (fmt(px), fmt(py)) for px, py in points) + " Z", fill=colour)


def _sparkle(x, y, r, colour):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r))
    return path(d, fill=colour)


def _small_flower(x, y, colour):
    return group([circle(x + math.cos(a) * 3.6, y + math.sin(a) * 3.6, 3, colour)
                  for a in [i * 2 * math.pi / 5 for i in range(5)]] + [circle(x, y, 2.2, P["sun"])])


def _sleeves(kind, colour, outline):
    if kind == "puff":
        return [ellipse(142, 272, 17, 14, colour, stroke=outline), ellipse(218, 272, 17, 14, colour, stroke=outline)]
    if kind == "cap":
        return [path("M142,262 L122,298 L138,306 L146,290 Z", fill=colour, stroke=outline),
                path("M218,262 L238,298 L222,306 L214,290 Z", fill=colour, stroke=outline)]
    return [line([(150, 268), (152, 250)], outline, 7), line([(210, 268), (208, 250)], outline, 7),
            line([(150, 268), (152, 250)], colour, 3.5), line([(210, 268), (208, 250)], colour, 3.5)]


def _ruffle(hem, half, colour, outline):
    count = 9
    return [circle(180 - half + 4 + i * (2 * half - 8) / (count - 1), hem + 2, 9, colour, stroke=outline, width=1.6)
            for i in range(count)]


# id: (colour, trim, sleeves, hem, half width, pattern, pattern colour, ruffle, sash, cape)
DRESSES = [
    (P["pink"], P["rose"], "straps", 520, 70, "dots", P["white"], False, True, False),
    (P["sky"], P["white"], "puff", 530, 72, "stars", P["white"], True, False, False),
    (P["lilac"], P["violet"], "straps", 470, 88, "sparkles", P["white"], True, True, False),
    (P["mint"], P["leaf"], "cap", 525, 68, "flowers", P["white"], False, False, False),
    (P["sun"], P["coral"], "puff", 480, 74, "stripes", P["white"], False, True, False),
    (P["rose"], P["sun"], "puff", 596, 92, "hearts", "#ffc1d6", True, True, True),
    (P["coral"], P["white"], "cap", 520, 70, "hearts", P["white"], False, False, False),
    (P["violet"], P["lilac"], "straps", 596, 90, "sparkles", P["lemon"], False, True, False),
]


def dress(number, ident):
    colour, trim, sleeves, hem, half, pattern, pattern_colour, ruffle, sash, _ = DRESSES[number - 1]
    outline = style.shade(colour)
    skirt_d = _skirt_path(hem, half)
    skirt = path(skirt_d, fill=colour, stroke=outline)
    motifs = _clipped(_pattern(pattern, skirt.box, pattern_colour, ident + "p"), skirt_d, ident + "c")
    shade_fold = path("M180,352 Q%s,%s %s,%s" % (fmt(180 + half * 0.3), fmt(hem - 60), fmt(180 + half * 0.45),
                                                   fmt(hem - 4)), stroke=outline, width=2.4, opacity=0.5)
    parts = _sleeves(sleeves, colour, outline) + [skirt, motifs, shade_fold]
    if ruffle:
        parts += _ruffle(hem, half, trim, style.shade(trim))
    parts += [path(BODICE, fill=colour, stroke=outline),
              path("M168,257 Q180,268 192,257", stroke=trim, width=4)]
    if sash:
        parts += [rect(139, 334, 82, 14, trim, radius=5), _bow_shape(180, 341, trim)]
    return group(parts)


def dress_back(number):
    if not DRESSES[number - 1][9]:
        return None
    colour = style.shade(DRESSES[number - 1][0], 0.12)
    cape = path("M146,262 L214,262 C244,360 276,480 286,588 Q180,604 74,588 C84,480 116,360 146,262 Z",
                fill=colour, stroke=style.shade(colour))
    return cape


def _bow_shape(x, y, colour):
    d = "M%s,%s L%s,%s L%s,%s Z M%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
        x, y, x - 16, y - 10, x - 16, y + 10, x, y, x + 16, y - 10, x + 16, y + 10))
    return group([path(d, fill=colour, stroke=style.shade(colour)), circle(x, y, 5, style.shade(colour, 0.15))])


# ---- stockings, shoes -------------------------------------------------------------------------

STOCKINGS = [(P["white"], None, None), ("#ffc1dc", None, None), (P["lilac"], "stripes", P["white"]),
             (P["sky"], "dots", P["white"]), (P["mint"], "hearts", P["white"]), (P["rose"], "stars", P["lemon"])]


def _leg_paths():
    legs = []
    for side in (-1, 1):
        x = 160 if side < 0 else 200
        foot_x = (158 if side < 0 else 202) - side * 6
        legs.append("M%s,398 L%s,398 L%s,668 C%s,676 %s,700 %s,700 C%s,700 %s,690 %s,676 L%s,398 Z" % tuple(
            fmt(v) for v in (x - 19, x + 19, x + 18 - side * 2, foot_x + 22, foot_x + 20, foot_x,
                             foot_x - 20, foot_x - 22, x - 18 - side * 2, x - 19)))
    return legs


def stockings(number, ident):
    colour, pattern, pattern_colour = STOCKINGS[number - 1]
    d = " ".join(_leg_paths())
    legs = path(d, fill=colour, stroke=style.shade(colour, 0.2))
    shapes = [legs]
    if pattern:
        shapes.append(_clipped(_pattern(pattern, legs.box, pattern_colour, ident + "p"), d, ident + "c"))
    return group(shapes)


SHOES = [("flat", P["pink"]), ("sneaker", P["sky"]), ("boot", P["coral"]), ("maryjane", "#e53950"),
         ("sandal", P["sun"]), ("flat", P["lilac"])]


def shoes(number, ident):
    kind, colour = SHOES[number - 1]
    outline = style.shade(colour)
    shapes = []
    for side in (-1, 1):
        fx = (158 if side < 0 else 202) - side * 6
        fy = 684
        sole = ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            fx - 23, fy + 8, fx - 23, fy - 9, fx + 15, fy - 13, fx + 23, fy + 3,
            fx + 23, fy + 12, fx + 10, fy + 17, fx - 10, fy + 17, fx - 23, fy + 8)))
        if kind == "boot":
            shapes.append(path("M%s,628 L%s,628 L%s,680 L%s,680 Z" % tuple(fmt(v) for v in (
                fx - 21 + side * 6, fx + 19 + side * 6, fx + 19 + side * 4, fx - 21 + side * 4)),
                fill=colour, stroke=outline))
            shapes.append(rect(fx - 23 + side * 6, 624, 44, 10, style.tint(colour, 0.5), radius=5))
        if kind == "sandal":
            shapes.append(path(sole, fill=style.tint(colour, 0.6), stroke=outline))
            shapes += [line([(fx - 14, fy + 2), (fx + 14, fy - 4)], colour, 6), line([(fx - 4, fy - 8), (fx - 2, fy + 8)],
                                                                                     colour, 5)]
            continue
        shapes.append(path(sole, fill=colour, stroke=outline))
        if kind == "sneaker":
            shapes += [rect(fx - 22, fy + 10, 45, 6, P["white"], radius=3),
                       line([(fx - 6, fy - 6), (fx + 6, fy - 8)], P["white"], 2.5),
                       line([(fx - 4, fy - 1), (fx + 8, fy - 3)], P["white"], 2.5)]
        elif kind == "maryjane":
            shapes += [line([(fx - 12, fy - 6), (fx + 12, fy - 9)], outline, 4), circle(fx + 10, fy - 8, 3, P["sun"])]
        elif kind == "flat":
            shapes.append(scaled(_bow_shape(fx + 6, fy - 5, style.tint(colour, 0.5)), fx + 6, fy - 5, 0.5))
    return group(shapes)


# ---- tiaras, necklaces, earrings --------------------------------------------------------------

def _gem(x, y, r, colour):
    d = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (x, y - r, x + r * 0.8, y, x, y + r, x - r * 0.8, y))
    return group([path(d, fill=colour, stroke=style.shade(colour)), circle(x - r * 0.2, y - r * 0.3, r * 0.2, P["white"])])


def _tiara(metal, gems):
    band = path("M112,86 Q180,56 248,86 L244,96 Q180,68 116,96 Z", fill=metal, stroke=style.shade(metal))
    peaks = path("M126,84 L140,58 L154,74 L180,36 L206,74 L220,58 L234,84 Q180,62 126,84 Z",
                 fill=metal, stroke=style.shade(metal))
    return group([peaks, band, _gem(180, 58, 10, gems[0]), _gem(140, 72, 6, gems[1]), _gem(220, 72, 6, gems[1])])


def tiare(number, ident, repo):
    if number == 1:
        return _tiara("#ffcf40", ("#ff5c8a", "#6ec6ff"))
    if number == 2:
        return _tiara("#dfe6ee", ("#9575cd", "#ff7eb6"))
    if number == 3:
        return Shape(icons.placed(repo, "crown", 138, 22, 84), Box(138, 22, 222, 106))
    if number == 4:
        flowers = [gs.flower(114 + i * 22.6, 84 - 26 * math.sin(i * math.pi / 6), c)
                   for i, c in enumerate([P["pink"], P["sun"], P["sky"], P["rose"], P["lilac"], P["coral"],
                                          P["pink"]])]
        leaves = path("M110,92 Q180,48 250,92", stroke=P["leaf"], width=6)
        return group([leaves] + flowers)
    if number == 5:
        band = path("M110,96 Q180,44 250,96", stroke=P["sky"], width=10)
        return group([band, scaled(_bow_shape(212, 62, P["pink"]), 212, 62, 1.6)])
    ears = [path("M122,86 L132,40 L160,66 Z", fill=P["pink"], stroke=style.shade(P["pink"])),
            path("M238,86 L228,40 L200,66 Z", fill=P["pink"], stroke=style.shade(P["pink"])),
            path("M130,76 L135,54 L150,68 Z", fill="#ffd1e3"), path("M230,76 L225,54 L210,68 Z", fill="#ffd1e3")]
    return group([path("M112,96 Q180,50 248,96", stroke=P["pink"], width=8)] + ears)


NECKLACES = [("pearl", P["white"], None), ("heart", "#ffcf40", P["rose"]), ("star", "#dfe6ee", P["sun"]),
             ("gem", "#ffcf40", P["sky"]), ("beads", P["pink"], P["mint"]), ("flower", P["leaf"], P["pink"])]


def necklace(number, ident):
    kind, chain, pendant = NECKLACES[number - 1]
    shapes = []
    points = [(180 + math.cos(a) * 24, 252 + math.sin(a) * 30) for a in [i * math.pi / 12 for i in range(1, 12)]]
    if kind in ("pearl", "beads"):
        for i, (x, y) in enumerate(points):
            colour = chain if kind == "pearl" or i % 2 else pendant
            shapes.append(circle(x, y, 5, colour, stroke=style.shade(colour, 0.2), width=1.4))
    else:
        shapes.append(path("M156,252 Q180,296 204,252", stroke=style.shade(chain, 0.1), width=2.6))
    bottom = (180, 284)
    if kind == "heart":
        shapes.append(_heart(bottom[0], bottom[1] + 4, 7, pendant))
    elif kind == "star":
        shapes.append(_star(bottom[0], bottom[1] + 6, 11, pendant))
    elif kind == "gem":
        shapes.append(_gem(bottom[0], bottom[1] + 8, 10, pendant))
    elif kind == "flower":
        shapes.append(gs.flower(bottom[0], bottom[1] + 6, pendant))
    return group(shapes)


EARRINGS = [("stud", "#ffd6e7"), ("heart", P["rose"]), ("star", P["sun"]), ("hoop", "#ffcf40"),
            ("drop", P["sky"]), ("flower", P["pink"])]


def earings(number, ident, spread=gs.EAR_DX):
    """The pair at the ear lobes; with a small spread, the pair side by side (the shelf icon)."""
    kind, colour = EARRINGS[number - 1]
    shapes = []
    g = gs.GIRLS[0]
    for side in (-1, 1):
        x, y = g.cx + side * spread, gs.ear_centre(g, side)[1] + 12
        if kind == "stud":
            shapes.append(circle(x, y, 4.5, colour, stroke="#c9c2d0", width=1.4))
        elif kind == "heart":
            shapes += [line([(x, y), (x, y + 8)], "#ffcf40", 1.8), _heart(x, y + 14, 5, colour)]
        elif kind == "star":
            shapes += [line([(x, y), (x, y + 8)], "#ffcf40", 1.8), _star(x, y + 15, 8, colour)]
        elif kind == "hoop":
            shapes.append(ellipse(x, y + 10, 9, 10, "none", stroke=colour, width=3))
        elif kind == "drop":
            shapes += [line([(x, y), (x, y + 8)], "#dfe6ee", 1.8), _gem(x, y + 16, 8, colour)]
        else:
            shapes.append(scaled(gs.flower(x, y + 4, colour), x, y + 4, 0.55))
    return group(shapes)


# ---- props ------------------------------------------------------------------------------------

HAND = (243, 446)   # the right hand (the viewer's right)

# id: (icon, size, left, top) in figure units; "010" is the bicycle, drawn by its own sprite.
PROPS = [("handbag", 70, 212, 424), ("balloon", 84, 206, 300), ("tulip", 78, 206, 384), ("teddy-bear", 80, 222, 410),
         ("ice-cream", 70, 214, 384), ("magic-wand", 80, 226, 380), ("lollipop", 74, 220, 376),
         ("basket", 76, 206, 420), ("microphone", 64, 214, 392)]
BIKE = "bicycle"


def prop(number, ident, repo, string=True):
    name, size, left, top = PROPS[number - 1]
    shapes = [Shape(icons.placed(repo, name, left, top, size), Box(left, top, left + size, top + size))]
    if name == "balloon" and string:
        shapes.insert(0, curve_string(left + size * 0.42, top + size * 0.95))
    return group(shapes)


def curve_string(x, y):
    return path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (x, y, x + 14, y + 20, x - 10, y + 40, HAND[0],
                                                                      HAND[1] - 6)),
                stroke="#9e9aa8", width=2)


def bike(repo):
    return Shape(icons.placed(repo, BIKE, 190, 552, 168), Box(190, 552, 358, 720))


# ---- rendering --------------------------------------------------------------------------------

COUNTS = {"dress": len(DRESSES), "stockings": len(STOCKINGS), "shoes": len(SHOES), "tiare": 6,
          "necklace": len(NECKLACES), "earings": len(EARRINGS), "prop": len(PROPS) + 1}


def drawing(category, number, ident, repo):
    if category == "dress":
        return dress(number, ident)
    if category == "stockings":
        return stockings(number, ident)
    if category == "shoes":
        return shoes(number, ident)
    if category == "tiare":
        return tiare(number, ident, repo)
    if category == "necklace":
        return necklace(number, ident)
    if category == "earings":
        return earings(number, ident)
    if category == "prop":
        return bike(repo) if number == len(PROPS) + 1 else prop(number, ident, repo)
    raise ValueError(category)


def icon_drawing(category, number, ident, repo):
    """What the shelf shows: the worn drawing, except where that is spread out for the figure."""
    if category == "earings":
        return earings(number, ident, spread=12)
    if category == "prop" and number <= len(PROPS):
        return prop(number, ident, repo, string=False)
    return drawing(category, number, ident, repo)


def worn_svg(shape, slot):
    return _view_svg(shape, Box(*slot))


def _view_svg(shape, box):
    left, top, w, h = FULL.pixels(box)
    s = FULL.scale
    view = Box(left / s, top / s, (left + w) / s, (top + h) / s)
    return document(shape.svg, view, w, h), (left, top, w, h)


def icon_svg(shape):
    """The drawing alone, centred and scaled into a square shelf icon."""
    box = shape.box
    side = max(box.width, box.height) * 1.1
    view = Box(box.x0 + box.width / 2 - side / 2, box.y0 + box.height / 2 - side / 2,
               box.x0 + box.width / 2 + side / 2, box.y0 + box.height / 2 + side / 2)
    return document(shape.svg, view, ICON_SIZE, ICON_SIZE)


def item_file(category, number, suffix=""):
    return "%s/%s/%03d%s.png" % (FOLDER, category, number, suffix)


def icon_file(category, number):
    return "%s/%s/icon/%03d.png" % (FOLDER, category, number)


def bike_file():
    return "%s/prop/bike/%03d.png" % (FOLDER, len(PROPS) + 1)


def hair_icon_file(girl, number):
    return "%s/hair/%s/icon/%03d.png" % (FOLDER, girl.key, number)


def _entry(pixels, z):
    left, top, w, h = pixels
    return {"size": [w, h], "position": [left + w / 2, FULL.size[1] - top - h / 2], "z": z}


def plan(repo):
    jobs = []
    categories = {}
    for category, count in COUNTS.items():
        slot, z = SLOTS[category]
        items = []
        for number in range(1, count + 1):
            ident = "%s%03d" % (category, number)
            shape = drawing(category, number, ident, repo)
            is_bike = category == "prop" and number == count
            svg, pixels = worn_svg(shape, SLOTS["prop_bike"][0] if is_bike else slot)
            file = bike_file() if is_bike else item_file(category, number)
            jobs.append((file, svg))
            item = dict(_entry(pixels, SLOTS["prop_bike"][1] if is_bike else z), id="%03d" % number, file=file,
                        icon={"file": icon_file(category, number), "size": [ICON_SIZE, ICON_SIZE]})
            jobs.append((item["icon"]["file"], icon_svg(icon_drawing(category, number, ident + "i", repo))))
            back = dress_back(number) if category == "dress" else None
            if back is not None:
                back_svg, back_pixels = worn_svg(back, slot)
                item["back"] = {"file": item_file(category, number, "_001"), "size": list(back_pixels[2:]), "z": 0}
                jobs.append((item["back"]["file"], back_svg))
            items.append(item)
        categories[category] = {"items": items}
        if category in ("dress", "shoes"):
            categories[category]["replaces"] = category + "_001"   # her own clothes, in girls.json
    hair_icons = {}
    for girl in gs.GIRLS:
        files = []
        for number, style_name in enumerate(girls.HAIR_STYLES, start=1):
            shape = gs.hair(girl, style_name, "%s-hair-icon-%d" % (girl.key, number))
            files.append(hair_icon_file(girl, number))
            jobs.append((files[-1], icon_svg(shape)))
        hair_icons[girl.key] = {"file": files[0], "size": [ICON_SIZE, ICON_SIZE], "variants": files}
    return {"view": "full", "categories": categories,
            "hairIcons": hair_icons}, jobs


def generate(repo, assets):
    document_, jobs = plan(repo)
    shutil.rmtree(os.path.join(assets, FOLDER), ignore_errors=True)
    girls.render_all(jobs, assets)
    girls.write_json(document_, os.path.join(assets, DATA_FILE))
    return [name for name, _ in jobs] + [DATA_FILE, icons.write_notice(repo, assets)]
