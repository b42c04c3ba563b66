"""The brush check of tools/check_assets: square RGBA brushes with a clear edge pass, others are named."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

from assetcheck import brushes  # noqa: E402
from assetgen import png  # noqa: E402


def soft_dot(size):
    def pixel(x, y):
        r = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
        return (255, 255, 255, max(0, 255 - int(r * 600 / size)) if r < size / 2 - 1 else 0)
    return pixel


def filtered_png(width, height, pixel, kind):
    """An RGBA PNG whose rows all use one filter type (0 none .. 4 Paeth)."""
    raw = [bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height)]
    data, previous = bytearray(), bytes(width * 4)
    for line in raw:
        data.append(kind)
        for i, value in enumerate(line):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            data.append((value - (0, left, up, (left + up) // 2, brushes._paeth(left, up, corner))[kind]) & 0xFF)
        previous = line

    def chunk(name, body):
        return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(data))) + chunk(b"IEND", b"")), raw


class CheckBrushesTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.assets = self._dir.name
        os.makedirs(os.path.join(self.assets, "pen"))

    def tearDown(self):
        self._dir.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.assets, "pen", name), "wb") as f:
            f.write(data)

    def test_every_row_filter_decodes_to_the_same_pixels(self):
        for kind in range(5):
            with self.subTest(filter=kind):
                data, raw = filtered_png(9, 7, lambda x, y: (x * 20, y * 30, (x * y) % 256, 255 - x), kind)
                self.write("f.png", data)
                width, height, rows = brushes.read_rgba(os.path.join(self.assets, "pen", "f.png"))
                self.assertEqual((width, height), (9, 7))
                self.assertEqual([bytes(r) for r in rows], raw)

    def test_good_brushes_pass_and_each_fault_is_named(self):
        self.write("soft.png", png.encode(16, 16, soft_dot(16)))
        self.assertEqual(brushes.problems(self.assets), [])
        cases = [
            ("edge.png", png.encode(16, 16, lambda x, y: (255, 255, 255, 255)), "shows paint on its outermost pixels"),
            ("wide.png", png.encode(16, 8, lambda x, y: (0, 0, 0, 0)), "is 16 x 8, not square"),
            ("text.png", b"not a picture at all", "is not a PNG file"),
        ]
        for name, data, fault in cases:
            with self.subTest(name):
                self.write(name, data)
                self.assertEqual(brushes.problems(self.assets), ["brush assets/pen/%s %s" % (name, fault)])
                os.remove(os.path.join(self.assets, "pen", name))


if __name__ == "__main__":
    unittest.main()
