#!/usr/bin/env python3
"""A contact sheet of the screens, by feature, in one HTML file: the pictures the tests drew at 1280 x 720,
the goldens (160 x 90) of the screens they drew none of, and the player's day.

    make gallery            the tests drawn again into <build>/gallery, then this sheet
    tools/make_gallery.py [--goldens DIR] [--stage DIR] [--day DIR] [--out FILE]

The goldens are 160 x 90, too small to read a word of: with VELA_GALLERY_DIR set the view tests draw each
golden's scene at the design area's own size, 1280 x 720, and the client's tests (the player's day, the
README's pictures) take their shots at that size, under that folder at the golden's path (--stage: the
goldens/ folder of the build tree's gallery/ written last). A golden with no such picture shows as it is.
After them come the day's shots, in the order they were taken: those the day's client test left in the day/
folder of the build tree it ran in last (--day "" for none).

The pictures are embedded, so the one file opens in any browser, anywhere.
"""

import argparse
import base64
import glob
import html
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

STYLE = """body { background: #222; color: #ddd; font: 14px sans-serif; margin: 16px; }
h1 { font-size: 20px; } h2 { font-size: 16px; border-bottom: 1px solid #555; margin-top: 28px; }
p, li { max-width: 960px; } code { color: #fd8; }
figure { display: inline-block; margin: 8px; vertical-align: top; }
img { width: 960px; max-width: 95vw; background: #000; }
img.golden { width: 320px; image-rendering: pixelated; }
figcaption { text-align: center; }"""


def pictures(folder):
    """{(sub-folder, name): path} of the PNGs under the folder."""
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".png"):
                found[(os.path.relpath(parent, folder), name)] = os.path.join(parent, name)
    return found


def newest(pattern):
    """The folder matching the glob pattern that was written last, or None."""
    folders = [folder for folder in glob.glob(pattern) if os.path.isdir(folder)]
    return max(folders, key=os.path.getmtime) if folders else None


def day_pictures(day):
    """[(name, path)] of the day's shots, in the order they were written."""
    paths = [os.path.join(day, name) for name in os.listdir(day) if name.endswith(".png")]
    return [(os.path.basename(path), path) for path in sorted(paths, key=lambda path: (os.path.getmtime(path), path))]


def figure(name, path, golden=False):
    with open(path, "rb") as picture:
        data = base64.b64encode(picture.read()).decode("ascii")
    label = html.escape(name[:-len(".png")])
    kind = ' class="golden"' if golden else ""
    note = " (golden, 160 x 90)" if golden else ""
    return '<figure><img%s src="data:image/png;base64,%s" alt="%s"><figcaption>%s%s</figcaption></figure>' % (
        kind, data, label, label, note)


def sheet(goldens, stage=None, day=None):
    """The contact sheet's HTML, and how many pictures it holds."""
    golden, large = pictures(goldens), pictures(stage) if stage else {}
    features = sorted({folder for folder, _ in golden} | {folder for folder, _ in large})
    parts, count, drawn = [], 0, 0
    for feature in features:
        names = sorted({name for folder, name in golden if folder == feature} |
                       {name for folder, name in large if folder == feature})
        parts.append("<h2>%s</h2>" % html.escape(feature))
        for name in names:
            if (feature, name) in large:
                parts.append(figure(name, large[(feature, name)]))
                drawn += 1
            else:
                parts.append(figure(name, golden[(feature, name)], golden=True))
            count += 1
    shots = day_pictures(day) if day else []
    if shots:
        parts.append("<h2>%s</h2>" % html.escape("the player's day"))
        parts.extend(figure(name, path) for name, path in shots)
        count += len(shots)
    held = ["<li>the tests' pictures at 1280 x 720: %d%s</li>" % (
                drawn, " from <code>%s</code>" % html.escape(stage) if stage else ""),
            "<li>goldens at their 160 x 90, for the screens the tests drew none of: %d</li>" % (
                count - drawn - len(shots)),
            "<li>the player's day: %s</li>" % (
                "%d shots from <code>%s</code>" % (len(shots), html.escape(day)) if shots else
                "none; the day's client test, which <code>make gallery</code> runs, adds its shots")]
    intro = ("<p>This sheet holds:</p><ul>%s</ul><p><code>make gallery</code> draws the tests' pictures "
             "again; the goldens are under <code>tests/goldens/</code>.</p>" % "".join(held))
    page = ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>The screens</title><style>%s</style>'
            '</head><body><h1>The screens: %d pictures</h1>\n%s\n%s\n</body></html>\n') % (
                STYLE, count, intro, "\n".join(parts))
    return page, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--goldens", default=os.path.join(ROOT, "tests", "goldens"))
    parser.add_argument("--stage", default=newest(os.path.join(ROOT, "build", "*", "gallery", "goldens")))
    parser.add_argument("--day", default=newest(os.path.join(ROOT, "build", "*", "day")))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "gallery.html"))
    args = parser.parse_args()
    for folder in (args.goldens, args.stage, args.day):
        if folder and not os.path.isdir(folder):
            print("make_gallery: no folder %s" % folder, file=sys.stderr)
            return 1
    page, count = sheet(args.goldens, args.stage, args.day)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    written = args.out + ".part"
    with open(written, "w", encoding="utf-8") as out:
        out.write(page)
    os.replace(written, args.out)
    print("make_gallery: %d pictures in %s" % (count, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
