"""python3 -m game_server --pb DIR --data DIR [--host H] [--http-port P] [--ws-port P] [--updates DIR]
                         [--fail-zone-lists N] [--refuse-reconnects N] [--battle-tick S]
                         [--battle-loading-timeout S] [--match-wait S] [--battle-silence S]
                         [--draw-client-battles N] [--clock FILE] [--confirm-recharges S]
                         [--strengthen-crits N] [--draw-seed N] [--debug-requests] [--new-character-level N]
                         [--new-character-exp N] [--new-character-passes N] [--new-character-skills ID,...]
                         [--random-name-delay S] [--gift-codes FILE] [--battle-runner PATH] [--unsynced-storage]
                         [--log FILE]

Prints "LISTENING <HTTP port> <WebSocket port>" once both listen (the
first number is what the tests' LocalPeer reads), then sends whatever it
would print to standard output to standard error (its log): the reader of
that line need not read on; with --log, the log goes to the end of FILE
instead. Stops on SIGTERM or SIGINT.
"""

import argparse
import asyncio
import os
import signal
import sys

from game_server import chance, clock, http_service, replay, schema, server
from game_server.handlers import prize_mails

# The log's last line once the server ended cleanly (a test of a server it cannot wait for reads it).
STOPPED = "game server stopped\n"


def arguments(argv=None):
    parser = argparse.ArgumentParser(prog="game_server", description="The local game server.")
    parser.add_argument("--pb", required=True, help="the folder of the generated pb/*_pb2.py (<build>/python)")
    parser.add_argument("--data", required=True, help="the folder of players.db (made when missing)")
    parser.add_argument("--host", default="127.0.0.1", help="the address to listen on and to name in the zone list")
    parser.add_argument("--http-port", type=int, default=0, help="the HTTP services' port (default: a free one)")
    parser.add_argument("--ws-port", type=int, default=0, help="the game connection's port (default: a free one)")
    parser.add_argument("--updates", help="the version service's folder (see updates.py; default: the default set)")
    parser.add_argument("--fail-zone-lists", type=int, default=0,
                        help="answer the first N zone-list requests with 500 (for tests)")
    parser.add_argument("--refuse-reconnects", type=int, default=0,
                        help="refuse the first N verifies that resume a session (for tests)")
    parser.add_argument("--battle-tick", type=float, default=0.3,
                        help="seconds between a battle's ticks (default 0.3; shorter for tests)")
    parser.add_argument("--battle-loading-timeout", type=float, default=30.0,
                        help="seconds a battle waits for its players' loading (default 30)")
    parser.add_argument("--match-wait", type=float, default=2.0,
                        help="seconds a search waits for an opponent before it fails (default 2)")
    parser.add_argument("--battle-silence", type=float, default=15.0,
                        help="seconds without a message after which a battle's player has left (default 15)")
    parser.add_argument("--draw-client-battles", type=int, default=0,
                        help="answer the first N results of battles the client computes alone as draws (for tests)")
    parser.add_argument("--clock", help="a file whose Unix seconds are the server's time while it holds them "
                                            "(game_server/clock.py; for tests)")
    parser.add_argument("--confirm-recharges", type=float,
                        help="confirm each recharge order S seconds after it is recorded (default: never)")
    parser.add_argument("--strengthen-crits", type=int, default=None,
                        help="make the first N strengthens crits and no other (for tests; default: drawn)")
    parser.add_argument("--draw-seed", type=int, default=None,
                        help="draw the cards, exchange rates, strengthen crits, random gifts, refreshed innate "
                             "abilities and battle seeds with a generator of this seed (for tests; default: the "
                             "system's)")
    parser.add_argument("--debug-requests", action="store_true",
                        help="answer the debug requests that give goods and set gold and money (for tests)")
    parser.add_argument("--new-character-level", type=int, default=1,
                        help="the level new characters start at (for tests; default 1)")
    parser.add_argument("--new-character-exp", type=int, default=0,
                        help="the experience new characters start with within their level (for tests; default 0)")
    parser.add_argument("--new-character-passes", type=int, default=0,
                        help="the first chapter's first N sections new characters have passed (for tests)")
    parser.add_argument("--new-character-skills", type=lambda text: [int(skill) for skill in text.split(",")],
                        default=[], help="the skill ids new characters' leaders hold by slot, the first their war "
                                         "skill (for tests; default: the leader template's one skill)")
    parser.add_argument("--new-character-past-guides", action="store_true",
                        help="new characters start past the tutorial and the guided first PVP match (for tests)")
    parser.add_argument("--random-name-delay", type=float, default=0.0,
                        help="the seconds a proposed name's answer waits (for tests; default 0)")
    parser.add_argument("--self-rank-delay", type=float, default=0.0,
                        help="the seconds the answer of the own arena rank waits (for tests; default 0)")
    parser.add_argument("--gift-codes", help="a JSON list of the gift codes players may redeem, written into the "
                                                 "database at start (handlers/prize_mails.py)")
    parser.add_argument("--battle-runner", help="the program that replays the battles the client computes alone "
                                                "(replay.py; default: the build tree's beside --pb; an empty text: "
                                                "none, and no such battle is paid)")
    parser.add_argument("--operator-key", default=http_service.OPERATOR_KEY,
                        help="the key that POST /announce?key= needs, never the clients' access key "
                        "(default: %(default)s)")
    parser.add_argument("--unsynced-storage", action="store_true",
                        help="commit players.db without waiting for the disk (for tests: a stopped server keeps "
                             "its writes, a failing machine may lose the last ones)")
    parser.add_argument("--mystery-battle-after-win", action="store_true",
                        help="the next story section won opens the mystery award battle (for tests)")
    parser.add_argument("--log", help="append the log to this file, not to standard error (for tests that read it)")
    return parser.parse_args(argv)


async def run(options):
    if options.clock:
        clock.use_file(options.clock)
    if options.draw_seed is not None:
        chance.seed(options.draw_seed)
    game = server.GameServer(schema.load(options.pb), options.data, options.host, options.http_port,
                             options.ws_port, update_folder=options.updates,
                             failing_zone_lists=options.fail_zone_lists,
                             refused_reconnects=options.refuse_reconnects, battle_tick=options.battle_tick,
                             battle_loading_timeout=options.battle_loading_timeout, match_wait=options.match_wait,
                             battle_silence=options.battle_silence,
                             drawn_client_battles=options.draw_client_battles,
                             confirm_recharges=options.confirm_recharges,
                             strengthen_crits=options.strengthen_crits, debug_requests=options.debug_requests,
                             new_character_level=options.new_character_level,
                             new_character_exp=options.new_character_exp,
                             new_character_passes=options.new_character_passes,
                             new_character_skills=options.new_character_skills,
                             new_character_past_guides=options.new_character_past_guides,
                             battle_runner=replay.default_runner(options.pb) if options.battle_runner is None
                             else options.battle_runner, operator_key=options.operator_key,
                             synced_storage=not options.unsynced_storage,
                             mystery_battle_after_win=options.mystery_battle_after_win,
                             random_name_delay=options.random_name_delay,
                             self_rank_delay=options.self_rank_delay)
    await game.start()
    if options.gift_codes:
        prize_mails.load_codes(game.store.db, options.gift_codes, lambda line: print(line, file=sys.stderr))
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
    options = arguments(argv)
    if options.log:
        with open(options.log, "a") as log:
            os.dup2(log.fileno(), sys.stderr.fileno())
    asyncio.run(run(options))
    print(STOPPED, end="", file=sys.stderr, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
