"""python3 -m game_server --pb DIR --data DIR [--host H] [--http-port P] [--ws-port P] [--updates DIR]
                         [--fail-zone-lists N] [--refuse-reconnects N] [--battle-tick S]
                         [--battle-loading-timeout S] [--match-wait S] [--battle-silence S]
                         [--draw-client-battles N] [--clock FILE] [--confirm-recharges S]
                         [--strengthen-crits N] [--draw-seed N] [--debug-requests] [--new-character-level N]
                         [--new-character-exp N] [--new-character-passes N] [--new-character-skills ID,...]
                         [--random-name-delay S] [--gift-codes FILE] [--battle-runner PATH] [--unsynced-storage]
                         [--max-connections N] [--max-connections-per-address N] [--new-accounts-per-address N]
                         [--new-accounts-window S] [--battle-records N] [--sweep-goods-runs N] [--log FILE]

Prints "LISTENING <HTTP port> <WebSocket port>" once both listen (the
first number is what the tests' LocalPeer reads), then sends whatever it
would print to standard output to standard error (its log): the reader of
that line need not read on; with --log, the log goes to the end of FILE
instead. Stops on SIGTERM or SIGINT. With the environment variable
GAME_SERVER_OPERATOR_SECRET set, its text is the secret of the operator
interface (http_service.py), which is off without it. The options are
options.py's. Without its tables (tables.py) it prints why, naming the file,
and exits with 1 before it listens.
"""

import argparse
import asyncio
import os
import signal
import sys

from game_server import tables

# Before the handlers' imports, which read the tables: a server away from them refuses to start, naming the file.
try:
    tables.check()
except tables.TableError as error:
    sys.exit("game_server: refusing to start: %s" % error)

from game_server import clock, handlers, options, replay, schema, server  # noqa: E402
from game_server.handlers import prize_mails  # noqa: E402

# The log's last line once the server ended cleanly (a test of a server it cannot wait for reads it).
STOPPED = "game server stopped\n"


# The environment variable whose text is the operator interface's secret (http_service.py): the interface is
# off without it. An environment variable, not an option, since any user of the machine reads a command line.
OPERATOR_SECRET_VARIABLE = "GAME_SERVER_OPERATOR_SECRET"


def arguments(argv=None):
    parser = argparse.ArgumentParser(prog="game_server", description="The local game server.")
    parser.add_argument("--pb", required=True, help="the folder of the generated pb/*_pb2.py (<build>/python)")
    parser.add_argument("--data", required=True, help="the folder of players.db (made when missing)")
    options.add_arguments(parser)
    parser.add_argument("--clock", help="a file whose Unix seconds are the server's time while it holds them "
                                            "(game_server/clock.py; for tests)")
    parser.add_argument("--gift-codes", help="a JSON list of the gift codes players may redeem, written into the "
                                                 "database at start (handlers/prize_mails.py)")
    parser.add_argument("--log", help="append the log to this file, not to standard error (for tests that read it)")
    return parser.parse_args(argv)


def server_options(parsed):
    """The ServerOptions of the parsed command line and the environment's operator secret."""
    given = options.given(parsed)
    given.setdefault("battle_runner", replay.default_runner(parsed.pb))
    return options.ServerOptions(**given, operator_secret=os.environ.get(OPERATOR_SECRET_VARIABLE) or None)


async def run(parsed):
    if parsed.clock:
        clock.use_file(parsed.clock)
    try:
        game = server.GameServer(schema.load(parsed.pb), parsed.data, server_options(parsed))
    except (handlers.OverlappingRoutes, handlers.UnlistedFamily) as error:
        sys.exit("game_server: refusing to start: %s" % error)
    await game.start()
    if parsed.gift_codes:
        prize_mails.load_codes(game.store.db, parsed.gift_codes, lambda line: print(line, file=sys.stderr))
    # Before the line below: a SIGTERM sent as soon as it is read stops the server cleanly.
    stop = asyncio.get_running_loop().create_future()
    for signum in (signal.SIGTERM, signal.SIGINT):
        asyncio.get_running_loop().add_signal_handler(signum, lambda: stop.done() or stop.set_result(None))
    print("LISTENING %d %d" % (game.http_port, game.ws_port), flush=True)
    # Past this line nobody reads the pipe: a full one would block the server.
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())
    await stop
    await game.stop()


def main(argv=None):
    """Runs the server with these command-line arguments (default: the process's)."""
    parsed = arguments(argv)
    if parsed.log:
        with open(parsed.log, "a") as log:
            os.dup2(log.fileno(), sys.stderr.fileno())
    asyncio.run(run(parsed))
    print(STOPPED, end="", file=sys.stderr, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
