"""The story hub's layouts: the scene ("game/json/p009.json") nesting the picture story and the
map; the school story ("p009_01.json", its alarm clock ringing in "aniClock") and the page story
of the party and the outing ("p009_02.json", whose two pictures the scene swaps by setting), both
showing their pictures one after another in "aniShow"; the map ("p009_03.json") with the four
windows, their signs, bubbles and touch layers; a girl in her four looks for each window
("p009_model_NNN.json", the art kit's face view); and the dialog that switches the setting
("p009_06.json")."""

import json
import os

from . import girls, storyart
from .layout import key, layer, layout, nested, sprite, timeline, track, write

W, H = storyart.WIDTH, storyart.HEIGHT
CENTRE = (W / 2, H / 2)
LEFT_PAGE, RIGHT_PAGE = 371, 992
FACE_VIEW = 700
FULL_TO_FACE = 2.5 / 0.75  # the face view's scale over the full view's
LOOK_SCALE = 0.74


def _pop(tag, start, end, fade=False):
    """A track set that pops the node in from nothing between frames start and end."""
    tracks = [track(tag, "Scale", [key(start, x=0, y=0, ease=26), key(end, x=1, y=1)])]
    if fade:
        tracks.append(track(tag, "Alpha", [key(start, value=0), key(end, value=255)]))
    return tracks


def _hand(at, tag):
    return sprite("hand", "game/ui/hand.png", pos=at, anchor=0.5, alpha=0, rotation=-20, action_tag=tag)


def scene():
    buttons = [sprite(name, storyart.picture(storyart.BUTTONS, name), pos=(65, y), anchor=0.5)
               for (name, _, _, _), y in zip(storyart.SETTINGS, (345, 210, 75))]
    root = layer("p009", (W, H), kind="LayerObjectData", children=[
        nested("story", "game/json/p009_01.json", pos=(0, 0)),
        nested("minigame", "game/json/p009_03.json", pos=(0, 0)),
        layer("storyMode", (130, 420), pos=(8, 190), kind="LayerObjectData", children=buttons),
        # Low on the right: clear of the fourth window's hint on the map, on the book's edge in the story.
        sprite("next", "button/next.png", pos=(W - 60, 110), anchor=0.5),
    ])
    return layout(root)


SCHOOL_TAGS = {"school_001": 901, "school_002": 902, "school_003": 903, "clock": 904, "hand": 905}


def school_story():
    at = {"school_001": (LEFT_PAGE, 560), "school_002": (LEFT_PAGE, 230), "school_003": (RIGHT_PAGE, 560)}
    children = [sprite("page", storyart.picture(storyart.STORY, "page"), pos=CENTRE, anchor=0.5)]
    for name, position in at.items():
        children.append(sprite(name, storyart.picture(storyart.STORY, name), pos=position, anchor=0.5, scale=0,
                               action_tag=SCHOOL_TAGS[name]))
    children.append(sprite("clock", storyart.picture(storyart.STORY, "clock"), pos=(RIGHT_PAGE, 230), anchor=0.5,
                           scale=0, alpha=0, action_tag=SCHOOL_TAGS["clock"]))
    children.append(_hand((RIGHT_PAGE + 150, 130), SCHOOL_TAGS["hand"]))
    tracks = (_pop(901, 0, 15) + _pop(902, 15, 30) + _pop(903, 30, 45) + _pop(904, 45, 65, fade=True)
              + [track(905, "Alpha", [key(65, value=0), key(80, value=255)]),
                 track(904, "RotationSkew", [key(100, x=0, y=0), key(106, x=-9, y=-9), key(112, x=0, y=0),
                                             key(118, x=9, y=9), key(124, x=0, y=0)])])
    return layout(layer("storySchool", (W, H), kind="LayerObjectData", children=children),
                  timeline(124, tracks, animations=[("aniShow", 0, 80), ("aniClock", 100, 124)]))


def page_story():
    children = [sprite("page", storyart.picture(storyart.STORY, "page"), pos=CENTRE, anchor=0.5),
                sprite("story001", storyart.picture(storyart.STORY, "002_001"), pos=(LEFT_PAGE, H / 2), anchor=0.5,
                       scale=0, action_tag=911),
                sprite("story002", storyart.picture(storyart.STORY, "002_002"), pos=(RIGHT_PAGE, H / 2), anchor=0.5,
                       scale=0, alpha=0, action_tag=912),
                _hand((RIGHT_PAGE + 210, 150), 913)]
    tracks = _pop(911, 0, 20) + _pop(912, 20, 45, fade=True) + [track(913, "Alpha", [key(45, value=0),
                                                                                   key(60, value=255)])]
    return layout(layer("storyPage", (W, H), kind="LayerObjectData", children=children),
                  timeline(60, tracks, animations=[("aniShow", 0, 60)]))


def story_map():
    w, h = storyart.WINDOW
    children = [sprite("bg", storyart.picture(storyart.MAP, "map"), pos=CENTRE, anchor=0.5)]
    first_games = storyart.SETTING_GAMES[1]
    for n, (x, y) in enumerate(storyart.WINDOWS, 1):
        number = "%03d" % n
        children += [
            layer("touchLayer" + number, (w, h), pos=(x - w / 2, y - h / 2)),
            sprite("frame" + number, storyart.picture(storyart.MAP, "frame" + number), pos=(x, y), anchor=0.5),
            sprite("gameHint_" + number, storyart.hint_picture(1, first_games[n - 1]), pos=(x, y + h / 2 + 22),
                   anchor=0.5),
            sprite("bubble" + number, storyart.picture(storyart.MAP, "bubble"), pos=(x + w / 2 - 8, y + 70),
                   anchor=0.5),
        ]
    return layout(layer("storyMap", (W, H), kind="LayerObjectData", children=children))


# ---- the girls ----

def _part(parts, name, as_name=None, file=None, visible=True, **keys):
    entry = parts[name]
    extra = {} if visible else {"visible": False}
    return sprite(as_name or name, file or entry["file"], pos=tuple(entry["position"]), anchor=0.5, **extra, **keys)


def _full_to_face(position):
    """A full-view position in the face view's space (both y up)."""
    fx = position[0] / 0.75
    fy = (540 - position[1]) / 0.75
    return ((fx - 40) * 2.5, FACE_VIEW - (fy - 20) * 2.5)


def _bust(parts, prefix):
    return [_part(parts, name, prefix + name) for name in ("halfLength", "head", "face", "eyes", "eyeBrow", "modelHair")]


def girl_layout(number, assets):
    girl = "girl%03d" % number
    with open(os.path.join(assets, girls.DATA_FILE), encoding="utf-8") as f:
        views = json.load(f)["girls"][girl]["views"]
    parts = {p["name"]: p for p in views["face"]["parts"]}
    half = {p["name"]: p for p in views["half"]["parts"]}
    full = {p["name"]: p for p in views["full"]["parts"]}
    own_dress = full["dress_001"]
    worn_dress = "game/wardrobe/dress/001.png"
    soot = sprite("model1_soot", half["soot"]["file"], pos=tuple(parts["face"]["position"]), anchor=0.5,
                  scale=2.5 / 1.5, alpha=150)
    sparkles = [sprite("model2_sparkles%d" % i, "game/props/sparkles.png", pos=at, anchor=0.5, scale=0.8)
                for i, at in enumerate(((130, 560), (590, 470)), 1)]
    face = parts["face"]
    look3 = [
        _part(parts, "halfLength", "model3_halfLength"),
        sprite("dress1", own_dress["file"], pos=_full_to_face(own_dress["position"]), anchor=0.5, scale=FULL_TO_FACE),
        sprite("dress2", worn_dress, pos=_full_to_face((135.0, 226.5)), anchor=0.5, scale=FULL_TO_FACE, visible=False),
        _part(parts, "head", "model3_head"),
        layer("face1", (FACE_VIEW, FACE_VIEW), kind="LayerObjectData",
              children=[_part(parts, n, "face1_" + n) for n in ("face", "eyes", "eyeBrow")]),
        sprite("face2", face["file"], pos=tuple(face["position"]), anchor=0.5, visible=False),
        _part(parts, "modelHair"),
        _part(parts, "modelHair", "styleHair1", visible=False),
        _part(parts, "styleHair", "styleHair2", visible=False),
    ]
    size = (FACE_VIEW, FACE_VIEW)
    # Each look a little smaller than the face view, standing on the bottom edge, so the window
    # shows her whole head; the painted face keeps its size relative to the look it sits in.
    keys = {"kind": "LayerObjectData", "anchor": (0.5, 0), "pos": (FACE_VIEW / 2, 0), "scale": LOOK_SCALE}
    root = layer("model", size, kind="LayerObjectData", children=[
        layer("model1", size, children=_bust(parts, "model1_") + [soot], **keys),
        layer("model2", size, children=_bust(parts, "model2_") + sparkles, visible=False, **keys),
        layer("model3", size, children=look3, visible=False, **keys),
    ])
    return layout(root)


def dialog():
    root = layer("storyDialog", (640, 440), kind="LayerObjectData", children=[
        sprite("card", "game/dialog/card.png", pos=(320, 220), anchor=0.5),
        sprite("tips", storyart.picture(storyart.BUTTONS, "tips001"), pos=(320, 262), anchor=0.5),
        sprite("no", "button/close.png", pos=(210, 92), anchor=0.5),
        sprite("yes", "button/done.png", pos=(430, 92), anchor=0.5),
    ])
    return layout(root)


def generate(assets):
    written = [write(assets, "game/json/p009.json", scene()),
               write(assets, "game/json/p009_01.json", school_story()),
               write(assets, "game/json/p009_02.json", page_story()),
               write(assets, "game/json/p009_03.json", story_map()),
               write(assets, "game/json/p009_06.json", dialog())]
    for n in range(1, 5):
        written.append(write(assets, "game/json/p009_model_%03d.json" % n, girl_layout(n, assets)))
    return written
