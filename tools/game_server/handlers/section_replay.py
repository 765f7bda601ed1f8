"""The server's replay of a battle on a section of the PVE table: what a story, training or live seal battle pays.

A story, training (ROBOT_SPORTS, chapter 401) or live seal (LIVE, chapter
301) start gets a seed the server draws and keeps with the battle, as an
arena challenge's does. The report of every story battle (replays: the
story's and elite sections, the first fight 100-100, the guide's match
401-1, the tower's floors, the mystery and the corpse chapters) and of every
training and live seal battle is decided by the battle runner, never by what
it says: the runner's input names the
battle's mode, chapter and section (from the start, as the server stored
it), its seed, the orders of the record sent before the report that are the
player's own (replay.own_orders) and the server's replies to the client's
login as the start found them (replay.challenger_replies, kept with it:
replay.set_up), from which the runner's model builds the player's
line-up; the runner builds the section's battle as the client does (its map, its NPCs, its count-down, its star conditions, the corpse
level's marching rule, the mystery scene's award cities and its time-over
won by the player) and replays it, bounded in frames (the mode's
count-down: a story's the section's, the live seal's DEFAULT_SECONDS, or
MOST_SECONDS without one, as in training) and in wall time. The
replay's end is the result: won when it ended with the player's team (1)
the winner; its stars are those the section's conditions gave in the
replay, its battle time the frames over the logic's rate, its mystery
awards those the player's side picked up in the replay (story_pay pays
them). A report that claims another end than the replay's is refused and
logged with both frame counts and digests (the client and the runner
computed two battles); so is a result, won or lost, whose replay outlasts
the time the server's clock ran since the start, and a small slack, where
the runner stops it (replay.decide): it was computed, not played. Without a runner, a
runner that fails and a second report while one replays are refusals too;
a refusal changes nothing, and the battle stays open for a report that the
replay bears out. The runner's input of each report is kept in the data
folder's battles/ (replay.keep), where a battle can be replayed again and its
orders taken for the tests' recorded battles (tests/tools/battles/README.md).
"""

from game_server import replay, store as store_module
from game_server.handlers import battle as battle_module, pve

# The longest battle on a section without a count-down that the runner plays, in seconds.
MOST_SECONDS = 900
# The count-down of a battle whose mode sets no other (the live seal's), as the client's.
DEFAULT_SECONDS = 600
# Past the count-down: the time-over's 48 frames and room.
SPARE_FRAMES = 48 + 240


def replayed_modes(battle):
    """The modes of a section's battle, which the server replays: every story battle, whatever its chapter (the
    story's and elite sections, the first fight, the guide's match, the tower, the mystery and corpse
    chapters), and every training and live seal battle."""
    return (battle.STORY, battle.ROBOT_SPORTS, battle.LIVE)


def fight_seconds(battle, started):
    """The battle's count-down in seconds as the client sets it by mode (0: none): a story's the section's,
    none in training (it goes on until a side has won), the live seal's DEFAULT_SECONDS."""
    if started["mode"] == battle.STORY:
        return pve.SECTIONS[(started["chapter"], started["section"])].get("CountDown") or 0
    return 0 if started["mode"] == battle.ROBOT_SPORTS else DEFAULT_SECONDS


def max_frames(battle, started):
    seconds = fight_seconds(battle, started) or MOST_SECONDS
    return replay.LOGIC_RATE * seconds + SPARE_FRAMES


def replay_input(session, started, record):
    """The runner's input (BattleReplayDef's bytes) for the started battle from the report's record (a
    msg_BattleRecord of this battle that replay.decide checked); raises replay.ReplayRefused."""
    built = replay.kept_set_up(session, started)
    built.battleId, built.battleMode = started["battle_id"], started["mode"]
    built.chapter, built.section = started["chapter"], started["section"]
    built.fightSeconds = fight_seconds(session.schema.battle, started)
    built.highRandomSeed, built.lowRandomSeed = started["seed_high"], started["seed_low"]
    built.orders.extend(replay.own_orders(session, record, battle_module.MAX_FROM_CITIES))
    return built.SerializeToString()


def decide(session, started, record, bro, settle):
    """The report's answer decided by the battle's replay (replay.decide): the replay's outcome written over
    the sender's result in bro (write_outcome; the answer's time, the replay's too, is written where it is
    settled), then settle(outcome) (its replies; outcome the runner's)."""
    what = "battle %d (%d-%d)" % (started["battle_id"], started["chapter"], started["section"])
    return replay.decide(session, started, record, bro.playerResults, what,
                         lambda checked: replay_input(session, started, checked),
                         lambda outcome, won: written_and_settled(session, bro, won, outcome, settle),
                         max_frames(session.schema.battle, started))


def written_and_settled(session, bro, won, outcome, settle):
    """settle(outcome) once the replay's end is written over the sender's own result in bro (write_outcome)."""
    own_id = store_module.char_id(session.character_number)
    write_outcome(session, next(result for result in bro.playerResults if result.charId == own_id), won, outcome)
    return settle(outcome)


def write_outcome(session, own, won, outcome):
    """The replay's end written over the sender's own result (own): its result, and its stars those the replay
    counted (none for a loss), whatever the report said."""
    battle = session.schema.battle
    own.result = battle.WIN if won else battle.LOST
    if not own.HasField("report"):
        # A report without its counts: the answer's carry none either.
        own.report.CopyFrom(battle.PlayerBattleReport(reinforceSoldierCount=0, killSoldierCount=0,
                                                      defenseDeathSoldierCount=0, sendTroopsCount=0))
    own.report.pveStar = outcome["stars"] if won else 0
