"""The four girls in three views, each built from separately rendered parts, and the data file
that says where every part goes ("game/girls/girls.json"): layouts and skeleton rigs place the
parts from it, and tools/check_assets holds the pictures to the sizes it gives.

Views are crops of the figure space (style.py) at a scale:
- "face": the large face of the make-up scene, with one part per make-up region;
- "half": the half-length portrait of the spa and hair scenes;
- "full": the full-length figure of dress-up, free mode, the show and the story map.
The face view is captured at 0.6 and shown at half that size on the full figure, so the full
view's scale is 0.3 of the face view's: a painted face fits the full figure exactly.

Coordinates in the data file are pixels of the view with the origin at the bottom left and y
upward; a part's position is the centre of its picture (anchor 0.5, 0.5)."""

import json
import os
import shutil
from concurrent.futures import ThreadPoolExecutor

from . import girlshapes as gs
from . import style
from .svgkit import Box, document, group, pixel_box, render

FOLDER = "game/girls"
DATA_FILE = FOLDER + "/girls.json"


class View:
    def __init__(self, name, scale, origin, size):
        self.name, self.scale, self.origin, self.size = name, scale, origin, size

    def pixels(self, box):
        return pixel_box(box, self.origin, self.scale, self.size)

    def engine_point(self, x, y):
        """A figure point in view pixels, y upward."""
        return [round((x - self.origin[0]) * self.scale, 2), round(self.size[1] - (y - self.origin[1]) * self.scale, 2)]

    def engine_rect(self, pixels):
        left, top, w, h = pixels
        return [left, self.size[1] - top - h, w, h]


VIEWS = [View("face", 2.5, (40, 20), (700, 700)),
         View("half", 1.5, (0, 0), (540, 660)),
         View("full", 0.75, (0, 0), (270, 540))]
VIEW = {v.name: v for v in VIEWS}

# Make-up colours by region, numbered "001".. in this order.
MAKEUP = {
    "eye": ["#4a90d9", "#3f8f55", "#7b4b2a", "#9575cd", "#26a69a", "#e0a030"],
    "eyeLiner": ["#3a2530", "#2c3e8f", "#6a3d9a", "#00897b", "#6d4c41", "#d81b60"],
    "eyeShadow": ["#b39ddb", "#6ec6ff", "#ff8fc0", "#7fdbb6", "#ffd54f", "#ffab91"],
    "eyeBrow": ["#6d4c41", "#4e342e", "#2e201d", "#a1522c", "#d9ae44", "#ec6fa8"],
    "mascara": ["#2a1a24", "#1e4fa3", "#6a3d9a", "#2e7d32", "#5d4037", "#d81b60"],
    "blusher": ["#ff7eb6", "#ff5c8a", "#ff8a65", "#ffab91", "#ce93d8", "#f06292"],
    "lip": ["#ff5c8a", "#e53950", "#ff8a65", "#b0306a", "#e08a7a", "#9c4dcc"],
}

# Hair styles of the wardrobe, numbered "001".., drawn in each girl's own hair colour.
HAIR_STYLES = ["bun", "pigtails", "wavy", "braids", "curly", "side"]

MASK_COLOURS = {1: "#9ed98a", 2: "#ffb0c8", 3: "#c6b3ff", 4: "#ffe08a"}


class Part:
    """One picture of a view: its node name, drawing order, the drawing (a function of the girl
    and a unique id for SVG definitions), and optionally a fixed box, a joint, variants, whether
    the girl's own look shows it, and the part it takes the place of when shown."""

    def __init__(self, name, z, draw, file=None, box=None, joint=None, parent=None, variants=None, visible=True,
                 replaces=None):
        self.name, self.z, self.draw, self.file = name, z, draw, file or name
        self.box, self.joint, self.parent, self.variants = box, joint, parent, variants or []
        self.visible, self.replaces = visible, replaces


def _slot(box):
    return lambda g: Box(*box)


def _face_box(g):
    return gs.face_box(g)


def _brow_box(g):
    return gs.brows(g, "#000", 7.5).box


def _numbered(region, draw):
    """Variants 001.. of a make-up region, each drawn in its colour."""
    return [("%s_%03d" % (region, n), (lambda c: lambda g, ident: draw(g, c, ident))(colour))
            for n, colour in enumerate(MAKEUP[region], start=1)]


def _styles(back=False):
    if back:
        return [("hair/%03d_001" % n, (lambda s: lambda g, ident: gs.hair_back(g, s, ident))(name))
                for n, name in enumerate(HAIR_STYLES, start=1)]
    return [("hair/%03d" % n, (lambda s: lambda g, ident: gs.hair(g, s, ident))(name))
            for n, name in enumerate(HAIR_STYLES, start=1)]


def _makeup_part(name, z, region, draw, box):
    variants = _numbered(region, draw)
    return Part(name, z, variants[0][1], file="makeup/" + variants[0][0], box=box,
                variants=[("makeup/" + v, d) for v, d in variants], visible=False)


def face_view_parts():
    hair_box = _slot(gs.SLOTS["hair"])
    return [
        Part("halfLength", 1, lambda g, i: group([gs.torso(g), gs.neck(g), gs.default_outfit(g)])),
        Part("head", 2, lambda g, i: gs.ears(g)),
        Part("face", 3, lambda g, i: gs.face_base(g, i)),
        _makeup_part("blusher", 4, "blusher", lambda g, c, i: gs.blusher(g, c, i), None),
        _makeup_part("eyeShadow", 5, "eyeShadow", lambda g, c, i: gs.eye_shadow(g, c, i), None),
        Part("eyes", 6, lambda g, i: gs.eyes(g)),
        _makeup_part("eye_001", 7, "eye", lambda g, c, i: gs.eye_colour(g, c), None),
        _makeup_part("eyeLiner", 8, "eyeLiner", lambda g, c, i: gs.eye_liner(g, c), None),
        _makeup_part("mascara", 9, "mascara", lambda g, c, i: gs.mascara(g, c), None),
        Part("eyeBrow", 10, lambda g, i: gs.natural_brows(g), file="eyeBrowNatural", box=_brow_box),
        _makeup_part("eyeBrow_001", 10, "eyeBrow", lambda g, c, i: gs.brows(g, c, 7.5), _brow_box),
        _makeup_part("lip_001", 11, "lip", lambda g, c, i: gs.lips(g, c, 0.92), None),
        Part("closeEye", 12, lambda g, i: gs.closed_eyes(g), visible=False),
        Part("modelHair", 13, lambda g, i: gs.hair(g, g.hair_style, i), file="hair/own", box=hair_box),
        Part("styleHair", 14, _styles()[0][1], file=_styles()[0][0], box=hair_box, variants=_styles(), visible=False,
             replaces="modelHair"),
    ]


def half_view_parts():
    hair_box = _slot(gs.SLOTS["hair"])
    return [
        Part("body", 1, lambda g, i: group([gs.arm(g, -1), gs.arm(g, 1), gs.torso(g), gs.neck(g),
                                            gs.default_outfit(g)])),
        Part("head", 2, lambda g, i: gs.ears(g)),
        Part("face", 3, lambda g, i: gs.face_complete(g, i)),
        Part("soot", 4, lambda g, i: gs.soot(g, i), box=_face_box, visible=False),
        Part("mask", 5, lambda g, i: gs.clay_mask(g, MASK_COLOURS[g.number]), box=_face_box, visible=False),
        Part("cream", 6, lambda g, i: gs.cream(g), box=_face_box, visible=False),
        Part("closeEye", 7, lambda g, i: gs.closed_eyes(g), visible=False),
        Part("cukeTake_left", 8, lambda g, i: gs.cucumber_slice(g, -1), visible=False),
        Part("cukeTake_right", 8, lambda g, i: gs.cucumber_slice(g, 1), visible=False),
        Part("modelHair", 9, lambda g, i: gs.hair(g, g.hair_style, i), file="hair/own", box=hair_box),
        Part("hair002", 9, lambda g, i: gs.wet_hair(g, i), file="hair/wet", box=hair_box, visible=False,
             replaces="modelHair"),
        Part("conditionerWater002", 10, lambda g, i: gs.conditioner(g), file="hair/conditioner", visible=False),
        Part("headgearHair", 11, lambda g, i: gs.shower_cap(g), file="hair/cap", visible=False),
        Part("styleHair", 12, _styles()[0][1], file=_styles()[0][0], box=hair_box, variants=_styles(), visible=False,
             replaces="modelHair"),
    ]


HIP_LEFT, HIP_RIGHT = (160, 408), (200, 408)
SHOULDER_LEFT, SHOULDER_RIGHT = (142, 266), (218, 266)
NECK = (180, 246)
PELVIS = (180, 414)


def full_view_parts():
    hair_box = _slot(gs.SLOTS["hair"])
    return [
        Part("legLeft", 1, lambda g, i: gs.leg(g, -1), joint=HIP_LEFT, parent="torso"),
        Part("legRight", 1, lambda g, i: gs.leg(g, 1), joint=HIP_RIGHT, parent="torso"),
        Part("torso", 2, lambda g, i: group([gs.torso(g), gs.neck(g)]), joint=PELVIS),
        Part("armLeft", 3, lambda g, i: gs.arm(g, -1), joint=SHOULDER_LEFT, parent="torso"),
        Part("armRight", 3, lambda g, i: gs.arm(g, 1), joint=SHOULDER_RIGHT, parent="torso"),
        # The whole body in one picture, for layouts that do not move her limbs one by one.
        Part("girl", 3, lambda g, i: group([gs.leg(g, -1), gs.leg(g, 1), gs.torso(g), gs.neck(g), gs.arm(g, -1),
                                            gs.arm(g, 1)]), file="body", visible=False),
        Part("shoes_001", 5, lambda g, i: gs.default_shoes(g), file="shoes_default"),
        Part("dress_001", 6, lambda g, i: gs.default_outfit(g), file="dress_default"),
        Part("head", 8, lambda g, i: gs.ears(g), joint=NECK, parent="torso"),
        Part("face", 9, lambda g, i: gs.face_complete(g, i), joint=NECK, parent="head"),
        Part("closeEye", 10, lambda g, i: gs.closed_eyes(g), joint=NECK, parent="head", visible=False),
        Part("hair_001", 12, lambda g, i: gs.hair(g, g.hair_style, i), file="hair/own", box=hair_box,
             joint=NECK, parent="head"),
        Part("hair", 12, _styles()[0][1], file=_styles()[0][0], box=hair_box, joint=NECK, parent="head",
             variants=_styles() + _styles(back=True), visible=False, replaces="hair_001"),
    ]


PARTS = {"face": face_view_parts, "half": half_view_parts, "full": full_view_parts}


def part_file(girl, view, file):
    return "%s/%s/%s/%s.png" % (FOLDER, girl.key, view.name, file)


def _svg_for(drawing, box, view):
    left, top, w, h = view.pixels(box)
    s = view.scale
    view_box = Box(view.origin[0] + left / s, view.origin[1] + top / s,
                   view.origin[0] + (left + w) / s, view.origin[1] + (top + h) / s)
    return document(drawing.svg, view_box, w, h), (left, top, w, h)


def _ident(girl, view, file):
    return ("%s-%s-%s" % (girl.key, view.name, file)).replace("/", "-")


def plan(girl, view):
    """The jobs (asset name, SVG text) and the data-file entry of one girl in one view."""
    jobs = []
    entries = []
    for part in PARTS[view.name]():
        drawing = part.draw(girl, _ident(girl, view, part.file))
        box = part.box(girl) if part.box else drawing.box
        svg, pixels = _svg_for(drawing, box, view)
        name = part_file(girl, view, part.file)
        jobs.append((name, svg))
        entry = {"name": part.name, "file": name, "z": part.z, "size": list(pixels[2:]), "visible": part.visible,
                 "position": [pixels[0] + pixels[2] / 2, view.size[1] - pixels[1] - pixels[3] / 2]}
        if part.replaces:
            entry["replaces"] = part.replaces
        if part.joint:
            entry["joint"] = view.engine_point(*part.joint)
            if part.parent:
                entry["parent"] = part.parent
        variants = []
        for file, draw in part.variants:
            variant = draw(girl, _ident(girl, view, file))
            if variant is None:
                continue
            vsvg, vpixels = _svg_for(variant, box, view)
            assert vpixels == pixels, "variant %s does not share its part's box" % file
            variants.append(part_file(girl, view, file))
            jobs.append((variants[-1], vsvg))
        if variants:
            entry["variants"] = variants
        entries.append(entry)
    regions = {"faceRect": view.engine_rect(view.pixels(gs.face_box(girl)))}
    return jobs, {"size": list(view.size), "scale": view.scale, "parts": entries, "regions": regions}


def data(girls=None):
    """The whole data file as a dictionary, and every picture job it names."""
    jobs = []
    entry = {}
    for girl in girls or gs.GIRLS:
        views = {}
        for view in VIEWS:
            view_jobs, views[view.name] = plan(girl, view)
            jobs += view_jobs
        entry[girl.key] = {"number": girl.number, "name": girl.name, "skin": girl.skin_number,
                           "hairStyle": girl.hair_style, "views": views}
    document_ = {
        "figure": {"width": style.FIGURE_WIDTH, "height": style.FIGURE_HEIGHT},
        "views": {v.name: {"scale": v.scale, "origin": list(v.origin), "size": list(v.size)} for v in VIEWS},
        "hairStyles": ["%03d" % n for n in range(1, len(HAIR_STYLES) + 1)],
        "makeupColours": {region: ["%03d" % n for n in range(1, len(c) + 1)] for region, c in MAKEUP.items()},
        "girls": entry,
    }
    return document_, jobs


def render_all(jobs, assets):
    with ThreadPoolExecutor(max_workers=6) as pool:
        list(pool.map(lambda job: render(job[1], os.path.join(assets, job[0])), jobs))


def write_json(document_, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document_, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write("\n")


def generate(repo, assets):
    document_, jobs = data()
    shutil.rmtree(os.path.join(assets, FOLDER), ignore_errors=True)  # no picture of an older plan stays
    render_all(jobs, assets)
    write_json(document_, os.path.join(assets, DATA_FILE))
    return [name for name, _ in jobs] + [DATA_FILE]
