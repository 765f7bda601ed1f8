"""Battle achievements and the general battle mode's levels.

A character's achievements are what the server's own replays of its
battles measured (the battle runner's achievements line), credited when a
replayed battle's result is settled, in its transaction (credit): a
measured type (11-16) keeps the highest value any replay showed, a running
total (17-23) adds each replay's up, bounded to a 32-bit value. What the
client reports (UPDATE_BATTLE_ACHIEVEMENT) is never stored. The general
mode's levels come from its battles' results, which this server does not
fight yet.
"""

from game_server import replay
from game_server.handlers.route import PLAYING, Route

TYPES = range(11, 24)
FIRST_RUNNING_TOTAL = 17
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
    # The client's own count, which a modified client sets at will: the replays' measurements are kept
    # instead (credit). The client awaits no answer.
    return []


def credit(db, number, outcome):
    """Within the caller's transaction: the character's achievements raised by what the replay's outcome (the
    runner's, or None) measured; types outside TYPES and lines that do not read are left out."""
    for achievement_type, value in _measured(outcome):
        if achievement_type < FIRST_RUNNING_TOTAL:
            kept = "MAX(value, excluded.value)"
        else:
            kept = "MIN(value + excluded.value, %d)" % MAX_VALUE
        db.execute("INSERT INTO achievements (number, type, value) VALUES (?, ?, ?) "
                   "ON CONFLICT (number, type) DO UPDATE SET value = " + kept,
                   (number, achievement_type, value))


def _measured(outcome):
    """The (type, value) pairs of the outcome's achievements line, values within 1 and MAX_VALUE."""
    listed = (outcome or {}).get(replay.ACHIEVEMENTS_KEY, "-")
    pairs = []
    for item in listed.split(","):
        achievement_type, _, value = item.partition("=")
        if achievement_type.isdigit() and value.isdigit() and int(achievement_type) in TYPES and int(value) > 0:
            pairs.append((int(achievement_type), min(int(value), MAX_VALUE)))
    return pairs
