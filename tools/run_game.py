#!/usr/bin/python3
"""Runs the client against a game server: what `make run` does.

Usage: run_game.py --build DIR [--run-dir DIR] [--data DIR] [--server HOST:PORT] [--match-wait S]
                   [--confirm-recharges S] [--server-args "ARGUMENTS"] [-- CLIENT ARGUMENTS...]

Without --server it starts the local game server (tools/game_server) on free
loopback ports, with its players in --data (DIR/server by default), and hands the
client its HTTP address (--server 127.0.0.1:<port>): the zone list there
names the server's game connection. With --server the client is pointed at
that server instead and nothing is started. --match-wait is the local
server's: how long a search waits for an opponent (a second client started
against the same server, `make run SERVER=...`, needs the time); --confirm-recharges
S has it confirm each recharge order S seconds after the store recorded it (else none is); --server-args
passes further options to the local server (its --help lists them), but none that would have it pay a
battle otherwise than by its runner's replay (TRUSTING_SERVER_OPTIONS). The client runs in --run-dir
(DIR/run by default, made if missing), so that the pictures its relative --screenshot names write land there, in the build tree,
not in the checkout. An argument that holds a newline (a shell's `$(...)` printing lines inside the
quotes) is refused before anything starts, exit status 2, as the client refuses an option it does not
know. The local server is stopped when
the client ends, however it ends (exit, crash, Ctrl-C, the terminal closed);
it also ends when this script is killed outright, since the kernel signals it
then. The exit code is the client's (128 + the signal's number when a signal
ended it).
"""

import argparse
import ctypes
import os
import select
import shlex
import signal
import subprocess
import sys
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))
PR_SET_PDEATHSIG = 1
START_TIMEOUT_SECONDS = 30
# The local server's test options that answer a battle the client computes alone otherwise than by the
# build's runner's replay of it (a draw for any report; a runner of one's own): never for a game played.
TRUSTING_SERVER_OPTIONS = ("--draw-client-battles", "--battle-runner")


def arguments():
    parser = argparse.ArgumentParser(description="Runs the client against a game server.")
    parser.add_argument("--build", required=True, help="the build tree (holds app/vela_client and python/)")
    parser.add_argument("--run-dir", help="where the client runs, its pictures' folder (default: BUILD/run)")
    parser.add_argument("--data", help="the local server's folder of players.db (default: BUILD/server)")
    parser.add_argument("--server", help="HOST:PORT of another server's HTTP services; none is started")
    parser.add_argument("--match-wait", type=float,
                        help="seconds the local server's PVP search waits for an opponent (its default: 2)")
    parser.add_argument("--confirm-recharges", type=float,
                        help="the local server confirms each recharge order after S seconds (default: never)")
    parser.add_argument("--server-args", default="",
                        help="further options of the local server, split as a shell splits them")
    parser.add_argument("--start-timeout", type=float, default=START_TIMEOUT_SECONDS,
                        help="seconds the local server may take to listen (default: %(default)s)")
    parser.add_argument("client", nargs=argparse.REMAINDER, help="the client's own arguments, after --")
    options = parser.parse_args()
    if options.client[:1] == ["--"]:
        options.client = options.client[1:]
    broken = [word for word in options.client + [options.server_args] if "\n" in word]
    if broken:
        parser.error("an argument holds a newline (put the whole line on one line): %r" % broken[0])
    return options


def die_with(parent):
    """What the server's child runs before exec: SIGTERM to it when parent ends, even by SIGKILL."""
    def arm():
        ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
        if os.getppid() != parent:  # the parent ended before the line above
            os._exit(127)
    return arm


def read_line(pipe, timeout):
    """The first line the pipe gives within timeout seconds, or None (nothing, or the writer ended first)."""
    deadline = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([pipe], [], [], left)[0]:
            return None
        got = os.read(pipe.fileno(), 256)
        if not got:
            return None
        line += got
    return line.decode(errors="replace")


def start_server(build, data, timeout, match_wait=None, confirm_recharges=None, extra=()):
    """The local server's process, keeping its players in the folder data, and its HTTP port."""
    command = [sys.executable, "-m", "game_server", "--pb", os.path.join(build, "python"), "--data", data]
    if match_wait is not None:
        command += ["--match-wait", str(match_wait)]
    if confirm_recharges is not None:
        command += ["--confirm-recharges", str(confirm_recharges)]
    command += list(extra)
    env = dict(os.environ, PYTHONPATH=TOOLS)
    # Its own process group: a Ctrl-C in the terminal reaches the client, and this script stops the server.
    server = subprocess.Popen(command, stdout=subprocess.PIPE, env=env, start_new_session=True,
                              preexec_fn=die_with(os.getpid()))
    line = read_line(server.stdout, timeout)
    # The server sends nothing more to the pipe once it listens.
    server.stdout.close()
    words = (line or "").split()
    if len(words) < 3 or words[0] != "LISTENING":
        server.kill()
        server.wait()
        if line is None and server.returncode == -signal.SIGKILL:
            sys.exit("run_game: the local game server did not listen within %g s; stopped it" % timeout)
        sys.exit("run_game: the local game server did not start (its log is above)")
    print("run_game: local game server on 127.0.0.1, HTTP %s, game connection %s, players in %s/players.db"
          % (words[1], words[2], data), flush=True)
    return server, int(words[1])


def stop_server(server):
    server.send_signal(signal.SIGTERM)
    try:
        server.wait(timeout=5)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
    print("run_game: local game server stopped", flush=True)


class Stopping(Exception):
    """SIGINT, SIGTERM or SIGHUP came before the client was started."""


def trusting_options(server_arguments):
    """The server's test options among the arguments that would have it pay a battle the client computes alone
    on something other than its own runner's replay."""
    return [argument for argument in server_arguments
            if argument.split("=", 1)[0] in TRUSTING_SERVER_OPTIONS]


def main():
    options = arguments()
    client = None

    def stop_client(*_):
        if client is None:
            raise Stopping()
        client.terminate()

    def interrupt(*_):
        if client is None:
            raise Stopping()

    # Ctrl-C reaches the client from the terminal; this script waits for it to end and then stops the
    # server. SIGTERM, and SIGHUP when the terminal closes, end the client the same way. (Handlers, not
    # SIG_IGN, which the client would inherit.)
    signal.signal(signal.SIGINT, interrupt)
    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop_client)
    server = None
    address = options.server
    trusting = trusting_options(shlex.split(options.server_args))
    if trusting:
        print("run_game: %s would let the local server pay battles its runner did not replay; not started"
              % ", ".join(trusting), file=sys.stderr)
        return 2
    try:
        if address is None:
            server, port = start_server(options.build, options.data or os.path.join(options.build, "server"),
                                        options.start_timeout, options.match_wait,
                                        options.confirm_recharges, shlex.split(options.server_args))
            address = "127.0.0.1:%d" % port
        folder = options.run_dir or os.path.join(options.build, "run")
        os.makedirs(folder, exist_ok=True)
        print("run_game: the client runs in %s (its pictures go there)" % folder, flush=True)
        client = subprocess.Popen([os.path.abspath(os.path.join(options.build, "app", "vela_client")), "--server",
                                   address] + options.client, cwd=folder)
        code = client.wait()
    except Stopping:
        code = -signal.SIGTERM
    finally:
        if server is not None:
            stop_server(server)
    return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
