"""The battles a client computes alone: their start by mode and their result.

A start (START_BATTLE) names a mode the client runs by itself (story, robot
and rank sports, boss rush, live, street rush); story and robot-sports
starts name a section of the client's PVE table, a street-rush start the
first building of the row not yet passed, a live seal start its
difficulty's section of chapter 301 in an OWN_BATTLE_SECTION before it
(own_messages); an arena start takes one of the day's challenges
(arena.py), a live seal start needs one of the day's entries left, which
its won battle takes (elite.py). A story section of the chapters
(below 100) costs its action power at the start (pve.section_cost) and
counts as one of the section's battles of the day, which its daily limit
bounds; a tower start (chapter 501) names the floor above the climb's
current one, a corpse-mode start (chapter 201) needs a battle of the day
left (tower.py, pve.py). Each chapter starts in its own mode alone and by
that mode's gates, levels and entries (start_gates.py). The server keeps
the start in the store with a new battle id; anything else (another mode,
an unknown section or building, a start while in a relayed battle, action
power short, the day's battles used, the player's last report still
being replayed) is refused, before the line-up it keeps is asked for, so
that a refusal writes nothing. A start given while another is open gives
the other up, which counts as no battle fought, and drops the runner input
a report of it left (replay.forget).

The report of that battle (PLAYER_REPORT_BATTLE_RESULT, which the relay
hands over when the sender plays no relayed battle) must name the open
battle's id, mode and section (the one stored at the start; for the boss
rush chapter 301 and the run's map at the start) and hold the sender's own
result, each player on one line (the answer repeats the others' without the
pay they claim); it is settled once, its answer (BATTLE_RESULT_BRO) kept
with the battle, and a repeat of a settled battle's report (its answer lost
with a connection or a restart) gets that answer again and changes nothing.
A battle a restart left open (its replay killed, or no report yet) stays
the player's open battle for its report, until his next start gives it up.
The server
replays every battle a start allows: the start's reply comes after the seed
the server drew for it (OWN_BATTLE_SEED), kept with it as is the player's
line-up the replay fights with (replay.set_up), and the report of a
battle of any other mode is refused, logged; an arena start names
its opponent in an OWN_BATTLE_OPPONENT before it (own_messages), whose record
(his defence) is kept with it too, and the challenge's result is the
server's replay of the battle against that record from the
OWN_BATTLE_RECORD sent before the report (arena.decide_challenge), whatever
the report says; so is a story, training or live seal battle's
(section_replay.decide). A street-rush start names the defender and the
soldier in an OWN_BATTLE_OPPONENT before it and its generals, which are
checked and kept with it, a boss-rush start keeps the run's map, its boss
and what the run carries, and the result of either is the server's replay
of the battle (rush_replay). While the server's count of
battles to draw (--draw-client-battles, for tests) lasts, every player's
result is answered as a draw. What the result earns is the server's: a
won story section is passed (its times counted, its stars kept at their
best, 1 to 3 as the section's star conditions gave them in the server's
replay) and pays the section's gold and
experience, which the sender's result then carries (none otherwise); a won
street-rush battle passes its building; a boss-rush battle moves the run
(boss_rush). After a story battle's
result the server sends the character's pass and battle records again
(PVE_PASS_RECORDS, PVE_BATTLE_RECORDS), as it stores them; the tasks the
result changed are pushed before them (CHARACTER_TASK, ACCOMPLISH_TASK).

The accepted report of the newcomer's first battle (story chapter 100,
section 100, whatever its outcome) moves the character's tutorial progress to
1 when it is below: the next login then goes to the hall, not back to the
interlude and that battle.
"""

from game_server import chance, clock, pve_store, replay, store as store_module
from game_server.handlers import (activity, arena, battle_results, boss_rush, generals, own_messages, pve,
                                  rush_replay, section_replay, start_gates)
from game_server.handlers.route import PLAYING, Route

BOSS_RUSH_CHAPTER = 301


def routes(schema):
    battle = schema.battle
    return {
        schema.ids.START_BATTLE: Route(
            battle.msg_StartBattleReq, PLAYING,
            lambda: battle.msg_StartBattleRes(result=battle.msg_StartBattleRes.FAILED, battleId=0), start),
    }


def push_ids(schema):
    """The ids this module sends besides its replies: a start's seed, the generals' levels a result changed,
    and what follows a story battle's result."""
    ids = schema.ids
    return {schema.replay.OWN_BATTLE_SEED, ids.UPDATE_GENERAL, ids.CHARACTER_TASK, ids.ACCOMPLISH_TASK,
            ids.PVE_PASS_RECORDS, ids.PVE_BATTLE_RECORDS, ids.ACTIVATION_MYSTERY_AWARD_BATTLE}


def start(session, request):
    battle = session.schema.battle
    Res = battle.msg_StartBattleRes
    reply_id = session.schema.ids.START_BATTLE
    named = own_messages.take(session, session.schema.replay.msg_BattleOpponent)
    opponent = arena.opponent_in_reach(session, named.charId if named else None) \
        if request.battleMode == battle.RANK_SPORTS else None
    if request.battleMode == battle.LIVE:
        _name_live_section(session, request)
    replaying = session.game.replaying.get(session.character_number)
    # A start would give up the battle whose report is being decided; refused first, it costs the loop nothing.
    refusal = "battle %d is being replayed" % replaying if replaying is not None else None
    refusal = refusal or start_gates.refusal(session, request)
    if refusal is None and request.battleMode == battle.RANK_SPORTS and opponent is None:
        refusal = "not an opponent of the challenger's place"
    built_from = None
    if refusal is None and request.battleMode == battle.STREET_RUSH:
        built_from, refusal = rush_replay.street_rush_start(session, request, named)
    if refusal is not None:
        session.log("battle start of mode %d refused: %s" % (request.battleMode, refusal))
        return [(reply_id, Res(result=Res.FAILED, battleId=0))]
    chapter = section = None
    if request.battleMode in section_replay.replayed_modes(battle):
        chapter, section = request.chapter, request.section
    elif request.battleMode == battle.BOSS_RUSH:
        chapter, section = BOSS_RUSH_CHAPTER, boss_rush.current_map(session)
    number = session.character_number
    short = _short(session, request, chapter, section)
    if short is not None:
        # Refused before the line-up is asked for: its answers make rows of their own.
        session.log("battle start of mode %d refused: %s" % (request.battleMode, short))
        return [(reply_id, Res(result=Res.FAILED, battleId=0))]
    # The seed every started battle's replay starts from, and the line-up it fights with.
    seed = (chance.bits(32), chance.bits(32))
    line_up = replay.challenger_replies(session)
    # The runner's input of the battle before is no longer needed: given up, or settled with its answer kept.
    previous = session.store.last_battle(number)
    # One transaction: the action power and the day's battle taken, the battle kept (new_battle commits).
    with session.store.db:
        if request.battleMode == battle.STORY and not pve_store.of(session.store).take_section(
                number, pve.SECTIONS[(chapter, section)]["MapId"], chapter, section, 1,
                pve.section_cost(chapter, section), clock.now()):
            session.log("battle start of mode %d refused: action power short" % request.battleMode)
            return [(reply_id, Res(result=Res.FAILED, battleId=0))]
        if request.battleMode == battle.STORY:
            pve.story_started(session.store.db, number, chapter)
        if request.battleMode == battle.RANK_SPORTS and not arena.take_challenge(session, clock.now()):
            session.log("battle start of mode %d refused: no arena challenge left today" % request.battleMode)
            return [(reply_id, Res(result=Res.FAILED, battleId=0))]
        if request.battleMode == battle.BOSS_RUSH:
            built_from = rush_replay.boss_rush_start(session)
        battle_id = session.store.new_battle(
            request.battleMode, number, chapter, section,
            request.streetRushBuildingPos if request.battleMode == battle.STREET_RUSH else None, seed, opponent,
            arena.frozen_opponent(session, opponent) if opponent is not None else None,
            replay.set_up(session, built_from, line_up))
    replay.forget(session, previous)
    own = session.schema.replay
    return [(own.OWN_BATTLE_SEED,
             own.msg_BattleSeed(battleId=battle_id, highRandomSeed=seed[0], lowRandomSeed=seed[1])),
            (reply_id, Res(result=Res.SUCCEED, battleId=battle_id))]


def _short(session, request, chapter, section):
    """Why the start is refused for what it costs, read alone (the start's transaction takes it): a story
    section's action power short, or no arena challenge left today; None when neither."""
    battle = session.schema.battle
    if request.battleMode == battle.STORY:
        if session.character()["action_power"] < pve.section_cost(chapter, section):
            return "action power short"
    elif request.battleMode == battle.RANK_SPORTS:
        if arena.challenges(session, session.character_number, clock.now())[0] < 1:
            return "no arena challenge left today"
    return None


def _name_live_section(session, request):
    """The live seal's difficulty, named in its own message before the start, as the request's section (none
    without one): the gates check it, the battle keeps it, and its replay and pay read it."""
    named = own_messages.take(session, session.schema.replay.msg_BattleSection)
    request.ClearField("chapter")
    request.ClearField("section")
    if named is not None:
        request.chapter, request.section = named.chapter, named.section


def report(session, request):
    """The result of the sender's own started battle; [] (logged) for any other report."""
    battle = session.schema.battle
    record = own_messages.take(session, session.schema.replay.msg_BattleRecord)
    started = session.store.open_battle(session.character_number)
    own = store_module.char_id(session.character_number)
    if started is None or request.battleId != started["battle_id"] or request.battleMode != started["mode"]:
        answered = _answered(session, request)
        if answered is not None:
            return answered
        session.log("result report refused: no such battle started")
        return []
    mode = started["mode"]
    section = (started["chapter"], started["section"]) if started["chapter"] is not None else None
    if ((section is not None and (request.chapter, request.section) != section)
            or not any(result.charId == own for result in request.playerResults)):
        session.log("result report refused: not of the started battle")
        return []
    named = [result.charId for result in request.playerResults]
    if len(set(named)) != len(named):
        # No client reports a player twice: a second line of the sender's would carry its own claims.
        session.log("result report refused: a player on two lines")
        return []
    opponent = arena.reported_opponent(session, started, request.playerResults) \
        if mode == battle.RANK_SPORTS else None
    if mode == battle.RANK_SPORTS and opponent is None:
        session.log("result report refused: not the opponent the challenge was started against")
        return []
    bro = battle.msg_BattleResultBro(battleId=started["battle_id"], totalCitys=0, battleTime=request.battleTime,
                                     battleMode=mode)
    bro.playerResults.extend(request.playerResults)
    for line in bro.playerResults:
        _unpaid(line)
    if mode == battle.LIVE:
        bro.chapter, bro.section = section
    if record is not None and record.battleId != started["battle_id"]:
        record = None
    decide = _decider(battle, mode)
    if decide is None:
        # Every mode a start allows is replayed: a battle of another mode is never paid on its report's word.
        session.log("result report refused: no replay for mode %d" % mode)
        return []
    return decide(session, started, record, bro, lambda replayed: _settled(session, started, bro, opponent, replayed))


def _answered(session, request):
    """The stored answer of the sender's battle the report names when that battle is settled already: a repeat
    of its report (the first answer lost with a connection or a restart) gets it again, and nothing changes.
    None when the battle is none of the sender's settled ones."""
    row = session.store.battle(request.battleId)
    if row is None or row["number"] != session.character_number or row["answer"] is None:
        return None
    if row["mode"] != request.battleMode:
        return None
    session.log("battle %d: reported again, answered with its settled result" % request.battleId)
    return [(session.schema.ids.BATTLE_RESULT_BRO, session.schema.battle.msg_BattleResultBro.FromString(
        bytes(row["answer"])))]


# What a result line says the server paid; settling writes the sender's from what it pays.
PAID_FIELDS = ("gold", "commonExp", "vipExp", "money", "rankSportsExp", "sportPrizeMoney", "awardInfo")


def _unpaid(line):
    """The line as the answer repeats it: none of the pay the report claimed, for its player or his generals."""
    for name in PAID_FIELDS:
        line.ClearField(name)
    for general in line.generals:
        general.commonExp = general.vipExp = 0


def _decider(battle, mode):
    """The function that decides a report of the mode by its replay (the arena's, a section's or a rush's),
    or None for a mode the server does not replay."""
    if mode == battle.RANK_SPORTS:
        return arena.decide_challenge
    if mode in section_replay.replayed_modes(battle):
        return section_replay.decide
    if mode in rush_replay.replayed_modes(battle):
        return rush_replay.decide
    return None


def _settled(session, started, bro, opponent, replayed=None):
    """The result bro of the reported battle, recorded and paid, and what it brought; [] (logged) when the
    battle has its result already. opponent: an arena challenge's (its arena row), else None; replayed: the
    runner's outcome of a battle the server replayed, else None."""
    battle, mode = session.schema.battle, started["mode"]
    own = store_module.char_id(session.character_number)
    section = (started["chapter"], started["section"]) if started["chapter"] is not None else None
    if session.game.options.drawn_client_battles > 0:
        session.game.options.drawn_client_battles -= 1
        for result in bro.playerResults:
            result.result = battle.DRAW
    outcome = next(result for result in bro.playerResults if result.charId == own)
    if replayed is not None:
        # The answer's battle time is the replay's, whatever the report said.
        bro.battleTime = replayed["frames"] // replay.LOGIC_RATE
    tasks_before = activity.task_states(session)
    generals_before = generals.levels(session.store.db, session.character_number)
    if not battle_results.settle(session, started, bro, outcome, replayed):
        session.log("result report refused: reported before, or a live seal win without an entry left or a "
                    "training win without an attempt left")
        return []
    if mode == battle.STORY and section == start_gates.NEWCOMER_SECTION:
        _first_fight_done(session)
    if mode == battle.RANK_SPORTS and outcome.result == battle.WIN:
        arena.tell_loser(session, opponent)
    # The generals' new levels before the result: the settlement view shows each general as it stands after.
    replies = generals.level_pushes(session, generals_before)
    replies += [(session.schema.ids.BATTLE_RESULT_BRO, bro)] + activity.task_pushes(session, tasks_before)
    if mode == battle.BOSS_RUSH and outcome.result == battle.WIN:
        replies += boss_rush.box_notice(session)
    if mode == battle.STORY and outcome.result == battle.WIN and session.game.options.mystery_battle_after_win:
        # No rule says when the mystery award battle opens: a test's knob opens it after the next story win.
        session.game.options.mystery_battle_after_win = False
        with session.store.db:
            replies += pve.activate_mystery_battle(session)
    if mode == battle.STORY:
        # The section's pass and its battles of the day as stored now: the chapter map shows them without
        # a new login.
        replies += pve.pass_records(session, None) + pve.battle_records(session, None)
    return replies


def _first_fight_done(session):
    if start_gates.tutorial_step(session.character()["guide_progress"]) < start_gates.FIRST_FIGHT_PROGRESS:
        session.store.update_character(session.character_number,
                                       guide_progress=str(start_gates.FIRST_FIGHT_PROGRESS))
