"""The home screen: the rainbow castle, the animated title ("ani_title", hidden until the intro
plays it) and the big play button. "aniPlayIn" pops the button in with a bounce; "paly" (the
name the scene looks up) lets it breathe and wiggle while it waits for a tap."""

from ..layout import key, layer, layout, skeleton, sprite, timeline, track

PATH = "game/json/welcome.json"

PLAY_TAG = 1101
PLAY_IN = 36     # frames of the pop-in
IDLE = 90        # frames of one breath

ROOT = layer("welcome", (1363, 768), kind="LayerObjectData", children=[
    sprite("bg", "game/bg/title.png", pos=(681.5, 384), anchor=0.5),
    skeleton("ani_title", "game/spine/ani_title.json", pos=(681.5, 590), scale=0.8),
    sprite("play", "game/ui/play.png", pos=(681.5, 235), anchor=0.5, scale=0, action_tag=PLAY_TAG),
])

END = PLAY_IN + IDLE
TIMELINE = timeline(duration=END, animations=[("aniPlayIn", 0, PLAY_IN), ("paly", PLAY_IN, END)], tracks=[
    track(PLAY_TAG, "Scale", [key(0, x=0, y=0, ease=26), key(PLAY_IN, x=1, y=1, ease=3),
                              key(PLAY_IN + IDLE // 2, x=1.08, y=1.08, ease=3), key(END, x=1, y=1)]),
    track(PLAY_TAG, "RotationSkew", [key(0, x=-30, y=-30, ease=26), key(PLAY_IN, x=0, y=0, ease=3),
                                     key(PLAY_IN + IDLE // 4, x=-5, y=-5, ease=3),
                                     key(PLAY_IN + 3 * IDLE // 4, x=5, y=5, ease=3), key(END, x=0, y=0)]),
])

DOCUMENT = layout(ROOT, TIMELINE)
