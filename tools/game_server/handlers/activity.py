"""Activities, the month card, sign-in and tasks.

The activity list's activities are handlers/activity_list.py's, the prize
mails and gift codes handlers/prize_mails.py's. The daily sign-in is real: once
a local date of the server's clock per character, counted within the month
in the social store, its prize the row of "sign_in_prize.json" of the month
and the count (twice over from the row's VIP level on), given to the character
and its bag in the sign-in's transaction.

Of the activity centre's prizes the server grants the level gifts and the
VIP gifts (once, from their character level), the login days' prizes (day N
once the character logged in on N local dates, from day 3 after the day
before was claimed, and at most one of them a date; the first day's counts
as claimed), each the row of "activity_prize.json" into the character and
the bag, and the free action power (FREE_POWER at noon and in the evening by
the server's clock, once a day each), the total-recharge prizes (once, inside
the dates of the type 3 row, when the paid recharges reach each one's
money), the first-recharge, seven-day recharge and level-rank prizes
(handlers/recharge_prizes.py's rules, a level-rank prize the one goods its
claim chooses), and the phone-data gift (once, inside the dates
of the type 18 row of "activity_type.json", days from the zone's opening,
the end day excluded; the mobile number, 11 to 15 digits, kept in
phone_prizes for the data to be sent); it refuses every other (the
memberships' prizes are handlers/membership.py's). Each claim is kept in
activity_claims with its time, which the activity info reports; the dates
a character played on (logged in, or asked its activity info while playing
on past midnight) are kept in login_days.

The tasks are the main (Type 1) and daily (Type 2) rows of "task_item.json",
their progress counted from what the server stored: a PVE section passed,
the battles the server saw end on its date (the earn-gold mode's alone for a
training task, the boss rush's alone for a boss-rush task; a start given up
is none), the character's level. A task's
prize (experience, gold, money, goods) is collected once when accomplished
(a daily one once a day), in one transaction, refused with a full bag. When
a battle's result changes the character's tasks, the whole task list is
pushed again after that result (CHARACTER_TASK, with the counts), then each
task it accomplished (ACCOMPLISH_TASK).
"""

import json
import re
import time

from game_server import clock, inventory, store as store_module, tables
from game_server.social_store import same_day
from game_server.handlers import exchange, recharge_prizes
from game_server.handlers.route import PLAYING, Route


def routes(schema):
    ids, activity, task, sign_in = schema.ids, schema.activity, schema.task, schema.signIn
    return {
        ids.GENERAL_ACTIVITY: Route(None, PLAYING, None, general_activity),
        ids.GET_ACTIVITY_INFO: Route(None, PLAYING, None, activity_info),
        ids.GAIN_ACTIVITY_PRIZE: Route(activity.msg_gainActivityPrizeReq, PLAYING, None, gain_centre_prize),
        ids.CHARACTER_TASK: Route(None, PLAYING, None, character_tasks),
        ids.GAIN_TASK_PRIZE: Route(task.msg_gainTaskPrizeReq, PLAYING, None, gain_task_prize),
        ids.GAIN_SIGN_IN_PRIZE: Route(None, PLAYING,
                                      lambda: sign_in.msg_gainSignInPrizeRes(res=sign_in.msg_gainSignInPrizeRes.FAILED),
                                      sign_in_today),
    }


def general_activity(session, _):
    reply = session.schema.activity.msg_generalActivityRes(
        generalTemplateId=0, opentime=0, activity1Value=0, activity1IsGain=False, activity2Value=0,
        activity2IsGain=False)
    return [(session.schema.ids.GENERAL_ACTIVITY, reply)]


NOON_POWER, NIGHT_POWER = 7001, 7002
# The local hours (start, end) in which each free action power is claimed.
FREE_POWER_HOURS = {NOON_POWER: (12, 14), NIGHT_POWER: (18, 20)}
FREE_POWER = 60
# The level gifts' and the VIP gifts' ids, from the first, and the character level each needs.
LEVEL_GIFTS = {2001 + index: level for index, level in enumerate(range(10, 65, 5))}
LEVEL_GIFTS.update({13001 + index: level for index, level in enumerate((7, 10, 15, 20, 25, 30))})
PHONE_PRIZE, PHONE_PAGE = 10000, 18
PHONE_NUMBER = re.compile(r"[0-9]{11,15}\Z")
# The login days' prizes: day N is FIRST_LOGIN_DAY - 1 + N; the first day's is given with the first login.
FIRST_LOGIN_DAY, LAST_LOGIN_DAY = 1001, 1007
# The total-recharge prizes and the recharge total (store.recharge_total) each needs; open in the type's dates.
RECHARGE_PRIZES = {3001 + index: money for index, money in enumerate((300, 500, 1000, 3000, 5000, 10000))}
RECHARGE_PAGE = 3


def record_login_day(db, number, now):
    """Counts the local date the character plays on (once a date)."""
    with db:
        db.execute("INSERT OR IGNORE INTO login_days (number, day) VALUES (?, ?)",
                   (number, time.strftime("%Y-%m-%d", time.localtime(now))))


def login_days(db, number):
    return db.execute("SELECT COUNT(*) AS days FROM login_days WHERE number = ?", (number,)).fetchone()["days"]


def claims(db, number):
    """{activity id: time of its last claim} of the character."""
    rows = db.execute("SELECT activity_id, claimed FROM activity_claims WHERE number = ?", (number,))
    return {row["activity_id"]: row["claimed"] for row in rows}


def last_login_day_claim(db, number):
    """When the character last claimed a login day's prize; 0 before its first claim."""
    return max((at for activity_id, at in claims(db, number).items()
                if FIRST_LOGIN_DAY <= activity_id <= LAST_LOGIN_DAY), default=0)


def activity_info(session, _):
    """The character's centre figures: the dates it played on (this one counts), the prizes it claimed for good,
    today's free action power."""
    now, claimed = clock.now(), claims(session.store.db, session.character_number)
    record_login_day(session.store.db, session.character_number, now)
    if recharge_prizes.first_recharge_claimed(session.store.db, session.character_number):
        claimed.setdefault(recharge_prizes.FIRST_RECHARGE, now)  # claimed through the activity list
    kept = [activity_id for activity_id in sorted(claimed) if activity_id not in FREE_POWER_HOURS]
    today = lambda activity_id: claimed[activity_id] if same_day(claimed.get(activity_id, 0), now) else 0
    info = session.schema.activity.msg_activityInfo(
        cumulativeLoginDays=login_days(session.store.db, session.character_number), gainPrizeActivityIds=kept,
        lastGainFreeNoonActionPowerTime=today(NOON_POWER), lastGainFreeNightActionPowerTime=today(NIGHT_POWER),
        canGainLiuLiangPrize=PHONE_PRIZE in claimed or in_phone_dates(now),
        gainLiuLiangPrizeTime=claimed.get(PHONE_PRIZE, 0),
        firstRechargeTime=store_module.first_recharge_time(session.store.db, session.character_number),
        **recharge_prizes.info_fields(session.store.db, session.character_number))
    return [(session.schema.ids.GET_ACTIVITY_INFO, info)]


def gain_centre_prize(session, request):
    """A centre prize, when due and not claimed yet, given in one transaction."""
    activity = session.schema.activity
    codes = activity.msg_gainActivityPrizeRes
    db, number, now, prize_id = session.store.db, session.character_number, clock.now(), request.activityId
    try:
        with db:
            if not centre_prize_due(db, number, prize_id, now):
                raise Refused()
            if prize_id == PHONE_PRIZE:
                send_phone_data(db, number, request.phoneNumber, now)
            elif prize_id in recharge_prizes.LEVEL_RANKS:
                give_chosen_goods(db, number, prize_id, request.selectGoodsTemplateId)
            else:
                give_centre_prize(db, number, prize_id)
            db.execute("INSERT INTO activity_claims (number, activity_id, claimed) VALUES (?, ?, ?) "
                       "ON CONFLICT(number, activity_id) DO UPDATE SET claimed = excluded.claimed",
                       (number, prize_id, now))
    except Refused:
        return [(session.schema.ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeRes(
            res=codes.FAILED, activityId=prize_id))]
    return [(session.schema.ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeRes(res=codes.OK,
                                                                                       activityId=prize_id))]


def centre_prize_due(db, number, prize_id, now):
    """Whether the character may claim the prize now: its condition met and no claim of it counted yet."""
    last = claims(db, number).get(prize_id)
    if prize_id in FREE_POWER_HOURS:
        start, end = FREE_POWER_HOURS[prize_id]
        return start <= time.localtime(now).tm_hour < end and (last is None or not same_day(last, now))
    if prize_id in LEVEL_GIFTS:
        level = db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()["level"]
        return last is None and level >= LEVEL_GIFTS[prize_id]
    if FIRST_LOGIN_DAY < prize_id <= LAST_LOGIN_DAY:
        return last is None and login_day_due(db, number, prize_id, now)
    if prize_id == PHONE_PRIZE:
        return last is None and in_phone_dates(now)
    if recharge_prizes.is_recharge_prize(prize_id):
        return recharge_prizes.due(db, number, prize_id, last is not None, now)
    if prize_id in RECHARGE_PRIZES:
        return (last is None and in_type_dates(RECHARGE_PAGE, now)
                and store_module.recharge_total(db, number) >= RECHARGE_PRIZES[prize_id])
    return False


def type_row(type_id):
    """The row of "activity_type.json" of the type; None without one."""
    return next((row for row in tables.rows("activity_type.json") if row.get("TypeId") == type_id), None)


def in_type_dates(type_id, now):
    """Whether now lies within the dated activity type's begin and end times ("YYYY-MM-DD hh:mm:ss", local)."""
    row = type_row(type_id)
    try:
        begin, end = (time.mktime(time.strptime(row[key], "%Y-%m-%d %H:%M:%S")) for key in ("BeginDate", "EndDate"))
    except (TypeError, KeyError, ValueError, OverflowError):
        return False
    return begin <= now < end


def in_phone_dates(now):
    """Whether now lies from local midnight of the gift's first day to the one starting its end day."""
    row = type_row(PHONE_PAGE)
    try:
        begin, end = (local_midnight(clock.ZONE_OPENED + int(row[key]) * 86400) for key in ("BeginDate", "EndDate"))
    except (TypeError, KeyError, ValueError):
        return False
    return begin <= now < end


def local_midnight(at):
    date = time.localtime(at)
    return int(time.mktime((date.tm_year, date.tm_mon, date.tm_mday, 0, 0, 0, 0, 0, -1)))


def send_phone_data(db, number, phone, now):
    """Within the caller's transaction: the mobile number the data goes to; Refused unless it is one."""
    if not PHONE_NUMBER.match(phone or ""):
        raise Refused()
    db.execute("INSERT INTO phone_prizes (number, phone, claimed) VALUES (?, ?, ?)", (number, phone, now))


def login_day_due(db, number, prize_id, now):
    """Whether the login days reach the prize's day, the day before is claimed (from day 3) and no login day's
    prize was claimed on today's date."""
    claimed = claims(db, number)
    day = prize_id - FIRST_LOGIN_DAY + 1
    if login_days(db, number) < day or (day >= 3 and prize_id - 1 not in claimed):
        return False
    return not any(same_day(at, now) for activity_id, at in claimed.items()
                   if FIRST_LOGIN_DAY < activity_id <= LAST_LOGIN_DAY)


class Refused(Exception):
    """A claim that is not granted: raised inside its transaction, which then changes nothing."""


def give_chosen_goods(db, number, prize_id, selected):
    """Within the caller's transaction: the one goods of the choose-one prize the claim selected; Refused when
    the prize has no such goods or the bag no room."""
    chosen = recharge_prizes.chosen_goods(prize_id, selected)
    if chosen is None or not inventory.give(db, number, *chosen):
        raise Refused()


def give_centre_prize(db, number, prize_id):
    """Within the caller's transaction: the prize into the character and its bag; Refused without a row or room."""
    if prize_id in FREE_POWER_HOURS:
        db.execute("UPDATE characters SET action_power = action_power + ? WHERE number = ?", (FREE_POWER, number))
        return
    row = next((row for row in tables.rows("activity_prize.json") if row.get("ActivityId") == prize_id), None)
    if row is None:
        raise Refused()
    for n in range(1, 5):
        template_id, count = row.get("Goods%dTemplateId" % n, 0), row.get("Goods%dCount" % n, 0)
        if template_id > 0 and count > 0 and not inventory.give(db, number, template_id, count):
            raise Refused()
    give_prize(db, number, (row.get("Gold", 0), row.get("Money", 0), 0, 0))


STORY_TASK, DAILY_TASK = 1, 2
PVE_BATTLE, CHARACTER_LEVEL, TRAINING_BATTLES, BOSS_RUSH_BATTLES = 1, 2, 57, 60


def counted_modes(session):
    """The battle mode each battle-counting condition counts (None: every mode)."""
    battle = session.schema.battle
    return {PVE_BATTLE: None, TRAINING_BATTLES: battle.ROBOT_SPORTS, BOSS_RUSH_BATTLES: battle.BOSS_RUSH}


def task_id(task_item_id):
    return "t%d" % task_item_id


def task_rows():
    return [row for row in tables.rows("task_item.json") if row.get("Type") in (STORY_TASK, DAILY_TASK)]


def task_progress(session, row, now):
    """How far the character is in the task, counted from what the server stored."""
    db, number = session.store.db, session.character_number
    condition = row.get("AccomplishCondition")
    if condition == PVE_BATTLE and row.get("PveChapter", 0) > 0:
        passed = db.execute("SELECT 1 FROM pve_passes WHERE number = ? AND chapter = ? AND section = ?",
                            (number, row["PveChapter"], row.get("PveSection", 0))).fetchone()
        return 1 if passed else 0
    modes = counted_modes(session)
    if condition in modes:
        ended = store_module.ended_battles(db, number)
        return sum(1 for battle in ended if same_day(battle["started"], now) and (
            modes[condition] in (None, battle["mode"])))
    if condition == CHARACTER_LEVEL:
        return session.character()["level"]
    return 0


def task_states(session):
    """The character's tasks as the server counts them now: {task id: (count, accomplished, collected)}."""
    return _states(_task_list(session))


def _states(reply):
    return {task.taskId: (task.accomplishCount, task.isAccomplished, task.isGainedRewards) for task in reply.tasks}


def _open_accomplished(states):
    return {task for task, (_, accomplished, collected) in states.items() if accomplished and not collected}


def task_pushes(session, before):
    """What changed in the tasks since `before` (task_states then): the whole task list, whose counts the
    client shows, then an ACCOMPLISH_TASK for each task accomplished since; nothing when no task changed."""
    ids, task = session.schema.ids, session.schema.task
    reply = _task_list(session)
    after = _states(reply)
    if after == before:
        return []
    done = sorted(_open_accomplished(after) - _open_accomplished(before))
    return [(ids.CHARACTER_TASK, reply)] + [(ids.ACCOMPLISH_TASK, task.msg_accomplishTask(taskId=d)) for d in done]


def task_collected(db, number, row, now):
    claim = db.execute("SELECT claimed FROM task_claims WHERE number = ? AND task_item_id = ?",
                       (number, row["TaskItemId"])).fetchone()
    return claim is not None and (row["Type"] == STORY_TASK or same_day(claim["claimed"], now))


def character_tasks(session, _):
    return [(session.schema.ids.CHARACTER_TASK, _task_list(session))]


def _task_list(session):
    task, now, db = session.schema.task, clock.now(), session.store.db
    reply = task.msg_characterTask()
    for row in task_rows():
        count = row.get("Count", 0)
        progress = min(task_progress(session, row, now), count)
        reply.tasks.add(taskId=task_id(row["TaskItemId"]), taskItemId=row["TaskItemId"], accomplishCount=progress,
                        isNewTask=False, isAccomplished=progress >= count,
                        isGainedRewards=task_collected(db, session.character_number, row, now),
                        createTime=store_module.now_text())
    return reply


def prize_goods(row):
    """The (template, count) pairs of a task row's "PrizeGoods" text; none when it does not parse."""
    try:
        items = json.loads(row.get("PrizeGoods") or "[]")
    except ValueError:
        return []
    return [(item.get("templateId", 0), item.get("count", 0)) for item in items if isinstance(item, dict)]


def gain_task_prize(session, request):
    """An accomplished task's prize, once (a daily task's once a day), in one transaction."""
    task = session.schema.task
    codes = task.msg_gainTaskPrizeRes
    db, number, now = session.store.db, session.character_number, clock.now()
    row = next((row for row in task_rows() if task_id(row["TaskItemId"]) == request.taskId), None)
    answer = lambda result: [(session.schema.ids.GAIN_TASK_PRIZE, task.msg_gainTaskPrizeRes(
        result=result, taskId=request.taskId))]
    if row is None or task_collected(db, number, row, now) or task_progress(session, row, now) < row.get("Count", 0):
        return answer(codes.FAILED)
    try:
        with db:
            for template_id, count in prize_goods(row):
                if template_id > 0 and count > 0 and not inventory.give(db, number, template_id, count):
                    raise Refused()
            give_prize(db, number, (row.get("PrizeGold", 0), row.get("PrizeMoney", 0), 0, 0))
            db.execute("UPDATE characters SET exp = exp + ? WHERE number = ?", (max(row.get("PrizeExp", 0), 0), number))
            store_module.settle_level(db, number)
            db.execute("INSERT INTO task_claims (number, task_item_id, claimed) VALUES (?, ?, ?) "
                       "ON CONFLICT(number, task_item_id) DO UPDATE SET claimed = excluded.claimed",
                       (number, row["TaskItemId"], now))
    except Refused:
        return answer(codes.BAG_FULL)
    return answer(codes.SUCCEED)


def sign_in_today(session, _):
    """Today's sign-in of the character with its prize: once a date, refused after or with a full bag."""
    sign_in = session.schema.signIn
    codes = sign_in.msg_gainSignInPrizeRes
    number, now = session.character_number, clock.now()
    month = clock.month_of(now)[1]
    grant = lambda db, total: None if give_prize(
        db, number, sign_in_prize(month, total, exchange.vip_level(db, number))) else codes.BAG_FULL
    signed = session.social.sign_in(number, now, grant)
    if signed == "signed":
        return [(session.schema.ids.GAIN_SIGN_IN_PRIZE, sign_in.msg_gainSignInPrizeRes(res=codes.FAILED))]
    if not isinstance(signed, tuple):
        return [(session.schema.ids.GAIN_SIGN_IN_PRIZE, sign_in.msg_gainSignInPrizeRes(res=signed))]
    at, total = signed
    return [(session.schema.ids.GAIN_SIGN_IN_PRIZE,
             sign_in.msg_gainSignInPrizeRes(res=codes.OK, signInTime=at, totalSignInTimes=total))]


def sign_in_prize(month, position, vip_level):
    """(gold, money, goods template, count) of the month's sign-in at the position, doubled from the row's
    DoubleVipLevel on; nothing for a day without a row."""
    for row in tables.rows("sign_in_prize.json"):
        if row.get("Month") == month and row.get("Pos") == position:
            double = row.get("DoubleVipLevel", 0)
            times = 2 if 0 < double <= vip_level else 1
            return (row.get("Gold", 0) * times, row.get("Money", 0) * times, row.get("TemplateId", 0),
                    row.get("Count", 0) * times)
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
