"""Checks of the brush pictures under assets/pen/: each is a square RGBA PNG whose outermost
ring of pixels is fully transparent, so that a stamp never shows the edge of its square."""

import os
import struct
import zlib

FOLDER = "pen"


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def _unfilter(data, width, height, bpp):
    """The rows of raw pixel bytes of a non-interlaced 8-bit PNG's decompressed image data."""
    stride = width * bpp
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = data[offset], bytearray(data[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, corner))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return rows


def read_rgba(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, or a text saying why not."""
    with open(path, "rb") as f:
        data = f.read()
    offset, header, idat = 8, None, b""
    while offset + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    if header is None:
        return "not a PNG file"
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        return "not 8-bit RGBA without interlacing"
    try:
        return width, height, _unfilter(zlib.decompress(idat), width, height, 4)
    except (zlib.error, IndexError):
        return "image data does not decode"


def problems(assets):
    found = []
    folder = os.path.join(assets, FOLDER)
    if not os.path.isdir(folder):
        return found
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".png"):
            continue
        where = "assets/%s/%s" % (FOLDER, name)
        picture = read_rgba(os.path.join(folder, name))
        if isinstance(picture, str):
            found.append("brush %s is %s" % (where, picture))
            continue
        width, height, rows = picture
        if width != height:
            found.append("brush %s is %d x %d, not square" % (where, width, height))
        edge = [rows[0], rows[-1]] + [row[:4] + row[-4:] for row in rows]
        if any(line[i] for line in edge for i in range(3, len(line), 4)):
            found.append("brush %s shows paint on its outermost pixels" % where)
    return found
