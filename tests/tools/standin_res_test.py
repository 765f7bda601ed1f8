#!/usr/bin/python3
"""tools/make_standin_res.py over a resource folder of its own: what --check accepts, flags and removes.

Usage: standin_res_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import contextlib
import io
import itertools
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
GENERATOR = os.path.join(TOOLS, "make_standin_res.py")
PACKAGE = "Language/ChineseTraditional.json"
IMAGE = "ui/alert_box/panel.png"
LAYOUT = "ui/alert_box.json"


def recompressed(data, level, change=None):
    """The PNG's bytes with its pixels compressed at level, after change(pixels) when given."""
    at, out, pixels = 8, [data[:8]], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            pixels += data[at + 8:at + 8 + length]
        elif kind == b"IEND":
            raw = zlib.decompress(pixels)
            body = zlib.compress(change(raw) if change else raw, level)
            out.append(struct.pack(">I", len(body)) + b"IDAT" + body + struct.pack(">I", zlib.crc32(b"IDAT" + body)))
            out.append(data[at:])
            break
        else:
            out.append(data[at:at + 12 + length])
        at += 12 + length
    return b"".join(out)


sys.path.insert(0, TOOLS)
import make_standin_res  # noqa: E402  (beside the tools, which the path above names)
from standin import view_mall  # noqa: E402


def run_generator(res, *arguments):
    """The generator's command line over res, run in this process: its drawing is made once for every case."""
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = make_standin_res.main(["--res", res, *arguments])
    return subprocess.CompletedProcess([GENERATOR, "--res", res, *arguments], status, out.getvalue(), err.getvalue())


class StandinTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        """One generated folder, which each case copies."""
        cls.generated = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(cls.generated.name, "Language"))
        shutil.copy(os.path.join(TOOLS, "..", "res", PACKAGE), os.path.join(cls.generated.name, PACKAGE))
        written = run_generator(cls.generated.name)
        assert written.returncode == 0, written.stderr

    @classmethod
    def tearDownClass(cls):
        cls.generated.cleanup()

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.res = os.path.join(folder.name, "res")
        shutil.copytree(self.generated.name, self.res)

    def run_generator(self, *arguments):
        return run_generator(self.res, *arguments)

    def rewrite(self, path, change):
        full = os.path.join(self.res, path)
        with open(full, "rb") as original:
            data = change(original.read())
        with open(full, "wb") as out:
            out.write(data)

    def test_another_compression_of_the_same_pixels_passes(self):
        self.rewrite(IMAGE, lambda data: recompressed(data, 1))
        self.assertEqual(self.run_generator("--check").returncode, 0)

    def test_changed_pixels_missing_and_stale_files_are_flagged_and_mended(self):
        self.rewrite(IMAGE, lambda data: recompressed(data, 9, lambda raw: raw[:-1] + bytes([raw[-1] ^ 1])))
        os.remove(os.path.join(self.res, LAYOUT))
        os.makedirs(os.path.join(self.res, "ui", "gone"))
        with open(os.path.join(self.res, "ui", "gone", "old.png"), "wb") as out:
            out.write(b"left over")
        checked = self.run_generator("--check")
        self.assertEqual(checked.returncode, 1)
        self.assertIn("res/%s differs" % IMAGE, checked.stderr)
        self.assertIn("res/%s is missing" % LAYOUT, checked.stderr)
        self.assertIn("res/ui/gone/old.png is written by no module", checked.stderr)
        self.assertEqual(self.run_generator().returncode, 0)
        self.assertFalse(os.path.exists(os.path.join(self.res, "ui", "gone", "old.png")))
        self.assertEqual(self.run_generator("--check").returncode, 0)

    def test_table_rows_replace_their_keys_and_keep_the_tables_other_rows(self):
        path = os.path.join(self.res, "dbc", "pvp_map.json")
        with open(path, encoding="utf-8") as table:
            rows = json.load(table)["Items"]
        self.assertEqual([row["MapId"] for row in rows], [200001, 212001])
        rows = [{"MapId": 7, "Name": "kept"}, dict(rows[0], Name="edited by hand")]
        with open(path, "w", encoding="utf-8") as table:
            json.dump({"Items": rows}, table)
        self.assertEqual(self.run_generator("--check").returncode, 1)
        self.assertEqual(self.run_generator().returncode, 0)
        with open(path, encoding="utf-8") as table:
            rows = json.load(table)["Items"]
        self.assertEqual([(row["MapId"], row["Name"]) for row in rows],
                         [(7, "kept"), (200001, "Arena Field"), (212001, "Training Ground")])
        self.assertEqual(self.run_generator("--check").returncode, 0)

    def test_a_key_written_twice_in_the_language_package_is_flagged_and_kept_once(self):
        path = os.path.join(self.res, PACKAGE)
        with open(path, encoding="utf-8") as package:
            entries = json.load(package)["dictionary"]
        twice = dict(entries[0], value="a second text")
        with open(path, "w", encoding="utf-8") as package:
            json.dump({"dictionary": entries + [twice]}, package)
        self.assertEqual(self.run_generator("--check").returncode, 1)
        self.assertEqual(self.run_generator().returncode, 0)
        with open(path, encoding="utf-8") as package:
            kept = json.load(package)["dictionary"]
        self.assertEqual(kept, entries)
        self.assertEqual(self.run_generator("--check").returncode, 0)


def ink_grid(image):
    """The ink of a stand-in PNG (filter 0 rows, as the generator writes them): {(x, y)} of the pixels that are
    not the colour of its top-left corner."""
    width, height, _, colour_type = struct.unpack(">IIBB", image.header[:10])
    channels = 4 if colour_type == 6 else 3
    stride = 1 + channels * width
    rows = [image.raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    ground = rows[0][:channels]
    return {(x, y) for y, row in enumerate(rows) for x in range(width)
            if row[x * channels:(x + 1) * channels] != ground}


def read_line(ink, top, bottom):
    """The word of one line of ink, rows top to bottom, read as a reader would: the ink's height gives the
    font's scale within a pixel (a word drawn between whole scales), and each cell from the ink's left edge on
    is the glyph it is fewest pixels from (sampled at each font pixel's middle); the first column may be clear
    in its glyph (I, J), so every start within a glyph and scale is tried and the closest reading kept."""
    font, height = make_standin_res.FONT, make_standin_res.FONT_HEIGHT
    line = {(x, y) for x, y in ink if top <= y <= bottom}
    left, right = min(x for x, _ in line), max(x for x, _ in line)
    readings = []
    for scale in [(bottom - top + 1 + step / 8) / height for step in range(8)]:
        advance = make_standin_res.FONT_ADVANCE * scale
        for shift in range(make_standin_res.FONT_WIDTH):
            start, text, misses = left - int(shift * scale), "", 0
            for cell in range(int((right - left + shift * scale) // advance) + 1):
                seen = "".join("1" if (start + int((cell * make_standin_res.FONT_ADVANCE + col + .5) * scale),
                                       top + int((row + .5) * scale)) in line else "0"
                               for row in range(height) for col in range(make_standin_res.FONT_WIDTH))
                char = min(font, key=lambda c: sum(a != b for a, b in zip(font[c], seen)))
                text, misses = text + char, misses + sum(a != b for a, b in zip(font[char], seen))
            readings.append((misses, text.rstrip()))
    return min(readings)[1]


def read_lines(image):
    """The words of each line of the picture's ink, top first: lines are runs of inked rows."""
    ink = ink_grid(image)
    rows = sorted({y for _, y in ink})
    starts = [y for y in rows if y - 1 not in rows]
    ends = [y for y in rows if y + 1 not in rows]
    return [read_line(ink, top, bottom) for top, bottom in zip(starts, ends)]


def read_back(image):
    """The words the picture shows, its lines read in turn."""
    return " ".join(read_lines(image))


class FontTest(unittest.TestCase):
    # Words the stand-ins draw, among them those an earlier, smaller font drew one pixel from another word.
    WORDS = ["MALL", "SWEEP", "WEAR", "VIEW", "DRAW", "POWER", "MONEY", "WORLD", "SYSTEM", "MUSIC", "OWNED",
             "WHARF", "NEW CHARACTER", "HALL", "HERO", "KEEP", "ZONE 2", "100%", "+1 GOLD", "1008", "O0U8"]

    def test_every_two_glyphs_differ_in_more_than_two_pixels(self):
        font = make_standin_res.FONT
        for first, second in itertools.combinations(sorted(font), 2):
            with self.subTest(pair=first + second):
                self.assertGreater(sum(a != b for a, b in zip(font[first], font[second])), 2)

    def test_a_caption_reads_back_as_its_word(self):
        colour = (90, 160, 90)
        for word in self.WORDS:
            with self.subTest(word=word):
                # A button's caption, centred at the largest scale that fits, and a caption placed on a panel.
                self.assertEqual(read_back(make_standin_res.png(240, 60, colour, word)), word)
                self.assertEqual(read_back(make_standin_res.png(100, 30, colour, word.lower())), word)
                self.assertEqual(read_back(make_standin_res.captioned_png(300, 40, colour, [(word, 10, 20)])), word)


class ButtonCaptionsTest(unittest.TestCase):
    def test_a_button_worded_by_a_picture_or_a_label_at_its_centre_takes_no_caption_from_its_name(self):
        sys.path.insert(0, TOOLS)
        import make_standin_res
        button = lambda name, picture, *children: ("Button", name, 0, 0, {"normalData": picture,
                                                                          "children": list(children)})
        words = ("ImageView", "button_text", 0, 0, {"fileNameData": "v/buy_label.png"})
        label = ("Label", "button_text", 0, 0, {"text": ""})
        badge = ("ImageView", "dot", 30, 20, {"fileNameData": "v/dot.png"})
        layout = ("ui/v.json", (10, 10), "", [button("Button_month_vip", "v/worded.png", words),
                                              button("button_present_gift", "v/labelled.png", label),
                                              button("button_add_friend", "v/plain.png"),
                                              button("button_badge", "v/badged.png", badge)])
        captions = make_standin_res.button_captions([type("Module", (), {"LAYOUTS": [layout]})])
        self.assertEqual(captions, {"ui/v/worded.png": [""], "ui/v/labelled.png": [""],
                                    "ui/v/plain.png": ["add friend"], "ui/v/badged.png": ["badge"]})

    def test_a_picture_a_worded_button_shares_carries_no_caption_under_its_words(self):
        words = ("ImageView", "Image", 0, 0, {"fileNameData": "v/refuse_font.png"})
        layout = ("ui/v.json", (10, 10), "", [
            ("Button", "add_friend_btn", 0, 0, {"normalData": "v/item_button.png"}),
            ("Button", "refuse_btn", 0, 0, {"normalData": "v/item_button.png", "children": [words]})])
        _, drawn_on, shared = make_standin_res.drawn_texts([type("Module", (), {"LAYOUTS": [layout]})])
        self.assertNotIn("ui/v/item_button.png", drawn_on)
        self.assertIn("ui/v/item_button.png", shared)


class CaptionFitTest(unittest.TestCase):
    def test_a_caption_keeps_clear_of_its_pictures_sides(self):
        for width, height, text in [(60, 60, "close"), (140, 50, "redeem"), (140, 56, "income"), (24, 24, "xp")]:
            with self.subTest(text=text):
                runs = make_standin_res.name_runs(width, height, text)
                first = min(start for row in runs.values() for start, _ in row)
                last = max(end for row in runs.values() for _, end in row)
                self.assertGreaterEqual(first, 2)
                self.assertLessEqual(last, width - 2)

    def test_words_wider_than_their_picture_are_refused_not_cut(self):
        with self.assertRaisesRegex(ValueError, "SCROLL LEFT"):
            make_standin_res.name_runs(40, 80, "scroll left")
        # A caption placed on a picture: past its right edge, or half over its top or foot.
        for caption in [("next level", 30, 20), ("gold", 10, 36), ("gold", 10, 5)]:
            with self.subTest(caption=caption), self.assertRaisesRegex(ValueError, "leaves its 140 x 40 picture"):
                make_standin_res.captioned_png(140, 40, (30, 30, 30), [caption])


def line_heights(image):
    """The height of each line of the picture's ink, top first."""
    rows = sorted({y for _, y in ink_grid(image)})
    starts = [y for y in rows if y - 1 not in rows]
    ends = [y for y in rows if y + 1 not in rows]
    return [end + 1 - start for start, end in zip(starts, ends)]


class WordLinesTest(unittest.TestCase):
    """A word too long for its picture at twice the font's height draws on two lines, stacked, or between whole
    scales, whichever draws it largest, and reads back whole."""

    def test_a_word_takes_the_lines_that_draw_it_largest(self):
        colour = (90, 160, 90)
        for width, height, text, lines, least in [
                (160, 56, "continue battle", ["CONTINUE", "BATTLE"], 14),  # two lines at thrice the font's height
                (60, 120, "soldier", list("SOLDIER"), 14),  # a tab on its side: its letters stacked
                (60, 60, "close", ["CLOSE"], 13),  # one word between whole scales
                (150, 28, "strengthen all", ["STRENGTHEN ALL"], 12),  # two lines would draw it smaller
                (240, 60, "new character", ["NEW CHARACTER"], 21)]:  # large enough on one line
            with self.subTest(text=text):
                image = make_standin_res.png(width, height, colour, text)
                self.assertEqual(read_lines(image), lines)
                self.assertGreaterEqual(min(line_heights(image)), least)

    def test_the_buttons_and_their_words_read_at_twelve_points_at_least(self):
        # The font's own 7 points are a smudge on a phone's screen: every word drawn into a button's picture,
        # or into a picture laid on a button's middle as its words, reads at 12 at least.
        files, _, _ = make_standin_res.drawn()
        table = json.loads(files[make_standin_res.WORDS_TABLE])
        worded = set()
        for module in make_standin_res.features():
            for path, _, _, widgets in getattr(module, "LAYOUTS", []):
                for classname, _, own, images in make_standin_res.layout_widgets(widgets, os.path.dirname(path)):
                    if classname != "Button":
                        continue
                    worded.update(images.values())
                    worded.update(os.path.dirname(path) + "/" + child[4]["fileNameData"] for child in
                                  own.get("children", []) if child[0] == "ImageView" and child[2:4] == (0, 0))
        small = [(path, words) for path, words in table.items() if path in worded
                 and any(height < 12 and word != "-" for word, *_, height in words)]
        self.assertEqual(small, [])

    def test_a_goods_word_keeps_clear_of_the_quality_frame_round_it(self):
        # A prize cell fits the icon into 85 x 85 of its 100 and the quality frame into the whole 100.
        files, _, _ = make_standin_res.drawn()
        table = json.loads(files[make_standin_res.WORDS_TABLE])
        frame = files["ui/common/grid/quality1_grid_border.png"]
        frame_size = struct.unpack(">I", frame.header[:4])[0]
        # The frame's clear middle is what differs from its corner's colour.
        ring_inside = min(x for x, y in ink_grid(frame) if y == frame_size // 2) * 100 / frame_size
        # A figure's word runs along its top (the figure fills the rest), drawn as the other figures' are.
        figures = {path for module in make_standin_res.features() for path, *rest in getattr(module, "IMAGES", [])
                   if any(isinstance(item, tuple) for item in rest[3:])}
        for path, words in table.items():
            if make_standin_res.GOODS_ICON.match(path) and path not in figures:
                icon = struct.unpack(">I", files[path].header[:4])[0]
                for word, x, y, width, height in words:
                    with self.subTest(path=path):
                        fit = 85 / icon
                        edges = [x, y, icon - x - width, icon - y - height]
                        self.assertGreaterEqual(min(7.5 + edge * fit for edge in edges) - ring_inside, 4)


def ink_box_of(png, ground):
    """The box (x, y, width, height, y from the lower left) round a drawn Png's pixels that differ from the ground."""
    width, height = struct.unpack(">II", png.header[:8])
    channels = 4 if png.header[9] == 6 else 3
    stride = 1 + width * channels
    inked = [(x, y) for y in range(height) for x in range(width)
             if png.raw[y * stride + 1 + x * channels:y * stride + 1 + x * channels + 3] != bytes(ground)]
    xs, ys = [x for x, _ in inked], [y for _, y in inked]
    return min(xs), height - max(ys) - 1, max(xs) + 1 - min(xs), max(ys) + 1 - min(ys)


class WordsTableTest(unittest.TestCase):
    """The table of the pictures' words, which the layout check reads: each box bounds the word's ink as drawn."""

    def test_each_words_box_bounds_its_ink_as_drawn(self):
        ground = (40, 40, 40)
        captioned = [("lv 3", 10, 20)]
        named_png = make_standin_res.png(180, 64, ground, "reset")
        captioned_png = make_standin_res.captioned_png(220, 60, ground, captioned)
        self.assertEqual(make_standin_res.name_words(180, 64, "reset"), [["RESET", *ink_box_of(named_png, ground)]])
        self.assertEqual(make_standin_res.caption_words(220, 60, captioned), [["LV 3", *ink_box_of(captioned_png,
                                                                                                    ground)]])
        self.assertEqual(make_standin_res.name_words(180, 64, " "), [], "a picture of no word has none")

    def test_the_table_names_the_shipped_pictures_words(self):
        files, _, _ = make_standin_res.drawn()
        table = json.loads(files[make_standin_res.WORDS_TABLE])
        self.assertEqual(table["ui/climbing_tower_panel/reset_btn.png"], [["RESET", 32, 18, 116, 28]])
        self.assertNotIn("ui/climbing_tower_panel/count_bg.png", table, "a ground reads no word")

    def test_the_halls_shortcuts_and_the_malls_tabs_read_at_twice_the_fonts_height(self):
        # At the font's own height (7 points) a word is a smudge on a phone's screen; these are tapped to find
        # where money and gold are bought, so each must draw at twice that at least.
        files, _, _ = make_standin_res.drawn()
        table = json.loads(files[make_standin_res.WORDS_TABLE])
        short = [(name, words) for name, words in table.items() if name.startswith("module/ShortcutBar/")
                 and any(height < 2 * make_standin_res.FONT_HEIGHT for *_, height in words)]
        self.assertEqual(short, [])
        sheet = dict(view_mall.SHEETS)["ImageText.plist"]
        short = [(name, make_standin_res.name_words(width, height, caption)) for name, width, height, _, caption
                 in sheet if make_standin_res.name_words(width, height, caption)[0][4] < 2 * make_standin_res.FONT_HEIGHT]
        self.assertEqual(short, [])


if __name__ == "__main__":
    del sys.argv[1:2]
    unittest.main()
