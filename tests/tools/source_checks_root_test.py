#!/usr/bin/python3
"""The source checks given a tree to check fail when it holds nothing they read, naming it, instead of passing
on nothing found.

Usage: source_checks_root_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
CHECKS = ("check_routes.py", "check_notices.py", "check_texts.py", "check_json_parse.py", "check_view_callbacks.py",
          "check_format.py")


class SourceChecksRootTest(unittest.TestCase):
    def test_each_check_fails_on_a_missing_tree_and_on_one_without_sources(self):
        with tempfile.TemporaryDirectory() as scratch:
            empty = os.path.join(scratch, "empty")
            os.makedirs(os.path.join(empty, "Classes"))
            with open(os.path.join(empty, "Classes", "notes.txt"), "w", encoding="utf-8") as out:
                out.write("no source\n")
            for check in CHECKS:
                for root in (os.path.join(scratch, "missing"), empty):
                    with self.subTest(check=check, root=os.path.basename(root)):
                        done = subprocess.run([sys.executable, os.path.join(TOOLS, check), root],
                                              capture_output=True, text=True, timeout=120)
                        self.assertNotEqual(done.returncode, 0, done.stdout)
                        self.assertIn(root + ": ", done.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
