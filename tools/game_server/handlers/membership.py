"""The memberships: the month card and the life-long membership, bought in the store, and their prizes.

A membership is a store product (PRODUCTS): the recharge request for it
records an open membership order ("m" and its number) and the store's side
confirms it (confirm), which opens the membership by the server's clock:
the month card for CARD_DAYS local dates from the confirmation's date, the
life-long membership for good; the server then pushes OPEN_MONTH_CARD_VIP or
OPEN_PERMANENT_VIP. A membership that runs is not sold again.

A member claims the membership's prize, the row of "activity_prize.json"
(CARD_PRIZE, LIFE_LONG_PRIZE), once a local date: checked against the stored
membership and applied in one transaction. The month card's reply carries
the money its prizes gave so far; a refused life-long claim gets no reply
(the protocol's reply has no result), the month card's a false result.
"""

import datetime

from game_server import clock, tables
from game_server.handlers.route import PLAYING, Route
from game_server.social_store import same_day

MONTH_CARD, LIFE_LONG = "monthCardVip", "permanentVip"
PRODUCTS = (MONTH_CARD, LIFE_LONG)
CARD_DAYS = 30
CARD_PRIZE, LIFE_LONG_PRIZE = 8001, 8002
ORDER_PREFIX = "m"


def routes(schema):
    ids = schema.ids
    return {
        ids.GAIN_MONTH_CARD_VIP_PRIZE: Route(None, PLAYING, None, gain_card_prize),
        ids.GAIN_PERMANENT_VIP_PRIZE: Route(None, PLAYING, None, gain_life_long_prize),
    }


def of(db, number):
    """The character's membership row; a row of nothing when it never bought one."""
    row = db.execute("SELECT * FROM memberships WHERE number = ?", (number,)).fetchone()
    if row is not None:
        return dict(row)
    return {"card_start": 0, "card_days": 0, "card_last_prize": 0, "card_money_sum": 0, "life_long": 0,
            "life_long_prize": 0}


def card_days_left(row, now):
    """Local dates the month card still runs, today included; 0 when none runs."""
    if row["card_start"] <= 0:
        return 0
    passed = (datetime.date.fromtimestamp(now) - datetime.date.fromtimestamp(row["card_start"])).days
    return max(row["card_days"] - passed, 0) if passed >= 0 else 0


def fill_record(record, db, number):
    """The membership's fields of a character record (login.CharDef)."""
    row = of(db, number)
    record.monthCardVipStartTime = row["card_start"]
    record.monthCardVipValidDays = row["card_days"]
    record.monthCardVipLastGainPrizeTime = row["card_last_prize"]
    record.monthCardVipGainMoneySum = row["card_money_sum"]
    record.isSVIP = bool(row["life_long"])
    record.permanentVipGainPrizeTime = row["life_long_prize"]


def open_card_message(session, number):
    row = of(session.store.db, number)
    return session.schema.activity.msg_openMonthCardVipRes(openTime=row["card_start"], validDays=row["card_days"])


def _save(db, number, **changes):
    db.execute("INSERT OR IGNORE INTO memberships (number) VALUES (?)", (number,))
    for column, value in changes.items():
        db.execute("UPDATE memberships SET %s = ? WHERE number = ?" % column, (value, number))


def order(session, product):
    """An open order of the membership product, or None when the character holds that membership already."""
    db, number, now = session.store.db, session.character_number, clock.now()
    row = of(db, number)
    if (product == MONTH_CARD and card_days_left(row, now) > 0) or (product == LIFE_LONG and row["life_long"]):
        return None
    with db:
        cursor = db.execute("INSERT INTO membership_orders (number, product, created) VALUES (?, ?, ?)",
                            (number, product, now))
    return ORDER_PREFIX + str(cursor.lastrowid)


def confirm(game, order_id):
    """The store's word that a membership order is paid: opens it once; False for no open order."""
    digits = order_id[len(ORDER_PREFIX):] if order_id.startswith(ORDER_PREFIX) else ""
    if not digits.isascii() or not digits.isdigit() or len(digits) > 12:
        return False
    db, ids, now = game.store.db, game.schema.ids, clock.now()
    with db:
        row = db.execute("SELECT number, product FROM membership_orders WHERE id = ? AND paid = 0",
                         (int(digits),)).fetchone()
        if row is None:
            return False
        number = row["number"]
        db.execute("UPDATE membership_orders SET paid = 1 WHERE id = ?", (int(digits),))
        if row["product"] == MONTH_CARD:
            _save(db, number, card_start=now, card_days=CARD_DAYS)
        else:
            _save(db, number, life_long=1)
    playing = game.sessions.of(number)
    if playing is not None:
        if row["product"] == MONTH_CARD:
            playing.push(ids.OPEN_MONTH_CARD_VIP, open_card_message(playing, number))
        else:
            playing.push(ids.OPEN_PERMANENT_VIP, None)
    return True


def prize_money(prize_id):
    row = next((row for row in tables.rows("activity_prize.json") if row.get("ActivityId") == prize_id), None)
    return max(row.get("Money", 0), 0) if row else 0


def gain_card_prize(session, _):
    """Today's month-card prize of a member, once a date."""
    activity = session.schema.activity
    db, number, now = session.store.db, session.character_number, clock.now()
    with db:
        row = of(db, number)
        due = card_days_left(row, now) > 0 and not same_day(row["card_last_prize"], now)
        if due:
            money = prize_money(CARD_PRIZE)
            db.execute("UPDATE characters SET money = money + ? WHERE number = ?", (money, number))
            _save(db, number, card_last_prize=now, card_money_sum=row["card_money_sum"] + money)
    if not due:
        return [(session.schema.ids.GAIN_MONTH_CARD_VIP_PRIZE, activity.msg_gainMonthCardVipPrize(result=False))]
    return [(session.schema.ids.GAIN_MONTH_CARD_VIP_PRIZE, activity.msg_gainMonthCardVipPrize(
        result=True, monthCardVipGainPrizeMoneySum=of(db, number)["card_money_sum"]))]


def gain_life_long_prize(session, _):
    """Today's prize of a life-long member, once a date."""
    db, number, now = session.store.db, session.character_number, clock.now()
    with db:
        row = of(db, number)
        due = bool(row["life_long"]) and not same_day(row["life_long_prize"], now)
        if due:
            db.execute("UPDATE characters SET money = money + ? WHERE number = ?",
                       (prize_money(LIFE_LONG_PRIZE), number))
            _save(db, number, life_long_prize=now)
    if not due:
        session.log("a life-long prize refused: no membership or claimed today")
        return []
    return [(session.schema.ids.GAIN_PERMANENT_VIP_PRIZE, None)]
