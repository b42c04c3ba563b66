"""Skeleton files under assets/ and the names the code asks skeletons for.

Every skeleton (a .json with an .atlas beside it) must read as JSON, name only regions its atlas
has, and its atlas only pages that exist. Every animation, slot, skin, event and bone name the
sources (game/ and host/) pass to the skeleton node's functions must exist in a skeleton the same
source file loads, or in any skeleton when the file loads none by name. Layouts play animations
through functions of the same names, so an animation name that a layout has passes here (and a
skeleton's passes the layout check).
"""

import json
import os
import re
from collections import namedtuple

from .references import _line_of, _read, _strip_comments, source_files

Skeleton = namedtuple("Skeleton", "path names")  # names: {kind: set}

_STRING = r'"([^"\n]+)"'
_ARG = r"[^,()]+(?:\([^()]*\))?"
# (kind, pattern): the name is the last group of each match.
NAME_CALLS = [
    ("animation", r"\b(?:playAnimation|addAnimation|playAnimationReverse|getAnimation)\s*\(\s*" + _STRING),
    ("animation", r"\bsetAnimation\s*\(\s*" + _ARG + r",\s*" + _STRING),
    ("animation", r"\b(?:setAnimationMix|getAnimationEventTime)\s*\(\s*" + _STRING),
    ("animation", r"\bsetAnimationMix\s*\(\s*" + _STRING + r"\s*,\s*" + _STRING),
    ("event", r"\bgetAnimationEventTime\s*\(\s*" + _STRING + r"\s*,\s*" + _STRING),
    ("event", r"\bgetEvent\s*\(\s*" + _STRING),
    ("slot", r"\b(?:setSlotTexture|clearSlotTexture|disposeSlotAttachment|setSlotAttachmentTexture|setSlotOpacity|"
             r"getSlotOpacity|slotFadeTo|slotFadeIn|slotFadeOut|stopSlotFadeTo|getSlotAnchorPoint|getSlotInfo|"
             r"getSlotPosition|getSlotWorldPosition|findSlot)\s*\(\s*" + _STRING),
    ("slot", r"\bbindNodeToSlotAttachment\s*\(\s*" + _ARG + r",\s*" + _STRING),
    ("skin", r"\bsetSkin\s*\(\s*" + _STRING),
    ("bone", r"\b(?:getBonePosition|getBoneWorldPosition|findBone)\s*\(\s*" + _STRING),
    ("bone", r"\bbindNodeToBone\s*\(\s*" + _ARG + r",\s*" + _STRING),
]
_LOAD = re.compile(r"\b(?:createWithFile|createReadingFiles|addSkeletonData)\s*\(\s*" + _STRING)


def _atlas(path):
    """(page files, region names) of an atlas text."""
    pages, regions, after_blank = [], set(), True
    for raw in _read(path).splitlines():
        line = raw.strip()
        if not line:
            after_blank = True
            continue
        if ":" not in line:
            (pages.append(line) if after_blank or not pages else regions.add(line))
        after_blank = False
    return pages, regions


def _names(data):
    names = {"animation": set(data.get("animations", {})), "event": set(data.get("events", {})),
             "slot": {s.get("name") for s in data.get("slots", [])},
             "skin": {s.get("name") for s in data.get("skins", [])},
             "bone": {b.get("name") for b in data.get("bones", [])}}
    for skin in data.get("skins", []):
        for attachments in skin.get("attachments", {}).values():
            names.setdefault("attachment", set()).update(attachments)
    return names


def skeleton_files(assets):
    """Every skeleton file below assets/, as paths relative to it."""
    found = []
    for root, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".json") and name[:-5] + ".atlas" in files:
                found.append(os.path.relpath(os.path.join(root, name), assets))
    return sorted(found)


def read_skeletons(assets):
    """({path: Skeleton}, problems) for every skeleton file."""
    skeletons, problems = {}, []
    for rel in skeleton_files(assets):
        path = os.path.join(assets, rel)
        try:
            data = json.loads(_read(path))
        except ValueError as error:
            problems.append("skeleton assets/%s does not read: %s" % (rel, error))
            continue
        atlas = path[:-5] + ".atlas"
        pages, regions = _atlas(atlas)
        for page in pages:
            if not os.path.isfile(os.path.join(os.path.dirname(atlas), page)):
                problems.append("missing atlas page %s of assets/%s" % (page, rel[:-5] + ".atlas"))
        for skin in data.get("skins", []):
            for slot, attachments in skin.get("attachments", {}).items():
                for name, attachment in attachments.items():
                    region = attachment.get("path", name)
                    if region not in regions:
                        problems.append("missing region %s (slot %s) in the atlas of assets/%s" % (region, slot, rel))
        skeletons[rel] = Skeleton(rel, _names(data))
    return skeletons, problems


def _loaded_by(text, skeletons):
    """The skeletons a source file loads by name."""
    loaded = []
    for match in _LOAD.finditer(text):
        name = match.group(1)
        wanted = name if name.endswith(".json") else name + ".json"
        loaded += [s for path, s in skeletons.items() if path == wanted]
    return loaded


def animation_names(assets):
    """Every animation name of every skeleton."""
    names = set()
    for skeleton in read_skeletons(assets)[0].values():
        names |= skeleton.names["animation"]
    return names


def _layout_animations(repo):
    from . import layouts  # layouts asks this module too
    found = layouts.layouts(repo)
    names = set()
    for path in found:
        names |= layouts.with_nested(found, path)[1]
    return names


def check(repo, assets):
    skeletons, problems = read_skeletons(assets)
    # Layouts play animations by the same function names; theirs are checked with the layouts.
    layout_animations = _layout_animations(repo)
    for folder in ("game", "host"):
        for rel in source_files(repo, folder):
            text = _strip_comments(_read(os.path.join(repo, rel)))
            candidates = _loaded_by(text, skeletons) or list(skeletons.values())
            for match in _LOAD.finditer(text):
                name = match.group(1)
                if not name.endswith(".json") and not os.path.isfile(os.path.join(assets, name + ".json")):
                    problems.append("missing skeleton assets/%s.json (%s:%d)" % (name, rel, _line_of(text, match.start())))
            for kind, pattern in NAME_CALLS:
                for match in re.finditer(pattern, text):
                    name = match.group(match.lastindex)
                    if kind == "animation" and name in layout_animations:
                        continue
                    if not any(name in s.names.get(kind, ()) for s in candidates):
                        problems.append("missing skeleton %s %s (%s:%d)" % (kind, name, rel, _line_of(text, match.start())))
    return problems
