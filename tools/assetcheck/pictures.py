"""Checks of the pictures under assets/: each .png is a whole, decodable PNG, and each picture
that a data file places has exactly the size it is placed at, in pixels: an object with a "file"
and a "size" (and the "variants" that share that size), or a layout's sprite node with a "Size"
and the picture in its "FileData"."""

import json
import os
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # colour type -> samples per pixel


def png_size(path):
    """(width, height) of a valid PNG file, or a text saying what is wrong with it."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        return "unreadable (%s)" % error.strerror
    if not data.startswith(SIGNATURE):
        return "not a PNG file"
    offset, header, idat, ended = len(SIGNATURE), None, b"", False
    while offset + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        crc = data[offset + 8 + length:offset + 12 + length]
        if len(body) != length or len(crc) != 4:
            return "cut short in its %s chunk" % kind.decode("latin-1")
        if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack(">I", crc)[0]:
            return "damaged %s chunk (checksum)" % kind.decode("latin-1")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            ended = True
            break
        offset += 12 + length
    if header is None or not ended:
        return "no header or no end chunk"
    width, height, depth, colour, _, _, interlace = header
    if width == 0 or height == 0 or colour not in _CHANNELS:
        return "bad header"
    try:
        pixels = zlib.decompress(idat)
    except zlib.error:
        return "image data does not decompress"
    if interlace == 0:
        row = (width * _CHANNELS[colour] * depth + 7) // 8 + 1
        if len(pixels) != row * height:
            return "image data of the wrong length"
    return width, height


def _sprite_size(node):
    """(picture, (width, height)) of a layout sprite node that states its size, else None."""
    if node.get("ctype") != "SpriteObjectData" or not isinstance(node.get("Size"), dict):
        return None
    picture = node.get("FileData", {}).get("Path", "") if isinstance(node.get("FileData"), dict) else ""
    if not picture.endswith(".png"):
        return None
    return picture, (node["Size"].get("X"), node["Size"].get("Y"))


def _placed(node, where, found):
    if isinstance(node, dict):
        sprite = _sprite_size(node)
        if sprite:
            found.append((sprite[0], sprite[1], where))
        size = node.get("size")
        if isinstance(node.get("file"), str) and node["file"].endswith(".png") and isinstance(size, list):
            for name in [node["file"]] + [v for v in node.get("variants", []) if isinstance(v, str)]:
                found.append((name, tuple(size), where))
        for value in node.values():
            _placed(value, where, found)
    elif isinstance(node, list):
        for value in node:
            _placed(value, where, found)


def placements(assets):
    """(picture, (width, height), where) for every picture a JSON data file under assets/ places."""
    found = []
    for root, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    document = json.load(f)
            except (OSError, ValueError):
                continue  # layouts and other files are checked by their own readers
            _placed(document, "assets/" + os.path.relpath(path, assets), found)
    return found


def problems(assets):
    """One line per broken picture and per picture whose size differs from its placement."""
    lines = []
    sizes = {}
    for root, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".png"):
                path = os.path.join(root, name)
                rel = os.path.relpath(path, assets)
                sizes[rel] = png_size(path)
                if isinstance(sizes[rel], str):
                    lines.append("broken picture assets/%s: %s" % (rel, sizes[rel]))
    for name, size, where in placements(assets):
        actual = sizes.get(name)
        if actual is None:
            lines.append("missing file assets/%s (%s)" % (name, where))
        elif not isinstance(actual, str) and actual != size:
            lines.append("picture assets/%s is %dx%d, placed as %dx%d (%s)" % (name, actual[0], actual[1], size[0],
                                                                               size[1], where))
    return lines
