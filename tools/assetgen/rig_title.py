"""The animated title of the home screen (game/spine/ani_title): the word on a ribbon (slot and
attachment "shu03", which the intro's sparkles follow), a glow behind it and two stars. "aniIn"
brings it in with a bounce, "aniIdle" lets it breathe while the stars twinkle."""

from . import style
from .rig_girls import EASE
from .skeletons import Bone, Part, Rig, Slot, write

FOLDER = "game/spine"
P = style.PALETTE
shade = style.shade
TITLE = "Zarvelle"


def glow():
    return Part((0, 0, 760, 300), '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff3b0" stop-opacity="0.9"/>'
                                 '<stop offset="1" stop-color="#ffd54f" stop-opacity="0"/></radialGradient></defs>'
                                 '<ellipse cx="380" cy="150" rx="370" ry="140" fill="url(#g)"/>')


def word():
    ribbon = ('<path d="M40,150 Q70,60 380,60 Q690,60 720,150 Q690,240 380,240 Q70,240 40,150 Z" fill="%s" '
              'stroke="%s" stroke-width="6"/>' % (P["pink"], shade(P["pink"])))
    letters = ('<text x="380" y="186" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
               'font-size="112" fill="#ffffff" stroke="%s" stroke-width="10" stroke-linejoin="round" '
               'paint-order="stroke">%s</text>' % (P["rose"], TITLE))
    return Part((30, 50, 700, 200), ribbon + letters)


def star(colour):
    return Part((0, 0, 80, 80), '<path d="M40,4 L50,28 L76,30 L56,47 L62,74 L40,60 L18,74 L24,47 L4,30 L30,28 Z" '
                                'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (colour, shade(colour)))


def _shifted(part, dx, dy):
    """The same picture placed elsewhere in the figure."""
    x0, y0, w, h = part.box
    return Part((x0 + dx, y0 + dy, w, h), '<g transform="translate(%s,%s)">%s</g>' % (dx, dy, part.svg))


BONES = [
    Bone("root", None, (380, 150)),
    Bone("title", "root", (380, 150)),
    Bone("starL", "title", (80, 70)),
    Bone("starR", "title", (690, 230)),
]

SLOTS = [
    Slot("glow", "root", "glow", "additive"),
    Slot("shu03", "title", "shu03", "normal"),
    Slot("starL", "starL", "starL", "normal"),
    Slot("starR", "starR", "starR", "normal"),
]

ANIMATIONS = {
    "aniIn": {
        "bones": {
            "title": {"translate": [(0, 0, 140, EASE), (0.6, 0, 0, None)],
                      "scale": [(0, 0.2, 0.2, EASE), (0.6, 1.15, 1.15, EASE), (0.8, 0.95, 0.95, EASE), (1.0, 1, 1, None)],
                      "rotate": [(0, -15, EASE), (0.6, 3, EASE), (1.0, 0, None)]},
            "starL": {"scale": [(0, 0, 0, None), (0.6, 0, 0, EASE), (1.0, 1, 1, None)]},
            "starR": {"scale": [(0, 0, 0, None), (0.7, 0, 0, EASE), (1.0, 1, 1, None)]},
        },
        "slots": {"shu03": {"color": [(0, "ffffff00", None), (0.3, "ffffffff", None)]},
                  "glow": {"color": [(0, "ffffff00", None), (0.6, "ffffff00", None), (1.0, "ffffffff", None)]}},
    },
    "aniIdle": {
        "bones": {
            "title": {"scale": [(0, 1, 1, EASE), (1, 1.04, 1.04, EASE), (2, 1, 1, None)]},
            "starL": {"rotate": [(0, 0, None), (1, -180, None), (2, -360, None)]},
            "starR": {"rotate": [(0, 0, None), (1, 180, None), (2, 360, None)]},
        },
        "slots": {"glow": {"color": [(0, "ffffffff", EASE), (1, "ffffff99", EASE), (2, "ffffffff", None)]}},
    },
}


def rig():
    default = {
        "glow": {"glow": glow()},
        "shu03": {"shu03": word()},
        "starL": {"starL": _shifted(star(P["sun"]), 40, 30)},
        "starR": {"starR": _shifted(star(P["sky"]), 650, 190)},
    }
    return Rig("ani_title", 1.0, (380, 150), BONES, SLOTS, {"default": default}, {}, ANIMATIONS)


def generate(repo, assets):
    return write(rig(), assets, FOLDER)
