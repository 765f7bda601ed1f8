#!/usr/bin/python3
"""tools/refresh_goldens.py over a CTest tree of its own: which entries a filter runs, and with which cases.

Its test binaries are small programs that answer --gtest_list_tests as a GoogleTest binary does and note
each run with the filter they were given; its test sources spell the goldens the cases write.

Usage: refresh_goldens_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
REFRESH = os.path.join(ROOT, "tools", "refresh_goldens.py")

BINARY = """#!{python}
import os, sys
CASES = {cases!r}
if "--gtest_list_tests" in sys.argv:
    for suite in dict.fromkeys(case.split(".")[0] for case in CASES):
        print(suite + ".")
        for case in CASES:
            if case.startswith(suite + "."):
                print("  " + case.split(".", 1)[1])
    sys.exit(0)
with open({log!r}, "a") as log:
    log.write("%s GTEST_FILTER=%s VELA_UPDATE_GOLDEN=%s\\n" % (
        os.path.basename(sys.argv[0]), os.environ.get("GTEST_FILTER", ""), os.environ["VELA_UPDATE_GOLDEN"]))
"""
# Two binaries, the second split into two shards as CTest entries of their own, and a test that is no binary's.
BINARIES = {"hall_tests": ["HallTest.Opens", "HallTest.Closes", "BarTest.Shows"],
            "mall_tests": ["MallTest.Buys", "Shots/PanelTest.Draws/0"]}
PROJECT = """cmake_minimum_required(VERSION 3.20)
project(goldens LANGUAGES NONE)
enable_testing()
add_test(NAME hall_tests COMMAND {bin}/hall_tests)
add_test(NAME mall_tests.1 COMMAND {bin}/mall_tests)
add_test(NAME mall_tests.2 COMMAND {bin}/mall_tests)
add_test(NAME tools_other COMMAND {python} {bin}/other.py)
"""
# The test sources, as the tree holds them: a case that spells its golden, one of a fixture whose helper
# does, and a table of goldens in a header that a case of another file goes through.
SOURCES = {
    "tests/Classes/hall/HallTest.cpp": ('class BarTest : public Test {\n'
                                        'void shot() { expect("goldens/hall/bar.png"); }\n};\n'
                                        'TEST(HallTest, Opens) { expect("goldens/hall/hall.png"); }\n'
                                        "TEST(HallTest, Closes) {}\nTEST_F(BarTest, Shows) { shot(); }\n"),
    "tests/Classes/mall/MallShots.h": 'const Shot kShots[] = {{"goldens/mall/a.png"}, {"goldens/mall/b.png"}};\n',
    "tests/Classes/mall/MallTest.cpp": ('#include "MallShots.h"\n'
                                        "TEST(MallTest, Buys) { for (const Shot& shot : kShots) {} }\n"
                                        'TEST_P(PanelTest, Draws) { expect("goldens/mall/panel.png"); }\n'),
    # A helper that no case names.
    "tests/support/Orphan.h": 'inline void orphan() { expect("goldens/orphan/x.png"); }\n',
    # A golden whose path a case builds at run time.
    "tests/goldens/made/day_1.png": "pixels",
}


class RefreshGoldensTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root, self.build = os.path.join(folder.name, "tree"), os.path.join(folder.name, "build")
        self.log = os.path.join(folder.name, "runs.log")
        binaries = os.path.join(folder.name, "bin")
        os.makedirs(binaries)
        for name, cases in [*BINARIES.items(), ("other.py", [])]:
            path = os.path.join(binaries, name)
            with open(path, "w", encoding="utf-8") as out:
                out.write(BINARY.format(python=sys.executable, cases=cases, log=self.log))
            os.chmod(path, 0o755)
        for name, text in [*SOURCES.items(), ("CMakeLists.txt", PROJECT.format(bin=binaries, python=sys.executable))]:
            os.makedirs(os.path.dirname(os.path.join(self.root, name)), exist_ok=True)
            with open(os.path.join(self.root, name), "w", encoding="utf-8") as out:
                out.write(text)
        configured = subprocess.run(["cmake", "-S", self.root, "-B", self.build], capture_output=True, text=True)
        self.assertEqual(configured.returncode, 0, configured.stderr)

    def refresh(self, pattern, *ctest_args):
        """The tool's exit status, its first line and the runs noted, sorted."""
        run = subprocess.run([sys.executable, REFRESH, "--build", self.build, "--jobs", "2", "--filter", pattern,
                              "--root", self.root, "--", *ctest_args], capture_output=True, text=True)
        runs = []
        if os.path.exists(self.log):
            with open(self.log, encoding="utf-8") as log:
                runs = sorted(log.read().splitlines())
            os.remove(self.log)
        return run.returncode, run.stdout.splitlines()[0] if run.stdout else "", runs

    @unittest.skipUnless(shutil.which("cmake"), "cmake configures the tree")
    def test_a_filter_runs_the_entries_holding_the_cases_that_can_reach_its_goldens(self):
        cases = [
            ("case names narrow to the binary that holds them", "BarTest.*", 0,
             ["hall_tests GTEST_FILTER=BarTest.* VELA_UPDATE_GOLDEN=BarTest.*"]),
            ("a golden path narrows to the case that spells it", "goldens/hall/hall.png", 0,
             ["hall_tests GTEST_FILTER=HallTest.Opens VELA_UPDATE_GOLDEN=goldens/hall/hall.png"]),
            ("a golden a fixture spells: the fixture's cases", "goldens/hall/bar.png", 0,
             ["hall_tests GTEST_FILTER=BarTest.Shows VELA_UPDATE_GOLDEN=goldens/hall/bar.png"]),
            ("a table's golden: the case that goes through the table, on every shard of its binary",
             "goldens/mall/b.png", 0,
             ["mall_tests GTEST_FILTER=MallTest.Buys VELA_UPDATE_GOLDEN=goldens/mall/b.png"] * 2),
            ("a parameterised case's golden, and a case and a path together", "goldens/mall/panel.png:HallTest.Closes",
             0, ["hall_tests GTEST_FILTER=HallTest.Closes:*PanelTest*.Draws* "
                 "VELA_UPDATE_GOLDEN=goldens/mall/panel.png:HallTest.Closes",
                 *["mall_tests GTEST_FILTER=HallTest.Closes:*PanelTest*.Draws* "
                   "VELA_UPDATE_GOLDEN=goldens/mall/panel.png:HallTest.Closes"] * 2]),
            *[(f"a path {why}: it cannot be narrowed, every test runs", path, 0,
               [f"{test} GTEST_FILTER= VELA_UPDATE_GOLDEN={path}" for test in
                ("hall_tests", "mall_tests", "mall_tests", "other.py")])
              for why, path in (("no source spells", "goldens/made/*"),
                                ("a helper spells that no case names", "goldens/orphan/*"))],
            ("no filter: every test, every golden", "", 0,
             ["hall_tests GTEST_FILTER= VELA_UPDATE_GOLDEN=1", "mall_tests GTEST_FILTER= VELA_UPDATE_GOLDEN=1",
              "mall_tests GTEST_FILTER= VELA_UPDATE_GOLDEN=1", "other.py GTEST_FILTER= VELA_UPDATE_GOLDEN=1"]),
            ("a case no binary holds runs nothing and fails", "NoSuchTest.*", 1, []),
            ("a path matching no golden that no source spells runs nothing and fails", "goldens/mal/*", 1, []),
        ]
        for title, pattern, status, runs in cases:
            with self.subTest(title):
                got_status, first, got_runs = self.refresh(pattern)
                self.assertEqual((got_status, got_runs), (status, runs), first)

    @unittest.skipUnless(shutil.which("cmake"), "cmake configures the tree")
    def test_ctest_arguments_narrow_the_entries_further(self):
        noted = "mall_tests GTEST_FILTER=MallTest.Buys:BarTest.* VELA_UPDATE_GOLDEN=MallTest.Buys:BarTest.*"
        self.assertEqual(self.refresh("MallTest.Buys:BarTest.*", "-R", "mall_tests")[2], [noted] * 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
