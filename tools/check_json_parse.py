#!/usr/bin/python3
"""Checks that JSON text is parsed only through vela::json (support/VLJsonText).

    check_json_parse.py [ROOT]       check the tree at ROOT (default: this repository)
    check_json_parse.py --self-test  check this tree, then planted calls, which must be found

The document's own Parse and ParseInsitu recurse once per nesting level, so
deeply nested text in a file or a reply exhausts the stack; vela::json parses
without recursion and refuses text nested too deep. Each source that includes
a rapidjson header and calls a parse of its own is printed. The sources are
the program's (tests and benchmarks parse text they wrote); a line that names
tinyxml2 parses XML.
"""

import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".cpp", ".c")
SOURCE_ROOTS = ("vela", "VelaAudio", "extensions", "Classes", "app")
ALLOWED = {os.path.join("vela", "support", "VLJsonText.cpp")}
USES_RAPIDJSON = re.compile(r"#include\s*[<\"]rapidjson/")
PARSE_CALL = re.compile(r"\b(Parse|ParseInsitu|ParseStream)\s*(<[^;(]*>)?\s*\(")


def sources(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *SOURCE_ROOTS], capture_output=True,
                                check=True).stdout
        return sorted(f for f in listed.decode("utf-8").split("\0") if f.endswith(SOURCE_SUFFIXES))
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def findings(name, text):
    """The lines of text that parse JSON on their own, as "name:line"."""
    if name in ALLOWED or not USES_RAPIDJSON.search(text):
        return []
    return [f"{name}:{number}" for number, line in enumerate(text.splitlines(), 1) if PARSE_CALL.search(line) and "tinyxml2" not in line]


def check(root):
    names = sources(root)
    if not names:
        # A mistyped root would otherwise pass: nothing read, nothing found.
        print(f"{root}: no sources to check")
        return False
    found = []
    for name in names:
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
            found += findings(name, source.read())
    for place in found:
        print(f"{place}: parses JSON itself; use vela::json::parse (support/VLJsonText.h)")
    return not found


def self_test():
    planted = {
        "a.cpp": ("#include <rapidjson/document.h>\ndoc.Parse(text);\n", ["a.cpp:2"]),
        "b.cpp": ("#include \"rapidjson/document.h\"\nd.ParseInsitu<0>(t);\nd.Parse<kParseIterativeFlag>(t, n);\n",
                  ["b.cpp:2", "b.cpp:3"]),
        "c.cpp": ("#include <tinyxml2.h>\ndocument.Parse(bytes, size);\n", []),
        "d.cpp": ("#include <rapidjson/document.h>\nconst tinyxml2::XMLError e = x->Parse(b, n);\n", []),
        ALLOWED.copy().pop(): ("#include <rapidjson/document.h>\nd.Parse(t);\n", []),
    }
    ok = True
    for name, (text, expected) in planted.items():
        if findings(name, text) != expected:
            print(f"self-test: {name} gave {findings(name, text)}, expected {expected}")
            ok = False
    return ok


def main(argv):
    if len(argv) > 1 and argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0
    testing = len(argv) > 1 and argv[1] == "--self-test"
    root = argv[1] if len(argv) > 1 and not testing else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ok = check(root)
    if testing:
        ok = self_test() and ok
    if ok:
        print("JSON is parsed only through vela::json")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
