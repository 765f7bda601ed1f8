"""The VIP levels' allowances, money exchanged for gold, action power bought and its recovery over time.

Every character here is of VIP level 0 (nothing is recharged). A level's
row allows so many gold exchanges and action-power purchases a day; the
day's counts start again at the first of a new local date. Each exchange
and purchase is charged on the server in one transaction with what it
gives: money short or the day's allowance used changes nothing.

An exchange's price and yield follow the exchange tab's own formulas
(gold_exchange_price, gold_per_exchange), times a rate the server draws
(mostly 1, sometimes 2, 5 or 10). A purchase of action power costs
action_power_price and gives POWER_PER_PURCHASE. Action power comes back
by RECOVERY_STEP every RECOVERY_SECONDS since the last recovery, up to
RECOVERY_CAP; a character's first recovery request starts its clock. The
client hears the new figures by the character pushes (UPDATE_FORTUNE,
UPDATE_ACTION_POWER); a recovery has no reply of its own.
"""

import random
import time

from game_server.handlers.route import PLAYING, Route
from game_server.social_store import same_day

VIP_LEVEL = 0
# level, recharge that reaches it, gold exchanges a day, action-power purchases a day
VIP_LEVELS = ((0, 0, 5, 2), (1, 100, 10, 4), (2, 500, 20, 6), (3, 2000, 40, 10))
POWER_PER_PURCHASE = 60
RECOVERY_SECONDS, RECOVERY_STEP, RECOVERY_CAP = 300, 5, 120
# The rates an exchange may be multiplied by, and their weights.
GOLD_RATES = ((1, 85), (2, 10), (5, 4), (10, 1))


def routes(schema):
    ids, exchange, vip = schema.ids, schema.exchange, schema.vip
    return {
        ids.VIP_CONFIGS: Route(None, PLAYING, None, vip_configs),
        ids.EXCHANGE_GOLD: Route(
            None, PLAYING, lambda: exchange.msg_exchangeGold(res=exchange.msg_exchangeGold.FAILED), exchange_gold),
        ids.EXCHANGE_ACTION_POWER: Route(
            None, PLAYING, lambda: exchange.msg_exchangeActionPower(res=exchange.msg_exchangeActionPower.FAILED),
            buy_action_power),
        ids.RECOVER_ACTION_POWER: Route(None, PLAYING, None, recover_action_power),
    }


def gold_exchange_price(n):
    """The money the day's n-th exchange costs."""
    if n <= 0:
        return 0
    if n <= 2:
        return 10
    if n <= 4:
        return 15
    if n < 20:
        return 20
    if n < 150:
        return 25 + 5 * ((n - 20) // 10)
    return 90


def gold_per_exchange(level, done_today):
    """The gold one exchange yields before its rate, after done_today exchanges of the day."""
    return 10000 + 250 * level + 100 * done_today


def action_power_price(n):
    """The money the day's n-th purchase of action power costs."""
    if n < 3:
        return 25
    if n < 5:
        return 50
    if n < 7:
        return 100
    return 150


def allowances(level=VIP_LEVEL):
    """(gold exchanges, action-power purchases) a day of the VIP level."""
    row = next(row for row in VIP_LEVELS if row[0] == level)
    return row[2], row[3]


def today(count, last, now):
    """A day's count kept with the time of its last step: 0 on another date."""
    return count if same_day(last, now) else 0


def counts_today(character):
    """(gold exchanges, action-power purchases) of the character's day."""
    now = int(time.time())
    return (today(character["gold_exchanges"], character["last_gold_exchange"], now),
            today(character["power_purchases"], character["last_power_purchase"], now))


def vip_configs(session, _):
    vip = session.schema.vip
    reply = vip.msg_getVIPConfigs()
    for level, recharge, exchanges, purchases in VIP_LEVELS:
        reply.configs.add(level=level, rechargeMoney=recharge, extraExchangeGoldTimes=exchanges,
                          extraBuyActionPowerTimes=purchases, extraDrawPvpAwardCard=False)
    return [(session.schema.ids.VIP_CONFIGS, reply)]


def _pay(db, number, price, columns, values):
    """Within the caller's transaction: takes price money and sets the columns; False when money is short."""
    assignments = ", ".join("%s = ?" % column for column in columns)
    cursor = db.execute("UPDATE characters SET money = money - ?, %s WHERE number = ? AND money >= ?" % assignments,
                        (price,) + tuple(values) + (number, price))
    return cursor.rowcount == 1


def exchange_gold(session, _):
    Res = session.schema.exchange.msg_exchangeGold
    reply_id = session.schema.ids.EXCHANGE_GOLD
    db, number, now = session.store.db, session.character_number, int(time.time())
    with db:
        row = session.store.character(number)
        done = today(row["gold_exchanges"], row["last_gold_exchange"], now)
        if done >= allowances()[0]:
            return [(reply_id, Res(res=Res.FAILED))]
        rate = random.choices([r for r, _ in GOLD_RATES], [w for _, w in GOLD_RATES])[0]
        gold = rate * gold_per_exchange(row["level"], done)
        if not _pay(db, number, gold_exchange_price(done + 1), ("gold", "gold_exchanges", "last_gold_exchange"),
                    (row["gold"] + gold, done + 1, now)):
            return [(reply_id, Res(res=Res.LACK_MONEY))]
    return [(reply_id, Res(res=Res.OK, rate=rate))]


def buy_action_power(session, _):
    Res = session.schema.exchange.msg_exchangeActionPower
    reply_id = session.schema.ids.EXCHANGE_ACTION_POWER
    db, number, now = session.store.db, session.character_number, int(time.time())
    with db:
        row = session.store.character(number)
        done = today(row["power_purchases"], row["last_power_purchase"], now)
        if done >= allowances()[1]:
            return [(reply_id, Res(res=Res.FAILED))]
        power = row["action_power"] + POWER_PER_PURCHASE
        if not _pay(db, number, action_power_price(done + 1),
                    ("action_power", "power_purchases", "last_power_purchase"), (power, done + 1, now)):
            return [(reply_id, Res(res=Res.LACK_MONEY))]
    return [(reply_id, Res(res=Res.OK, actionPower=power))]


def recover_action_power(session, _):
    db, number, now = session.store.db, session.character_number, int(time.time())
    with db:
        row = session.store.character(number)
        last = row["last_power_recovery"]
        if last <= 0 or last > now:
            db.execute("UPDATE characters SET last_power_recovery = ? WHERE number = ?", (now, number))
            return []
        steps = (now - last) // RECOVERY_SECONDS
        power = row["action_power"]
        if power < RECOVERY_CAP:
            power = min(RECOVERY_CAP, power + steps * RECOVERY_STEP)
        db.execute("UPDATE characters SET action_power = ?, last_power_recovery = ? WHERE number = ?",
                   (power, last + steps * RECOVERY_SECONDS, number))
    return []
