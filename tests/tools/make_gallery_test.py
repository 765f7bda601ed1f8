#!/usr/bin/python3
"""tools/make_gallery.py over goldens and view-stage folders of its own, and over the project's goldens.

Usage: make_gallery_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import base64
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GALLERY = os.path.join(ROOT, "tools", "make_gallery.py")


def run(*args):
    return subprocess.run([sys.executable, GALLERY, *args], capture_output=True, text=True)


class MakeGalleryTest(unittest.TestCase):
    def test_every_picture_shows_once_under_its_folder_and_name(self):
        with tempfile.TemporaryDirectory() as folder:
            goldens = os.path.join(folder, "goldens")
            pictures = {"mall/props.png": b"\x89PNG one", "battle/layer/fog <1>.png": b"\x89PNG two"}
            for name, data in pictures.items():
                os.makedirs(os.path.dirname(os.path.join(goldens, name)), exist_ok=True)
                with open(os.path.join(goldens, name), "wb") as picture:
                    picture.write(data)
            with open(os.path.join(goldens, "mall", "notes.txt"), "w") as other:
                other.write("not a picture")
            out = os.path.join(folder, "sheet", "gallery.html")
            made = run("--goldens", goldens, "--stage", "", "--day", "", "--out", out)
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(out, encoding="utf-8") as sheet:
                page = sheet.read()
            self.assertEqual(re.findall(r"<h2>(.*?)</h2>", page), ["battle/layer", "mall"])
            self.assertEqual(re.findall(r"<figcaption>(.*?)</figcaption>", page),
                             ["fog &lt;1&gt; (golden, 160 x 90)", "props (golden, 160 x 90)"])
            for data in pictures.values():
                self.assertEqual(page.count(base64.b64encode(data).decode("ascii")), 1)
            self.assertEqual(os.listdir(os.path.dirname(out)), ["gallery.html"], "no part file is left")
            self.assertIn("which <code>make gallery</code> runs", page, "it says where the player's day comes from")

    def test_the_tests_large_pictures_stand_for_their_goldens_and_add_screens_of_their_own(self):
        with tempfile.TemporaryDirectory() as folder:
            goldens, stage = os.path.join(folder, "goldens"), os.path.join(folder, "stage")
            for root, name, data in [(goldens, "mall/props.png", b"\x89PNG small"),
                                     (goldens, "mall/recharge.png", b"\x89PNG small recharge"),
                                     (stage, "mall/props.png", b"\x89PNG large"),
                                     (stage, "hall/hall.png", b"\x89PNG large hall")]:
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                with open(os.path.join(root, name), "wb") as picture:
                    picture.write(data)
            out = os.path.join(folder, "gallery.html")
            made = run("--goldens", goldens, "--stage", stage, "--day", "", "--out", out)
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(out, encoding="utf-8") as sheet:
                page = sheet.read()
            self.assertEqual(re.findall(r"<h2>(.*?)</h2>", page), ["hall", "mall"])
            self.assertEqual(re.findall(r"<figcaption>(.*?)</figcaption>", page),
                             ["hall", "props", "recharge (golden, 160 x 90)"])
            self.assertNotIn(base64.b64encode(b"\x89PNG small").decode("ascii") + '"', page)
            self.assertIn("the tests' pictures at 1280 x 720: 2", page)
            self.assertIn("for the screens the tests drew none of: 1", page)

    def test_the_days_shots_follow_the_goldens_in_the_order_they_were_taken(self):
        with tempfile.TemporaryDirectory() as folder:
            goldens, day = os.path.join(folder, "goldens"), os.path.join(folder, "day")
            os.makedirs(os.path.join(goldens, "hall"))
            os.makedirs(day)
            with open(os.path.join(goldens, "hall", "hall.png"), "wb") as picture:
                picture.write(b"\x89PNG hall")
            for taken, name in enumerate(["tasks.png", "bought.png", "won.png"]):
                path = os.path.join(day, name)
                with open(path, "wb") as picture:
                    picture.write(b"\x89PNG " + name.encode())
                os.utime(path, (1000 + taken, 1000 + taken))
            out = os.path.join(folder, "gallery.html")
            made = run("--goldens", goldens, "--stage", "", "--day", day, "--out", out)
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(out, encoding="utf-8") as sheet:
                page = sheet.read()
            self.assertEqual(re.findall(r"<h2>(.*?)</h2>", page), ["hall", "the player&#x27;s day"])
            self.assertEqual(re.findall(r"<figcaption>(.*?)</figcaption>", page),
                             ["hall (golden, 160 x 90)", "tasks", "bought", "won"])
            self.assertIn("4 pictures", page)
            missing = run("--goldens", goldens, "--day", os.path.join(folder, "none"), "--out", out + "2")
            self.assertNotEqual(missing.returncode, 0)
            self.assertFalse(os.path.exists(out + "2"))

    def test_the_projects_goldens_all_show_and_a_missing_folder_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "gallery.html")
            self.assertEqual(run("--out", out, "--stage", "", "--day", "").returncode, 0)
            goldens = sum(name.endswith(".png") for _, _, names in os.walk(os.path.join(ROOT, "tests", "goldens"))
                          for name in names)
            with open(out, encoding="utf-8") as sheet:
                self.assertEqual(sheet.read().count("<figure>"), goldens)
            refused = run("--goldens", os.path.join(folder, "none"), "--out", out + "2")
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("no folder", refused.stderr)
            self.assertFalse(os.path.exists(out + "2"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
