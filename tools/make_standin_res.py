#!/usr/bin/python3
"""Writes the stand-in resources of the built views into res/.

We have no art: every image a view names is a solid colour of its own
(picked from its name, or given by its feature) with its words drawn large (a
button's caption, a feature's text), a figure (a general, a soldier, a head,
a keep) drawn as its shape, or else its colour alone (a player reads no file
names); every layout holds exactly the
widgets its view looks up, each with a stand-in image; every armature has
one bone and the movements its users play. The lists of what
to write are per feature, in tools/standin/<feature>.py (see its
__init__.py); this file draws and encodes them.

The output is a function of these files alone (no time stamps). A PNG is
compared by its header and pixels, not its compressed bytes, so another
zlib's output for the same image neither fails the check nor rewrites the file.

    tools/make_standin_res.py            # writes res/, removes stale stand-ins
    tools/make_standin_res.py --check    # fails when res/ differs from what it would write
"""

import argparse
import functools
import hashlib
import importlib
import itertools
import json
import os
import pkgutil
import re
import struct
import sys
import zlib

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)  # the shapes beside this file and the feature package

import standin_shapes  # noqa: E402

ROOT = os.path.join(TOOLS, "..", "res")
FEATURES = "standin"  # the package of per-feature lists, beside this file

# The folders of res/ that hold stand-ins only: a file there that no feature
# writes any more is stale (reported by --check, removed otherwise).
STANDIN_FOLDERS = ("Animation", "Common", "Hall", "extensions", "Login", "PopupTipsView", "avatar", "battle/cities", "battle/guide",
                   "battle/pvp_maps", "battle/skill/cast", "battle/soldiers", "battle/studio_anim", "battleui", "item",
                   "map", "module", "music", "sound", "ui", "ui_background")
# The files at the top of res/ that are stand-ins: the goods' icons (the
# goods table's "Resource", which names no folder), the image-text sheet and the
# table of the words drawn into the pictures.
STANDIN_TOP_FILES = re.compile(r"^(goods_\d+\.png|ImageText\.(plist|png)|standin_words\.json)$")
# Where each picture that reads a word draws it, for the tests' layout check: {path: [[word, x, y, width,
# height]]}, the box in the picture's pixels from its lower left, as a layout places a widget.
WORDS_TABLE = "standin_words.json"
LANGUAGE_PACKAGE = "Language/ChineseTraditional.json"

# A 5 x 7 pixel font: each glyph is seven rows of five pixels, top row first ("#" ink, "." none). Every two
# glyphs differ in at least three pixels, so no letter reads as another (M, W and H; 0, O and 8; 2 and Z).
FONT_WIDTH, FONT_HEIGHT = 5, 7
FONT_ADVANCE = FONT_WIDTH + 1  # a column clear between two glyphs
GLYPHS = {
    "A": ".###. #...# #...# ##### #...# #...# #...#", "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".#### #.... #.... #.... #.... #.... .####", "D": "###.. #..#. #...# #...# #...# #..#. ###..",
    "E": "##### #.... #.... ####. #.... #.... #####", "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####", "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.", "J": "..### ...#. ...#. ...#. ...#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#", "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#", "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.", "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#", "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.", "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.", "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.", "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..", "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.", "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####", "3": "##### ...#. ..#.. ...#. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.", "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.", "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.", "9": ".###. #...# #...# .#### ....# ...#. .##..",
    "_": "..... ..... ..... ..... ..... ..... #####", "-": "..... ..... ..... .###. ..... ..... .....",
    ".": "..... ..... ..... ..... ..... .##.. .##..", " ": "..... ..... ..... ..... ..... ..... .....",
    "/": "..... ....# ...#. ..#.. .#... #.... .....", ":": "..... .##.. .##.. ..... .##.. .##.. .....",
    "+": "..... ..#.. ..#.. ##### ..#.. ..#.. .....", "%": "##... ##..# ...#. ..#.. .#... #..## ...##",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..", "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    ",": "..... ..... ..... ..... .##.. ..#.. .#...", "'": "..#.. ..#.. .#... ..... ..... ..... .....",
    "<": "...#. ..#.. .#... #.... .#... ..#.. ...#.", ">": ".#... ..#.. ...#. ....# ...#. ..#.. .#...",
    "*": "..... ..#.. #.#.# .###. #.#.# ..#.. .....",
}
FONT = {char: rows.replace(" ", "").replace("#", "1").replace(".", "0") for char, rows in GLYPHS.items()}


def colour_of(name):
    """A saturated colour of its own for each name."""
    digest = hashlib.md5(name.encode()).digest()
    hue = digest[0] / 256.0 * 6
    sector, fraction = int(hue), hue - int(hue)
    high, low = 220, 60
    mid_up = int(low + (high - low) * fraction)
    mid_down = int(high - (high - low) * fraction)
    return [(high, mid_up, low), (mid_down, high, low), (low, high, mid_up),
            (low, mid_down, high), (mid_up, low, high), (high, low, mid_down)][sector]


def fonted(text):
    """The text as the font draws it: upper case, a space for each character it lacks."""
    return "".join(c if c in FONT else " " for c in text.upper())


def glyph_runs(text, left, top, scale, width, height):
    """The fonted text's ink from (left, top) at the scale, cut to the picture:
    {row: [(first column, column past the last)]}. At a scale between whole numbers a font pixel spans the
    picture's pixels between the floors of its edges, so every glyph keeps its clear columns."""
    runs = {}
    for index, char in enumerate(text):
        glyph = FONT[char]
        for row in range(FONT_HEIGHT):
            for col in range(FONT_WIDTH):
                if glyph[row * FONT_WIDTH + col] == "1":
                    unit = index * FONT_ADVANCE + col
                    first, last = max(left + int(unit * scale), 0), min(left + int((unit + 1) * scale), width)
                    for y in range(max(top + int(row * scale), 0), min(top + int((row + 1) * scale), height)):
                        if first < last:
                            runs.setdefault(y, []).append((first, last))
    return runs


def text_width(text, scale=1):
    """The fonted text's width in pixels at the scale: its glyphs and the columns between them."""
    return int((FONT_ADVANCE * len(text) - 1) * scale)


# Font pixels clear between two lines of a word drawn on several: lines of words, and letters stacked.
LINE_GAP, STACK_GAP = 2, 1
# Below twice the font's height a word is hard to read: a word drawn smaller tries other lines, and takes
# the very scale that fits rather than a whole one.
READABLE_SCALE = 2


def line_choices(text, width, height):
    """The ways to lay the fonted text out, each (lines, gap, largest scale): on one line, on two split at a
    space, and on a picture taller than wide (a tab standing on its side) a word's letters stacked, no larger
    than READABLE_SCALE, so that the tabs of a column read alike."""
    words = text.split(" ")
    choices = [([text], LINE_GAP, 4)]
    choices += [([" ".join(words[:at]), " ".join(words[at:])], LINE_GAP, 4) for at in range(1, len(words))]
    if height > width and " " not in text:
        choices.append((list(text), STACK_GAP, READABLE_SCALE))
    return choices


def fitted_scale(lines, gap, largest, width, height):
    """The largest scale, up to `largest`, at which the lines fit with two pixels clear at each side (ink at
    the edge reads as cut by it): whole from READABLE_SCALE up, else the exact fit; 0 when they fit at none."""
    across = max(text_width(line) for line in lines)
    down = FONT_HEIGHT * len(lines) + gap * (len(lines) - 1)
    fit = min((width - 4) / across, (height - 2) / down, largest)
    scale = int(fit) if fit >= READABLE_SCALE else fit
    return scale if scale >= 1 else 0


def name_runs(width, height, text):
    """The text in the font, as large as fits (see fitted_scale), on one line or, when that draws it under
    READABLE_SCALE, in the lines of line_choices that draw it largest, each line centred; nothing on a
    picture under the font's height. Words wider than the picture even at the smallest are refused: cut
    short, they would read as other words."""
    text = fonted(text)
    if height < FONT_HEIGHT or not text.strip():
        return {}
    if text_width(text) > width:
        raise ValueError("%r does not fit a %d x %d picture" % (text, width, height))
    choices = line_choices(text, width, height)
    choice = choices[0]
    if fitted_scale(*choice, width, height) < READABLE_SCALE:
        choice = max(choices, key=lambda option: fitted_scale(*option, width, height))
    lines, gap, _ = choice
    scale = max(1, fitted_scale(*choice, width, height))
    top = (height - int((FONT_HEIGHT * len(lines) + gap * (len(lines) - 1)) * scale)) // 2
    runs = {}
    for at, line in enumerate(lines):
        left = (width - text_width(line, scale)) // 2
        for y, spans in glyph_runs(line, left, top + int(at * (FONT_HEIGHT + gap) * scale), scale, width,
                                   height).items():
            runs.setdefault(y, []).extend(spans)
    return runs


def ink_box(runs, height):
    """The box (x, y, width, height) round the ink of glyph runs in a picture of the height, y from its lower
    left; None when nothing is inked."""
    if not runs:
        return None
    rows = sorted(runs)
    left = min(first for spans in runs.values() for first, _ in spans)
    right = max(last for spans in runs.values() for _, last in spans)
    return left, height - rows[-1] - 1, right - left, rows[-1] + 1 - rows[0]


def name_words(width, height, text):
    """The words a picture with the text drawn large (see name_runs) reads, with their box: [[word, x, y,
    width, height]], none when nothing is drawn."""
    box = ink_box(name_runs(width, height, text), height)
    return [[fonted(text).strip(), *box]] if box else []


def caption_words(width, height, captions):
    """The words of each caption (text, x, y) captioned_rows draws, with their boxes."""
    words = []
    for text, x, y in captions:
        box = ink_box(glyph_runs(fonted(text), x, caption_top(height, y), CAPTION_SCALE, width, height), height)
        words += [[fonted(text).strip(), *box]] if box else []
    return words


# Screen points a font pixel of a placed caption: its glyphs are 2 x 7 = 14 points high.
CAPTION_SCALE = 2


def caption_top(height, y):
    """The top row of a caption whose left middle is y from a picture's lower left (see captioned_rows)."""
    return height - y - FONT_HEIGHT * CAPTION_SCALE // 2


# The goods' icons, which a prize cell marks with a first or random badge at its upper left, a count at its
# lower right and a quality frame round it: the goods' word keeps to a band across the icon between the badge
# and the count, well inside the frame.
GOODS_ICON = re.compile(r"^goods_\d+\.png$")


def goods_word_box(width, height):
    """The box (x, y, width, height, y from the lower left) a goods' icon draws its word in: the band from 30 %
    of its height up to its middle, a twelfth of its width off each side."""
    margin, bottom = width // 12, height * 3 // 10
    return margin, bottom, width - 2 * margin, height // 2 - bottom


def goods_png(width, height, colour, text):
    """A block of the colour with the text drawn as large as fits in goods_word_box."""
    x, y, box_width, box_height = goods_word_box(width, height)
    pixels = [[tuple(colour)] * width for _ in range(height)]
    for row, runs in name_runs(box_width, box_height, text).items():
        for first, last in runs:
            pixels[height - y - box_height + row][x + first:x + last] = [ink_on(colour)] * (last - first)
    return encode_png(pixels)


def goods_words(width, height, text):
    """The word of a goods' icon (see goods_png) with its box in the icon."""
    x, y, box_width, box_height = goods_word_box(width, height)
    return [[word, x + left, y + bottom, w, h] for word, left, bottom, w, h in name_words(box_width, box_height, text)]


def draw_name(pixels, width, height, text, ink):
    """The text (see name_runs) drawn into rows of pixels."""
    for y, runs in name_runs(width, height, text).items():
        for first, last in runs:
            pixels[y][first:last] = [ink] * (last - first)


def ink_on(colour):
    return (0, 0, 0) if sum(colour) > 3 * 128 else (255, 255, 255)


class Png:
    """A PNG's header and filtered rows; compressed only when written, since --check compares pixels."""

    def __init__(self, width, height, colour_type, raw):
        self.header, self.raw = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0), raw

    def content(self):
        """As png_content reads a PNG."""
        return ((b"IHDR", self.header), (b"IEND", b"")), self.raw

    def data(self):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", self.header) + chunk(b"IDAT", zlib.compress(self.raw, 9)) +
                chunk(b"IEND", b""))


def png(width, height, colour, label):
    """A block of the colour (RGB or RGBA) with the label on it, large and centred; its rows made as bytes
    (most have no ink)."""
    channels = len(colour)
    ground = b"\0" + bytes(colour) * width
    # The words of a clear picture (a caption laid over a button) are drawn solid.
    alpha = (255,) if tuple(colour[3:]) == (0,) else tuple(colour[3:])
    ink = bytes(ink_on(colour) + alpha)
    runs = name_runs(width, height, label)
    rows = []
    for y in range(height):
        row = ground
        if y in runs:
            row = bytearray(ground)
            for first, last in runs[y]:
                row[1 + channels * first:1 + channels * last] = ink * (last - first)
        rows.append(row)
    return Png(width, height, 6 if channels == 4 else 2, b"".join(rows))


def captioned_png(width, height, colour, captions):
    """A block of the colour with each caption (text, x, y) in its ink (see captioned_rows)."""
    return encode_png(captioned_rows([[tuple(colour)] * width for _ in range(height)], captions, ink_on(colour)))


def captioned_rows(pixels, captions, ink):
    """The rows of pixels with each caption (text, x, y) drawn in the ink, two points a font pixel, its left
    middle at (x, y) counted from the lower left. A caption that would leave the picture is refused: cut, it
    would read as another word."""
    height, width = len(pixels), len(pixels[0])
    ink = tuple(ink) + ((255,) if len(pixels[0][0]) == 4 else ())
    for text, x, y in captions:
        if x < 0 or x + text_width(fonted(text), CAPTION_SCALE) > width or not FONT_HEIGHT <= y <= height - FONT_HEIGHT:
            raise ValueError("%r at (%d, %d) leaves its %d x %d picture" % (fonted(text), x, y, width, height))
        for row, runs in glyph_runs(fonted(text), x, caption_top(height, y), CAPTION_SCALE, width, height).items():
            for first, last in runs:
                pixels[row][first:last] = [ink] * (last - first)
    return pixels


def row_bytes(row):
    """A row's bytes; a row of one colour (most rows of a stand-in) without a walk over its pixels."""
    if row.count(row[0]) == len(row):
        return bytes(row[0]) * len(row)
    return bytes(itertools.chain.from_iterable(row))


def encode_png(pixels):
    """RGB (or RGBA) rows, top first, as a PNG."""
    width, height = len(pixels[0]), len(pixels)
    colour_type = 6 if len(pixels[0][0]) == 4 else 2
    raw = b"".join(b"\0" + row_bytes(row) for row in pixels)
    return Png(width, height, colour_type, raw)


def silent_mp3(frames=8):
    """A short silence as MPEG-1 layer III: mono 44.1 kHz frames at 32 kbit/s (104 bytes each), whose
    side information and main data are all zero, so every frame decodes to quiet."""
    header = bytes([0xFF, 0xFB, 0x10, 0xC0])
    return (header + bytes(104 - len(header))) * frames


def texture(path):
    return {"path": path, "plistFile": "", "resourceType": 0}


# The widgets that take touches unless their own keys say otherwise: a button is pressed, a text field is
# clicked to type in it.
TOUCHED = ("Button", "TextField")


def widget(classname, name, x, y, own, tag):
    """A widget; own's "children" (widgets as in a layout, placed in this one) are nested under it."""
    options = {"name": name, "tag": tag, "x": x, "y": y, "visible": True, "touchAble": classname in TOUCHED,
               "anchorPointX": 0.5, "anchorPointY": 0.5, "ZOrder": tag, "scaleX": 1, "scaleY": 1}
    children = []
    for key, value in own.items():
        if key == "children":
            children = [widget(*child, tag=tag * 100 + at) for at, child in enumerate(value, start=1)]
        elif key != "caption":
            options[key] = texture(value) if key.endswith("Data") else value
    return {"classname": classname, "options": options, "children": children}


def layout(size, background, widgets):
    children = [widget(classname, name, x, y, own, tag)
                for tag, (classname, name, x, y, own) in enumerate(widgets, start=1)]
    root = {"classname": "Panel", "options": {
        "name": "root", "tag": 0, "x": 0, "y": 0, "width": size[0], "height": size[1], "touchAble": False,
        "anchorPointX": 0, "anchorPointY": 0, "colorType": 0, "backGroundImageData": texture(background)},
        "children": children}
    tree = {"version": "1.2.0.0", "designWidth": size[0], "designHeight": size[1], "textures": [],
            "widgetTree": root}
    return (json.dumps(tree, indent=1, sort_keys=True) + "\n").encode()


def bone_frames(frames, display, axis, distance, events):
    """The bone's key frames: from 0 to `distance` along `axis` over the frames, with the frame
    events [(frame, name)] on frames of their own where the bone is on its way."""
    keys = {0: {"fi": 0, "dI": display}, frames - 1: {"fi": frames - 1, "dI": display, axis: distance}}
    for frame, event in events:
        key = keys.setdefault(frame, {"fi": frame, "dI": display, axis: round(distance * frame / (frames - 1), 3)})
        key["evt"] = event
    return [keys[frame] for frame in sorted(keys)]


def movement_data(movements, display, axis, distance):
    """Movements (name, frames, looping[, frame events]) of the one bone "body"."""
    return [{"name": move[0], "dr": move[1], "to": 0, "drTW": move[1], "lp": move[2], "mov_bone_data": [
        {"name": "body", "frame_data": bone_frames(move[1], display, axis, distance, move[3] if len(move) > 3 else [])}]}
        for move in movements]


def armature(name, movements):
    moves = movement_data(movements, -1, "x", 4)
    data = {"content_scale": 1.0,
            "armature_data": [{"name": name, "version": 1.1, "bone_data": [{"name": "body", "parent": ""}]}],
            "animation_data": [{"name": name, "mov_data": moves}], "texture_data": []}
    return (json.dumps(data, indent=1, sort_keys=True) + "\n").encode()


SHEET_WIDTH = 1024  # a sheet's frames wrap onto a new row past this width


def sheet_places(sizes):
    """The top-left corner of each frame (width, height) of a sheet, in rows left to right, and the sheet's size."""
    places, left, top, row_height, width = [], 0, 0, 0, 0
    for frame_width, frame_height in sizes:
        if left > 0 and left + frame_width > SHEET_WIDTH:
            left, top, row_height = 0, top + row_height, 0
        places.append((left, top))
        left += frame_width
        row_height = max(row_height, frame_height)
        width = max(width, left)
    return places, (width, top + row_height)


def sheet(image, frames):
    """A sheet's plist (format 2) naming `image`, with `frames` [(name, width, height)] placed by sheet_places."""
    places, _ = sheet_places([(width, height) for _, width, height in frames])
    entries = []
    for (name, width, height), (left, top) in zip(frames, places):
        entries.append(
            "        <key>%s</key>\n        <dict>\n"
            "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>offset</key>\n            <string>{0,0}</string>\n"
            "            <key>rotated</key>\n            <false/>\n"
            "            <key>sourceColorRect</key>\n            <string>{{0,0},{%d,%d}}</string>\n"
            "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n"
            "        </dict>\n" % (name, left, top, width, height, width, height, width, height))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
            "    <key>frames</key>\n    <dict>\n" + "".join(entries) + "    </dict>\n"
            "    <key>metadata</key>\n    <dict>\n        <key>format</key>\n        <integer>2</integer>\n"
            "        <key>textureFileName</key>\n        <string>%s</string>\n    </dict>\n</dict>\n</plist>\n"
            % os.path.basename(image)).encode()


def frame_png(width, height, colour):
    """A ring of the colour round a clear middle: a frame, such as a quality border, shows what it frames."""
    thickness = max(3, min(width, height) // 14)
    ring = tuple(colour[:3]) + (colour[3] if len(colour) > 3 else 255,)
    rows = []
    for y in range(height):
        edge = y < thickness or y >= height - thickness
        rows.append([ring if edge or x < thickness or x >= width - thickness else (0, 0, 0, 0) for x in range(width)])
    return encode_png(rows)


def figure_png(width, height, colour, shape, text=""):
    """The shape in the colour on a darker ground of it, the text (if any) small along the top's right two
    thirds: cells put a figure's kind badge in its bottom-right corner, its level plate along its foot and a
    mark in its top-left corner."""
    ground = standin_shapes.shade(colour, .45)
    rows = [[pixel[:3] if pixel[3] else ground for pixel in row]
            for row in standin_shapes.picture(shape, width, height, colour)]
    if text:
        named, band = name_band(width, height)
        named_rows = [[ground] * named for _ in range(band)]
        draw_name(named_rows, named, band, text, ink_on(ground))
        named_rows = [[ground] * (width - named) + row for row in named_rows]
        # The letters keep a rim of the ground round them, so they read over the figure's helmet.
        rim = {(x + dx, y + dy) for y, band_row in enumerate(named_rows) for x, pixel in enumerate(band_row)
               if pixel != ground for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
        rows[:band] = [[pixel if pixel != ground or (x, y) in rim else row[x] for x, pixel in enumerate(band_row)]
                       for y, (row, band_row) in enumerate(zip(rows[:band], named_rows))]
    return encode_png(rows)


def name_band(width, height):
    """The width and height of the band along a figure's top that its word is drawn in (see figure_png)."""
    return width * 2 // 3, max(7, height // 6)


def figure_words(width, height, text):
    """The word along a figure's top (see figure_png) with its box in the figure, y from its lower left."""
    named, band = name_band(width, height)
    return [[word, x + width - named, y + height - band, w, h]
            for word, x, y, w, h in name_words(named, band, text)] if text else []


def frame_picture(name, width, height, colour, look=None):
    """A frame's pixels: a shape (a tuple) in its colour on clear ground, else a block of the colour with the
    text (a string) or the name on it."""
    if isinstance(look, tuple):
        return standin_shapes.picture(look, width, height, colour)
    picture = [[colour] * width for _ in range(height)]
    draw_name(picture, width, height, look or name, ink_on(colour))
    return picture


def sheet_png(frames):
    """The frames [(name, width, height, colour[, look])] placed by sheet_places in one image.

    A sheet with a shaped frame has an alpha channel, clear between its frames."""
    places, (width, height) = sheet_places([(frame[1], frame[2]) for frame in frames])
    clear = (0, 0, 0, 0) if any(len(frame) > 4 and isinstance(frame[4], tuple) for frame in frames) else (0, 0, 0)
    rows = [[clear] * width for _ in range(height)]
    for frame, (left, top) in zip(frames, places):
        for y, row in enumerate(frame_picture(*frame)):
            # A frame's pixels all have one length: only an RGB frame in an RGBA sheet is widened.
            opaque = len(row[0]) < len(clear)
            rows[top + y][left:left + len(row)] = [pixel + (255,) for pixel in row] if opaque else row
    return encode_png(rows)


def drawn_armature(name, movements, size, sheet_name):
    """An armature whose bone "body" shows the sheet's frame "<name>_body.png", its feet at the origin."""
    width, height = size
    moves = movement_data(movements, 0, "y", 2)
    data = {"content_scale": 1.0, "config_file_path": [sheet_name],
            "armature_data": [{"name": name, "version": 1.1, "bone_data": [
                {"name": "body", "parent": "", "display_data": [{"name": name + "_body.png", "displayType": 0}]}]}],
            "animation_data": [{"name": name, "mov_data": moves}],
            "texture_data": [{"name": name + "_body", "width": width, "height": height, "pX": 0.5, "pY": 0}]}
    return (json.dumps(data, indent=1, sort_keys=True) + "\n").encode()


def language_package(existing, text_keys):
    """The package with the modules' texts: a (key, text) pair writes the text; a key alone says that a module
    shows it, and takes the text a pair or the package gives it (a key with neither fails: a text is written in
    words, never made from its key). The package's other entries stay as written, in order, each key once."""
    package = json.loads(existing)
    texts = {}
    for key, text in (key for key in text_keys if not isinstance(key, str)):
        if texts.setdefault(key, text) != text:
            sys.exit("%s has two texts: %r and %r" % (key, texts[key], text))
    written = {entry["key"] for entry in package["dictionary"]}
    untold = sorted({key for key in text_keys if isinstance(key, str)} - set(texts) - written)
    if untold:
        sys.exit("keys without a text (give each as a (key, text) pair): " + ", ".join(untold))
    kept, seen = [], set()
    for entry in package["dictionary"]:
        if entry["key"] in seen:
            continue  # a key written twice (two branches adding it) keeps its first place and one text
        seen.add(entry["key"])
        entry["value"] = texts.pop(entry["key"], entry["value"])
        kept.append(entry)
    package["dictionary"] = kept + [{"key": key, "value": value} for key, value in texts.items()]
    entries = ",\n".join("        " + json.dumps(entry, ensure_ascii=False) for entry in package["dictionary"])
    return ('{\n    "dictionary": [\n' + entries + "\n    ]\n}\n").encode()


def merged_table(existing, key, rows):
    """The JSON table's text with each row replacing the one of its key, or appended; one row a line."""
    items = json.loads(existing)["Items"] if existing is not None else []
    wanted = {row[key]: row for row in rows}
    items = [wanted.pop(item[key], item) for item in items] + [row for row in rows if row[key] in wanted]
    lines = ",\n".join("  " + json.dumps(item, ensure_ascii=False) for item in items)
    return ('{\n "Items": [\n' + lines + "\n ]\n}\n").encode()


# Stems of the pictures of figures, and the shape each is drawn as (tools/standin_shapes.py).
FIGURES = [
    (re.compile(r"(^|_)(general_\d+(ico\d?|avatar)|general_\d+_ico|hero\d+ico)$"), ("general",)),
    (re.compile(r"(^|_)soldier_\d+$"), ("soldier", "sword")),
    (re.compile(r"^(boy|avatar_boy|boy_avatar(_ico)?|boy_ico\d?)$"), ("head", "boy")),
    (re.compile(r"^(girl|avatar_girl|girl_avatar(_ico)?|girl_ico\d?)$"), ("head", "girl")),
    (re.compile(r"(^|_)(empty_)?city$"), ("keep",)),
]


# Stems of the pictures drawn over another to frame it (a cell's quality border, a chosen cell's focus, a
# quality's colour laid over an item's picture): a ring round a clear middle.
FRAME = re.compile(r"(^|_)(border(_big)?|focus)$|^(equip_quality|quality_frame)_\d+$|^(white|green|blue|purple|orange|red)$")


def figure_of(stem):
    """The shape a figure's picture is drawn as, or None for a picture of no figure."""
    return next((shape for pattern, shape in FIGURES if pattern.search(stem.lower())), None)


def caption_of(name):
    """A button's words from its widget's name: "Button_Random_Name" reads "Random Name"; "" when no word is left."""
    words = [word for word in re.split(r"_|(?<=[a-z])(?=[A-Z])", name)
             if word and word.lower() not in ("button", "btn") and not word.isdigit()]
    return " ".join(words)


def layout_widgets(widgets, folder):
    """Every widget (class, name, own keys) of a layout's list, its children after it, with its images' paths under res/."""
    for classname, name, _, _, own in widgets:
        images = {key: folder + "/" + value for key, value in own.items() if key.endswith("Data") and value}
        yield classname, name, own, images
        yield from layout_widgets(own.get("children", []), folder)


def worded_by_child(own):
    """Whether a button's words are a child of its own at its centre (its caption image, or a label the code
    fills), so its name is no caption: drawn on the button too, the name would show round or under them."""
    return any(classname in ("ImageView", "Label") and (x, y) == (0, 0) and "caption" not in own
               for classname, _, x, y, _ in own.get("children", []))


def button_captions(modules):
    """{path: [caption of each button showing it, in the layouts' order]} of the buttons' pictures (a widget's
    "caption", else the words of its name; "" for a button worded by a child of its own or by nothing, whose
    picture then shows no words: another button's caption on it would peek out round that child)."""
    captions = {}
    for module in modules:
        for path, _, _, widgets in getattr(module, "LAYOUTS", []):
            for classname, name, own, images in layout_widgets(widgets, os.path.dirname(path)):
                if classname != "Button":
                    continue
                caption = "" if worded_by_child(own) else own.get("caption", caption_of(name))
                for key in ("normalData", "pressedData", "disabledData"):
                    if key in images and caption not in captions.setdefault(images[key], []):
                        captions[images[key]].append(caption)
    return captions


def drawn_texts(modules):
    """What the images show in place of their names: {path: (first character, cell width, cell height)} of the
    atlases the layouts' LabelAtlas widgets and the modules' ATLASES name, {path: caption} of the pictures of
    buttons that all read the same, and the set of pictures that buttons of different captions share: those
    carry no caption, each button its own as its title (see titled_widgets)."""
    atlases = {}
    for module in modules:
        for path, first, width, height in getattr(module, "ATLASES", []):
            atlases[path] = (first, width, height)
        for path, _, _, widgets in getattr(module, "LAYOUTS", []):
            for classname, name, own, images in layout_widgets(widgets, os.path.dirname(path)):
                if classname == "LabelAtlas" and "charMapFileData" in images:
                    atlases[images["charMapFileData"]] = (own.get("startCharMap", "0"), own["itemWidth"],
                                                          own["itemHeight"])
    captions = button_captions(modules)
    return (atlases, {path: shown[0] for path, shown in captions.items() if len(shown) == 1},
            {path for path, shown in captions.items() if len(shown) > 1})


def titled_widgets(widgets, folder, shared, pictures):
    """The layout's widgets with a title on each button whose picture is shared (see drawn_texts): its caption,
    sized to the picture {path: (width, height, colour)} and in an ink that reads on it."""
    titled = []
    for classname, name, x, y, own in widgets:
        own = dict(own)
        if "children" in own:
            own["children"] = titled_widgets(own["children"], folder, shared, pictures)
        normal = folder + "/" + own.get("normalData", "")
        if classname == "Button" and normal in shared and "text" not in own and not worded_by_child(own):
            caption = own.get("caption", caption_of(name))
            width, height, colour = pictures.get(normal, (0, 40, (0, 0, 0)))
            ink = ink_on(colour)
            own.update({"text": caption[:1].upper() + caption[1:], "fontSize": max(12, min(26, height * 2 // 5)),
                        "textColorR": ink[0], "textColorG": ink[1], "textColorB": ink[2]})
        titled.append((classname, name, x, y, own))
    return titled


def atlas_png(width, height, ink, first, cell_width, cell_height):
    """A character map: cells of cell_width x cell_height, left to right from `first` on, each
    character drawn in `ink` on clear ground."""
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for cell in range(width // cell_width):
        glyph = [[(0, 0, 0, 0)] * cell_width for _ in range(cell_height)]
        draw_name(glyph, cell_width, cell_height, chr(ord(first) + cell), ink + (255,))
        for y in range(min(cell_height, height)):
            pixels[y][cell * cell_width:(cell + 1) * cell_width] = glyph[y]
    return encode_png(pixels)


def features():
    """The feature modules of tools/standin, by name."""
    package = importlib.import_module(FEATURES)
    names = sorted(info.name for info in pkgutil.iter_modules(package.__path__))
    return [importlib.import_module("%s.%s" % (FEATURES, name)) for name in names]


@functools.cache
def drawn():
    """The files the feature lists alone make, as {path under res/: bytes or Png}, with the table rows
    ({table: [(key, rows)]}) and the language package's keys they add: drawn once a process, however
    many folders it writes or checks. Fails on a path outside the folders or written twice."""
    files, writers = {}, {}

    def add(module, path, data):
        if not any(path.startswith(folder + "/") for folder in STANDIN_FOLDERS) and not STANDIN_TOP_FILES.match(path):
            sys.exit("%s: %s is outside the stand-in folders %s and files %s"
                     % (module.__name__, path, ", ".join(STANDIN_FOLDERS), STANDIN_TOP_FILES.pattern))
        if path in writers:
            sys.exit("%s and %s both write %s" % (writers[path], module.__name__, path))
        writers[path] = module.__name__
        files[path] = data

    text_keys, table_rows, words = [], {}, {}
    modules = features()
    atlases, captions, shared = drawn_texts(modules)
    pictures = {}
    for module in modules:
        for path, width, height, colour, *text in getattr(module, "IMAGES", []):
            stem = os.path.splitext(os.path.basename(path))[0]
            colour = colour or colour_of(stem)
            pictures[path] = (width, height, colour)
            if path in atlases:
                add(module, path, atlas_png(width, height, colour, *atlases[path]))
            elif text and isinstance(text[0], tuple):  # a shape, and the word along its top if one follows
                add(module, path, figure_png(width, height, colour, *text[:2]))
                words[path] = figure_words(width, height, text[1] if len(text) > 1 else "")
            elif text and isinstance(text[0], list):
                add(module, path, captioned_png(width, height, colour, text[0]))
                words[path] = caption_words(width, height, text[0])
            elif figure_of(stem):
                add(module, path, figure_png(width, height, colour, figure_of(stem), text[0] if text else ""))
                words[path] = figure_words(width, height, text[0] if text else "")
            elif FRAME.search(stem.lower()) and not (text and text[0].strip()):
                add(module, path, frame_png(width, height, colour))
            elif GOODS_ICON.match(path) and text:
                add(module, path, goods_png(width, height, colour, text[0]))
                words[path] = goods_words(width, height, text[0])
            elif text or path in captions:
                add(module, path, png(width, height, colour, text[0] if text else captions[path]))
                words[path] = name_words(width, height, text[0] if text else captions[path])
            else:  # a picture of no words (a shared button's: each button's title is its caption) is its colour
                add(module, path, png(width, height, colour, ""))
    for module in modules:
        for path, size, background, widgets in getattr(module, "LAYOUTS", []):
            add(module, path, layout(size, background, titled_widgets(widgets, os.path.dirname(path), shared,
                                                                      pictures)))
        for path, name, movements in getattr(module, "ARMATURES", []):
            add(module, path, armature(name, movements))
        for path, name, movements, (width, height, *look) in getattr(module, "DRAWN_ARMATURES", []):
            stem = os.path.splitext(path)[0] + "0"
            add(module, path, drawn_armature(name, movements, (width, height), os.path.basename(stem) + ".plist"))
            add(module, stem + ".plist", sheet(stem + ".png", [(name + "_body.png", width, height)]))
            add(module, stem + ".png", sheet_png([(name + "_body", width, height, *look)]))
        for path, frames in getattr(module, "SHEETS", []):
            stem = os.path.splitext(path)[0]
            add(module, path, sheet(stem + ".png", [(name + ".png", w, h) for name, w, h, *_ in frames]))
            add(module, stem + ".png", sheet_png(frames))
        for path, rows, *captions in getattr(module, "PIXEL_IMAGES", []):
            add(module, path, encode_png(captioned_rows([row[:] for row in rows], *captions) if captions else rows))
            words[path] = caption_words(len(rows[0]), len(rows), captions[0]) if captions else []
        for path in getattr(module, "SOUNDS", []):
            add(module, path, silent_mp3())
        for path, text in getattr(module, "TEXT_FILES", []):
            add(module, path, text.encode())
        for path, key, rows in getattr(module, "TABLE_ROWS", []):
            table_rows.setdefault(path, []).append((key, rows))
        text_keys += getattr(module, "TEXT_KEYS", [])
    add(sys.modules[__name__], WORDS_TABLE, words_table(words))
    return files, table_rows, text_keys


def words_table(words):
    """The table of the pictures' words (see WORDS_TABLE), a picture a line; pictures of no word left out."""
    lines = ",\n".join(" %s: %s" % (json.dumps(path), json.dumps(boxes)) for path, boxes in sorted(words.items())
                       if boxes)
    return ("{\n" + lines + "\n}\n").encode()


def outputs(root):
    """Every stand-in file as {path under res/: bytes or Png}: the drawn ones, and the tables and
    language package of root with the features' rows and keys merged in."""
    drawn_files, table_rows, text_keys = drawn()
    files = dict(drawn_files)
    for path, parts in table_rows.items():
        full = os.path.join(root, path)
        table = open(full, "rb").read() if os.path.exists(full) else None
        for key, rows in parts:
            table = merged_table(table, key, rows)
        files[path] = table
    with open(os.path.join(root, LANGUAGE_PACKAGE), "rb") as existing:
        files[LANGUAGE_PACKAGE] = language_package(existing.read(), text_keys)
    return files


# A process that checks one folder again and again (the tests) decompresses each PNG once.
@functools.lru_cache(maxsize=None)
def png_content(data):
    """A PNG's chunks with the image data decompressed, or None when the bytes are no PNG."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    chunks, pixels, at = [], b"", 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IDAT":
            pixels += body
        else:
            chunks.append((kind, body))
        at += 12 + length
    try:
        return tuple(chunks), zlib.decompress(pixels)
    except zlib.error:
        return None


def same(current, wanted):
    if current is None:
        return False
    if isinstance(wanted, Png):
        return png_content(current) == wanted.content()
    return current == wanted


def stale_files(root, files):
    """Files under the stand-in folders that no feature writes."""
    found = []
    for folder in STANDIN_FOLDERS:
        for parent, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                path = os.path.relpath(os.path.join(parent, name), root).replace(os.sep, "/")
                if path not in files:
                    found.append(path)
    found += [name for name in os.listdir(root) if STANDIN_TOP_FILES.match(name) and name not in files]
    return sorted(found)


def main(argv=None):
    """The command line's run (argv: its arguments, sys.argv's by default); the exit status."""
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with res/ instead of writing it")
    parser.add_argument("--res", default=ROOT, help="the resource folder (default: the checkout's res/)")
    args = parser.parse_args(argv)
    root = args.res
    files = outputs(root)
    differing = []
    for path, data in sorted(files.items()):
        full = os.path.join(root, path)
        current = open(full, "rb").read() if os.path.exists(full) else None
        if same(current, data):
            continue
        if args.check:
            differing.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(data.data() if isinstance(data, Png) else data)
    stale = stale_files(root, files)
    for path in differing:
        state = "differs from what" if os.path.exists(os.path.join(root, path)) else "is missing, which"
        print(f"res/{path} {state} tools/make_standin_res.py writes", file=sys.stderr)
    for path in stale:
        if args.check:
            print(f"res/{path} is written by no module of tools/standin/ (remove it, or add it there)",
                  file=sys.stderr)
        else:
            os.remove(os.path.join(root, path))
            print(f"removed res/{path}: no module of tools/standin/ writes it")
    return 1 if args.check and (differing or stale) else 0


if __name__ == "__main__":
    sys.exit(main())
