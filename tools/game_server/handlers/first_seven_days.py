"""The first seven days' prizes: one a local date, paid at the character's login.

Day 1 is the local date the character was made on, day 7 the sixth after
it. A login on one of those dates pays that day's prize, the row of
"config/first_seven_day_prize.xml" whose id is the day (gold, money,
goods into the bag), once: the prize and the paid day are written in one
transaction, and a day already paid pays nothing again, on this connection
or another. After the login's other pushes the server pushes the records of
the days paid before (SEVEN_DAYS_PRIZE_GAIN_RECORDS), then today's payment
(GAIN_SEVEN_DAYS_PRIZE, OK), which the client adds to those records itself;
a bag that cannot take the goods pays nothing and is told so (BAG_FULL),
and a later login of that date tries again. A day without a row pays
nothing and pushes no payment.

The client never asks for either: an envelope of GAIN_SEVEN_DAYS_PRIZE it
sends is refused (FAILED) and pays nothing, one of the records is answered
with the records.
"""

import datetime

from game_server import clock, tables
from game_server.handlers import activity
from game_server.handlers.route import PLAYING, Route, failed

DAYS = 7


def routes(schema):
    ids, Res = schema.ids, schema.activity.msg_gainSevenDaysPrizeRes
    return {
        ids.GAIN_SEVEN_DAYS_PRIZE: Route(None, PLAYING, failed(Res), refuse_claim),
        ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS: Route(None, PLAYING, None, records_reply),
    }


def push_ids(schema):
    """The ids of the pushes this module sends."""
    return {schema.ids.GAIN_SEVEN_DAYS_PRIZE}


def day_of(db, number, now):
    """Which of its days the character is in at now: 1 on its creation's local date; 0 before it."""
    created = db.execute("SELECT created FROM characters WHERE number = ?", (number,)).fetchone()["created"]
    passed = (datetime.date.fromtimestamp(now) - datetime.date.fromisoformat(created[:10])).days
    return passed + 1 if passed >= 0 else 0


def paid_days(db, number):
    """[(day, paid at)] of the character, by day."""
    rows = db.execute("SELECT day, paid FROM first_seven_days WHERE number = ? ORDER BY day", (number,))
    return [(row["day"], row["paid"]) for row in rows]


def records(schema, db, number):
    paid = paid_days(db, number)
    reply = schema.activity.msg_sevenDaysPrizeGainRecords(days=[day for day, _ in paid])
    if paid:
        reply.lastGainTime = max(at for _, at in paid)
    return reply


def records_reply(session, _):
    return [(session.schema.ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS,
             records(session.schema, session.store.db, session.character_number))]


def refuse_claim(session, _):
    session.log("a first-seven-day claim refused: the server pays these at login")
    Res = session.schema.activity.msg_gainSevenDaysPrizeRes
    return [(session.schema.ids.GAIN_SEVEN_DAYS_PRIZE, Res(res=Res.FAILED))]


def pay_today(session, number):
    """Pays the day's prize when it is due; the result code to push (msg_gainSevenDaysPrizeRes), or None when
    nothing is due (past the seventh day, paid already, or no prize for the day)."""
    Res = session.schema.activity.msg_gainSevenDaysPrizeRes
    db, now = session.store.db, clock.now()
    day = day_of(db, number, now)
    prize = tables.first_seven_day_prizes().get(day) if 1 <= day <= DAYS else None
    if prize is None:
        return None
    try:
        with db:
            inserted = db.execute("INSERT OR IGNORE INTO first_seven_days (number, day, paid) VALUES (?, ?, ?)",
                                  (number, day, now)).rowcount
            if not inserted:
                return None
            if not activity.give_prize(db, number, prize):
                raise activity.Refused()
    except activity.Refused:
        session.log("first-seven-day prize of day %d: the bag is full" % day)
        return Res.BAG_FULL
    session.log("first-seven-day prize of day %d paid" % day)
    return Res.OK
