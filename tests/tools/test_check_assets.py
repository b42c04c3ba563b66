"""tools/check_assets on a small repository made for each test: it must name what is missing."""

import contextlib
import json
import importlib.machinery
import importlib.util
import io
import os
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
from assetgen import png  # noqa: E402

_loader = importlib.machinery.SourceFileLoader("check_assets", os.path.join(TOOLS, "check_assets"))
_spec = importlib.util.spec_from_loader("check_assets", _loader)
check_assets = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_assets)

SOUND_TABLE = """
constexpr Row kRows[] = {
    {"Common:button", "sound/button.mp3", false, ""},
    {"Common:choose_001~002",
     "sound/choose_001.mp3:"
     "sound/choose_002.mp3",
     false, "Common:choose_001~002"},
    {"BGM:spa", "sound/BGM02.mp3", true, ""},
};
"""
COMMON_TABLE = '{"Google:EMAIL_SHARE", "|a|b %s|"},\n'
MESSAGE_SOURCE = """
std::string MessageTemplate::xmlFile() {
    return chinese ? "configXml/MessageTemplate_Chinese.xml" : "configXml/MessageTemplate.xml";
}
"""
SCENE = """
void P001::onEnter() {
    Common::sound.playMusic("BGM:spa");
    Common::sound.play("Common:button");
    GXUtils::playParticle("particles/next.plist", this, 0, true, true, eng::Vec2());
    std::string question = MessageTemplate::Tem("message:reset")->Text;
    std::string share = CommonTemplate::Tem("Google:EMAIL_SHARE")->Value;
    std::string built = "game/p005/thumb/" + name + "_002.png";  // built at run time: not checked
    // Common::sound.play("Common:commentedOut"); "gone/commented.png"
}
"""
MESSAGES = '<XML_TABLE>\n  <row Key="message:reset" Text="%s"/>\n</XML_TABLE>\n'
SKELETON = ('{"bones": [{"name": "root"}], "slots": [{"name": "dress", "bone": "root", "attachment": "dress"}], '
            '"skins": [{"name": "default", "attachments": {"dress": {"dress": {"width": 4, "height": 4}}}}], '
            '"events": {"hop": {}}, "animations": {"idle": {}, "happy": {}}}')
ATLAS = "\ngirl.png\nsize: 8, 8\ndress\n  xy: 0, 0\n  size: 4, 4\n"
GIRL_SCENE = """
void P004::showGirl() {
    auto* girl = GXSkeletonAnimation::createWithFile("game/spine/girl");
    girl->playAnimation("idle", true);
    girl->setAnimationMix("idle", "happy", 0.2f);
    girl->setSlotTexture("dress", picture);
    float t = girl->getAnimationEventTime("happy", "hop");
}
"""
PIECES = '<XML_TABLE>\n  <row Key="candle:001" File="game/p007/candle/001.png" AnchorX="0.5"/>\n</XML_TABLE>\n'


class CheckAssetsTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.repo = self._dir.name
        self.write("game/audio/SoundTemplate.cpp", SOUND_TABLE)
        self.write("game/config/CommonTemplate.cpp", COMMON_TABLE)
        self.write("game/config/MessageTemplate.cpp", MESSAGE_SOURCE)
        self.write("game/scenes/P001/P001.cpp", SCENE)
        for name in ("sound/button.mp3", "sound/choose_001.mp3", "sound/choose_002.mp3", "sound/BGM02.mp3",
                     "particles/next.plist", "game/p007/candle/001.png"):
            self.write("assets/" + name, "x")
        self.write_png("assets/game/p007/candle/001.png", 4, 6)
        self.write("assets/configXml/MessageTemplate.xml", MESSAGES % "Again?")
        self.write("assets/configXml/MessageTemplate_Chinese.xml", MESSAGES % "再来？")
        self.write("assets/configXml/P007AnchorTemplate.xml", PIECES)
        self.write("game/scenes/P004/P004.cpp", GIRL_SCENE)
        self.write("assets/game/spine/girl.json", SKELETON)
        self.write("assets/game/spine/girl.atlas", ATLAS)
        self.write_png("assets/game/spine/girl.png", 8, 8)

    def tearDown(self):
        self._dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.repo, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def write_png(self, name, width, height):
        path = os.path.join(self.repo, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png.encode(width, height, lambda x, y: (255, 128, 0, 255)))

    def remove(self, name):
        os.remove(os.path.join(self.repo, name))

    def run_main(self):
        out = io.StringIO()
        argv = sys.argv
        sys.argv = ["check_assets", "--repo", self.repo]
        try:
            with contextlib.redirect_stdout(out):
                code = check_assets.main()
        finally:
            sys.argv = argv
        return code, out.getvalue()

    def test_complete_repository_passes(self):
        self.assertEqual(check_assets.check(self.repo), [])
        code, out = self.run_main()
        self.assertEqual(code, 0)
        self.assertIn("everything the code looks up is present", out)

    def test_each_missing_item_is_reported_with_where_it_is_used(self):
        cases = [
            ("a file named in the code", lambda: self.remove("assets/particles/next.plist"),
             "missing file assets/particles/next.plist (game/scenes/P001/P001.cpp:5)"),
            ("a sound table file", lambda: self.remove("assets/sound/button.mp3"), "missing file assets/sound/button.mp3"),
            ("one file of a joined list", lambda: self.remove("assets/sound/choose_002.mp3"),
             "missing file assets/sound/choose_002.mp3 (game/audio/SoundTemplate.cpp:6)"),
            ("a sound key not in the table",
             lambda: self.write("game/scenes/P002.cpp", 'void f() { Common::sound.play("Common:nothing"); }'),
             "missing sound key Common:nothing in the sound table (game/scenes/P002.cpp:1)"),
            ("a table key in one language only",
             lambda: self.write("assets/configXml/MessageTemplate_Chinese.xml", "<XML_TABLE></XML_TABLE>"),
             "missing key message:reset in assets/configXml/MessageTemplate_Chinese.xml"),
            ("a table file", lambda: self.remove("assets/configXml/MessageTemplate.xml"),
             "missing file assets/configXml/MessageTemplate.xml"),
            ("a compiled-in table key",
             lambda: self.write("game/config/CommonTemplate.cpp", '{"Google:THIS_APP_ID", "x"},\n'),
             "missing key Google:EMAIL_SHARE in game/config/CommonTemplate.cpp"),
            ("a picture named by a table", lambda: self.remove("assets/game/p007/candle/001.png"),
             "missing file assets/game/p007/candle/001.png (assets/configXml/P007AnchorTemplate.xml:2)"),
            ("a key played by a tour", lambda: self.write("host/tours/sound.tour", "wait 1\nsound Spa:nothing\n"),
             "missing sound key Spa:nothing in the sound table (host/tours/sound.tour:2)"),
        ]
        for name, damage, expected in cases:
            with self.subTest(name):
                self.setUp()
                damage()
                problems = check_assets.check(self.repo)
                self.assertIn(expected, "\n".join(problems))
                # Nothing else is reported: every line is about the one thing taken away.
                words = expected.split(" (")[0].split()
                missing = words[words.index("file") + 1] if "file" in words else words[words.index("key") + 1]
                self.assertTrue(all(missing in p for p in problems), problems)
                code, out = self.run_main()
                self.assertEqual(code, 1)
                self.assertIn(expected, out)
                self.tearDown()

    def test_broken_pictures_are_reported(self):
        good = png.encode(3, 2, lambda x, y: (0, 0, 0, 255))
        idat = good.index(b"IDAT")
        cases = [
            ("not a PNG", b"GIF89a....", "not a PNG file"),
            ("cut short", good[:idat + 6], "cut short in its IDAT chunk"),
            ("damaged data", good[:idat + 6] + bytes([good[idat + 6] ^ 0xFF]) + good[idat + 7:],
             "damaged IDAT chunk (checksum)"),
            ("no end", good[:good.index(b"IEND") - 4], "no header or no end chunk"),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                with open(os.path.join(self.repo, "assets/game/p007/candle/001.png"), "wb") as f:
                    f.write(data)
                self.assertEqual(check_assets.check(self.repo),
                                 ["broken picture assets/game/p007/candle/001.png: " + expected])

    def test_placed_pictures_must_have_their_placed_size(self):
        # Placed by a data file (with variants of one size) or by a layout's sprite of a stated size.
        self.write_png("assets/game/girls/a/eyes.png", 10, 4)
        self.write_png("assets/game/girls/a/lip_001.png", 8, 5)
        self.write_png("assets/game/girls/a/lip_002.png", 8, 5)
        placed = {"parts": [{"name": "eyes", "file": "game/girls/a/eyes.png", "size": [10, 4]},
                            {"name": "lip", "file": "game/girls/a/lip_001.png", "size": [8, 5],
                             "variants": ["game/girls/a/lip_001.png", "game/girls/a/lip_002.png"]}]}
        self.write("assets/game/girls/girls.json", json.dumps(placed))
        self.assertEqual(check_assets.check(self.repo), [])

        layout = {"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "model", "Children": [
            {"ctype": "SpriteObjectData", "Name": "lip_001", "Size": {"X": 8, "Y": 5},
             "FileData": {"Path": "game/girls/a/lip_001.png"}},
            {"ctype": "SpriteObjectData", "Name": "eyes", "Size": {"X": 10, "Y": 3},
             "FileData": {"Path": "game/girls/a/eyes.png"}}]}}}}
        self.write("assets/game/json/model.json", json.dumps(layout))
        self.assertEqual(check_assets.check(self.repo), [
            "picture assets/game/girls/a/eyes.png is 10x4, placed as 10x3 (assets/game/json/model.json)"])
        os.remove(os.path.join(self.repo, "assets/game/json/model.json"))

        self.write_png("assets/game/girls/a/lip_002.png", 9, 5)
        os.remove(os.path.join(self.repo, "assets/game/girls/a/eyes.png"))
        self.assertEqual(sorted(check_assets.check(self.repo)), [
            "missing file assets/game/girls/a/eyes.png (assets/game/girls/girls.json)",
            "picture assets/game/girls/a/lip_002.png is 9x5, placed as 8x5 (assets/game/girls/girls.json)"])

    def test_layouts_name_existing_files_and_hold_what_the_code_looks_up(self):
        layout = {"Content": {"Content": {
            "ObjectData": {"ctype": "LayerObjectData", "Name": "root", "Children": [
                {"ctype": "SpriteObjectData", "Name": "sun", "FileData": {"Path": "pic/sun.png"}},
                {"ctype": "ProjectNodeObjectData", "Name": "badge", "FileData": {"Path": "game/json/badge.json"}}]},
            "Animation": {"Duration": 10, "Timelines": [
                {"ActionTag": 1, "Property": "FileData", "Frames": [{"TextureFile": {"Path": "pic/moon.png"}}]}]},
            "AnimationList": [{"Name": "aniShow", "StartIndex": 0, "EndIndex": 10}]}}}
        badge = {"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "badge", "Children": [
            {"ctype": "SpriteObjectData", "Name": "star"}]}}}}
        scene = """
void P002::onEnter() {
    GXLayerJson* layout = GXLayerJson::create("game/json/p002.json");
    layout->getSubSprite("sun");
    layout->getSubLayerJson("badge")->getSubSprite("star");
    layout->playAnimation("aniShow", true, false, nullptr, nullptr);
    %s
}
"""
        cases = [
            ("a complete layout", "", None, 0),
            ("a picture of a node", "", "pic/sun.png", 1),
            ("a texture of a keyframe", "", "pic/moon.png", 1),
            ("a nested layout, and the node looked up inside it", "", "game/json/badge.json", 2),
            ("a node name", 'layout->getSubButton("play");', "missing node play in assets/game/json/p002.json", 1),
            ("the start of names made at run time", 'layout->getSubSprite("s" + number);', None, 0),
            ("the start of no name", 'layout->getSubSprite("sun" + number);',
             "missing node sun* in assets/game/json/p002.json", 1),
            ("an animation name", 'layout->playAnimationOnly("aniHide", true, false, nullptr, nullptr);',
             "missing animation aniHide in assets/game/json/p002.json (game/scenes/P002/P002.cpp:7)", 1),
        ]
        for name, extra_code, missing, count in cases:
            with self.subTest(name):
                self.setUp()
                self.write("assets/game/json/p002.json", json.dumps(layout))
                self.write("assets/game/json/badge.json", json.dumps(badge))
                self.write_png("assets/pic/sun.png", 2, 2)
                self.write_png("assets/pic/moon.png", 2, 2)
                self.write("game/scenes/P002/P002.cpp", scene % extra_code)
                if missing and missing.startswith("missing"):
                    expected = missing
                elif missing:
                    self.remove("assets/" + missing)
                    expected = "missing file assets/" + missing
                problems = check_assets.check(self.repo)
                self.assertEqual(len(problems), count, problems)
                if missing:
                    self.assertTrue(any(expected in p for p in problems), problems)
                self.tearDown()

    def test_older_layouts_name_existing_files_and_frames_and_hold_what_the_code_looks_up(self):
        def widget(classname, name, children=(), **options):
            return {"classname": classname, "options": dict(options, classname=classname, name=name),
                    "children": list(children)}
        custom = json.dumps({"JsonFile": "game/spine/girl.json", "AtlasFile": "game/spine/girl.atlas"})
        layout = {"widgetTree": widget("Panel", "root", [
            widget("ImageView", "sun", fileNameData={"path": "frames/sun.png"}),
            widget("LabelBMFont", "score", fileNameData={"path": "game/font/digits.fnt"}),
            widget("QNSpineView", "girl", customProperty=custom)]),
            "textures": ["old_atlas.plist"], "texturesPng": ["old_atlas.png"],
            "animation": {"actionlist": [{"name": "aniShow", "actionnodelist": [{"name": "sun"}]}]}}
        atlas = ('<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict><key>frames/sun.png</key>'
                 '<dict/></dict></dict></plist>')
        scene = """
void P003::onEnter() {
    GXLayerJson* layout = GXLayerJson::create("game/json/old.json");
    layout->getSubSprite("sun");
    layout->playAnimation("aniShow", true, false, nullptr, nullptr);
    %s
}
"""
        cases = [
            ("a complete layout", "", None, None, 0),
            ("an atlas", "", "game/json/old_atlas.plist", None, 2),  # the file, and the frame it held
            ("an atlas picture", "", "game/json/old_atlas.png", None, 1),
            ("a bitmap font, a file even in frame mode", "", "game/font/digits.fnt", None, 1),
            ("a skeleton file", "", None, lambda text: text.replace("girl.json", "boy.json"),
             "missing file assets/game/spine/boy.json (assets/game/json/old.json)"),
            ("a frame", "", None, lambda text: text.replace("frames/sun.png", "frames/moon.png"),
             "missing sprite frame frames/moon.png in assets/game/json/old_atlas.plist"),
            ("a skeleton's atlas", "", None, lambda text: text.replace("AtlasFile", "Atlas"),
             "skeleton node girl names no JsonFile"),
            ("a node name", 'layout->getSubButton("play");', None, None, "missing node play in assets/game/json/old.json"),
            ("an animation name", 'layout->stopAnimation("aniHide");', None, None,
             "missing animation aniHide in assets/game/json/old.json"),
        ]
        for name, extra_code, removed, edit, expected in cases:
            with self.subTest(name):
                self.setUp()
                text = edit(json.dumps(layout)) if edit else json.dumps(layout)
                self.write("assets/game/json/old.json", text)
                self.write("assets/game/json/old_atlas.plist", atlas)
                self.write_png("assets/game/json/old_atlas.png", 2, 2)
                self.write("assets/game/font/digits.fnt", "data")  # the skeleton files are the fixture's
                self.write("game/scenes/P003/P003.cpp", scene % extra_code)
                if removed:
                    self.remove("assets/" + removed)
                problems = check_assets.check(self.repo)
                if isinstance(expected, int):
                    self.assertEqual(len(problems), expected, problems)
                    if removed:
                        self.assertTrue(any("missing file assets/" + removed in p for p in problems), problems)
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(expected, problems[0])
    def test_skeleton_files_and_the_names_asked_of_them(self):
        cases = [
            ("an animation", lambda: self.write("game/scenes/P004/P004.cpp", GIRL_SCENE.replace('"idle", true', '"walk", true')),
             "missing skeleton animation walk (game/scenes/P004/P004.cpp:4)"),
            ("the second of a mixed pair", lambda: self.write("game/scenes/P004/P004.cpp", GIRL_SCENE.replace('"happy", 0.2f', '"sad", 0.2f')),
             "missing skeleton animation sad (game/scenes/P004/P004.cpp:5)"),
            ("a slot", lambda: self.write("game/scenes/P004/P004.cpp", GIRL_SCENE.replace('"dress", picture', '"hat", picture')),
             "missing skeleton slot hat (game/scenes/P004/P004.cpp:6)"),
            ("an event", lambda: self.write("game/scenes/P004/P004.cpp", GIRL_SCENE.replace('"hop"', '"jump"')),
             "missing skeleton event jump (game/scenes/P004/P004.cpp:7)"),
            ("the skeleton file", lambda: self.remove("assets/game/spine/girl.json"),
             "missing skeleton assets/game/spine/girl.json (game/scenes/P004/P004.cpp:3)"),
            ("a region of its atlas", lambda: self.write("assets/game/spine/girl.atlas", "\ngirl.png\nsize: 8, 8\n"),
             "missing region dress (slot dress) in the atlas of assets/game/spine/girl.json"),
            ("an atlas page", lambda: self.remove("assets/game/spine/girl.png"),
             "missing atlas page girl.png of assets/game/spine/girl.atlas"),
            ("a readable file", lambda: self.write("assets/game/spine/girl.json", "{"),
             "skeleton assets/game/spine/girl.json does not read"),
        ]
        for name, damage, expected in cases:
            with self.subTest(name):
                self.setUp()
                damage()
                self.assertIn(expected, "\n".join(check_assets.check(self.repo)))
                self.tearDown()

    def test_comments_and_built_names_are_not_references(self):
        problems = check_assets.check(self.repo)
        self.assertFalse(any("commentedOut" in p or "commented.png" in p or "thumb" in p for p in problems))


if __name__ == "__main__":
    unittest.main()
