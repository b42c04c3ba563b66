"""Finds the references the game's code makes into assets/: file names, sound keys and table keys.

This module is the one place that knows how the code names its data; tools/check_assets checks
what it finds, and tools/generate_assets asks it which sound files the sound table needs.
"""

import os
import re
from collections import namedtuple

# kind: "file", "sound-key", "table-key"; table: the template class for table keys.
Reference = namedtuple("Reference", "kind value where table")
SoundRow = namedtuple("SoundRow", "key files loop exclusive where")

ASSET_EXTENSIONS = (".png", ".jpg", ".json", ".plist", ".mp3", ".wav", ".xml", ".atlas", ".ttf", ".fnt", ".skel")
SOURCE_EXTENSIONS = (".h", ".cpp")

SOUND_TABLE_SOURCE = "game/audio/SoundTemplate.cpp"
# Compiled-in tables: their keys are the first text of each row in these sources.
COMPILED_TABLES = {"SoundTemplate": SOUND_TABLE_SOURCE, "CommonTemplate": "game/config/CommonTemplate.cpp"}

_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
_COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
_SOUND_KEY = re.compile(r"^[A-Z][A-Za-z]*:[A-Za-z0-9_~]+$")
# The audio controller's functions that take a sound key first.
_SOUND_CALL = re.compile(
    r"\b(?:play|playMusic|hasSound|preloadOne|isPlaying|stop|getSoundFilePath|getFreeConParam)\s*\(\s*"
    r'"([^"\n]+)"')
_TABLE_CALL = re.compile(r'\b(\w+Template)::Tem\s*\(\s*"([^"\n]+)"')
_ROW = re.compile(r'\{\s*"([^"\n]*)"\s*,\s*((?:"[^"\n]*"\s*)+),\s*(true|false)\s*,\s*"([^"\n]*)"\s*\}')
_FIRST_TEXT_OF_ROW = re.compile(r'^\s*\{\s*"([^"\n]+)"\s*,', re.M)
_XML_ROW_KEY = re.compile(r'\bKey="([^"]*)"')
_XML_VALUE = re.compile(r'\b\w+="([^"]*)"')
_TOUR_SOUND = re.compile(r"^\s*(?:sound|music)\s+(\S+)", re.M)


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def _strip_comments(text):
    # Keep line numbers: replace each comment by as many newlines as it spans.
    return _COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def _line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def source_files(repo, folder="game"):
    """Every C++ source under the folder, sorted, as paths relative to the repository."""
    found = []
    for root, _, files in os.walk(os.path.join(repo, folder)):
        for name in files:
            if name.endswith(SOURCE_EXTENSIONS):
                found.append(os.path.relpath(os.path.join(root, name), repo))
    return sorted(found)


def looks_like_asset_path(text):
    return ("/" in text and not text.startswith("/") and text.endswith(ASSET_EXTENSIONS)
            and " " not in text and "%" not in text)


def file_names_in(text):
    """Asset paths in one literal; a ":"-joined list (a sound record's Files) gives each path."""
    return [piece for piece in text.split(":") if looks_like_asset_path(piece)]


def sound_table(repo):
    """The rows of the compiled-in sound table, in order."""
    text = _strip_comments(_read(os.path.join(repo, SOUND_TABLE_SOURCE)))
    rows = []
    for match in _ROW.finditer(text):
        files = "".join(_LITERAL.findall(match.group(2)))
        where = "%s:%d" % (SOUND_TABLE_SOURCE, _line_of(text, match.start()))
        rows.append(SoundRow(match.group(1), files.split(":"), match.group(3) == "true", match.group(4), where))
    return rows


def compiled_table_keys(repo, table):
    text = _strip_comments(_read(os.path.join(repo, COMPILED_TABLES[table])))
    return set(_FIRST_TEXT_OF_ROW.findall(text))


def xml_table_files(repo, table):
    """The XML files a table class reads: the configXml names in its header and source."""
    files = []
    for ext in (".h", ".cpp"):
        path = os.path.join(repo, "game/config", table + ext)
        if os.path.exists(path):
            files += [name for name in _LITERAL.findall(_read(path)) if name.startswith("configXml/")]
    return sorted(set(files))


def xml_table_keys(path):
    return set(_XML_ROW_KEY.findall(_read(path)))


def code_references(repo):
    """File names, sound keys and table keys that appear as literals in the game's sources."""
    refs = []
    for rel in source_files(repo):
        text = _strip_comments(_read(os.path.join(repo, rel)))
        for match in _LITERAL.finditer(text):
            where = "%s:%d" % (rel, _line_of(text, match.start()))
            for name in file_names_in(match.group(1)):
                refs.append(Reference("file", name, where, None))
        for match in _SOUND_CALL.finditer(text):
            if _SOUND_KEY.match(match.group(1)):
                refs.append(Reference("sound-key", match.group(1), "%s:%d" % (rel, _line_of(text, match.start())), None))
        for match in _TABLE_CALL.finditer(text):
            where = "%s:%d" % (rel, _line_of(text, match.start()))
            kind = "sound-key" if match.group(1) == "SoundTemplate" else "table-key"
            refs.append(Reference(kind, match.group(2), where, match.group(1)))
    return refs


def _texts_in(repo, folder, suffix):
    """(file name, text) of each file with the suffix directly in repo/folder, sorted by name."""
    path = os.path.join(repo, folder)
    if not os.path.isdir(path):
        return
    for name in sorted(os.listdir(path)):
        if name.endswith(suffix):
            yield name, _read(os.path.join(path, name))


def tour_references(repo):
    """Sound keys played by the scripted tours (host/tours/*.tour)."""
    refs = []
    for name, text in _texts_in(repo, os.path.join("host", "tours"), ".tour"):
        for match in _TOUR_SOUND.finditer(text):
            refs.append(Reference("sound-key", match.group(1), "host/tours/%s:%d" % (name, _line_of(text, match.start())),
                                  None))
    return refs


def table_data_references(repo):
    """Asset paths written as values in the XML tables (a cake piece's picture, say)."""
    refs = []
    for name, text in _texts_in(repo, os.path.join("assets", "configXml"), ".xml"):
        for match in _XML_VALUE.finditer(text):
            if looks_like_asset_path(match.group(1)):
                refs.append(Reference("file", match.group(1),
                                      "assets/configXml/%s:%d" % (name, _line_of(text, match.start())), None))
    return refs
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".xml"):
            continue
        text = _read(os.path.join(folder, name))
        for match in _XML_VALUE.finditer(text):
            if looks_like_asset_path(match.group(1)):
                refs.append(Reference("file", match.group(1),
                                      "assets/configXml/%s:%d" % (name, _line_of(text, match.start())), None))
    return refs
