#!/usr/bin/python3
"""tools/run_game.py (what `make run` runs) over a build tree of its own: a stand-in client, the real server.

Usage: run_game_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import server_fixtures

RUN_GAME = os.path.join(server_fixtures.TOOLS, "run_game.py")
# Says it is up, with its process id and the folder it runs in, and waits to be ended; given
# --refuse, ends at once with the status the client gives an option it does not know.
CLIENT = ("#!/bin/sh\ncase \"$*\" in *--refuse*) exit 2;; esac\n"
          "echo client up $$ \"$(pwd)\"\nexec sleep 60\n")


def refused(port, within=server_fixtures.PATIENCE):
    """True once nothing listens on the loopback port any more."""
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
        except ConnectionRefusedError:
            return True
        except (ConnectionResetError, socket.timeout):
            pass  # a server closing its port may still take a connection and drop it
        time.sleep(0.05)
    return False


class RunGameTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.build = folder.name
        os.makedirs(os.path.join(self.build, "app"))
        client = os.path.join(self.build, "app", "vela_client")
        with open(client, "w") as out:
            out.write(CLIENT)
        os.chmod(client, 0o755)

    def start(self, *arguments):
        run = subprocess.Popen([sys.executable, RUN_GAME, "--build", self.build, *arguments],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.addCleanup(run.stdout.close)
        return run

    def until_client_up(self, run):
        """The server's HTTP port and the client's process id, from the script's output."""
        port = None
        for line in run.stdout:
            found = re.search(r"local game server on 127.0.0.1, HTTP (\d+)", line)
            port = int(found.group(1)) if found else port
            if line.startswith("client up "):
                client = int(line.split()[2])
                self.folder = os.path.realpath(line.split(maxsplit=3)[3].strip())
                self.addCleanup(lambda: subprocess.run(["kill", str(client)], stderr=subprocess.DEVNULL))
                return port, client
        self.fail("the client never started")

    def test_closing_the_terminal_stops_client_and_server(self):
        os.symlink(server_fixtures.PB_DIR, os.path.join(self.build, "python"))
        run = self.start()
        port, _ = self.until_client_up(run)
        run.send_signal(signal.SIGHUP)
        self.assertEqual(run.wait(timeout=server_fixtures.PATIENCE), 128 + signal.SIGTERM)
        self.assertIn("local game server stopped", run.stdout.read())
        self.assertTrue(refused(port))

    def test_the_server_ends_when_the_script_is_killed(self):
        os.symlink(server_fixtures.PB_DIR, os.path.join(self.build, "python"))
        run = self.start()
        port, _ = self.until_client_up(run)
        run.kill()
        run.wait()
        self.assertTrue(refused(port), "the server outlived the script")

    def test_the_client_runs_in_the_build_trees_run_folder(self):
        os.symlink(server_fixtures.PB_DIR, os.path.join(self.build, "python"))
        run = self.start()
        self.until_client_up(run)
        self.assertEqual(self.folder, os.path.realpath(os.path.join(self.build, "run")))
        run.send_signal(signal.SIGTERM)
        run.wait(timeout=server_fixtures.PATIENCE)

    def test_a_refused_client_or_an_argument_holding_a_newline_fails_the_run(self):
        os.symlink(server_fixtures.PB_DIR, os.path.join(self.build, "python"))
        for arguments, started in ((["--", "--refuse"], True),
                                   (["--", "--frames 60\n--tap", "1:2,3"], False),
                                   (["--server-args=--match-wait 2\n--log x"], False)):
            with self.subTest(arguments=arguments):
                run = self.start(*arguments)
                output, _ = run.communicate(timeout=server_fixtures.PATIENCE)
                self.assertEqual(run.returncode, 2, output)
                self.assertEqual("local game server stopped" in output, started, output)
                self.assertNotIn("client up", output)

    def test_a_server_that_never_listens_is_stopped_after_the_time_out(self):
        # Generated classes whose import hangs: the server never gets to listen.
        os.makedirs(os.path.join(self.build, "python", "pb"))
        with open(os.path.join(self.build, "python", "pb", "client_msg_pb2.py"), "w") as out:
            out.write("import time\ntime.sleep(60)\n")
        began = time.monotonic()
        run = self.start("--start-timeout", "1")
        output, _ = run.communicate(timeout=server_fixtures.PATIENCE)
        self.assertEqual(run.returncode, 1)
        self.assertIn("did not listen within 1 s", output)
        self.assertNotIn("client up", output)
        self.assertLess(time.monotonic() - began, 10)

    def test_server_options_that_would_pay_an_unreplayed_battle_are_refused(self):
        for given in ("--draw-client-battles 3", "--battle-runner=/bin/true", "--match-wait 1 --battle-runner ''"):
            with self.subTest(server_args=given):
                run = self.start("--server-args=" + given)
                output, _ = run.communicate(timeout=server_fixtures.PATIENCE)
                self.assertEqual(run.returncode, 2)
                self.assertIn("would let the local server pay battles its runner did not replay", output)
                self.assertNotIn("local game server on", output)
                self.assertNotIn("client up", output)


if __name__ == "__main__":
    server_fixtures.main()
