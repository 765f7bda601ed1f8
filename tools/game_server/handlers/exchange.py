"""The VIP levels' allowances, money exchanged for gold, action power bought and its recovery over time.

A character's VIP level is the highest row whose recharge its paid
orders reach (handlers/recharge.py); a level's row allows so many gold exchanges and action-power purchases a day; the
day's counts start again at the first of a new local date. Each exchange
and purchase is charged on the server in one transaction with what it
gives: money short or the day's allowance used changes nothing.

An exchange's price and yield follow the exchange tab's own formulas
(gold_exchange_price, gold_per_exchange), times a rate the server draws
with its generator (game_server/chance.py: mostly 1, sometimes 2, 5 or 10). A purchase of action power costs
action_power_price and gives POWER_PER_PURCHASE. Action power comes back
by RECOVERY_STEP every RECOVERY_SECONDS of the server's clock since the
last recovery, up to RECOVERY_CAP; a character's first recovery request starts its clock. The
client hears the new figures by the character pushes (UPDATE_FORTUNE,
UPDATE_ACTION_POWER); a recovery has no reply of its own.
"""

from game_server import chance, clock, store as store_module
from game_server.handlers.route import PLAYING, Route
from game_server.social_store import same_day

# level, recharge that reaches it, gold exchanges a day, action-power purchases a day. The levels run to the
# client's top one (15), past those the game's rules name: a section's second and third reset a day (VIP 5 and
# 10), a boss-rush run's extra reset and a mystery section's third difficulty (VIP 6).
VIP_LEVELS = ((0, 0, 5, 2), (1, 100, 10, 4), (2, 500, 20, 6), (3, 2000, 40, 10), (4, 5000, 50, 11),
              (5, 10000, 60, 12), (6, 20000, 70, 13), (7, 30000, 80, 14), (8, 50000, 90, 15),
              (9, 70000, 100, 16), (10, 100000, 110, 17), (11, 150000, 120, 18), (12, 200000, 130, 19),
              (13, 300000, 140, 20), (14, 500000, 150, 22), (15, 1000000, 160, 25))
# The figures below are by VIP level from 0, the last one for every higher level.
CORPSE_BUYS = (0, 2, 3, 5)  # corpse-mode entries a day that a VIP level may buy
LIVE_SEAL_PURCHASES = (1, 2)  # live seal entries a day a VIP level may buy
TRAINING_PURCHASES = (1, 2, 3, 5)  # training attempts a day that may be bought (handlers/training.py)
FIGHT_PURCHASES = 2  # purchases of arena fights a day, at every VIP level (handlers/arena.py)
STREET_PAID_RESETS = 7  # street-rush resets for money a day, at every VIP level (handlers/street_rush.py)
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
    """The gold one exchange yields before its rate, after done_today exchanges of the day (what the tab shows)."""
    return 10100 + 250 * level + 100 * done_today


def action_power_price(n):
    """The money the day's n-th purchase of action power costs."""
    if n < 3:
        return 25
    if n < 5:
        return 50
    if n < 7:
        return 100
    return 150


def _by_level(figures, level):
    return figures[max(0, min(level, len(figures) - 1))]


def live_seal_purchases(level):
    """Entries of the live seal a character of the VIP level may buy a day."""
    return _by_level(LIVE_SEAL_PURCHASES, level)


def training_purchases(level):
    """Training attempts a character of the VIP level may buy a day."""
    return _by_level(TRAINING_PURCHASES, level)


def vip_level(db, number):
    """The VIP level the character's paid recharges reach."""
    total = store_module.recharge_total(db, number)
    return max(level for level, needed, _, _ in VIP_LEVELS if total >= needed)


def allowances(level=0):
    """(gold exchanges, action-power purchases) a day of the VIP level."""
    row = next(row for row in VIP_LEVELS if row[0] == level)
    return row[2], row[3]


def today(count, last, now):
    """A day's count kept with the time of its last step: 0 on another date."""
    return count if same_day(last, now) else 0


def counts_today(character):
    """(gold exchanges, action-power purchases) of the character's day."""
    now = clock.now()
    return (today(character["gold_exchanges"], character["last_gold_exchange"], now),
            today(character["power_purchases"], character["last_power_purchase"], now))


def corpse_buys(level):
    """The corpse-mode entries a day the VIP level may buy."""
    return _by_level(CORPSE_BUYS, level)


def vip_configs(session, _):
    vip = session.schema.vip
    reply = vip.msg_getVIPConfigs()
    for level, recharge, exchanges, purchases in VIP_LEVELS:
        reply.configs.add(level=level, rechargeMoney=recharge, extraExchangeGoldTimes=exchanges,
                          extraBuyActionPowerTimes=purchases, extraDrawPvpAwardCard=False,
                          buyCorpseTimes=corpse_buys(level), buyLiveModeTimes=live_seal_purchases(level),
                          buyTrainingModeTimes=training_purchases(level),
                          buyRankSportsTimes=FIGHT_PURCHASES, buyStreetRushModeResetTimes=STREET_PAID_RESETS)
    return [(session.schema.ids.VIP_CONFIGS, reply)]


def _buy_for_money(session, Res, counted, allowance, price_of, gives):
    """One of the day's purchases for money, in one transaction: (Res code, what it gave).

    counted: the character's columns of the day's count and of its last time; price_of(n): the money
    of the day's n-th; gives(row, done): (column, its new value, what the reply tells) of the purchase.
    """
    count_column, last_column = counted
    db, number, now = session.store.db, session.character_number, clock.now()
    with db:
        row = session.store.character(number)
        done = today(row[count_column], row[last_column], now)
        if done >= allowance:
            return Res.FAILED, None
        column, value, told = gives(row, done)
        price = price_of(done + 1)
        cursor = db.execute("UPDATE characters SET money = money - ?, %s = ?, %s = ?, %s = ? "
                            "WHERE number = ? AND money >= ?" % (column, count_column, last_column),
                            (price, value, done + 1, now, number, price))
        if cursor.rowcount != 1:
            return Res.LACK_MONEY, None
    return Res.OK, told


def exchange_gold(session, _):
    Res = session.schema.exchange.msg_exchangeGold

    def gives(row, done):
        rate = chance.pick([r for r, _ in GOLD_RATES], [w for _, w in GOLD_RATES])
        return "gold", row["gold"] + rate * gold_per_exchange(row["level"], done), rate

    allowed = allowances(vip_level(session.store.db, session.character_number))[0]
    res, rate = _buy_for_money(session, Res, ("gold_exchanges", "last_gold_exchange"), allowed,
                               gold_exchange_price, gives)
    reply = Res(res=res) if rate is None else Res(res=res, rate=rate)
    return [(session.schema.ids.EXCHANGE_GOLD, reply)]


def buy_action_power(session, _):
    Res = session.schema.exchange.msg_exchangeActionPower

    def gives(row, _):
        power = row["action_power"] + POWER_PER_PURCHASE
        return "action_power", power, power

    allowed = allowances(vip_level(session.store.db, session.character_number))[1]
    res, power = _buy_for_money(session, Res, ("power_purchases", "last_power_purchase"), allowed,
                                action_power_price, gives)
    reply = Res(res=res) if power is None else Res(res=res, actionPower=power)
    return [(session.schema.ids.EXCHANGE_ACTION_POWER, reply)]


def recover_action_power(session, _):
    db, number, now = session.store.db, session.character_number, clock.now()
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
