"""The make-up scene: its layout ("game/json/p003_01.json") and pictures ("game/p003/"): the
dressing-table background, the eight boxes on the shelf (the two-state ones closed and open, each
in its own folder), a brush per painted category in every colour of that category, the cotton
pad, the picker panel with its arrows, and per girl a thumbnail of every colour and hair style
showing her own face wearing it (cut from her make-up pictures, so each thumbnail is exactly what
the brush will paint on her)."""

import base64
import json
import math
import os

from . import girls, interface, style
from .layout import layer, layout, node, sprite, write
from .svgkit import fmt

P = style.PALETTE
FOLDER = "game/p003"
LAYOUT = "game/json/p003_01.json"
WIDTH, HEIGHT = 1363, 768
COUNT = 6  # colours or styles per category

# The face layout stands here (its bottom-left corner), in the middle of the mirror.
MODEL_AT = (331, 34)
MODEL_SIZE = (700, 700)

# Boxes: (node name, two-state, tool number, picker category, place on the shelf).
BOXES = [
    ("eye", True, 1, "eye", (95, 590)),
    ("eyeLiner", False, 2, "eyeLiner", (235, 590)),
    ("eyeShadow", True, 3, "eyeShadow", (95, 450)),
    ("eyeBrow", True, 4, "eyeBrow", (235, 450)),
    ("mascara", False, 5, "mascara", (95, 310)),
    ("blusher", True, 6, "blusher", (235, 310)),
    ("lip", False, 7, "lip", (95, 170)),
    ("comb", False, 8, "hair", (235, 170)),
]
BOX_SIZE = 112
SHELF_ROWS = [590, 450, 310, 170]

# Brushes wait this far below their working place; picking a box raises them.
BRUSH_DROP = 350
BRUSH_AT = (1060, 130)
COTTON_AT = (1165, 120)
BRUSH_SIZE = 140
# Where the tip ("draw") sits in each brush picture, from its bottom-left corner.
BRUSH_TIPS = {"eyeLiner": (120, 20), "eyeShadow": (116, 28), "eyeBrow": (120, 20), "mascara": (120, 40),
              "blusher": (70, 14), "lip": (122, 70)}

PANEL = (125, 590)
PANEL_Y = 44
SCROLL = (110, 560)
THUMB = 96
THUMB_STEP = 112


# ---- pictures ----

def _svg(width, height, body):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (width, height, body)


def background():
    wall = style.tint(P["lilac"], 0.55)
    dots = "".join('<circle cx="%d" cy="%d" r="6" fill="#ffffff" opacity="0.45"/>' % (x + (y // 64 % 2) * 32, y)
                   for y in range(24, HEIGHT, 64) for x in range(16, WIDTH + 32, 64))
    bulbs = "".join('<circle cx="%s" cy="%s" r="13" fill="%s"/><circle cx="%s" cy="%s" r="6" fill="#ffffff" '
                    'opacity="0.8"/>' % (fmt(cx), fmt(cy), P["lemon"], fmt(cx - 3), fmt(cy - 3))
                    for cx, cy in _oval_points(681, 380, 372, 378, 18))
    mirror = ('<ellipse cx="681" cy="384" rx="352" ry="360" fill="%s"/>'
              '<ellipse cx="681" cy="380" rx="340" ry="350" fill="%s"/>'
              '<ellipse cx="681" cy="380" rx="322" ry="332" fill="%s"/>'
              '<path d="M470,250 Q500,140 590,90" stroke="#ffffff" stroke-width="16" stroke-linecap="round" '
              'fill="none" opacity="0.6"/>' % (style.shade(P["sun"], 0.2), P["sun"], style.tint(P["sky"], 0.75)))
    table = ('<rect x="0" y="700" width="%d" height="68" fill="%s"/>'
             '<rect x="0" y="700" width="%d" height="12" fill="#ffffff" opacity="0.5"/>'
             % (WIDTH, style.tint(P["pink"], 0.35), WIDTH))
    shelf_board = style.tint(P["cocoa"], 0.35)
    shelves = ('<rect x="18" y="60" width="296" height="648" rx="26" fill="#ffffff" opacity="0.55"/>'
               + "".join('<rect x="28" y="%d" width="276" height="14" rx="7" fill="%s"/>'
                         % (HEIGHT - y + BOX_SIZE // 2 - 6, shelf_board) for y in SHELF_ROWS))
    return _svg(WIDTH, HEIGHT, '<rect width="%d" height="%d" fill="%s"/>%s%s%s%s%s'
                % (WIDTH, HEIGHT, wall, dots, bulbs, mirror, table, shelves))


def _oval_points(cx, cy, rx, ry, count):
    return [(cx + rx * math.cos(2 * math.pi * i / count), cy + ry * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def _compact(case, inside, opened):
    """A round compact: closed, its lid on top; open, the lid up behind and the inside shown."""
    dark = style.shade(case, 0.25)
    if not opened:
        return _svg(BOX_SIZE, BOX_SIZE,
                    '<ellipse cx="56" cy="66" rx="48" ry="36" fill="%s"/>'
                    '<ellipse cx="56" cy="58" rx="48" ry="36" fill="%s"/>'
                    '<ellipse cx="56" cy="56" rx="30" ry="20" fill="#ffffff" opacity="0.35"/>'
                    '<circle cx="56" cy="56" r="9" fill="%s"/>' % (dark, case, P["sun"]))
    return _svg(BOX_SIZE, BOX_SIZE,
                '<ellipse cx="56" cy="34" rx="44" ry="28" fill="%s"/>'
                '<ellipse cx="56" cy="34" rx="34" ry="20" fill="%s"/>'
                '<ellipse cx="56" cy="80" rx="50" ry="28" fill="%s"/>'
                '<ellipse cx="56" cy="76" rx="50" ry="28" fill="%s"/>%s'
                % (dark, style.tint(P["sky"], 0.6), dark, case, inside))


def _pans(colours, cx=56, cy=76):
    spots = [(-26, -6), (0, -10), (26, -6), (-13, 10), (13, 10)]
    return "".join('<circle cx="%s" cy="%s" r="10" fill="%s"/>' % (fmt(cx + dx), fmt(cy + dy), colours[i % len(colours)])
                   for i, (dx, dy) in enumerate(spots))


def _stick(colour, cap, tip_colour, tip="pencil"):
    """A pencil, pen or wand lying across the box picture."""
    tips = {
        "pencil": '<path d="M86,30 L104,16 L96,40 Z" fill="%s"/>' % tip_colour,
        "wand": '<ellipse cx="98" cy="22" rx="14" ry="6" fill="%s" transform="rotate(-38 98 22)"/>' % tip_colour,
    }
    return _svg(BOX_SIZE, BOX_SIZE,
                '<path d="M18,96 L86,30" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
                '<path d="M18,96 L44,70" stroke="%s" stroke-width="20" stroke-linecap="round"/>'
                '<path d="M26,84 L80,32" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.4"/>%s'
                % (colour, cap, tips[tip]))


def box_pictures():
    """(file, svg) of every box: the two-state ones as box_close.png and box_open.png in their own
    folder, the others as one picture."""
    m = girls.MAKEUP
    eye_inside = ('<circle cx="34" cy="76" r="15" fill="#ffffff"/><circle cx="34" cy="76" r="10" fill="%s"/>'
                  '<circle cx="78" cy="76" r="15" fill="#ffffff"/><circle cx="78" cy="76" r="10" fill="%s"/>'
                  % (m["eye"][0], m["eye"][1]))
    blush_inside = ('<ellipse cx="56" cy="76" rx="36" ry="18" fill="%s"/>'
                    '<ellipse cx="46" cy="72" rx="12" ry="5" fill="#ffffff" opacity="0.4"/>' % m["blusher"][0])
    brow_inside = ('<path d="M22,80 Q40,64 56,74" stroke="%s" stroke-width="8" stroke-linecap="round" fill="none"/>'
                   '<path d="M62,74 Q78,64 92,80" stroke="%s" stroke-width="8" stroke-linecap="round" fill="none"/>'
                   % (m["eyeBrow"][0], m["eyeBrow"][0]))
    two_state = {
        "eye": (P["sky"], eye_inside),
        "eyeShadow": (P["violet"], _pans(m["eyeShadow"])),
        "eyeBrow": (P["cocoa"], brow_inside),
        "blusher": (P["mint"], blush_inside),
    }
    jobs = []
    for name, (case, inside) in two_state.items():
        jobs.append(("%s/%s/box_close.png" % (FOLDER, name), _compact(case, inside, False)))
        jobs.append(("%s/%s/box_open.png" % (FOLDER, name), _compact(case, inside, True)))
    jobs.append(("%s/box/eyeLiner.png" % FOLDER, _stick(P["ink"], P["violet"], P["ink"])))
    jobs.append(("%s/box/mascara.png" % FOLDER, _stick(P["rose"], P["ink"], P["ink"], tip="wand")))
    jobs.append(("%s/box/lip.png" % FOLDER, _svg(BOX_SIZE, BOX_SIZE,
                 '<rect x="36" y="54" width="40" height="46" rx="6" fill="%s"/>'
                 '<rect x="40" y="40" width="32" height="18" rx="4" fill="%s"/>'
                 '<path d="M42,42 L42,20 Q56,4 70,16 L70,42 Z" fill="%s"/>'
                 '<path d="M48,38 L48,22" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.4"/>'
                 % (P["ink"], P["sun"], m["lip"][0]))))
    jobs.append(("%s/box/comb.png" % FOLDER, _svg(BOX_SIZE, BOX_SIZE,
                 '<rect x="10" y="34" width="92" height="24" rx="10" fill="%s"/>' % P["coral"]
                 + "".join('<rect x="%d" y="52" width="7" height="36" rx="3.5" fill="%s"/>' % (x, P["coral"])
                           for x in range(16, 100, 11))
                 + '<path d="M20,42 L92,42" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.5"/>')))
    return jobs


def box_file(name, two_state):
    return "%s/%s/box_close.png" % (FOLDER, name) if two_state else "%s/box/%s.png" % (FOLDER, name)


def _brush_body(category, colour):
    """A brush picture (140 x 140, y downward); its tip sits at BRUSH_TIPS (y upward)."""
    s = BRUSH_SIZE
    tx, ty = BRUSH_TIPS[category]
    tip = (tx, s - ty)
    handle = P["violet"] if category in ("eyeLiner", "eyeBrow") else P["pink"]
    if category == "blusher":
        return ('<rect x="60" y="8" width="20" height="70" rx="10" fill="%s"/>'
                '<rect x="56" y="70" width="28" height="20" rx="5" fill="%s"/>'
                '<path d="M52,90 Q40,126 70,128 Q100,126 88,90 Z" fill="%s"/>'
                '<path d="M56,104 Q70,96 84,104" stroke="#ffffff" stroke-width="5" fill="none" opacity="0.35"/>'
                % (P["cocoa"], P["sun"], colour))
    if category == "lip":
        return ('<rect x="10" y="54" width="60" height="36" rx="8" fill="%s"/>'
                '<rect x="66" y="58" width="22" height="28" rx="4" fill="%s"/>'
                '<path d="M86,60 L112,60 Q126,66 124,72 L124,80 L86,84 Z" fill="%s"/>'
                '<path d="M90,66 L112,66" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.4"/>'
                % (P["ink"], P["sun"], colour))
    heads = {
        "eyeLiner": _cone(tip, colour),
        "eyeBrow": _cone(tip, colour),
        "eyeShadow": '<ellipse cx="%d" cy="%d" rx="18" ry="10" fill="%s" transform="rotate(45 %d %d)"/>'
                     % (tip[0] - 6, tip[1] - 6, colour, tip[0] - 6, tip[1] - 6),
        "mascara": '<ellipse cx="%d" cy="%d" rx="20" ry="8" fill="%s" transform="rotate(45 %d %d)"/>'
                   % (tip[0] - 8, tip[1] - 8, colour, tip[0] - 8, tip[1] - 8)
                   + "".join('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                             % (tip[0] - 20 + i * 6, tip[1] - 8 + i * 6 - 12, tip[0] - 20 + i * 6 + 8,
                                tip[1] - 8 + i * 6 - 4, P["ink"]) for i in range(4)),
    }
    return ('<path d="M22,22 L98,98" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
            '<path d="M22,22 L48,48" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M30,26 L90,86" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.4"/>%s'
            % (handle, style.shade(handle, 0.25), heads[category]))


def _cone(tip, colour):
    """A sharpened pencil point running from the handle's end to the tip."""
    return ('<path d="M88,106 L106,88 L%d,%d Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % (tip[0], tip[1], style.tint(P["peach"], 0.3), style.tint(P["peach"], 0.3))
            + '<path d="M%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (tip[0] - 12, tip[1] - 4, tip[0] - 4, tip[1] - 12,
                                                              tip[0], tip[1], colour))


def brush_file(category, number=1):
    return "%s/brush/%sBrush_%03d.png" % (FOLDER, category, number)


COTTON_FILE = "%s/brush/cottonBrush.png" % FOLDER


def brush_pictures():
    jobs = []
    for category, tip in BRUSH_TIPS.items():
        for number, colour in enumerate(girls.MAKEUP[category], start=1):
            jobs.append((brush_file(category, number), _svg(BRUSH_SIZE, BRUSH_SIZE, _brush_body(category, colour))))
    jobs.append((COTTON_FILE, _svg(110, 110, '<circle cx="55" cy="55" r="46" fill="#ffffff" stroke="#e6dcef" '
                                             'stroke-width="5"/><circle cx="55" cy="55" r="30" fill="none" '
                                             'stroke="#f1ebf7" stroke-width="7"/>')))
    return jobs


def panel_pictures():
    w, h = PANEL
    arrow = ('<rect x="4" y="4" width="52" height="92" rx="22" fill="%s"/>'
             '<path d="%s" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round" '
             'fill="none"/>')
    return [
        ("%s/thumbBg.png" % FOLDER, _svg(w + 40, h,
                                         '<rect x="4" y="4" width="%d" height="%d" rx="28" fill="#ffffff" '
                                         'stroke="%s" stroke-width="6"/>' % (w + 60, h - 8, P["pink"]))),
        ("%s/arrowLeft.png" % FOLDER, _svg(60, 100, arrow % (P["pink"], "M36,28 L20,50 L36,72"))),
        ("%s/arrowRight.png" % FOLDER, _svg(60, 100, arrow % (P["pink"], "M24,28 L40,50 L24,72"))),
    ]


# ---- thumbnails: the girl's own face wearing the colour ----

def _data_uri(assets, file):
    with open(os.path.join(assets, file), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def _placed(assets, part, file=None):
    """An <image> of a face-view part at its place (y downward in the 700 x 700 view)."""
    w, h = part["size"]
    x = part["position"][0] - w / 2
    y = MODEL_SIZE[1] - part["position"][1] - h / 2
    return '<image x="%s" y="%s" width="%d" height="%d" href="%s"/>' % (
        fmt(x), fmt(y), w, h, _data_uri(assets, file or part["file"]))


# The parts under each category's picture, and the square of the view the thumbnail shows
# (centre x, centre y downward, side).
UNDER = ["head", "face", "eyes", "eyeBrow"]
CROPS = {"eye": (350, 350, 250), "eyeLiner": (350, 325, 300), "eyeShadow": (350, 330, 300),
         "eyeBrow": (350, 300, 300), "mascara": (350, 310, 300), "blusher": (350, 400, 360),
         "lip": (350, 455, 170), "hair": (350, 330, 640)}
PART_OF = {"eye": "eye_001", "eyeLiner": "eyeLiner", "eyeShadow": "eyeShadow", "eyeBrow": "eyeBrow_001",
           "mascara": "mascara", "blusher": "blusher", "lip": "lip_001", "hair": "styleHair"}


def thumb_file(girl_key, category, number):
    return "%s/thumb/%s/%s_%03d.png" % (FOLDER, girl_key, category, number)


def thumb_svg(assets, parts, category, number):
    cx, cy, side = CROPS[category]
    target = parts[PART_OF[category]]
    under = [n for n in UNDER if not (category == "eyeBrow" and n == "eyeBrow")]
    pictures = "".join(_placed(assets, parts[n]) for n in under)
    if category == "hair":
        pictures = _placed(assets, parts["halfLength"]) + pictures
    pictures += _placed(assets, target, target["variants"][number - 1])
    x0, y0 = cx - side / 2, cy - side / 2
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs><clipPath id="tile"><rect x="4" y="4" width="%d" height="%d" rx="20"/></clipPath></defs>'
            '<rect x="2" y="2" width="%d" height="%d" rx="22" fill="%s"/>'
            '<g clip-path="url(#tile)"><g transform="scale(%s) translate(%s %s)">%s</g></g>'
            '<rect x="4" y="4" width="%d" height="%d" rx="20" fill="none" stroke="#ffffff" stroke-width="4"/></svg>'
            % (THUMB, THUMB, THUMB, THUMB, THUMB - 8, THUMB - 8, THUMB - 4, THUMB - 4, style.tint(P["pink"], 0.5),
               fmt(THUMB / side), fmt(-x0), fmt(-y0), pictures, THUMB - 8, THUMB - 8))


def thumb_pictures(assets):
    with open(os.path.join(assets, girls.DATA_FILE), encoding="utf-8") as f:
        data = json.load(f)
    jobs = []
    for key, girl in sorted(data["girls"].items()):
        parts = {p["name"]: p for p in girl["views"]["face"]["parts"]}
        for category in CROPS:
            for number in range(1, COUNT + 1):
                jobs.append((thumb_file(key, category, number), thumb_svg(assets, parts, category, number)))
    return jobs


# ---- the layout ----

def _scroll(category, tool):
    """The category's vertical shelf of thumbnails, numbered "001".., drawn for girl001 (the scene
    swaps in the current girl's)."""
    w, h = SCROLL
    items = [sprite("%03d" % n, thumb_file("girl001", category, n), anchor=0.5,
                    pos=(w / 2, h - THUMB_STEP / 2 - (n - 1) * THUMB_STEP),
                    children=interface.new_tag_nodes(n, COUNT, THUMB)) for n in range(1, COUNT + 1)]
    return layer("%sScroll%03d" % (category, tool), (w, h), kind="ScrollViewObjectData", ScrollDirectionType="Vertical",
                 ClipAble=True, pos=(8, (PANEL[1] - h) / 2), anchor=0, visible=False, children=items)


def _brush(category):
    x, y = BRUSH_AT
    tip = BRUSH_TIPS[category]
    return sprite(category + "Brush", brush_file(category), anchor=0.5, pos=(x, y - BRUSH_DROP),
                  children=[node("SingleNodeObjectData", "draw", pos=tip)])


def document():
    boxes = [sprite(name, box_file(name, two_state), anchor=0.5, pos=at) for name, two_state, _, _, at in BOXES]
    brushes = [_brush(category) for category in BRUSH_TIPS]
    cotton = sprite("cottonBrush", COTTON_FILE, anchor=0.5, pos=(COTTON_AT[0], COTTON_AT[1] - BRUSH_DROP),
                    children=[node("SingleNodeObjectData", "draw", pos=(55, 55))])
    panel = layer("thumbLayer", PANEL, pos=(WIDTH + 50, PANEL_Y), anchor=0, children=[
        sprite("thumbBg", "%s/thumbBg.png" % FOLDER, anchor=0, pos=(0, 0)),
        sprite("left", "%s/arrowLeft.png" % FOLDER, anchor=0.5, pos=(-40, PANEL[1] / 2)),
        sprite("right", "%s/arrowRight.png" % FOLDER, anchor=0.5, pos=(-40, PANEL[1] / 2)),
    ] + [_scroll(category, tool) for _, _, tool, category, _ in BOXES])
    top = HEIGHT - 60
    buttons = [sprite("home", "button/home.png", anchor=0.5, pos=(-60, top)),
               sprite("reset", "button/reset.png", anchor=0.5, pos=(-180, top)),
               sprite("camera", "button/camera.png", anchor=0.5, pos=(WIDTH + 60, top)),
               sprite("next", "button/next.png", anchor=0.5, pos=(WIDTH + 60, top))]
    root = layer("p003", (WIDTH, HEIGHT), kind="LayerObjectData", children=[
        sprite("bg", "%s/bg.png" % FOLDER, anchor=0.5, pos=(WIDTH / 2, HEIGHT / 2)),
        layer("model", MODEL_SIZE, pos=MODEL_AT, anchor=0),
    ] + boxes + brushes + [cotton, panel] + buttons)
    return layout(root)


def generate(repo, assets):
    jobs = [("%s/bg.png" % FOLDER, background())] + box_pictures() + brush_pictures() + panel_pictures()
    jobs += thumb_pictures(assets)
    girls.render_all(jobs, assets)
    return [name for name, _ in jobs] + [write(assets, LAYOUT, document())]
