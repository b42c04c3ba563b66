"""Pictures of the shelf showcase page of the desktop host: twelve makeover items on cards, the
buttons and the page dots, drawn as SVG and rasterised with rsvg-convert at their design size."""

import os

from .cakepieces import rasterise

FOLDER = "showcase/shelf"
ITEM_SIZE = 96

# Each item: a name and its drawing on a 96 x 96 canvas.
ITEMS = [
    ("dress", '<path d="M38,14 L58,14 L62,34 L78,84 L18,84 L34,34 Z" fill="#ff6fa5"/>'
              '<path d="M34,34 L62,34" stroke="#c2185b" stroke-width="4"/>'
              '<path d="M38,14 L34,6 M58,14 L62,6" stroke="#ff6fa5" stroke-width="4"/>'),
    ("bow", '<path d="M48,48 L14,26 L14,70 Z M48,48 L82,26 L82,70 Z" fill="#e53950"/>'
            '<circle cx="48" cy="48" r="10" fill="#b71c3c"/>'),
    ("shoe", '<path d="M14,62 L14,40 L34,40 C44,56 62,58 82,62 L82,74 L14,74 Z" fill="#8e44ad"/>'
             '<path d="M66,74 L70,88 L76,88 L78,74 Z" fill="#5b2c6f"/>'),
    ("hat", '<ellipse cx="48" cy="66" rx="40" ry="12" fill="#f4d03f"/>'
            '<path d="M26,64 C26,30 70,30 70,64 Z" fill="#f1c40f"/>'
            '<rect x="26" y="52" width="44" height="8" fill="#e74c3c"/>'),
    ("handbag", '<path d="M32,38 C32,14 64,14 64,38" stroke="#6d4c41" stroke-width="6" fill="none"/>'
                '<rect x="18" y="36" width="60" height="46" rx="8" fill="#a1887f"/>'
                '<rect x="42" y="46" width="12" height="8" rx="2" fill="#ffd54f"/>'),
    ("lipstick", '<rect x="34" y="50" width="28" height="36" rx="3" fill="#37474f"/>'
                 '<rect x="38" y="34" width="20" height="18" fill="#cfd8dc"/>'
                 '<path d="M40,34 L40,14 L56,22 L56,34 Z" fill="#d81b60"/>'),
    ("necklace", '<path d="M18,18 C18,70 78,70 78,18" stroke="#ffd54f" stroke-width="4" fill="none"/>'
                 '<circle cx="48" cy="66" r="11" fill="#4fc3f7" stroke="#ffd54f" stroke-width="3"/>'),
    ("sunglasses", '<circle cx="28" cy="50" r="16" fill="#263238"/><circle cx="68" cy="50" r="16" fill="#263238"/>'
                   '<path d="M44,46 C48,42 48,42 52,46" stroke="#263238" stroke-width="4" fill="none"/>'
                   '<circle cx="22" cy="44" r="4" fill="#90a4ae"/><circle cx="62" cy="44" r="4" fill="#90a4ae"/>'),
    ("cupcake", '<path d="M24,52 L72,52 L64,86 L32,86 Z" fill="#ffb74d"/>'
                '<path d="M20,54 C14,36 34,22 48,26 C62,22 82,36 76,54 Z" fill="#f8bbd0"/>'
                '<circle cx="48" cy="18" r="7" fill="#e53935"/>'),
    ("towel", '<rect x="18" y="16" width="60" height="66" rx="6" fill="#80deea"/>'
              '<path d="M18,66 L78,66 M18,72 L78,72" stroke="#ffffff" stroke-width="3"/>'),
    ("comb", '<rect x="14" y="30" width="68" height="16" rx="4" fill="#ff8a65"/>'
             + "".join('<rect x="%d" y="44" width="5" height="26" rx="2" fill="#ff8a65"/>' % x
                       for x in range(18, 80, 9))),
    ("mirror", '<ellipse cx="48" cy="38" rx="26" ry="30" fill="#f48fb1"/>'
               '<ellipse cx="48" cy="38" rx="19" ry="23" fill="#e1f5fe"/>'
               '<rect x="43" y="66" width="10" height="24" rx="4" fill="#f48fb1"/>'),
]

BUTTONS = [
    ("next", "#43a047", '<path d="M74,22 L96,35 L74,48 Z" fill="#ffffff"/>'),
    ("back", "#fb8c00", '<path d="M46,22 L24,35 L46,48 Z" fill="#ffffff"/>'),
    ("star", "#1e88e5", '<path d="M60,12 L66,28 L84,29 L70,40 L75,58 L60,48 L45,58 L50,40 L36,29 L54,28 Z" '
                        'fill="#ffeb3b"/>'),
]


def item_file(name):
    return "%s/item_%s.png" % (FOLDER, name)


def _svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (width, height, width, height, body))


def generate(repo, assets):
    written = []

    def write(name, svg):
        rasterise(svg, os.path.join(assets, name))
        written.append(name)

    for name, body in ITEMS:
        write(item_file(name), _svg(ITEM_SIZE, ITEM_SIZE, body))
    write(FOLDER + "/card.png", _svg(110, 130, '<rect x="3" y="3" width="104" height="124" rx="16" fill="#ffffff" '
                                              'stroke="#f8bbd0" stroke-width="5"/>'))
    for name, colour, mark in BUTTONS:
        write("%s/button_%s.png" % (FOLDER, name),
              _svg(120, 70, '<rect x="3" y="3" width="114" height="64" rx="32" fill="%s" stroke="#ffffff" '
                            'stroke-width="4"/>%s' % (colour, mark)))
    write(FOLDER + "/dot.png", _svg(18, 18, '<circle cx="9" cy="9" r="6" fill="#f8bbd0"/>'))
    write(FOLDER + "/dot_on.png", _svg(18, 18, '<circle cx="9" cy="9" r="8" fill="#d81b60"/>'))
    return written
