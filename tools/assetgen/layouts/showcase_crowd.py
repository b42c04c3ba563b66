"""A crowd of 300 nodes for the layout loading benchmark: 30 panels, each holding six item
sprites, an image view, a button and a label, with a timeline over the panels."""

from ..layout import button, image, key, layer, layout, sprite, text, timeline, track
from ..layoutart import picture
from ..shelf import ITEMS, item_file

PATH = "showcase/layout/crowd.json"
PANELS = 30


def panel(index):
    x, y = 60 + (index % 10) * 125, 120 + (index // 10) * 220
    items = [sprite("item_%d_%d" % (index, i), item_file(ITEMS[(index + i) % len(ITEMS)][0]), anchor=0.5, scale=0.4,
                    pos=(20 + 40 * (i % 3), 150 - 40 * (i // 3)), action_tag=1000 + index * 10 + i)
             for i in range(6)]
    return layer("panel_%d" % index, (120, 200), background=(255, 255, 255, 90), pos=(x, y), action_tag=100 + index,
                 children=items + [
                     image("card_%d" % index, picture("sign"), size=(110, 40), insets=(18, 18, 24, 24), pos=(5, 40)),
                     button("button_%d" % index, picture("button"), pos=(60, 20), anchor=0.5, scale=0.5),
                     text("label_%d" % index, "panel %d" % index, font_size=16, pos=(10, 185)),
                 ])


ROOT = layer("crowd", (1363, 768), kind="LayerObjectData", children=[panel(i) for i in range(PANELS)])

TIMELINE = timeline(duration=60, animations=[("aniWave", 0, 60)], tracks=[
    track(100 + i, "Position", [key(0, x=60 + (i % 10) * 125, y=120 + (i // 10) * 220, ease=3),
                                key(30, x=60 + (i % 10) * 125, y=140 + (i // 10) * 220, ease=3),
                                key(60, x=60 + (i % 10) * 125, y=120 + (i // 10) * 220)])
    for i in range(PANELS)])

DOCUMENT = layout(ROOT, TIMELINE)
