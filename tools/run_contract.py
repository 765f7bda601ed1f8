#!/usr/bin/python3
"""Runs the game server's contract: the server tests' contract cases against one running server.

    run_contract.py --pb BUILD/python --server HOST:PORT
        against the server whose HTTP services are at HOST:PORT, started with
        the operator secret the environment's GAME_SERVER_OPERATOR_SECRET gives
    run_contract.py --pb BUILD/python
        against a local server this starts apart (python3 -m game_server, a
        process of its own over a fresh folder) and stops at the end

Each file of tests/tools that ends in server_fixtures.main() runs in turn
with SERVER set, which runs its contract cases alone, one after another
(docs/game-server.md, "The contract"). Prints each file's count of cases
and the cases outside the contract it names, then the routes of the
contract's list (tests/tools/contract_routes.py) no case sent a request to;
exits 1 when a case failed or was skipped, when no case ran, or when a
route that moves money, goods, stars or rank went unreached.
"""

import argparse
import contextlib
import glob
import os
import re
import secrets
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests", "tools")
sys.path.insert(0, TESTS)
import contract_routes  # noqa: E402
from day_end import wait_when_the_day_ends_soon  # noqa: E402
from server_fixtures import REACHED_VARIABLE  # noqa: E402
SECRET_VARIABLE = "GAME_SERVER_OPERATOR_SECRET"
# Seconds a file's cases may take together; a server that stops answering ends the run.
FILE_PATIENCE = 900


def contract_files():
    """The server tests' files, which run their contract cases alone with SERVER set."""
    files = []
    for path in sorted(glob.glob(os.path.join(TESTS, "*_test.py"))):
        with open(path) as text:
            if "server_fixtures.main()" in text.read():
                files.append(path)
    return files


@contextlib.contextmanager
def server_apart(pb):
    """host:port of a local server started as a process of its own over a fresh folder, stopped at the end."""
    wait_when_the_day_ends_soon()
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, PYTHONPATH=os.path.join(ROOT, "tools"))
        server = subprocess.Popen([sys.executable, "-m", "game_server", "--pb", pb, "--data", folder,
                                   "--log", os.path.join(folder, "server.log")], stdout=subprocess.PIPE,
                                  env=env, text=True)
        try:
            line = server.stdout.readline().split()
            if not line or line[0] != "LISTENING":
                raise SystemExit("run_contract: the server did not start")
            yield "127.0.0.1:%s" % line[1]
        finally:
            server.terminate()
            server.wait(timeout=30)


def run_file(path, pb, server, reached):
    """(cases run, whether all passed) of one file, its output printed when it fails; the ids its cases sent
    appended to the file reached."""
    env = dict(os.environ, SERVER=server, **{REACHED_VARIABLE: reached})
    name = os.path.basename(path)
    try:
        done = subprocess.run([sys.executable, path, pb], env=env, capture_output=True, text=True,
                              timeout=FILE_PATIENCE)
    except subprocess.TimeoutExpired:
        print("%s: no end within %d s" % (name, FILE_PATIENCE))
        return 0, False
    ran = re.search(r"^Ran (\d+) tests?", done.stderr, re.MULTILINE)
    count = int(ran.group(1)) if ran else 0
    outside = re.search(r"^outside the contract: (.*)$", done.stderr, re.MULTILINE)
    print("%s: %d contract cases%s%s" % (name, count, ", outside: " + outside.group(1) if outside else "",
                                         "" if done.returncode == 0 else ", FAILED"))
    if done.returncode != 0:
        print(done.stdout + done.stderr)
    return count, done.returncode == 0


def message_names(pb):
    """{message id: name} of the protocol's ids, the game's and this game's own."""
    sys.path.insert(0, pb)
    from pb import messageId_pb2, replay_pb2
    names = {}
    for enum in (messageId_pb2.MessageId, replay_pb2.OwnMessageId):
        names.update((number, name) for name, number in enum.items())
    return names


def routes_reached(pb, sent):
    """Whether the cases sent a request to every route of the list that moves money, goods, stars or rank;
    prints the routes no case reached, by family."""
    names = message_names(pb)
    reached = {names.get(msg_id) for msg_id in sent}
    missing_moving = [name for name in contract_routes.MOVING if name not in reached]
    print("routes reached: %d of %d" % (len(reached & set(contract_routes.ROUTES)), len(contract_routes.ROUTES)))
    for family, moving, others in contract_routes.FAMILIES:
        missing = [name for name in moving + others if name not in reached]
        if missing:
            print("  unreached of %s: %s" % (family, " ".join(
                name + (" (moves)" if name in moving else "") for name in missing)))
    if missing_moving:
        print("routes that move money, goods, stars or rank reached by no case: " + " ".join(missing_moving))
    return not missing_moving


def main(argv=None):
    parser = argparse.ArgumentParser(description="The game server's contract against one running server.")
    parser.add_argument("--pb", required=True, help="the build's generated Python folder (<build>/python)")
    parser.add_argument("--server", help="host:port of the running server's HTTP services (default: start one)")
    options = parser.parse_args(argv)
    pb = os.path.abspath(options.pb)
    with contextlib.ExitStack() as stack:
        server = options.server
        if server is None:
            os.environ.setdefault(SECRET_VARIABLE, secrets.token_hex(16))
            server = stack.enter_context(server_apart(pb))
        elif not os.environ.get(SECRET_VARIABLE):
            raise SystemExit("run_contract: %s must give the server's operator secret" % SECRET_VARIABLE)
        reached = stack.enter_context(tempfile.NamedTemporaryFile("r"))
        results = [run_file(path, pb, server, reached.name) for path in contract_files()]
        sent = {int(line) for line in reached}
    total = sum(count for count, _ in results)
    # The unreached routes are printed after a failed case too: they are what the next case should reach.
    reached_all = routes_reached(pb, sent)
    passed = all(ok for _, ok in results) and reached_all
    print("the contract: %d cases against %s, %s" % (total, server, "passed" if passed and total else "FAILED"))
    return 0 if passed and total else 1


if __name__ == "__main__":
    sys.exit(main())
