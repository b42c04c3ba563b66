"""The four girls as skeleton rigs (game/spine/girl001 ... girl004), built from the art kit's
full-figure pictures (assets/game/girls/girls.json: legs, torso, arms, shoes, dress, ears, face,
closed eyes, hair) plus the pieces drawn here in the same style for the slots the scenes swap:
stockings, tiara, necklace, earrings, a prop in the right hand and the mouths that talk and cheer.
Animations: idle, blink, happy and talk.

Everything lives in the art kit's figure space (360 x 720 units, y down, the head centred at
(180, 150)); the rig shows it at the full-figure scale with the skeleton's origin between the feet."""

import base64
import json
import os

from . import girlshapes, style
from .skeletons import Bone, Part, Rig, Slot, write

FOLDER = "game/spine"
GIRLS_FILE = "game/girls/girls.json"
VIEW = "full"
SCALE = 0.75  # the full view's scale
INK = style.PALETTE["ink"]
P = style.PALETTE
shade = style.shade


class Extras:
    """The colours and the prop of one girl's own pieces."""

    def __init__(self, stockings, trim, prop):
        self.stockings, self.trim, self.prop = stockings, trim, prop


EXTRAS = {1: Extras(P["white"], P["sky"], "flower"), 2: Extras(P["lilac"], P["violet"], "star"),
          3: Extras(P["cream"], P["coral"], "balloon"), 4: Extras(P["white"], P["pink"], "heart")}


def _filled(d, fill, stroke=None, width=style.OUTLINE_WIDTH):
    line = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, width) if stroke else ""
    return '<path d="%s" fill="%s"%s/>' % (d, fill, line)


def _line(d, colour, width):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, width))


def _mirror(x):
    return 360 - x


# ---- the art kit's pictures ----

def kit_parts(assets, key):
    """The full-view pictures of one girl as rig parts: {part name: Part} in figure units."""
    with open(os.path.join(assets, GIRLS_FILE), encoding="utf-8") as f:
        document = json.load(f)
    view = document["views"][VIEW]
    scale, height = view["scale"], view["size"][1]
    parts = {}
    for part in document["girls"][key]["views"][VIEW]["parts"]:
        (x, y), (w, h) = part["position"], part["size"]
        with open(os.path.join(assets, part["file"]), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        box = ((x - w / 2.0) / scale, (height - (y + h / 2.0)) / scale, w / scale, h / scale)
        parts[part["name"]] = Part(box, '<image x="%s" y="%s" width="%s" height="%s" href="data:image/png;base64,%s"/>'
                                   % (box[0], box[1], box[2], box[3], data))
    return parts


# ---- the pieces drawn here ----

def stockings(colour):
    return Part((130, 500, 100, 185), "".join(
        _filled("M%s,530 L%s,530 L%s,674 Q%s,682 %s,674 Z" % (x, x + 35, x + 33, x + 17, x + 1), colour,
                shade(colour, 0.15)) for x in (142.5, 182.5)))


def necklace(colour, gem):
    return Part((148, 248, 64, 56), _line("M160,262 Q180,294 200,262", colour, 3.5) +
                '<circle cx="180" cy="286" r="7" fill="%s" stroke="%s" stroke-width="2"/>' % (gem, shade(gem)))


def _mouth_box(g):
    x, y = g.mouth_centre()
    return (x - 30, y - 18, 60, 40)


def mouth_open(g):
    x, y = g.mouth_centre()
    return Part(_mouth_box(g), '<ellipse cx="%s" cy="%s" rx="%s" ry="9" fill="#c2185b"/>'
                               '<ellipse cx="%s" cy="%s" rx="%s" ry="3.5" fill="#ff8fb1"/>'
                % (x, y + 2, g.mouth_w / 2.0, x, y + 6, g.mouth_w / 3.5))


def mouth_happy(g):
    x, y = g.mouth_centre()
    w = g.mouth_w / 2.0 + 8
    return Part(_mouth_box(g), _filled("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (x - w, y - 4, x, y + 26, x + w, y - 4,
                                                                                x, y + 2, x - w, y - 4), "#c2185b") +
                _filled("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z"
                        % (x - w + 4, y - 2, x, y + 3, x + w - 4, y - 2, x + w - 6, y + 2, x, y + 6, x - w + 6, y + 2),
                        "#ffffff"))


def earrings(g, colour):
    drops = ""
    for side in (-1, 1):
        x, y = girlshapes.ear_centre(g, side)
        drops += ('<circle cx="%s" cy="%s" r="7" fill="%s" stroke="%s" stroke-width="2"/>'
                  % (x, y + 20, colour, shade(colour)))
    return Part((90, 166, 180, 40), drops)


def tiara(colour, gem):
    crown = "M146,86 L156,56 L168,74 L180,46 L192,74 L204,56 L214,86 Q180,96 146,86 Z"
    gems = "".join('<circle cx="%d" cy="%d" r="5" fill="%s"/>' % (x, y, gem) for x, y in ((156, 58), (180, 48), (204, 58)))
    return Part((138, 38, 84, 62), _filled(crown, colour, shade(colour)) + gems)


HAND = (240, 440)


def prop(kind):
    hx, hy = HAND
    if kind == "flower":
        petals = "".join('<circle cx="%d" cy="%d" r="11" fill="%s"/>' % (262 + dx, 372 + dy, P["pink"])
                         for dx, dy in ((0, -13), (12, -4), (8, 11), (-8, 11), (-12, -4)))
        body = (_line("M%d,%d Q%d,%d 262,376" % (hx, hy, hx + 2, hy - 30), P["leaf"], 5) + petals +
                '<circle cx="262" cy="372" r="7" fill="%s"/>' % P["sun"])
    elif kind == "star":
        body = (_line("M%d,%d L262,378" % (hx, hy), P["cream"], 6) +
                _filled("M262,346 L270,366 L291,368 L275,381 L280,402 L262,391 L244,402 L249,381 L233,368 L254,366 Z",
                        P["sun"], shade(P["sun"])))
    elif kind == "balloon":
        body = (_line("M%d,%d Q%d,%d 262,398" % (hx, hy, hx + 16, hy - 20), INK, 2) +
                _filled("M262,398 C230,390 232,340 262,340 C292,340 294,390 262,398 Z", P["sky"], shade(P["sky"])) +
                '<ellipse cx="254" cy="356" rx="5" ry="8" fill="#ffffff" opacity="0.5"/>')
    else:
        body = (_line("M%d,%d L262,384" % (hx, hy), P["cream"], 6) +
                _filled("M262,392 C226,368 238,344 262,360 C286,344 298,368 262,392 Z", P["rose"], shade(P["rose"])))
    return Part((214, 330, 86, 126), body)


# ---- the rig ----

BONES = [
    Bone("root", None, (180, 690)),
    Bone("hip", "root", (180, 414)),
    Bone("chest", "hip", (180, 300)),
    Bone("neck", "chest", (180, 246)),
    Bone("armL", "chest", (142, 266)),
    Bone("armR", "chest", (218, 266)),
    Bone("handR", "armR", HAND),
]

# Back to front; the art kit's pictures by their names in girls.json.
SLOTS = [
    Slot("legL", "root", "legLeft", "normal"),
    Slot("legR", "root", "legRight", "normal"),
    Slot("stockings", "root", "stockings", "normal"),
    Slot("shoes", "root", "shoes", "normal"),
    Slot("torso", "hip", "torso", "normal"),
    Slot("armL", "armL", "armLeft", "normal"),
    Slot("armR", "armR", "armRight", "normal"),
    Slot("dress", "hip", "dress", "normal"),
    Slot("necklace", "chest", "necklace", "normal"),
    Slot("prop", "handR", "prop", "normal"),
    Slot("ears", "neck", "ears", "normal"),
    Slot("face", "neck", "face", "normal"),
    Slot("eyes", "neck", "", "normal"),
    Slot("mouth", "neck", "", "normal"),
    Slot("hair", "neck", "hair", "normal"),
    Slot("earrings", "neck", "earrings", "normal"),
    Slot("tiara", "neck", "tiara", "normal"),
]

EASE = [0.25, 0, 0.75, 1]

ANIMATIONS = {
    "idle": {"bones": {
        "chest": {"rotate": [(0, 0, EASE), (1, 1.5, EASE), (2, 0, None)]},
        "neck": {"rotate": [(0, 0, EASE), (1, -2.5, EASE), (2, 0, None)]},
        "hip": {"translate": [(0, 0, 0, EASE), (1, 0, -2, EASE), (2, 0, 0, None)]},
        "armL": {"rotate": [(0, 0, EASE), (1, -3, EASE), (2, 0, None)]},
        "armR": {"rotate": [(0, 0, EASE), (1, 3, EASE), (2, 0, None)]},
    }},
    "blink": {"slots": {"eyes": {"attachment": [(0, "closeEye"), (0.12, ""), (0.3, "")]}}},
    "happy": {
        "bones": {
            "root": {"translate": [(0, 0, 0, EASE), (0.3, 0, 24, EASE), (0.6, 0, 0, EASE), (0.9, 0, 14, EASE),
                                   (1.2, 0, 0, None)]},
            "armL": {"rotate": [(0, 0, EASE), (0.3, -135, None), (0.9, -125, EASE), (1.2, 0, None)]},
            "armR": {"rotate": [(0, 0, EASE), (0.3, 135, None), (0.9, 125, EASE), (1.2, 0, None)]},
            "neck": {"rotate": [(0, 0, EASE), (0.3, 6, EASE), (0.6, -6, EASE), (0.9, 4, EASE), (1.2, 0, None)]},
        },
        "slots": {"mouth": {"attachment": [(0, "mouthHappy"), (1.2, "")]}},
        "events": [(0.3, "hop", "up"), (0.9, "hop", "up")],
    },
    "talk": {
        "bones": {"neck": {"rotate": [(0, 0, EASE), (0.4, 1.5, EASE), (0.8, 0, None)]}},
        "slots": {"mouth": {"attachment": [(0, "mouthOpen"), (0.15, ""), (0.3, "mouthOpen"), (0.5, ""),
                                           (0.6, "mouthOpen"), (0.75, ""), (0.8, "")]}},
    },
}


def rig(g, kit):
    extra = EXTRAS[g.number]
    default = {
        "legL": {"legLeft": kit["legLeft"]}, "legR": {"legRight": kit["legRight"]},
        "stockings": {"stockings": stockings(extra.stockings)}, "shoes": {"shoes": kit["shoes_001"]},
        "torso": {"torso": kit["torso"]}, "armL": {"armLeft": kit["armLeft"]}, "armR": {"armRight": kit["armRight"]},
        "dress": {"dress": kit["dress_001"]}, "necklace": {"necklace": necklace(P["sun"], extra.trim)},
        "prop": {"prop": prop(extra.prop)}, "ears": {"ears": kit["head"]}, "face": {"face": kit["face"]},
        "eyes": {"closeEye": kit["closeEye"]},
        "mouth": {"mouthOpen": mouth_open(g), "mouthHappy": mouth_happy(g)},
        "hair": {"hair": kit["hair_001"]}, "earrings": {"earrings": earrings(g, extra.trim)},
        "tiara": {"tiara": tiara(P["sun"], extra.trim)},
    }
    # A party look: a pink tiara and a golden pendant.
    party = {"tiara": {"tiara": tiara(P["pink"], P["sun"])}, "necklace": {"necklace": necklace(P["pink"], P["sun"])}}
    return Rig(g.key, SCALE, (180, 690), BONES, SLOTS, {"default": default, "party": party},
               {"hop": ""}, ANIMATIONS)


def generate(repo, assets):
    written = []
    for g in girlshapes.GIRLS:
        written += write(rig(g, kit_parts(assets, g.key)), assets, FOLDER)
    return written
