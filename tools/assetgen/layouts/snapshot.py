"""The photo dialog: a white flash over the window, then a framed photo popping in with the share,
mail and album buttons under it and the close button on its corner."""

from ..layout import key, layer, layout, sprite, text, timeline, track
from ..dialogart import picture

PATH = "game/json/snapshot.json"

WINDOW = (1363, 768)
FRAME = (760, 560)
PHOTO = (680, 383)    # the window's proportions
PHOTO_AT = (40, 137)  # its lower left corner in the frame
BUTTON_Y = 72

FLASH, POP = 301, 302

ROOT = layer("snapshot", WINDOW, children=[
    layer("flash", WINDOW, background=(255, 255, 255), alpha=0, action_tag=FLASH),
    layer("pop", FRAME, pos=(681.5, 384), anchor=0.5, action_tag=POP, children=[
        layer("mainLayer", FRAME, pos=(380, 280), anchor=0.5, children=[
            sprite("bg", picture("frame"), pos=(380, 280), anchor=0.5),
            layer("pic", PHOTO, pos=PHOTO_AT),
            sprite("button1", picture("share"), pos=(230, BUTTON_Y), anchor=0.5, children=[
                text("label1", "Share", font_size=20, pos=(42, -12), anchor=0.5, color=(122, 72, 96))]),
            sprite("button2", picture("mail"), pos=(380, BUTTON_Y), anchor=0.5, children=[
                text("label2", "Mail", font_size=20, pos=(42, -12), anchor=0.5, color=(122, 72, 96))]),
            sprite("button3", picture("album"), pos=(530, BUTTON_Y), anchor=0.5, children=[
                text("label3", "Album", font_size=20, pos=(42, -12), anchor=0.5, color=(122, 72, 96))]),
            sprite("close", "button/close.png", pos=(742, 542), anchor=0.5, scale=0.8),
        ]),
    ]),
])

# Frames at 60 a second: the flash fades in 0.3 s with the frame still hidden, the frame pops in
# 0.35 s, and pops out in 0.25 s.
TIMELINE = timeline(duration=60, animations=[("aniFlash", 0, 18), ("aniShow", 18, 39), ("aniClose", 45, 60)], tracks=[
    track(FLASH, "Alpha", [key(0, value=255), key(18, value=0), key(60, value=0)]),
    track(POP, "Scale", [key(0, x=0, y=0), key(17, x=0, y=0), key(18, x=0.3, y=0.3, ease=2),
                         key(32, x=1.06, y=1.06, ease=2), key(39, x=1, y=1), key(45, x=1, y=1, ease=1),
                         key(60, x=0, y=0)]),
])

DOCUMENT = layout(ROOT, TIMELINE)
