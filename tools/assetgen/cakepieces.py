"""Pictures of the pieces placed on the cake (candles and decorations), drawn as SVG and
rasterised with rsvg-convert at their size in design points. Their files are named by the
cake-piece table (tables.piece_file)."""

import os
import subprocess
import tempfile

from . import tables

CANDLE_COLOURS = [("#ff8fb8", "#ffffff"), ("#8fd3ff", "#ffffff"), ("#ffe27a", "#ff9f43"), ("#b18cff", "#ffffff"),
                  ("#7fe0a0", "#ffffff"), ("#ff6b6b", "#ffe27a"), ("#ffffff", "#ff8fb8"), ("#ffb36b", "#ffffff")]


def candle_svg(index):
    body, stripe = CANDLE_COLOURS[index % len(CANDLE_COLOURS)]
    stripes = "".join('<path d="M14,%d L46,%d L46,%d L14,%d Z" fill="%s"/>' % (y, y - 8, y - 2, y + 6, stripe)
                      for y in range(46, 128, 16))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="140" viewBox="0 0 60 140">'
            '<ellipse cx="30" cy="24" rx="9" ry="16" fill="#ffcc33"/>'
            '<ellipse cx="30" cy="28" rx="4.5" ry="9" fill="#fff6c0"/>'
            '<rect x="28.5" y="36" width="3" height="8" fill="#555"/>'
            '<rect x="14" y="42" width="32" height="92" rx="5" fill="%s" stroke="#00000022" stroke-width="2"/>'
            '%s</svg>' % (body, stripes))


def _wrap(body, size=80):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 80 80">%s</svg>'
            % (size, size, body))


DECORATIONS = [
    # strawberry
    '<path d="M40,72 C18,58 14,36 22,26 C30,18 50,18 58,26 C66,36 62,58 40,72 Z" fill="#e8334a"/>'
    '<path d="M24,24 L34,14 L40,22 L46,14 L56,24 Z" fill="#3fae49"/>'
    + "".join('<ellipse cx="%d" cy="%d" rx="1.6" ry="2.4" fill="#ffe27a"/>' % p
              for p in ((32, 34), (46, 34), (39, 44), (30, 50), (48, 50), (39, 58))),
    # cherry
    '<path d="M40,12 C40,28 30,36 28,48" stroke="#3b7a2a" stroke-width="3" fill="none"/>'
    '<circle cx="30" cy="56" r="16" fill="#c8102e"/><circle cx="25" cy="50" r="4" fill="#ff8a9b"/>',
    # star
    '<path d="M40,8 L49,30 L73,31 L54,46 L61,70 L40,56 L19,70 L26,46 L7,31 L31,30 Z" fill="#ffd23f" '
    'stroke="#e0a800" stroke-width="2"/>',
    # heart
    '<path d="M40,70 C10,48 8,26 24,18 C33,14 40,22 40,26 C40,22 47,14 56,18 C72,26 70,48 40,70 Z" fill="#ff6fa5"/>',
    # flower
    "".join('<circle cx="%d" cy="%d" r="13" fill="#ffb3d1"/>' % p
            for p in ((40, 20), (58, 33), (51, 55), (29, 55), (22, 33))) + '<circle cx="40" cy="40" r="10" fill="#ffd23f"/>',
    # macaron
    '<ellipse cx="40" cy="30" rx="28" ry="13" fill="#a8e6cf"/><rect x="14" y="36" width="52" height="9" rx="4" '
    'fill="#fff8e7"/><ellipse cx="40" cy="52" rx="28" ry="13" fill="#a8e6cf"/>',
    # chocolate
    '<rect x="14" y="18" width="52" height="44" rx="4" fill="#6b3e26"/>'
    '<path d="M14,40 L66,40 M40,18 L40,62" stroke="#4a2a18" stroke-width="3"/>',
    # candy
    '<path d="M8,30 L22,40 L8,50 Z M72,30 L58,40 L72,50 Z" fill="#8fd3ff"/>'
    '<circle cx="40" cy="40" r="18" fill="#ff8fb8"/><path d="M28,32 C36,40 44,40 52,32" stroke="#fff" '
    'stroke-width="3" fill="none"/>',
    # blueberries
    "".join('<circle cx="%d" cy="%d" r="12" fill="#4a5fc1"/><circle cx="%d" cy="%d" r="3" fill="#2b3a80"/>'
            % (x, y, x, y - 6) for x, y in ((30, 48), (50, 48), (40, 30))),
    # mint leaf
    '<path d="M12,62 C16,30 44,14 68,16 C66,42 44,64 12,62 Z" fill="#5cc971"/>'
    '<path d="M16,60 C30,44 46,32 62,20" stroke="#3a9a4f" stroke-width="2" fill="none"/>',
    # butterfly
    '<ellipse cx="26" cy="30" rx="16" ry="14" fill="#b18cff"/><ellipse cx="54" cy="30" rx="16" ry="14" fill="#b18cff"/>'
    '<ellipse cx="28" cy="54" rx="12" ry="10" fill="#ff8fb8"/><ellipse cx="52" cy="54" rx="12" ry="10" fill="#ff8fb8"/>'
    '<rect x="37" y="22" width="6" height="42" rx="3" fill="#5b3a7a"/>',
    # cookie
    '<circle cx="40" cy="40" r="28" fill="#d9a066"/>'
    + "".join('<circle cx="%d" cy="%d" r="4" fill="#5a3520"/>' % p for p in ((30, 30), (50, 34), (38, 50), (54, 52), (26, 48))),
]


def rasterise(svg, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as source:
        source.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-o", path, source.name], check=True)
    finally:
        os.unlink(source.name)


def generate(repo, assets):
    written = []
    for n in range(1, tables.CANDLES + 1):
        name = tables.piece_file("candle", n)
        rasterise(candle_svg(n - 1), os.path.join(assets, name))
        written.append(name)
    assert len(DECORATIONS) == tables.ACCESSORIES
    for n, body in enumerate(DECORATIONS, start=1):
        name = tables.piece_file("accessories", n)
        rasterise(_wrap(body), os.path.join(assets, name))
        written.append(name)
    return written
