#!/usr/bin/python3
"""Checks that the views, scenes, tips and UI bases call back through functions.

    check_view_callbacks.py [ROOT]       check the tree at ROOT (default: this repository)
    check_view_callbacks.py --self-test  check this tree, then planted sources,
                                         whose faults must each be found

A view hands a base, a seam or the engine a function (a lambda, with the
object it runs for), never a target and a member: a member pointer cast to
the engine's selector type passes any member of any class, and a target
that goes before the call is not seen by the compiler. So the sources of
Classes/view, Classes/scene, Classes/tips and Classes/base may name no
selector macro (`VL_..._SELECTOR`, `CONFIRM_BOX_SELECTOR`, the engine's
`...eventselector`) and no `SEL_` type. TouchRelay is the one bridge from
the engine widgets' touch selectors to a function. Comments and strings are
left out.
"""

import os
import re
import sys
import tempfile

FOLDERS = ("Classes/view", "Classes/scene", "Classes/tips", "Classes/base")
SOURCE_SUFFIXES = (".h", ".cpp")
# The bridge that turns the engine widgets' touch selector into a function.
BRIDGES = {"Classes/base/TouchRelay.cpp"}
SELECTOR = re.compile(r"\b([A-Z][A-Z_]*_SELECTOR|[a-z]+eventselector|SEL_\w+)\b")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
INSTEAD = {
    "SCHEDULE": "schedule/scheduleOnce(std::function<void(float)>, interval, key) and unschedule(key)",
    "CALLFUNC": "VLCallFunc::create(std::function<void()>) with a lambda",
    "CONFIRM_BOX": "a ConfirmBoxAnswer lambda with its owner",
    "POPUP_TIPS": "a PopupTipsAnswer lambda with its owner",
}


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def advice(name):
    for key, text in INSTEAD.items():
        if key in name.upper():
            return text
    return "a function with the object it runs for (base/ViewCallback.h)"


def findings(root):
    found = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if relative in BRIDGES:
                    continue
                with open(path, encoding="utf-8") as source:
                    code = COMMENT_OR_TEXT.sub(blank, source.read())
                for number, line in enumerate(code.split("\n"), 1):
                    for match in SELECTOR.finditer(line):
                        found.append((relative, number, match.group(1)))
    return [f"{path}:{number}: {name} in a view's callback: use {advice(name)}" for path, number, name in sorted(found)]


PLANTED = {
    "Classes/view/hall/Planted.cpp": (
        "// a VL_SCHEDULE_SELECTOR in a comment passes\n"
        'const char* text = "SEL_CallFunc in a string passes";\n'
        "void f() { schedule(VL_SCHEDULE_SELECTOR(A::tick), 1.0f); }\n"),
    "Classes/tips/Planted.h": "using Handler = vela::SEL_MenuHandler;\n",
    "Classes/scene/Logo/Planted.cpp": "box(this, CONFIRM_BOX_SELECTOR(A::onAnswer));\n",
    "Classes/base/Planted.cpp": "list->addEventListenerScrollView(this, scrollvieweventselector(A::onScroll));\n",
    "Classes/base/TouchRelay.cpp": "widget->addTouchEventListener(relay, toucheventselector(TouchRelay::onTouch));\n",
    "Classes/model/Planted.cpp": "schedule(VL_SCHEDULE_SELECTOR(A::tick), 1.0f);\n",
}
EXPECTED = [
    "Classes/base/Planted.cpp:1: scrollvieweventselector",
    "Classes/scene/Logo/Planted.cpp:1: CONFIRM_BOX_SELECTOR",
    "Classes/tips/Planted.h:1: SEL_MenuHandler",
    "Classes/view/hall/Planted.cpp:3: VL_SCHEDULE_SELECTOR",
]


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for relative, text in PLANTED.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        got = [line.split(" in a view's")[0] for line in findings(root)]
    if got != EXPECTED:
        print("self-test: found\n  " + "\n  ".join(got) + "\nexpected\n  " + "\n  ".join(EXPECTED))
        return False
    print("self-test: each planted selector was found, and none in a comment, a string, the bridge or the model")
    return True


def main(argv):
    testing = argv[1:2] == ["--self-test"]
    root = argv[1] if len(argv) > 1 and not testing else os.path.join(os.path.dirname(__file__), "..")
    if not any(os.path.isdir(os.path.join(root, folder)) for folder in FOLDERS):
        # A mistyped root would otherwise pass: nothing read, nothing found.
        print(f"{root}: none of {', '.join(FOLDERS)} to check")
        return 1
    found = findings(root)
    for line in found:
        print(line)
    ok = not found
    if testing:
        ok = self_test() and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
