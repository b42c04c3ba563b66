"""The spa: a warm spa room with two empty shelves, the tools that stand on them and the ones
that come up from below (soap dish, plate of cucumber slices, mask jar, bowl and brush, cream jar,
tub and brush, the hand shower dry and spraying), the foam bubble, the water drip, and the scene
layout "game/json/p001_01.json" that places them around the girl's half-length portrait.

The cucumber, mask and cream pictures come once per girl ("..._001.png" to "..._004.png"): the
scene swaps the trailing number for the girl's, so each girl's mask has her own colour."""

import os

from . import girls, style
from .backgrounds import HEIGHT, WIDTH, Room
from .layout import layer, layout, sprite, write
from .svgkit import render

P = style.PALETTE
FOLDER = "game/p001"
LAYOUT = "game/json/p001_01.json"
MODELS = (1, 2, 3, 4)
CREAM_LIDS = {1: P["pink"], 2: P["sky"], 3: P["lilac"], 4: P["sun"]}
SHELF_Y = 348  # top of both shelves, picture rows from the top
REST_Y, AWAY_Y = 150, -150  # design points, y up: the tools brought out and put away


def _doc(body, w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (w, h, w, h, body))


def _shine(x, y, w):
    return ('<path d="M%d,%d Q%d,%d %d,%d" stroke="#ffffff" stroke-width="6" stroke-linecap="round" fill="none" '
            'opacity="%s"/>' % (x, y, x + w // 2, y - 8, x + w, y, style.HIGHLIGHT_OPACITY))


# ---- the room ----

def _candle(x, y):
    return ('<rect x="%d" y="%d" width="26" height="44" rx="8" fill="%s"/>'
            '<path d="M%d,%d Q%d,%d %d,%d Q%d,%d %d,%d Z" fill="%s"/>'
            % (x, y, P["cream"], x + 13, y - 26, x + 24, y - 10, x + 13, y - 2, x + 2, y - 10, x + 13, y - 26, P["sun"]))


def _stones(x, y):
    return "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/>' % (x, y - dy, rx, ry, colour)
                   for dy, rx, ry, colour in ((0, 46, 14, "#8d7b70"), (22, 36, 12, "#a89286"), (40, 26, 10, "#c2ad9f")))


def _plant(x, y):
    leaves = "".join('<ellipse cx="%d" cy="%d" rx="12" ry="34" fill="%s" transform="rotate(%d %d %d)"/>'
                     % (x, y - 60, P["leaf"], turn, x, y - 30) for turn in (-40, -15, 15, 40))
    return leaves + '<path d="M%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (
        x - 34, y - 36, x + 34, y - 36, x + 24, y + 20, x - 24, y + 20, P["coral"])


def room():
    extra = ('<rect x="0" y="0" width="%d" height="36" fill="%s"/>' % (WIDTH, style.shade(P["peach"], 0.12))
             + _candle(430, 620) + _candle(466, 630) + _stones(960, 660) + _candle(910, 616))
    spa = Room("#ffd9c2", "stripes", floor=("#f6e3cf", "tiles"), windows=[(546, 150, 270, 200, "#fff3e0")],
               shelves=[(40, SHELF_Y, 420, "#c8a27c"), (900, SHELF_Y, 420, "#c8a27c")], rug=(681, 700, 320, "#ffe0b2"),
               extra=extra)
    body = spa.svg(None) + _plant(70, 640) + _plant(1300, 640)
    return _doc(body, WIDTH, HEIGHT)


# ---- tools ----

def soap_dish():
    return _doc('<ellipse cx="80" cy="62" rx="76" ry="26" fill="%s"/><ellipse cx="80" cy="52" rx="70" ry="20" '
                'fill="%s"/>' % (style.shade(P["sky"], 0.2), style.tint(P["sky"], 0.5)) + _shine(30, 46, 60), 160, 90)


def bubble():
    return _doc('<circle cx="32" cy="32" r="28" fill="#ffffff" fill-opacity="0.55" stroke="#e3f2fd" stroke-width="3"/>'
                '<circle cx="32" cy="32" r="20" fill="#e1f5fe" fill-opacity="0.5"/>'
                '<path d="M16,24 Q22,12 34,12" stroke="#ffffff" stroke-width="5" stroke-linecap="round" fill="none"/>',
                64, 64)


def water_drop():
    return _doc('<path d="M16,2 Q30,24 28,32 Q26,44 16,44 Q6,44 4,32 Q2,24 16,2 Z" fill="%s" fill-opacity="0.85"/>'
                '<path d="M11,26 Q10,34 15,38" stroke="#ffffff" stroke-width="3" stroke-linecap="round" fill="none" '
                'opacity="0.7"/>' % P["sky"], 32, 46)


def _shower_head():
    # the handle from the lower right up to the head at the upper left, the head's face to the viewer
    return ('<path d="M146,150 L72,74" stroke="%s" stroke-width="22" stroke-linecap="round"/>'
            '<path d="M146,150 L72,74" stroke="%s" stroke-width="8" stroke-linecap="round" opacity="0.5"/>'
            '<circle cx="34" cy="34" r="31" fill="%s"/><circle cx="34" cy="34" r="24" fill="%s"/>'
            % (style.shade("#b0bec5", 0.1), "#ffffff", style.shade("#b0bec5", 0.2), "#eceff1")
            + "".join('<circle cx="%d" cy="%d" r="3.5" fill="%s"/>' % (34 + dx, 34 + dy, P["ocean"])
                      for dx, dy in ((0, 0), (-12, 0), (12, 0), (0, -12), (0, 12), (-8, -8), (8, 8), (8, -8), (-8, 8))))


def shower(spraying):
    water = ""
    if spraying:
        water = "".join('<path d="M34,34 L%d,%d" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
                        % (x, y, P["sky"]) for x, y in ((2, 96), (18, 104), (36, 108), (54, 102), (70, 90)))
        water += "".join('<circle cx="%d" cy="%d" r="5" fill="%s" opacity="0.8"/>' % (x, y, P["sky"])
                         for x, y in ((8, 120), (30, 126), (52, 120), (74, 110)))
    return _doc(_shower_head() + water, 160, 160)


def plate(with_slices):
    body = ('<ellipse cx="80" cy="44" rx="78" ry="28" fill="#e0e0e0"/><ellipse cx="80" cy="40" rx="76" ry="26" '
            'fill="#ffffff"/><ellipse cx="80" cy="40" rx="54" ry="16" fill="none" stroke="#eeeeee" stroke-width="4"/>')
    if with_slices:
        body += "".join(_slice(x, 30, 22) for x in (46, 80, 114))
    return _doc(body, 160, 80)


def _slice(cx, cy, r):
    seeds = "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#e8f5c8"/>' % (
        cx + dx * r, cy + dy * r, r * 0.09, r * 0.15) for dx, dy in ((0, -0.5), (0.45, -0.22), (0.45, 0.25),
                                                                     (0, 0.5), (-0.45, 0.25), (-0.45, -0.22)))
    return ('<circle cx="%s" cy="%s" r="%s" fill="#4caf50"/><circle cx="%s" cy="%s" r="%s" fill="#c5e1a5"/>%s'
            % (cx, cy, r, cx, cy, r * 0.86, seeds))


def cucumber_pile():
    return _doc("".join(_slice(x, y, 20) for x, y in ((30, 34), (62, 28), (94, 34))), 124, 60)


def cucumber_pair():
    """Two slices as far apart as the girls' eyes, so that the pair covers both at once."""
    return _doc(_slice(38, 38, 34) + _slice(136, 38, 34), 174, 76)


def _jar(body, lid):
    return _doc('<rect x="14" y="42" width="100" height="70" rx="16" fill="%s"/>'
                '<rect x="8" y="20" width="112" height="30" rx="10" fill="%s"/>' % (body, lid)
                + _shine(24, 62, 40), 128, 120)


def _bowl(content, rim):
    return _doc('<ellipse cx="80" cy="46" rx="70" ry="20" fill="%s"/>'
                '<path d="M10,46 Q14,108 80,108 Q146,108 150,46 Z" fill="%s"/>'
                '<ellipse cx="80" cy="46" rx="62" ry="15" fill="%s"/>' % (rim, rim, content)
                + _shine(30, 80, 40), 160, 116)


def _brush(tip):
    # the handle from the lower right, the bristles at the upper left: the tip leads the finger
    return _doc('<path d="M126,126 L60,60" stroke="#a1887f" stroke-width="12" stroke-linecap="round"/>'
                '<path d="M66,66 L48,48" stroke="#cfd8dc" stroke-width="18" stroke-linecap="butt"/>'
                '<path d="M50,46 Q26,14 12,12 Q14,26 46,50 Z" fill="%s" stroke="%s" stroke-width="3"/>'
                % (tip, style.shade(tip, 0.15)), 140, 140)


BRUSH_TIP = (20, 118)  # the bristles' end, node points (y up) in the 140 x 140 brush picture


def mask_pictures(model):
    colour = girls.MASK_COLOURS[model]
    return {"mask/jar": _jar(style.tint(colour, 0.3), style.shade(colour, 0.2)),
            "mask/bowl": _bowl(colour, "#ffffff"),
            "mask/brush": _brush(colour)}


def cream_pictures(model):
    lid = CREAM_LIDS[model]
    return {"cream/jar": _jar("#ffffff", lid),
            "cream/tub": _bowl("#fffdf6", style.tint(lid, 0.3)),
            "cream/brush": _brush(style.tint(lid, 0.75))}


def pictures():
    jobs = {"bg": room(), "soap/dish": soap_dish(), "soap/bubble003": bubble(), "wash/water": water_drop(),
            "shower/nozzle": shower(False), "shower/spraying": shower(True), "cuke/plate": plate(False),
            "cuke/shelfPlate": plate(True)}
    for model in MODELS:
        per_model = dict(mask_pictures(model), **cream_pictures(model))
        per_model.update({"cuke/slices": cucumber_pile(), "cuke/pair": cucumber_pair()})
        jobs.update({"%s_%03d" % (name, model): svg for name, svg in per_model.items()})
    return {"%s/%s.png" % (FOLDER, name): svg for name, svg in jobs.items()}


# ---- the layout ----

def _place(name, path, size, pos, scale=None, children=(), visible=None):
    keys = {"pos": pos, "anchor": 0.5, "Size": {"X": size[0], "Y": size[1]}}
    if scale is not None:
        keys["scale"] = scale
    if visible is not None:
        keys["visible"] = visible
    return sprite(name, path, children=children, **keys)


def _tip():
    return sprite("draw", "base/none.png", pos=BRUSH_TIP, anchor=0.5, Size={"X": 2, "Y": 2})


def scene_layout():
    f = FOLDER
    plate_children = [_place("cuke_001", "%s/cuke/slices_001.png" % f, (124, 60), (80, 54)),
                      _place("cuke_002", "%s/cuke/pair_001.png" % f, (174, 76), (80, 70))]
    children = [
        _place("bg", "%s/bg.png" % f, (WIDTH, HEIGHT), (681.5, 384)),
        _place("model", "base/none.png", (2, 2), (681, 330)),
        # the left shelf: soap, towel, cucumbers; the right one: mask, cream and the shower
        _place("soap_001", "game/props/soap.png", (128, 128), (110, 470), scale=0.8),
        _place("towel_001", "game/props/towel.png", (128, 128), (235, 468), scale=0.85),
        _place("plate_001", "%s/cuke/shelfPlate.png" % f, (160, 80), (370, 450), scale=0.8),
        _place("maskBox_001", "%s/mask/jar_001.png" % f, (128, 120), (960, 466), scale=0.8),
        _place("creamBox_001", "%s/cream/jar_001.png" % f, (128, 120), (1075, 466), scale=0.8),
        _place("showerNozzle001", "%s/shower/nozzle.png" % f, (160, 160), (1220, 500), scale=0.9),
        _place("showerNozzle002", "%s/shower/spraying.png" % f, (160, 160), (1220, 500), scale=0.9),
        # brought up from below the screen
        _place("soap_002", "%s/soap/dish.png" % f, (160, 90), (250, AWAY_Y)),
        _place("soapTool", "game/props/soap.png", (128, 128), (250, AWAY_Y), scale=0.75),
        _place("towel_002", "game/props/towel.png", (128, 128), (250, AWAY_Y), scale=1.2),
        _place("plate_002", "%s/cuke/plate.png" % f, (160, 80), (250, AWAY_Y), scale=1.1, children=plate_children),
        _place("maskBox_002", "%s/mask/bowl_001.png" % f, (160, 116), (1060, AWAY_Y)),
        _place("maskBrush", "%s/mask/brush_001.png" % f, (140, 140), (1190, AWAY_Y), children=[_tip()]),
        _place("creamBox_002", "%s/cream/tub_001.png" % f, (160, 116), (1060, AWAY_Y)),
        _place("creamBrush", "%s/cream/brush_001.png" % f, (140, 140), (1190, AWAY_Y), children=[_tip()]),
        # buttons: home slides in from the left, camera and next from the right
        _place("home", "button/home.png", (100, 100), (-60, 708)),
        _place("camera", "button/camera.png", (100, 100), (1423, 708)),
        _place("next", "button/next.png", (100, 100), (1423, 708)),
    ]
    return layout(layer("spa", (WIDTH, HEIGHT), kind="LayerObjectData", children=children))


def generate(repo, assets):
    jobs = pictures()
    folder = os.path.join(assets, FOLDER)
    for root, _, files in os.walk(folder):
        for name in files:
            os.remove(os.path.join(root, name))  # no picture of an older plan stays
    girls.render_all(list(jobs.items()), assets)
    return sorted(jobs) + [write(assets, LAYOUT, scene_layout())]
