"""What the checks of the game's sources share (tools/check_notices.py, check_routes.py, check_texts.py): the
sources they read, comments and texts blanked at their offsets, and their command line.

    CHECK [ROOT]       check the tree at ROOT (default: this repository); one without sources fails
    CHECK --self-test  check this tree, then copies of it with planted faults, which must be found
    CHECK --stamp FILE check this tree and touch FILE when it passes (the build's step)
"""

import os
import re

SOURCE_SUFFIXES = (".h", ".cpp")
SOURCE_ROOTS = ("Classes", "app")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sources(root):
    """Every source under the game's folders, tracked or not (a new file is checked before it is added)."""
    found = []
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            found += [os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/") for f in files
                      if f.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def read_tree(root):
    """File name -> text of every source."""
    texts = {}
    for name in sources(root):
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
            texts[name] = source.read()
    return texts


def blanked(text, keep_texts):
    """The text with each comment blanked (its line breaks kept), and each string literal's contents too unless
    keep_texts; offsets stay those of the text."""
    def blank(match):
        piece = match.group(0)
        if piece[0] not in "\"'":
            return re.sub(r"[^\n]", " ", piece)
        return piece if keep_texts else piece[0] + " " * (len(piece) - 2) + piece[-1]
    return COMMENT_OR_TEXT.sub(blank, text)


def planted_case_holds(title, got, expected):
    """Whether a self-test case found what it planted; prints both lists when not."""
    if got == expected:
        return True
    print(f"self-test: {title}: found\n  " + "\n  ".join(got) + "\nexpected\n  " + "\n  ".join(expected))
    return False


def main(argv, doc, check, self_test, passed):
    """The command line of a check: check(root) gives (ok, *what it read), self_test(*what it read) whether each
    planted fault was found; `passed` is printed when all holds."""
    if len(argv) > 1 and argv[1] in ("-h", "--help"):
        print(doc)
        return 0
    testing = argv[1:2] == ["--self-test"]
    root = argv[1] if len(argv) > 1 and not testing and argv[1] != "--stamp" else HERE
    if not sources(root):
        # A mistyped root would otherwise pass: nothing read, nothing found.
        print(f"{root}: no sources under {' or '.join(f'{top}/' for top in SOURCE_ROOTS)} to check")
        return 1
    if argv[1:2] == ["--stamp"] and len(argv) == 3:
        ok = check(root)[0]
        if ok:
            with open(argv[2], "w", encoding="utf-8"):
                pass
        elif os.path.exists(argv[2]):
            os.remove(argv[2])  # so that the next build checks again
        return 0 if ok else 1
    ok, *read = check(root)
    if testing:
        ok = self_test(*read) and ok
    if ok:
        print(passed)
    return 0 if ok else 1
