#!/usr/bin/python3
"""Runs the client against a game server: what `make run` does.

Usage: run_game.py --build DIR [--server HOST:PORT] [-- CLIENT ARGUMENTS...]

Without --server it starts the local game server (tools/game_server) on free
loopback ports, with its players in DIR/server/players.db, and hands the
client its HTTP address (--server 127.0.0.1:<port>): the zone list there
names the server's game connection. With --server the client is pointed at
that server instead and nothing is started. The local server is stopped when
the client ends, however it ends (exit, crash, Ctrl-C); the exit code is the
client's (128 + the signal's number when a signal ended it).
"""

import argparse
import os
import signal
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))


def arguments():
    parser = argparse.ArgumentParser(description="Runs the client against a game server.")
    parser.add_argument("--build", required=True, help="the build tree (holds app/vela_client and python/)")
    parser.add_argument("--server", help="HOST:PORT of another server's HTTP services; none is started")
    parser.add_argument("client", nargs=argparse.REMAINDER, help="the client's own arguments, after --")
    options = parser.parse_args()
    if options.client[:1] == ["--"]:
        options.client = options.client[1:]
    return options


def start_server(build):
    """The local server's process and its HTTP port."""
    data = os.path.join(build, "server")
    command = [sys.executable, "-m", "game_server", "--pb", os.path.join(build, "python"), "--data", data]
    env = dict(os.environ, PYTHONPATH=TOOLS)
    # Its own process group: a Ctrl-C in the terminal reaches the client, and this script stops the server.
    server = subprocess.Popen(command, stdout=subprocess.PIPE, env=env, text=True, start_new_session=True)
    words = server.stdout.readline().split()
    if len(words) < 3 or words[0] != "LISTENING":
        server.kill()
        server.wait()
        sys.exit("run_game: the local game server did not start")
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
    server.stdout.close()
    print("run_game: local game server stopped", flush=True)


def main():
    options = arguments()
    server = None
    address = options.server
    if address is None:
        server, port = start_server(options.build)
        address = "127.0.0.1:%d" % port
    try:
        client = subprocess.Popen([os.path.join(options.build, "app", "vela_client"), "--server", address]
                                  + options.client)
        # Ctrl-C reaches the client from the terminal; this script waits for it to end and then stops the
        # server. (Handlers, not SIG_IGN, which the client would inherit.)
        signal.signal(signal.SIGINT, lambda *_: None)
        signal.signal(signal.SIGTERM, lambda *_: client.terminate())
        code = client.wait()
    finally:
        if server is not None:
            stop_server(server)
    return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
