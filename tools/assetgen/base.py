"""Pictures every scene relies on: the transparent stand-in a lazy sprite shows until loaded."""

import os

from . import png

PLACEHOLDER = "base/none.png"


def generate(repo, assets):
    path = os.path.join(assets, PLACEHOLDER)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png.encode(2, 2, lambda x, y: (0, 0, 0, 0)))
    return [PLACEHOLDER]
