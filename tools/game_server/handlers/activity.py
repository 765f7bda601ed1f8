"""Activities, prize mails, exchange codes, the month card, sign-in and tasks.

This server runs no activities, sends no prize mails, knows no exchange
codes and gives no tasks: the lists it answers are empty and a claim of
something it never gave is refused. The daily sign-in is real: once a local
date of the server's clock per character, counted within the month in the
social store, its prize the row of "sign_in_prize.json" of the month and the
count, given to the character and its bag in the sign-in's transaction.
"""

from game_server import clock, inventory, tables
from game_server.handlers.route import PLAYING, Route


def routes(schema):
    ids, activity, task, sign_in = schema.ids, schema.activity, schema.task, schema.signIn
    mail_refusal = lambda: activity.msg_gainMailPrizeRes(result=activity.msg_gainMailPrizeRes.FAILED)
    return {
        ids.GET_ACTIVITY_LIST: Route(None, PLAYING, None,
                                     empty(ids.GET_ACTIVITY_LIST, activity.msg_getActivityListRes)),
        ids.GET_PLAYER_ACTIVITY_LIST: Route(None, PLAYING, None, empty(ids.GET_PLAYER_ACTIVITY_LIST,
                                                                       activity.msg_getPlayerActivityListRes)),
        ids.GAIN_PLAYER_ACTIVITY: Route(activity.msg_gainPlayerActivityReq, PLAYING, None, gain_activity),
        ids.GET_PRIZE_MAIL_LIST: Route(None, PLAYING, None, empty(ids.GET_PRIZE_MAIL_LIST,
                                                                  activity.msg_getPrizeMailListRes)),
        ids.READ_PRIZE_MAIL: Route(activity.msg_readPrizeMailReq, PLAYING, None,
                                   lambda session, _: [(ids.READ_PRIZE_MAIL, None)]),
        ids.GAIN_MAIL_PRIZE: Route(activity.msg_gainMailPrizeReq, PLAYING, mail_refusal, gain_mail),
        ids.EXCHANGE_CDKEY: Route(activity.msg_exchangeCDKeyReq, PLAYING, None, exchange_code),
        ids.GENERAL_ACTIVITY: Route(None, PLAYING, None, general_activity),
        ids.GET_ACTIVITY_INFO: Route(None, PLAYING, None, activity_info),
        ids.GAIN_ACTIVITY_PRIZE: Route(activity.msg_gainActivityPrizeReq, PLAYING, None, gain_centre_prize),
        ids.GAIN_MONTH_CARD_VIP_PRIZE: Route(None, PLAYING, None, gain_month_card),
        ids.CHARACTER_TASK: Route(None, PLAYING, None, empty(ids.CHARACTER_TASK, task.msg_characterTask)),
        ids.GAIN_TASK_PRIZE: Route(task.msg_gainTaskPrizeReq, PLAYING, None, gain_task_prize),
        ids.GAIN_SIGN_IN_PRIZE: Route(None, PLAYING,
                                      lambda: sign_in.msg_gainSignInPrizeRes(res=sign_in.msg_gainSignInPrizeRes.FAILED),
                                      sign_in_today),
    }


def empty(msg_id, message_class):
    """An answer of an empty list."""
    return lambda session, _: [(msg_id, message_class())]


def gain_activity(session, request):
    activity = session.schema.activity
    return [(session.schema.ids.GAIN_PLAYER_ACTIVITY,
             activity.msg_gainPlayerActivityRes(result=activity.msg_gainPlayerActivityRes.FAILED,
                                                templateId=request.templateId))]


def gain_mail(session, request):
    activity = session.schema.activity
    return [(session.schema.ids.GAIN_MAIL_PRIZE,
             activity.msg_gainMailPrizeRes(result=activity.msg_gainMailPrizeRes.FAILED, mailId=request.mailId))]


def exchange_code(session, _):
    activity = session.schema.activity
    return [(session.schema.ids.EXCHANGE_CDKEY,
             activity.msg_exchangeCDKeyRes(result=activity.msg_exchangeCDKeyRes.NOT_EXIST))]


def general_activity(session, _):
    reply = session.schema.activity.msg_generalActivityRes(
        generalTemplateId=0, opentime=0, activity1Value=0, activity1IsGain=False, activity2Value=0,
        activity2IsGain=False)
    return [(session.schema.ids.GENERAL_ACTIVITY, reply)]


def activity_info(session, _):
    return [(session.schema.ids.GET_ACTIVITY_INFO, session.schema.activity.msg_activityInfo(cumulativeLoginDays=1))]


def gain_centre_prize(session, request):
    activity = session.schema.activity
    return [(session.schema.ids.GAIN_ACTIVITY_PRIZE,
             activity.msg_gainActivityPrizeRes(res=activity.msg_gainActivityPrizeRes.FAILED,
                                               activityId=request.activityId))]


def gain_month_card(session, _):
    return [(session.schema.ids.GAIN_MONTH_CARD_VIP_PRIZE,
             session.schema.activity.msg_gainMonthCardVipPrize(result=False))]


def gain_task_prize(session, request):
    task = session.schema.task
    return [(session.schema.ids.GAIN_TASK_PRIZE,
             task.msg_gainTaskPrizeRes(result=task.msg_gainTaskPrizeRes.FAILED, taskId=request.taskId))]


def sign_in_today(session, _):
    """Today's sign-in of the character with its prize: once a date, refused after or with a full bag."""
    sign_in = session.schema.signIn
    codes = sign_in.msg_gainSignInPrizeRes
    number, now = session.character_number, clock.now()
    month = clock.month_of(now)[1]
    grant = lambda db, total: None if give_prize(db, number, sign_in_prize(month, total)) else codes.BAG_FULL
    signed = session.social.sign_in(number, now, grant)
    if signed == "signed":
        return [(session.schema.ids.GAIN_SIGN_IN_PRIZE, sign_in.msg_gainSignInPrizeRes(res=codes.FAILED))]
    if not isinstance(signed, tuple):
        return [(session.schema.ids.GAIN_SIGN_IN_PRIZE, sign_in.msg_gainSignInPrizeRes(res=signed))]
    at, total = signed
    return [(session.schema.ids.GAIN_SIGN_IN_PRIZE,
             sign_in.msg_gainSignInPrizeRes(res=codes.OK, signInTime=at, totalSignInTimes=total))]


def sign_in_prize(month, position):
    """(gold, money, goods template, count) of the month's sign-in at the position; nothing for a day without a row."""
    for row in tables.rows("sign_in_prize.json"):
        if row.get("Month") == month and row.get("Pos") == position:
            return (row.get("Gold", 0), row.get("Money", 0), row.get("TemplateId", 0), row.get("Count", 0))
    return (0, 0, 0, 0)


def give_prize(db, number, prize):
    """Within the caller's transaction: gold and money to the character, the goods into its bag.

    False, and nothing changed, when the bag cannot take the goods."""
    gold, money, template_id, count = prize
    if template_id > 0 and count > 0 and not inventory.give(db, number, template_id, count):
        return False
    db.execute("UPDATE characters SET gold = gold + ?, money = money + ? WHERE number = ?",
               (max(gold, 0), max(money, 0), number))
    return True
