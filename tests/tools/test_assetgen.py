"""The picture generators: reproducible bytes, committed data that matches its generator, and a
clear failure when the icon set is not installed."""

import contextlib
import importlib.machinery
import importlib.util
import io
import json
import os
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(REPO, "tools")
sys.path.insert(0, TOOLS)

from assetgen import girls, girlshapes, icons, modellayouts, wardrobe  # noqa: E402
from assetgen.layouts import DESCRIPTIONS  # noqa: E402

_loader = importlib.machinery.SourceFileLoader("generate_assets", os.path.join(TOOLS, "generate_assets"))
_spec = importlib.util.spec_from_loader("generate_assets", _loader)
generate_assets = importlib.util.module_from_spec(_spec)
_loader.exec_module(generate_assets)


def committed(name):
    with open(os.path.join(REPO, "assets", name), encoding="utf-8") as f:
        return json.load(f)


def regenerated(document):
    return json.loads(json.dumps(document, ensure_ascii=False, sort_keys=True))


class PictureGeneratorTest(unittest.TestCase):
    def test_same_drawing_gives_the_same_bytes(self):
        jobs = girls.plan(girlshapes.GIRLS[2], girls.VIEW["face"])[0]
        outputs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as folder:
                girls.render_all(jobs, folder)
                outputs.append({name: open(os.path.join(folder, name), "rb").read() for name, _ in jobs})
        self.assertEqual(outputs[0], outputs[1])

    def test_committed_girls_data_matches_its_generator(self):
        self.assertEqual(committed(girls.DATA_FILE), regenerated(girls.data()[0]))

    def test_committed_wardrobe_data_matches_its_generator(self):
        if not os.path.isfile(icons.icon_file(REPO)):
            self.skipTest("icon set not installed (npm ci --prefix tools)")
        self.assertEqual(committed(wardrobe.DATA_FILE), regenerated(wardrobe.plan(REPO)[0]))

    def test_committed_layouts_match_their_descriptions(self):
        for description in DESCRIPTIONS:
            with self.subTest(description.PATH):
                self.assertEqual(committed(description.PATH), regenerated(description.DOCUMENT))

    def test_committed_model_layouts_match_their_generator(self):
        if not os.path.isfile(icons.icon_file(REPO)):
            self.skipTest("icon set not installed (npm ci --prefix tools)")
        with tempfile.TemporaryDirectory() as folder:
            names = modellayouts.generate(REPO, folder)
            for name in names:
                with self.subTest(name):
                    with open(os.path.join(folder, name), encoding="utf-8") as fresh:
                        self.assertEqual(committed(name), json.load(fresh))

    def test_parts_that_replace_each_other_share_one_place(self):
        for key, girl in committed(girls.DATA_FILE)["girls"].items():
            for view_name, view in girl["views"].items():
                with self.subTest(girl=key, view=view_name):
                    names = [p["name"] for p in view["parts"]]
                    self.assertEqual(len(names), len(set(names)))
                    width, height = view["size"]
                    for part in view["parts"]:
                        x, y = part["position"]
                        w, h = part["size"]
                        self.assertTrue(0 <= x - w / 2 and x + w / 2 <= width and 0 <= y - h / 2 and y + h / 2 <= height,
                                        part["name"])
                    by_name = {p["name"]: p for p in view["parts"]}
                    for own, chosen in (("modelHair", "styleHair"), ("hair_001", "hair"), ("eyeBrow", "eyeBrow_001")):
                        if own in by_name:
                            self.assertEqual((by_name[own]["size"], by_name[own]["position"]),
                                             (by_name[chosen]["size"], by_name[chosen]["position"]))
                    face = view["regions"]["faceRect"]
                    if view_name != "full":
                        self.assertEqual(by_name["face"]["size"], face[2:])

    def test_face_view_painted_at_capture_scale_fits_the_full_figure(self):
        views = committed(girls.DATA_FILE)["views"]
        self.assertAlmostEqual(views["face"]["scale"] * 0.6 / 2, views["full"]["scale"])

    def test_missing_icon_set_fails_naming_the_install_step(self):
        with tempfile.TemporaryDirectory() as repo:
            os.makedirs(os.path.join(repo, "assets"))
            err = io.StringIO()
            argv = sys.argv
            sys.argv = ["generate_assets", "--repo", repo, "--only", "interface"]
            try:
                with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                    code = generate_assets.main()
            finally:
                sys.argv = argv
            self.assertEqual(code, 1)
            self.assertIn("npm ci --prefix tools", err.getvalue())
            self.assertEqual(os.listdir(os.path.join(repo, "assets")), [])  # nothing half written


if __name__ == "__main__":
    unittest.main()
