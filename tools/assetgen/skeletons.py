"""Writes skeleton rigs in the engine's formats (engine/skeleton/SkeletonFormat.md): a rig
description -> <name>.json (the skeleton), <name>.atlas and <name>.png (one page holding every
part). Parts are SVG drawn in the rig's figure space (y down) and rendered with rsvg-convert at
the rig's scale, so one figure unit is `scale` points on screen."""

import json
import math
import os
from collections import namedtuple

from .cakepieces import rasterise

# A picture of the rig: its box in figure units (x0, y0, width, height) and SVG drawn in figure space.
Part = namedtuple("Part", "box svg")
# A bone at a figure point; parent None for the root. Setup rotations are 0.
Bone = namedtuple("Bone", "name parent point")
# A slot on a bone, with its setup attachment ("" for none) and blend mode.
Slot = namedtuple("Slot", "name bone attachment blend")

PAGE_WIDTH = 1024
PADDING = 2


class Rig:
    """bones: [Bone]; slots: [Slot] back to front; skins: {skin: {slot: {attachment: Part}}} with
    "default"; events: {name: string}; animations: {name: {"bones": {bone: {"rotate": [(t, angle,
    curve)], "translate" / "scale": [(t, x, y, curve)]}}, "slots": {slot: {"attachment": [(t,
    name)], "color": [(t, rrggbbaa, curve)]}}, "events": [(t, name, string)]}}; curve is None,
    "stepped" or four numbers. Translations are in points."""

    def __init__(self, name, scale, origin, bones, slots, skins, events, animations):
        self.name, self.scale, self.origin = name, scale, origin
        self.bones, self.slots, self.skins = bones, slots, skins
        self.events, self.animations = events, animations

    def to_points(self, point):
        """A figure point in skeleton space (points, y up, the origin at `origin`)."""
        return ((point[0] - self.origin[0]) * self.scale, (self.origin[1] - point[1]) * self.scale)

    def bone_world(self, name):
        bone = next(b for b in self.bones if b.name == name)
        return self.to_points(bone.point)


def _round(value):
    return round(value, 3)


def _pixels(part, scale):
    return int(math.ceil(part.box[2] * scale)), int(math.ceil(part.box[3] * scale))


def pack(parts, scale):
    """Places every part on one page in rows; returns ({region: (x, y, w, h)}, (page w, page h))."""
    order = sorted(parts, key=lambda name: (-_pixels(parts[name], scale)[1], name))
    places, x, y, row = {}, PADDING, PADDING, 0
    for name in order:
        w, h = _pixels(parts[name], scale)
        if x + w + PADDING > PAGE_WIDTH:
            x, y, row = PADDING, y + row + PADDING, 0
        places[name] = (x, y, w, h)
        x += w + PADDING
        row = max(row, h)
    height = y + row + PADDING
    return places, (PAGE_WIDTH, height + (-height) % 4)


def page_svg(parts, places, size, scale):
    cells = []
    for name, (x, y, w, h) in sorted(places.items()):
        x0, y0 = parts[name].box[0], parts[name].box[1]
        cells.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s %s %s %s" overflow="hidden">%s</svg>'
                     % (x, y, w, h, x0, y0, w / scale, h / scale, parts[name].svg))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>'
            % (size[0], size[1], "".join(cells)))


def atlas_text(page, places, size):
    lines = ["", page, "size: %d, %d" % size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, (x, y, w, h) in sorted(places.items()):
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def region_name(skin, attachment):
    return attachment if skin == "default" else "%s_%s" % (skin, attachment)


def _attachment(rig, slot, part, region):
    w, h = _pixels(part, rig.scale)
    centre = rig.to_points((part.box[0] + part.box[2] / 2.0, part.box[1] + part.box[3] / 2.0))
    bone = rig.bone_world(slot.bone)
    return {"path": region, "x": _round(centre[0] - bone[0]), "y": _round(centre[1] - bone[1]),
            "width": w, "height": h}


def _curve(key, curve):
    if curve is not None:
        key["curve"] = curve
    return key


def _bone_keys(kind, keys):
    if kind == "rotate":
        return [_curve({"time": t, "angle": a}, c) for t, a, c in keys]
    return [_curve({"time": t, "x": x, "y": y}, c) for t, x, y, c in keys]


def _animation(description):
    out = {}
    if "bones" in description:
        out["bones"] = {bone: {kind: _bone_keys(kind, keys) for kind, keys in timelines.items()}
                        for bone, timelines in description["bones"].items()}
    if "slots" in description:
        slots = {}
        for slot, timelines in description["slots"].items():
            entry = {}
            if "attachment" in timelines:
                entry["attachment"] = [{"time": t, "name": n} for t, n in timelines["attachment"]]
            if "color" in timelines:
                entry["color"] = [_curve({"time": t, "color": col}, c) for t, col, c in timelines["color"]]
            slots[slot] = entry
        out["slots"] = slots
    if "events" in description:
        out["events"] = [{"time": t, "name": n, "string": s} for t, n, s in description["events"]]
    return out


def skeleton_json(rig, regions):
    bones = []
    for bone in rig.bones:
        entry = {"name": bone.name}
        if bone.parent:
            here, parent = rig.to_points(bone.point), rig.bone_world(bone.parent)
            entry.update({"parent": bone.parent, "x": _round(here[0] - parent[0]), "y": _round(here[1] - parent[1])})
        bones.append(entry)
    slots = []
    for slot in rig.slots:
        entry = {"name": slot.name, "bone": slot.bone, "blend": slot.blend}
        if slot.attachment:
            entry["attachment"] = slot.attachment
        slots.append(entry)
    by_slot = {s.name: s for s in rig.slots}
    skins = []
    for skin, attachments in rig.skins.items():
        skins.append({"name": skin, "attachments": {
            slot: {name: _attachment(rig, by_slot[slot], part, regions[(skin, name)])
                   for name, part in parts.items()}
            for slot, parts in attachments.items()}})
    return {
        "skeleton": {"name": rig.name, "width": 0, "height": 0},
        "bones": bones, "slots": slots, "skins": skins,
        "events": {name: {"string": text} for name, text in rig.events.items()},
        "animations": {name: _animation(d) for name, d in rig.animations.items()},
    }


def write(rig, assets, folder):
    """Writes the rig's three files under assets/folder; returns their names below assets/."""
    parts, regions = {}, {}
    for skin, attachments in rig.skins.items():
        for slot_parts in attachments.values():
            for name, part in slot_parts.items():
                region = region_name(skin, name)
                assert region not in parts, "two pictures named " + region
                parts[region] = part
                regions[(skin, name)] = region
    places, size = pack(parts, rig.scale)
    base = "%s/%s" % (folder, rig.name)
    rasterise(page_svg(parts, places, size, rig.scale), os.path.join(assets, base + ".png"))
    with open(os.path.join(assets, base + ".atlas"), "w", encoding="utf-8") as f:
        f.write(atlas_text(rig.name + ".png", places, size))
    data = skeleton_json(rig, regions)
    with open(os.path.join(assets, base + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return [base + ".json", base + ".atlas", base + ".png"]
