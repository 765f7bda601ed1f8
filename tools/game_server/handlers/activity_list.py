"""The activity list's activities: the server's own templates, each player's progress and claims.

The templates are this server's data (ACTIVITIES): level activities and the
month card's, open for two years of minutes from the zone's opening. A
player's record of a level activity exists once the character's level
reaches the target; its prize (gold and money) is claimed once, in one
transaction that checks the level again, and kept in player_activities with
its time. The month card's activity only points the player to the card
(its daily money is handlers/membership.py's): it has no record and no
claim.
"""

from game_server import clock
from game_server.handlers.activity import give_prize
from game_server.handlers.route import PLAYING, Route

LEVEL, MONEY_MEMBER, OPEN_AREA = 1, 7, 1
# Minutes from the zone's opening to the activities' end.
OPEN_MINUTES = 2 * 365 * 24 * 60
# templateId: (name, icon, type, target level, gold, money)
ACTIVITIES = {
    101: ("Reach level 5", "ui/activity_list/level.png", LEVEL, 5, 2000, 10),
    102: ("Reach level 10", "ui/activity_list/level.png", LEVEL, 10, 5000, 20),
    103: ("Reach level 20", "ui/activity_list/level.png", LEVEL, 20, 10000, 50),
    104: ("The month card", "ui/activity_list/month_card.png", MONEY_MEMBER, 0, 0, 50),
}


def routes(schema):
    ids, activity = schema.ids, schema.activity
    refusal = lambda: activity.msg_gainPlayerActivityRes(result=activity.msg_gainPlayerActivityRes.FAILED)
    return {
        ids.GET_ACTIVITY_LIST: Route(None, PLAYING, None, templates),
        ids.GET_PLAYER_ACTIVITY_LIST: Route(None, PLAYING, None, records),
        ids.GAIN_PLAYER_ACTIVITY: Route(activity.msg_gainPlayerActivityReq, PLAYING, refusal, gain),
    }


def templates(session, _):
    activity = session.schema.activity
    reply = activity.msg_getActivityListRes()
    for template_id, (name, icon, kind, target, gold, money) in sorted(ACTIVITIES.items()):
        reply.activityList.add(
            templateId=template_id, name=name, icoRes=icon, type=kind, timeType=OPEN_AREA, beginTime=0,
            endTime=OPEN_MINUTES, targetValue=target,
            prize=activity.PrizeDef(prizeExp=0, prizeGold=gold, prizeMoney=money, prizeVoucher=0, prizeActionPoint=0))
    return [(session.schema.ids.GET_ACTIVITY_LIST, reply)]


def level_of(db, number):
    return db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()["level"]


def claimed(db, number):
    """{template id: time of its claim} of the character."""
    rows = db.execute("SELECT template_id, claimed FROM player_activities WHERE number = ?", (number,))
    return {row["template_id"]: row["claimed"] for row in rows}


def reached(level, template):
    return template[2] == LEVEL and level >= template[3]


def records(session, _):
    """A record of every level activity the character reached, with its claim."""
    db, number, now = session.store.db, session.character_number, clock.now()
    level, done = level_of(db, number), claimed(db, number)
    reply = session.schema.activity.msg_getPlayerActivityListRes()
    for template_id, template in sorted(ACTIVITIES.items()):
        if reached(level, template):
            reply.activityList.add(templateId=template_id, currentValue=level, isGainPrize=template_id in done,
                                   createTime=done.get(template_id, now))
    return [(session.schema.ids.GET_PLAYER_ACTIVITY_LIST, reply)]


def gain(session, request):
    """The prize of a met and unclaimed activity, given in one transaction; anything else is refused."""
    codes = session.schema.activity.msg_gainPlayerActivityRes
    db, number, template_id = session.store.db, session.character_number, request.templateId
    template = ACTIVITIES.get(template_id)
    with db:
        due = (template is not None and reached(level_of(db, number), template)
               and template_id not in claimed(db, number))
        if due:
            give_prize(db, number, (template[4], template[5], 0, 0))
            db.execute("INSERT INTO player_activities (number, template_id, claimed) VALUES (?, ?, ?)",
                       (number, template_id, clock.now()))
    return [(session.schema.ids.GAIN_PLAYER_ACTIVITY,
             session.schema.activity.msg_gainPlayerActivityRes(result=codes.SUCCEED if due else codes.FAILED,
                                                               templateId=template_id))]
