"""The server's replay of a street-rush or a boss-rush battle: what each pays.

Both are battles the client computes alone and the server replays with the
battle runner from what it stored at the start (built_from, kept with the
battle as the bytes of a BattleReplayDef holding those fields alone) and a
seed of its own (OWN_BATTLE_SEED, as for the arena and the story):

- a street-rush start names the street's next building, the generals the
  player leads (one to four, each its own and none kept as a building's
  garrison) and, in the OWN_BATTLE_OPPONENT before it, the building's
  defender and the soldier the player leads (one it holds or has unlocked; 0 or none: the
  first formation's). The battle is fought against the defender's record as
  the server holds it (street_rush.defender), on the PVP map and start
  cities the client's builder draws from the seed; a win passes the
  building.
- a boss-rush start fights the run's map against its boss (boss_rush.boss)
  with the soldiers the boss city kept from the map's last battle, as the
  server's replay of that battle left them, and the player's soldier
  weakened by the boss-rush battles it fought before in the run. A win
  moves the run one map on and leaves a box; a loss keeps the soldiers the
  replay's end leaves in the boss's city (boss_rush.battle_replayed).

The report is decided as a story section's is (section_replay): the record
sent before it (OWN_BATTLE_RECORD) gives the player's own orders
(replay.own_orders), the runner's model builds the player's line-up from
the server's replies to the client's login as the start found them
(replay.challenger_replies, kept in built_from: replay.set_up), and the
runner replays the battle bounded to the count-down the client runs
(FIGHT_SECONDS) and in wall time. Won when the replay ended with the
player's team (1) the winner. A report that claims another end than the
replay's, a result, won or lost, reported sooner than its replay lasts
(replay.decide), a report without its record, without a
runner or while the battle replays is refused, logged, and changes
nothing: the battle stays open. The runner's input is kept in the data folder's battles/, as a
story battle's.
"""

from game_server import replay, soldiers
from game_server.handlers import battle as battle_module, boss_rush, generals, section_replay, street_rush

# The count-down the client runs in both modes, in seconds.
FIGHT_SECONDS = 600
# Past the count-down: the opening's 72 frames, the time-over's 48 and room.
SPARE_FRAMES = 72 + 48 + 240
MOST_GENERALS = 4


def replayed_modes(battle):
    """The modes this module replays."""
    return (battle.STREET_RUSH, battle.BOSS_RUSH)


def street_rush_start(session, request, named):
    """(built_from, None) for a street-rush start the server can replay, with named the OWN_BATTLE_OPPONENT
    sent before it (or None); (None, why) when its line-up does not check out."""
    pos = request.streetRushBuildingPos
    if named is not None and named.charId != street_rush.defender_id(pos):
        return None, "the start names another defender than the building's"
    soldier = named.warSoldierTemplateId if named is not None else 0
    db, number = session.store.db, session.character_number
    if soldier != 0 and not soldiers.may_lead(db, number, soldier):
        return None, "soldier %d is none of the player's" % soldier
    named_generals = list(request.generals)
    if not 1 <= len(named_generals) <= MOST_GENERALS or len(set(named_generals)) != len(named_generals):
        return None, "%d generals, or one named twice" % len(named_generals)
    garrisons = street_rush.garrisoned(session)
    for general in named_generals:
        if generals.owned(db, number, general) is None:
            return None, "general %s is none of the player's" % general
        if general in garrisons:
            return None, "general %s keeps a building" % general
    built = session.schema.replay.BattleReplayDef(warSoldierTemplateId=soldier, generals=named_generals)
    built.opponent.CopyFrom(street_rush.defender(session, pos))
    return built.SerializePartialToString(), None


def boss_rush_start(session):
    """Within the caller's transaction: the built_from of a boss-rush start on the run's map, the start counted
    as one of the run soldier's battles (boss_rush.battle_started)."""
    run_map, boss_soldiers, fought = boss_rush.battle_started(session.store.db, session.character_number)
    built = session.schema.replay.BattleReplayDef(section=run_map, bossSoldiers=boss_soldiers, soldierBattles=fought)
    built.opponent.CopyFrom(boss_rush.boss(session, run_map))
    return built.SerializePartialToString()


def replay_input(session, started, record):
    """The runner's input (BattleReplayDef's bytes) for the started battle from the report's record (a
    msg_BattleRecord of this battle that replay.decide checked); raises replay.ReplayRefused."""
    built = replay.kept_set_up(session, started)
    built.battleId, built.battleMode, built.fightSeconds = started["battle_id"], started["mode"], FIGHT_SECONDS
    built.highRandomSeed, built.lowRandomSeed = started["seed_high"], started["seed_low"]
    built.orders.extend(replay.own_orders(session, record, battle_module.MAX_FROM_CITIES))
    return built.SerializeToString()


def decide(session, started, record, bro, settle):
    """The report's answer decided by the battle's replay (replay.decide) as a section's is
    (section_replay.written_and_settled): settle(outcome) gets the runner's outcome, whose
    remaining_boss_soldiers a boss rush keeps."""
    return replay.decide(session, started, record, bro.playerResults, _what(session, started),
                         lambda checked: replay_input(session, started, checked),
                         lambda outcome, won: section_replay.written_and_settled(session, bro, won, outcome, settle),
                         replay.LOGIC_RATE * FIGHT_SECONDS + SPARE_FRAMES)


def _what(session, started):
    """The battle as the log names it."""
    if started["mode"] == session.schema.battle.BOSS_RUSH:
        return "boss-rush battle %d (map %d)" % (started["battle_id"], started["section"])
    return "street-rush battle %d (building %d)" % (started["battle_id"], started["building"])
