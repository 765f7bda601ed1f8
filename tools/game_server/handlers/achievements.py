"""Battle achievements and the general battle mode's levels.

The client reports its value per achievement type after a battle; a value
is kept only for the battle's types, within range, and never falls (a
report below the kept value changes nothing). The general mode's levels
come from its battles' results, which this server does not fight yet.
"""

from game_server.handlers.route import PLAYING, Route

TYPES = range(11, 24)
MAX_VALUE = (1 << 31) - 1


def routes(schema):
    ids, mode = schema.ids, schema.battle_mode
    return {
        ids.GENERAL_BATTLE_MODE_DAILY_RECORD_LIST: Route(None, PLAYING, None, general_mode_records),
        ids.GET_BATTLE_ACHIEVEMENT_LIST: Route(None, PLAYING, None, achievement_list),
        ids.UPDATE_BATTLE_ACHIEVEMENT: Route(mode.msg_UpdateBattleAchievementReq, PLAYING, None, update),
    }


def _db(session):
    return session.store.db


def general_mode_records(session, _):
    mode = session.schema.battle_mode
    return [(session.schema.ids.GENERAL_BATTLE_MODE_DAILY_RECORD_LIST, mode.msg_GeneralBattleModeDailyRecordRes())]


def achievement_list(session, _):
    mode = session.schema.battle_mode
    reply = mode.msg_GetBattleAchievementListRes()
    for row in _db(session).execute("SELECT type, value FROM achievements WHERE number = ? ORDER BY type",
                                    (session.character_number,)):
        reply.achievementList.add(achievementType=row["type"], completeValue=row["value"])
    return [(session.schema.ids.GET_BATTLE_ACHIEVEMENT_LIST, reply)]


def update(session, request):
    if request.achievementType in TYPES and request.completeValue <= MAX_VALUE:
        db = _db(session)
        with db:
            db.execute("INSERT INTO achievements (number, type, value) VALUES (?, ?, ?) "
                       "ON CONFLICT (number, type) DO UPDATE SET value = MAX(value, ?)",
                       (session.character_number, request.achievementType, request.completeValue,
                        request.completeValue))
    # The client awaits no answer.
    return []
