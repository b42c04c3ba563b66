"""Interface pictures: the round buttons (home, back, next, done, camera, music on and off,
parents, information, reset, close) under "button/", the home screen's play button
"game/ui/play.png", the pointing hand "game/ui/hand.png" and the tag "game/ui/new.png" that an item
of a shelf carries until the player first chooses it.
A button is a coloured disc with a white rim, a soft shadow and a white sign."""

import os

from . import icons, style
from .layout import sprite
from .svgkit import fmt, render

P = style.PALETTE
BUTTON_SIZE = 100        # the buttons of the scenes
HOME_BUTTON_SIZE = 120   # the home screen's toolbar buttons, a little larger
PLAY_BUTTON_SIZE = 220   # the home screen's play button
HAND = "game/ui/hand.png"
HAND_SIZE = 96
NEW_TAG = "game/ui/new.png"
NEW_TAG_SIZE = (60, 32)

_W = 'fill="#ffffff"'
_S = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'

ARROW = 'M24,50 L46,29 L46,41 L74,41 Q77,41 77,44 L77,56 Q77,59 74,59 L46,59 L46,71 Z'
NOTE = ('<ellipse cx="36" cy="66" rx="10" ry="7.5" %s/><ellipse cx="63" cy="60" rx="10" ry="7.5" %s/>'
        '<path d="M42,66 L42,32 L69,25 L69,60" %s stroke-width="6"/><path d="M42,33 L69,26 L69,35 L42,42 Z" %s/>'
        % (_W, _W, _S, _W))

SIGNS = {
    "home": '<path d="M50,25 L78,49 L70,49 L70,75 L57,75 L57,60 L43,60 L43,75 L30,75 L30,49 L22,49 Z" %s '
            'stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>' % _W,
    "back": '<path d="%s" %s stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>' % (ARROW, _W),
    "next": '<path d="%s" %s stroke="#ffffff" stroke-width="4" stroke-linejoin="round" '
            'transform="translate(100 0) scale(-1 1)"/>' % (ARROW, _W),
    "done": '<path d="M29,52 L44,67 L72,35" %s stroke-width="12"/>' % _S,
    "camera": '<rect x="22" y="36" width="56" height="38" rx="9" %s/><rect x="38" y="27" width="24" height="14" '
              'rx="5" %s/><circle cx="50" cy="55" r="13" fill="{dark}"/><circle cx="50" cy="55" r="7" %s/>'
              '<circle cx="69" cy="44" r="3" fill="{dark}"/>' % (_W, _W, _W),
    "music_on": NOTE,
    "music_off": NOTE + '<path d="M26,26 L74,74" fill="none" stroke="{dark}" stroke-width="13" '
                        'stroke-linecap="round"/><path d="M26,26 L74,74" %s stroke-width="6"/>' % _S,
    "parents": '<circle cx="39" cy="33" r="10" %s/><path d="M24,74 L24,58 Q24,46 39,46 Q54,46 54,58 L54,74 Z" %s/>'
               '<circle cx="64" cy="46" r="8" %s/><path d="M52,76 L52,65 Q52,56 64,56 Q76,56 76,65 L76,76 Z" %s '
               'stroke="{colour}" stroke-width="3"/>' % (_W, _W, _W, _W),
    "information": '<circle cx="50" cy="29" r="7" %s/><rect x="43" y="42" width="14" height="34" rx="6" %s/>'
                   % (_W, _W),
    "reset": '<path d="M70,40 A22,22 0 1 0 72,58" %s stroke-width="9"/><path d="M60,38 L77,29 L76,48 Z" %s '
             'stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>' % (_S, _W),
    "close": '<path d="M32,32 L68,68 M68,32 L32,68" %s stroke-width="12"/>' % _S,
    "play": '<path d="M39,28 L73,50 L39,72 Z" %s stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>' % _W,
}

# (file, sign, colour, size)
BUTTONS = [
    ("button/home.png", "home", P["sky"], BUTTON_SIZE),
    ("button/back.png", "back", P["coral"], BUTTON_SIZE),
    ("button/next.png", "next", P["leaf"], BUTTON_SIZE),
    ("button/done.png", "done", P["leaf"], BUTTON_SIZE),
    ("button/camera.png", "camera", P["violet"], BUTTON_SIZE),
    ("button/music_def_on.png", "music_on", "#ffb300", BUTTON_SIZE),
    ("button/music_def_off.png", "music_off", "#b0a8b8", BUTTON_SIZE),
    ("button/reset.png", "reset", P["coral"], BUTTON_SIZE),
    ("button/close.png", "close", P["rose"], BUTTON_SIZE),
    ("button/information.png", "information", P["ocean"], BUTTON_SIZE),
    ("button/parents.png", "parents", P["lilac"], BUTTON_SIZE),
    # The home screen's toolbar: parents, information, music on and off.
    ("button/forParents.png", "parents", P["lilac"], HOME_BUTTON_SIZE),
    ("button/uiButton014.png", "information", P["ocean"], HOME_BUTTON_SIZE),
    ("button/uiButton015.png", "music_on", "#ffb300", HOME_BUTTON_SIZE),
    ("button/uiButton016.png", "music_off", "#b0a8b8", HOME_BUTTON_SIZE),
    # The home screen's big play button.
    ("game/ui/play.png", "play", P["rose"], PLAY_BUTTON_SIZE),
]


def button_svg(sign, colour, size):
    glyph = SIGNS[sign].replace("{dark}", style.shade(colour, 0.3)).replace("{colour}", colour)
    return disc_svg(glyph, colour, size)


def disc_svg(glyph, colour, size):
    """A round button of `colour` carrying `glyph` (SVG drawn in a 100 x 100 box)."""
    dark = style.shade(colour, 0.3)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 100 100">'
            '<circle cx="50" cy="53" r="45" fill="%s" opacity="0.55"/>'
            '<circle cx="50" cy="50" r="44" fill="%s" stroke="#ffffff" stroke-width="5"/>'
            '<path d="M18,40 Q24,16 50,13 Q76,16 82,40 Q66,28 50,28 Q34,28 18,40 Z" fill="#ffffff" opacity="%s"/>'
            '<g transform="translate(50 50) scale(0.92) translate(-50 -50)">%s</g></svg>'
            % (size, size, dark, colour, fmt(style.HIGHLIGHT_OPACITY * 0.8), glyph))


def new_tag_svg():
    """A tilted pink ribbon with a white rim and "NEW" in white: small enough for a shelf item's corner."""
    w, h = NEW_TAG_SIZE
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 60 32">'
            '<g transform="rotate(-8 30 16)">'
            '<rect x="4" y="7" width="52" height="21" rx="10.5" fill="%s" opacity="0.45"/>'
            '<rect x="4" y="5" width="52" height="21" rx="10.5" fill="%s" stroke="#ffffff" stroke-width="2.5"/>'
            '<text x="30" y="20.5" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
            'font-size="13" fill="#ffffff">NEW</text></g></svg>'
            % (w, h, style.shade(P["rose"], 0.3), P["rose"]))


def new_tag_nodes(number, count, item_size, newest=2):
    """The "new" tag on the top right corner of the last `newest` of a shelf's `count` items (the
    latest ones), as the children of item `number` of `item_size` points square."""
    if number <= count - newest:
        return []
    return [sprite("new", NEW_TAG, anchor=0.5, pos=(item_size - NEW_TAG_SIZE[0] / 2, item_size - 8))]


def generate(repo, assets):
    hand = icons.document(repo, "backhand-index-pointing-up-light", HAND_SIZE)  # first: fails before writing
    written = []
    for name, sign, colour, size in BUTTONS:
        render(button_svg(sign, colour, size), os.path.join(assets, name))
        written.append(name)
    render(hand, os.path.join(assets, HAND))
    render(new_tag_svg(), os.path.join(assets, NEW_TAG))
    return written + [HAND, NEW_TAG, icons.write_notice(repo, assets)]
