"""Pictures of the story hub (game/ui/04_story/): the picture stories of the three settings, the
story map with its four windows, the window pictures of the mini-games, the signs over the
windows, the story buttons and the tips of the dialog that switches the setting.

The stories are told on the pages of an open book, in three or four pictures each:
- school: a sunny morning, the four girls still asleep, the school waiting, and the alarm clock
  that rings until it is tapped;
- party: an invitation arrives and the girls cheer, then the party hall with its cake;
- outing: a sunny day and a packed picnic basket, then the fair with its big wheel.
The girls in the pictures are the art kit's own (their face-view pictures, girls.json)."""

import base64
import json
import os

from . import backgrounds, girls, icons, interface, style
from .svgkit import fmt, render

P = style.PALETTE
FOLDER = "game/ui/04_story"
STORY = FOLDER + "/story"
MAP = FOLDER + "/story002"
BUTTONS = FOLDER + "/story001"
HINTS = FOLDER + "/hint"
WIDTH, HEIGHT = 1363, 768
FONT = "DejaVu Sans"

# The map's four windows (centre, y up as the layouts place them) and their size.
WINDOW = (250, 330)
WINDOWS = [(300, 380), (575, 350), (850, 380), (1125, 350)]
STORY_BUTTON_SIZE = 110
PAGE_PICTURE = (540, 560)   # a party or outing picture, one page each
PANEL = (520, 270)          # a school picture, two to a page
CLOCK = 230

# The settings: key, colour, icon, the words of the dialog.
SETTINGS = [("school", P["sky"], "school", "School day"), ("party", P["pink"], "party-popper", "Party time"),
            ("outing", P["leaf"], "ferris-wheel", "Day out")]

# The mini-games: the room their window shows (and the middle of the part shown), the sign over
# it (icon, word).
GAMES = {
    "001": ("spa", 1060, "bathtub", "Spa"),
    "002": ("salon", 681, "scissors", "Hair"),
    "003": ("makeup", 681, "lipstick", "Make-up"),
    "004": ("dressing", 1040, "dress", "Dress up"),
    "005": ("bedroom", 300, "broom", "Tidy up"),
    "006": ("kitchen", 290, "sandwich", "Sandwich"),
    "007": ("bakery", 681, "shortcake", "Cake"),
    "008": ("giftshop", 300, "wrapped-gift", "Gift"),
}
# The games of each setting's windows, in window order (the scene holds the same table).
SETTING_GAMES = {1: ["002", "003", "003", "006"], 2: ["008", "007", "003", "002"], 3: ["005", "006", "002", "001"]}

# The make-up window: a vanity with a lit mirror.
MAKEUP_ROOM = backgrounds.Room(P["peach"], "hearts", floor=("#f8d7e3", "tiles"), mirrors=[(681, 290, 150, 190, P["sun"])],
                               shelves=[(380, 420, 600, "#ffffff")],
                               items=[("lipstick", 420, 340, 80), ("nail-polish", 520, 344, 76),
                                      ("sparkles", 610, 120, 70), ("lotion-bottle", 780, 340, 80),
                                      ("ribbon", 880, 346, 72)])


def picture(folder, name):
    return "%s/%s.png" % (folder, name)


def window_picture(game):
    return picture(MAP, "gameFrame" + game)


def hint_picture(story_id, game):
    return "%s/%03d_p%s.png" % (HINTS, story_id, game)


def svg(width, height, body, view=None):
    box = view or (0, 0, width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
            'height="%d" viewBox="%s">%s</svg>' % (width, height, " ".join(fmt(v) for v in box), body))


def text(x, y, words, size, colour, anchor="middle"):
    return ('<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" fill="%s" text-anchor="%s" '
            'stroke="#ffffff" stroke-width="%s" paint-order="stroke" stroke-linejoin="round">%s</text>'
            % (fmt(x), fmt(y), FONT, fmt(size), colour, anchor, fmt(size * 0.22), words))


# ---- the girls, from the art kit ----

def _data_uri(assets, file):
    with open(os.path.join(assets, file), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


BUST_PARTS = ("halfLength", "head", "face", "eyes", "eyeBrow", "modelHair")


def bust(assets, girl, x, y, width, asleep=False):
    """Girl `girl` (1-4) from the shoulders up, her 700 x 700 face view drawn `width` wide with its
    top-left corner at (x, y); asleep, her eyes are closed."""
    with open(os.path.join(assets, girls.DATA_FILE), encoding="utf-8") as f:
        view = json.load(f)["girls"]["girl%03d" % girl]["views"]["face"]
    wanted = set(BUST_PARTS) | ({"closeEye"} if asleep else set())
    if asleep:
        wanted.discard("eyes")
    images = ""
    for part in sorted(view["parts"], key=lambda p: p["z"]):
        if part["name"] not in wanted:
            continue
        w, h = part["size"]
        px, py = part["position"][0] - w / 2, view["size"][1] - part["position"][1] - h / 2
        images += '<image x="%s" y="%s" width="%d" height="%d" xlink:href="%s"/>' % (
            fmt(px), fmt(py), w, h, _data_uri(assets, part["file"]))
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(x), fmt(y), fmt(width / 700.0), images)


def four_girls(assets, x, y, width, gap, asleep=False):
    return "".join(bust(assets, n, x + (n - 1) * (width + gap), y, width, asleep) for n in (1, 2, 3, 4))


# ---- framed pictures ----

def framed(width, height, colour, body, caption=None):
    """A picture with rounded corners in a white frame with a soft shadow, and its caption."""
    clip = "c%d%d%s" % (width, height, colour.lstrip("#"))
    out = ('<defs><clipPath id="%s"><rect x="14" y="14" width="%d" height="%d" rx="26"/></clipPath></defs>'
           '<rect x="6" y="12" width="%d" height="%d" rx="34" fill="%s" opacity="0.35"/>'
           '<rect x="4" y="4" width="%d" height="%d" rx="34" fill="#ffffff"/>'
           '<g clip-path="url(#%s)"><rect width="%d" height="%d" fill="%s"/>%s</g>'
           % (clip, width - 28, height - 28, width - 10, height - 14, style.shade(colour, 0.4),
              width - 8, height - 14, clip, width, height, style.tint(colour, 0.55), body))
    if caption:
        out += text(width / 2, height - 30, caption, 34, style.shade(colour, 0.45))
    return svg(width, height, out)


def _sky(width, height, top, bottom, ident):
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="%d" height="%d" fill="url(#%s)"/>'
            % (ident, top, bottom, width, height, ident))


def _hill(width, y, colour):
    return '<path d="M0,%d Q%s,%d %d,%d L%d,900 L0,900 Z" fill="%s"/>' % (
        y, fmt(width / 2), y - 60, width, y, width, colour)


def _icons(repo, items):
    return "".join(icons.placed(repo, name, x, y, size, rotate=turn) for name, x, y, size, turn in items)


def school_pictures(repo, assets):
    w, h = PANEL
    morning = framed(w, h, P["sun"], _sky(w, h, "#ffe7a8", "#fff8e1", "sm") + _hill(w, 192, "#a5d6a7")
                     + _icons(repo, [("sun-with-face", 40, 20, 120, 0), ("house-with-garden", 280, 34, 160, 0),
                                     ("deciduous-tree", 176, 84, 96, 0), ("tulip", 428, 146, 46, 8)]),
                     "Good morning!")
    asleep = framed(w, h, P["lilac"], _sky(w, h, "#9fa8da", "#d1c4e9", "sa")
                    + _icons(repo, [("crescent-moon", 410, 20, 80, 0), ("zzz", 300, 14, 70, -8)])
                    + four_girls(assets, 40, 40, 110, 0, asleep=True)
                    + '<rect x="20" y="170" width="%d" height="120" rx="30" fill="%s"/>' % (w - 40, P["pink"])
                    + _icons(repo, [("teddy-bear", 400, 120, 80, 10)]), "Still asleep...")
    school = framed(w, h, P["sky"], _sky(w, h, "#bfe6ff", "#e8f7ff", "ss") + _hill(w, 198, "#8bd17c")
                    + _icons(repo, [("school", 162, 12, 186, 0), ("bus", 30, 100, 104, 0), ("backpack", 392, 94, 92, 6),
                                    ("books", 428, 30, 62, -8)]), "School is waiting!")
    clock = svg(CLOCK, CLOCK, '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>' % (
        fmt(CLOCK / 2), fmt(CLOCK / 2), fmt(CLOCK / 2 - 4), style.tint(P["sun"], 0.5))
        + _icons(repo, [("alarm-clock", 30, 26, CLOCK - 60, 0)])
        + "".join('<path d="M%s" stroke="%s" stroke-width="9" stroke-linecap="round" fill="none"/>' % (d, P["rose"])
                  for d in ("22,60 Q10,40 30,22", "208,60 Q220,40 200,22", "14,100 L2,96", "216,100 L228,96")))
    return {picture(STORY, "school_001"): morning, picture(STORY, "school_002"): asleep,
            picture(STORY, "school_003"): school, picture(STORY, "clock"): clock}


def page_pictures(repo, assets):
    w, h = PAGE_PICTURE
    half = h / 2

    def strip(top, bottom):
        return (top + '<g transform="translate(0 %s)">%s</g>' % (fmt(half - 10), bottom)
                + '<rect x="0" y="%s" width="%d" height="14" fill="#ffffff"/>' % (fmt(half - 17), w))

    party_start = framed(w, h, P["pink"], strip(
        _sky(w, half, "#ffd6e7", "#fff0f6", "p1") + _icons(repo, [("love-letter", 160, 30, 200, -8),
                                                                   ("sparkles", 400, 40, 80, 0), ("sparkles", 60, 150, 60, 0)]),
        _sky(w, half, "#e1bee7", "#fce4ec", "p2") + four_girls(assets, 20, 20, 125, 0)
        + _icons(repo, [("party-popper", 4, 150, 64, -10), ("party-popper", 470, 150, 64, 10)])), "An invitation!")
    party_hall = framed(w, h, P["violet"], '<rect width="%d" height="%d" fill="#5e35b1"/>' % (w, h)
                        + "".join('<circle cx="%d" cy="%d" r="%d" fill="#fff59d" opacity="0.7"/>' % (
                            (i * 137) % w, 30 + (i * 71) % 300, 3 + i % 4) for i in range(40))
                        + '<rect x="0" y="380" width="%d" height="200" fill="#7e57c2"/>' % w
                        + _icons(repo, [("mirror-ball", 200, 20, 140, 0), ("balloon", 30, 60, 130, -8),
                                        ("balloon", 390, 70, 120, 8), ("birthday-cake", 150, 250, 240, 0),
                                        ("confetti-ball", 40, 300, 110, 0), ("wrapped-gift", 410, 330, 100, 0)]),
                        "Let's get ready!")
    outing_start = framed(w, h, P["sun"], strip(
        _sky(w, half, "#fff3c4", "#fffde7", "o1") + _icons(repo, [("sun-with-face", 60, 20, 150, 0),
                                                                   ("cloud", 340, 40, 130, 0),
                                                                   ("butterfly", 260, 140, 70, -12)]),
        _sky(w, half, "#c8e6c9", "#f1f8e9", "o2") + four_girls(assets, 20, 30, 110, 0)
        + _icons(repo, [("basket", 440, 130, 90, 0), ("world-map", 450, 20, 80, 10)])), "A sunny day out!")
    fair = framed(w, h, P["leaf"], _sky(w, h, "#ffe0b2", "#fff8e1", "o3") + _hill(w, 400, "#9ccc65")
                  + _icons(repo, [("ferris-wheel", 200, 40, 300, 0), ("tent", 20, 230, 180, 0),
                                  ("kite", 60, 40, 100, -12), ("carousel-horse", 380, 330, 130, 0),
                                  ("cherry-blossom", 30, 420, 80, 0)]), "Off to the fair!")
    return {picture(STORY, "002_001"): party_start, picture(STORY, "002_002"): party_hall,
            picture(STORY, "003_001"): outing_start, picture(STORY, "003_002"): fair}


def book_page():
    """The open book the stories are told on."""
    body = (_sky(WIDTH, HEIGHT, "#fde7f3", "#e3f2fd", "bk")
            + '<rect x="52" y="38" width="1259" height="700" rx="40" fill="%s" opacity="0.6"/>' % style.shade(P["cocoa"], 0.2)
            + '<rect x="46" y="28" width="1271" height="700" rx="40" fill="%s"/>' % P["cocoa"]
            + "".join('<path d="M%d,44 Q%d,30 %d,44 L%d,712 Q%d,700 %d,712 Z" fill="%s"/>' % (
                x0, (x0 + x1) / 2, x1, x1, (x0 + x1) / 2, x0, colour)
                for x0, x1, colour in ((66, 676, P["cream"]), (687, 1297, P["cream"])))
            + '<rect x="672" y="40" width="19" height="680" rx="9" fill="%s" opacity="0.45"/>' % style.shade(P["cream"], 0.3))
    return svg(WIDTH, HEIGHT, body)


# ---- the map ----

def window_path(width, height):
    """The window: an arch on a rounded base, filling width x height."""
    r = width / 2
    return "M0,%s A%s,%s 0 0 1 %s,%s L%s,%s Q%s,%s %s,%s L28,%s Q0,%s 0,%s Z" % tuple(fmt(v) for v in (
        r, r, r, width, r, width, height - 28, width, height, width - 28, height, height, height, height - 28))


def window_shape():
    w, h = WINDOW
    return svg(w, h, '<path d="%s" fill="#ffffff"/>' % window_path(w, h))


def map_picture(repo):
    road = "M40,700 C150,690 180,640 300,640 S480,690 575,670 S760,640 850,640 S1040,690 1125,670 S1280,600 1330,560"
    body = (_sky(WIDTH, HEIGHT, "#c8ecff", "#eaf8ff", "mp") + '<rect y="420" width="%d" height="348" fill="#a5d6a7"/>' % WIDTH
            + '<path d="M0,470 Q340,390 681,450 T1363,430 L1363,768 L0,768 Z" fill="#8bcf8f"/>'
            + backgrounds._cloud(180, 90, 0.8) + backgrounds._cloud(1000, 70, 0.7) + backgrounds._cloud(700, 120, 0.5)
            + '<path d="%s" stroke="#fff3c4" stroke-width="54" fill="none" stroke-linecap="round"/>' % road
            + '<path d="%s" stroke="#ffd54f" stroke-width="8" stroke-dasharray="22 20" fill="none"/>' % road)
    w, h = WINDOW
    for cx, cy in WINDOWS:
        x, y = cx - w / 2, HEIGHT - cy - h / 2
        body += ('<g transform="translate(%s %s)"><path d="%s" transform="translate(6 12)" fill="%s" opacity="0.35"/>'
                 '<path d="%s" transform="translate(-12 -12) scale(%s %s)" fill="#ffffff"/></g>'
                 % (fmt(x), fmt(y), window_path(w, h), style.shade(P["leaf"], 0.4), window_path(w, h),
                    fmt((w + 24) / w), fmt((h + 24) / h)))
    body += _icons(repo, [("house-with-garden", 0, 600, 120, 0), ("circus-tent", 1250, 470, 110, 0),
                          ("deciduous-tree", 420, 430, 90, 0), ("tulip", 980, 560, 50, 0), ("sunflower", 700, 560, 60, 0),
                          ("cherry-blossom", 160, 430, 70, 0), ("evergreen-tree", 1260, 300, 90, 0)])
    return svg(WIDTH, HEIGHT, body)


def room_window(repo, game):
    """The mini-game's room, a crop around its middle at the window's size."""
    room, middle, _, _ = GAMES[game]
    draw = MAKEUP_ROOM.svg if room == "makeup" else backgrounds.SCENES[room]
    w, h = WINDOW
    crop_h = 700.0
    crop_w = crop_h * w / h
    left = min(max(middle - crop_w / 2, 0), WIDTH - crop_w)
    view = (left, HEIGHT - crop_h - 20, crop_w, crop_h)
    return svg(w, h, draw(repo), view)


def hint(repo, story_id, game):
    """The sign over a window: where the girl is going, in the setting's colour."""
    _, _, icon, word = GAMES[game]
    colour = SETTINGS[story_id - 1][1]
    w, h = 230, 84
    body = ('<rect x="4" y="10" width="%d" height="%d" rx="36" fill="%s" opacity="0.4"/>'
            '<rect x="2" y="2" width="%d" height="%d" rx="36" fill="%s" stroke="#ffffff" stroke-width="5"/>'
            % (w - 6, h - 12, style.shade(colour, 0.4), w - 6, h - 12, colour)
            + icons.placed(repo, icon, 14, 8, 58)
            + text(146, 50, word, 26 if len(word) < 8 else 22, "#ffffff").replace('stroke="#ffffff"',
                                                                                    'stroke="%s"' % style.shade(colour, 0.35)))
    return svg(w, h, body)


def bubble(repo):
    w, h = 96, 92
    body = ('<path d="M12,8 L84,8 Q92,8 92,16 L92,62 Q92,70 84,70 L40,70 L22,88 L26,70 L12,70 Q4,70 4,62 L4,16 '
            'Q4,8 12,8 Z" fill="#ffffff" stroke="%s" stroke-width="4"/>' % style.tint(P["rose"], 0.2)
            + icons.placed(repo, "backhand-index-pointing-up-light", 26, 12, 52))
    return svg(w, h, body)


# ---- the story buttons and the dialog ----

def story_button(repo, colour, icon):
    return interface.disc_svg(icons.placed(repo, icon, 20, 18, 60), colour, STORY_BUTTON_SIZE)


def tips(repo, colour, icon, words):
    w, h = 520, 220
    body = ('<circle cx="110" cy="110" r="92" fill="%s"/>' % style.tint(colour, 0.4)
            + icons.placed(repo, icon, 40, 40, 140)
            + text(350, 92, words + "?", 40, style.shade(colour, 0.45))
            + text(350, 150, "The girls start over.", 24, style.shade(P["cocoa"], 0.2)))
    return svg(w, h, body)


def generate(repo, assets):
    jobs = {}
    jobs.update(school_pictures(repo, assets))
    jobs.update(page_pictures(repo, assets))
    jobs[picture(STORY, "page")] = book_page()
    jobs[picture(MAP, "map")] = map_picture(repo)
    for n in range(1, 5):
        jobs[picture(MAP, "frame%03d" % n)] = window_shape()
    for game in GAMES:
        jobs[window_picture(game)] = room_window(repo, game)
    for story_id, games in SETTING_GAMES.items():
        for game in games:
            jobs[hint_picture(story_id, game)] = hint(repo, story_id, game)
    jobs[picture(MAP, "bubble")] = bubble(repo)
    for story_id, (key, colour, icon, words) in enumerate(SETTINGS, 1):
        jobs[picture(BUTTONS, key)] = story_button(repo, colour, icon)
        jobs[picture(BUTTONS, "tips%03d" % story_id)] = tips(repo, colour, icon, words)
    girls.render_all(sorted(jobs.items()), assets)
    return sorted(jobs)
