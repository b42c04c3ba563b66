"""Writes layout files in the older format ("widgetTree") from compact descriptions.

A description builds its node tree with the functions below, each returning a node object:
    panel("root", (1363, 768), children=[image("sun", "pic/sun.png", pos=(100, 600))])
Positions count from the parent's anchor point, and children keep their own z order. Every node
takes: pos, scale (one number or a pair), anchor (one number or a pair), rotation, z, tag,
visible and children. Animations are lists of node tracks of frames:
    animation("aniShow", unit_time=0.1, loop=False,
              nodes=[node_track("sun", [frame(0, x=100, y=600), frame(10, x=100, y=500, tween=26)])])
document() puts them together; with `atlases`, a list of (atlas plist, its picture) relative to
the layout's folder, picture paths name sprite frames of those atlases. Write the result with
layout.write().
"""

import json

DEFAULT_FONT_SIZE = 20


def _pair(value):
    return (value, value) if isinstance(value, (int, float)) else tuple(value)


def _path(path):
    return {"path": path, "plistFile": "", "resourceType": 0}


def node(classname, name, children=(), pos=(0, 0), scale=None, anchor=None, rotation=None, z=0, tag=None,
         visible=None, size=None, **options):
    """A node of any kind; `options` holds the kind's own keys, named as the file names them."""
    opts = {"classname": classname, "name": name, "x": pos[0], "y": pos[1], "ZOrder": z}
    if scale is not None:
        opts["scaleX"], opts["scaleY"] = _pair(scale)
    if anchor is not None:
        opts["anchorPointX"], opts["anchorPointY"] = _pair(anchor)
    if rotation is not None:
        opts["rotation"] = rotation
    if tag is not None:
        opts["tag"] = tag
    if visible is not None:
        opts["visible"] = visible
    if size is not None:
        opts["ignoreSize"] = False
        opts["width"], opts["height"] = size
    opts.update(options)
    return {"classname": classname, "options": opts, "children": list(children)}


def _color(prefix, rgb):
    return {prefix + "R": rgb[0], prefix + "G": rgb[1], prefix + "B": rgb[2]}


def panel(name, size, clip=False, **keys):
    width, height = size
    return node("Panel", name, width=width, height=height, clipAble=clip, **keys)


def image(name, path, color=None, opacity=None, flip=(False, False), **keys):
    extra = {"fileNameData": _path(path), "flipX": flip[0], "flipY": flip[1]}
    if color is not None:
        extra.update(_color("color", color))
    if opacity is not None:
        extra["opacity"] = opacity
    return node("ImageView", name, **extra, **keys)


def button(name, normal, pressed=None, disabled=None, text=None, font="", font_size=DEFAULT_FONT_SIZE,
           text_color=(255, 255, 255), **keys):
    extra = {"normalData": _path(normal)}
    if pressed is not None:
        extra["pressedData"] = _path(pressed)
    if disabled is not None:
        extra["disabledData"] = _path(disabled)
    if text is not None:
        extra.update({"text": text, "fontName": font, "fontSize": font_size})
        extra.update(_color("textColor", text_color))
    return node("Button", name, **extra, **keys)


def label(name, string, font_size=DEFAULT_FONT_SIZE, font=None, area=None, align=(1, 1), color=None, **keys):
    """A label; `align` (horizontal, vertical): 0 left/top, 1 centre, 2 right/bottom."""
    extra = {"text": string, "fontSize": font_size, "hAlignment": align[0], "vAlignment": align[1]}
    if font is not None:
        extra["fontName"] = font
    if area is not None:
        extra["areaWidth"], extra["areaHeight"] = area
    if color is not None:
        extra.update(_color("color", color))
    return node("Label", name, **extra, **keys)


def bitmap_label(name, string, font, **keys):
    return node("LabelBMFont", name, fileNameData=_path(font), text=string, **keys)


def skeleton(name, json_file, atlas_file, skin=None, animation=None, loop=False, **keys):
    """A skeleton node: its files and play settings travel as JSON text in "customProperty"."""
    custom = {"JsonFile": json_file, "AtlasFile": atlas_file}
    if skin is not None:
        custom["Skin"] = skin
    if animation is not None:
        custom["Animation"] = animation
        custom["AniLoop"] = loop
    return node("QNSpineView", name, customProperty=json.dumps(custom, sort_keys=True), **keys)


def scroll(name, size, kind="ScrollView", vertical=False, clip=True, **keys):
    """A shelf: "ScrollView", "ListView" or "PageView"."""
    width, height = size
    return node(kind, name, width=width, height=height, direction=1 if vertical else 2, editorClipAble=clip, **keys)


# ---- animations ----

def frame(frame_id, x, y, rotation=0, scale=(1, 1), opacity=255, tween=0):
    """The node's values reached at `frame_id`, eased by `tween` (0-27) on the way there."""
    sx, sy = _pair(scale)
    return {"frameid": frame_id, "positionx": x, "positiony": y, "rotation": rotation, "scalex": sx, "scaley": sy,
            "opacity": opacity, "tweenType": tween}


def node_track(name, frames, action_tag=0):
    return {"name": name, "ActionTag": action_tag, "actionframelist": list(frames)}


def animation(name, nodes, unit_time=0.1, loop=False):
    return {"name": name, "loop": loop, "unittime": unit_time, "actionnodelist": list(nodes)}


def document(root, animations=(), atlases=()):
    return {"widgetTree": root, "animation": {"actionlist": list(animations)},
            "textures": [plist for plist, _ in atlases], "texturesPng": [png for _, png in atlases]}
