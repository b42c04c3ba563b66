"""The mode selection: a soft sky with the story card on the left and the free-play card on the
right, and the back button (the scene slides it in from the left). "aniMoveIn" drops the cards in
with a bounce; "aniIdle" lets them sway in turn."""

from ..frontdoor import FOLDER
from ..layout import key, layer, layout, sprite, timeline, track

PATH = "game/json/p009_05.json"

STORY_TAG = 1301
FREE_TAG = 1302
MOVE_IN = 45
IDLE = 120

STORY_AT = (440, 384)
FREE_AT = (923, 384)

ROOT = layer("modeSelect", (1363, 768), gradient=((200, 232, 255), (255, 228, 240)), kind="LayerObjectData",
             children=[
                 sprite("sparklesLeft", "game/props/sparkles.png", pos=(150, 640), anchor=0.5, scale=0.9),
                 sprite("sparklesRight", "game/props/sparkles.png", pos=(1230, 140), anchor=0.5, scale=0.8),
                 sprite("storyMode", "%s/storyMode.png" % FOLDER, pos=STORY_AT, anchor=0.5, action_tag=STORY_TAG),
                 sprite("freeMode", "%s/freeMode.png" % FOLDER, pos=FREE_AT, anchor=0.5, action_tag=FREE_TAG),
                 sprite("back", "button/back.png", pos=(60, 700), anchor=0.5),
             ])


def drop(tag, at, delay):
    return track(tag, "Position", [key(0, x=at[0], y=1000), key(delay, x=at[0], y=1000, ease=26),
                                   key(delay + 30, x=at[0], y=at[1])])


def sway(tag, phase):
    quarter = IDLE // 4
    start = MOVE_IN
    return track(tag, "RotationSkew", [key(start, x=0, y=0, ease=3),
                                       key(start + quarter + phase, x=3 if phase else -3, y=3 if phase else -3, ease=3),
                                       key(start + 3 * quarter, x=-3 if phase else 3, y=-3 if phase else 3, ease=3),
                                       key(start + IDLE, x=0, y=0)])


END = MOVE_IN + IDLE
TIMELINE = timeline(duration=END, animations=[("aniMoveIn", 0, MOVE_IN), ("aniIdle", MOVE_IN, END)], tracks=[
    drop(STORY_TAG, STORY_AT, 0),
    drop(FREE_TAG, FREE_AT, 10),
    sway(STORY_TAG, 0),
    sway(FREE_TAG, 10),
])

DOCUMENT = layout(ROOT, TIMELINE)
