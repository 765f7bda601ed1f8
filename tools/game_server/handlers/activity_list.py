"""The activity list's activities: the server's own templates, each player's progress and claims.

The templates are this server's data (ACTIVITIES): level activities, the
month card's and the first recharge's, open for two years of minutes from
the zone's opening. A player's record of a level activity exists once the
character's level reaches the target, that of the first recharge once the
store confirmed one of its recharges (handlers/recharge.py); the prize is
claimed once, in one transaction that checks the condition again, and kept
in player_activities with its time. A request that raises the level moves
the records the client holds (pushes): each level activity's record reached
before goes out as UPDATE_PLAYER_ACTIVITY with the new level, and a target
reached by it brings the records list, since the client takes an update
only for a record it holds. The first recharge's prize is the row
FIRST_RECHARGE_PRIZE of the shipped "activity_prize.json" (gold, money and
its first goods), the same as the activity centre's: a claim through either
closes both (handlers/recharge_prizes.py). The month card's activity only points the player to the
card (its daily money is handlers/membership.py's), and the fighting power's to the panels that raise it:
they have no record and no claim.
"""

from game_server import clock, tables
from game_server.handlers import recharge_prizes
from game_server.handlers.activity import give_prize
from game_server.handlers.route import PLAYING, Route

LEVEL, FIGHTING_POWER, MONEY_MEMBER, FIRST_RECHARGE, OPEN_AREA = 1, 2, 7, 10, 1
FIRST_RECHARGE_PRIZE = recharge_prizes.FIRST_RECHARGE
# Minutes from the zone's opening to the activities' end.
OPEN_MINUTES = 2 * 365 * 24 * 60
# templateId: (name, icon, type, target level, gold, money); the first recharge's prize is its table row's.
ACTIVITIES = {
    101: ("Reach level 5", "ui/activity_list/level.png", LEVEL, 5, 2000, 10),
    102: ("Reach level 10", "ui/activity_list/level.png", LEVEL, 10, 5000, 20),
    103: ("Reach level 20", "ui/activity_list/level.png", LEVEL, 20, 10000, 50),
    104: ("The month card", "ui/activity_list/month_card.png", MONEY_MEMBER, 0, 0, 50),
    105: ("The first recharge", "ui/activity_list/first_recharge.png", FIRST_RECHARGE, 0, 0, 0),
    106: ("A stronger army", "ui/activity_list/level.png", FIGHTING_POWER, 0, 3000, 0),
}


def routes(schema):
    ids, activity = schema.ids, schema.activity
    refusal = lambda: activity.msg_gainPlayerActivityRes(result=activity.msg_gainPlayerActivityRes.FAILED)
    return {
        ids.GET_ACTIVITY_LIST: Route(None, PLAYING, None, templates),
        ids.GET_PLAYER_ACTIVITY_LIST: Route(None, PLAYING, None, records),
        ids.GAIN_PLAYER_ACTIVITY: Route(activity.msg_gainPlayerActivityReq, PLAYING, refusal, gain),
    }


def push_ids(schema):
    """The ids of the pushes this module sends: the records after the first recharge (handlers/recharge.py) and
    after a level reached, and the level records' updates."""
    return {schema.ids.GET_PLAYER_ACTIVITY_LIST, schema.ids.UPDATE_PLAYER_ACTIVITY}


def pushes(session, before, after):
    """The pushes of the level records a request moved, from the session's looks at the character before and
    after it (character_pushes.look): an update of each record held before, then the list when a target was
    reached."""
    if before is None or after is None or before["level"] == after["level"]:
        return []
    Update = session.schema.activity.msg_updatePlayerActivityRes
    targets = [(template_id, template[3]) for template_id, template in sorted(ACTIVITIES.items())
               if template[2] == LEVEL]
    out = [(session.schema.ids.UPDATE_PLAYER_ACTIVITY, Update(templateId=template_id, currentValue=after["level"]))
           for template_id, target in targets if target <= before["level"]]
    if any(before["level"] < target <= after["level"] for _, target in targets):
        out += records(session, None)
    return out


def templates(session, _):
    activity = session.schema.activity
    reply = activity.msg_getActivityListRes()
    for template_id, template in sorted(ACTIVITIES.items()):
        name, icon, kind, target = template[:4]
        gold, money, goods, count = prize_of(template)
        added = reply.activityList.add(
            templateId=template_id, name=name, icoRes=icon, type=kind, timeType=OPEN_AREA, beginTime=0,
            endTime=OPEN_MINUTES, targetValue=target,
            prize=activity.PrizeDef(prizeExp=0, prizeGold=gold, prizeMoney=money, prizeVoucher=0, prizeActionPoint=0))
        if goods > 0 and count > 0:
            added.prize.prizeGoodsItems.add(templateId=goods, count=count, gender=0)
    return [(session.schema.ids.GET_ACTIVITY_LIST, reply)]


def prize_of(template):
    """(gold, money, goods template, count) of the template; the first recharge's from its table row, none without."""
    if template[2] != FIRST_RECHARGE:
        return template[4], template[5], 0, 0
    row = next((row for row in tables.rows("activity_prize.json") if row.get("ActivityId") == FIRST_RECHARGE_PRIZE),
               {})
    return row.get("Gold", 0), row.get("Money", 0), row.get("Goods1TemplateId", 0), row.get("Goods1Count", 0)


def level_of(db, number):
    return db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()["level"]


def claimed(db, number):
    """{template id: time of its claim} of the character."""
    rows = db.execute("SELECT template_id, claimed FROM player_activities WHERE number = ?", (number,))
    return {row["template_id"]: row["claimed"] for row in rows}


def progress(db, number, template):
    """The character's current value of the template's activity; None while it has no record of it."""
    if template[2] == LEVEL:
        level = level_of(db, number)
        return level if level >= template[3] else None
    if template[2] == FIRST_RECHARGE:
        return 1 if recharge_prizes.paid_times(db, number) else None
    return None


def claims(db, number):
    """{template id: time of its claim}; the first recharge's counts as claimed when the centre gave its prize."""
    done = claimed(db, number)
    if recharge_prizes.first_recharge_claimed(db, number):
        done.setdefault(recharge_prizes.LIST_FIRST_RECHARGE, clock.now())
    return done


def records(session, _):
    """A record of every level activity the character reached and of its first recharge, with its claim."""
    db, number, now = session.store.db, session.character_number, clock.now()
    done = claims(db, number)
    reply = session.schema.activity.msg_getPlayerActivityListRes()
    for template_id, template in sorted(ACTIVITIES.items()):
        value = progress(db, number, template)
        if value is not None:
            reply.activityList.add(templateId=template_id, currentValue=value, isGainPrize=template_id in done,
                                   createTime=done.get(template_id, now))
    return [(session.schema.ids.GET_PLAYER_ACTIVITY_LIST, reply)]


def gain(session, request):
    """The prize of a met and unclaimed activity, given in one transaction; anything else is refused."""
    codes = session.schema.activity.msg_gainPlayerActivityRes
    db, number, template_id = session.store.db, session.character_number, request.templateId
    template = ACTIVITIES.get(template_id)
    with db:
        due = (template is not None and progress(db, number, template) is not None
               and template_id not in claims(db, number))
        full = due and not give_prize(db, number, prize_of(template))
        if due and not full:
            db.execute("INSERT INTO player_activities (number, template_id, claimed) VALUES (?, ?, ?)",
                       (number, template_id, clock.now()))
    result = codes.BAG_FULL if full else codes.SUCCEED if due else codes.FAILED
    return [(session.schema.ids.GAIN_PLAYER_ACTIVITY,
             session.schema.activity.msg_gainPlayerActivityRes(result=result, templateId=template_id))]
