"""Backgrounds of the scenes at the design size (1363 x 768), "game/bg/<scene>.png": rooms built
from a wall with a pattern, a floor, windows, shelves and furniture, dressed with pictures of the
icon set; the stage in its three settings, the story map and the title screen."""

import math
import os

from . import girls, icons, style
from .svgkit import fmt

FOLDER = "game/bg"
WIDTH, HEIGHT = 1363, 768
FLOOR_Y = 560
P = style.PALETTE


def _wall(colour, pattern):
    light = style.tint(colour, 0.35)
    body = '<rect width="%d" height="%d" fill="%s"/>' % (WIDTH, FLOOR_Y, colour)
    if pattern == "stripes":
        body += "".join('<rect x="%d" y="0" width="34" height="%d" fill="%s"/>' % (x, FLOOR_Y, light)
                        for x in range(0, WIDTH, 68))
    elif pattern == "dots":
        body += "".join('<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (x + (y // 60 % 2) * 40, y, light)
                        for y in range(30, FLOOR_Y, 60) for x in range(20, WIDTH + 40, 80))
    elif pattern == "tiles":
        body += "".join('<rect x="%d" y="%d" width="56" height="56" rx="6" fill="%s"/>' % (x + 4, y + 4, light)
                        for y in range(0, FLOOR_Y, 64) for x in range(0, WIDTH, 64))
    elif pattern == "diamonds":
        body += "".join('<path d="M%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (
            x, y - 22, x + 22, y, x, y + 22, x - 22, y, light) for y in range(40, FLOOR_Y, 80) for x in range(40, WIDTH + 40, 80))
    elif pattern == "hearts":
        body += "".join('<path d="M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z" fill="%s"/>' % (
            x, y + 10, x - 20, y - 2, x - 8, y - 18, x, y - 6, x + 8, y - 18, x + 20, y - 2, x, y + 10, light)
            for y in range(40, FLOOR_Y, 90) for x in range(45 + (y // 90 % 2) * 45, WIDTH + 40, 90))
    return body + '<rect x="0" y="%d" width="%d" height="16" fill="#ffffff" opacity="0.85"/>' % (FLOOR_Y - 16, WIDTH)


def _floor(colour, kind="boards"):
    body = '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (FLOOR_Y, WIDTH, HEIGHT - FLOOR_Y, colour)
    dark = style.shade(colour, 0.12)
    if kind == "boards":
        body += "".join('<path d="M0,%d L%d,%d" stroke="%s" stroke-width="3"/>' % (y, WIDTH, y, dark)
                        for y in range(FLOOR_Y + 52, HEIGHT, 52))
    else:
        body += "".join('<rect x="%d" y="%d" width="70" height="52" fill="%s"/>' % (x, y, dark)
                        for y in range(FLOOR_Y, HEIGHT, 52) for x in range(((y - FLOOR_Y) // 52 % 2) * 70, WIDTH, 140))
    return body


def _window(x, y, w, h, curtain):
    sky = ('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="#bfe6ff" stroke="#ffffff" stroke-width="14"/>'
           '<ellipse cx="%d" cy="%d" rx="46" ry="20" fill="#ffffff"/><ellipse cx="%d" cy="%d" rx="30" ry="18" '
           'fill="#ffffff"/><path d="M%d,%d L%d,%d M%d,%d L%d,%d" stroke="#ffffff" stroke-width="10"/>'
           % (x, y, w, h, w // 2, x + w * 0.35, y + h * 0.4, x + w * 0.5, y + h * 0.33, x + w / 2, y, x + w / 2, y + h,
              x, y + h * 0.55, x + w, y + h * 0.55))
    drape = style.shade(curtain, 0.1)
    for side in (-1, 1):
        cx = x - 18 if side < 0 else x + w + 18
        sky += ('<path d="M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" fill="%s"/>' % tuple(
            fmt(v) if not isinstance(v, str) else v for v in (
                cx - 44, y - 26, cx + 44, y - 26, cx + side * 6, y + h * 0.45, cx + 40, y + h + 34, cx - 40, y + h + 34,
                cx + side * 6, y + h * 0.45, cx - 44, y - 26, curtain)))
        sky += '<path d="M%s,%s Q%s,%s %s,%s" stroke="%s" stroke-width="6" fill="none"/>' % (
            fmt(cx - 20), fmt(y), fmt(cx + side * 4), fmt(y + h * 0.45), fmt(cx - 10), fmt(y + h + 30), drape)
    sky += '<rect x="%d" y="%d" width="%d" height="14" rx="7" fill="%s"/>' % (x - 80, y - 34, w + 160, style.shade(curtain))
    return sky


def _shelf(x, y, w, colour):
    return ('<rect x="%d" y="%d" width="%d" height="14" rx="5" fill="%s"/><rect x="%d" y="%d" width="%d" height="6" '
            'fill="%s" opacity="0.6"/>' % (x, y, w, colour, x + 6, y + 14, w - 12, style.shade(colour)))


def _icons(repo, items):
    return "".join(icons.placed(repo, name, x, y, size) for name, x, y, size in items)


def _rug(cx, cy, rx, colour):
    return ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/><ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" '
            'stroke="#ffffff" stroke-width="6" stroke-dasharray="18 12" opacity="0.8"/>'
            % (cx, cy, rx, rx // 4, colour, cx, cy, rx - 24, rx // 4 - 8))


def _mirror(cx, cy, rx, ry, frame):
    return ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/><ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#e3f4ff"/>'
            '<path d="M%d,%d Q%d,%d %d,%d" stroke="#ffffff" stroke-width="12" fill="none" stroke-linecap="round" '
            'opacity="0.8"/>' % (cx, cy, rx + 18, ry + 18, frame, cx, cy, rx, ry, cx - rx * 0.5, cy - ry * 0.1,
                                  cx - rx * 0.35, cy - ry * 0.6, cx, cy - ry * 0.72))


def _counter(y, colour, top):
    return ('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/><rect x="0" y="%d" width="%d" height="20" fill="%s"/>'
            % (y, WIDTH, HEIGHT - y, colour, y - 20, WIDTH, top)
            + "".join('<rect x="%d" y="%d" width="150" height="%d" rx="10" fill="none" stroke="%s" stroke-width="5"/>'
                      % (x, y + 24, HEIGHT - y - 48, style.shade(colour, 0.12)) for x in range(30, WIDTH - 100, 190)))


def _sky(top, bottom, ident):
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="%d" height="%d" fill="url(#%s)"/>'
            % (ident, top, bottom, WIDTH, HEIGHT, ident))


def _cloud(x, y, s):
    return "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/>' % tuple(fmt(v) for v in c) for c in (
        (x, y, 60 * s, 30 * s), (x - 40 * s, y + 8 * s, 40 * s, 22 * s), (x + 44 * s, y + 6 * s, 44 * s, 24 * s)))


def _hills(colours):
    body = ""
    for i, colour in enumerate(colours):
        y = 520 + i * 70
        body += '<path d="M0,%d Q340,%d 680,%d T1363,%d L1363,768 L0,768 Z" fill="%s"/>' % (
            y, y - 80 + i * 20, y, y - 30, colour)
    return body


def _stage(curtain, backdrop):
    body = backdrop
    body += '<rect x="0" y="600" width="%d" height="168" fill="#b07a52"/><rect x="0" y="600" width="%d" height="18" ' \
            'fill="#d9a273"/>' % (WIDTH, WIDTH)
    body += "".join('<path d="M%d,618 L%d,768" stroke="#9a6844" stroke-width="3"/>' % (x, x + (x - 681) // 3)
                    for x in range(0, WIDTH + 1, 90))
    for side in (-1, 1):
        x = 0 if side < 0 else WIDTH
        body += '<path d="M%d,0 L%d,0 Q%d,300 %d,640 L%d,640 Z" fill="%s"/>' % (
            x, x - side * 190, x - side * 120, x - side * 150, x, curtain)
        body += "".join('<path d="M%d,0 Q%d,320 %d,640" stroke="%s" stroke-width="6" fill="none"/>' % (
            x - side * k, x - side * (k - 20), x - side * (k - 10), style.shade(curtain, 0.15)) for k in (50, 100, 150))
    body += '<path d="M0,0 L%d,0 L%d,70 Q%d,110 %d,70 Q%d,110 %d,70 Q%d,110 %d,70 Q%d,110 %d,70 L0,70 Z" fill="%s"/>' % (
        WIDTH, WIDTH, WIDTH - 170, WIDTH - 340, WIDTH * 0.62, WIDTH * 0.5, WIDTH * 0.38, 340, 170, 0,
        style.shade(curtain, 0.1))
    body += "".join('<circle cx="%d" cy="22" r="9" fill="#fff59d"/>' % x for x in range(60, WIDTH, 110))
    return body


class Room:
    """A room: wall colour and pattern, floor (colour, kind) or a counter (top y, colour, top colour),
    windows (x, y, w, h, curtain), mirrors (cx, cy, rx, ry, frame), shelves (x, y, w, colour), a rug
    (cx, cy, rx, colour), extra SVG, and icons (name, x, y, size)."""

    def __init__(self, wall, pattern, floor=None, counter=None, windows=(), mirrors=(), shelves=(), rug=None,
                 extra="", items=()):
        self.wall, self.pattern, self.floor, self.counter = wall, pattern, floor, counter
        self.windows, self.mirrors, self.shelves, self.rug = windows, mirrors, shelves, rug
        self.extra, self.items = extra, items

    def svg(self, repo):
        body = _wall(self.wall, self.pattern)
        if self.floor:
            body += _floor(*self.floor)
        body += self.extra + "".join(_window(*w) for w in self.windows) + "".join(_mirror(*m) for m in self.mirrors)
        if self.counter:
            body += _counter(*self.counter)
        body += "".join(_shelf(*shelf) for shelf in self.shelves)
        return body + _icons(repo, self.items) + (_rug(*self.rug) if self.rug else "")


AWNING = "".join('<path d="M%d,0 L%d,0 L%d,90 Q%d,120 %d,90 Z" fill="%s"/>' % (
    x, x + 100, x + 100, x + 50, x, P["rose"] if (x // 100) % 2 else P["white"]) for x in range(0, WIDTH, 100))

ROOMS = {
    "spa": Room(P["mint"], "diamonds", floor=("#f3e5d8", "tiles"), windows=[(520, 90, 320, 260, "#ffffff")],
                shelves=[(80, 250, 300, "#c8a27c"), (990, 250, 300, "#c8a27c")], rug=(681, 680, 300, "#b2ebf2"),
                items=[("lotion-bottle", 100, 180, 70), ("soap", 190, 190, 60), ("candle", 280, 182, 68),
                       ("potted-plant", 1010, 160, 90), ("bubbles", 1120, 176, 74), ("sponge", 1210, 186, 64),
                       ("potted-plant", 40, 440, 130), ("bathtub", 1150, 420, 180)]),
    "salon": Room(P["pink"], "stripes", floor=("#ece0f5", "tiles"), mirrors=[(681, 280, 170, 210, "#ffd54f")],
                  shelves=[(60, 300, 340, "#ffffff"), (960, 300, 340, "#ffffff")],
                  items=[("lotion-bottle", 80, 220, 80), ("scissors", 190, 226, 72), ("nail-polish", 290, 224, 76),
                         ("sparkles", 980, 220, 76), ("ribbon", 1080, 220, 80), ("lipstick", 1190, 220, 80),
                         ("potted-plant", 1180, 420, 140)]),
    "dressing": Room(P["lilac"], "dots", floor=("#f8e1c8",), windows=[(110, 110, 280, 240, P["pink"])],
                     # The things on the wall and the floor stand in the two gaps the dress-up scene
                     # leaves free between its shelves and the girl.
                     extra='<rect x="815" y="150" width="210" height="12" rx="6" fill="#b0bec5"/>',
                     rug=(681, 680, 360, "#f8bbd0"),
                     items=[("dress", 822, 150, 100), ("kimono", 922, 150, 100), ("high-heeled-shoe", 350, 470, 80),
                            ("ballet-shoes", 450, 478, 72), ("handbag", 836, 456, 90), ("crown", 946, 478, 66),
                            ("sparkles", 520, 200, 60), ("sparkles", 790, 180, 50)]),
    "bedroom": Room(P["sky"], "hearts", floor=("#e8c9a6",), windows=[(560, 90, 260, 230, P["sun"])],
                    shelves=[(90, 260, 320, "#ffffff"), (960, 240, 320, "#ffffff")], rug=(681, 690, 300, "#ffcc80"),
                    items=[("books", 110, 178, 84), ("alarm-clock", 220, 186, 72), ("framed-picture", 320, 176, 86),
                           ("teddy-bear", 980, 160, 84), ("potted-plant", 1090, 150, 90), ("trophy", 1190, 166, 74),
                           ("bed", 40, 360, 330), ("couch-and-lamp", 1040, 370, 280)]),
    "kitchen": Room(P["lemon"], "tiles", windows=[(540, 60, 280, 220, P["coral"])],
                    counter=(470, "#ffab91", "#fff3e0"),
                    shelves=[(80, 230, 340, "#8d6e63"), (950, 230, 340, "#8d6e63")],
                    items=[("cooking", 100, 150, 80), ("teapot", 210, 150, 80), ("jar", 320, 150, 80),
                           ("pot-of-food", 970, 150, 80), ("green-apple", 1080, 160, 70), ("red-apple", 1170, 160, 70),
                           ("bread", 120, 380, 90), ("tomato", 1180, 390, 80)]),
    "bakery": Room(P["peach"], "stripes", extra=AWNING, counter=(480, "#bcaaa4", "#fff3e0"),
                   shelves=[(90, 260, 380, "#ffffff"), (890, 260, 380, "#ffffff")],
                   items=[("croissant", 110, 180, 80), ("baguette-bread", 210, 176, 86), ("bread", 320, 180, 80),
                          ("cupcake", 910, 178, 80), ("shortcake", 1020, 180, 78), ("doughnut", 1130, 182, 76),
                          ("birthday-cake", 600, 330, 160), ("cookie", 120, 400, 70), ("pretzel", 1180, 396, 76)]),
    "giftshop": Room(P["coral"], "hearts", floor=("#fde2c4",), windows=[(560, 100, 240, 210, P["violet"])],
                     shelves=[(80, 230, 380, "#fff3e0"), (80, 420, 380, "#fff3e0"), (900, 230, 380, "#fff3e0"),
                              (900, 420, 380, "#fff3e0")],
                     items=[("wrapped-gift", 100, 140, 90), ("ribbon", 220, 150, 80), ("wrapped-gift", 330, 140, 90),
                            ("teddy-bear", 110, 330, 90), ("balloon", 240, 320, 90), ("gem-stone", 350, 336, 80),
                            ("shopping-bags", 920, 140, 90), ("wrapped-gift", 1040, 140, 90),
                            ("heart-with-ribbon", 1160, 146, 84), ("party-popper", 920, 330, 90),
                            ("confetti-ball", 1040, 330, 90), ("wrapped-gift", 1160, 330, 90)]),
    "room": Room(P["peach"], "dots", floor=("#e8c9a6",),
                 windows=[(140, 100, 260, 230, P["mint"]), (960, 100, 260, 230, P["mint"])],
                 rug=(681, 690, 420, "#ce93d8"),
                 items=[("potted-plant", 30, 420, 130), ("teddy-bear", 1230, 470, 100), ("kite", 600, 90, 110),
                        ("balloon", 480, 140, 90), ("balloon", 780, 130, 90)]),
}


def stage(repo, setting):
    if setting == 1:   # school
        backdrop = (_sky("#bfe6ff", "#e8f7ff", "sky1") + _hills([P["leaf"], "#8bd17c"]) + _cloud(300, 160, 1)
                    + _cloud(1000, 130, 0.8) + _icons(repo, [("school", 540, 200, 280), ("deciduous-tree", 250, 330, 180),
                                                              ("deciduous-tree", 940, 330, 180)]))
    elif setting == 2:  # party
        backdrop = ('<rect width="%d" height="%d" fill="#5e35b1"/>' % (WIDTH, HEIGHT)
                    + "".join('<circle cx="%d" cy="%d" r="%d" fill="#fff59d" opacity="0.7"/>' % (
                        (i * 337) % WIDTH, 90 + (i * 131) % 440, 3 + i % 4) for i in range(60))
                    + _icons(repo, [("balloon", 220, 160, 130), ("balloon", 1040, 150, 140), ("confetti-ball", 600, 120, 160),
                                    ("party-popper", 380, 300, 110), ("party-popper", 880, 300, 110),
                                    ("glowing-star", 640, 330, 90)]))
    else:               # outing
        backdrop = (_sky("#ffe0b2", "#fff8e1", "sky3") + _hills(["#9ccc65", "#7cb342"]) + _cloud(420, 140, 0.9)
                    + _icons(repo, [("ferris-wheel", 860, 150, 300), ("carousel-horse", 300, 330, 170),
                                    ("sun", 160, 90, 120), ("kite", 600, 140, 100)]))
    return _stage("#e53950", backdrop)


def storymap(repo):
    path_d = "M120,700 C300,560 200,420 420,380 C640,340 560,200 760,190 C960,180 1000,340 1200,300"
    return (_sky("#c8ecff", "#eaf8ff", "skym") + '<rect y="230" width="%d" height="%d" fill="#a5d6a7"/>' % (WIDTH, HEIGHT)
            + _hills(["#8bcf8f", "#7cc47f"])
            + '<path d="%s" stroke="#fff3c4" stroke-width="46" fill="none" stroke-linecap="round"/>' % path_d
            + '<path d="%s" stroke="#ffe082" stroke-width="8" stroke-dasharray="24 20" fill="none"/>' % path_d
            + _cloud(260, 90, 0.9) + _cloud(1060, 70, 0.8)
            + _icons(repo, [("school", 80, 500, 170), ("house-with-garden", 330, 260, 150), ("castle", 690, 60, 170),
                            ("tent", 1110, 190, 160), ("ferris-wheel", 960, 420, 190), ("deciduous-tree", 560, 420, 120),
                            ("evergreen-tree", 620, 470, 110), ("tulip", 240, 400, 60), ("sunflower", 860, 330, 70),
                            ("cherry-blossom", 1230, 560, 80)]))


def title(repo):
    rainbow = "".join('<path d="M180,620 A501,440 0 0 1 1183,620" stroke="%s" stroke-width="36" fill="none" '
                      'transform="translate(0 %d)"/>' % (c, i * 34)
                      for i, c in enumerate(["#ff8a80", "#ffcc80", "#fff59d", "#a5d6a7", "#81d4fa", "#b39ddb"]))
    sparkles = "".join(icons.placed(repo, "sparkles", x, y, s) for x, y, s in (
        (140, 120, 60), (1160, 160, 70), (300, 380, 40), (1030, 420, 46), (640, 40, 50)))
    return (_sky("#9fd8ff", "#fde7f3", "skyt") + rainbow + _cloud(250, 600, 1.6) + _cloud(1110, 610, 1.5)
            + _cloud(680, 700, 1.8) + sparkles + _icons(repo, [("castle", 580, 230, 200)]))


SCENES = dict({name: room.svg for name, room in ROOMS.items()}, storymap=storymap, title=title,
              stage_001=lambda repo: stage(repo, 1), stage_002=lambda repo: stage(repo, 2),
              stage_003=lambda repo: stage(repo, 3))


def generate(repo, assets):
    jobs = []
    for name, draw in SCENES.items():
        body = draw(repo)
        jobs.append(("%s/%s.png" % (FOLDER, name),
                     '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                     % (WIDTH, HEIGHT, WIDTH, HEIGHT, body)))
    girls.render_all(jobs, assets)
    return [name for name, _ in jobs] + [icons.write_notice(repo, assets)]
