"""The battles a client computes alone: their start by mode and their result.

A start (START_BATTLE) names a mode the client runs by itself (story, robot
and rank sports, boss rush, live, street rush); story and robot-sports
starts name a section of the client's PVE table. The server hands out the
battle's id and keeps the start; anything else (another mode, an unknown
section, a start while in a relayed battle) is refused. The report of that
battle (PLAYER_REPORT_BATTLE_RESULT, which the relay hands over when the
sender plays no relayed battle) must name the started battle's id, mode and
section (chapter 301 for the boss rush) and hold the sender's own result;
it is answered once with the result (BATTLE_RESULT_BRO), and the start is
over. Whatever else it says is taken as the client computed it, except that
while the server's count of battles to draw (--draw-client-battles, for
tests) lasts, every player's result is answered as a draw.

The accepted report of the newcomer's first battle (story chapter 100,
section 100, whatever its outcome) moves the character's tutorial progress to
1 when it is below: the next login then goes to the hall, not back to the
interlude and that battle.
"""

import re

from game_server import store as store_module
from game_server.handlers import pve
from game_server.handlers.route import PLAYING, Route

BOSS_RUSH_CHAPTER = 301
NEWCOMER_SECTION = (100, 100)
FIRST_FIGHT_PROGRESS = 1


def routes(schema):
    battle = schema.battle
    return {
        schema.ids.START_BATTLE: Route(
            battle.msg_StartBattleReq, PLAYING,
            lambda: battle.msg_StartBattleRes(result=battle.msg_StartBattleRes.FAILED, battleId=0), start),
    }


def _client_modes(battle):
    return (battle.STORY, battle.ROBOT_SPORTS, battle.RANK_SPORTS, battle.BOSS_RUSH, battle.LIVE,
            battle.STREET_RUSH)


def start(session, request):
    battle = session.schema.battle
    Res = battle.msg_StartBattleRes
    reply_id = session.schema.ids.START_BATTLE
    with_section = request.battleMode in (battle.STORY, battle.ROBOT_SPORTS)
    if (request.battleMode not in _client_modes(battle) or session.game.battles.of(session) is not None
            or (with_section and (request.chapter, request.section) not in pve.SECTIONS)):
        session.log("battle start of mode %d refused" % request.battleMode)
        return [(reply_id, Res(result=Res.FAILED, battleId=0))]
    battles = session.game.battles
    battle_id, battles.next_id = battles.next_id, battles.next_id + 1
    section = (request.chapter, request.section) if with_section else None
    session.client_battle = (battle_id, request.battleMode, section)
    return [(reply_id, Res(result=Res.SUCCEED, battleId=battle_id))]


def report(session, request):
    """The result of the sender's own started battle; [] (logged) for any other report."""
    battle = session.schema.battle
    started = getattr(session, "client_battle", None)
    own = store_module.char_id(session.character_number)
    if started is None or request.battleId != started[0] or request.battleMode != started[1]:
        session.log("result report refused: no such battle started")
        return []
    battle_id, mode, section = started
    if mode == battle.BOSS_RUSH:
        section = (BOSS_RUSH_CHAPTER, request.section)
    if ((section is not None and (request.chapter, request.section) != section)
            or not any(result.charId == own for result in request.playerResults)):
        session.log("result report refused: not of the started battle")
        return []
    session.client_battle = None
    if mode == battle.STORY and section == NEWCOMER_SECTION:
        _first_fight_done(session)
    bro = battle.msg_BattleResultBro(battleId=battle_id, totalCitys=0, battleTime=request.battleTime,
                                     battleMode=mode)
    bro.playerResults.extend(request.playerResults)
    if session.game.drawn_client_battles > 0:
        session.game.drawn_client_battles -= 1
        for result in bro.playerResults:
            result.result = battle.DRAW
    return [(session.schema.ids.BATTLE_RESULT_BRO, bro)]


def _first_fight_done(session):
    if _step(session.character()["guide_progress"]) < FIRST_FIGHT_PROGRESS:
        session.store.update_character(session.character_number, guide_progress=str(FIRST_FIGHT_PROGRESS))


def _step(progress):
    """The step of a progress text as the client reads it: its leading digits, 0 without any."""
    digits = re.match(r"\d*", progress.strip()).group()
    return int(digits) if digits else 0
