"""The layout showcase stage: one node of each kind the engine draws (a girl's skeleton too), and a timeline with a
fly-in ("aniShow") and an idle loop ("aniIdle") that use every frame kind."""

from ..layout import (bitmap_text, button, image, key, layer, layout, nested, particle, scroll, skeleton, sprite,
                      text, timeline, track)
from ..layoutart import FONT, picture
from ..shelf import item_file

PATH = "showcase/layout/stage.json"

ITEMS = ["dress", "hat", "bow", "shoe", "handbag", "lipstick"]


def shelf_items(names, step, vertical=False):
    return [sprite("item_" + n, item_file(n), anchor=0.5, scale=0.7,
                   pos=(40, 260 - 70 * i) if vertical else (50 + step * i, 50)) for i, n in enumerate(names)]


ROOT = layer("stage", (1363, 768), gradient=((120, 200, 255), (255, 230, 240)), kind="LayerObjectData", children=[
    layer("ground", (1363, 160), background=(140, 210, 120)),
    sprite("sun", picture("sun"), pos=(1180, 640), anchor=0.5, action_tag=101),
    sprite("cloud", picture("cloud"), pos=(300, 640), anchor=0.5, action_tag=102),
    sprite("balloon", picture("balloon"), pos=(1000, 420), anchor=0.5, action_tag=103),
    sprite("flower", picture("flower"), pos=(120, 170), anchor=0.5, action_tag=104),
    sprite("swap", item_file("cupcake"), pos=(240, 170), anchor=0.5, action_tag=105),
    image("sign", picture("sign"), size=(420, 130), insets=(18, 18, 24, 24), pos=(681, 600), anchor=0.5,
          action_tag=106, children=[
              text("title", "Layout stage", font_size=44, box=(400, 110), align=("HT_Center", "VT_Center"),
                   pos=(10, 10), color=(110, 60, 40)),
          ]),
    button("play", picture("button"), pressed=picture("button_on"), text="Play", font_size=30,
           pos=(681, 430), anchor=0.5, action_tag=107),
    bitmap_text("score", "2024", FONT, pos=(681, 340), anchor=0.5, action_tag=108),
    text("caption", "every kind of node", font_size=26, pos=(681, 290), anchor=0.5,
         color=(90, 40, 120), shadow=((255, 255, 255), (2, -2))),
    scroll("shelf", (560, 100), pos=(400, 170), clip=True, background=(255, 255, 255, 120),
           children=shelf_items(ITEMS, 100)),
    scroll("list", (80, 300), kind="ListViewObjectData", vertical=True, pos=(40, 300), clip=True,
           background=(255, 240, 200, 160), children=shelf_items(ITEMS[:4], 0, vertical=True)),
    scroll("pages", (100, 100), kind="PageViewObjectData", pos=(1230, 170), clip=True,
           background=(230, 220, 255), children=shelf_items(ITEMS[2:5], 100)),
    particle("sparkle", "particles/welcome_title01.plist", pos=(681, 430), action_tag=109),
    nested("badge", "showcase/layout/badge.json", pos=(1000, 200), action_tag=110),
    skeleton("girl", "game/spine/girl002.json", animation="idle", skin="party", pos=(1150, 160), scale=0.3,
             action_tag=111),
    layer("blocker", (10, 10), pos=(0, 0), callback="", visible=False),
])

TIMELINE = timeline(duration=120, animations=[("aniShow", 0, 40), ("aniIdle", 40, 120)], tracks=[
    # the fly-in
    track(106, "Position", [key(0, x=681, y=900, ease=23), key(40, x=681, y=600)]),
    track(106, "Scale", [key(0, x=0.6, y=0.6, ease=26), key(40, x=1, y=1)]),
    track(107, "Alpha", [key(0, value=0), key(20, value=0), key(40, value=255)]),
    track(107, "VisibleForFrame", [key(0, value=False, tween=False), key(20, value=True, tween=False)]),
    track(108, "AnchorPoint", [key(0, x=0.5, y=2), key(40, x=0.5, y=0.5, ease=8)]),
    track(110, "ActionValue", [key(0, innerActionType="LoopAction", currentAniamtionName="aniSpin",
                                   singleFrameIndex=0)]),
    track(101, "FrameEvent", [key(40, value="showDone", tween=False), key(120, value="idleLoop", tween=False)]),
    # the idle loop
    track(101, "RotationSkew", [key(40, x=0, y=0), key(120, x=90, y=90)]),
    track(102, "Position", [key(40, x=300, y=640, points=[(0.6, 0.0), (0.4, 1.0)]), key(80, x=420, y=650,
                                                                                       ease=3),
                            key(120, x=300, y=640)]),
    track(103, "Position", [key(40, x=1000, y=420, ease=3), key(80, x=1000, y=470, ease=3), key(120, x=1000, y=420)]),
    track(104, "CColor", [key(40, color=(255, 255, 255)), key(80, color=(255, 120, 160)),
                          key(120, color=(255, 255, 255))]),
    track(105, "FileData", [key(40, texture=item_file("cupcake"), tween=False),
                            key(80, texture=item_file("mirror"), tween=False)]),
    track(105, "ZOrder", [key(40, value=60, tween=False), key(80, value=5, tween=False)]),
])

DOCUMENT = layout(ROOT, TIMELINE)
