#!/usr/bin/python3
"""Scrambles or descrambles shipped data files (the same call does both).

    scramble_data.py [--password HEX] FILE...          each file in place
    scramble_data.py [--password HEX] --to OUT FILE    FILE's bytes toggled into OUT

The scramble is the client's repeating-key XOR with the build setting
GAME_DATA_SCRAMBLE_PASSWORD (Classes/utils/CMakeLists.txt); the default here
is that setting's default. res/ holds the data files plain; the build writes
them scrambled into its own resource folder with --to. In place, the tool
turns a file of a built resource folder plain to look at, and back.
"""

import argparse
import os
import re
import tempfile

DEFAULT_PASSWORD = "5A3C96E1F0B74D28A61E3F9C0D5B7284"


def toggle(data, password):
    key = password.encode("ascii")
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def default_password():
    """The build setting's default, read from its CMake file when present."""
    try:
        with open(__file__.rsplit("/tools/", 1)[0] + "/Classes/utils/CMakeLists.txt", encoding="utf-8") as f:
            found = re.search(r'GAME_DATA_SCRAMBLE_PASSWORD "([0-9A-F]{32})"', f.read())
            return found.group(1) if found else DEFAULT_PASSWORD
    except OSError:
        return DEFAULT_PASSWORD


def write_toggled(source, target, password):
    with open(source, "rb") as f:
        data = f.read()
    # Written beside the target and renamed over it: a failure leaves what was there.
    folder = os.path.dirname(os.path.abspath(target))
    os.makedirs(folder, exist_ok=True)
    with tempfile.NamedTemporaryFile("wb", dir=folder, delete=False) as out:
        out.write(toggle(data, password))
    os.chmod(out.name, os.stat(source).st_mode)
    os.replace(out.name, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--password", default=default_password(), help="the scramble password (ASCII)")
    parser.add_argument("--to", metavar="OUT", help="write the one FILE's toggled bytes to OUT")
    parser.add_argument("files", nargs="+", metavar="FILE")
    args = parser.parse_args()
    if not args.password or not args.password.isascii():
        parser.error("the password must be non-empty ASCII")
    if args.to is not None and len(args.files) != 1:
        parser.error("--to takes one FILE")
    for name in args.files:
        write_toggled(name, args.to if args.to is not None else name, args.password)


if __name__ == "__main__":
    main()
