"""A star badge that spins and pulses on its own timeline; nested in the showcase stage."""

from ..layout import key, layer, layout, sprite, timeline, track
from ..layoutart import picture

PATH = "showcase/layout/badge.json"

ROOT = layer("badge", (90, 90), kind="LayerObjectData", children=[
    sprite("star", picture("star"), pos=(45, 45), anchor=0.5, action_tag=201),
])

TIMELINE = timeline(duration=60, animations=[("aniSpin", 0, 60)], tracks=[
    track(201, "RotationSkew", [key(0, x=0, y=0), key(60, x=360, y=360)]),
    track(201, "Scale", [key(0, x=1, y=1, ease=3), key(30, x=1.2, y=1.2, ease=3), key(60, x=1, y=1)]),
])

DOCUMENT = layout(ROOT, TIMELINE)
