#!/usr/bin/python3
"""tools/pch_launcher.py around real precompiled-header compiles in two checkouts of one tree.

Usage: pch_launcher_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LAUNCHER = os.path.join(ROOT, "tools", "pch_launcher.py")
COMPILER = shutil.which("clang++") or shutil.which("g++")
HEADER = "#pragma once\ninline int answer() { return %d; }\n"


def checkout(folder, value):
    """A checkout with one header, its build folder and the header's precompiled-header input."""
    os.makedirs(os.path.join(folder, "inc"))
    os.makedirs(os.path.join(folder, "build"))
    with open(os.path.join(folder, "inc", "answer.h"), "w", encoding="utf-8") as header:
        header.write(HEADER % value)
    with open(os.path.join(folder, "build", "pch.hxx"), "w", encoding="utf-8") as pch:
        pch.write('#include "answer.h"\n')


def precompile(folder, extra=()):
    """Runs the launcher as the build does, from the build folder; its status and the digest."""
    build = os.path.join(folder, "build")
    output = "pch.hxx.pch" if "clang" in COMPILER else "pch.hxx.gch"
    command = [sys.executable, LAUNCHER, COMPILER, "-I" + os.path.join(folder, "inc"), *extra,
               "-x", "c++-header", "-MD", "-MF", "pch.d", "-o", output, os.path.join(build, "pch.hxx")]
    status = subprocess.call(command, cwd=build, env={**os.environ, "CCACHE_BASEDIR": folder},
                             stderr=subprocess.DEVNULL)
    digest = os.path.join(build, output + ".sum")
    if not os.path.exists(digest):
        return status, None
    with open(digest, encoding="utf-8") as text:
        return status, text.read()


@unittest.skipUnless(COMPILER, "no C++ compiler")
class PchLauncherTest(unittest.TestCase):
    def test_the_digest_leaves_the_checkouts_folder_out_and_follows_the_headers_text(self):
        with tempfile.TemporaryDirectory() as top:
            here, there, changed = (os.path.join(top, name) for name in ("here", "there", "changed"))
            checkout(here, 42)
            checkout(there, 42)
            checkout(changed, 43)
            results = [precompile(folder) for folder in (here, there, changed)]
            self.assertEqual([status for status, _ in results], [0, 0, 0])
            self.assertEqual(results[0][1], results[1][1])
            self.assertNotEqual(results[0][1], results[2][1])
            self.assertNotEqual(results[0][1], precompile(here, ["-DOTHER"])[1])

    def test_a_failed_compile_keeps_its_status_and_writes_no_digest(self):
        with tempfile.TemporaryDirectory() as top:
            checkout(top, 42)
            with open(os.path.join(top, "inc", "answer.h"), "a", encoding="utf-8") as header:
                header.write("not C++\n")
            status, digest = precompile(top)
            self.assertNotEqual(status, 0)
            self.assertIsNone(digest)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
