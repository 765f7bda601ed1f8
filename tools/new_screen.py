#!/usr/bin/python3
"""Adds a screen: a view of the recipe in its feature's folder, routed, with its stand-ins and its test.

    tools/new_screen.py [--opener shortcut|route:VIEW:BUTTON] FEATURE NAME
        (make screen FEATURE=social NAME=FriendPanel2 [OPENER=...])

NAME is the view's class and route ("FriendPanel2"), FEATURE its folder under
Classes/view/ ("social"). The command writes what is missing, and only that:

    Classes/view/FEATURE/NAME.h, .cpp     a modal panel (BaseTouchLayer) that loads
                                          ui/<name>.json, binds its title and closes on
                                          its button_close
    Classes/view/FEATURE/<P>Notices.h     kShowNAME, unless a notice of that constant
                                          is on the list of screens not built: then it
                                          opens on that one
    Classes/view/FEATURE/<P>Routes.h      the route constant <P>Routes::kNAME
    Classes/view/FEATURE/<P>Routes.cpp    the view made by its route, opened by its notice
    Classes/view/ViewRoutes.cpp           a new feature's registration
    cmake/layers.txt                      the feature's line, when its notice is another
                                          feature's
    Classes/view/NotBuilt.h               the screen's route and notice taken off
    tools/standin/view_FEATURE.py         the layout and its images (then it runs
                                          tools/make_standin_res.py, which writes res/)
    tests/Classes/view/FEATURE/NAMETest.cpp  opens it by its notice (by its opener's tap
                                          with one), compares a golden
    tests/goldens/FEATURE/                the golden's folder

With --opener shortcut (OPENER=shortcut) the hall's shortcut bar opens it
as well: an icon before the recharge icons (its tag ShortcutBar::kNAME in
Classes/view/hall/ShortcutBar.h, its tap posting kShowNAME), its stand-in
image in tools/standin/view_hall_bars.py, the hall's "uses" line in
cmake/layers.txt naming FEATURE, and the screen's golden, taken over the bar,
on the list of the goldens that show it (tests/goldens/hall/shortcut_bar_shown.txt).

With --opener route:VIEW:BUTTON (OPENER=route:ZoneListView:button_help) a
button of an existing view opens it: VIEW's init (Classes/view/<its
feature>/VIEW.cpp) gains `onTap("BUTTON", ...)` posting kShowNAME, its
feature's "uses" line in cmake/layers.txt names the notice's feature, and
the test opens VIEW by its route and taps the button. VIEW must be a routed
view of a feature whose init ends in `return true;`, BUTTON a widget of a
layout it loads (res/ui/...json) that its code does not name yet.

<P> is the feature's prefix: that of its routes header where it has one, else
the feature's name in capitals ("star_shop": "StarShop"; its notices are
<P>ViewNotices where a <P>Notices exists elsewhere). A file that exists is
never rewritten, and each line is added once: run again, the command changes
nothing. It refuses a name another screen routes or another class has. The
C++ it touches is formatted with clang-format.

    --root DIR    the repository to write into (default: this one)
"""

import argparse
import glob
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_routes  # noqa: E402
import source_checks  # noqa: E402

NAME = re.compile(r"^[A-Z][A-Za-z0-9]*$")
FEATURE = re.compile(r"^[a-z][a-z0-9_]*$")
OPENER_ROUTE = re.compile(r"^route:[A-Z][A-Za-z0-9]*:[A-Za-z_][A-Za-z0-9_]*$")
# The goldens taken with the hall's shortcut bar on show, one a line.
SHORTCUT_GOLDENS = os.path.join("tests", "goldens", "hall", "shortcut_bar_shown.txt")


class Refused(Exception):
    pass


def snake(name):
    """"FriendPanel2" -> "friend_panel2", "PVPModeView" -> "pvp_mode_view"."""
    text = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", name)
    return re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", text).lower()


def words(name):
    """"FriendPanel2" -> "friend panel 2"."""
    return re.sub(r"([a-z])(\d)", r"\1 \2", snake(name).replace("_", " "))


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def sources(folder, suffixes=(".h", ".cpp")):
    for parent, _, files in os.walk(folder):
        for file in sorted(files):
            if file.endswith(suffixes):
                yield os.path.join(parent, file)


def find(folder, pattern, needle, skip=()):
    """(path, line number) of the first line under the folder that matches, or None. A line that matches
    holds `needle`: a file without it is not searched line by line."""
    expression = re.compile(pattern)
    for path in sources(folder):
        if os.path.abspath(path) in skip:
            continue
        text = read(path)
        if needle not in text:
            continue
        for number, line in enumerate(text.splitlines(), start=1):
            if expression.search(line):
                return path, number
    return None


def add_include(text, header):
    """The text with `#include "header"` after its last include (clang-format sorts the block)."""
    line = '#include "%s"\n' % header
    if line in text:
        return text
    lines = text.splitlines(keepends=True)
    last = max(i for i, l in enumerate(lines) if l.startswith('#include "'))
    # A source's first include is its own header, in a block of its own.
    lines.insert(last + 1, ("\n" if last == 0 else "") + line)
    return "".join(lines)


def insert_before_close(text, opening, closing, line):
    """The text with the line added before the first line after `opening` that starts with `closing`."""
    start = text.index(opening) + len(opening)
    end = re.compile("^" + re.escape(closing), re.M).search(text, start).start()
    return text[:end] + line + text[end:]


class Screen:
    def __init__(self, root, feature, name, opener=None):
        self.root = root
        self.opener = opener
        self.from_view = self.from_button = self.opening = None
        if opener and opener.startswith("route:"):
            self.opener, self.from_view, self.from_button = opener.split(":")
        self.feature = feature
        self.name = name
        self.snake = snake(name)
        self.folder = os.path.join(root, "Classes", "view", feature)
        self.classes = os.path.join(root, "Classes")
        self.not_built = os.path.join(root, "Classes", "view", "NotBuilt.h")
        self.prefix = self.feature_prefix()
        self.routes_header = os.path.join(self.folder, self.prefix + "Routes.h")
        self.routes_source = os.path.join(self.folder, self.prefix + "Routes.cpp")
        self.view_header = os.path.join(self.folder, name + ".h")
        self.test_source = os.path.join(root, "tests", "Classes", "view", feature, name + "Test.cpp")
        self.changes = []
        self.routes = None  # the route constants of the tree as it was before any write

    # The feature's names.

    def feature_prefix(self):
        if os.path.isdir(self.folder):
            for file in sorted(os.listdir(self.folder)):
                if file.endswith("Routes.h"):
                    return file[: -len("Routes.h")]
        return "".join(part.capitalize() for part in self.feature.split("_"))

    def notices_header(self):
        """The feature's notices header (path, namespace), made up when it has none."""
        if os.path.isdir(self.folder):
            for file in sorted(os.listdir(self.folder)):
                if file.endswith("Notices.h"):
                    space = re.search(r"^namespace (\w+Notices) \{", read(os.path.join(self.folder, file)), re.M)
                    if space:
                        return os.path.join(self.folder, file), space.group(1)
        space = self.prefix + "Notices"
        if find(self.classes, r"^namespace %s \{" % space, space):
            space = self.prefix + "ViewNotices"
        return os.path.join(self.folder, space + ".h"), space

    def relative(self, path):
        return os.path.relpath(path, self.root)

    def routed(self, name):
        """(path, line number) of the route constant named `name`, however the routes check reads it built (from a
        text constant too), or None; the list of screens not built is no screen's."""
        if self.routes is None:
            self.routes = check_routes.declared_routes(source_checks.read_tree(self.root))
        for _, _, text, place in self.routes:
            path, line = place.rsplit(":", 1)
            if text == name and os.path.join(self.root, path) != self.not_built:
                return os.path.join(self.root, path), int(line)
        return None

    def include_of(self, path):
        return os.path.relpath(path, self.classes)

    # What the screen opens on.

    def listed_notice(self):
        """(namespace, header) of the notice kShowNAME on the list of screens not built, or None."""
        found = re.search(r"\b(\w+)::kShow%s\.name\b" % self.name, read(self.not_built))
        if not found:
            return None
        space = found.group(1)
        for path in sources(self.classes, (".h",)):
            text = read(path)
            if re.search(r"^namespace %s \{" % space, text, re.M) and re.search(r"\bkShow%s\b" % self.name, text):
                return space, path
        raise Refused("%s::kShow%s is on the list of screens not built, but no header declares it" %
                      (space, self.name))

    def notice_payload(self, space, header):
        declared = re.search(r"Notice<([^>]*)>&?\s+kShow%s\b" % self.name, read(header))
        kind = declared.group(1).strip() if declared else ""
        if kind == "":
            return ""
        if kind == "bool":
            return "true"
        if "*" in kind:
            return "nullptr"
        return "0" if kind == "int" else "{}"

    # The checks before anything is written.

    def refuse_taken(self):
        own = [os.path.abspath(self.not_built)]
        routed = self.routed(self.name)
        made_here = routed and os.path.abspath(routed[0]) == os.path.abspath(self.routes_header) and \
            os.path.exists(self.view_header) and os.path.exists(self.test_source) and \
            "routes.addView(%sRoutes::k%s," % (self.prefix, self.name) in read(self.routes_source)
        if routed and not made_here:
            raise Refused("%s is routed already (%s:%d)" % (self.name, self.relative(routed[0]), routed[1]))
        if not made_here:
            named = find(self.classes, r"^(class|struct) %s\b" % self.name, self.name)
            if named:
                raise Refused("a class %s exists already (%s:%d)" % (self.name, self.relative(named[0]), named[1]))
            notice = find(self.classes, r'Notice<[^>]*>\s+\w+\{"Show%s"\}' % self.name, "Show" + self.name, own)
            if notice and not self.listed_notice():
                raise Refused("the notice Show%s is declared already (%s:%d)" %
                              (self.name, self.relative(notice[0]), notice[1]))
        for layer_line in read(os.path.join(self.root, "cmake", "layers.txt")).splitlines():
            if layer_line.strip() in ("Classes/view/%s/" % self.feature, "Classes/view/%s/..." % self.feature):
                raise Refused("Classes/view/%s/ belongs to a layer of its own, not to the views' features" %
                              self.feature)

    # Writing.

    def write(self, path, text):
        if os.path.exists(path) and read(path) == text:
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        if path.endswith((".h", ".cpp")):
            subprocess.run(["clang-format", "-i", path], check=True)
        if self.relative(path) not in self.changes:
            self.changes.append(self.relative(path))

    def create(self, path, text):
        if not os.path.exists(path):
            self.write(path, text)

    def edit(self, path, change):
        self.write(path, change(read(path)))

    def run(self):
        self.refuse_taken()
        if self.opener == "route":
            self.opening_view()
        listed = self.listed_notice()
        if listed:
            space, header = listed
        else:
            header, space = self.notices_header()
            self.add_notice(header, space)
        self.add_view()
        self.add_routes(space, header)
        self.take_off_not_built(space if listed else None)
        self.reroute_openers()
        parts = self.include_of(header).split("/")
        if parts[0] == "view" and len(parts) > 2:
            self.add_feature_line(self.feature, parts[1])
        if self.opener == "shortcut":
            self.add_shortcut(space, header)
        if self.opener == "route":
            self.add_button_opener(space, header)
        self.add_standins()
        self.add_test(space, header)
        return self.changes

    def add_notice(self, header, space):
        entry = '// Opens the %s.\ninline constexpr Notice<> kShow%s{"Show%s"};\n' % (words(self.name), self.name,
                                                                                  self.name)
        self.create(header, '#pragma once\n\n#include "seams/Notice.h"\n\n'
                    "// The notices of the %s views.\nnamespace %s {\n%s}  // namespace %s\n" %
                    (words(self.feature), space, entry, space))
        self.edit(header, lambda text: text if "kShow%s{" % self.name in text else insert_before_close(
            text, "namespace %s {\n" % space, "}  // namespace %s" % space, entry))

    def add_view(self):
        self.create(self.view_header, """#pragma once

#include "base/BaseTouchLayer.h"
#include "%(routes)s"

namespace vela::ui {
class Label;
}  // namespace vela::ui

// The %(words)s: a modal pop-up over the running scene under its title,
// closed by its button. Main thread only.
class %(name)s : public BaseTouchLayer {
public:
    static %(name)s* create() { return vela::vlCreate<%(name)s>(); }
    const char* viewName() const override { return %(prefix)sRoutes::k%(name)s.name; }
    using BaseTouchLayer::init;
    bool init() override;

private:
    vela::ui::Label* title = nullptr;
};
""" % {"routes": self.include_of(self.routes_header), "words": words(self.name), "name": self.name,
       "prefix": self.prefix})
        self.create(os.path.join(self.folder, self.name + ".cpp"), """#include "%(header)s"

#include "Studio/GUI/UIWidgets/UILabel.h"

bool %(name)s::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/%(snake)s.json", viewDepth().widgetPriority()) || !bind(title, "title") ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    return true;
}
""" % {"header": self.include_of(self.view_header), "name": self.name, "snake": self.snake})

    def add_routes(self, space, notices):
        prefix = self.prefix
        new_feature = not os.path.exists(self.routes_source)
        declaration = 'inline constexpr Route k%s{"%s"};\n' % (self.name, self.name)
        self.create(self.routes_header, """#pragma once

#include "seams/Route.h"

class RouteTable;

// The %(words)s views, by route.
namespace %(prefix)sRoutes {
%(declaration)s}  // namespace %(prefix)sRoutes

// The %(words)s views' routes, registered by the start-up. Main thread only.
void register%(prefix)sRoutes(RouteTable& routes);
""" % {"words": words(self.feature), "prefix": prefix, "declaration": declaration})
        self.edit(self.routes_header, lambda text: text if declaration in text else insert_before_close(
            text, "namespace %sRoutes {\n" % prefix, "}  // namespace %sRoutes" % prefix, declaration))
        route = "%sRoutes::k%s" % (prefix, self.name)
        lines = "    routes.addView(%s, &%s::create);\n    routes.openOn(%s::kShow%s, %s);\n" % (
            route, self.name, space, self.name, route)
        self.create(self.routes_source, """#include "%(header)s"

#include "manager/RouteTable.h"

void register%(prefix)sRoutes(RouteTable& routes)
{
%(lines)s}
""" % {"header": self.include_of(self.routes_header), "prefix": prefix, "lines": lines})
        opening = "void register%sRoutes(RouteTable& routes)\n{\n" % prefix

        def routed(text):
            text = add_include(add_include(text, self.include_of(self.view_header)), self.include_of(notices))
            if "routes.addView(%s," % route in text:
                return text
            return insert_before_close(text, opening, "}", lines)

        self.edit(self.routes_source, routed)
        if new_feature or "register%sRoutes(routes);" % prefix not in read(self.view_routes()):
            self.edit(self.view_routes(), self.registered)

    def view_routes(self):
        return os.path.join(self.classes, "view", "ViewRoutes.cpp")

    def registered(self, text):
        text = add_include(text, self.include_of(self.routes_header))
        call = "    register%sRoutes(routes);\n" % self.prefix
        if call in text:
            return text
        at = text.index("    routes.notBuilt(")
        return text[:at] + call + text[at:]

    def take_off_not_built(self, space):
        def taken_off(text):
            text = re.sub(r'inline constexpr Route k%s\{"%s"\};\n' % (self.name, self.name), "", text)
            text = re.sub(r"\bk%s\b,?\s*" % self.name, "", text)
            if space:
                text = re.sub(r"\b%s::kShow%s\.name\b,?\s*" % (space, self.name), "", text)
            return text
        self.edit(self.not_built, taken_off)

    def reroute_openers(self):
        """The code that opened the screen by its name on the list opens it by the feature's route."""
        listed = re.compile(r"\bNotBuilt::k%s\b" % self.name)
        for path in list(sources(self.classes)) + list(sources(os.path.join(self.root, "app"))):
            if not listed.search(read(path)):
                continue

            def rerouted(text):
                text = listed.sub("%sRoutes::k%s" % (self.prefix, self.name), text)
                text = add_include(text, self.include_of(self.routes_header))
                return text if "NotBuilt::" in text else text.replace('#include "view/NotBuilt.h"\n', "")
            self.edit(path, rerouted)
            parts = self.include_of(path).split("/")
            if parts[0] == "view" and len(parts) > 2:
                self.add_feature_line(parts[1], self.feature)

    def add_feature_line(self, feature, used):
        """The feature's line in the layers' table names the used feature (once; none for itself)."""
        if feature == used:
            return
        table = os.path.join(self.root, "cmake", "layers.txt")

        def uses(text):
            line = re.search(r"^    feature %s: uses (.*)$" % feature, text, re.M)
            if line:
                names = line.group(1).split()
                if used in names:
                    return text
                return text[:line.start(1)] + " ".join(sorted(names + [used])) + text[line.end(1):]
            lines = text.splitlines(keepends=True)
            at = max(i for i, l in enumerate(lines) if l.startswith("    Classes/view/... features"))
            while at + 1 < len(lines) and lines[at + 1].startswith("    feature ") and \
                    lines[at + 1].split()[1].rstrip(":") < feature:
                at += 1
            lines.insert(at + 1, "    feature %s: uses %s\n" % (feature, used))
            return "".join(lines)
        self.edit(table, uses)

    def add_shortcut(self, space, notices):
        """An icon of the hall's shortcut bar that posts the screen's notice, its tag and its stand-in image."""
        header = os.path.join(self.classes, "view", "hall", "ShortcutBar.h")
        source = os.path.join(self.classes, "view", "hall", "ShortcutBar.cpp")
        tag = "k" + self.name
        enum = re.search(r"enum ItemTag \{([^}]*)\}", read(header))
        if not enum:
            raise Refused("Classes/view/hall/ShortcutBar.h has no enum ItemTag to give the icon a tag")
        if not re.search(r"\b%s\b" % tag, enum.group(1)):
            number = max(int(value) for value in re.findall(r"=\s*(\d+)", enum.group(1))) + 1
            self.edit(header, lambda text: text[:enum.end(1)].rstrip() + ", %s = %d" % (tag, number) +
                      text[enum.end(1):])
        recharge = re.compile(r'^    addShortcutItem\("module/ShortcutBar/recharge.png", kRecharge\);$', re.M)
        handler = "void ShortcutBar::onTouchItemHandler("
        text = read(source)
        if not recharge.search(text) or handler not in text or "    default:" not in text[text.index(handler):]:
            raise Refused("Classes/view/hall/ShortcutBar.cpp has no recharge icon to put the icon before, or no "
                          "switch in onTouchItemHandler to answer its tap")

        def opened(text):
            text = add_include(text, self.include_of(notices))
            if "case %s:" % tag not in text:
                at = text.index("    default:", text.index(handler))
                text = text[:at] + "    case %s:\n        %s::kShow%s.post(%s);\n        break;\n" % (
                    tag, space, self.name, self.notice_payload(space, notices)) + text[at:]
            if ", %s);" % tag not in text:
                at = recharge.search(text).start()
                text = text[:at] + '    addShortcutItem("module/ShortcutBar/%s.png", %s);\n' % (self.snake, tag) + \
                    text[at:]
            return text
        self.edit(source, opened)
        self.add_feature_line("hall", self.feature)
        module = os.path.join(self.root, "tools", "standin", "view_hall_bars.py")
        icon = '("%s", "%s")' % (self.snake, words(self.name).capitalize())

        def listed(text):
            if icon in text:
                return text
            shortcuts = re.search(r"^SHORTCUTS = \[[^\]]*", text, re.M)
            return text[:shortcuts.end()].rstrip() + ",\n" + " " * len("SHORTCUTS = [") + icon + \
                text[shortcuts.end():]
        self.edit(module, listed)
        golden = self.golden()
        if golden not in self.shortcut_goldens():
            def with_golden(text):
                lines = text.splitlines(keepends=True)
                at = next((i for i, line in enumerate(lines) if not line.startswith("#") and line.strip() > golden),
                          len(lines))
                return "".join(lines[:at] + [golden + "\n"] + lines[at:])
            self.edit(os.path.join(self.root, SHORTCUT_GOLDENS), with_golden)

    def golden(self):
        return "goldens/%s/%s.png" % (self.feature, self.snake)

    def shortcut_goldens(self):
        """The goldens taken over the shortcut bar, as listed."""
        path = os.path.join(self.root, SHORTCUT_GOLDENS)
        if not os.path.exists(path):
            raise Refused("%s is missing: the goldens over the shortcut bar are listed there" % SHORTCUT_GOLDENS)
        return [line.strip() for line in read(path).splitlines() if line.strip() and not line.startswith("#")]

    # The route from another view.

    def opening_view(self):
        """(source, feature, route constant, routes header) of the view that opens the screen by its button; refused
        when it is no routed view of a feature, or the button is no widget of its layout or is answered already."""
        if self.opening:
            return self.opening
        view, button = self.from_view, self.from_button
        named = find(os.path.join(self.classes, "view"), r"^class %s\b[^;]*$" % view, view)
        if not named:
            raise Refused("no view %s under Classes/view/ to open it from" % view)
        source = os.path.splitext(named[0])[0] + ".cpp"
        parts = self.include_of(source).split("/")
        if len(parts) != 3 or not os.path.exists(source):
            raise Refused("%s is no view of a feature (Classes/view/<feature>/%s.cpp)" % (view, view))
        routed = self.routed(view)
        space = routed and re.findall(r"^namespace (\w+Routes) \{", read(routed[0]), re.M)
        if not space:
            raise Refused("%s has no route for the test to open it by" % view)
        text = read(source)
        init = self.init_body(text, view)
        if init is None or not re.search(r"\n    return true;\n\}$", init[1]):
            raise Refused("%s has no init ending in `return true;` (%s) to add the tap to" %
                          (view, self.relative(source)))
        layouts = [path for path in re.findall(r'"(ui/[^"]+\.json)"', text)
                   if os.path.exists(os.path.join(self.root, "res", path)) and
                   re.search(r'"name":\s*"%s"' % re.escape(button), read(os.path.join(self.root, "res", path)))]
        if not layouts:
            raise Refused("%s is no widget of a layout %s loads" % (button, view))
        made = 'onTap("%s",' % button in text and "kShow%s.post(" % self.name in text
        for path in [] if made else self.lineage_files(view, named[0]):
            for number, line in enumerate(read(path).splitlines(), start=1):
                if '"%s"' % button in line:
                    raise Refused("%s names %s already (%s:%d)" % (view, button, self.relative(path), number))
        self.opening = source, parts[1], "%s::k%s" % (space[0], view), self.include_of(routed[0])
        return self.opening

    def lineage_files(self, view, header):
        """The view's source and header, then those of each of its base classes declared under Classes/: a
        button one of them answers already would lose its own tap to the opener's."""
        files, seen = [], set()
        while header and view not in seen:
            seen.add(view)
            files += [os.path.splitext(header)[0] + ".cpp", header]
            base = re.search(r"^class %s\b[^;{]*:\s*public\s+(\w+)" % view, read(header), re.M)
            view = base.group(1) if base else None
            found = view and find(self.classes, r"^class %s\b[^;]*$" % view, view)
            header = found[0] if found else None
        return [path for path in dict.fromkeys(files) if os.path.exists(path)]

    @staticmethod
    def init_body(text, view):
        """(start, text) of the body of `bool VIEW::init(...)`, from its brace to the one that closes it."""
        found = re.search(r"^bool %s::init\([^)]*\)\s*\{" % view, text, re.M)
        if not found:
            return None
        depth = 0
        for at in range(found.end() - 1, len(text)):
            depth += {"{": 1, "}": -1}.get(text[at], 0)
            if depth == 0:
                return found.end() - 1, text[found.end() - 1:at + 1]
        return None

    def add_button_opener(self, space, notices):
        """The opening view's button posts the screen's notice; its feature's line uses the notice's."""
        source, feature, _, _ = self.opening_view()
        line = '    if (!onTap("%s", [] { %s::kShow%s.post(%s); })) {\n        return false;\n    }\n' % (
            self.from_button, space, self.name, self.notice_payload(space, notices))

        def opened(text):
            text = add_include(text, self.include_of(notices))
            if 'onTap("%s",' % self.from_button in text:
                return text
            start, body = self.init_body(text, self.from_view)
            at = start + body.rindex("    return true;\n")
            return text[:at] + line + text[at:]
        self.edit(source, opened)
        parts = self.include_of(notices).split("/")
        if parts[0] == "view" and len(parts) > 2:
            self.add_feature_line(feature, parts[1])

    def add_standins(self):
        module = os.path.join(self.root, "tools", "standin", "view_%s.py" % self.feature)
        self.create(module, '"""The %s views (Classes/view/%s): their layouts and images."""\n' %
                    (words(self.feature), self.feature))
        text = read(module)
        layout = "ui/%s.json" % self.snake
        if '"%s"' % layout not in text:
            images = "IMAGES +=" if re.search(r"^IMAGES\s*=", text, re.M) else "IMAGES ="
            layouts = "LAYOUTS +=" if re.search(r"^LAYOUTS\s*=", text, re.M) else "LAYOUTS ="
            folder = self.snake
            self.write(module, text.rstrip("\n") + """

# The %(words)s (%(name)s).
%(images)s [
    ("ui/%(folder)s/panel.png", 600, 400, (50, 60, 80)),
    ("ui/%(folder)s/button_close.png", 60, 60, (200, 120, 40)),
]
%(layouts)s [
    ("%(layout)s", (600, 400), "%(folder)s/panel.png", [
        ("Button", "button_close", 570, 370, {"normalData": "%(folder)s/button_close.png",
                                              "pressedData": "%(folder)s/button_close.png"}),
        ("Label", "title", 270, 360, {"text": "%(title)s", "fontSize": 28, "areaWidth": 460, "areaHeight": 40,
                                      "hAlignment": 0, "vAlignment": 1}),
    ]),
]
""" % {"words": words(self.name), "name": self.name, "images": images, "layouts": layouts, "folder": folder,
       "layout": layout, "title": words(self.name).capitalize()})
        # The stand-ins are written once the layout is listed (and again where res/ misses it or the icon).
        icon = "module/ShortcutBar/%s.png" % self.snake
        if os.path.exists(os.path.join(self.root, "res", layout)) and \
                (self.opener != "shortcut" or os.path.exists(os.path.join(self.root, "res", icon))):
            return
        written = subprocess.run([sys.executable, os.path.join(self.root, "tools", "make_standin_res.py")],
                                 capture_output=True, text=True)
        self.changes.append("res/")
        if written.returncode != 0:
            raise Refused("tools/make_standin_res.py failed:\n" + written.stdout + written.stderr)

    def add_test(self, space, notices):
        goldens = os.path.join(self.root, "tests", "goldens", self.feature)
        os.makedirs(goldens, exist_ok=True)
        names = {"header": self.include_of(self.view_header), "notices": self.include_of(notices),
                 "words": words(self.name), "name": self.name, "space": space,
                 "payload": self.notice_payload(space, notices), "golden": self.golden()}
        if self.opener == "shortcut":
            names.update(includes='#include "view/hall/HallNotices.h"\n#include "view/hall/HallRoutes.h"\n'
                         '#include "view/hall/ShortcutBar.h"\n', case="OpensOnItsShortcutIconAndClosesOnItsButton",
                         what="on a tap of its icon in the hall's shortcut bar", opening="""\
    HallNotices::kShowShortcutBar.post();
    auto* bar = dynamic_cast<ShortcutBar*>(stage.mediator().keptView(HallRoutes::kShortcutBar.name));
    ASSERT_NE(bar, nullptr);
    stage.step();
    stage.tap(bar->getShortcutByTag(ShortcutBar::k%(name)s));
""" % names)
        elif self.opener == "route":
            _, _, route, routes = self.opening_view()
            names.update(from_view=self.from_view, button=self.from_button, route=route)
            names.update(includes='#include "%s"\n' % routes, case="OpensFrom%sOn%sAndClosesOnItsButton" % (
                self.from_view, "".join(part.capitalize() for part in self.from_button.split("_"))),
                what="on a tap of the %s's %s" % (words(self.from_view), self.from_button), opening="""\
    VLNode* from = stage.open(%(route)s.name);
    ASSERT_NE(from, nullptr);
    stage.step(10);
    stage.tap(stage.widget(from, "%(button)s"));
""" % names)
        else:
            names.update(includes='#include "%s"\n' % names["notices"], case="OpensOnItsNoticeAndClosesOnItsButton",
                         what="on its notice", opening="    %(space)s::kShow%(name)s.post(%(payload)s);\n" % names)
        self.create(self.test_source,
                    """#include "%(header)s"

#include "ViewStage.h"

%(includes)s
#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The %(words)s opens over the scene %(what)s and its button closes it.
TEST(%(name)sTest, %(case)s)
{
    ViewStage stage;
%(opening)s    auto* view = topView<%(name)s>();
    ASSERT_NE(view, nullptr);
    // Its first frame; a pop-up that grows in (ViewManager::runPopupViewAction)
    // takes a tap once it has grown: stage.step(10), 0.3 s.
    stage.step();
    stage.expectGolden("%(golden)s");
    stage.tap(stage.widget(view, "button_close"));
    EXPECT_EQ(topView<%(name)s>(), nullptr);
}

}  // namespace
}  // namespace vela::test
""" % names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("feature")
    parser.add_argument("name")
    parser.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..")))
    parser.add_argument("--opener", metavar="shortcut|route:VIEW:BUTTON",
                        help="what opens it besides its notice: an icon of the hall's shortcut bar, or the named "
                        "button of an existing view")
    args = parser.parse_args()
    if args.opener and args.opener != "shortcut" and not OPENER_ROUTE.match(args.opener):
        print("new_screen: OPENER is shortcut or route:VIEW:BUTTON (route:ZoneListView:button_help)", file=sys.stderr)
        return 2
    if not FEATURE.match(args.feature) or not NAME.match(args.name):
        print("new_screen: FEATURE is lower case (social, star_shop), NAME a class name (FriendPanel2)",
              file=sys.stderr)
        return 2
    screen = Screen(os.path.abspath(args.root), args.feature, args.name, args.opener)
    try:
        changes = screen.run()
    except Refused as refusal:
        print("new_screen: %s: refused: %s" % (args.name, refusal), file=sys.stderr)
        return 1
    if not changes:
        print("new_screen: %s is made already: nothing changed" % args.name)
        return 0
    print("new_screen: %s written:" % args.name)
    for path in changes:
        print("    " + path)
    print("Next: fill in its layout (tools/standin/view_%s.py, then tools/make_standin_res.py) and its view; "
          "write its golden and look at it; say in docs/playing.md what it does:" % args.feature)
    print("    make goldens FILTER='%s'" % screen.golden())
    if args.opener == "shortcut":
        print("The shortcut bar shows its icon: the goldens taken over the bar (%s, the hall's, the panels' over "
              "it, the client's) may differ by it; redraw them all, in the views', scenes' and client's tests, "
              "and look at each:" % SHORTCUT_GOLDENS)
        print("    make goldens FILTER='%s'" % ":".join(screen.shortcut_goldens()))
    if screen.from_view:
        print("The %s's %s opens it now: redraw the %s's goldens that show the button and look at them." %
              (words(screen.from_view), screen.from_button, words(screen.from_view)))
    docs = sorted(glob.glob(os.path.join(screen.root, "docs", "*.md")))
    for doc in [os.path.join(screen.root, "README.md")] + docs:
        if os.path.exists(doc):
            for number, line in enumerate(read(doc).splitlines(), start=1):
                if re.search(r"\b%s\b" % args.name, line):
                    print("%s:%d names it: %s" % (os.path.relpath(doc, screen.root), number, line.strip()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
