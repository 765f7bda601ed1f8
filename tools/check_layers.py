#!/usr/bin/python3
"""Checks the program's sources against the layer graph of cmake/layers.txt.

Every source of the tree outside the folders that hold no program code
(UNLAYERED) must belong to exactly one layer of the table, and every quoted
include of a layered source must name a file of the tree on the include path
(or a header generated from one) that lies in the source's own layer or in a
layer it uses, directly or through the layers those use. A headless layer
must not reach, through any chain of includes of the tree, a header of GL,
EGL, a window system, audio or the operating system (HEADLESS_FORBIDDEN).
In a layer whose tree entry is marked "features", each folder directly under
that tree is a feature: a file of one feature may include of the others only
the features its "feature NAME: uses ..." line names. An include through a
macro names no file the check can follow and is refused (but FreeType's), and
no game file (GAME_ROOTS) includes a header of an operating system's folder.
The build runs this check before its first compile; with --cmake it also
writes each layer's include folder of links (write_include_trees), the only
folders of the tree on a compile's include path.
Every entry of the table must name something that exists and own at least
one source, and the layer table of docs/architecture.md must be the one the table gives.
"""

import argparse
import fnmatch
import os
import re
import shutil
import sys
import tempfile

TABLE = os.path.join("cmake", "layers.txt")
DOC = os.path.join("docs", "architecture.md")
# A binding input (.pkg) names the headers its generated code includes as `$#include`.
SOURCE_SUFFIXES = (".h", ".cpp", ".c", ".proto", ".pkg")
COMPILED_SUFFIXES = (".cpp", ".c")
# Include roots, in the order a name is looked up in them. The build gives
# each layer's library no folder of the tree: it gets a folder of links
# (write_include_trees) that holds, under each name these roots give it, each
# header of its layer, and the folders of the layers it uses, so an include of
# any other layer's header names no file there.
INCLUDE_ROOTS = ("vela", ".", "extensions", "extensions/Studio", "Classes", "app")
# Headers the build generates, as (suffix, suffix of the source they come
# from, the root of the generator's output): protoc writes pb/NAME.pb.h for
# Classes/service/net/pb/NAME.proto.
GENERATED = ((".pb.h", ".proto", "Classes/service/net"),)
# Top-level folders without program code; build trees (a folder holding a
# CMakeCache.txt) and hidden folders are skipped too.
UNLAYERED = ("tests", "bench", "tools", "res", "scripts", "cmake", "build", "docs")
OPTIONS = ("headless", "whole", "program")
# The option that puts a layer's tests in the test binary of a layer above it.
TESTED_WITH = re.compile(r"^tests=([A-Za-z0-9_]+)$")
HEADLESS_FORBIDDEN = re.compile(
    r"^(GL|GLES\d?|EGL|KHR|GLFW|X11|AL|vorbis|sys|linux|asm|netinet|arpa)/"
    r"|^(unistd|pthread|dlfcn|fcntl|poll|termios|dirent|mpg123|sndfile)\.h$")

FEATURE_LINE = re.compile(r"^feature\s+([A-Za-z0-9_]+)\s*:\s*(.*)$")
LAYER_LINE = re.compile(r"^([A-Za-z0-9_]+)\s*(?:\[([^\]]*)\])?\s*:\s*(.*)$")
# Quoted and angle includes, with or without a space before the name (and
# the binding inputs' `$#include`).
INCLUDE = re.compile(r'^\s*\$?#\s*include\s*([<"])([^>"]+)[>"]')
# An include that names a macro: the check cannot tell which file it is, so
# only FreeType's header macros (FT_GLYPH_H), which name its own headers, may be.
COMPUTED_INCLUDE = re.compile(r"^\s*#\s*include\s+([A-Za-z_][A-Za-z0-9_]*)")
ALLOWED_MACRO = re.compile(r"^FT_[A-Z0-9_]+_H$")
# The game's code, which reaches the operating system only through portable
# headers of the engine: no file under these includes a header of an OS
# folder (the client's own program folder, app/, may).
GAME_ROOTS = ("Classes",)
OS_FOLDERS = ("linux", "ios", "android", "win32", "mac")
DOC_HEADER = "| layer | holds | uses |"


class TableError(Exception):
    pass


class Layer:
    def __init__(self, name, options, uses, description, number):
        self.name = name
        self.number = number  # its line in the table
        self.options = options
        self.uses = uses
        self.description = description
        self.entries = []  # (kind, path, line number); kind: "file", "folder", "tree"
        self.features = None  # the tree whose folders are features, if any
        self.feature_uses = {}  # {feature: ([features it uses], line number)}


def read_table(root):
    """The layers in table order, checked for form and for a graph that only points down."""
    layers, by_name, comment = [], {}, []
    with open(os.path.join(root, TABLE), encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            where = f"{TABLE}:{number}"
            text = line.split("#", 1)[0].rstrip()
            if not text:
                stripped = line.strip()
                comment = comment + [stripped[1:].strip()] if stripped.startswith("#") else []
                continue
            if text[0].isspace():
                if not layers:
                    raise TableError(f"{where}: an entry before the first layer")
                read_entry(layers[-1], text.strip(), where, number)
                continue
            match = LAYER_LINE.match(text)
            if not match:
                raise TableError(f"{where}: expected 'name: uses layer ...'")
            name, options, uses = match.group(1), (match.group(2) or "").split(), match.group(3).split()
            if uses[:1] == ["uses"]:
                uses = uses[1:]
            elif uses:
                raise TableError(f"{where}: what a layer uses follows 'uses'")
            for option in options:
                if option not in OPTIONS and not TESTED_WITH.match(option):
                    raise TableError(f"{where}: unknown option '{option}' "
                                     f"(known: {', '.join(OPTIONS)}, tests=LAYER)")
            if name in by_name:
                raise TableError(f"{where}: layer {name} is listed twice")
            for used in uses:
                if used not in by_name:
                    raise TableError(f"{where}: {name} uses {used}, which is no layer listed before it")
            layer = Layer(name, set(options), uses, " ".join(comment), number)
            layers.append(layer)
            by_name[name] = layer
            comment = []
    check_test_hosts(layers)
    return layers


def tested_with(layer):
    """The layer whose test binary holds this layer's tests: named by its
    tests= option, else the layer itself."""
    for option in layer.options:
        match = TESTED_WITH.match(option)
        if match:
            return match.group(1)
    return layer.name


def check_test_hosts(layers):
    allowed = reach(layers)
    for layer in layers:
        host = tested_with(layer)
        if host != layer.name and (host not in allowed or layer.name not in allowed[host]):
            raise TableError(f"{TABLE}:{layer.number}: {layer.name} is tested with {host}, "
                             "which is no layer that uses it")


def read_entry(layer, text, where, number):
    """Adds a path entry, a path entry marked "features", or a feature's uses to the layer."""
    feature = FEATURE_LINE.match(text)
    if feature:
        if layer.features is None:
            raise TableError(f"{where}: a feature line in {layer.name}, which has no tree marked 'features'")
        uses = feature.group(2).split()
        if uses[:1] != ["uses"] or len(uses) < 2:
            raise TableError(f"{where}: a feature line reads 'feature NAME: uses FEATURE ...'")
        layer.feature_uses[feature.group(1)] = (uses[1:], number)
        return
    words = text.split()
    entry = entry_of(words[0], number)
    if words[1:] == ["features"] and entry[0] == "tree" and layer.features is None:
        layer.features = entry[1]
    elif words[1:]:
        raise TableError(f"{where}: after a path only 'features' may follow, once in a layer, on a PATH/... entry")
    layer.entries.append(entry)


def entry_of(text, number):
    if text.endswith("/..."):
        return ("tree", text[:-4], number)
    if text.endswith("/"):
        return ("folder", text[:-1], number)
    return ("file", text, number)


def reach(layers):
    """{layer name: the names of the layers it may include: itself and all it uses, transitively}."""
    allowed = {}
    for layer in layers:  # table order: what a layer uses is done before it
        names = {layer.name}
        for used in layer.uses:
            names |= allowed[used]
        allowed[layer.name] = names
    return allowed


def is_build_tree(path):
    return os.path.isfile(os.path.join(path, "CMakeCache.txt"))


def skipped(folder, names):
    """The names in `folder` that hold no program code: hidden entries and build trees."""
    return [n for n in names if n.startswith(".") or is_build_tree(os.path.join(folder, n))]


def layered_roots(root):
    names = [n for n in os.listdir(root) if os.path.isdir(os.path.join(root, n)) and n not in UNLAYERED]
    return sorted(set(names) - set(skipped(root, names)))


def tree_sources(root):
    """Every source under the layered roots, relative to root, and every folder holding one."""
    sources, folders = [], set()
    for top in layered_roots(root):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(set(subfolders) - set(skipped(folder, subfolders)))
            rel = os.path.relpath(folder, root)
            for f in files:
                if f.endswith(SOURCE_SUFFIXES):
                    sources.append(os.path.join(rel, f))
                    folders.add(rel)
    return sorted(sources), folders


def owning_entry(path, folders_by_path, files_by_stem):
    """(layer, entry) owning the source `path`: its file entry, else the entry of
    the nearest folder that names it (the folder itself or a tree above it)."""
    stem = os.path.splitext(path)[0]
    if stem in files_by_stem:
        return files_by_stem[stem]
    folder = os.path.dirname(path)
    if ("folder", folder) in folders_by_path:
        return folders_by_path[("folder", folder)]
    while folder:
        if ("tree", folder) in folders_by_path:
            return folders_by_path[("tree", folder)]
        folder = os.path.dirname(folder)
    return None


def assign(root, layers):
    """({source: layer}, errors): each source's owner, and the entries that name
    nothing, name a thing twice or own no source."""
    errors, claims, files_by_stem, folders_by_path = [], {}, {}, {}
    for layer in layers:
        for kind, path, number in layer.entries:
            where = f"{TABLE}:{number}: layer {layer.name}: '{path}'"
            full = os.path.join(root, path)
            if kind == "file" and not any(os.path.isfile(full + s) for s in SOURCE_SUFFIXES):
                errors.append(f"{where} names no source file (a folder entry ends in / or /...)")
            elif kind != "file" and not os.path.isdir(full):
                errors.append(f"{where} names no folder")
            table = files_by_stem if kind == "file" else folders_by_path
            key = path if kind == "file" else (kind, path)
            if key in table:
                errors.append(f"{where} is named a second time")
            table[key] = (layer, (kind, path, number))
            claims[(kind, path, number)] = 0
    sources, _ = tree_sources(root)
    owner = {}
    for source in sources:
        found = owning_entry(source, folders_by_path, files_by_stem)
        if found:
            owner[source] = found[0]
            claims[found[1]] += 1
        else:
            errors.append(f"{source}: in no layer of {TABLE}")
    for layer in layers:
        for entry in layer.entries:
            if claims[entry] == 0 and not any(line.startswith(f"{TABLE}:{entry[2]}:") for line in errors):
                errors.append(f"{TABLE}:{entry[2]}: layer {layer.name}: '{entry[1]}' owns no source")
    return owner, errors


def resolve(root, including, name, quoted, is_file=None):
    """The tree file an include names (a generated header stands for its
    source), or None for a header from outside the tree. is_file(path
    relative to root) tells whether a file is there (default: asks the disk)."""
    is_file = is_file or (lambda candidate: os.path.isfile(os.path.join(root, candidate)))
    # Angle includes are looked up on the include path only.
    bases = ((os.path.dirname(including),) if quoted else ()) + INCLUDE_ROOTS
    for suffix, source_suffix, output_root in GENERATED:
        if name.endswith(suffix):
            name, bases = name[: -len(suffix)] + source_suffix, bases + (output_root,)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if is_file(candidate):
            return candidate
    return None


class Scan:
    """What the check reads of a tree: each source's includes and whether a
    path is a file, each looked up once. The self-test keeps one for its
    copy across the plants and forgets the planted file after each."""

    def __init__(self, root):
        self.root = root
        self.includes = {}
        self.files = {}

    def is_file(self, path):
        if path not in self.files:
            self.files[path] = os.path.isfile(os.path.join(self.root, path))
        return self.files[path]

    def forget(self, path):
        self.includes.pop(path, None)
        self.files.pop(path, None)


def includes_of(scan, source):
    """[(line number, name, quoted, resolved path or None)] of a source's
    includes; `quoted` is None for an include through a macro, whose name is
    the macro's."""
    if source not in scan.includes:
        found = []
        if not source.endswith(".proto"):
            with open(os.path.join(scan.root, source), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    if "#" not in line:  # what both patterns need, cheaper to look for
                        continue
                    match = INCLUDE.match(line)
                    computed = COMPUTED_INCLUDE.match(line)
                    if match:
                        quoted = match.group(1) == '"'
                        found.append((number, match.group(2), quoted,
                                      resolve(scan.root, source, match.group(2), quoted, scan.is_file)))
                    elif computed:
                        found.append((number, computed.group(1), None, None))
        scan.includes[source] = found
    return scan.includes[source]


def feature_of(layer, path):
    """The feature folder of the layer that holds `path`, or None (outside the features)."""
    if layer.features is None or not path.startswith(layer.features + "/"):
        return None
    rest = path[len(layer.features) + 1:].split("/")
    return rest[0] if len(rest) > 1 else None


def feature_errors(root, layers):
    """The feature lines that name no feature folder, or a feature that uses itself."""
    errors = []
    for layer in layers:
        for feature, (uses, number) in sorted(layer.feature_uses.items()):
            for name in [feature] + uses:
                if not os.path.isdir(os.path.join(root, layer.features, name)):
                    errors.append(f"{TABLE}:{number}: layer {layer.name}: feature '{name}' "
                                  f"names no folder of {layer.features}")
            if feature in uses:
                errors.append(f"{TABLE}:{number}: layer {layer.name}: feature '{feature}' uses itself")
    return errors


def in_os_folder(path):
    return any(part in OS_FOLDERS for part in path.split("/")[:-1])


def include_errors(layers, owner, scan):
    allowed = reach(layers)
    errors = []
    for source, layer in sorted(owner.items()):
        feature = feature_of(layer, source)
        uses = layer.feature_uses.get(feature, ([], 0))[0]
        game = source.split("/")[0] in GAME_ROOTS and not in_os_folder(source)
        for number, name, quoted, target in includes_of(scan, source):
            if quoted is None:
                if not ALLOWED_MACRO.match(name):
                    errors.append(f"{source}:{number}: includes through the macro {name}, which names no file "
                                  "the check can follow (name the header)")
            elif game and target is not None and in_os_folder(target):
                errors.append(f"{source}:{number}: includes {target} of an operating system's folder, "
                              "which game code reaches only through portable headers")
            elif target is None:
                if quoted:
                    errors.append(f'{source}:{number}: includes "{name}", which is no file of the tree '
                                  "on the include path")
            elif target in owner and owner[target].name not in allowed[layer.name]:
                errors.append(f"{source}:{number}: includes {target} of {owner[target].name}, "
                              f"which {layer.name} does not use")
            elif feature is not None and owner.get(target) is layer:
                used = feature_of(layer, target)
                if used not in (None, feature) and used not in uses:
                    errors.append(f"{source}:{number}: includes {target} of feature {used}, "
                                  f"which feature {feature} of {layer.name} does not use")
    return errors


def headless_errors(owner, scan):
    """Each include of a forbidden header that a source of a headless layer
    reaches, once, with the first such source and the chain between them."""
    errors, reported = [], set()
    for source, layer in sorted(owner.items()):
        if "headless" not in layer.options:
            continue
        chain, queue = {source: None}, [source]
        while queue:
            current = queue.pop(0)
            for number, name, _, target in includes_of(scan, current):
                if target is None and HEADLESS_FORBIDDEN.match(name) and (current, number) not in reported:
                    reported.add((current, number))
                    path, step = [], chain[current]
                    while step is not None:
                        path.append(step)
                        step = chain[step]
                    via = f", reached from {' <- '.join(reversed(path))}" if path else ""
                    errors.append(f"{current}:{number}: includes <{name}> in headless {layer.name}{via}")
                elif target is not None and target not in chain:
                    chain[target] = current
                    queue.append(target)
    return errors


def doc_table(layers):
    rows = [DOC_HEADER, "|---|---|---|"]
    for layer in layers:
        uses = ", ".join(f"`{u}`" for u in layer.uses) or "no other layer"
        options = "".join(f" ({option})" for option in sorted(layer.options) if option in OPTIONS)
        if tested_with(layer) != layer.name:
            options += f" (tested with `{tested_with(layer)}`)"
        rows.append(f"| `{layer.name}`{options} | {layer.description} | {uses} |")
    return rows


def doc_lines(root):
    with open(os.path.join(root, DOC), encoding="utf-8") as text:
        lines = text.read().split("\n")
    if DOC_HEADER not in lines:
        raise TableError(f"{DOC}: no layer table (a line '{DOC_HEADER}')")
    start = lines.index(DOC_HEADER)
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return lines, start, end


def doc_errors(root, layers):
    try:
        lines, start, end = doc_lines(root)
    except TableError as error:
        return [str(error)]
    if lines[start:end] == doc_table(layers):
        return []
    return [f"{DOC}:{start + 1}: the layer table is not the one {TABLE} gives "
            f"(tools/check_layers.py --write-doc writes it)"]


def write_doc(root, layers):
    lines, start, end = doc_lines(root)
    lines[start:end] = doc_table(layers)
    with open(os.path.join(root, DOC), "w", encoding="utf-8") as text:
        text.write("\n".join(lines))


def findings(root, scan=None):
    """Every fault of the tree, one line each; scan: what is known of the tree's files already."""
    scan = scan or Scan(root)
    try:
        layers = read_table(root)
        owner, errors = assign(root, layers)
        errors += feature_errors(root, layers)
        errors += include_errors(layers, owner, scan)
        errors += headless_errors(owner, scan)
        errors += doc_errors(root, layers)
    except TableError as error:
        errors = [str(error)]
    return errors


def check(root):
    errors = findings(root)
    for line in errors:
        print(line)
    return not errors


def test_sources(root):
    """Every tests/**/*Test.cpp, relative to tests/."""
    tests = os.path.join(root, "tests")
    found = []
    for folder, subfolders, files in os.walk(tests):
        subfolders[:] = sorted(set(subfolders) - set(skipped(folder, subfolders)))
        found += [os.path.relpath(os.path.join(folder, f), tests) for f in files if f.endswith("Test.cpp")]
    return sorted(found)


def mirrored_layer(test, owner, folder_owner):
    """The layer of the source that tests/<stem>Test.cpp mirrors (<stem>.h,
    .cpp or .c), or failing that of the nearest folder above it that holds
    sources; None when neither is in a layer."""
    stem = test[: -len("Test.cpp")]
    for suffix in (".h", ".cpp", ".c"):
        if stem + suffix in owner:
            return owner[stem + suffix]
    folder = os.path.dirname(stem)
    while folder:
        if folder in folder_owner:
            return folder_owner[folder]
        folder = os.path.dirname(folder)
    return None


def include_names(root, header):
    """The names an include may give `header` by: its path below each include
    root, where no root looked up before holds a file of that name."""
    names = []
    for base in INCLUDE_ROOTS:
        name = os.path.relpath(header, base)
        if not name.startswith("..") and resolve(root, header, name, False) == header:
            names.append(name)
    return names


def write_include_trees(root, layers, owner, out):
    """Under out/<layer>, a link to each header of the layer under each of its
    include names; links no longer wanted are removed, so that a header moved
    to another layer leaves its old one's folder."""
    wanted = {}
    for source, layer in owner.items():
        if source.endswith(".h"):
            for name in include_names(root, source):
                wanted[os.path.join(out, layer.name, name)] = os.path.join(os.path.abspath(root), source)
    for folder, _, files in os.walk(out, topdown=False):
        for f in files:
            link = os.path.join(folder, f)
            if os.path.islink(link) and wanted.get(link) != os.readlink(link):
                os.remove(link)
        if folder != out and not os.listdir(folder):
            os.rmdir(folder)
    for link, target in wanted.items():
        if not os.path.islink(link):
            os.makedirs(os.path.dirname(link), exist_ok=True)
            os.symlink(target, link)
    return {layer.name for layer in layers if os.path.isdir(os.path.join(out, layer.name))}


def cmake_listing(root, out, trees):
    """The table as CMake variables: the layers, what each uses, its options,
    its compiled sources, the tests that mirror its sources and folders, and
    the owner of every source and source folder; and the folder of each
    layer's include links (write_include_trees) under `trees`."""
    layers = read_table(root)
    owner, errors = assign(root, layers)
    fatal = [e for e in errors if e.startswith(TABLE)]
    if fatal:
        raise TableError("\n".join(fatal))
    _, folders = tree_sources(root)
    folders_by_path = {(kind, path): (layer, None) for layer in layers
                       for kind, path, _ in layer.entries if kind != "file"}
    folder_owner = {}
    for folder in sorted(folders):
        found = owning_entry(os.path.join(folder, "-"), folders_by_path, {})
        if found:
            folder_owner[folder] = found[0]
    tests = {}
    for test in test_sources(root):
        layer = mirrored_layer(test, owner, folder_owner)
        if layer:
            tests.setdefault(layer.name, []).append(test)
    with_headers = write_include_trees(root, layers, owner, trees)
    lines = [f"set(VELA_LAYERS {' '.join(layer.name for layer in layers)})",
             f"set(VELA_LAYER_ROOTS {' '.join(layered_roots(root))})"]
    for layer in layers:
        compiled = sorted(s for s, o in owner.items() if o is layer and s.endswith(COMPILED_SUFFIXES))
        lines += [f"set(_layer_uses_{layer.name} {' '.join(layer.uses)})",
                  f"set(_layer_options_{layer.name} {' '.join(sorted(layer.options))})",
                  f"set(_layer_sources_{layer.name} {' '.join(compiled)})",
                  f"set(_layer_tests_{layer.name} {' '.join(tests.get(layer.name, []))})"]
        if layer.name in with_headers:
            lines.append(f"set(_layer_include_tree_{layer.name} {os.path.join(trees, layer.name)})")
    for source, layer in sorted(owner.items()):
        lines.append(f"set(_owner_{source} {layer.name})")
    for folder, layer in sorted(folder_owner.items()):
        lines.append(f"set(_folder_owner_{folder} {layer.name})")
    with open(out, "w", encoding="utf-8") as text:
        text.write("\n".join(lines) + "\n")


# What the self-test plants in a copy of the tree, one at a time: the file,
# the line appended to it (None: the file is made, empty), and every finding
# the check must then give, and none other. In a finding, {path} is the
# planted file and {line} the planted line's number; * stands for any text
# (the place a consequence of the plant is found, and the chain that reaches it).
PLANTS = (
    ("Classes/platform/PostLogManager.cpp", '#include "battle/config/BattleConfig.h"',
     ["{path}:{line}: includes Classes/battle/config/BattleConfig.h of game_battle_config, which game_platform does not use"]),
    ("Classes/model/data/GoodsData.cpp", '#include "vela_support/VLLuaStack.h"',
     ["{path}:{line}: includes Classes/vela_support/VLLuaStack.h of game_scripting, which game_model_data does not use"]),
    ("Classes/model/data/TimeData.cpp", '#include "model/proxy/CharacterProxy.h"',
     ["{path}:{line}: includes Classes/model/proxy/CharacterProxy.h of game_model, which game_model_data does not use"]),
    ("VelaAudio/SimpleAudioEngine.cpp", '#include "UIButton.h"',
     ['{path}:{line}: includes "UIButton.h", which is no file of the tree on the include path']),
    ("VelaAudio/SimpleAudioEngine.cpp", '#include "Studio/GUI/UIWidgets/UIButton.h"',
     ["{path}:{line}: includes extensions/Studio/GUI/UIWidgets/UIButton.h of vela_ui, which vela_audio does not use"]),
    ("VelaAudio/ios/VAAudioSessionIos.cpp", None, ["{path}: in no layer of cmake/layers.txt"]),
    ("Classes/battle/base/collision/CollisionGrid.cpp", '#include "draw_nodes/VLDrawingPrimitives.h"',
     ["{path}:{line}: includes vela/draw_nodes/VLDrawingPrimitives.h of vela_nodes, which game_battle does not use",
      "*: includes <GL*> in headless game_battle, reached from {path} <- vela/draw_nodes/VLDrawingPrimitives.h*"]),
    ("Classes/battle/utils/BattleMath.h", "#include <GLES2/gl2.h>",
     ["{path}:{line}: includes <GLES2/gl2.h> in headless game_battle*"]),
    ("vela/textures/VLTexture2D.cpp", '#include "VLDirector.h"',
     ["{path}:{line}: includes vela/VLDirector.h of vela_scene, which vela_render does not use"]),
    ("Classes/view/hall/HallRoutes.cpp", '#include "scene/Hall/HallScene.h"',
     ["{path}:{line}: includes Classes/scene/Hall/HallScene.h of game_scenes, which game_views does not use"]),
    ("Classes/view/pvp/PvpRoutes.cpp", '#include "view/settlement/SettlementRoutes.h"',
     ["{path}:{line}: includes Classes/view/settlement/SettlementRoutes.h of feature settlement, "
      "which feature pvp of game_views does not use"]),
    ("vela/VLDirector.cpp", '#include "Classes/model/data/GoodsData.h"',
     ["{path}:{line}: includes Classes/model/data/GoodsData.h of game_model_data, which vela_scene does not use"]),
    ("Classes/battle/base/LinkedList.cpp", '#include "view/hall/HallRoutes.h"',
     ["{path}:{line}: includes Classes/view/hall/HallRoutes.h of game_views, which game_battle does not use"]),
    ("Classes/battle/base/LinkedList.cpp", "#include VIEW_HEADER",
     ["{path}:{line}: includes through the macro VIEW_HEADER, which names no file the check can follow "
      "(name the header)"]),
    ("Classes/model/data/TimeData.cpp", '#include "platform/linux/VLFileUtilsLinux.h"',
     ["{path}:{line}: includes vela/platform/linux/VLFileUtilsLinux.h of an operating system's folder, "
      "which game code reaches only through portable headers"]),
    ("cmake/layers.txt", "    feature nosuch: uses common",
     ["cmake/layers.txt:{line}: a feature line in app, which has no tree marked 'features'"]),
)


def unmatched(report, expected):
    """The expected findings missing from the report, and the reported ones
    that no expected finding stands for."""
    missing = [e for e in expected if not any(fnmatch.fnmatchcase(found, e) for found in report)]
    unexpected = [found for found in report if not any(fnmatch.fnmatchcase(found, e) for e in expected)]
    return missing, unexpected


def planted_report(copy, scan, path, line):
    """The findings on the copy with `line` appended to `path`; the copy is
    put back after, and `scan` (the copy's) forgets the planted file. A new
    file may be what another source's include names: the copy is then read
    afresh. Returns (findings, the planted line's number)."""
    full = os.path.join(copy, path)
    before = None
    if os.path.exists(full):
        with open(full, encoding="utf-8") as text:
            before = text.read()
    made, folder = None, os.path.dirname(path)  # the outermost folder the plant makes
    while folder and not os.path.isdir(os.path.join(copy, folder)):
        made, folder = folder, os.path.dirname(folder)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    lines = (before or "").split("\n")
    if lines[-1] == "":
        lines.pop()
    with open(full, "w", encoding="utf-8") as text:
        text.write("".join(f"{kept}\n" for kept in lines + ([line] if line is not None else [])))
    scan.forget(path)
    try:
        return findings(copy, scan if before is not None else Scan(copy)), len(lines) + 1
    finally:
        scan.forget(path)
        if before is None:
            os.remove(full)
            if made:
                shutil.rmtree(os.path.join(copy, made))
        else:
            with open(full, "w", encoding="utf-8") as text:
                text.write(before)


def report_mismatch(what, report, missing, unexpected):
    print(f"self-test: {what}:")
    for line in missing:
        print(f"  not reported: {line}")
    for line in unexpected:
        print(f"  reported but not planted: {line}")
    if not report:
        print("  (the check passed)")


def self_test(root):
    if not check(root):
        return False
    ok = True
    with tempfile.TemporaryDirectory() as scratch:
        # Only what the check reads: the layered folders, the table and its document.
        copy = os.path.join(scratch, "tree")
        for top in layered_roots(root):
            shutil.copytree(os.path.join(root, top), os.path.join(copy, top), ignore=skipped)
        os.makedirs(os.path.join(copy, "cmake"))
        shutil.copy(os.path.join(root, TABLE), os.path.join(copy, "cmake"))
        os.makedirs(os.path.dirname(os.path.join(copy, DOC)), exist_ok=True)
        shutil.copy(os.path.join(root, DOC), os.path.join(copy, DOC))
        scan = Scan(copy)
        for path, line, expected in PLANTS:
            report, number = planted_report(copy, scan, path, line)
            missing, unexpected = unmatched(report, [e.format(path=path, line=number) for e in expected])
            if missing or unexpected:
                report_mismatch(f"{path}: {line or 'a new file'}", report, missing, unexpected)
                ok = False
        # A document's row that differs from the table is reported too.
        lines, start, _ = doc_lines(copy)
        lines[start + 2] = lines[start + 2].replace("|", "| ", 1)
        with open(os.path.join(copy, DOC), "w", encoding="utf-8") as text:
            text.write("\n".join(lines))
        report = findings(copy, scan)
        expected = [f"{DOC}:{start + 1}: the layer table is not the one {TABLE} gives "
                    "(tools/check_layers.py --write-doc writes it)"]
        missing, unexpected = unmatched(report, expected)
        if missing or unexpected:
            report_mismatch("an edited row of the document", report, missing, unexpected)
            ok = False
    if ok:
        print(f"self-test: each of the {len(PLANTS)} planted faults and the edited row of the document "
              "gave its findings and no other")
    return ok


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="The table's form is described at the top of cmake/layers.txt.")
    parser.add_argument("root", nargs="?", default=here, help="the tree to check (default: this checkout)")
    action = parser.add_mutually_exclusive_group()
    action.add_argument("--self-test", action="store_true",
                        help="check this tree, then a copy with faults planted one at a time, each of which "
                        "must give exactly its findings")
    action.add_argument("--write-doc", action="store_true",
                        help="write the layer table of docs/architecture.md from cmake/layers.txt")
    action.add_argument("--cmake", metavar="FILE", help="write the layer table as CMake variables to FILE, "
                        "and each layer's include links under --include-trees")
    parser.add_argument("--include-trees", metavar="FOLDER", help="with --cmake: the folder of the include links")
    args = parser.parse_args(argv[1:])
    try:
        if args.self_test:
            return 0 if self_test(args.root) else 1
        if args.write_doc:
            write_doc(args.root, read_table(args.root))
            return 0
        if args.cmake:
            if not args.include_trees:
                parser.error("--cmake needs --include-trees")
            cmake_listing(args.root, args.cmake, os.path.abspath(args.include_trees))
            return 0
    except TableError as error:
        print(error, file=sys.stderr)
        return 1
    return 0 if check(args.root) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
