#!/usr/bin/python3
"""Checks the language packages against the code that shows their texts.

    check_texts.py [ROOT]       check the tree at ROOT (default: this repository)
    check_texts.py --self-test  check this tree, then planted faults, which must be found
    check_texts.py --stamp FILE check this tree and touch FILE when it passes (the build's step)

Three rules, each fault printed with its place:
- No text is its key read as words ("BATTLE_FAILED_TIPS" -> "Battle failed tips", in any case,
  with or without its conversions or punctuation): a player reads the words a screen means. A key
  of one word ("GOLD" -> "Gold") is its own text.
- Every key the code translates has a text in a package: each key-shaped string literal in the
  first argument of a LanguageManager::translate call (both keys of a "?:", for instance), or
  assigned to the variable that argument names in the lines before the call (whose conversions
  go unchecked: such a call may pick its arguments by the key); a
  literal that a "+" completes ("PIECE_TITLE_" + n) or a pattern that TextFormat fills
  ("GENERAL_TYPE_%d") names a family, which must have a member.
- Every such text has as many conversions as the call passes arguments after its key, and where
  an argument's kind shows in the call (a string literal, a translation, c_str() or a number) the
  conversion takes that kind: %s a text, the number conversions a number.
The sources are the game's (Classes/, app/), comments left out; the packages are res/Language/*.json.
"""

import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_checks  # noqa: E402
from source_checks import blanked, planted_case_holds, read_tree  # noqa: E402

PACKAGES = "res/Language/*.json"
TRANSLATE = re.compile(r"\bLanguageManager::translate\s*\(")
KEY = re.compile(r"[A-Z][A-Z0-9_]*")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A conversion of TextFormat: flags, width, precision, length, kind ("%%" takes no argument).
CONVERSION = re.compile(r"%[-+ 0#]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?([diuxXocsfFeEgG%])")
NUMBER_KINDS = set("diuxXofFeEgGc")
# Arguments whose kind the call shows.
TEXT_ARGUMENT = re.compile(r'^(?:"|.*\.c_str\(\)$|(?:\w+::)*translate\s*\(|std::string\s*[({])', re.S)
NUMBER_ARGUMENT = re.compile(r"^-?\d+(?:\.\d*)?[uUlLfF]*$")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
ASSIGNMENT_REACH = 2000  # characters before a call searched for the assignments of its key variable


def call_arguments(code, start):
    """The top-level arguments of the call whose "(" ends just before start, as stripped texts."""
    arguments, depth, at, begin = [], 1, start, start
    while at < len(code):
        char = code[at]
        if char in "\"'":
            closing = code.find(char, at + 1)
            while closing > 0 and code[closing - 1] == "\\" and code[closing - 2] != "\\":
                closing = code.find(char, closing + 1)
            at = closing if closing > 0 else len(code)
        elif char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
            if depth == 0:
                arguments.append(code[begin:at].strip())
                return [argument for argument in arguments if argument]
        elif char == "," and depth == 1:
            arguments.append(code[begin:at].strip())
            begin = at + 1
        at += 1
    return []


def key_names(argument):
    """What a key argument names: [(kind, name)] with kind "key", "prefix" (a literal a "+" completes) or
    "pattern" (a literal TextFormat fills)."""
    names = []
    for literal in LITERAL.finditer(argument):
        value = literal.group(1)
        rest = argument[literal.end():].lstrip()
        if "%" in value and re.fullmatch(r"[A-Z0-9_%d]+", value):
            names.append(("pattern", value))
        elif KEY.fullmatch(value):
            names.append(("prefix" if rest.startswith("+") else "key", value))
    return names


def assigned_keys(code, variable, before):
    """The keys a variable holds, read from its assignments in the lines just before a call (the function
    that calls with it), as ("held", key): each must have a text; their conversions are not checked, as
    such a call may pass its arguments by the key it holds."""
    start = max(0, code.rfind("\n", 0, max(0, before - ASSIGNMENT_REACH)))
    names = []
    for assignment in re.finditer(r"\b%s\s*=(?!=)\s*([^;]*);" % re.escape(variable), code[start:before]):
        names += [("held", name) for kind, name in key_names(assignment.group(1)) if kind == "key"]
    return names


def calls(name, text):
    """Each translate call of the source: (place, [(kind, name)], [argument after the key])."""
    if "LanguageManager::translate" not in text:
        return []
    code = blanked(text, keep_texts=True)
    found = []
    for match in TRANSLATE.finditer(code):
        arguments = call_arguments(code, match.end())
        if arguments:
            place = "%s:%d" % (name, code.count("\n", 0, match.start()) + 1)
            key = arguments[0]
            names = assigned_keys(code, key, match.start()) if IDENTIFIER.fullmatch(key) else key_names(key)
            found.append((place, names, arguments[1:]))
    return found


def humanised(key):
    return normalised(key.replace("_", " "))


def normalised(text):
    """The words of a text in lower case, its conversions and punctuation left out."""
    return " ".join(re.findall(r"[a-z0-9]+", CONVERSION.sub(" ", text).lower()))


def conversions(text):
    return [kind for kind in CONVERSION.findall(text) if kind != "%"]


def argument_faults(place, key, text, arguments):
    wanted = conversions(text)
    if len(wanted) != len(arguments):
        return ["%s: %s reads %r, %d conversion(s), for the %d argument(s) the call passes"
                % (place, key, text, len(wanted), len(arguments))]
    faults = []
    for number, (kind, argument) in enumerate(zip(wanted, arguments), 1):
        if TEXT_ARGUMENT.match(argument) and kind != "s":
            faults.append("%s: %s takes argument %d (%s) as %%%s, but the call passes a text"
                          % (place, key, number, argument, kind))
        elif NUMBER_ARGUMENT.match(argument) and kind not in NUMBER_KINDS:
            faults.append("%s: %s takes argument %d (%s) as %%%s, but the call passes a number"
                          % (place, key, number, argument, kind))
    return faults


def family(texts, kind, name):
    """The keys of the packages a prefix or a pattern names."""
    if kind == "prefix":
        return sorted(key for key in texts if key.startswith(name) and key != name)
    shape = re.compile(re.escape(name).replace("%d", r"-?\d+"))
    return sorted(key for key in texts if shape.fullmatch(key))


def findings(texts, packages, sources_by_name):
    """Every fault: texts {key: text}, packages {package name: [(key, text)]}, sources {name: text}."""
    found = []
    for package, entries in sorted(packages.items()):
        for key, text in entries:
            if "_" in key and normalised(text) == humanised(key):
                found.append("%s: %s reads %r, its key as words: write what the screen means" % (package, key, text))
    for name in sorted(sources_by_name):
        for place, keys, arguments in calls(name, sources_by_name[name]):
            for kind, key_name in keys:
                members = [key_name] if kind in ("key", "held") else family(texts, kind, key_name)
                if kind in ("key", "held") and not texts.get(key_name):
                    found.append("%s: %s has no text in %s" % (place, key_name, PACKAGES))
                    continue
                if kind == "held":
                    continue
                if not members:
                    found.append("%s: no key of %s %s has a text in %s" % (place, kind, key_name, PACKAGES))
                for key in members:
                    found += argument_faults(place, key, texts[key], arguments)
    return found


def read_packages(root):
    packages = {}
    for path in sorted(glob.glob(os.path.join(root, PACKAGES))):
        with open(path, encoding="utf-8") as file:
            entries = json.load(file).get("dictionary", [])
        packages[os.path.relpath(path, root).replace(os.sep, "/")] = [(entry["key"], entry["value"])
                                                                       for entry in entries]
    return packages


def texts_of(packages):
    """The dictionary the client loads: later packages replace earlier texts of a key."""
    texts = {}
    for name in sorted(packages):
        texts.update(packages[name])
    return texts


def check(root):
    packages = read_packages(root)
    tree = read_tree(root)
    found = findings(texts_of(packages), packages, tree)
    for line in found:
        print(line)
    return not found, packages, tree


def self_test(packages, tree):
    """Plants each fault beside the tree's own packages and sources and expects exactly its findings."""
    planted_package = "res/Language/Planted.json"
    planted_source = "Classes/view/planted/Planted.cpp"
    cases = [
        ("texts that are their keys as words",
         [("PLANTED_BATTLE_TIPS", "Planted battle tips"), ("PLANTED_COST_TEXT", "planted cost text: %d"),
          ("PLANTED_GOLD", "Gold: %d"), ("PLANTEDWORD", "Plantedword")], "",
         ["res/Language/Planted.json: PLANTED_BATTLE_TIPS reads 'Planted battle tips', its key as words: write "
          "what the screen means",
          "res/Language/Planted.json: PLANTED_COST_TEXT reads 'planted cost text: %d', its key as words: write "
          "what the screen means"]),
        ("keys without a text, one of them a branch of a choice, a family without a member",
         [("PLANTED_SHOWN", "Shown"), ("PLANTED_EMPTY", "")],
         'void f(bool a) {\n    label->setText(LanguageManager::translate(a ? "PLANTED_SHOWN" : "PLANTED_GONE"));\n'
         '    // LanguageManager::translate("PLANTED_IN_A_COMMENT");\n'
         '    LanguageManager::translate("PLANTED_EMPTY");\n'
         '    LanguageManager::translate("PLANTED_ROW_" + std::to_string(row));\n'
         '    LanguageManager::translate(TextFormat::formatOne("PLANTED_KIND_%d", kind));\n}\n',
         ["Classes/view/planted/Planted.cpp:2: PLANTED_GONE has no text in res/Language/*.json",
          "Classes/view/planted/Planted.cpp:4: PLANTED_EMPTY has no text in res/Language/*.json",
          "Classes/view/planted/Planted.cpp:5: no key of prefix PLANTED_ROW_ has a text in res/Language/*.json",
          "Classes/view/planted/Planted.cpp:6: no key of pattern PLANTED_KIND_%d has a text in res/Language/*.json"]),
        ("keys chosen into a variable first, one without a text, one passed arguments by the key it holds",
         [("PLANTED_HELD", "Held %d")],
         'void f(int n) {\n    const char* box = nullptr;\n    box = n ? "PLANTED_HELD" : "PLANTED_LOST";\n'
         '    LanguageManager::translate(box);\n    LanguageManager::translate(box, n);\n}\n',
         ["Classes/view/planted/Planted.cpp:4: PLANTED_LOST has no text in res/Language/*.json",
          "Classes/view/planted/Planted.cpp:5: PLANTED_LOST has no text in res/Language/*.json"]),
        ("arguments that the texts do not take",
         [("PLANTED_ONE", "%d left"), ("PLANTED_NAME", "%s joined"), ("PLANTED_ROW_1", "Row"),
          ("PLANTED_PERCENT", "%d%% done")],
         'void f() {\n    LanguageManager::translate("PLANTED_ONE");\n'
         '    LanguageManager::translate("PLANTED_ONE", count(a, b), 2);\n'
         '    LanguageManager::translate("PLANTED_ONE", "ten");\n'
         '    LanguageManager::translate("PLANTED_NAME", 7);\n'
         '    LanguageManager::translate("PLANTED_NAME", name.c_str());\n'
         '    LanguageManager::translate("PLANTED_ROW_" + std::to_string(row), row);\n'
         '    LanguageManager::translate("PLANTED_PERCENT",\n        percent);\n}\n',
         ["Classes/view/planted/Planted.cpp:2: PLANTED_ONE reads '%d left', 1 conversion(s), for the 0 argument(s) "
          "the call passes",
          "Classes/view/planted/Planted.cpp:3: PLANTED_ONE reads '%d left', 1 conversion(s), for the 2 argument(s) "
          "the call passes",
          "Classes/view/planted/Planted.cpp:4: PLANTED_ONE takes argument 1 (\"ten\") as %d, but the call passes "
          "a text",
          "Classes/view/planted/Planted.cpp:5: PLANTED_NAME takes argument 1 (7) as %s, but the call passes a "
          "number",
          "Classes/view/planted/Planted.cpp:7: PLANTED_ROW_1 reads 'Row', 0 conversion(s), for the 1 argument(s) "
          "the call passes"]),
    ]
    ok = True
    own = set(findings(texts_of(packages), packages, tree))
    for title, entries, source, expected in cases:
        planted = {**packages, planted_package: entries}
        got = [line for line in findings(texts_of(planted), planted, {**tree, planted_source: source})
               if line not in own]
        ok = planted_case_holds(title, got, expected) and ok
    if ok:
        print("self-test: each planted fault was found, with its place, and no near miss")
    return ok


def main(argv):
    return source_checks.main(argv, __doc__, check, self_test, "every text is in words, and every key the code "
                              "translates has a text taking its arguments")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
