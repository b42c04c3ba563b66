"""The XML tables under assets/configXml/: one XML_TABLE root, one element per row."""

import os
from xml.sax.saxutils import quoteattr

MESSAGES = {
    "configXml/MessageTemplate.xml": [
        ("message:reset", "Do you want to start this game again?"),
        ("message:gohome", "Do you want to go back to the start? The girls' looks will be lost."),
    ],
    "configXml/MessageTemplate_Chinese.xml": [
        ("message:reset", "要重新开始这个游戏吗？"),
        ("message:gohome", "要回到开始界面吗？女孩们的造型将不会保留。"),
    ],
}

# The things the tidying scene can ask for: the node name of the object in the room (and the
# stem of its thumbnails) and the stories it belongs to. Every story has at least ten.
GOODS = [
    ("ball", "school:party:outing"),
    ("book", "school:party"),
    ("pencilCase", "school"),
    ("lunchBox", "school:outing"),
    ("waterBottle", "school:outing"),
    ("sunglasses", "party:outing"),
    ("umbrella", "school:outing"),
    ("camera", "party:outing"),
    ("hat", "school:party:outing"),
    ("towel", "outing"),
    ("sunscreen", "outing"),
    ("map", "school:outing"),
    ("teddyBear", "school:party"),
    ("giftBox", "party"),
    ("balloon", "party"),
    ("crown", "party"),
    ("comb", "school:party"),
    ("apple", "school:party:outing"),
]
STORY_KEYS = ("school", "party", "outing")
FIND_LIST_LENGTH = 10

# Cake shapes 001..010: where the board sits under each (design points, scene layout space).
CAKE_SHAPES = 10
BOARD_X = 560.0
BOARD_Y = [172.0, 168.0, 176.0, 170.0, 164.0, 174.0, 166.0, 178.0, 170.0, 186.0]

# Pieces placed freely on the cake: their pictures and the point that sits on the cake.
CANDLES = 8
ACCESSORIES = 12
CANDLE_ANCHOR = (0.5, 0.05)      # the foot of the candle
ACCESSORY_ANCHOR = (0.5, 0.3)    # a little below the middle, where it rests


def piece_file(category, number):
    return "game/p007/%s/%03d.png" % (category, number)


def row(attributes):
    return "  <row " + " ".join("%s=%s" % (name, quoteattr(value)) for name, value in attributes) + "/>\n"


def write_table(path, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<XML_TABLE>\n')
        for attributes in rows:
            out.write(row(attributes))
        out.write("</XML_TABLE>\n")


def number(value):
    return ("%.3f" % value).rstrip("0").rstrip(".")


def goods_rows():
    for story in STORY_KEYS:
        count = sum(1 for _, scenes in GOODS if story in scenes.split(":"))
        assert count >= FIND_LIST_LENGTH, "story %s has only %d goods" % (story, count)
    return [[("Key", "%03d" % (i + 1)), ("ValueKey", name), ("Scene", scenes)] for i, (name, scenes) in enumerate(GOODS)]


def board_rows():
    return [[("Key", "cake%03d" % (i + 1)), ("PosX", number(BOARD_X)), ("PosY", number(BOARD_Y[i]))]
            for i in range(CAKE_SHAPES)]


def piece_rows():
    rows = []
    for category, count, anchor in (("accessories", ACCESSORIES, ACCESSORY_ANCHOR), ("candle", CANDLES, CANDLE_ANCHOR)):
        for n in range(1, count + 1):
            rows.append([("Key", "%s:%03d" % (category, n)), ("File", piece_file(category, n)),
                         ("AnchorX", number(anchor[0])), ("AnchorY", number(anchor[1]))])
    return rows


def generate(repo, assets):
    tables = {name: [[("Key", key), ("Text", text)] for key, text in rows] for name, rows in MESSAGES.items()}
    tables["configXml/P005GoodsTemplate.xml"] = goods_rows()
    tables["configXml/P007PosTemplate.xml"] = board_rows()
    tables["configXml/P007AnchorTemplate.xml"] = piece_rows()
    for name, rows in tables.items():
        write_table(os.path.join(assets, name), rows)
    return sorted(tables)
