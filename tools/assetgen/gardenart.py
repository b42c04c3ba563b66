"""The sprite-frame atlas of the older-format garden layout (showcase/layout/garden.json): the
stage's pictures and a sky, drawn as SVG onto one page, with the property list naming each frame."""

import os

from . import plist
from .cakepieces import rasterise
from .layoutart import FOLDER, PICTURES

ATLAS = FOLDER + "/garden_atlas.plist"
PAGE = FOLDER + "/garden_atlas.png"
PAGE_SIZE = (640, 400)

SKY = (480, 270, '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
                 '<stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#fff0f5"/></linearGradient>'
                 '</defs><rect width="480" height="270" fill="url(#sky)"/>'
                 '<ellipse cx="120" cy="280" rx="200" ry="70" fill="#9ddc7a"/>'
                 '<ellipse cx="380" cy="290" rx="220" ry="80" fill="#86cf63"/>')

# frame name -> (x, y) of its picture on the page, and its picture (width, height, svg body)
FRAMES = {"garden/sky.png": ((0, 0), SKY)}
_x = 0
for _name in ("sun", "cloud", "balloon", "flower", "star"):
    FRAMES["garden/%s.png" % _name] = ((_x, 280), PICTURES[_name])
    _x += PICTURES[_name][0]


def frame_size(name):
    _, (width, height, _) = FRAMES[name]
    return width, height


def _page_svg():
    width, height = PAGE_SIZE
    # each picture in a nested viewport of its own size, which clips what overflows it
    body = "".join('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (x, y, w, h, w, h, svg)
                   for (x, y), (w, h, svg) in FRAMES.values())
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (width, height, width, height, body))


def _atlas():
    frames = {}
    for name, ((x, y), (w, h, _)) in FRAMES.items():
        frames[name] = {"frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
    return {"frames": frames, "metadata": {"format": 2, "textureFileName": os.path.basename(PAGE),
                                           "size": "{%d,%d}" % PAGE_SIZE}}


def generate(assets):
    rasterise(_page_svg(), os.path.join(assets, PAGE))
    with open(os.path.join(assets, ATLAS), "w", encoding="utf-8") as out:
        out.write(plist.dumps(_atlas()))
    return [PAGE, ATLAS]
