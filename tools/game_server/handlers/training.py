"""The earn-gold (training) mode's attempts: a few free ones a local date, more bought for money.

Each local date of the server's clock a character has DAILY_ATTEMPTS
attempts, and may buy one more at a time, up to its VIP level's allowance
(exchange.training_purchases, told to the client in the VIP configurations), the day's
n-th purchase (from 0) for price(n) money. A training battle (ROBOT_SPORTS)
starts only with an attempt left; its replayed win takes it in the
result's transaction (take_attempt), a loss takes none. The day's figures are kept in training_days with their date,
so a new date starts from the free attempts without anyone writing them.
"""

import time

from game_server import clock, tables
from game_server.handlers import exchange
from game_server.handlers.route import PLAYING, Route

# The client's configuration names the same figure, which its daily reset gives back.
DAILY_ATTEMPTS = tables.setting("maxTrainingModeTimes", 3)


def price(bought):
    """The money of a purchase after `bought` of the day."""
    return 10 * bought + 20


def routes(schema):
    Res = schema.pve.msg_buyTrainingModeTimesRes
    return {
        schema.ids.BUY_TRAINING_MODE_TIMES: Route(None, PLAYING, lambda: Res(res=Res.FAILED), buy),
    }


def _date(now):
    return time.strftime("%Y-%m-%d", time.localtime(now))


def today(db, number, now):
    """(attempts used, attempts bought) of the character's date."""
    row = db.execute("SELECT * FROM training_days WHERE number = ?", (number,)).fetchone()
    if row is None or row["day"] != _date(now):
        return 0, 0
    return row["used"], row["bought"]


def remaining(db, number, now):
    used, bought = today(db, number, now)
    return max(DAILY_ATTEMPTS + bought - used, 0)


def _save(db, number, now, used, bought):
    db.execute("INSERT INTO training_days (number, day, used, bought) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (number) DO UPDATE SET day = excluded.day, used = excluded.used, "
               "bought = excluded.bought", (number, _date(now), used, bought))


def fill_record(record, db, number):
    """The training fields of a character record (login.CharDef)."""
    now = clock.now()
    record.trainingModeTimes = remaining(db, number, now)
    record.buyTrainingModeTimes = today(db, number, now)[1]


def take_attempt(db, number):
    """Within the caller's transaction: one attempt of the date taken; False, and nothing changed, without one."""
    now = clock.now()
    if remaining(db, number, now) < 1:
        return False
    used, bought = today(db, number, now)
    _save(db, number, now, used + 1, bought)
    return True


def buy(session, _):
    """One more attempt for the day's price, within the VIP allowance, in one transaction."""
    Res = session.schema.pve.msg_buyTrainingModeTimesRes
    db, number, now = session.store.db, session.character_number, clock.now()
    answer = lambda res, **more: [(session.schema.ids.BUY_TRAINING_MODE_TIMES, Res(res=res, **more))]
    with db:
        used, bought = today(db, number, now)
        if bought >= exchange.training_purchases(exchange.vip_level(db, number)):
            return answer(Res.EXCEED_BUY_TIMES_LIMIT)
        cost = price(bought)
        paid = db.execute("UPDATE characters SET money = money - ? WHERE number = ? AND money >= ?",
                          (cost, number, cost)).rowcount == 1
        if paid:
            _save(db, number, now, used, bought + 1)
    if not paid:
        return answer(Res.FAILED)
    return answer(Res.OK, trainingModeTimes=remaining(db, number, now))
