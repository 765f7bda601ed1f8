"""What the whole-client benchmarks share: the local game server, started once, and clients run
headless against it, each on an installation's data folder (a new one is a new store account and a
new player; the same one again is that player returning), with their resident memory read from /proc."""

import os
import re
import subprocess
import sys
import tempfile

BENCH = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(BENCH), "tools"))
import run_game  # noqa: E402  (the server's start and stop as `make run` does them)

# A new player's way to the hall at fixed step, the first taps of docs/playing.md's walk-through:
# close the announcements, enter the recommended zone, confirm the proposed name, and after the
# first battle skip the interlude's second part (the tutorial's welcome then waits over the hall).
HALL_TAPS = ["--tap", "310:960,588", "--tap", "320:640,150", "--tap", "410:640,50", "--tap", "1500:1168,672"]
# A returning player's, whose first battle is done: close the announcements and enter the zone; the
# login then goes to the hall.
RETURNING_TAPS = HALL_TAPS[:4]
HALL_LINE = re.compile(r"stats: hall first frame (\d+) at monotonic ([\d.]+) s, textures (\d+) bytes, "
                       r"resident (\d+) bytes, bare (\d+) bytes, game heap (\d+) bytes")
# The tutorial's progress as the server answered it: below 1 the login goes to the interlude.
GUIDE_LINE = re.compile(r"RookieGuideProxy::onUpdateGuideInfo mainLineGuide:<(\d*)")


class LocalServer:
    """The local game server for the block's length: `with LocalServer(build) as address: ...`."""

    def __init__(self, build):
        self.build = build
        self.server = None

    def __enter__(self):
        self.server, port = run_game.start_server(self.build, os.path.join(self.build, "server"),
                                                  run_game.START_TIMEOUT_SECONDS)
        return "127.0.0.1:%d" % port

    def __exit__(self, *_):
        run_game.stop_server(self.server)


def start_client(build, address, arguments, data_home, log=subprocess.PIPE):
    """The client headless on the build's resources, its log (standard error too) on its stdout: a
    pipe, or the file given."""
    env = dict(os.environ, XDG_DATA_HOME=data_home)
    env.pop("DISPLAY", None)
    command = [os.path.join(build, "app", "vela_client"), "--server", address] + arguments
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)


def new_data_home():
    """A temporary folder for one installation's settings and downloads."""
    return tempfile.TemporaryDirectory(prefix="vela_bench_")


def resident_bytes(pid):
    """The process's resident memory, or None once it has ended."""
    try:
        with open("/proc/%d/statm" % pid) as statm:
            return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except (OSError, IndexError, ValueError):
        return None
