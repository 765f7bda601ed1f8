#!/usr/bin/python3
"""The shipped tables as the server and the client read them: the server refuses to start without them.

Usage: shipped_tables_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RES = os.path.join(ROOT, "res")
PYTHON = "/usr/bin/python3"
PB_DIR = None
# A server that refuses ends at once; one that went on would print LISTENING and wait for its signal.
PATIENCE = 60


def linked_res(folder, broken):
    """A res/ in folder of links to the shipped tables and configuration, where `broken` (a path under res/, to
    text) writes that file's text in place of its link (None: leaves it out)."""
    for part in ("dbc", "config"):
        os.makedirs(os.path.join(folder, "res", part))
        for name in os.listdir(os.path.join(RES, part)):
            relative = "%s/%s" % (part, name)
            if relative not in broken:
                os.symlink(os.path.join(os.path.abspath(RES), part, name), os.path.join(folder, "res", part, name))
    for relative, text in broken.items():
        if text is not None:
            with open(os.path.join(folder, "res", relative), "w") as file:
                file.write(text)


def copied_server(folder):
    """A copy of the server in folder/tools (its res/ is folder/res): its command and environment."""
    shutil.copytree(os.path.join(ROOT, "tools", "game_server"), os.path.join(folder, "tools", "game_server"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    command = [PYTHON, "-m", "game_server", "--pb", PB_DIR, "--data", os.path.join(folder, "data"),
               "--battle-runner", ""]
    return command, dict(os.environ, PYTHONPATH=os.path.join(folder, "tools"))


class ServerStartTest(unittest.TestCase):
    def start_away(self, folder):
        """Runs a copy of the server in folder; returns its exit code and output."""
        command, environment = copied_server(folder)
        try:
            run = subprocess.run(command, cwd=folder, env=environment, capture_output=True, text=True,
                                 timeout=PATIENCE)
        except subprocess.TimeoutExpired as expired:
            self.fail("the server started without its tables: %s" % (expired.stdout or ""))
        return run.returncode, run.stdout, run.stderr

    def test_the_server_refuses_to_start_without_its_tables_naming_the_file(self):
        cases = [
            ("no res/ at all", None, "res/dbc/activity_prize.json"),
            ("a table that does not parse", {"dbc/goods_template.json": '{"Items": [{"TemplateId": 1'},
             "res/dbc/goods_template.json"),
            ("a table without its rows", {"dbc/pve_mystery_award.json": '{"Items": []}'},
             "res/dbc/pve_mystery_award.json"),
            ("the settings missing", {"config/game.json": None}, "res/config/game.json"),
            ("the level-open table missing", {"config/level_open_config.json": None},
             "res/config/level_open_config.json"),
        ]
        for name, broken, named in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                if broken is not None:
                    linked_res(folder, broken)
                code, output, log = self.start_away(folder)
                self.assertNotIn("LISTENING", output)
                self.assertEqual(code, 1, log)
                self.assertIn("refusing to start", log)
                self.assertIn(os.path.join(folder, named), log)

    def test_the_server_starts_beside_whole_tables(self):
        # The links alone are what the cases above break: with none broken the copy listens.
        with tempfile.TemporaryDirectory() as folder:
            linked_res(folder, {})
            command, environment = copied_server(folder)
            with subprocess.Popen(command, cwd=folder, env=environment, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True) as server:
                try:
                    self.assertTrue(server.stdout.readline().startswith("LISTENING "))
                finally:
                    server.terminate()
                    server.wait(PATIENCE)

if __name__ == "__main__":
    PB_DIR = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1])
