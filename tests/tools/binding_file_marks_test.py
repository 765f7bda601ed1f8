#!/usr/bin/python3
"""The bindings' generator settings check the file arguments a package marks by their type, whatever
their names, and refuse to generate a package whose text argument looks like a file's but has no mark.

Usage: binding_file_marks_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
HOOKS = os.path.join(ROOT, "Classes", "vela_support", "bindings")
GENERATOR = shutil.which("tolua++5.1")


def generate(declarations):
    """(exit status, generated code, error output) of a package of one class declaring these."""
    with tempfile.TemporaryDirectory() as folder:
        package = os.path.join(folder, "Probe.pkg")
        output = os.path.join(folder, "Probe.cpp")
        with open(package, "w", encoding="utf-8") as file:
            file.write("class Probe {\n%s\n};\n" % declarations)
        run = subprocess.run([GENERATOR, "-L", "hooks.lua", "-n", "Probe", "-o", output, package], cwd=HOOKS,
                             capture_output=True, text=True, check=False)
        code = ""
        if os.path.exists(output):
            with open(output, encoding="utf-8") as file:
                code = file.read()
        return run.returncode, code, run.stderr


@unittest.skipIf(GENERATOR is None, "no binding generator")
class FileMarksTest(unittest.TestCase):
    def test_marked_arguments_are_checked_by_their_mark(self):
        status, code, errors = generate(
            "static void open(vela_file const char* name);\n"
            "static void show(vela_file_or_none const std::string& state);\n"
            "static void find(vela_text const char* fileName);\n"
            "static void say(const char* text);")
        self.assertEqual(status, 0, errors)
        self.assertIn("vela_script_file_allowed(name)", code)
        self.assertIn("vela_script_file_or_none_allowed(lua_tostring(tolua_S,2))", code)
        for unchecked in ("(fileName)", "(text)"):
            self.assertNotIn("allowed" + unchecked, code)
        self.assertNotIn("vela_file", code.replace("vela_script_file", ""), "the marks stay out of the C++")

    def test_an_unmarked_argument_named_like_a_file_stops_the_generator(self):
        for declaration in ("static void load(const char* iconFile);",
                            "void set(int tag, const std::string& texturePath = \"\");",
                            "static Probe* create(const char* plist, float scale);"):
            with self.subTest(declaration):
                status, _, errors = generate(declaration)
                self.assertNotEqual(status, 0)
                self.assertIn("looks like a file name", errors)


if __name__ == "__main__":
    unittest.main(argv=[__file__])
