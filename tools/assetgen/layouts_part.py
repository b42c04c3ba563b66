"""The layout files: every description under tools/assetgen/layouts/, with the pictures they use."""

from . import gardenart, layoutart
from .layout import write
from .layouts import DESCRIPTIONS


def generate(repo, assets):
    written = layoutart.generate(assets) + gardenart.generate(assets)
    for description in DESCRIPTIONS:
        written.append(write(assets, description.PATH, description.DOCUMENT))
    return written
