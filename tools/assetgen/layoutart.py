"""Pictures and the bitmap font of the layout showcase stage (showcase/layout/), drawn as SVG."""

import os

from .cakepieces import rasterise

FOLDER = "showcase/layout"
DIGITS = "0123456789"
GLYPH = (28, 40)  # cell of one digit in the font's page, pixels

PICTURES = {
    "sun": (120, 120, '<circle cx="60" cy="60" r="34" fill="#ffd23f"/>'
                      + "".join('<rect x="56" y="4" width="8" height="20" rx="4" fill="#ffb627" '
                                'transform="rotate(%d 60 60)"/>' % a for a in range(0, 360, 45))),
    "cloud": (160, 80, '<ellipse cx="50" cy="50" rx="36" ry="24" fill="#ffffff"/>'
                       '<ellipse cx="90" cy="38" rx="40" ry="30" fill="#ffffff"/>'
                       '<ellipse cx="122" cy="54" rx="30" ry="20" fill="#ffffff"/>'),
    "balloon": (70, 110, '<ellipse cx="35" cy="36" rx="30" ry="34" fill="#ff6fa5"/>'
                         '<ellipse cx="25" cy="24" rx="8" ry="11" fill="#ffb3cf"/>'
                         '<path d="M30,70 L40,70 L35,78 Z" fill="#e0457f"/>'
                         '<path d="M35,78 C28,90 42,96 35,108" stroke="#8d6e63" stroke-width="2" fill="none"/>'),
    "flower": (80, 80, "".join('<circle cx="%d" cy="%d" r="15" fill="#ffffff"/>' % p
                               for p in ((40, 20), (60, 34), (53, 58), (27, 58), (20, 34)))
               + '<circle cx="40" cy="40" r="13" fill="#ffc107"/>'),
    "star": (90, 90, '<path d="M45,6 L56,32 L84,34 L62,52 L69,80 L45,65 L21,80 L28,52 L6,34 L34,32 Z" '
                     'fill="#ffeb3b" stroke="#f9a825" stroke-width="4" stroke-linejoin="round"/>'),
    "button": (170, 64, '<rect x="3" y="3" width="164" height="58" rx="29" fill="#43a047" stroke="#ffffff" '
                        'stroke-width="5"/><rect x="18" y="10" width="134" height="14" rx="7" fill="#66bb6a"/>'),
    "button_on": (170, 64, '<rect x="3" y="3" width="164" height="58" rx="29" fill="#2e7d32" stroke="#ffffff" '
                           'stroke-width="5"/><rect x="18" y="40" width="134" height="12" rx="6" fill="#1b5e20"/>'),
    "sign": (60, 60, '<rect x="2" y="2" width="56" height="56" rx="16" fill="#8d6e63"/>'
                     '<rect x="10" y="10" width="40" height="40" rx="10" fill="#ffe0b2"/>'),
}


def picture(name):
    return "%s/%s.png" % (FOLDER, name)


FONT = FOLDER + "/digits.fnt"
FONT_PAGE = FOLDER + "/digits.png"


def _svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (width, height, width, height, body))


def _font_page():
    w, h = GLYPH
    cells = "".join(
        '<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" '
        'fill="#ffffff" stroke="#7b1fa2" stroke-width="3" paint-order="stroke">%s</text>'
        % (i * w + w // 2, h - 8, d) for i, d in enumerate(DIGITS))
    return _svg(w * len(DIGITS), h, cells)


def _font_text():
    w, h = GLYPH
    lines = ['info face="digits" size=34', "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1"
             % (h, h - 8, w * len(DIGITS), h), 'page id=0 file="%s"' % os.path.basename(FONT_PAGE),
             "chars count=%d" % len(DIGITS)]
    for i, d in enumerate(DIGITS):
        lines.append("char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0"
                     % (ord(d), i * w, w, h, w - 4))
    return "\n".join(lines) + "\n"


def generate(assets):
    written = []
    for name, (w, h, body) in PICTURES.items():
        rasterise(_svg(w, h, body), os.path.join(assets, picture(name)))
        written.append(picture(name))
    rasterise(_font_page(), os.path.join(assets, FONT_PAGE))
    with open(os.path.join(assets, FONT), "w", encoding="utf-8") as out:
        out.write(_font_text())
    return written + [FONT_PAGE, FONT]
