#!/usr/bin/python3
"""tools/new_screen.py on a copy of the repository: what it writes, that the layer, notice, stand-in and
format checks pass on it, that a second run changes nothing, and the names it refuses.

Usage: new_screen_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def copy_tree(target):
    """The repository's files (tracked and new, as git lists them; else all but the builds) into target."""
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True)
    if listed.returncode == 0:
        for name in sorted(set(f for f in listed.stdout.decode().split("\0") if f)):
            source = os.path.join(ROOT, name)
            if os.path.isfile(source):
                os.makedirs(os.path.dirname(os.path.join(target, name)), exist_ok=True)
                shutil.copy2(source, os.path.join(target, name))
    else:
        shutil.copytree(ROOT, target, dirs_exist_ok=True, ignore=shutil.ignore_patterns("build", ".git"))


def snapshot(root):
    """Every file and folder under root, with a digest of each file."""
    seen = {}
    for parent, folders, files in os.walk(root):
        for folder in folders:
            seen[os.path.relpath(os.path.join(parent, folder), root) + "/"] = None
        for file in files:
            path = os.path.join(parent, file)
            with open(path, "rb") as data:
                seen[os.path.relpath(path, root)] = hashlib.sha1(data.read()).hexdigest()
    return seen


class NewScreenTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        """One copy of the repository, which each case copies (cp is quicker than a copy file by file)."""
        cls.pristine = tempfile.TemporaryDirectory()
        copy_tree(cls.pristine.name)

    @classmethod
    def tearDownClass(cls):
        cls.pristine.cleanup()

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        subprocess.run(["cp", "-a", self.pristine.name + "/.", self.root], check=True)

    def run_tool(self, tool, *arguments):
        return subprocess.run([sys.executable, os.path.join(self.root, "tools", tool), *arguments], cwd=self.root,
                              capture_output=True, text=True)

    def new_screen(self, feature, name):
        return self.run_tool("new_screen.py", "--root", self.root, feature, name)

    def read(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8") as source:
            return source.read()

    def list_as_not_built(self, name):
        """The copy's list of screens not built names one more, as a screen waiting for its feature."""
        path = os.path.join(self.root, "Classes/view/NotBuilt.h")
        text = self.read("Classes/view/NotBuilt.h")
        declared = 'inline constexpr Route k%s{"%s"};\n' % (name, name)
        text = text.replace("\n// Every one of them", declared + "\n// Every one of them", 1)
        text = text.replace("kRoutes = {\n", "kRoutes = {\n    k%s,\n" % name, 1)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)

    def open_from_shortcut_bar(self, name):
        """The copy's shortcut bar opens the listed screen in place of one of its panels."""
        path = os.path.join(self.root, "Classes/view/hall/ShortcutBar.cpp")
        text, opener = self.read("Classes/view/hall/ShortcutBar.cpp"), re.compile(r"ApplicationMediator::open\(\w+::k\w+\);")
        self.assertRegex(text, opener)
        text = opener.sub("ApplicationMediator::open(NotBuilt::k%s);" % name, text, count=1)
        text = text.replace('\n#include "view/', '\n#include "view/NotBuilt.h"\n#include "view/', 1)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)

    def assert_checks_pass(self, written, standins=False):
        checks = [["check_layers.py", self.root], ["check_notices.py", self.root]]
        for check in checks + [["make_standin_res.py", "--check"]] * standins:
            result = self.run_tool(*check)
            self.assertEqual(result.returncode, 0, "%s:\n%s%s" % (check[0], result.stdout, result.stderr))
        sources = [os.path.join(self.root, p) for p in written if p.endswith((".h", ".cpp"))]
        formatted = subprocess.run(["clang-format", "--dry-run", "-Werror", *sources], capture_output=True,
                                   text=True)
        self.assertEqual(formatted.returncode, 0, formatted.stderr)

    def assert_second_run_changes_nothing(self, feature, name):
        before = snapshot(self.root)
        again = self.new_screen(feature, name)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("nothing changed", again.stdout)
        self.assertEqual(snapshot(self.root), before)

    def test_a_new_feature_takes_a_route_off_the_list_and_its_opener_follows(self):
        self.list_as_not_built("TrialBoardView")
        self.open_from_shortcut_bar("TrialBoardView")
        made = self.new_screen("popup", "TrialBoardView")
        self.assertEqual(made.returncode, 0, made.stderr)
        written = re.findall(r"^    (\S+)$", made.stdout, re.M)
        for path in ("Classes/view/popup/TrialBoardView.h", "Classes/view/popup/TrialBoardView.cpp",
                     "Classes/view/popup/PopupRoutes.h", "Classes/view/popup/PopupRoutes.cpp",
                     "Classes/view/popup/PopupViewNotices.h", "tools/standin/view_popup.py",
                     "tests/Classes/view/popup/TrialBoardViewTest.cpp", "res/ui/trial_board_view.json"):
            self.assertTrue(os.path.isfile(os.path.join(self.root, path)), path)
        self.assertTrue(os.path.isdir(os.path.join(self.root, "tests/goldens/popup")))
        # The model has PopupNotices: the views' notices take another name.
        self.assertIn('kShowTrialBoardView{"ShowTrialBoardView"}',
                      self.read("Classes/view/popup/PopupViewNotices.h"))
        self.assertIn("routes.openOn(PopupViewNotices::kShowTrialBoardView, PopupRoutes::kTrialBoardView);",
                      self.read("Classes/view/popup/PopupRoutes.cpp"))
        self.assertIn("registerPopupRoutes(routes);", self.read("Classes/view/ViewRoutes.cpp"))
        self.assertNotIn("kTrialBoardView", self.read("Classes/view/NotBuilt.h"))
        shortcuts = self.read("Classes/view/hall/ShortcutBar.cpp")
        self.assertIn("ApplicationMediator::open(PopupRoutes::kTrialBoardView);", shortcuts)
        self.assertIn('#include "view/popup/PopupRoutes.h"', shortcuts)
        self.assertRegex(self.read("cmake/layers.txt"), r"\n    feature hall: uses( \w+)* popup( \w+)*\n",
                         "the hall's line names the feature it now uses, beside those it used")
        self.assert_checks_pass(written, standins=True)
        self.assert_second_run_changes_nothing("popup", "TrialBoardView")

    def test_a_screen_of_an_existing_feature_joins_its_files(self):
        routes = self.read("Classes/view/hall/HallRoutes.cpp")
        self.list_as_not_built("TrialRollView")
        made = self.new_screen("hall", "TrialRollView")
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertIn('inline constexpr Route kTrialRollView{"TrialRollView"};',
                      self.read("Classes/view/hall/HallRoutes.h"))
        self.assertIn('kShowTrialRollView{"ShowTrialRollView"}', self.read("Classes/view/hall/HallNotices.h"))
        changed = self.read("Classes/view/hall/HallRoutes.cpp")
        self.assertIn("routes.addView(HallRoutes::kTrialRollView, &TrialRollView::create);", changed)
        self.assertEqual(changed.count("routes."), routes.count("routes.") + 2, "the other routes stay")
        self.assertIn("IMAGES += [", self.read("tools/standin/view_hall.py"))
        self.assertNotIn("Classes/view/ViewRoutes.cpp", made.stdout)
        self.assertNotIn("cmake/layers.txt", made.stdout, "the opener is of the same feature")
        self.assert_checks_pass(re.findall(r"^    (\S+)$", made.stdout, re.M))
        self.assert_second_run_changes_nothing("hall", "TrialRollView")

    def test_a_shortcut_opener_adds_the_icon_that_posts_the_notice_and_the_test_taps_it(self):
        tags = re.search(r"enum ItemTag \{([^}]*)\}", self.read("Classes/view/hall/ShortcutBar.h")).group(1)
        following = max(int(tag) for tag in re.findall(r"=\s*(\d+)", tags)) + 1
        made = self.run_tool("new_screen.py", "--root", self.root, "--opener", "shortcut", "help", "HelpPanel")
        self.assertEqual(made.returncode, 0, made.stderr)
        header, source = self.read("Classes/view/hall/ShortcutBar.h"), self.read("Classes/view/hall/ShortcutBar.cpp")
        self.assertRegex(header, r",\s*kHelpPanel = %d\s*\};" % following, "the next tag, after the last")
        self.assertRegex(source, r'addShortcutItem\("module/ShortcutBar/help_panel.png", kHelpPanel\);\n'
                                 r'\s*addShortcutItem\("module/ShortcutBar/recharge.png"', "before the recharge icons")
        self.assertRegex(source, r"case kHelpPanel:\s*HelpNotices::kShowHelpPanel.post\(\);\s*break;")
        self.assertIn('#include "view/help/HelpNotices.h"', source)
        self.assertRegex(self.read("cmake/layers.txt"), r"\n    feature hall: uses( \w+)* help\n")
        self.assertIn('("help_panel", "Help panel")', self.read("tools/standin/view_hall_bars.py"))
        self.assertTrue(os.path.isfile(os.path.join(self.root, "res/module/ShortcutBar/help_panel.png")))
        self.assertIn("stage.tap(bar->getShortcutByTag(ShortcutBar::kHelpPanel));",
                      self.read("tests/Classes/view/help/HelpPanelTest.cpp"))
        # Its golden is taken over the bar: listed with the others, all redrawn by the one line printed last.
        listed = [line for line in self.read("tests/goldens/hall/shortcut_bar_shown.txt").splitlines()
                  if line and not line.startswith("#")]
        self.assertIn("goldens/help/help_panel.png", listed)
        self.assertEqual(listed, sorted(listed))
        refreshes = re.findall(r"^    make goldens FILTER='([^']*)'$", made.stdout, re.M)
        self.assertEqual(refreshes, ["goldens/help/help_panel.png", ":".join(listed)])
        self.assert_checks_pass(re.findall(r"^    (\S+)$", made.stdout, re.M), standins=True)
        before = snapshot(self.root)
        again = self.run_tool("new_screen.py", "--root", self.root, "--opener", "shortcut", "help", "HelpPanel")
        self.assertIn("nothing changed", again.stdout)
        self.assertEqual(snapshot(self.root), before)

    def give_zone_list_a_button(self, button):
        """The copy's zone list layout holds one more button, which its code does not name (content of its own)."""
        self.edit("tools/standin/view_login.py", '"anchorPointY": 0}),\n', '"anchorPointY": 0}),\n'
                  '        ("Button", "%s", 20, 520, {"normalData": "zone_list_view/flag_new.png"}),\n' % button)
        written = self.run_tool("make_standin_res.py")
        self.assertEqual(written.returncode, 0, written.stdout + written.stderr)

    def test_a_route_opener_adds_the_tap_of_another_views_button_and_the_test_taps_it(self):
        self.give_zone_list_a_button("button_help")
        opener = "route:ZoneListView:button_help"
        made = self.run_tool("new_screen.py", "--root", self.root, "--opener", opener, "help", "HelpPanel")
        self.assertEqual(made.returncode, 0, made.stderr)
        source = self.read("Classes/view/login/ZoneListView.cpp")
        self.assertRegex(source, r'if \(!onTap\("button_help", \[\] \{ HelpNotices::kShowHelpPanel.post\(\); \}\)\) \{'
                                 r'\s*return false;\s*\}\s*return true;\s*\}', "the tap is added last in init")
        self.assertIn('#include "view/help/HelpNotices.h"', source)
        self.assertRegex(self.read("cmake/layers.txt"), r"\n    feature login: uses( \w+)* help( \w+)*\n")
        test = self.read("tests/Classes/view/help/HelpPanelTest.cpp")
        self.assertIn("VLNode* from = stage.open(LoginRoutes::kZoneListView.name);", test)
        self.assertIn('stage.tap(stage.widget(from, "button_help"));', test)
        self.assertIn('#include "view/login/LoginRoutes.h"', test)
        self.assert_checks_pass(re.findall(r"^    (\S+)$", made.stdout, re.M), standins=True)
        before = snapshot(self.root)
        again = self.run_tool("new_screen.py", "--root", self.root, "--opener", opener, "help", "HelpPanel")
        self.assertIn("nothing changed", again.stdout, again.stderr)
        self.assertEqual(snapshot(self.root), before)

    def test_a_route_opener_of_an_unknown_view_or_button_is_refused_and_nothing_is_written(self):
        self.give_zone_list_a_button("button_help")
        before = snapshot(self.root)
        cases = [("route:NoSuchView:button_help", "no view NoSuchView under Classes/view/"),
                 ("route:ZoneListView:button_none", "button_none is no widget of a layout ZoneListView loads"),
                 ("route:ZoneListView:scroll_view", "ZoneListView names scroll_view already "
                                                   "(Classes/view/login/ZoneListView.cpp:"),
                 # A button the view's base class answers (the sale views' max button).
                 ("route:GeneralCardSplitView:button_max", "GeneralCardSplitView names button_max already "
                                                          "(Classes/view/mall/GoodsSellView.cpp:"),
                 ("route:RankSportsBattleReportPanel:button_close", "has no init ending in `return true;`"),
                 ("route:zone:button_help", "OPENER is shortcut or route:VIEW:BUTTON")]
        for opener, said in cases:
            with self.subTest(opener=opener):
                refused = self.run_tool("new_screen.py", "--root", self.root, "--opener", opener, "help", "HelpPanel")
                self.assertNotEqual(refused.returncode, 0)
                self.assertIn(said, refused.stderr)
        self.assertEqual(snapshot(self.root), before)

    def put_notice_on_the_list(self, name):
        """The hall's notice kShow<name>, declared and on the list of screens not built (of the copy)."""
        self.edit("Classes/view/hall/HallNotices.h", "namespace HallNotices {\n",
                  'namespace HallNotices {\ninline constexpr Notice<> kShow%s{"Show%s"};\n' % (name, name))
        self.edit("Classes/view/NotBuilt.h", "kNotices = {", "kNotices = {HallNotices::kShow%s.name," % name)

    def edit(self, path, old, new):
        text = self.read(path)
        self.assertIn(old, text, path)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as target:
            target.write(text.replace(old, new, 1))

    def test_a_notice_on_the_list_opens_the_screen_where_it_is_declared(self):
        self.put_notice_on_the_list("TreasurePanel")
        made = self.new_screen("prize", "TreasurePanel")
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.root, "Classes/view/prize/PrizeNotices.h")))
        self.assertIn("routes.openOn(HallNotices::kShowTreasurePanel, PrizeRoutes::kTreasurePanel);",
                      self.read("Classes/view/prize/PrizeRoutes.cpp"))
        self.assertNotIn("kShowTreasurePanel", self.read("Classes/view/NotBuilt.h"))
        self.assertIn("    feature prize: uses hall\n", self.read("cmake/layers.txt"))
        self.assertIn("HallNotices::kShowTreasurePanel.post();",
                      self.read("tests/Classes/view/prize/TreasurePanelTest.cpp"))
        self.assert_checks_pass(re.findall(r"^    (\S+)$", made.stdout, re.M))

    def test_a_name_taken_is_refused_and_nothing_is_written(self):
        # A route built from a text constant is routed as one spelt in place is.
        os.makedirs(os.path.join(self.root, "Classes/view/planted"))
        with open(os.path.join(self.root, "Classes/view/planted/PlantedRoutes.h"), "w", encoding="utf-8") as out:
            out.write('#pragma once\nnamespace PlantedRoutes {\ninline constexpr const char* kHelpText = "HelpPanel";\n'
                      "inline constexpr Route kHelp{kHelpText};\n}  // namespace PlantedRoutes\n")
        before = snapshot(self.root)
        cases = [("hall", "Toolbar", "routed already (Classes/view/hall/HallRoutes.h"),
                 ("help", "HelpPanel", "routed already (Classes/view/planted/PlantedRoutes.h:4)"),
                 ("social", "SettingPanel", "routed already (Classes/view/hall/HallRoutes.h"),
                 ("social", "TouchMaskLayer", "routed already (Classes/mediator/ApplicationMediator.h"),
                 ("social", "PopAttribute", "a class PopAttribute exists already"),
                 ("avatar", "FacePanel", "a layer of its own"),
                 ("Social", "FriendPanel2", "FEATURE is lower case"),
                 ("social", "friendPanel", "FEATURE is lower case")]
        for feature, name, said in cases:
            with self.subTest(feature=feature, name=name):
                refused = self.new_screen(feature, name)
                self.assertNotEqual(refused.returncode, 0)
                self.assertIn(said, refused.stderr)
        self.assertEqual(snapshot(self.root), before)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
