"""Pictures of the front door's scenes: the two cards of the mode selection, a round pink one for
the story (an open book with a girl and sparkles) and a round blue one for free play (a dress,
a crown and a shoe). The cards are round, so their corners are see-through and do not take taps."""

import os

from . import icons, style
from .svgkit import fmt, render

P = style.PALETTE
CARD = (340, 420)
FOLDER = "game/ui"

# (file, colour, [(icon, x, y, size, rotation)])
CARDS = [
    ("%s/storyMode.png" % FOLDER, P["pink"], [("open-book", 75, 180, 190, 0), ("girl", 110, 60, 130, -6),
                                             ("sparkles", 230, 40, 80, 12), ("sparkles", 30, 110, 60, -10)]),
    ("%s/freeMode.png" % FOLDER, P["sky"], [("dress", 40, 150, 190, -8), ("crown", 150, 40, 130, 10),
                                           ("high-heeled-shoe", 170, 215, 115, 6), ("sparkles", 40, 60, 70, 0)]),
]


def card_svg(repo, colour, pictures):
    w, h = CARD
    dark = style.shade(colour, 0.3)
    rx, ry = w / 2 - 8, h / 2 - 8
    art = "".join(icons.placed(repo, name, x, y, size, rotate=turn) for name, x, y, size, turn in pictures)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.55"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="#ffffff" stroke-width="10"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s"/>%s</svg>'
            % (w, h, fmt(w / 2), fmt(h / 2 + 6), fmt(rx), fmt(ry), dark,
               fmt(w / 2), fmt(h / 2), fmt(rx), fmt(ry), colour,
               fmt(w / 2), fmt(h * 0.22), fmt(rx * 0.62), fmt(ry * 0.16), fmt(style.HIGHLIGHT_OPACITY), art))


def generate(repo, assets):
    written = []
    for name, colour, pictures in CARDS:
        render(card_svg(repo, colour, pictures), os.path.join(assets, name))
        written.append(name)
    return written
