"""The loading screen every change of scene passes through: a soft sky with a star and three
hearts. The game plays "aniLoading" looped with the layout itself as the animation target, so the
one track animates the whole screen: it breathes, growing a little from its bottom centre and back,
never smaller than the screen."""

from ..layout import key, layer, layout, sprite, timeline, track

PATH = "game/json/loading.json"

STAR = "game/props/glowingStar.png"
HEART = "game/props/heart.png"
SPARKLES = "game/props/sparkles.png"

ROOT_TAG = 400
CYCLE = 60  # frames: one second
BREATH = 1.04

ROOT = layer("loading", (1363, 768), gradient=((255, 214, 230), (255, 243, 224)), kind="LayerObjectData",
             action_tag=ROOT_TAG, children=[
                 sprite("sparklesLeft", SPARKLES, pos=(330, 560), anchor=0.5, scale=0.8),
                 sprite("sparklesRight", SPARKLES, pos=(1040, 260), anchor=0.5, scale=0.7),
                 sprite("star", STAR, pos=(681, 440), anchor=0.5, scale=1.4),
             ] + [sprite("heart%d" % (i + 1), HEART, pos=(601 + 80 * i, 250), anchor=0.5, scale=0.45)
                  for i in range(3)])

TIMELINE = timeline(duration=CYCLE, animations=[("aniLoading", 0, CYCLE)], tracks=[
    track(ROOT_TAG, "Scale", [key(0, x=1, y=1, ease=3), key(CYCLE // 2, x=BREATH, y=BREATH, ease=3),
                              key(CYCLE, x=1, y=1)]),
])

DOCUMENT = layout(ROOT, TIMELINE)
