#!/usr/bin/python3
"""Scrambles or descrambles shipped data files in place (the same call does both).

    scramble_data.py [--password HEX] FILE...

The scramble is the client's repeating-key XOR with the build setting
GAME_DATA_SCRAMBLE_PASSWORD (Classes/utils/CMakeLists.txt); the default here
is that setting's default. Descramble a file to edit it, then scramble it again.
"""

import os
import re
import sys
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


def main(argv):
    password = default_password()
    if len(argv) > 1 and argv[0] == "--password":
        password, argv = argv[1], argv[2:]
    if not argv:
        raise SystemExit(__doc__)
    if not password or not password.isascii():
        raise SystemExit("the password must be non-empty ASCII")
    for name in argv:
        with open(name, "rb") as f:
            data = f.read()
        # Written beside the file and renamed over it: a failure leaves the original.
        folder = os.path.dirname(os.path.abspath(name))
        with tempfile.NamedTemporaryFile("wb", dir=folder, delete=False) as out:
            out.write(toggle(data, password))
        os.chmod(out.name, os.stat(name).st_mode)
        os.replace(out.name, name)


if __name__ == "__main__":
    main(sys.argv[1:])
