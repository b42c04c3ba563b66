"""The dress-up scene: the dressing room, the girl's place on the rug ("model", where her full-length
layout goes), and two groups of wardrobe categories. Group A (dress, hair, necklace, stockings)
has its badges down the left edge and its shelves slide out beside them; group B (prop, tiara,
earrings, shoes) the same on the right. Each category has its badge c, the glow c + "light"
behind it, and a picker layer c + "Layer" on a clipping holder, whose first child is the shelf
c + "ScrollView" of the wardrobe's icons, each named by its item's number. The home, next and
camera buttons wait off the screen; the scene slides them in."""

from .. import dressupart, girls, interface, wardrobe
from .. import girlshapes
from ..layout import layer, layout, scroll, sprite

PATH = "game/json/p004_01.json"

GROUP_A = ["dress", "hair", "necklace", "stockings"]
GROUP_B = ["prop", "tiare", "earings", "shoes"]

MODEL_SCALE = 1.25
MODEL_SIZE = (270, 540)                  # the full-length figure's layout
MODEL_AT = (681.5 - MODEL_SIZE[0] * MODEL_SCALE / 2, 40)
HOLDER_Y = 80
BADGE_YS = [545, 425, 305, 185]
SHELF_INSET = (40, 20)                   # where the strip lies on its board
STRIP = (150, 520)
ITEM_STEP = 120
ICON = 96                                # an item's picture, square


def item_files(category):
    if category == "hair":
        return [wardrobe.hair_icon_file(girlshapes.GIRLS[0], n) for n in range(1, len(girls.HAIR_STYLES) + 1)]
    return [wardrobe.icon_file(category, n) for n in range(1, wardrobe.COUNTS[category] + 1)]


def picker(category):
    top = STRIP[1] - ITEM_STEP / 2
    files = item_files(category)
    items = [sprite("%03d" % (i + 1), file, pos=(STRIP[0] / 2, top - ITEM_STEP * i), anchor=0.5,
                    children=interface.new_tag_nodes(i + 1, len(files), ICON))
             for i, file in enumerate(files)]
    strip = scroll(category + "ScrollView", STRIP, vertical=True, pos=SHELF_INSET, clip=True, children=items)
    return layer(category + "Layer", dressupart.SHELF, picture=dressupart.shelf_file(), pos=(0, 0),
                 visible=False, children=[strip])


def holder(name, x, categories):
    return layer(name, dressupart.SHELF, pos=(x, HOLDER_Y), clip=True, children=[picker(c) for c in categories])


def badges(x, categories):
    nodes = []
    for category, y in zip(categories, BADGE_YS):
        nodes.append(sprite(category + "light", dressupart.light_file(), pos=(x, y), anchor=0.5, visible=False))
        nodes.append(sprite(category, dressupart.badge_file(category), pos=(x, y), anchor=0.5))
    return nodes


ROOT = layer("dressUp", (1363, 768), kind="LayerObjectData", children=[
    sprite("bg", "game/bg/dressing.png", pos=(681.5, 384), anchor=0.5),
    layer("model", MODEL_SIZE, pos=MODEL_AT, scale=MODEL_SCALE),
    holder("groupA", 100, GROUP_A),
    holder("groupB", 1363 - 100 - dressupart.SHELF[0], GROUP_B),
    *badges(60, GROUP_A),
    *badges(1303, GROUP_B),
    sprite("home", "button/home.png", pos=(-60, 708), anchor=0.5),
    sprite("camera", "button/camera.png", pos=(1423, 708), anchor=0.5),
    sprite("next", "button/next.png", pos=(1423, 708), anchor=0.5),
])

DOCUMENT = layout(ROOT)
