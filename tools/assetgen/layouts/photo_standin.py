"""The photo stand-in's scene: a girl on the stage, for scripted runs of the camera, the photo
dialog, the album and mail. The girl is put together from her parts as girls.json places them."""

import json
import os

from ..layout import layer, layout, sprite

PATH = "showcase/photo/standin.json"
GIRL = "girl001"
HIDDEN_PARTS = ("closeEye", "hair")  # the blink and the salon's style sit over her own look


def _girl_parts():
    placements = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "game", "girls", "girls.json")
    with open(placements, encoding="utf-8") as f:
        view = json.load(f)["girls"][GIRL]["views"]["full"]
    parts = sorted((p for p in view["parts"] if p["name"] not in HIDDEN_PARTS), key=lambda p: p["z"])
    return [sprite(p["name"], p["file"], pos=p["position"], anchor=0.5) for p in parts]  # drawn in order


ROOT = layer("standin", (1363, 768), children=[
    sprite("bg", "game/bg/stage_001.png", pos=(681.5, 384), anchor=0.5),
    layer("girl", (270, 540), pos=(681.5, 360), anchor=0.5, scale=1.25, children=_girl_parts()),
])

DOCUMENT = layout(ROOT)
