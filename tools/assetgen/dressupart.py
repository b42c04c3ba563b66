"""Pictures of the dress-up scene: a round badge per wardrobe category (the category's own item
from the wardrobe drawn on a pastel disc), the soft glow behind the open category's badge, and
the cream board each picker's shelf slides in on. The items and their shelf icons are the
wardrobe's (wardrobe.py)."""

import base64
import os

from . import style
from .svgkit import fmt, render

P = style.PALETTE
FOLDER = "game/p004"
BADGE = 100
LIGHT = 150
SHELF = (230, 560)

# category: (disc colour, the wardrobe icon drawn on the badge)
BADGES = {
    "dress": (P["pink"], "game/wardrobe/dress/icon/001.png"),
    "hair": (P["peach"], "game/wardrobe/hair/girl001/icon/002.png"),
    "necklace": (P["sky"], "game/wardrobe/necklace/icon/002.png"),
    "stockings": (P["lilac"], "game/wardrobe/stockings/icon/006.png"),
    "prop": (P["mint"], "game/wardrobe/prop/icon/001.png"),
    "tiare": (P["sun"], "game/wardrobe/tiare/icon/001.png"),
    "earings": (P["coral"], "game/wardrobe/earings/icon/002.png"),
    "shoes": (P["violet"], "game/wardrobe/shoes/icon/004.png"),
}


def badge_file(category):
    return "%s/button_%s.png" % (FOLDER, category)


def light_file():
    return FOLDER + "/light.png"


def shelf_file():
    return FOLDER + "/shelf.png"


def _embedded(assets, picture, x, y, size):
    with open(os.path.join(assets, picture), "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return ('<image x="%s" y="%s" width="%s" height="%s" href="data:image/png;base64,%s"/>'
            % (fmt(x), fmt(y), fmt(size), fmt(size), data))


def badge_svg(assets, colour, icon):
    c = BADGE / 2
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.5"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#ffffff" stroke-width="6"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s"/>%s</svg>'
            % (BADGE, BADGE, fmt(c), fmt(c + 3), fmt(c - 4), style.shade(colour, 0.3),
               fmt(c), fmt(c), fmt(c - 6), colour,
               fmt(c), fmt(c * 0.5), fmt(c * 0.55), fmt(c * 0.18), fmt(style.HIGHLIGHT_OPACITY),
               _embedded(assets, icon, 14, 12, BADGE - 28)))


def light_svg():
    c = LIGHT / 2
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>'
            '<radialGradient id="glow"><stop offset="0.5" stop-color="%s" stop-opacity="1"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/></svg>'
            % (LIGHT, LIGHT, P["lemon"], P["sun"], fmt(c), fmt(c), fmt(c)))


def shelf_svg():
    w, h = SHELF
    edge = style.shade(P["pink"], 0.1)
    rails = "".join('<line x1="24" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="3" stroke-linecap="round" '
                    'opacity="0.35"/>' % (fmt(y), fmt(w - 24), fmt(y), P["pink"]) for y in range(140, h - 20, 120))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            '<rect x="6" y="10" width="%s" height="%s" rx="34" fill="%s" opacity="0.45"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="34" fill="%s" stroke="%s" stroke-width="6"/>'
            '<rect x="20" y="18" width="%s" height="22" rx="11" fill="#ffffff" opacity="%s"/>%s</svg>'
            % (w, h, fmt(w - 10), fmt(h - 14), style.shade(P["lilac"], 0.3),
               fmt(w - 10), fmt(h - 14), P["cream"], edge,
               fmt(w - 40), fmt(style.HIGHLIGHT_OPACITY), rails))


def generate(repo, assets):
    written = []
    for category, (colour, icon) in BADGES.items():
        render(badge_svg(assets, colour, icon), os.path.join(assets, badge_file(category)))
        written.append(badge_file(category))
    render(light_svg(), os.path.join(assets, light_file()))
    render(shelf_svg(), os.path.join(assets, shelf_file()))
    return written + [light_file(), shelf_file()]
