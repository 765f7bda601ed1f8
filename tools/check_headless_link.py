#!/usr/bin/python3
"""Checks which shared libraries programs are linked to.

    check_headless_link.py --headless PROGRAM ... [--drawing PROGRAM ...]

Each --headless program must need no GL, EGL, window-system or audio
library (its dynamic section names none); each --drawing program must need
a GL library, which shows that the check sees one where it is linked.
"""

import argparse
import re
import subprocess
import sys

# Shared libraries of GL, windows and sound, by their file names.
FORBIDDEN = re.compile(r"^lib(GL|GLESv\d|EGL|OpenGL|glfw|X11|xcb|wayland-\w+|openal|vorbis\w*|ogg|mpg123|sndfile)\.so")
GL = re.compile(r"^lib(GL|GLESv\d|EGL|OpenGL)\.so")


def needed(program):
    """The shared libraries a program's dynamic section names."""
    dynamic = subprocess.run(["readelf", "--dynamic", "--wide", program], check=True, capture_output=True,
                             text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--headless", nargs="+", default=[], metavar="PROGRAM")
    parser.add_argument("--drawing", nargs="*", default=[], metavar="PROGRAM")
    args = parser.parse_args(argv[1:])
    ok = True
    for program in args.headless:
        linked = [name for name in needed(program) if FORBIDDEN.match(name)]
        if linked:
            print(f"{program} is linked to {', '.join(linked)}")
            ok = False
    for program in args.drawing:
        if not any(GL.match(name) for name in needed(program)):
            print(f"{program} names no GL library: the check would not see one")
            ok = False
    if ok:
        print(f"{len(args.headless)} headless programs link no GL, window or audio library")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
