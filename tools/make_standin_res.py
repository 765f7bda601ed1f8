#!/usr/bin/python3
"""Writes the stand-in resources of the built views into res/.

We have no art: every image a view names is a solid colour of its own
(picked from its name, or given below) with its name drawn on it where it
fits, so a screenshot says what is where; every layout holds exactly the
widgets its view looks up, each with a stand-in image; every armature has
one bone and the movements its users play. The output is a
function of this file alone (no time stamps, a fixed compression level).

    tools/make_standin_res.py            # writes res/
    tools/make_standin_res.py --check    # fails when res/ differs from what it would write
"""

import argparse
import hashlib
import json
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

# (path under res/, width, height, colour or None for one picked from the name).
IMAGES = [
    ("ui/alert_box/panel.png", 600, 340, (70, 80, 110)),
    ("ui/alert_box/button_close.png", 64, 64, (200, 120, 40)),
    ("ui/common/button/green_normal_btn.png", 200, 72, (40, 150, 60)),
    ("ui/common/button/green_down_btn.png", 200, 72, (20, 100, 40)),
    ("ui/common/button/red_normal_btn.png", 200, 72, (170, 50, 50)),
    ("ui/common/button/red_down_btn.png", 200, 72, (120, 30, 30)),
    ("ui/common/text_img/text_confirm.png", 120, 40, (230, 230, 230)),
    ("ui/common/text_img/text_cancel.png", 120, 40, (200, 200, 200)),
    ("ui/common/text_img/retry.png", 120, 40, (210, 230, 250)),
    ("ui/common/image/seperate_line.png", 1280, 4, (240, 200, 90)),
    ("ui/common/image/tiled_base.png", 64, 56, (30, 40, 70)),
    ("Common/base.png", 420, 120, (60, 60, 60)),
    ("Common/rotation_halo.png", 64, 64, (90, 200, 230)),
    ("Common/icon_label_base.png", 140, 47, (50, 50, 80)),
    ("ui/common/ico/gold.png", 40, 40, (240, 200, 40)),
    ("ui/common/ico/money.png", 40, 40, (200, 200, 220)),
    ("ui/common/ico/fight_power.png", 40, 40, (220, 80, 40)),
    ("ui/common/ico/prestige.png", 40, 40, (150, 90, 200)),
    ("ui/common/button/button_return_normal.png", 120, 100, (120, 60, 160)),
    ("ui/common/button/button_return_press.png", 120, 100, (80, 40, 110)),
    # A PNG under the name the panels ask for: the image decoder goes by the
    # bytes, and a stand-in needs no photograph's compression.
    ("ui_background/hall_bg.jpg", 1280, 720, (40, 90, 70)),
]

# A layout: its file, its size, and its widgets (class, name, x, y, own keys).
LAYOUTS = [
    ("ui/alert_box.json", (600, 340), "alert_box/panel.png", [
        ("Label", "TextArea", 300, 200, {"text": "TextArea", "fontSize": 30, "areaWidth": 520, "areaHeight": 160,
                                          "hAlignment": 1, "vAlignment": 1}),
        ("Button", "button_close", 568, 308, {"normalData": "alert_box/button_close.png",
                                              "pressedData": "alert_box/button_close.png"}),
    ]),
]

# An armature: its file, its name, and its movements (name, frames, looping),
# each moving the one bone "body" across its frames.
ARMATURES = [
    ("Animation/shouzhichubeng/shouzhichubeng.ExportJson", "shouzhichubeng", [("tap", 10, False)]),
]

# The language package's stand-in texts: each its own key.
TEXT_KEYS = ["WAIT_SERVER_DATA", "RECONNECT_SERVER", "SERVER_CONNECT_FAILED"]
LANGUAGE_PACKAGE = "Language/ChineseTraditional.json"

# A 3 x 5 pixel font: each glyph is five rows of three bits, top row first.
FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "-": "000000111000000", ".": "000000000000010", "": "000000000000000",
}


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


def draw_name(pixels, width, height, text, ink):
    """The text in the 3 x 5 font, as large as fits, centred; cut short when even the smallest does not."""
    text = "".join(c if c in FONT else " " for c in text.upper())
    scale = min((width - 2) // max(1, 4 * len(text) - 1), (height - 2) // 5, 6)
    if scale < 1:
        scale = 1
        text = text[: max(0, (width - 1) // 4)]
        if height < 5:
            return
    text_width = (4 * len(text) - 1) * scale
    left = (width - text_width) // 2
    top = (height - 5 * scale) // 2
    for index, char in enumerate(text):
        glyph = FONT[char]
        for row in range(5):
            for col in range(3):
                if glyph[row * 3 + col] == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            x = left + (index * 4 + col) * scale + dx
                            y = top + row * scale + dy
                            if 0 <= x < width and 0 <= y < height:
                                pixels[y][x] = ink


def png(width, height, colour, label):
    pixels = [[colour] * width for _ in range(height)]
    ink = (0, 0, 0) if sum(colour) > 3 * 128 else (255, 255, 255)
    draw_name(pixels, width, height, label, ink)
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def texture(path):
    return {"path": path, "plistFile": "", "resourceType": 0}


def widget(classname, name, x, y, own, tag):
    options = {"name": name, "tag": tag, "x": x, "y": y, "visible": True, "touchAble": classname == "Button",
               "anchorPointX": 0.5, "anchorPointY": 0.5, "ZOrder": tag, "scaleX": 1, "scaleY": 1}
    for key, value in own.items():
        options[key] = texture(value) if key.endswith("Data") else value
    return {"classname": classname, "options": options, "children": []}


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


def armature(name, movements):
    moves = [{"name": move, "dr": frames, "to": 0, "drTW": frames, "lp": loop, "mov_bone_data": [
        {"name": "body", "frame_data": [{"fi": 0, "dI": -1}, {"fi": frames - 1, "dI": -1, "x": 4}]}]}
        for move, frames, loop in movements]
    data = {"content_scale": 1.0,
            "armature_data": [{"name": name, "version": 1.1, "bone_data": [{"name": "body", "parent": ""}]}],
            "animation_data": [{"name": name, "mov_data": moves}], "texture_data": []}
    return (json.dumps(data, indent=1, sort_keys=True) + "\n").encode()


def language_package(existing):
    package = json.loads(existing)
    known = {entry["key"] for entry in package["dictionary"]}
    package["dictionary"] += [{"key": key, "value": key} for key in TEXT_KEYS if key not in known]
    entries = ",\n".join("        " + json.dumps(entry, ensure_ascii=False) for entry in package["dictionary"])
    return ('{\n    "dictionary": [\n' + entries + "\n    ]\n}\n").encode()


def outputs():
    files = {}
    for path, width, height, colour in IMAGES:
        stem = os.path.splitext(os.path.basename(path))[0]
        files[path] = png(width, height, colour or colour_of(stem), stem)
    for path, size, background, widgets in LAYOUTS:
        files[path] = layout(size, background, widgets)
    for path, name, movements in ARMATURES:
        files[path] = armature(name, movements)
    with open(os.path.join(ROOT, LANGUAGE_PACKAGE), "rb") as existing:
        files[LANGUAGE_PACKAGE] = language_package(existing.read())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with res/ instead of writing it")
    args = parser.parse_args()
    stale = []
    for path, data in sorted(outputs().items()):
        full = os.path.join(ROOT, path)
        current = open(full, "rb").read() if os.path.exists(full) else None
        if current == data:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(data)
    for path in stale:
        print(f"res/{path} differs from what tools/make_standin_res.py writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
