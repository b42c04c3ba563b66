"""The girls' model layouts, built from their parts (girls.json) and the wardrobe's slots: the
half-length portrait of the spa and the salon ("game/json/model_halfLengthNNN.json"), the large
face of the make-up scene ("game/json/p003_model_NNN.json") and the full figure of dress-up
("game/json/p004_model_NNN.json"). Every sprite states its picture's size, so the asset checker
holds the pictures to their places; children are listed in drawing order."""

from . import girls, wardrobe
from . import girlshapes as gs
from .layout import key, layer, layout, sprite, timeline, track, write

NONE = "base/none.png"
CLOSE_EYE_TAG = 1
# Wardrobe categories in drawing order, and what she wears of each when nothing is chosen.
CATEGORIES = ["stockings", "shoes", "dress", "necklace", "earings", "hair", "tiare", "prop"]


def _sprite(name, file, size, position, visible=True, action_tag=None):
    keys = {"pos": tuple(position), "anchor": 0.5, "Size": {"X": size[0], "Y": size[1]}}
    if not visible:
        keys["visible"] = False
    if action_tag is not None:
        keys["action_tag"] = action_tag
    return sprite(name, file, **keys)


def _part(entry, name=None, file=None, visible=None, action_tag=None):
    return _sprite(name or entry["name"], file or entry["file"], entry["size"], entry["position"],
                   entry["visible"] if visible is None else visible, action_tag)


def _face_rect(view):
    x, y, w, h = view["regions"]["faceRect"]
    return layer("faceRect", (w, h), pos=(x, y), anchor=0)


def _root(view, children):
    return layer("model", tuple(view["size"]), kind="LayerObjectData", children=children)


def half_length(view):
    """The spa's foam goes into "faceRect", over the dirt, the mask, the cream and the closed eyes."""
    parts = {p["name"]: p for p in view["parts"]}
    children = []
    for entry in sorted(view["parts"], key=lambda p: p["z"]):
        children.append(_part(entry))
        if entry["name"] == "closeEye":
            children.append(_face_rect(view))
        elif entry["name"] == "hair002":
            children.append(_part(parts["modelHair"], name="hair001", visible=False))
        elif entry["name"] == "conditionerWater002":
            children.insert(len(children) - 1, _part(entry, name="conditionerWater001", visible=False))
    return layout(_root(view, children))


def make_up(view):
    children = []
    for entry in sorted(view["parts"], key=lambda p: p["z"]):
        children.append(_part(entry))
        if entry["name"] == "face":
            children.append(_face_rect(view))
    return layout(_root(view, children))


# A blink of a tenth of a second every three seconds (60 frames a second).
BLINK = timeline(duration=180, animations=[("aniEye", 0, 180)], tracks=[
    track(CLOSE_EYE_TAG, "VisibleForFrame", [key(0, value=False), key(170, value=True), key(176, value=False)])])


def full_length(girl, view, clothes):
    """Her body in one picture, her face, and per category her own look ("c_001") and the worn
    item "c" (hidden until chosen); the bike beside her for the prop "010"."""
    parts = {p["name"]: p for p in view["parts"]}
    body = parts["girl"]
    children = [_part(body, name=girl.key, visible=True), _part(parts["head"])]
    layered = [(parts["face"]["z"], [_part(parts["face"])]),
               (parts["closeEye"]["z"], [_part(parts["closeEye"], action_tag=CLOSE_EYE_TAG)])]
    for category in CATEGORIES:
        if category == "hair":
            own, worn = parts["hair_001"], parts["hair"]
            layered.append((worn["z"], [_part(own), _part(worn)]))
            continue
        first = clothes[category]["items"][0]
        own = parts.get(category + "_001")
        default = _part(own) if own else _sprite(category + "_001", NONE, [2, 2], first["position"])
        layered.append((first["z"], [default, _sprite(category, first["file"], first["size"], first["position"],
                                                      visible=False)]))
    bike = clothes["prop"]["items"][-1]
    layered.append((bike["z"] + 100, [_sprite("prop_bike", bike["file"], bike["size"], bike["position"],
                                              visible=False)]))
    for _, nodes in sorted(layered, key=lambda entry: entry[0]):
        children += nodes
    return layout(_root(view, children), BLINK)


def file_names(girl):
    number = "%03d" % girl.number
    return {"half": "game/json/model_halfLength%s.json" % number, "face": "game/json/p003_model_%s.json" % number,
            "full": "game/json/p004_model_%s.json" % number}


def generate(repo, assets):
    data, _ = girls.data()
    clothes = wardrobe.plan(repo)[0]["categories"]
    written = []
    for girl in gs.GIRLS:
        views = data["girls"][girl.key]["views"]
        names = file_names(girl)
        written.append(write(assets, names["half"], half_length(views["half"])))
        written.append(write(assets, names["face"], make_up(views["face"])))
        written.append(write(assets, names["full"], full_length(girl, views["full"], clothes)))
    return written
