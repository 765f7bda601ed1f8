#!/usr/bin/python3
"""The battle runner's process as the local game server starts it (tools/game_server/replay.py's run): its
parent-death signal, its data bound and its process group, killed whole.

Usage: battle_runner_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from unittest import mock

import server_fixtures
from game_server import replay


def build_tree():
    return os.path.dirname(server_fixtures.PB_DIR)


def sanitized():
    """Whether the build tree is the sanitizers' (its runner sets no data bound)."""
    with open(os.path.join(build_tree(), "CMakeCache.txt")) as cache:
        return "VELA_SANITIZE:BOOL=ON\n" in cache.read()


def gone(pid):
    """Whether the process has ended (a zombie no one reaped yet has)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def until(condition, what):
    """Waits for condition() as long as a test waits for the server (PATIENCE); fails with what."""
    deadline = time.monotonic() + server_fixtures.PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(what)
        time.sleep(0.02)


class RunnerProcessTest(unittest.TestCase):
    """The build's runner, started under a parent of the test's own and left waiting for its input."""

    def setUp(self):
        self.runner = replay.default_runner(server_fixtures.PB_DIR)
        self.input_end, self.input_write = os.pipe()
        self.addCleanup(os.close, self.input_write)

    def waiting_runner(self, *arguments):
        """A parent process (its Popen) and the id of the runner it started on the test's input pipe, once the
        runner has set its process up (its log moved off its standard output, after its parent-death signal)."""
        parent = subprocess.Popen(
            [sys.executable, "-c", "import subprocess, sys, time\n"
             "runner = subprocess.Popen(sys.argv[1:], stdin=%d, stdout=subprocess.DEVNULL,"
             " stderr=subprocess.PIPE, pass_fds=(%d,))\n"
             "print(runner.pid, flush=True)\n"
             "time.sleep(600)\n" % (self.input_end, self.input_end), self.runner, *arguments],
            stdout=subprocess.PIPE, pass_fds=(self.input_end,))
        os.close(self.input_end)
        self.addCleanup(parent.stdout.close)
        self.addCleanup(parent.wait)
        self.addCleanup(parent.kill)
        pid = int(parent.stdout.readline())
        self.addCleanup(lambda: gone(pid) or os.kill(pid, signal.SIGKILL))

        def set_up():
            fds = "/proc/%d/fd/" % pid
            return os.readlink(fds + "1") == os.readlink(fds + "2")
        until(set_up, "the runner did not set its process up")
        return parent, pid

    def test_the_runner_dies_with_its_parent(self):
        parent, pid = self.waiting_runner()
        self.assertFalse(gone(pid))
        parent.kill()
        until(lambda: gone(pid), "the runner outlived its parent")

    def test_the_runners_data_is_bounded_as_asked_but_in_the_sanitizers_tree(self):
        _, pid = self.waiting_runner("--memory", "96")
        with open("/proc/%d/limits" % pid) as limits:
            data = next(line for line in limits if line.startswith("Max data size")).split()[3:5]
        self.assertEqual(data, ["unlimited", "unlimited"] if sanitized() else [str(96 << 20)] * 2)


class RunnerGroupTest(unittest.IsolatedAsyncioTestCase):
    """replay.run on a runner of the test's own: a shell script that starts a process of its own (its id in the
    file "child") and keeps its standard output and error open."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def runner(self, then):
        path = os.path.join(self.folder.name, "runner")
        with open(path, "w") as script:
            script.write("#!/bin/sh\ncd '%s'\nsleep 600 &\necho $! > child\n%s" % (self.folder.name, then))
        os.chmod(path, 0o755)
        return path

    def child(self):
        with open(os.path.join(self.folder.name, "child")) as child:
            return int(child.read())

    async def test_what_the_runner_started_ends_with_its_replay_whether_it_answers_or_not(self):
        outcome = "ended 1\nwinner_team 1\nwinner c1\nframes 24\nstars 3\ndigest 00000000000000ff\n" \
                  "remaining_boss_soldiers 0\n"
        answered = await replay.run(self.runner("printf '%s'\n" % outcome), b"")
        self.assertEqual((answered["winner"], answered["frames"]), ("c1", 24))
        until(lambda: gone(self.child()), "the runner's child outlived its answer")
        # No answer in time: the refusal comes as soon as the group is killed, though the child held the
        # runner's output open.
        with mock.patch.object(replay, "RUNNER_SECONDS", 1):
            with self.assertRaisesRegex(replay.ReplayRefused, "no answer in 6 s"):
                await replay.run(self.runner("sleep 600\n"), b"")
        until(lambda: gone(self.child()), "the runner's child outlived the time-out")

    async def test_a_cancelled_replay_kills_the_runners_group(self):
        task = asyncio.ensure_future(replay.run(self.runner("sleep 600\n"), b""))
        child = os.path.join(self.folder.name, "child")
        while not (os.path.exists(child) and os.path.getsize(child)):
            await asyncio.sleep(0.02)
        task.cancel()
        with self.assertRaises(asyncio.CancelledError):
            await task
        until(lambda: gone(self.child()), "the runner's child outlived the cancelled replay")


if __name__ == "__main__":
    server_fixtures.main()
