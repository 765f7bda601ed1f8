#!/usr/bin/python3
"""Runs the tests that write the goldens a filter names (`make goldens`), and only those where it can.

    refresh_goldens.py --build BUILD [--jobs N] [--filter PATTERNS] [-- CTEST_ARGS...]

PATTERNS are those of VELA_UPDATE_GOLDEN (':' between them, '*' and '?' as in
a shell): a case's name (Suite.Case) or, holding a '/', a golden's path
(goldens/mall/*). Empty, every golden a run of every test reaches is written.
Otherwise the run is narrowed to the cases that can reach a named golden: the
cases the case patterns name, and, for each golden path a path pattern matches
in a test source (the goldens are named by their literal paths), the case
that spells it, or the cases that name the table, helper or fixture that
spells it, in that source or another (every case of the source where none
does). The test binaries get
those cases as GTEST_FILTER, and CTest runs only the entries that hold one of
them; no other test runs. A path pattern that no test source spells cannot be
narrowed, nor one spelt where no case can be found (a helper of a header that
no case names): then every test runs, as without a filter, writing only the
goldens the patterns name. A path pattern that matches no golden of
tests/goldens/ either and that no source spells is refused: nothing runs.
"""

import argparse
import fnmatch
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from source_checks import blanked  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GOLDEN_LITERAL = re.compile(r'"(goldens/[^"]+)"')
TEST_HEAD = re.compile(r"\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)\s*$")


def test_sources(root):
    for folder, subfolders, files in os.walk(os.path.join(root, "tests")):
        subfolders[:] = [name for name in subfolders if name != "goldens"]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def top_blocks(code):
    """(head, start, end) of each brace block at file scope, namespaces looked through: a case's body, a
    function's, a table's initialiser, a class."""
    found, stack, boundary = [], [], 0
    for at, char in enumerate(code):
        if char == "{":
            head = code[boundary:at].strip()
            transparent = re.search(r"\bnamespace\b[\w\s:]*$|^extern\s+\"C\"$", head) is not None
            stack.append((transparent, head, at))
            boundary = at + 1
        elif char == "}" and stack:
            transparent, head, start = stack.pop()
            if not transparent and all(outer for outer, _, _ in stack):
                found.append((head, start, at))
            boundary = at + 1
        elif char == ";":
            boundary = at + 1
    return found


def case_pattern(kind, suite, case="*"):
    # A parameterised or typed suite's cases are named <instance>/<Suite>.<Case>/<n> or <Suite>/<n>.<Case>.
    return f"{suite}.{case}" if kind in ("TEST", "TEST_F") else f"*{suite}*.{case}*"


def entity_name(head):
    """The name a file-scope declaration gives: a table's, a function's or a class's."""
    for pattern in (r"\b(?:class|struct)\s+(\w+)", r"(\w+)\s*(?:\[[^\]]*\])*\s*=?\s*$", r"(\w+)\s*\([^()]*\)[^()]*$"):
        found = re.search(pattern, head)
        if found:
            return found.group(1)
    return None


def parsed(text):
    """The text's code (comments and texts blanked), its file-scope blocks and its cases' (kind, suite, case, body
    start, body end)."""
    code = blanked(text, keep_texts=False)  # braces in comments and texts are not the code's
    blocks = top_blocks(code)
    tests = [(TEST_HEAD.search(head), start, end) for head, start, end in blocks]
    return code, blocks, [(*found.groups(), start, end) for found, start, end in tests if found]


def naming(code, tests, name):
    """The case patterns of the cases of a source that name the table, helper or fixture (or are its cases)."""
    return [case_pattern(kind, suite, case) for kind, suite, case, start, end in tests
            if suite == name or re.search(rf"\b{name}\b", code[start:end])]


def cases_reaching(text, goldens, elsewhere):
    """The case patterns of the cases that can write one of the goldens a test source spells: the case that spells
    it, or the cases that name the table, helper or fixture that does, in this source or (elsewhere(name)) in
    another; every case of the source where none does. None when the source has no case to fall back on."""
    code, blocks, tests = parsed(text)
    every = list(dict.fromkeys(case_pattern(kind, suite) for kind, suite, _, _, _ in tests))
    patterns = []
    for literal in GOLDEN_LITERAL.finditer(text):
        if literal.group(1) not in goldens:
            continue
        at = literal.start()
        inside = next(((head, start) for head, start, end in blocks if start < at < end), None)
        test = inside and TEST_HEAD.search(inside[0])
        if test:
            patterns.append(case_pattern(*test.groups()))
            continue
        head = inside[0] if inside else code[max(code.rfind(";", 0, at), code.rfind("}", 0, at)) + 1:at]
        name = entity_name(head)
        reaching = (naming(code, tests, name) or elsewhere(name)) if name else []
        if not reaching and not every:
            return None
        patterns += reaching or every
    return list(dict.fromkeys(patterns))


def suites_spelling(root, patterns):
    """The case patterns of the cases that can write a golden matching one of the patterns (cases_reaching), and
    the patterns that cannot be narrowed so: no test source spells a golden of them, or one that does names it
    where no case can be found."""
    texts = {}
    for path in test_sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            texts[path] = source.read()

    def elsewhere(name):
        found = []
        for text in texts.values():
            if name in text:
                code, _, tests = parsed(text)
                found += naming(code, tests, name)
        return found

    cases, spelt, blocked = [], set(), set()
    for text in texts.values():
        goldens = {golden for golden in GOLDEN_LITERAL.findall(text)
                   if any(fnmatch.fnmatchcase(golden, pattern) for pattern in patterns)}
        if not goldens:
            continue
        matched = {pattern for pattern in patterns if any(fnmatch.fnmatchcase(g, pattern) for g in goldens)}
        reaching = cases_reaching(text, goldens, elsewhere)
        if reaching is None:
            blocked |= matched
            continue
        spelt |= matched
        cases += [case for case in reaching if case not in cases]
    return cases, sorted(blocked | (set(patterns) - spelt))


def unknown(root, patterns):
    """The patterns that match no golden of tests/goldens/ and that no test source spells: a mistyped path, which
    would otherwise run every test and write nothing."""
    known = set()
    for folder, _, files in os.walk(os.path.join(root, "tests", "goldens")):
        known.update(os.path.relpath(os.path.join(folder, name), os.path.join(root, "tests")).replace(os.sep, "/")
                     for name in files)
    for path in test_sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            known.update(GOLDEN_LITERAL.findall(source.read()))
    return [pattern for pattern in patterns if not any(fnmatch.fnmatchcase(golden, pattern) for golden in known)]


def gtest_matches(filter_text, name):
    """Whether a GoogleTest filter (POSITIVE[-NEGATIVE], ':' within each) selects the case name."""
    positive, _, negative = filter_text.partition("-")
    hit = lambda patterns: any(fnmatch.fnmatchcase(name, p) for p in patterns.split(":") if p)
    return hit(positive or "*") and not hit(negative)


def listed_cases(command, cache):
    """The cases a CTest entry's GoogleTest command runs, or None when it is no GoogleTest binary."""
    own = [arg for arg in command[1:] if arg.startswith("--gtest_filter=")]
    if len(own) == 1 and not re.search(r"[*?:-]", own[0][len("--gtest_filter="):]):
        return [own[0][len("--gtest_filter="):]]  # an entry of one case
    key = (command[0], *own)
    if key not in cache:
        environment = {name: value for name, value in os.environ.items() if not name.startswith("GTEST_")}
        try:
            listing = subprocess.run([command[0], "--gtest_list_tests", *own], capture_output=True, text=True,
                                     env=environment, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            listing = None
        cache[key] = None if listing is None or listing.returncode != 0 else parse_listing(listing.stdout)
    return cache[key]


def parse_listing(text):
    cases, suite = [], None
    for line in text.splitlines():
        name = line.split("#")[0].rstrip()
        if not name.strip():
            continue
        if not line.startswith(" "):
            suite = name.strip()
        elif suite and suite.endswith("."):
            cases.append(suite + name.strip())
    return cases


def entries(build, ctest_args):
    listing = subprocess.run(["ctest", "--show-only=json-v1", *ctest_args], cwd=build, capture_output=True, text=True,
                             check=True)
    return [(test["name"], test.get("command") or []) for test in json.loads(listing.stdout)["tests"]]


def narrowed(build, ctest_args, cases):
    """The names of the CTest entries whose GoogleTest cases include one the case patterns select."""
    wanted = ":".join(cases)
    cache, found = {}, []
    for name, command in entries(build, ctest_args):
        if not command or os.path.basename(command[0]).startswith("python"):
            continue
        listed = listed_cases(command, cache)
        if listed and any(gtest_matches(wanted, case) for case in listed):
            found.append(name)
    return found


def ctest_regex(names):
    return "^(" + "|".join(re.sub(r"([][.*+?^$()|\\])", r"\\\1", name) for name in names) + ")$"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--jobs", default=str(os.cpu_count()))
    parser.add_argument("--filter", default="")
    parser.add_argument("--root", default=ROOT, help=argparse.SUPPRESS)
    ours, ctest_args = (argv[1:argv.index("--")], argv[argv.index("--") + 1:]) if "--" in argv else (argv[1:], [])
    args = parser.parse_args(ours)
    patterns = [pattern for pattern in args.filter.split(":") if pattern]
    environment = dict(os.environ, VELA_UPDATE_GOLDEN=":".join(patterns) or "1")
    run = ["ctest", "-j", args.jobs, *ctest_args]
    if patterns:
        cases = [pattern for pattern in patterns if "/" not in pattern]
        spelt, unspelt = suites_spelling(args.root, [pattern for pattern in patterns if "/" in pattern])
        missing = unknown(args.root, unspelt)
        if missing:
            print("make goldens: no golden of tests/goldens/ matches " + ", ".join(missing) +
                  " and no test source spells it: nothing runs")
            return 1
        if unspelt:
            print("make goldens: no case is found to reach " + ", ".join(unspelt) + ": every test runs")
        else:
            names = narrowed(args.build, ctest_args, cases + spelt)
            if not names:
                print(f"make goldens: no case of the built tests matches FILTER='{args.filter}'")
                return 1
            environment["GTEST_FILTER"] = ":".join(cases + spelt)
            run += ["-R", ctest_regex(names)]
            print(f"make goldens: the cases {environment['GTEST_FILTER']} of " + ", ".join(names))
    sys.stdout.flush()
    return subprocess.run(run, cwd=args.build, env=environment).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
