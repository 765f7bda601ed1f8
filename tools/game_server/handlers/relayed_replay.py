"""The server's replay of a relayed battle (handlers/battle.py): who won it, whatever its players report.

A relayed battle keeps what the server sent and heard: its set-up (the
players' line-ups as the server holds them, the seed, the map), every tick
it relayed with its orders, each leave with the tick at whose frame the
clients take it (the next one), and the players left out from the start
(whose loading timed out, or who left while it loaded).
Once every player still in has reported, the battle runner (replay.py's,
on the server's pool) replays them and its end is the result: the team it
shows the winner wins, every other team loses; a replay that did not end,
ended without a winner, or could not run (no runner, a runner that fails,
more than MOST_ORDERS orders or MOST_TICKS ticks) is a draw and pays nothing.
The replay runs the count-down the clients run (fight_seconds: an elite
match's ten minutes from the opening's end, after which team 2 wins; none in
an online match). The bounds are far past an honest match: half an hour of
ticks, four times the arena's orders. The battle keeps within them (each
player's orders within its share, and the last tick kept ends the relay:
who still owes its report has left there), so a client cannot push its
battle past them into a draw. No client plays past the last tick's server
time, so the runner's frames are bounded by the ticks kept; its time and
memory as every replay's (replay.RUNNER_SECONDS, replay.RUNNER_MEMORY_MIB).
"""

from game_server import replay
from game_server.handlers import battle as battle_module

# A tick moves the clients' logic on by this many frames, a little more or less.
FRAMES_A_TICK = 7
# A tick is 0.3 s of the server's time: half an hour of them.
MOST_TICKS = 6000
# Four times the arena's replay.MOST_ORDERS (a literal: replay imports the handlers).
MOST_ORDERS = 16384
# An elite match's count-down on every client (the battle screen's for modes of no count-down of their own,
# battle::kDefaultFightSeconds); at its end team 2 wins. An online match has none.
ELITE_FIGHT_SECONDS = 600


def fight_seconds(schema, mode):
    """The count-down the clients of a relayed battle of the mode run from the opening's end, in seconds."""
    return ELITE_FIGHT_SECONDS if mode == schema.battle.ELITE_MATCH else 0


def frames_for(ticks):
    """The most frames the clients can have played in that many ticks."""
    return (ticks + 1) * (FRAMES_A_TICK + 1) + 8


class Kept:
    """What a relayed battle keeps for its replay; unreplayable once more than its bounds came."""

    def __init__(self):
        self.setup = None
        self.ticks = []
        self.leaves = []  # (tick, char id)
        self.timed_out = []
        self.orders = 0
        self.unreplayable = None  # why, once it is

    def tick(self, bro):
        if self.unreplayable is not None:
            return
        # The state checks travel as orders; the runner leaves them out, and so does the count.
        self.orders += sum(1 for order in bro.actionList if not battle_module.is_check(order))
        if len(self.ticks) >= MOST_TICKS or self.orders > MOST_ORDERS:
            # What is kept stays bounded however long the battle runs.
            self.unreplayable = "more than %d ticks or %d orders" % (MOST_TICKS, MOST_ORDERS)
            self.ticks = []
            return
        self.ticks.append(bro)

    def leave(self, tick, char_id):
        self.leaves.append((tick, char_id))

    def replay_input(self, schema, battle_id):
        """The runner's input (BattleReplayDef's bytes)."""
        built = schema.replay.BattleReplayDef(battleId=battle_id, highRandomSeed=self.setup.highRandomSeed,
                                              lowRandomSeed=self.setup.lowRandomSeed,
                                              fightSeconds=fight_seconds(schema, self.setup.battleMode),
                                              battleMode=self.setup.battleMode)
        built.relayedSetup.CopyFrom(self.setup)
        built.ticks.extend(self.ticks)
        for tick, char_id in self.leaves:
            built.leaves.add(tick=tick, charId=char_id)
        built.loadingTimedOut.extend(self.timed_out)
        return built.SerializeToString()


async def outcome_of(game, schema, battle_id, kept, log):
    """The runner's outcome of the battle kept so, or None when it cannot be replayed (logged)."""
    runner = game.options.battle_runner
    if not replay.available(runner):
        log("no battle runner at %r replays it" % runner)
        return None
    if kept.unreplayable is not None:
        log("it cannot be replayed: %s" % kept.unreplayable)
        return None
    try:
        outcome = await replay.pooled(game, kept.replay_input(schema, battle_id), frames_for(len(kept.ticks)))
    except replay.ReplayRefused as refusal:
        log("it cannot be replayed: %s" % refusal)
        return None
    log("replayed: %s" % " ".join("%s=%s" % item for item in sorted(outcome.items())))
    return outcome


def winner_team(outcome, teams):
    """The team the outcome shows the winner, or None: unended, no winner, or none of the teams."""
    if outcome is None or outcome["ended"] != 1 or outcome["winner_team"] not in teams:
        return None
    return outcome["winner_team"]


def seconds(outcome):
    """The replayed battle's time, in whole seconds."""
    return outcome["frames"] // replay.LOGIC_RATE
