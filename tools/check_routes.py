#!/usr/bin/python3
"""Checks that every screen's route is registered once and every "show" notice is answered.

    check_routes.py [ROOT]       check the tree at ROOT (default: this repository)
    check_routes.py --self-test  check this tree, then copies of it with planted
                                 faults, which must be found
    check_routes.py --stamp FILE check this tree and touch FILE when it passes
                                 (the build's step)

A route is declared as `Route kName{"Name"}` in its feature's routes header
(any other way of building one, `Route kName("Name")` or `= Route{"Name"}`,
is read as a route too)
(seams/Route.h) and registered by a route table call that makes its view
(`addView`, `keepView`, `toggleView`, or a helper of the same file that
passes its route to one of them). Found here rather than at start-up or by
a test that happens to open the screen:
- a route constant that no call registers (its screen would never open);
- a route registered twice (the start-up would stop on it), both places named;
- a feature's registration function (`void registerXRoutes(RouteTable&)`)
  that the game calls nowhere (its routes would never be registered) or
  more than once (each would be registered twice);
- a notice named `kShow...` that no route answers (`route`, `openOn`,
  `toggleView`, `addView`) and no view observes (`observe`);
- a route's name spelt as text where a route is meant (`Route{"..."}`,
  `openView("...")`, `keptView("...")`, `makeView("...")`,
  `openNamedView("...")`) outside the header that declares it, or held by
  a text constant (`constexpr const char* kName = "..."`) defined outside
  it, named at the constant's definition;
- a route built from a name that is no text (`Route(name)`, `Route{kName}`):
  from a text constant that names no route (it would open nothing) or one
  that names a route (open it by the route's constant), or from a name the
  check cannot read, which only the files of BUILT_FROM_NAMES may do, each
  with what checks the names it is given.
A route constant may be declared from a text constant (`Route kName{kText}`):
it is read as the constant's text.
The sources are the game's (Classes/, app/); comments and texts are read apart.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_checks  # noqa: E402
from source_checks import blanked, planted_case_holds, read_tree  # noqa: E402

# The route table itself, which names its calls without registering anything.
TABLE_FILES = {"Classes/manager/RouteTable.h", "Classes/seams/Route.h"}
# A route constant, however it is built: `Route kName{"Name"}`, `Route kName("Name")`,
# `Route kName = Route{"Name"}` (or with parentheses) and `auto kName = Route{"Name"}`, whatever its name.
ROUTE = re.compile(r'\b(?:Route|auto(?=\s+\w+\s*=\s*Route\b))\s+(\w+)\s*(?:=\s*Route\s*)?[{(]\s*"([^"]*)"\s*[})]')
SHOW_NOTICE = re.compile(r'\bNotice\s*<[^;{]*?>\s+(kShow\w+)\s*(?:=\s*)?\{\s*"([^"]*)"')
SCOPE = re.compile(r"\b(?:namespace|class|struct)\s+(\w+)[^;{()]*\{")
REGISTERS = ("addView", "keepView", "toggleView")
ANSWERS = ("route", "openOn", "toggleView", "addView", "observe")
# Routes that name a scene, which the scene manager runs, not the route table.
SCENES = {"PveRoutes::kPVEView"}
# `using Other::kName;` in a namespace: the name under that namespace too.
ALIAS = re.compile(r"\busing\s+((?:\w+::)+)(k\w+)\s*;")
OBSERVED = re.compile(r"\b((?:\w+::)*k\w+)\s*\.\s*observe\s*\(")
CALL = re.compile(r"\b(\w+)\s*\(")
# A text constant: `const char* kName = "..."`, `const char kName[] = "..."`, `std::string_view kName{"..."}`,
# `std::string kName("...")`, `auto kName = "..."`, with any of const, constexpr, static or inline.
TEXT_CONSTANT = re.compile(r'\b(?:char|string|string_view|auto)\b[\s*&]*(?:const\s+)?(\w+)\s*(?:\[\s*\d*\s*\])?\s*'
                           r'(?:=\s*)?[{(]?\s*"([^"]*)"\s*[})]?\s*;')
# A route constant declared from a text constant: `Route kName{kText}`, `Route kName = Route(Other::kText)`.
ROUTE_FROM_CONSTANT = re.compile(r'\b(?:Route|auto(?=\s+\w+\s*=\s*Route\b))\s+(\w+)\s*(?:=\s*Route\s*)?[{(]\s*'
                                 r'((?:\w+::)*\w+)\s*[})]')
# A route built in place from anything but a text: `Route(name)`, `Route{kName}`, `Route(names[i])`.
BUILT = re.compile(r'\bRoute\s*[({](?!\s*["})])')
# The files that build routes from names the check cannot read, and what checks those names.
BUILT_FROM_NAMES = {
    "Classes/mediator/ApplicationMediator.cpp": "the route table's lookup by name (openNamedView), whose callers' "
                                                "texts are read as spelt routes",
    "Classes/view/guide/GuideRoutes.cpp": "the guide files' ShowView names, which GuideRoutesTest opens, each "
                                          "shipped one against the registered routes",
}
SPELT = re.compile(r'\b(?:Route\s*[{(]|(?:openView|keptView|makeView|openNamedView)\s*\()\s*"([^"]*)"')
REGISTRATION = re.compile(r"^void\s+(register\w*Routes)\s*\(\s*RouteTable\s*&[^)]*\)\s*\{", re.M)


def closing(code, start, opening, closer):
    """The index of the bracket that closes the one at start, or len(code)."""
    depth = 0
    for index in range(start, len(code)):
        if code[index] == opening:
            depth += 1
        elif code[index] == closer:
            depth -= 1
            if depth == 0:
                return index
    return len(code)


def scope_at(code, scopes, offset):
    """The qualifier of the innermost namespace or class around the offset ("" at file level)."""
    names = [name for name, start, end in scopes if start < offset < end]
    return names[-1] if names else ""


def scopes_of(code):
    found = []
    for match in SCOPE.finditer(code):
        brace = match.end() - 1
        found.append((match.group(1), brace, closing(code, brace, "{", "}")))
    return found


def line_of(code, offset):
    return code.count("\n", 0, offset) + 1


def declared(texts, pattern):
    """(qualified name, short name, text, "file:line") of each declaration the pattern finds."""
    found = []
    for name in sorted(texts):
        text = texts[name]
        code = blanked(text, keep_texts=True)
        scopes = None
        for match in pattern.finditer(code):
            scopes = scopes if scopes is not None else scopes_of(blanked(text, keep_texts=False))
            qualifier = scope_at(code, scopes, match.start())
            short = match.group(1)
            found.append((f"{qualifier}::{short}" if qualifier else short, short, match.group(2),
                          f"{name}:{line_of(code, match.start())}"))
    return found


def routes_from_constants(texts, resolve_text):
    """The route constants declared from a text constant, as declared() gives them, with the constant's text."""
    found = []
    for qualified, short, token, place in declared(texts, ROUTE_FROM_CONSTANT):
        constant = resolve_text(token)
        if constant:
            found.append((qualified, short, constant[2], place))
    return found


def text_resolver(constants, aliases):
    """Maps a token of code to the text constant (as declared() gives it) it names, or None."""
    resolve = resolver(constants, aliases)
    by_name = {constant[0]: constant for constant in constants}
    return lambda token: by_name.get(resolve(token))


def built(texts, routes, constants, resolve_text):
    """Lines for the routes built in place from a name that is no text, and for the text constants defined outside
    a route's header that hold its name."""
    homes = {text: place.split(":")[0] for _, _, text, place in routes}
    found = []
    misplaced = set()
    for qualified, _, text, place in constants:
        if text in homes and homes[text] != place.split(":")[0]:
            misplaced.add(qualified)
            found.append(f"{place}: the constant {qualified} holds the route \"{text}\" as text; name the route by "
                         f"its constant ({homes[text]})")
    for name in sorted(texts):
        if name in TABLE_FILES or "Route" not in texts[name]:
            continue
        code = blanked(texts[name], keep_texts=False)
        for match in BUILT.finditer(code):
            opening = match.end() - 1
            argument = code[opening + 1:closing(code, opening, code[opening], ")" if code[opening] == "(" else "}")]
            place = f"{name}:{line_of(code, match.start())}"
            token = argument.strip()
            constant = resolve_text(token) if re.fullmatch(r"(?:\w+::)*\w+", token) else None
            if constant and constant[0] in misplaced:
                continue
            if constant and constant[2] in homes:
                found.append(f"{place}: the route \"{constant[2]}\" is built from the constant {constant[0]}; open "
                             f"it by its route constant ({homes[constant[2]]})")
            elif constant:
                found.append(f"{place}: a route is built from the constant {constant[0]} (\"{constant[2]}\", "
                             f"{constant[3]}), which names no route: it would open nothing")
            elif name not in BUILT_FROM_NAMES:
                found.append(f"{place}: a route is built from `{token}`, a name this check cannot read: open the "
                             "screen by its route constant, or list the file in BUILT_FROM_NAMES with what checks "
                             "the names it is given")
    return found


def calls(code, names):
    """(callee, argument text, offset) of each call of one of the names."""
    for match in CALL.finditer(code):
        if match.group(1) in names:
            open_at = match.end() - 1
            yield match.group(1), code[open_at + 1:closing(code, open_at, "(", ")")], match.start()


def aliases_of(texts):
    """Qualified alias -> the token it stands for, from `using A::kName;` inside a namespace."""
    found = {}
    for name in sorted(texts):
        if "using" not in texts[name]:
            continue
        code = blanked(texts[name], keep_texts=False)
        scopes = None
        for match in ALIAS.finditer(code):
            scopes = scopes if scopes is not None else scopes_of(code)
            qualifier = scope_at(code, scopes, match.start())
            if qualifier:
                found[f"{qualifier}::{match.group(2)}"] = match.group(1) + match.group(2)
    return found


def resolver(constants, aliases):
    """Maps a token of code (A::kName or kName) to the constant's qualified name, or None."""
    by_short = {}
    for qualified, short, _, _ in constants:
        by_short.setdefault(short, []).append(qualified)

    def resolve(token):
        short_qualified = "::".join(token.split("::")[-2:])
        if short_qualified in aliases and aliases[short_qualified] != token:
            return resolve(aliases[short_qualified])
        if "::" in token:
            qualifier, short = token.rsplit("::", 1)
            qualifier = qualifier.rsplit("::", 1)[-1]
            return next((q for q in by_short.get(short, ()) if q.rsplit("::", 1)[0] == qualifier), None)
        candidates = by_short.get(token, ())
        return candidates[0] if len(candidates) == 1 else None
    return resolve


TOKEN = re.compile(r"\b(?:\w+::)*k\w+\b")
# A registration's route may be any name a route constant was given.
ROUTE_TOKEN = re.compile(r"\b(?:\w+::)*\w+\b")


def with_helpers(code, callees, parameter_type):
    """The callees and the file's helpers that hand a parameter of the type to one of them."""
    found = set(callees)
    for helper in re.finditer(rf"^[\w:<>&*\s]*?\b(\w+)\s*\(([^()]*\b{parameter_type}\s*&?\s*(\w+)[^()]*)\)\s*\{{",
                              code, re.M):
        body_open = helper.end() - 1
        body = code[body_open:closing(code, body_open, "{", "}")]
        parameter = helper.group(3)
        if any(re.search(rf"\b{parameter}\b", args) for _, args, _ in calls(body, callees)):
            found.add(helper.group(1))
    return found


def definition(code, offset, args):
    """Whether the call at the offset is a function's own definition (a typed parameter list)."""
    return code[:offset].rstrip().endswith(("void", "bool")) or re.search(r"\b(Route|Notice\s*<[^>]*>)\s*&?\s*\w+", args)


def registrations(texts, resolve):
    """(qualified route, "file:line") of each call that registers a route."""
    found = []
    for name in sorted(texts):
        if not name.endswith(".cpp"):
            continue
        code = blanked(texts[name], keep_texts=False)
        if not any(word in code for word in REGISTERS):
            continue
        for callee, args, offset in calls(code, with_helpers(code, REGISTERS, r"Route\b")):
            if definition(code, offset, args):
                continue
            route = next((r for r in map(resolve, ROUTE_TOKEN.findall(args)) if r), None)
            if route:
                found.append((route, f"{name}:{line_of(code, offset)}"))
    return found


def answered(texts, resolve):
    """The qualified show notices some call answers or observes."""
    found = set()
    for name in sorted(texts):
        code = blanked(texts[name], keep_texts=False)
        if "kShow" not in code:
            continue
        for _, args, offset in calls(code, with_helpers(code, ANSWERS, r"Notice\s*<[^>]*>")):
            if not definition(code, offset, args):
                found.update(r for r in map(resolve, TOKEN.findall(args)) if r)
        found.update(r for r in map(resolve, OBSERVED.findall(code)) if r)
    return found


def spelt(texts, routes):
    """Lines that spell a route's name as text outside its own header."""
    homes = {text: place.split(":")[0] for _, _, text, place in routes}
    found = []
    for name in sorted(texts):
        if name in TABLE_FILES:
            continue
        code = blanked(texts[name], keep_texts=True)
        for match in SPELT.finditer(code):
            text = match.group(1)
            if text in homes and homes[text] != name:
                found.append(f"{name}:{line_of(code, match.start())}: the route \"{text}\" is spelt as text; "
                             f"open it by its constant ({homes[text]})")
    return found


def registration_calls(texts):
    """Lines naming each registration function defined in a source that the game calls other than once."""
    defined = {}
    for name in sorted(texts):
        if name.endswith(".cpp"):
            code = blanked(texts[name], keep_texts=False)
            for match in REGISTRATION.finditer(code):
                defined.setdefault(match.group(1), f"{name}:{line_of(code, match.start())}")
    called = {function: [] for function in defined}
    for name in sorted(texts):
        code = blanked(texts[name], keep_texts=False)
        if "register" not in code:
            continue
        for callee, args, offset in calls(code, defined):
            if not definition(code, offset, args) and not re.search(r"\bRouteTable\s*&", args):
                called[callee].append(f"{name}:{line_of(code, offset)}")
    found = []
    for function, place in sorted(defined.items()):
        if not called[function]:
            found.append(f"{place}: {function} is called nowhere: its routes are never registered (call it once, "
                         "from the start-up's registration: Classes/view/ViewRoutes.cpp)")
        elif len(called[function]) > 1:
            found.append(f"{place}: {function} is called {len(called[function])} times "
                         f"({', '.join(called[function])}): each of its routes would be registered twice")
    return found


def read_routes(texts):
    """The sources' aliases, text constants, their resolver and route constants (as declared() gives them, in file
    and line order), however each route is built; the route table's own files left out."""
    texts = {name: text for name, text in texts.items() if name not in TABLE_FILES}
    aliases = aliases_of(texts)
    constants = declared(texts, TEXT_CONSTANT)
    resolve_text = text_resolver(constants, aliases)
    routes = sorted(declared(texts, ROUTE) + routes_from_constants(texts, resolve_text), key=route_order)
    return texts, aliases, constants, resolve_text, routes


def declared_routes(texts):
    """(qualified name, short name, text, "file:line") of each route constant (tools/new_screen.py's too)."""
    return read_routes(texts)[-1]


def findings(texts):
    texts, aliases, constants, resolve_text, routes = read_routes(texts)
    notices = declared(texts, SHOW_NOTICE)
    found = []
    first_of_text = {}
    for qualified, _, text, place in routes:
        if text in first_of_text:
            found.append(f"{place}: the route \"{text}\" is declared a second time ({qualified}); its first "
                         f"declaration is at {first_of_text[text]}: declare it once and name it from there")
        else:
            first_of_text[text] = place
    registered = {}
    for route, place in registrations(texts, resolver(routes, aliases)):
        if route in registered:
            found.append(f"{place}: the route {route} is registered a second time; its first registration is at "
                         f"{registered[route]}: the start-up would stop on it")
        else:
            registered[route] = place
    for qualified, _, text, place in routes:
        if qualified not in registered and qualified not in SCENES:
            found.append(f"{place}: the route {qualified} (\"{text}\") is registered by no route table call: its "
                         "screen would never open (register it in its feature's routes)")
    answers = answered(texts, resolver(notices, aliases))
    for qualified, _, text, place in notices:
        if qualified not in answers:
            found.append(f"{place}: the notice {qualified} (\"{text}\") is routed by no route table call and "
                         "observed by no view: posting it would open nothing")
    return found + registration_calls(texts) + spelt(texts, routes) + built(texts, routes, constants, resolve_text)


def route_order(route):
    """By file, then line: the first declaration of a name is the one met first."""
    name, line = route[3].rsplit(":", 1)
    return name, int(line)


def check(root):
    texts = read_tree(root)
    found = findings(texts)
    for line in found:
        print(line)
    return not found, texts


def self_test(texts):
    """Plants each fault beside the tree's own routes and expects exactly its findings."""
    header = "Classes/view/planted/PlantedRoutes.h"
    routes_cpp = "Classes/view/planted/PlantedRoutes.cpp"
    guide_routes = "Classes/view/guide/GuideRoutes.cpp"
    declaring = (f'#pragma once\nnamespace PlantedRoutes {{\ninline constexpr Route kPlanted{{"PlantedPanel"}};\n}}\n'
                 f'namespace PlantedNotices {{\ninline constexpr Notice<> kShowPlanted{{"ShowPlanted"}};\n}}\n')
    sound = ('void registerPlantedRoutes(RouteTable& routes)\n{\n'
             '    routes.addView(PlantedRoutes::kPlanted, &PlantedPanel::create);\n'
             '    routes.openOn(PlantedNotices::kShowPlanted, PlantedRoutes::kPlanted);\n}\n')
    cases = [
        ("a route registered and its notice routed", {header: declaring, routes_cpp: sound}, []),
        ("a route no call registers and a show notice nothing answers",
         {header: declaring, routes_cpp: "void registerPlantedRoutes(RouteTable& routes)\n{\n}\n"},
         [f"{header}:3: the route PlantedRoutes::kPlanted (\"PlantedPanel\") is registered by no route table call: "
          "its screen would never open (register it in its feature's routes)",
          f"{header}:6: the notice PlantedNotices::kShowPlanted (\"ShowPlanted\") is routed by no route table call "
          "and observed by no view: posting it would open nothing"]),
        ("a route registered twice, once through a helper of the file",
         {header: declaring,
          routes_cpp: ('namespace {\nvoid keepIt(RouteTable& routes, Route view)\n{\n'
                       '    routes.keepView(view, &PlantedPanel::create, 3);\n}\n}\n' + sound.replace(
                           "    routes.openOn", "    keepIt(routes, PlantedRoutes::kPlanted);\n    routes.openOn"))},
         [f"{routes_cpp}:10: the route PlantedRoutes::kPlanted is registered a second time; its first registration "
          f"is at {routes_cpp}:9: the start-up would stop on it"]),
        ("a route spelt as text where one is meant, a comment and a view's own name left alone",
         {header: declaring, routes_cpp: sound,
          "Classes/view/planted/PlantedPanel.cpp": ('// openView("PlantedPanel") is what the hall did\n'
                                                   'const char* viewName() { return "PlantedPanel"; }\n'
                                                   'void f() { mediator->openView("PlantedPanel"); }\n')},
         ['Classes/view/planted/PlantedPanel.cpp:3: the route "PlantedPanel" is spelt as text; open it by its '
          f"constant ({header})"]),
        ("a route's name declared twice, and a route registered by the name a using line gives it",
         {header: declaring + ('namespace OtherRoutes {\nusing PlantedRoutes::kPlanted;\n'
                               'inline constexpr Route kAgain{"PlantedPanel"};\n}\n'),
          routes_cpp: sound.replace("addView(PlantedRoutes::kPlanted", "addView(OtherRoutes::kPlanted") +
          "void more(RouteTable& routes) { routes.addView(OtherRoutes::kAgain, &PlantedPanel::create); }\n"},
         [f"{header}:10: the route \"PlantedPanel\" is declared a second time (OtherRoutes::kAgain); its first "
          f"declaration is at {header}:3: declare it once and name it from there"]),
        ("a feature's registration called nowhere, and another called twice",
         {header: declaring, routes_cpp: sound,
          "Classes/view/planted/PlantedStart.cpp": ("void registerTwiceRoutes(RouteTable& routes)\n{\n}\n"
                                                    "void start(RouteTable& routes)\n{\n"
                                                    "    registerTwiceRoutes(routes);\n"
                                                    "    registerTwiceRoutes(routes);\n}\n")},
         [f"{routes_cpp}:1: registerPlantedRoutes is called nowhere: its routes are never registered (call it "
          "once, from the start-up's registration: Classes/view/ViewRoutes.cpp)",
          "Classes/view/planted/PlantedStart.cpp:1: registerTwiceRoutes is called 2 times "
          "(Classes/view/planted/PlantedStart.cpp:6, Classes/view/planted/PlantedStart.cpp:7): each of its routes "
          "would be registered twice"]),
        ("a route spelt to the mediator's name lookups",
         {header: declaring, routes_cpp: sound,
          "Classes/view/planted/PlantedPanel.cpp": ('void f() { mediator->makeView("PlantedPanel"); '
                                                   'mediator->openNamedView("PlantedPanel"); }\n')},
         ['Classes/view/planted/PlantedPanel.cpp:1: the route "PlantedPanel" is spelt as text; open it by its '
          f"constant ({header})"] * 2),
        ("routes built by parentheses, by assignment or by auto, under any name, none registered",
         {header: declaring + ('namespace PlantedRoutes {\ninline constexpr Route kParens("ParensPanel");\n'
                               'const Route lateRoute = Route{"LatePanel"};\n'
                               'inline constexpr auto kAuto = Route("AutoPanel");\n}\n'),
          routes_cpp: sound + "void more(RouteTable& routes) { routes.addView(PlantedRoutes::lateRoute, &f); }\n"},
         [f"{header}:9: the route PlantedRoutes::kParens (\"ParensPanel\") is registered by no route table call: "
          "its screen would never open (register it in its feature's routes)",
          f"{header}:11: the route PlantedRoutes::kAuto (\"AutoPanel\") is registered by no route table call: "
          "its screen would never open (register it in its feature's routes)"]),
        ("a text constant holding a route's name outside its header, and routes built from text constants",
         {header: declaring, routes_cpp: sound,
          "Classes/view/planted/PlantedPanel.cpp": ('constexpr const char* kAtlasName = "PlantedPanel";\n'
                                                   'constexpr char kStale[] = "StalePanel";\n'
                                                   'void f(RouteTable& routes)\n{\n'
                                                   '    routes.openView(Route{kAtlasName});\n'
                                                   '    routes.openView(Route(kStale));\n}\n')},
         ["Classes/view/planted/PlantedPanel.cpp:1: the constant kAtlasName holds the route \"PlantedPanel\" as "
          f"text; name the route by its constant ({header})",
          "Classes/view/planted/PlantedPanel.cpp:6: a route is built from the constant kStale (\"StalePanel\", "
          "Classes/view/planted/PlantedPanel.cpp:2), which names no route: it would open nothing"]),
        ("a route declared from a text constant of its header: registered by none, and built from that constant",
         {header: declaring + ('namespace PlantedRoutes {\ninline constexpr const char* kAtlasText = "AtlasPanel";\n'
                               'inline constexpr Route kAtlas{kAtlasText};\n}\n'),
          routes_cpp: sound + "void g() { open(Route{PlantedRoutes::kAtlasText}); }\n"},
         [f"{header}:10: the route PlantedRoutes::kAtlas (\"AtlasPanel\") is registered by no route table call: "
          "its screen would never open (register it in its feature's routes)",
          f"{routes_cpp}:6: the route \"AtlasPanel\" is built from the constant PlantedRoutes::kAtlasText; open it "
          f"by its route constant ({header})"]),
        ("a route built from a name the check cannot read, and one in a file that builds them from data",
         {header: declaring, routes_cpp: sound,
          "Classes/view/planted/PlantedPanel.cpp": "void f(const char* name) { open(Route(name)); }\n",
          guide_routes: texts.get(guide_routes, "") + "void f(const char* name) { open(Route(name)); }\n"},
         ["Classes/view/planted/PlantedPanel.cpp:1: a route is built from `name`, a name this check cannot read: "
          "open the screen by its route constant, or list the file in BUILT_FROM_NAMES with what checks the names "
          "it is given"]),
        ("a notice a view observes", {header: declaring, routes_cpp: sound.replace(
            "    routes.openOn(PlantedNotices::kShowPlanted, PlantedRoutes::kPlanted);\n", ""),
            "Classes/view/planted/PlantedPanel.cpp": "bool f() { return observe(PlantedNotices::kShowPlanted, g); }\n"},
         []),
    ]
    # The start-up's call of the planted registration, which a case may replace.
    start = {"Classes/view/planted/PlantedStart.cpp":
             "void start(RouteTable& routes)\n{\n    registerPlantedRoutes(routes);\n}\n"}
    ok = True
    own = set(findings(texts))
    for title, planted, expected in cases:
        ok = planted_case_holds(title, [line for line in findings({**texts, **start, **planted}) if line not in own],
                                expected) and ok
    if ok:
        print("self-test: each planted fault was found, with its place named, and no near miss")
    return ok


def main(argv):
    return source_checks.main(argv, __doc__, check, self_test,
                              "every route is registered once and every show notice is answered")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
