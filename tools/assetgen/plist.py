"""Writes XML property lists (dict, array, string, integer, real, true/false) deterministically."""

from xml.sax.saxutils import escape


def _value(value, indent):
    pad = "\t" * indent
    if isinstance(value, bool):
        return pad + ("<true/>" if value else "<false/>")
    if isinstance(value, int):
        return pad + "<integer>%d</integer>" % value
    if isinstance(value, float):
        text = ("%.6f" % value).rstrip("0").rstrip(".")
        return pad + "<real>%s</real>" % (text if text not in ("", "-0") else "0")
    if isinstance(value, str):
        return pad + "<string>%s</string>" % escape(value)
    if isinstance(value, list):
        inner = [_value(item, indent + 1) for item in value]
        return "\n".join([pad + "<array>"] + inner + [pad + "</array>"])
    if isinstance(value, dict):
        inner = []
        for key in sorted(value):
            inner.append("\t" * (indent + 1) + "<key>%s</key>" % escape(key))
            inner.append(_value(value[key], indent + 1))
        return "\n".join([pad + "<dict>"] + inner + [pad + "</dict>"])
    raise TypeError("cannot write %r" % (value,))


def dumps(root):
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' + _value(root, 0) + "\n</plist>\n"
