"""Pictures of the photo and information dialogs (game/dialog/): the photo frame, the card, their
round buttons in the interface buttons' style, and the application icon "appIcon.png" that sits
in the corner of every photo."""

import os

from . import icons, interface, style
from .svgkit import render

P = style.PALETTE
FOLDER = "game/dialog"
APP_ICON = "appIcon.png"
APP_ICON_SIZE = 112
BUTTON_SIZE = 84

_W = 'fill="#ffffff"'
_S = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'

# White signs on the 100 x 100 disc of interface.disc_svg.
SIGNS = {
    "share": '<path d="M50,22 L50,60" %s stroke-width="9"/><path d="M34,38 L50,22 L66,38" %s stroke-width="9"/>'
             '<path d="M28,52 L28,74 Q28,78 32,78 L68,78 Q72,78 72,74 L72,52" %s stroke-width="7"/>' % (_S, _S, _S),
    "mail": '<rect x="22" y="32" width="56" height="38" rx="7" %s/>'
            '<path d="M25,36 L50,55 L75,36" fill="none" stroke="{dark}" stroke-width="5" stroke-linejoin="round"/>'
            % _W,
    "album": '<rect x="22" y="28" width="56" height="44" rx="7" %s/>'
             '<path d="M28,66 L42,48 L52,58 L60,50 L72,66 Z" fill="{dark}"/><circle cx="63" cy="39" r="6" fill="{dark}"/>'
             % _W,
    "like": '<path d="M50,76 C22,56 20,40 28,32 C36,24 46,28 50,36 C54,28 64,24 72,32 C80,40 78,56 50,76 Z" %s/>' % _W,
    "contact": '<path d="M24,30 Q24,24 30,24 L70,24 Q76,24 76,30 L76,58 Q76,64 70,64 L44,64 L30,76 L32,64 L30,64 '
               'Q24,64 24,58 Z" %s/><circle cx="38" cy="44" r="4.5" fill="{dark}"/><circle cx="50" cy="44" r="4.5" '
               'fill="{dark}"/><circle cx="62" cy="44" r="4.5" fill="{dark}"/>' % _W,
    "rate": '<path d="M50,20 L59,40 L80,42 L64,57 L69,78 L50,67 L31,78 L36,57 L20,42 L41,40 Z" %s '
            'stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>' % _W,
}

BUTTONS = [("share", P["sky"]), ("mail", P["coral"]), ("album", P["leaf"]),
           ("like", P["rose"]), ("contact", P["ocean"]), ("rate", P["sun"])]


def picture(name):
    return "%s/%s.png" % (FOLDER, name)


def _card_svg(width, height, border, inner):
    """A soft rounded card with a shadow, a coloured border and a lighter inside."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="10" y="16" width="%d" height="%d" rx="36" fill="%s" opacity="0.35"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="36" fill="%s"/>'
            '<rect x="20" y="20" width="%d" height="%d" rx="26" fill="%s"/>'
            '<path d="M40,26 Q%d,18 %d,26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
            'opacity="%s"/></svg>'
            % (width, height, width, height, width - 16, height - 20, style.shade(border, 0.3),
               width - 16, height - 22, border, width - 44, height - 50, inner,
               width // 2, width - 40, style.HIGHLIGHT_OPACITY))


def _app_icon_svg(repo):
    size = APP_ICON_SIZE
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 100 100">'
            '<rect x="4" y="7" width="92" height="92" rx="24" fill="%s" opacity="0.5"/>'
            '<rect x="4" y="4" width="92" height="92" rx="24" fill="%s" stroke="#ffffff" stroke-width="4"/>'
            '<circle cx="50" cy="52" r="32" fill="#ffffff" opacity="0.9"/>%s</svg>'
            % (size, size, style.shade(P["pink"], 0.3), P["pink"], icons.placed(repo, "lipstick", 26, 26, 50)))


def generate(repo, assets):
    icon = _app_icon_svg(repo)  # first: fails before writing when the icon set is missing
    written = []
    for sign, colour in BUTTONS:
        glyph = SIGNS[sign].replace("{dark}", style.shade(colour, 0.3))
        render(interface.disc_svg(glyph, colour, BUTTON_SIZE), os.path.join(assets, picture(sign)))
        written.append(picture(sign))
    render(_card_svg(760, 560, P["pink"], P["cream"]), os.path.join(assets, picture("frame")))
    render(_card_svg(640, 440, P["lilac"], P["cream"]), os.path.join(assets, picture("card")))
    render(icon, os.path.join(assets, APP_ICON))
    return written + [picture("frame"), picture("card"), APP_ICON]
