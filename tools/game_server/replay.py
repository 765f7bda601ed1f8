"""The server's replay of a battle the client computes alone: the battle runner (app/battle_runner) run on what
the server stored. This module decides the report of every mode it replays (decide: its refusals, the replay
and the outcome's checks) and writes an arena battle's input (section_replay writes a story, training or live
seal battle's, rush_replay a street-rush or boss-rush battle's).

Every mode's report is decided so: the server hands the client a seed with
the start and keeps it, with the player's line-up (set_up), and the result
is the runner's replay of the record sent before the report, never what the
report says. For the arena, in detail:

An arena challenge's result is the battle's own: the server hands the client
a seed with the start (OWN_BATTLE_SEED, before START_BATTLE's reply) and
keeps it with the battle; the client records the orders its player gave,
with the logic frame each was given after, and sends them before its report
(OWN_BATTLE_RECORD), with the line-up it built for itself. At the report
the server checks that line-up (the challenger's own id and level, each war
general one of its own, of its template, level and star) and writes the
runner's input (replay.proto's BattleReplayDef): the battle's id and stored
seed, the opponent's record as the server stored it at the start
(arena.battle_player), the orders that are the challenger's own (own_orders;
as the relay would, the others are dropped), bounded in number, the
count-down (the arena's ARENA_SECONDS) and its own replies to what the
client's login asks for the challenger's line-up (CHALLENGER_REQUESTS,
answered by the same routes that answer the client) as it answered them at
the start, kept with the battle (set_up), from which the runner's model
builds that line-up and its attributes: the ones the client wrote in its
report play no part, nor what the player changes between start and report.
Every mode's replay fights with the line-up kept so. The runner replays the battle, bounded in
frames and in wall time, and prints how it ended; it runs as a process
beside the server's loop (run), which answers the other players meanwhile,
one of a pool the whole server shares (--replay-runners; a report waits
for a free one).
The challenger won when the battle ended with its team the winner; a battle
that did not end (a flight, a record cut short) is lost. No client can have
played more of a battle than the server's clock ran since its start (and a
small slack): a report whose record's own frames outlast that time is
refused before any runner runs, and the runner plays no more frames than
that time allows, whatever the record says; a replay that reaches that
bound unended is refused as not played yet (a loss reported so would count
as one of the day's battles). So is a report while its battle replays, and
no start is taken meanwhile (battle_start): one runner at a time a player,
however fast his client starts and reports in the modes without a limit on
their starts.

The runner's path is the server's option (--battle-runner; by default the
build tree's, beside the generated classes). Without a runner at that path
no battle the client computes alone is paid: the server says so at its
start and refuses each report, logged. A runner that fails (an exit that
is not 0, no answer in RUNNER_SECONDS, output it cannot read) and a
line-up that does not check out are refusals, logged (ReplayRefused).
"""

import asyncio
import os
import signal
import string
import tempfile

from game_server import clock, envelope, store as store_module
from game_server.handlers import battle as battle_module, generals
from game_server.handlers.route import Later

ARENA_SECONDS = 600
# The logic's steps a second, and the seconds a report may come sooner than its battle's length after
# its start (a client's start and loading against the server's clock).
LOGIC_RATE = 24
WALL_SLACK = 5
# How many times faster than the clock the client plays a mode's battle: an arena battle's own ticks come every
# 0.15 s, each moving its battle time on 0.3 s, so it plays at twice the clock; every other mode ticks each 0.3 s.
ARENA_PACE = 2
# The opening (72 frames), the count-down's time at 24 frames a second, the time-over (48) and room.
MAX_FRAMES = 24 * ARENA_SECONDS + 72 + 48 + 240
MOST_ORDERS = 4096
RUNNER_SECONDS = 60
# The runners alive at once across every player by default: half the cores, one to four, so that the
# reports of many accounts queue rather than take every core from the loop and the other players.
RUNNER_POOL = max(1, min(4, (os.cpu_count() or 2) // 2))
# The runner's bound on its data (its --memory), far above what a replay takes.
RUNNER_MEMORY_MIB = 512
# The most of the runner's outcome read (a whole one is some hundred bytes), and of its standard error's end.
MOST_OUTCOME = 64 << 10
ERROR_TAIL = 4096
# The lines of the runner's outcome, which is all its standard output holds.
OUTCOME_KEYS = ("ended", "winner_team", "winner", "frames", "stars", "digest", "remaining_boss_soldiers")
# Those whose values are whole numbers, read as ints (the digest stays its hex text, the winner a character id).
NUMBER_KEYS = ("ended", "winner_team", "frames", "stars", "remaining_boss_soldiers")
# A story battle's line besides them: the mystery awards its player picked up (none when it is missing).
MYSTERY_AWARDS_KEY = "mystery_awards"
# Every battle's line besides them: the player's achievements the replay measured, "type=value,..." ("-": none).
ACHIEVEMENTS_KEY = "achievements"
# And the first of the record's checkpoints its replay does not reach: "FRAME RECORDED REPLAYED" ("-": none).
FIRST_DIFFERENCE_KEY = "first_difference"
OPTIONAL_KEYS = (MYSTERY_AWARDS_KEY, ACHIEVEMENTS_KEY, FIRST_DIFFERENCE_KEY)
# What the client's login asks of the server that its model builds the
# arena line-up from, in the order the client asks: the player, the worn
# fashions, the bag, the soldiers, the generals, their equipment, the
# battle formations and the hired abilities.
CHALLENGER_REQUESTS = ("GET_PLAYER_INFO", "AVATAR_INFO", "CHARACTER_GOODS_ITEMS", "CHARACTER_SOLDIERS",
                       "CHARACTER_GENERALS", "GET_EQUIP_LIST", "GET_BATTLE_FORMATION_CONFIGS",
                       "GET_HIRE_INNATE_ABILITY_INFO")


# The team the reporting player's side plays as in a battle the client computes alone.
OWN_TEAM = 1


class ReplayRefused(Exception):
    """The replay cannot decide the report: why, for the log."""


def default_runner(pb_folder):
    """The build tree's runner beside its generated classes (<build>/python)."""
    return os.path.join(os.path.dirname(os.path.abspath(pb_folder)), "app", "battle_runner", "battle_runner")


def available(runner):
    return bool(runner) and os.access(runner, os.X_OK)


def own_team_won(outcome):
    """Whether the runner's outcome shows the reporting player's team, OWN_TEAM, the winner."""
    return outcome["ended"] == 1 and outcome["winner_team"] == OWN_TEAM


def decide(session, started, record, results, what, replay_input, settle, max_frames=MAX_FRAMES,
           won_by=own_team_won, contradiction_loses=False):
    """The answer to the report of the started battle (`what`, as the log names it), decided by the server's
    replay of it, whatever its mode: record is the report's msg_BattleRecord of the battle (or None), results
    the reported results, the sender's among them. The mode gives replay_input(record), the runner's input
    (BattleReplayDef's bytes; raises ReplayRefused), max_frames, won_by(outcome), whether the runner's outcome
    shows the sender the winner (by default own_team_won), and settle(outcome, won), the answer's replies
    once the replay decided it.

    Refused before the replay: a report without a runner or while one of the player's battles replays
    (refused_before_replay), of a battle that kept no seed, without its record or with more than MOST_ORDERS
    orders, one whose record's own frames last longer than the clock has run since the start (_sooner's rule),
    and one whose input does not build. The input is kept (keep) and replayed beside the loop, so the answer is a
    Later, by a runner of the server's pool (later) bounded to max_frames or, when fewer, the frames the clock
    allows since the start (played_frames): whatever the record claims, no replay runs longer than the battle
    could have been played. Refused then: a runner that fails, a replay that reached the clock's bound unended
    (not played yet), and a report that claims another end than the replay's (the client and the runner
    computed two battles; with contradiction_loses it is recorded as lost instead). Refusals are [], logged,
    and change nothing. A report that claims the replay's end from another digest is settled as
    the replay shows and logged as a digest mismatch. The record's checkpoints go into the input, so that the
    refusal's and the mismatch's log lines name the frame where the replay first parted from them."""
    battle_id = started["battle_id"]
    if refused_before_replay(session, what):
        return []
    own_id = store_module.char_id(session.character_number)
    claimed = any(result.charId == own_id and result.result == session.schema.battle.WIN for result in results)
    try:
        checked = _checked(started, record)
    except ReplayRefused as refusal:
        return _refused(session, what, refusal)
    # The record's own length is checked before its runner runs: a client looping starts and reports of a
    # mode without a limit on its starts would otherwise keep runners busy for battles it never played.
    if _sooner(session, what, started, checked.frames, claimed):
        return []
    try:
        replay_bytes = replay_input(checked) + _checkpoints(session, checked)
    except ReplayRefused as refusal:
        return _refused(session, what, refusal)
    keep(session, battle_id, replay_bytes)
    # The runner plays no more frames than the clock allows since the start: a record that leaves out its
    # frames would otherwise cost the mode's whole bound.
    bound = min(max_frames, played_frames(session, started))

    def then(outcome):
        if isinstance(outcome, ReplayRefused):
            return _refused(session, what, outcome)
        session.log("%s replayed: %s" % (what, " ".join("%s=%s" % item for item in sorted(outcome.items()))))
        if bound < max_frames and outcome["ended"] != 1 and outcome["frames"] >= bound:
            session.log("result report refused: %s is not played yet: unended at the %d frames %d s since its "
                        "start allow (the report's frame %d, digest %016x; the replay's digest %s)%s" % (
                            what, bound, clock.now() - started["started"], record.frames, record.digest,
                            outcome["digest"], _first_difference(outcome)))
            return []
        won = won_by(outcome)
        if claimed != won:
            contradiction = _contradiction(record, claimed, outcome, won)
            if not contradiction_loses:
                session.log("result report refused: %s, %s" % (what, contradiction))
                return []
            # Nothing is paid on either's word.
            session.log("%s: %s; recorded as lost" % (what, contradiction))
            won = False
        elif _drifted(record, outcome):
            # The same end from two other battles: paid as the replay shows, and logged, so that a replay
            # that drifted from the client's battle is seen.
            session.log("%s: digest mismatch: the report's %016x (frame %d), the replay's %s (frame %s), both %s%s" % (
                what, record.digest, record.frames, outcome["digest"], outcome["frames"], _claim(won),
                _first_difference(outcome)))
        return settle(outcome, won)
    return later(session, battle_id, replay_bytes, then, bound)


def _checked(started, record):
    """The report's record, when the started battle kept its seed and the record is there and bounded in
    orders; raises ReplayRefused otherwise."""
    if started["seed_high"] is None or started["seed_low"] is None:
        raise ReplayRefused("the battle has no seed")
    if record is None:
        raise ReplayRefused("the report came without its record")
    if len(record.orders) > MOST_ORDERS:
        raise ReplayRefused("%d orders, more than %d" % (len(record.orders), MOST_ORDERS))
    return record


def _contradiction(record, claimed, outcome, won):
    """The report's end against the replay's, each with its frame count and digest, for the log."""
    return "the report claims %s (frame %d, digest %016x), the replay shows %s (frame %s, digest %s)%s" % (
        _claim(claimed), record.frames, record.digest, _claim(won), outcome["frames"], outcome["digest"],
        _first_difference(outcome))


def _checkpoints(session, record):
    """The record's checkpoints as fields of the runner's input, appended to its bytes (a repeated field's
    entries join those before them), which the runner compares with its own hashes."""
    return session.schema.replay.BattleReplayDef(checkpoints=record.checkpoints).SerializePartialToString()


def _first_difference(outcome):
    """Where the replay first went another way than the record's checkpoints, for the log ("" when it did not,
    or the record held none)."""
    frame, _, hashes = outcome.get(FIRST_DIFFERENCE_KEY, "-").partition(" ")
    if frame == "-" or not hashes:
        return ""
    recorded, _, replayed = hashes.partition(" ")
    return "; they part at frame %s (the report's checkpoint %s, the replay's %s)" % (frame, recorded, replayed)


def _drifted(record, outcome):
    """Whether the report's digest (the client's state hash at its end) is not the replay's."""
    return record.digest != int(outcome["digest"], 16)


def _claim(won):
    return "a win" if won else "a loss"


def _refused(session, what, refusal):
    session.log("result report refused: %s cannot be replayed: %s" % (what, refusal))
    return []


def kept_path(session, battle_id):
    return os.path.join(session.game.battles.record_dir, "%d.replay" % battle_id)


def keep(session, battle_id, replay_bytes):
    """The runner's input kept beside the relayed battles' records (<data>/battles/<id>.replay), the last
    report's: what the battle was paid from, which `battle_runner --input` replays again. A file that cannot be
    written is logged: the replay and its pay do not need it."""
    try:
        os.makedirs(session.game.battles.record_dir, exist_ok=True)
        with open(kept_path(session, battle_id), "wb") as kept:
            kept.write(replay_bytes)
    except OSError as failure:
        session.log("battle %d: its replay's input is not kept: %s" % (battle_id, failure))


def forget(session, battle):
    """The kept input of a battle given up or settled (a row of battles, or None) removed: no later report is
    paid from it (a settled battle's repeat gets the answer kept with it), and a client looping starts would
    otherwise fill the disk with one a start."""
    if battle is None:
        return
    try:
        os.remove(kept_path(session, battle["battle_id"]))
    except FileNotFoundError:
        pass
    except OSError as failure:
        session.log("battle %d: its replay's input is not removed: %s" % (battle["battle_id"], failure))


def replay_input(session, started, record, opponent_record):
    """The runner's input for the started arena battle (BattleReplayDef's bytes) from the report's record (a
    msg_BattleRecord decide checked) and the opponent's record kept with the start; raises ReplayRefused."""
    _check_line_up(session, record)
    replay = kept_set_up(session, started)
    replay.battleId, replay.fightSeconds = started["battle_id"], ARENA_SECONDS
    replay.highRandomSeed, replay.lowRandomSeed = started["seed_high"], started["seed_low"]
    replay.opponent.CopyFrom(opponent_record)
    replay.orders.extend(own_orders(session, record, battle_module.MAX_FROM_CITIES))
    return replay.SerializeToString()


def own_orders(session, record, city_count):
    """The record's entries a replay may give: each pause, and each order that is the reporting player's own
    as the relay takes one (one order a request, its own character id, no state check, nothing the relay
    refuses) and that names no general but one of the player's own; the rest are dropped, logged."""
    number = session.character_number
    own_id = store_module.char_id(number)

    def own_general(general_id):
        return generals.owned(session.store.db, number, general_id) is not None
    kept, dropped = [], 0
    for entry in record.orders:
        if entry.HasField("order") and _not_own(entry.order, own_id, own_general, city_count):
            dropped += 1
            if not entry.HasField("paused"):
                continue
            entry = type(entry)(frame=entry.frame, paused=entry.paused, unitPauses=entry.unitPauses)
        kept.append(entry)
    if dropped:
        session.log("battle %d: %d orders that are not the player's own dropped before the replay" % (
            record.battleId, dropped))
    return kept


def _not_own(order, own_id, own_general, city_count):
    present = [name for name in battle_module.ORDER_FIELDS if order.HasField(name)]
    if len(present) != 1 or getattr(order, present[0]).charId != own_id or battle_module.is_check(order):
        return True
    if battle_module.refusal(order, city_count) is not None:
        return True
    named = [order.cityOpt.generalId if order.cityOpt.HasField("generalId") else None,
             order.playerOpt.triggerAngerGeneralId if order.playerOpt.HasField("triggerAngerGeneralId") else None]
    return any(general is not None and not own_general(general) for general in named)


def challenger_replies(session):
    """The envelopes the session's client gets for CHALLENGER_REQUESTS, as the session answers them: asked at a
    battle's start, outside its transaction (some answers keep transactions of their own)."""
    frames = []
    for name in CHALLENGER_REQUESTS:
        for msg_id, message in session.answer(getattr(session.schema.ids, name), b""):
            body = message.SerializeToString() if message is not None else None
            frames.append(envelope.build(session.schema.client_msg, msg_id, body))
    return frames


def set_up(session, built_from, line_up):
    """The bytes a battle's start keeps (its built_from) for its replay: the mode's own set-up (the bytes of a
    BattleReplayDef holding its fields, or None) and the challenger's line-up as the start found it (line_up,
    challenger_replies then), which the replay fights whatever formation, generals or soldiers the player
    changes before his report."""
    built = session.schema.replay.BattleReplayDef()
    if built_from is not None:
        built.MergeFromString(built_from)
    built.challengerReplies.extend(line_up)
    return built.SerializePartialToString()


def kept_set_up(session, started):
    """The BattleReplayDef the started battle kept for its replay (set_up's); raises ReplayRefused when it kept
    none (a start of an older server) or its bytes do not read."""
    if started["built_from"] is None:
        raise ReplayRefused("the battle kept no set-up at its start")
    built = session.schema.replay.BattleReplayDef()
    try:
        built.MergeFromString(started["built_from"])
    except Exception as fault:  # the runtime raises DecodeError and, for some bytes, others
        raise ReplayRefused("the set-up kept with the start does not read: %s" % fault)
    return built


def started_war_generals(session, started, formation_id):
    """The war general ids of the formation in the line-up the started battle kept (set_up's), the generals
    that fought it whatever the player saved since; [] when it kept none or the formation is not in it."""
    try:
        built = kept_set_up(session, started)
    except ReplayRefused:
        return []
    schema = session.schema
    for frame in built.challengerReplies:
        kept = envelope.parse(schema.client_msg, frame)
        if kept is None or kept.msgId != schema.ids.GET_BATTLE_FORMATION_CONFIGS:
            continue
        reply = schema.battle.msg_getBattleFormationConfigsRes()
        try:
            reply.ParseFromString(kept.msgBody)
        except Exception:  # the runtime raises DecodeError and, for some bytes, others
            return []
        for config in reply.configs:
            if config.formationId == formation_id:
                named = (config.warGeneral1Id, config.warGeneral2Id, config.warGeneral3Id, config.warGeneral4Id)
                return [general for general in named if general]
    return []


def played_frames(session, started):
    """The most frames of the started battle a client could have played by now at its mode's pace: the
    seconds of the server's clock since its start and WALL_SLACK (_sooner's rule), at least one."""
    seconds = clock.now() - started["started"] + WALL_SLACK
    return max(1, int(seconds * LOGIC_RATE * _pace(session, started)))


def _pace(session, started):
    return ARENA_PACE if started["mode"] == session.schema.battle.RANK_SPORTS else 1


def _sooner(session, what, started, frames, won):
    """Whether a battle of so many frames, won or not, lasts longer, at the logic's rate and its mode's pace, than
    the server's clock has run since the started battle's start, less WALL_SLACK: a result, won or lost, that
    no client could have played to its end yet (a loss reported at once would still count as a battle of the
    day). Logged when so."""
    seconds = clock.now() - started["started"]
    if frames / LOGIC_RATE / _pace(session, started) - WALL_SLACK <= seconds:
        return False
    session.log("result report refused: %s, %s of %s frames, reported %d s after its start" % (
        what, _claim(won), frames, seconds))
    return True


def challenger_won(session, outcome):
    """Whether the runner's outcome (run's) of an arena battle shows the challenger, the session's character,
    the winner."""
    own = store_module.char_id(session.character_number)
    return outcome["ended"] == 1 and outcome["winner"] == own


def _check_line_up(session, record):
    if not record.HasField("ownPlayer"):
        raise ReplayRefused("the report holds no line-up")
    line_up, own = record.ownPlayer, session.character()
    if line_up.charId != store_module.char_id(own["number"]) or line_up.level != own["level"]:
        raise ReplayRefused("the line-up is not the challenger's")
    for general in line_up.warGenerals:
        row = generals.owned(session.store.db, own["number"], general.generalId)
        if row is None or (row["template_id"], row["level"], row["star"]) != (
                general.templateId, general.level, general.starLevel):
            raise ReplayRefused("general %s is none of the challenger's as it stands" % general.generalId)


def refused_before_replay(session, what):
    """Whether a report of a battle (named `what` in the log) is refused before any replay: no battle runner
    is there, or the player's battle is being replayed. Logged when so."""
    runner = session.game.options.battle_runner
    if not available(runner):
        session.log("result report refused: no battle runner at %r replays %s, and no battle the client "
                    "computes alone is paid without its replay" % (runner, what))
        return True
    if session.game.replaying.get(session.character_number) is not None:
        # One replay at a time a player (no start is taken meanwhile, so it is this battle's): his runners stay
        # one however fast his client reports.
        session.log("result report refused: %s is being replayed" % what)
        return True
    return False


def later(session, battle_id, replay_bytes, then, max_frames=MAX_FRAMES):
    """A Later whose work replays the battle (run) on a runner of the server's pool (session.game.replay_pool),
    waiting for one, with the battle marked as the player's being replayed meanwhile (session.game.replaying,
    by character number); then(outcome) gets the outcome, or the ReplayRefused that ended it."""
    replaying, number = session.game.replaying, session.character_number
    replaying[number] = battle_id

    async def work():
        try:
            # Every player's runners share the server's pool: a report waits here for a free one.
            return await pooled(session.game, replay_bytes, max_frames)
        except ReplayRefused as refusal:
            return refusal
        finally:
            if replaying.get(number) == battle_id:  # (a reset of the server forgets it first)
                del replaying[number]
    return Later(work(), then)


async def pooled(game, replay_bytes, max_frames=MAX_FRAMES):
    """run's outcome on a runner of the server's pool (game.replay_pool), waiting for a free one: every
    player's replays, and every relayed battle's, share it."""
    async with game.replay_pool:
        return await run(game.options.battle_runner, replay_bytes, max_frames)


async def run(runner, replay_bytes, max_frames=MAX_FRAMES):
    """The runner's outcome as a dict, the runner a process beside the server's loop, bounded to max_frames
    logic frames, RUNNER_SECONDS and RUNNER_MEMORY_MIB of data; raises ReplayRefused when it fails. The
    runner leads a process group of its own, killed whole once it ends, when it gives no answer in time and
    when run is cancelled; it dies with the server too (its parent-death signal). Its input, its outcome (its
    standard output) and its standard error pass through unnamed temporary files: no pipe that something it
    started holds keeps the answer waiting."""
    command = [runner, "--max-frames", str(max_frames), "--seconds", str(RUNNER_SECONDS),
               "--memory", str(RUNNER_MEMORY_MIB)]
    try:
        given, told, errors = (tempfile.TemporaryFile() for _ in range(3))
    except OSError as failure:
        raise ReplayRefused("the runner's files cannot be made: %s" % failure)
    with given, told, errors:
        try:
            given.write(replay_bytes)
            given.seek(0)
            process = await asyncio.create_subprocess_exec(*command, stdin=given, stdout=told, stderr=errors,
                                                           process_group=0)
        except OSError as failure:
            raise ReplayRefused("the runner failed: %s" % failure)
        try:
            await asyncio.wait_for(process.wait(), RUNNER_SECONDS + 5)
        except asyncio.TimeoutError:
            raise ReplayRefused("the runner gave no answer in %d s" % (RUNNER_SECONDS + 5))
        finally:
            _kill_group(process.pid)
            if process.returncode is None:
                await process.wait()
        if process.returncode != 0:
            last = _tail(errors).decode("utf-8", "replace").strip().splitlines()[-1:]
            raise ReplayRefused("the runner exited with %d (%s)" % (process.returncode,
                                                                   last[0] if last else "no output"))
        told.seek(0)
        outcome = told.read(MOST_OUTCOME + 1)
    if len(outcome) > MOST_OUTCOME:
        raise ReplayRefused("the runner's outcome is longer than %d bytes" % MOST_OUTCOME)
    return _outcome(outcome)


def _kill_group(group):
    """Kills every process left in the runner's group (the runner's id is the group's): nothing it started
    outlives its replay."""
    try:
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass


def _tail(file):
    """The last ERROR_TAIL bytes of the file."""
    size = file.seek(0, os.SEEK_END)
    file.seek(max(0, size - ERROR_TAIL))
    return file.read()


def _outcome(stdout):
    """The outcome's lines by key, NUMBER_KEYS' values as ints; raises ReplayRefused when a line is none of
    the outcome's keys or comes twice, one is missing, or a number or the digest does not read."""
    outcome = {}
    for line in stdout.decode("utf-8", "replace").splitlines():
        key, _, value = line.partition(" ")
        if key not in OUTCOME_KEYS and key not in OPTIONAL_KEYS or key in outcome:
            raise ReplayRefused("the runner's outcome holds a stray line: %r" % line[:80])
        outcome[key] = value.strip()
    if not all(key in outcome for key in OUTCOME_KEYS):
        raise ReplayRefused("the runner's output holds no outcome")
    for key in NUMBER_KEYS:
        if not (outcome[key].isascii() and outcome[key].isdigit()):
            raise ReplayRefused("the runner's %s is no number: %r" % (key, outcome[key]))
        outcome[key] = int(outcome[key])
    if len(outcome["digest"]) != 16 or any(digit not in string.hexdigits for digit in outcome["digest"]):
        raise ReplayRefused("the runner's digest is not 16 hex digits: %r" % outcome["digest"])
    return outcome
