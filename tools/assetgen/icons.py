"""Pictures from the Fluent Emoji Flat icon set (MIT), read from its Iconify JSON as installed by
npm under tools/node_modules (see tools/package.json), optionally recoloured, as SVG text."""

import json
import os
import shutil

from .svgkit import fmt

PACKAGE = "@iconify-json/fluent-emoji-flat"
INSTALL_HINT = "run: npm ci --prefix tools   (needs npm; the committed pictures do not)"
_cache = {}


class IconSetMissing(Exception):
    """The icon set (or npm to install it) is not there; the message names the install step."""


def icon_file(repo):
    return os.path.join(repo, "tools", "node_modules", PACKAGE, "icons.json")


def icon_set(repo):
    path = icon_file(repo)
    if path not in _cache:
        if not os.path.isfile(path):
            if shutil.which("npm") is None:
                raise IconSetMissing("npm is not installed and the icon set %s is missing; install npm "
                                     "(apt-get install npm), then %s" % (PACKAGE, INSTALL_HINT))
            raise IconSetMissing("the icon set %s is not installed; %s" % (PACKAGE, INSTALL_HINT))
        with open(path, encoding="utf-8") as f:
            _cache[path] = json.load(f)
    return _cache[path]


def body(repo, name, recolour=None):
    """(svg body, width, height) of an icon in its own units; recolour maps "#rrggbb" fills to others.
    Aliases are followed and their horizontal flips applied."""
    data = icon_set(repo)
    flip = False
    while name in data.get("aliases", {}):
        alias = data["aliases"][name]
        flip ^= bool(alias.get("hFlip"))
        name = alias["parent"]
    if name not in data["icons"]:
        raise KeyError("no icon %s in %s" % (name, PACKAGE))
    icon = data["icons"][name]
    width = icon.get("width", data.get("width", 16))
    height = icon.get("height", data.get("height", 16))
    text = icon["body"]
    for old, new in (recolour or {}).items():
        text = text.replace('"%s"' % old, '"%s"' % new)
    if flip:
        text = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (fmt(width), text)
    return text, width, height


def placed(repo, name, x, y, size, recolour=None, rotate=0.0):
    """The icon drawn into a box of size x size whose top-left corner is (x, y)."""
    text, width, height = body(repo, name, recolour)
    scale = size / max(width, height)
    turn = ' rotate(%s %s %s)' % (fmt(rotate), fmt(width / 2), fmt(height / 2)) if rotate else ""
    return '<g transform="translate(%s %s) scale(%s)%s">%s</g>' % (fmt(x), fmt(y), fmt(scale), turn, text)


def document(repo, name, size, recolour=None):
    """An SVG document of one icon filling size x size pixels."""
    text, width, height = body(repo, name, recolour)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">%s</svg>'
            % (size, size, fmt(width), fmt(height), text))


NOTICE = "LICENSES.md"
MIT = """Permission is hereby granted, free of charge, to any person obtaining a copy of this software
and associated documentation files (the "Software"), to deal in the Software without restriction,
including without limitation the rights to use, copy, modify, merge, publish, distribute,
sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all copies or
substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT
NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND
NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM,
DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT
OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
"""


def write_notice(repo, assets):
    """assets/LICENSES.md: the licence of the icon set that some pictures are drawn from."""
    icon_set(repo)
    with open(os.path.join(os.path.dirname(icon_file(repo)), "info.json"), encoding="utf-8") as f:
        info = json.load(f)
    if info["license"]["spdx"] != "MIT":
        raise IconSetMissing("the icon set's licence is %s, not MIT" % info["license"]["spdx"])
    text = ("# Licences of the pictures\n\n"
            "Pictures under assets/ are drawn by tools/assetgen. Props, the pointing hand and some wardrobe\n"
            "items are drawn from the %s icon set (npm package %s), used under the MIT licence:\n\n"
            "Copyright (c) %s\n\n%s" % (info["name"], PACKAGE, info["author"]["name"], MIT))
    with open(os.path.join(assets, NOTICE), "w", encoding="utf-8") as out:
        out.write(text)
    return NOTICE
