"""A garden in the older layout format, in sprite-frame mode: a star pops up and a balloon rises
("aniShow", two seconds), a cloud drifts to and fro ("aniIdle", looping)."""

from ..gardenart import ATLAS, PAGE
from ..layout1x import animation, bitmap_label, document, frame, image, label, node_track, panel
from ..layoutart import FONT

PATH = "showcase/layout/garden.json"

ROOT = panel("garden", (1363, 768), anchor=0, children=[
    image("sky", "garden/sky.png", pos=(681.5, 384), scale=1363 / 480),
    image("sun", "garden/sun.png", pos=(1150, 620), z=1),
    image("cloud", "garden/cloud.png", pos=(300, 640), z=2),
    panel("meadow", (600, 200), pos=(380, 60), z=3, children=[
        image("flower_%d" % i, "garden/flower.png", pos=(-200 + 200 * i, -30), scale=0.9 + 0.1 * i)
        for i in range(3)
    ]),
    image("balloon", "garden/balloon.png", pos=(1000, 420), z=4),
    image("star", "garden/star.png", pos=(681, 470), z=5),
    label("title", "Garden", font_size=56, pos=(681, 700), color=(90, 40, 120), z=6),
    bitmap_label("score", "1999", FONT, pos=(681, 600), z=6),
])

ANIMATIONS = [
    animation("aniShow", nodes=[
        node_track("star", [frame(0, 681, 470, scale=0.2, opacity=0),
                            frame(10, 681, 470, scale=1.2, rotation=180, tween=26),
                            frame(20, 681, 470, rotation=360, tween=23)], action_tag=501),
        node_track("balloon", [frame(0, 1000, 180), frame(20, 1000, 420, tween=2)], action_tag=502),
    ]),
    animation("aniIdle", loop=True, nodes=[
        node_track("cloud", [frame(0, 300, 640), frame(30, 420, 650, tween=3), frame(60, 300, 640, tween=3)],
                   action_tag=503),
    ]),
]

DOCUMENT = document(ROOT, ANIMATIONS, atlases=[(ATLAS.rsplit("/", 1)[1], PAGE.rsplit("/", 1)[1])])
