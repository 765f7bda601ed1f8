#!/usr/bin/python3
"""Checks that every notification of the game is declared once and travels typed.

    check_notices.py [ROOT]       check the tree at ROOT (default: this repository)
    check_notices.py --self-test  check this tree, then a copy of its declarations
                                  with planted faults, which must be found
    check_notices.py --stamp FILE check this tree and touch FILE when it passes
                                  (the build's step)

A notification is declared as `Notice<Payload> kName{"Name"}` (seams/Notice.h),
and its declaration decides what its object slot carries. Two declarations of
one name would let a poster and an observer read the slot as two types, so a
name declared a second time is refused with both places named. Posting or
observing past a declaration (the centre's own calls, a hand-made
subscription, the slot's encoding) is refused outside the few files that
implement the typed way: the declaration itself, the route table, the
mediator that holds the routes and the connection that posts the server's
messages. The sources are the game's (Classes/, app/); comments are left out.
"""

import functools
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_checks  # noqa: E402
from source_checks import blanked, planted_case_holds, read_tree  # noqa: E402

# The files that implement the typed way, and so reach the centre themselves.
UNTYPED_ALLOWED = {
    "Classes/seams/Notice.h",
    "Classes/manager/RouteTable.h",
    "Classes/mediator/ApplicationMediator.cpp",
    "Classes/service/net/NetConnection.cpp",
}
UNTYPED = re.compile(r"\b(VLNotificationCenter\b|VLNotificationSubscription\s*\(|notice_slot\s*::)")
# A source without one of these words has no untyped use (blanking comments can join a word to its "(" or "::").
UNTYPED_WORDS = ("VLNotificationCenter", "VLNotificationSubscription", "notice_slot")
NOTICE = re.compile(r"\bNotice\s*<")
NAME_AND_TEXT = re.compile(r'\s*(\w+)\s*(?:=\s*)?[{(]\s*"((?:[^"\\]|\\.)*)"')


def payload_end(text, start):
    """The index just past the '>' that closes the '<' before start, or -1."""
    depth = 1
    for index in range(start, len(text)):
        if text[index] == "<":
            depth += 1
        elif text[index] == ">":
            depth -= 1
            if depth == 0:
                return index + 1
        elif text[index] in ";{}":
            return -1
    return -1


# Pure functions of a file's name and text, which the self-test asks again for each plant.
@functools.lru_cache(maxsize=None)
def declarations(name, text):
    """The notices the source declares: (notice name, "file:line", payload) in order."""
    if "Notice" not in text:  # blanking, the costly part, is needed only where a declaration may be
        return ()
    code = blanked(text, keep_texts=False)
    texts = blanked(text, keep_texts=True)
    found = []
    for match in NOTICE.finditer(code):
        end = payload_end(code, match.end())
        declared = NAME_AND_TEXT.match(code, end) if end >= 0 else None
        if declared:
            payload = " ".join(code[match.end():end - 1].split()) or "void"
            line = code.count("\n", 0, match.start()) + 1
            notice = texts[declared.start(2):declared.end(2)]
            found.append((notice, f"{name}:{line}", payload))
    return tuple(found)


@functools.lru_cache(maxsize=None)
def untyped_uses(name, text):
    """The lines that post or observe past a declaration, as "file:line: what"."""
    if name in UNTYPED_ALLOWED or not any(word in text for word in UNTYPED_WORDS):
        return ()
    code = blanked(text, keep_texts=False)
    return tuple(f"{name}:{number}: {UNTYPED.search(line).group(1).rstrip('(: ')} posts or observes past a typed "
                 "notice; post and observe through its Notice<...> declaration (seams/Notice.h)"
                 for number, line in enumerate(code.splitlines(), 1) if UNTYPED.search(line))


def findings(texts):
    """Every fault of the sources (a mapping of file name to text), in file order."""
    first = {}
    found = []
    for name in sorted(texts):
        for notice, place, payload in declarations(name, texts[name]):
            if notice in first:
                earlier, earlier_payload = first[notice]
                found.append(f"{place}: notice \"{notice}\" (Notice<{payload}>) is declared a second time; its first "
                             f"declaration is at {earlier} (Notice<{earlier_payload}>): a notice's name is declared "
                             "once, with one payload type, so that nobody reads its payload as another type")
            else:
                first[notice] = (place, payload)
        found += untyped_uses(name, texts[name])
    return found


def check(root):
    texts = read_tree(root)
    found = findings(texts)
    for line in found:
        print(line)
    return not found, texts


def self_test(texts):
    """Plants each fault beside the tree's own declarations and expects exactly its finding."""
    real = [(declared, name) for name in sorted(texts) for declared in declarations(name, texts[name])]
    if not real:
        print("self-test: no declaration of a notice was found in the tree")
        return False
    (notice, place, payload), _ = real[0]
    planted_at = "Classes/view/planted/PlantedNotices.h"
    cases = [
        ("a second declaration of a name the tree declares",
         {planted_at: f'#pragma once\nnamespace PlantedNotices {{\n'
                      f'inline constexpr Notice<const pb::Other*>\n    kAgain{{"{notice}"}};\n}}\n'},
         [f"{planted_at}:3: notice \"{notice}\" (Notice<const pb::Other*>) is declared a second time; its first "
          f"declaration is at {place} (Notice<{payload}>): a notice's name is declared once, with one payload "
          "type, so that nobody reads its payload as another type"]),
        ("the same name twice in one file, the second in a nested template payload",
         {planted_at: 'inline constexpr Notice<> kOne{"PlantedTwice"};\n'
                      'inline constexpr Notice<const std::vector<pb::Row>*> kTwo = {"PlantedTwice"};\n'},
         [f"{planted_at}:2: notice \"PlantedTwice\" (Notice<const std::vector<pb::Row>*>) is declared a second "
          f"time; its first declaration is at {planted_at}:1 (Notice<void>): a notice's name is declared once, "
          "with one payload type, so that nobody reads its payload as another type"]),
        ("posting and observing past a declaration",
         {"Classes/view/planted/Planted.cpp":
              'void f() {\n    VLNotificationCenter::sharedNotificationCenter()->postNotification("X", o);\n'
              '    auto s = vela::VLNotificationSubscription("X", handler);\n'
              '    v->openView("V", notice_slot::Slot<const Row*>::encode(row));\n}\n'},
         ["Classes/view/planted/Planted.cpp:2: VLNotificationCenter posts or observes past a typed notice; post and "
          "observe through its Notice<...> declaration (seams/Notice.h)",
          "Classes/view/planted/Planted.cpp:3: VLNotificationSubscription posts or observes past a typed notice; "
          "post and observe through its Notice<...> declaration (seams/Notice.h)",
          "Classes/view/planted/Planted.cpp:4: notice_slot posts or observes past a typed notice; post and "
          "observe through its Notice<...> declaration (seams/Notice.h)"]),
        ("near misses: a parameter, an alias, a comment, a text and a second name in a second namespace",
         {planted_at: f'void f(const Notice<int>& shown);\n'
                      f'inline constexpr const Notice<int>& kAlias = Other::kShown;\n'
                      f'// inline constexpr Notice<> kOld{{"{notice}"}};\n'
                      f'/* Notice<> kOlder{{"{notice}"}}; */\n'
                      f'const char* text = "Notice<> kQuoted{{\\"{notice}\\"}}; VLNotificationCenter";\n'
                      f'namespace B {{ inline constexpr Notice<> kShown{{"PlantedOnce"}}; }}\n'},
         []),
    ]
    ok = True
    own = set(findings(texts))
    for title, planted, expected in cases:
        ok = planted_case_holds(title, [line for line in findings({**texts, **planted}) if line not in own],
                                expected) and ok
    if ok:
        print("self-test: each planted fault was found, with the places named, and no near miss")
    return ok


def main(argv):
    return source_checks.main(argv, __doc__, check, self_test,
                              "every notice is declared once and posted and observed through its declaration")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
