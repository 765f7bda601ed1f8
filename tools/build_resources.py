#!/usr/bin/python3
"""Writes the program's resource folder from res/ in one step.

    build_resources.py --from res --to BUILD/app/res --stamp FILE [--password HEX]

Every file of res/ is copied to the folder, but the data files the program
reads through its data-file reader (the tables, the configuration, the
language packages and the scripts: DATA_FILES), which are written scrambled
with --password when it is given. A file whose copy already has its size and
time is left alone, so a build after an edit writes the edited files alone;
a file that left res/ leaves the folder. The stamp names the scramble the
folder was written with: another one rewrites every data file.
"""

import argparse
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scramble_data  # noqa: E402

DATA_FILES = re.compile(r"^(dbc|battle/config|config|Language)/|\.lua$")


def files_of(folder):
    found = set()
    for parent, _, names in os.walk(folder):
        found.update(os.path.relpath(os.path.join(parent, name), folder) for name in names)
    return found


def is_current(source, target):
    if not os.path.isfile(target):
        return False
    a, b = os.stat(source), os.stat(target)
    return a.st_size == b.st_size and a.st_mtime_ns == b.st_mtime_ns


def write(source, target, password):
    if password is None:
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
    else:
        scramble_data.write_toggled(source, target, password)
    # The copy takes its source's time: a later build sees it is current.
    stat = os.stat(source)
    os.utime(target, ns=(stat.st_atime_ns, stat.st_mtime_ns))


def build(source_folder, folder, stamp, password):
    setting = f"scrambled with {password}\n" if password else "plain\n"
    previous = None
    if os.path.isfile(stamp):
        with open(stamp, encoding="utf-8") as text:
            previous = text.read()
    written = 0
    sources = files_of(source_folder)
    for name in sorted(sources):
        source, target = os.path.join(source_folder, name), os.path.join(folder, name)
        data = DATA_FILES.search(name.replace(os.sep, "/")) is not None
        if is_current(source, target) and (previous == setting or not data):
            continue
        write(source, target, password if data else None)
        written += 1
    stale = files_of(folder) - sources if os.path.isdir(folder) else set()
    for name in stale:
        os.remove(os.path.join(folder, name))
    with open(stamp, "w", encoding="utf-8") as text:
        text.write(setting)
    return written, len(stale)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="source", required=True, help="the editable resources (res/)")
    parser.add_argument("--to", dest="folder", required=True, help="the program's resource folder")
    parser.add_argument("--stamp", required=True, help="the file that records how the folder was written")
    parser.add_argument("--password", help="scramble the data files with this password (ASCII)")
    args = parser.parse_args()
    if args.password is not None and (not args.password or not args.password.isascii()):
        parser.error("the password must be non-empty ASCII")
    written, removed = build(args.source, args.folder, args.stamp, args.password)
    print(f"resources: {written} written, {removed} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
