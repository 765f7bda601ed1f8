#!/usr/bin/python3
"""Checks that includes run only downward through the layers of cmake/layers.txt.

    check_layers.py [ROOT]     check the tree at ROOT (default: this repository)
    check_layers.py --self-test
                               check this tree, then a copy of it with an upward
                               include planted, which must fail

Every quoted include of every source in a layer is resolved the way the
compiler would (the including file's folder, then the include roots of the
libraries) and must land in the same layer or one listed before it. Every
entry of the table must exist, and every source under the layered folders
must belong to a layer, so that a new folder cannot be left out unnoticed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".cpp", ".c")
# Include roots, as the libraries' include directories give them.
INCLUDE_ROOTS = ("vela", ".", "extensions", "Classes")
# Folders whose every source must sit in some layer.
LAYERED_ROOTS = ("vela", "extensions", "Classes", "app")
# Quoted and angle includes, with or without a space before the name.
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(root):
    """[(name, [entry, ...])] in table order."""
    layers = []
    with open(os.path.join(root, "cmake", "layers.txt"), encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            text = line.split("#", 1)[0].rstrip()
            if not text:
                continue
            if not text[0].isspace():
                if not text.endswith(":"):
                    raise SystemExit(f"layers.txt:{number}: expected 'name:'")
                layers.append((text[:-1].strip(), []))
            elif not layers:
                raise SystemExit(f"layers.txt:{number}: entry before the first layer")
            else:
                layers[-1][1].append(text.strip())
    return layers


def entry_files(root, entry):
    """The sources an entry names: a folder's own files or one file pair."""
    path = os.path.join(root, entry)
    if os.path.isdir(path):
        return [os.path.join(entry, f) for f in sorted(os.listdir(path)) if f.endswith(SOURCE_SUFFIXES)]
    return [entry + s for s in SOURCE_SUFFIXES if os.path.isfile(path + s)]


def assign_layers(root, layers):
    """{file: layer index}; file entries take precedence over folder entries."""
    owner, errors = {}, []
    folder_entries, file_entries = [], []
    for index, (name, entries) in enumerate(layers):
        for entry in entries:
            files = entry_files(root, entry)
            if not files:
                errors.append(f"layer {name}: entry '{entry}' names no folder or source file")
            is_folder = os.path.isdir(os.path.join(root, entry))
            (folder_entries if is_folder else file_entries).append((index, files))
    for index, files in folder_entries + file_entries:
        for f in files:
            owner[f] = index
    return owner, errors


def unlayered_sources(root, owner):
    missing = []
    for top in LAYERED_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), root)
                if f.endswith(SOURCE_SUFFIXES) and rel not in owner:
                    missing.append(rel)
    return sorted(missing)


def resolve(root, including, name, quoted):
    # Angle includes are looked up on the include path only.
    bases = ((os.path.dirname(including),) if quoted else ()) + INCLUDE_ROOTS
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None  # a system or generated header


def upward_includes(root, layers, owner):
    found = []
    for source, index in sorted(owner.items()):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                target = resolve(root, source, match.group(2), match.group(1) == '"') if match else None
                if target in owner and owner[target] > index:
                    found.append(f"{source}:{number}: includes {target} "
                                 f"({layers[owner[target]][0]} is above {layers[index][0]})")
    return found


def check(root):
    layers = read_layers(root)
    owner, errors = assign_layers(root, layers)
    errors += [f"{f}: in no layer of cmake/layers.txt" for f in unlayered_sources(root, owner)]
    errors += upward_includes(root, layers, owner)
    for line in errors:
        print(line)
    return not errors


def self_test(root):
    if not check(root):
        return False
    with tempfile.TemporaryDirectory() as scratch:
        # Only what the check reads: the layered folders and the table.
        copy = os.path.join(scratch, "tree")
        for top in LAYERED_ROOTS:
            shutil.copytree(os.path.join(root, top), os.path.join(copy, top))
        os.makedirs(os.path.join(copy, "cmake"))
        shutil.copy(os.path.join(root, "cmake", "layers.txt"), os.path.join(copy, "cmake"))
        planted = os.path.join(copy, "vela", "textures", "VLTexture2D.cpp")
        with open(planted, "a", encoding="utf-8") as f:
            f.write('#include "VLDirector.h"\n')
        result = subprocess.run([sys.executable, __file__, copy], capture_output=True, text=True)
        if result.returncode == 0 or "VLTexture2D.cpp" not in result.stdout:
            print("self-test: the planted upward include was not reported")
            return False
    print("self-test: the planted upward include was reported")
    return True


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if argv[1:2] == ["--self-test"]:
        return 0 if self_test(here) else 1
    return 0 if check(argv[1] if len(argv) > 1 else here) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
