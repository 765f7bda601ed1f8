#!/usr/bin/env python3
"""A contact sheet of the screens: every golden picture of tests/goldens, by feature, in one HTML file.

    tools/make_gallery.py [--goldens DIR] [--day DIR] [--out FILE]   (make gallery)

After the goldens come the player's day's shots, in the order they were taken: those the day's client test
(ClientTest.ANewPlayersDay...) left in the day/ folder of the build tree it ran in last (--day "" for none).

The pictures are embedded, so the one file opens in any browser, anywhere.
Each shows at four times its size, pixels kept sharp, under its file's name.
"""

import argparse
import base64
import glob
import html
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

STYLE = """body { background: #222; color: #ddd; font: 13px sans-serif; margin: 16px; }
h1 { font-size: 18px; } h2 { font-size: 15px; border-bottom: 1px solid #555; margin-top: 24px; }
figure { display: inline-block; margin: 6px; vertical-align: top; }
img { image-rendering: pixelated; width: 640px; background: #000; }
figcaption { text-align: center; }"""


def pictures(goldens):
    """(folder under goldens, [(name, path)]) for each folder holding pictures, in name order."""
    for folder, _, names in sorted(os.walk(goldens)):
        shown = sorted(name for name in names if name.endswith(".png"))
        if shown:
            yield os.path.relpath(folder, goldens), [(name, os.path.join(folder, name)) for name in shown]


def newest_day(root):
    """The day/ folder of the build tree whose day test ran last, or None."""
    folders = glob.glob(os.path.join(root, "build", "*", "day"))
    return max(folders, key=os.path.getmtime) if folders else None


def day_pictures(day):
    """[(name, path)] of the day's shots, in the order they were written."""
    paths = [os.path.join(day, name) for name in os.listdir(day) if name.endswith(".png")]
    return [(os.path.basename(path), path) for path in sorted(paths, key=lambda path: (os.path.getmtime(path), path))]


def figure(name, path):
    with open(path, "rb") as picture:
        data = base64.b64encode(picture.read()).decode("ascii")
    label = html.escape(name[:-len(".png")])
    return '<figure><img src="data:image/png;base64,%s" alt="%s"><figcaption>%s</figcaption></figure>' % (
        data, label, label)


def sheet(goldens, day=None):
    """The contact sheet's HTML, and how many pictures it holds."""
    parts, count = [], 0
    sections = list(pictures(goldens))
    if day:
        sections.append(("the player's day", day_pictures(day)))
    for feature, shown in sections:
        parts.append("<h2>%s</h2>" % html.escape(feature))
        parts.extend(figure(name, path) for name, path in shown)
        count += len(shown)
    page = ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>The screens</title><style>%s</style>'
            '</head><body><h1>The screens: %d pictures of the view tests</h1>\n%s\n</body></html>\n') % (
                STYLE, count, "\n".join(parts))
    return page, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--goldens", default=os.path.join(ROOT, "tests", "goldens"))
    parser.add_argument("--day", default=newest_day(ROOT))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "gallery.html"))
    args = parser.parse_args()
    for folder in (args.goldens, args.day):
        if folder and not os.path.isdir(folder):
            print("make_gallery: no folder %s" % folder, file=sys.stderr)
            return 1
    page, count = sheet(args.goldens, args.day)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    written = args.out + ".part"
    with open(written, "w", encoding="utf-8") as out:
        out.write(page)
    os.replace(written, args.out)
    print("make_gallery: %d pictures in %s" % (count, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
