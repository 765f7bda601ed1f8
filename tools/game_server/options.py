"""The server's options: one ServerOptions object, read from the command line or changed by the operator.

Each option is a field of ServerOptions and a command-line option of the
same name (`--new-character-level 12` is new_character_level). The options
marked as the operator's may also be changed while the server runs, by the
operator interface (http_service.py's /operator/options), with the same
words: the tests of the server's contract set up their server that way.
"""

import argparse
import dataclasses

from game_server import admission, http_service
from game_server.handlers import battle


@dataclasses.dataclass
class ServerOptions:
    """What a GameServer is started with; the counts of "the first N" are used up as the server runs."""

    host: str = "127.0.0.1"  # the address to listen on and to name in the zone list
    http_port: int = 0  # 0: a free one
    ws_port: int = 0
    update_folder: str = None  # the version service's folder (updates.py; None: the default set)
    failing_zone_lists: int = 0  # the first N zone-list requests answer 500 (for tests)
    refused_reconnects: int = 0  # the first N verifies that resume a session are refused (for tests)
    battle_tick: float = battle.TICK_SECONDS  # handlers/battle.py: the tick interval, in seconds
    battle_loading_timeout: float = battle.LOADING_TIMEOUT  # the wait for the players' loading
    match_wait: float = battle.MATCH_WAIT  # a search's wait for an opponent
    battle_silence: float = battle.SILENCE  # the silence after which a player has left
    battle_records: int = battle.RECORDS_KEPT  # the relayed battles whose streams the data folder keeps
    drawn_client_battles: int = 0  # the first N results of battles the client computes alone are draws (tests)
    confirm_recharges: float = None  # seconds after which the store's side confirms a recharge order (None: never)
    strengthen_crits: int = None  # None: crits drawn by their chance; N: the first N strengthens crit, no other
    debug_requests: bool = False  # the protocol's debug requests are answered (handlers/debug.py)
    new_character_level: int = 1  # a new character's level and experience within it (an experience of its next
    new_character_exp: int = 0  # level or more is settled into levels)
    new_character_passes: int = 0  # the first chapter's sections a new character has passed
    new_character_skills: tuple = ()  # its leader's skills by slot, the first its war skill (empty: the template's)
    new_character_past_guides: bool = False  # it starts past the tutorial and the guided first PVP match
    mystery_battle_after_win: bool = False  # the next story section won opens the mystery award battle
    sweep_goods_runs: int = None  # None: every sweep run drops its goods; N: only each sweep's first N runs do
    random_name_delay: float = 0.0  # the seconds a proposed name's answer waits (handlers/login.py)
    self_rank_delay: float = 0.0  # the seconds the answer of the own arena rank waits (handlers/arena.py)
    draw_seed: int = None  # the seed of the generator of chance (chance.py; None: the system's generator)
    battle_runner: str = None  # the program that replays battles (replay.py; None or no program: none)
    replay_runners: int = None  # the runners alive at once across every player (None: replay.RUNNER_POOL)
    operator_key: str = http_service.OPERATOR_KEY  # the key of POST /announce, never the clients' ACCESS_KEY
    operator_secret: str = None  # the secret of the operator interface (None: the interface is off)
    synced_storage: bool = True  # False commits players.db without waiting for the disk (for tests)
    # The game connections open at once, in all and from one address, and the accounts one address may make in a
    # window of seconds (admission.py): an honest player holds one connection and makes one account; the tests
    # hold up to 40 connections and make up to 40 accounts on one server, all from the loopback address.
    max_connections: int = admission.MAX_CONNECTIONS
    max_connections_per_address: int = admission.MAX_CONNECTIONS_PER_ADDRESS
    new_accounts_per_address: int = admission.NEW_ACCOUNTS_PER_ADDRESS
    new_accounts_window: float = admission.NEW_ACCOUNTS_WINDOW


def skill_ids(text):
    return tuple(int(skill) for skill in text.split(",")) if text else ()


# (the option's words, whether the operator may change it while the server runs, argparse's keywords).
# Each names its ServerOptions field by its words, but those whose dest says otherwise.
OPTIONS = [
    (("--host",), False, dict(help="the address to listen on and to name in the zone list")),
    (("--http-port",), False, dict(type=int, help="the HTTP services' port (default: a free one)")),
    (("--ws-port",), False, dict(type=int, help="the game connection's port (default: a free one)")),
    (("--updates",), False, dict(dest="update_folder", metavar="DIR",
                                 help="the version service's folder (see updates.py; default: the default set)")),
    (("--fail-zone-lists",), True, dict(type=int, dest="failing_zone_lists", metavar="N",
                                        help="answer the first N zone-list requests with 500 (for tests)")),
    (("--refuse-reconnects",), True, dict(type=int, dest="refused_reconnects", metavar="N",
                                          help="refuse the first N verifies that resume a session (for tests)")),
    (("--battle-tick",), True, dict(type=float, help="seconds between a battle's ticks (default 0.3; shorter "
                                                     "for tests)")),
    (("--battle-loading-timeout",), True, dict(type=float,
                                               help="seconds a battle waits for its players' loading (default 30)")),
    (("--match-wait",), True, dict(type=float,
                                   help="seconds a search waits for an opponent before it fails (default 2)")),
    (("--battle-silence",), True, dict(type=float, help="seconds without a message after which a battle's "
                                                        "player has left (default 15)")),
    (("--battle-records",), True, dict(type=int, metavar="N", help="keep the streams of the last N relayed "
                                                                   "battles (default %d)" % battle.RECORDS_KEPT)),
    (("--draw-client-battles",), True, dict(type=int, dest="drawn_client_battles", metavar="N",
                                            help="answer the first N results of battles the client computes "
                                                 "alone as draws (for tests)")),
    (("--confirm-recharges",), True, dict(type=float, help="confirm each recharge order S seconds after it is "
                                                           "recorded (default: never)")),
    (("--strengthen-crits",), True, dict(type=int, help="make the first N strengthens crits and no other (for "
                                                        "tests; default: drawn)")),
    (("--debug-requests",), True, dict(action="store_true", help="answer the debug requests that give goods and "
                                                                 "set gold and money (for tests)")),
    (("--new-character-level",), True, dict(type=int, help="the level new characters start at (for tests; "
                                                           "default 1)")),
    (("--new-character-exp",), True, dict(type=int, help="the experience new characters start with within "
                                                         "their level (for tests; default 0)")),
    (("--new-character-passes",), True, dict(type=int, help="the first chapter's first N sections new "
                                                            "characters have passed (for tests)")),
    (("--new-character-skills",), True, dict(type=skill_ids, help="the skill ids new characters' leaders hold by "
                                                                  "slot, ID,..., the first their war skill (for "
                                                                  "tests; default: the leader template's one "
                                                                  "skill)")),
    (("--new-character-past-guides",), True, dict(action="store_true", help="new characters start past the "
                                                                            "tutorial and the guided first PVP "
                                                                            "match (for tests)")),
    (("--mystery-battle-after-win",), True, dict(action="store_true", help="the next story section won opens "
                                                                           "the mystery award battle (for tests)")),
    (("--sweep-goods-runs",), True, dict(type=int, metavar="N", help="only each sweep's first N runs drop "
                                                                     "goods (for tests; default: every run)")),
    (("--random-name-delay",), True, dict(type=float, help="the seconds a proposed name's answer waits (for "
                                                           "tests; default 0)")),
    (("--self-rank-delay",), True, dict(type=float, help="the seconds the answer of the own arena rank waits "
                                                         "(for tests; default 0)")),
    (("--draw-seed",), True, dict(type=int, help="draw the cards, exchange rates, strengthen crits, random gifts, "
                                                 "refreshed innate abilities and battle seeds with a generator of "
                                                 "this seed (for tests; default: the system's)")),
    (("--battle-runner",), False, dict(help="the program that replays the battles the client computes alone "
                                            "(replay.py; default: the build tree's beside --pb; an empty text: "
                                            "none, and no such battle is paid)")),
    (("--replay-runners",), False, dict(type=int, metavar="N",
                                        help="the battle runners alive at once across every player; reports "
                                             "wait for a free one (default: half the cores, 1 to 4)")),
    (("--operator-key",), False, dict(help="the key that POST /announce?key= needs, never the clients' access "
                                           "key (default: %s)" % http_service.OPERATOR_KEY)),
    (("--unsynced-storage",), False, dict(action="store_false", dest="synced_storage",
                                          help="commit players.db without waiting for the disk (for tests: a "
                                               "stopped server keeps its writes, a failing machine may lose the "
                                               "last ones)")),
    (("--max-connections",), False, dict(type=int, metavar="N", help="the game connections open at once; one "
                                                                     "past it is refused (default %d)"
                                                                     % admission.MAX_CONNECTIONS)),
    (("--max-connections-per-address",), False, dict(type=int, metavar="N",
                                                     help="the game connections open at once from one address "
                                                          "(default %d)" % admission.MAX_CONNECTIONS_PER_ADDRESS)),
    (("--new-accounts-per-address",), False, dict(type=int, metavar="N",
                                                  help="the accounts one address may make within "
                                                       "--new-accounts-window; a verify that would make one more "
                                                       "is refused (default %d)" % admission.NEW_ACCOUNTS_PER_ADDRESS)),
    (("--new-accounts-window",), False, dict(type=float, metavar="S",
                                             help="the seconds over which --new-accounts-per-address counts "
                                                  "(default %d)" % admission.NEW_ACCOUNTS_WINDOW)),
]

# The operator's option that is no field: the time the server's clock stands at.
CLOCK_AT = "--clock-at"


def add_arguments(parser, operator_only=False):
    """Adds the options to an argparse parser (only those the operator may change, when operator_only), each
    defaulting to argparse.SUPPRESS: a parsed namespace holds what the words gave."""
    for words, operator, keywords in OPTIONS:
        if operator or not operator_only:
            parser.add_argument(*words, default=argparse.SUPPRESS, **keywords)
    if operator_only:
        parser.add_argument(CLOCK_AT, type=int, default=argparse.SUPPRESS,
                            help="the Unix seconds the server's clock stands at (for tests; 0: the real time)")


def given(namespace):
    """The ServerOptions fields a parsed namespace gives, by name."""
    fields = {field.name for field in dataclasses.fields(ServerOptions)}
    return {name: value for name, value in vars(namespace).items() if name in fields}


class OperatorWordsError(ValueError):
    pass


class OperatorParser(argparse.ArgumentParser):
    """The operator's words: a mistake is an error to answer, not an exit of the server."""

    def error(self, message):
        raise OperatorWordsError(message)


def parse_operator_words(words):
    """The namespace of the operator's words (OperatorWordsError for words it may not give)."""
    parser = OperatorParser(prog="operator", add_help=False, allow_abbrev=False)
    add_arguments(parser, operator_only=True)
    return parser.parse_args(words)
