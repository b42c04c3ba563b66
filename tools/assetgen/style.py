"""The house style in numbers: palette, skin and hair tones, line weights and the figure's
proportions. tools/STYLE.md explains them; every drawing module takes its colours from here."""

# Warm, bright base colours (fills). Shades and outlines are derived with shade() below.
PALETTE = {
    "pink": "#ff7eb6",
    "rose": "#ff5c8a",
    "coral": "#ff8a65",
    "peach": "#ffc09f",
    "sun": "#ffd54f",
    "lemon": "#fff176",
    "mint": "#7fdbb6",
    "leaf": "#66bb6a",
    "sky": "#6ec6ff",
    "ocean": "#4a90d9",
    "lilac": "#b39ddb",
    "violet": "#9575cd",
    "cream": "#fff3e0",
    "white": "#ffffff",
    "cocoa": "#8d6e63",
    "ink": "#4a3040",      # the darkest colour used anywhere: outlines of light shapes, pupils
}

# Skin tones by skin number ("01".."04"): fill, shade (shadows, outline), blush.
SKIN = {
    "01": ("#f9d5b9", "#e2aa88", "#ff9e9e"),
    "02": ("#dfa274", "#b97a4e", "#e97a6e"),
    "03": ("#8f5a3a", "#6a3e25", "#c4605a"),
    "04": ("#fee6d8", "#efbfa6", "#ffa8b8"),
}

OUTLINE_WIDTH = 2.4      # figure units; a soft darker line, never black
SHADE_OPACITY = 0.22     # one gentle shading layer per shape, in the fill's own hue
HIGHLIGHT_OPACITY = 0.35

# The figure: every girl is drawn in one space of 360 x 720 figure units (y downward), the
# full-length figure standing in it. Views are crops of that space at a scale (girls.VIEWS).
FIGURE_WIDTH = 360
FIGURE_HEIGHT = 720
HEAD_CENTRE = (180, 150)   # centre of the face oval; the head is about 1/3.6 of the height
SHOULDER_Y = 254
HIP_Y = 414
FOOT_Y = 690


def _channels(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) for i in (0, 2, 4)]


def mix(colour, other, amount):
    """colour moved towards other by amount (0..1), as #rrggbb."""
    a, b = _channels(colour), _channels(other)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * amount)) for x, y in zip(a, b))


def shade(colour, amount=0.28):
    """A darker tone of the same hue, for shadows and outlines."""
    return mix(colour, "#3a1f2e", amount)


def tint(colour, amount=0.45):
    """A lighter tone, for highlights."""
    return mix(colour, "#ffffff", amount)
