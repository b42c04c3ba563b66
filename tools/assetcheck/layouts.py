"""Reads the layout files under assets/ and the lookups the code makes into them.

A layout names files (pictures, fonts, particles, nested layouts, texture frames) in "Path"
members; its nodes have "Name"s and its timeline "AnimationList" names. The code loads layouts by
path and looks up nodes (getSub…("name"), replaceSubNode, setSubNodeOnClick) and animations
(playAnimation…("name"), getAnimationDuration("name")); a node name followed by "+" is the start of
names made at run time ("frame" + number), which some longer node name must begin with. Each lookup
is checked against the layouts
the same source file names, or against every layout when it names none. (That the layout files
the code names exist is the general file check's.)

Layouts in the older format ("widgetTree") name their files in "path" members of a node's
"options", their nodes in "name" and their animations in "animation"/"actionlist"; a skeleton
node names its two files inside its "customProperty" text. When "textures" and "texturesPng"
list the same number of atlases and pictures (beside the layout), picture paths are sprite-frame
names, which must be frames of those atlases.
"""

import json
import os
import plistlib
import re

from . import skeletons
from .references import Reference, _line_of, _read, _strip_comments, source_files

LAYOUT_FOLDERS = ("game", "host")
PREFIX_MARK = "*"  # a looked-up name that only starts the node's name
_NODE_LOOKUP = re.compile(r'\b(?:getSub\w*|replaceSubNode|setSubNodeOnClick|removeSubNode)\s*\(\s*"([^"\n]+)"(\s*\+)?')
_ANIMATION_LOOKUP = re.compile(
    r'\b(?:playAnimation\w*|getAnimationDuration|stopAnimation)\s*\(\s*(?:[^,()"]+,\s*)?"([^"\n]+)"')
_LAYOUT_PATH = re.compile(r'"([^"\n]+\.json)"')


class Layout:
    """One layout file: the files it names, its node names (nested layouts' included) and animations."""

    def __init__(self, path, document):
        self.path = path
        self.files = []
        self.nodes = set()
        self.animations = set()
        self.frames = []    # sprite-frame names the layout shows
        self.atlases = []   # the atlases that must hold them, paths under assets/
        self.problems = []  # what is wrong inside the file itself
        if "widgetTree" in document:
            self._read_older(document)
            return
        content = document.get("Content", {}).get("Content", {})
        self._walk(content.get("ObjectData", {}))
        for animation in content.get("AnimationList", []):
            self.animations.add(animation.get("Name", ""))
        for track in content.get("Animation", {}).get("Timelines", []):
            for frame in track.get("Frames", []):
                texture = frame.get("TextureFile", {})
                if texture.get("Path"):
                    self.files.append(texture["Path"])

    def _walk(self, node):
        stack = [node]
        while stack:
            current = stack.pop()
            if not isinstance(current, dict):
                continue
            if current.get("Name"):
                self.nodes.add(current["Name"])
            for value in current.values():
                if isinstance(value, dict) and value.get("Path"):
                    self.files.append(value["Path"])
            stack.extend(current.get("Children", []))

    def _read_older(self, document):
        folder = os.path.dirname(self.path)
        atlases, pictures = document.get("textures", []), document.get("texturesPng", [])
        frame_mode = len(atlases) == len(pictures) > 0
        if frame_mode:
            self.atlases = [os.path.join(folder, name) for name in atlases]
            self.files += self.atlases + [os.path.join(folder, name) for name in pictures]
        for animation in document.get("animation", {}).get("actionlist", []):
            self.animations.add(animation.get("name", ""))
        stack = [document["widgetTree"]]
        while stack:
            current = stack.pop()
            if not isinstance(current, dict):
                continue
            options = current.get("options", {})
            if options.get("name"):
                self.nodes.add(options["name"])
            is_font = options.get("classname") == "LabelBMFont"  # a font file in either mode
            for value in options.values():
                if isinstance(value, dict) and value.get("path"):
                    (self.frames if frame_mode and not is_font else self.files).append(value["path"])
            if options.get("customProperty"):
                self._read_custom_property(options)
            stack.extend(current.get("children", []))

    def _read_custom_property(self, options):
        try:
            custom = json.loads(options["customProperty"])
        except ValueError:
            custom = None
        if not isinstance(custom, dict) or not custom.get("JsonFile") or not custom.get("AtlasFile"):
            self.problems.append("skeleton node %s names no JsonFile and AtlasFile (assets/%s)"
                                 % (options.get("name", ""), self.path))
            return
        self.files += [custom["JsonFile"], custom["AtlasFile"]]


def layouts(repo):
    """Every layout file under assets/ by its path there (a JSON object with "Content" or "widgetTree")."""
    assets = os.path.join(repo, "assets")
    found = {}
    for root, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            full = os.path.join(root, name)
            try:
                document = json.loads(_read(full))
            except ValueError:
                continue
            if isinstance(document, dict) and ("Content" in document or "widgetTree" in document):
                path = os.path.relpath(full, assets)
                found[path] = Layout(path, document)
    return found


def layout_file_references(found):
    """The files the layouts name."""
    return [Reference("file", name, "assets/" + layout.path, None)
            for layout in found.values() for name in layout.files]


def with_nested(found, path, seen=None):
    """The node names of a layout and of the layouts nested in it."""
    seen = seen or set()
    if path in seen or path not in found:
        return set(), set()
    seen.add(path)
    nodes, animations = set(found[path].nodes), set(found[path].animations)
    for name in found[path].files:
        inner_nodes, inner_animations = with_nested(found, name, seen)
        nodes |= inner_nodes
        animations |= inner_animations
    return nodes, animations


def code_lookups(repo):
    """Node and animation names the code looks up: (kind, name, where, layout paths the file names)."""
    lookups = []
    for folder in LAYOUT_FOLDERS:
        for rel in source_files(repo, folder):
            text = _strip_comments(_read(os.path.join(repo, rel)))
            paths = tuple(sorted(set(_LAYOUT_PATH.findall(text))))
            for kind, pattern in (("layout-node", _NODE_LOOKUP), ("layout-animation", _ANIMATION_LOOKUP)):
                for match in pattern.finditer(text):
                    where = "%s:%d" % (rel, _line_of(text, match.start()))
                    prefix = kind == "layout-node" and match.group(2)
                    lookups.append(Reference(kind, match.group(1) + (PREFIX_MARK if prefix else ""), where, paths))
    return lookups


def check(repo):
    """Problems of the layouts and of the code's lookups into them, one printable line each."""
    found = layouts(repo)
    problems = []
    assets = os.path.join(repo, "assets")
    for ref in layout_file_references(found):
        if not os.path.isfile(os.path.join(assets, ref.value)):
            problems.append("missing file assets/%s (%s)" % (ref.value, ref.where))
    for layout in found.values():
        problems += layout.problems + sprite_frame_problems(assets, layout)
    # Skeleton nodes play animations by the same function names; theirs are checked with the skeletons.
    skeleton_animations = skeletons.animation_names(assets)
    for ref in code_lookups(repo):
        if ref.kind == "layout-animation" and ref.value in skeleton_animations:
            continue
        candidates = [p for p in ref.table if p in found] or list(found)
        names = set()
        for path in candidates:
            nodes, animations = with_nested(found, path)
            names |= nodes if ref.kind == "layout-node" else animations
        if not holds(names, ref.value):
            what = "node" if ref.kind == "layout-node" else "animation"
            problems.append("missing %s %s in %s (%s)" % (what, ref.value, " or ".join(
                "assets/" + p for p in candidates) or "any layout", ref.where))
    return problems


def holds(names, looked_up):
    """Whether the names hold the looked-up one, or a longer one it starts."""
    if looked_up.endswith(PREFIX_MARK):
        prefix = looked_up[:-len(PREFIX_MARK)]
        return any(name.startswith(prefix) and name != prefix for name in names)
    return looked_up in names


def sprite_frame_problems(assets, layout):
    """The sprite frames an older-format layout shows that none of its atlases holds."""
    known = set()
    for atlas in layout.atlases:
        try:
            with open(os.path.join(assets, atlas), "rb") as f:
                known |= set(plistlib.load(f).get("frames", {}))
        except (OSError, plistlib.InvalidFileException, ValueError):
            continue  # a missing atlas is reported as a missing file
    return ["missing sprite frame %s in %s (assets/%s)" % (name, " or ".join("assets/" + a for a in layout.atlases),
                                                         layout.path)
            for name in layout.frames if name not in known]
