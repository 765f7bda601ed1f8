#!/usr/bin/python3
"""tools/build_resources.py over a resource folder of its own: what it writes, rewrites and drops; and the
build's step that runs it (cmake/ResourceFolder.cmake), in a project of its own built again after the folder
changes.

Usage: build_resources_test.py [PYTHON_DIR]   (taken and unused, as by every tools test)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(ROOT, "tools")
sys.path.insert(0, TOOLS)
import scramble_data  # noqa: E402

BUILDER = os.path.join(TOOLS, "build_resources.py")
PASSWORD = "5A3C96E1F0B74D28A61E3F9C0D5B7284"
# A data file (read through the data-file reader) and a plain one.
FILES = {"config/game.json": b'{"zone": 3}', "ui/panel.png": b"\x89PNG pixels"}


def put(folder, name, data):
    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


class BuildResourcesTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.res, self.out = os.path.join(folder.name, "res"), os.path.join(folder.name, "built")
        self.stamp = os.path.join(folder.name, "res.stamp")
        for name, data in FILES.items():
            put(self.res, name, data)

    def built(self, name):
        with open(os.path.join(self.out, name), "rb") as text:
            return text.read()

    def build(self, *password):
        run = subprocess.run([sys.executable, BUILDER, "--from", self.res, "--to", self.out, "--stamp", self.stamp,
                              *password], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout.strip()

    def test_data_files_are_scrambled_and_the_rest_copied(self):
        self.assertEqual(self.build("--password", PASSWORD), "resources: 2 written, 0 removed")
        self.assertEqual(self.built("config/game.json"), scramble_data.toggle(FILES["config/game.json"], PASSWORD))
        self.assertEqual(self.built("ui/panel.png"), FILES["ui/panel.png"])

    def test_a_second_build_writes_only_what_changed_and_drops_what_left(self):
        self.build("--password", PASSWORD)
        self.assertEqual(self.build("--password", PASSWORD), "resources: 0 written, 0 removed")
        put(self.res, "ui/panel.png", b"\x89PNG other pixels")
        os.remove(os.path.join(self.res, "config/game.json"))
        self.assertEqual(self.build("--password", PASSWORD), "resources: 1 written, 1 removed")
        self.assertEqual(self.built("ui/panel.png"), b"\x89PNG other pixels")
        self.assertFalse(os.path.exists(os.path.join(self.out, "config/game.json")))

    def test_another_scramble_rewrites_the_data_files(self):
        self.build("--password", PASSWORD)
        self.assertEqual(self.build(), "resources: 1 written, 0 removed")
        self.assertEqual(self.built("config/game.json"), FILES["config/game.json"])


# A project whose one target is the resource step, as the client's build makes it.
PROJECT = """cmake_minimum_required(VERSION 3.20)
project(resource_step LANGUAGES NONE)
set(VELA_PYTHON "{python}")
include("{root}/cmake/ResourceFolder.cmake")
vela_resource_folder(${{CMAKE_BINARY_DIR}}/res.stamp SOURCE "{res}" DESTINATION ${{CMAKE_BINARY_DIR}}/res
                     FILES files MANIFEST manifest)
add_custom_target(resources ALL DEPENDS ${{CMAKE_BINARY_DIR}}/res.stamp)
"""


@unittest.skipUnless(shutil.which("cmake") and shutil.which("ninja"), "cmake and ninja build the step")
class ResourceStepTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.source, self.res = os.path.join(folder.name, "project"), os.path.join(folder.name, "res")
        self.tree = os.path.join(folder.name, "build")
        os.makedirs(self.source)
        with open(os.path.join(self.source, "CMakeLists.txt"), "w", encoding="utf-8") as out:
            out.write(PROJECT.format(python=sys.executable, root=ROOT, res=self.res))
        for name, data in FILES.items():
            put(self.res, name, data)
        self.run_step("cmake", "-S", self.source, "-B", self.tree, "-G", "Ninja")
        self.build()

    def run_step(self, *command):
        run = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def build(self):
        self.run_step("cmake", "--build", self.tree)

    def built(self):
        return sorted(os.path.relpath(os.path.join(parent, name), os.path.join(self.tree, "res"))
                      for parent, _, names in os.walk(os.path.join(self.tree, "res")) for name in names)

    def test_a_file_deleted_from_the_folder_leaves_the_built_one_on_the_next_build(self):
        self.assertEqual(self.built(), sorted(FILES))
        os.remove(os.path.join(self.res, "ui/panel.png"))
        self.build()
        self.assertEqual(self.built(), ["config/game.json"])

    def test_a_file_added_with_an_old_time_joins_the_built_folder(self):
        put(self.res, "ui/added.png", b"\x89PNG added")
        os.utime(os.path.join(self.res, "ui/added.png"), (1e9, 1e9))  # as a copy that keeps its time, older than the last build
        self.build()
        self.assertEqual(self.built(), sorted([*FILES, "ui/added.png"]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
