"""Writes layout files in the current format from compact descriptions (tools/assetgen/layouts/).

A description builds its node tree with the functions below, each returning a node object:
    layer("root", size=(1363, 768), children=[sprite("sun", "pic/sun.png", pos=(100, 600))])
and may add a timeline:
    timeline(duration=60, animations=[("aniShow", 0, 30)],
             tracks=[track(1, "Position", [key(0, x=0, y=0), key(30, x=50, y=0, ease=2)])])
Every node takes: pos, scale (one number or a pair), anchor, rotation, skew (a pair), color,
alpha, visible, tag, action_tag, user_data, callback, and children. layout() puts root and
timeline into the file structure and write() stores it under assets/.
"""

import json
import os

CUSTOM_EASING = -1  # the tween type whose "Points" give a cubic Bezier easing curve


def _pair(value, default):
    if value is None:
        return default
    if isinstance(value, (int, float)):
        return (value, value)
    return tuple(value)


def _color(rgb):
    return {"R": rgb[0], "G": rgb[1], "B": rgb[2]}


def _file(path):
    return {"Type": "Normal", "Path": path, "Plist": ""}


def node(ctype, name, children=(), pos=None, scale=None, anchor=None, rotation=None, skew=None, color=None,
         alpha=None, visible=None, tag=None, action_tag=None, user_data=None, callback=None, **extra):
    """A node of any kind; `extra` holds the kind's own keys, named as the file names them."""
    obj = {"ctype": ctype, "Name": name}
    if tag is not None:
        obj["Tag"] = tag
    if action_tag is not None:
        obj["ActionTag"] = action_tag
    if anchor is not None:
        a = _pair(anchor, (0, 0))
        obj["AnchorPoint"] = {"ScaleX": a[0], "ScaleY": a[1]}
    if pos is not None:
        obj["Position"] = {"X": pos[0], "Y": pos[1]}
    if scale is not None:
        s = _pair(scale, (1, 1))
        obj["Scale"] = {"ScaleX": s[0], "ScaleY": s[1]}
    if rotation is not None:
        obj["Rotation"] = rotation
    if skew is not None:
        obj["RotationSkewX"], obj["RotationSkewY"] = skew
    if color is not None:
        obj["CColor"] = _color(color)
    if alpha is not None:
        obj["Alpha"] = alpha
    if visible is not None:
        obj["VisibleForFrame"] = visible
    if user_data is not None:
        obj["UserData"] = user_data
    if callback is not None:
        obj["CallBackName"] = callback
    obj.update(extra)
    if children:
        obj["Children"] = list(children)
    return obj


def _size(size):
    return {"X": size[0], "Y": size[1]}


def layer(name, size, background=None, picture=None, gradient=None, clip=False, kind="PanelObjectData", **keys):
    """A layer of `size`; `background` an (r, g, b[, alpha]) colour, `gradient` a pair of colours
    (top, bottom), `picture` a file drawn centred behind the children."""
    extra = {"Size": _size(size)}
    if clip:
        extra["ClipAble"] = True
    if background is not None:
        extra.update({"ComboBoxIndex": 1, "SingleColor": _color(background),
                      "BackColorAlpha": background[3] if len(background) > 3 else 255})
    if gradient is not None:
        extra.update({"ComboBoxIndex": 2, "FirstColor": _color(gradient[0]), "EndColor": _color(gradient[1]),
                      "ColorVector": {"ScaleX": 0, "ScaleY": -1}})
    if picture is not None:
        extra["FileData"] = _file(picture)
    return node(kind, name, **extra, **keys)


def sprite(name, path, **keys):
    return node("SpriteObjectData", name, FileData=_file(path), **keys)


def image(name, path, size=None, insets=None, **keys):
    """An image view, stretched to `size`, sliced by cap `insets` (x, y, width, height) when given."""
    extra = {"FileData": _file(path)}
    if size is not None:
        extra["Size"] = _size(size)
    if insets is not None:
        extra.update({"Scale9Enable": True, "Scale9OriginX": insets[0], "Scale9OriginY": insets[1],
                      "Scale9Width": insets[2], "Scale9Height": insets[3]})
    return node("ImageViewObjectData", name, **extra, **keys)


def button(name, normal, pressed=None, disabled=None, text=None, font_size=None, text_color=None, **keys):
    extra = {"NormalFileData": _file(normal)}
    if pressed is not None:
        extra["PressedFileData"] = _file(pressed)
    if disabled is not None:
        extra["DisabledFileData"] = _file(disabled)
    if text is not None:
        extra["ButtonText"] = text
    if font_size is not None:
        extra["FontSize"] = font_size
    if text_color is not None:
        extra["TextColor"] = _color(text_color)
    return node("ButtonObjectData", name, **extra, **keys)


def text(name, string, font_size=None, font=None, box=None, align=None, outline=None, shadow=None, **keys):
    """A label; `align` a pair such as ("HT_Center", "VT_Center"), `outline` (colour, size),
    `shadow` (colour, (dx, dy))."""
    extra = {"LabelText": string}
    if font_size is not None:
        extra["FontSize"] = font_size
    if font is not None:
        extra["FontResource"] = _file(font)
    if box is not None:
        extra.update({"IsCustomSize": True, "Size": _size(box)})
    if align is not None:
        extra["HorizontalAlignmentType"], extra["VerticalAlignmentType"] = align
    if outline is not None:
        extra.update({"OutlineEnabled": True, "OutlineColor": _color(outline[0]), "OutlineSize": outline[1]})
    if shadow is not None:
        extra.update({"ShadowEnabled": True, "ShadowColor": _color(shadow[0]),
                      "ShadowOffsetX": shadow[1][0], "ShadowOffsetY": shadow[1][1]})
    return node("TextObjectData", name, **extra, **keys)


def bitmap_text(name, string, font, **keys):
    return node("TextBMFontObjectData", name, LabelText=string, LabelBMFontFile_CNB=_file(font), **keys)


def scroll(name, size, kind="ScrollViewObjectData", vertical=False, **keys):
    """A shelf: "ScrollViewObjectData", "ListViewObjectData" or "PageViewObjectData"."""
    direction = "Vertical" if vertical else "Horizontal"
    key = "ScrollDirectionType" if kind == "ScrollViewObjectData" else "DirectionType"
    return layer(name, size, kind=kind, **{key: direction}, **keys)


def skeleton(name, json_path, animation=None, skin=None, loop=True, **keys):
    """A skeleton from `json_path` and the atlas beside it, playing `animation` from the start."""
    extra = {"JsonFile": _file(json_path), "AutoPlay": animation is not None, "Loop": loop}
    if animation is not None:
        extra["Animation"] = animation
    if skin is not None:
        extra["Skin"] = skin
    return node("QNSpineObjectData", name, **extra, **keys)


def particle(name, path, **keys):
    return node("ParticleObjectData", name, FileData=_file(path), **keys)


def nested(name, path, **keys):
    return node("ProjectNodeObjectData", name, FileData=_file(path), **keys)


# ---- timelines ----

def key(index, tween=True, ease=None, points=None, **value):
    """A keyframe at frame `index` with its value keys (x, y; value; color; texture; inner ...)."""
    frame = {"FrameIndex": index, "Tween": tween}
    if ease is not None:
        frame["EasingData"] = {"Type": ease}
    if points is not None:
        frame["EasingData"] = {"Type": CUSTOM_EASING}
        frame["Points"] = [{"X": x, "Y": y} for x, y in points]
    for name, v in value.items():
        if name in ("x", "y"):
            frame[name.upper()] = v
        elif name == "color":
            frame["Color"] = _color(v)
        elif name == "texture":
            frame["TextureFile"] = _file(v)
        else:
            frame[name[0].upper() + name[1:]] = v
    return frame


def track(action_tag, prop, frames):
    return {"ActionTag": action_tag, "Property": prop, "Frames": list(frames)}


def timeline(duration, tracks, animations=(), speed=1.0):
    return {"Animation": {"Duration": duration, "Speed": speed, "Timelines": list(tracks)},
            "AnimationList": [{"Name": n, "StartIndex": s, "EndIndex": e} for n, s, e in animations]}


def layout(root, timeline_data=None):
    content = {"ObjectData": root}
    if timeline_data:
        content.update(timeline_data)
    return {"Content": {"Content": content}}


def write(assets, path, document):
    full = os.path.join(assets, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, sort_keys=False)
        out.write("\n")
    return path
