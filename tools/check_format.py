#!/usr/bin/python3
"""Checks that the tracked C and C++ sources are formatted as .clang-format says.

    check_format.py [ROOT]       check the tree at ROOT (default: this repository)
    check_format.py --self-test  check this tree, then a copy of one source with a
                                 misformatted line planted, which must fail
    check_format.py --help       this text

The sources are the .h, .cpp and .c files git tracks (every file under the
source folders where ROOT is no checkout). Each file that clang-format would
change is printed; `clang-format -i FILE` mends it.
"""

import os
import shutil
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".cpp", ".c")
SOURCE_ROOTS = ("vela", "VelaAudio", "extensions", "Classes", "app", "tests", "bench", "tools")
# Files per clang-format run: well under the command-line limit.
BATCH = 200


def tracked_sources(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *("*" + s for s in SOURCE_SUFFIXES)],
                                capture_output=True, check=True).stdout
        return sorted(f for f in listed.decode("utf-8").split("\0") if f)
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def unformatted(root, sources):
    """The sources clang-format would change, or None when it cannot run."""
    changed = set()
    for start in range(0, len(sources), BATCH):
        batch = sources[start:start + BATCH]
        try:
            result = subprocess.run(["clang-format", "--dry-run", "--style=file", *batch],
                                    cwd=root, capture_output=True, text=True)
        except OSError:
            print("clang-format is not installed (Debian package clang-format)")
            return None
        if result.returncode != 0:
            print(result.stderr.strip())
            return None
        for line in result.stderr.splitlines():
            if ": warning: code should be clang-formatted" in line:
                changed.add(line.split(":", 1)[0])
    return sorted(changed)


def check(root):
    listed = tracked_sources(root)
    if not listed:
        # A mistyped root would otherwise pass: nothing read, nothing found.
        print(f"{root}: no sources to check")
        return False
    changed = unformatted(root, listed)
    if changed is None:
        return False
    for f in changed:
        print(f"{f}: not formatted (clang-format -i {f})")
    return not changed


def self_test(root):
    if not check(root):
        return False
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(os.path.join(root, ".clang-format"), scratch)
        planted = os.path.join(scratch, "vela", "Planted.cpp")
        os.makedirs(os.path.dirname(planted))
        shutil.copy(os.path.join(root, "vela", "VLScheduler.cpp"), planted)
        with open(planted, "a", encoding="utf-8") as f:
            f.write("int   planted( int a ){return a;}\n")
        result = subprocess.run([sys.executable, __file__, scratch], capture_output=True, text=True)
        if result.returncode == 0 or "Planted.cpp" not in result.stdout:
            print("self-test: the planted misformatted line was not reported")
            return False
    print("self-test: the planted misformatted line was reported")
    return True


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if argv[1:2] in (["--help"], ["-h"]):
        print(__doc__.strip())
        return 0
    if argv[1:2] == ["--self-test"]:
        return 0 if self_test(here) else 1
    return 0 if check(argv[1] if len(argv) > 1 else here) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
