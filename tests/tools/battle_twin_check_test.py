#!/usr/bin/python3
"""tools/battle_twin_check.py's report of a twin process that dies.

Usage: battle_twin_check_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import contextlib
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import battle_twin_check  # noqa: E402


class DyingTwinTest(unittest.TestCase):
    def test_a_child_that_dies_has_its_standard_error_printed(self):
        shown = io.StringIO()
        for script, how in (("echo 'ERROR: AddressSanitizer: heap-use-after-free' >&2; kill -ABRT $$", "signal 6"),
                            ("echo 'no such option' >&2; exit 2", "status 2")):
            with self.subTest(how), contextlib.redirect_stdout(shown), self.assertRaises(SystemExit):
                battle_twin_check.run_with_report("/bin/sh", "-c", script)
        self.assertIn("ended with signal 6; its standard error:\nERROR: AddressSanitizer: heap-use-after-free",
                      shown.getvalue())
        self.assertIn("ended with status 2; its standard error:\nno such option", shown.getvalue())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
