"""Recharges: the tiers, the orders the client's store pays, and their confirmation, which alone credits money.

The tiers are the server's own (TIERS): the client learns them from
RECHARGE_CONFIGS. A recharge request (RECHARGE) names a tier's level as its product id; the
server records an open order and answers its id (at most MAX_OPEN_ORDERS
open at once), and the client's store takes the payment of it, granting nothing. The store's other side is
confirm(): it marks the order paid, credits the tier's money with its bonus
(the whole amount again on a level's first recharge, else the tier's extra),
and pushes RECHARGE_OK, the new fortune with the recharge total and a new VIP level to the character
when it plays.
A membership product (handlers/membership.py) is ordered and confirmed
the same way; its confirmation opens the membership instead of crediting money.
A server started with --confirm-recharges S confirms each order S seconds
after it was recorded (make run CONFIRM_RECHARGES=S); without it, orders
stay open. The VIP level follows the money recharged (exchange.vip_level);
reaching VIP 1 to 3 sends that level's gift mail (handlers/prize_mails.py).
The character's first paid recharge opens the activity list's first-recharge
activity (handlers/activity_list.py), whose records are then pushed.
"""

import asyncio

from game_server import clock, store as store_module
from game_server.handlers import activity_list, exchange, membership, prize_mails, recharge_prizes
from game_server.handlers.route import PLAYING, Route

FIRST_RECHARGE_LEVELS = 12
# Orders a character may hold open at once: the store confirms one in moments, and each is a row kept.
MAX_OPEN_ORDERS = 20
# By level, the store's product id: (money credited, first extra times, extra); its price is a tenth of it.
TIERS = {1: (60, 1, 6), 2: (300, 1, 30), 3: (680, 1, 88), 4: (1280, 1, 188), 5: (3280, 1, 588),
         6: (6480, 1, 1288)}


def routes(schema):
    ids, recharge = schema.ids, schema.recharge
    return {
        ids.RECHARGE_CONFIGS: Route(None, PLAYING, None, configs),
        ids.FIRST_RECHARGE_PRIZE_GAIN_RECORD: Route(None, PLAYING, None, first_record),
        ids.RECHARGE: Route(recharge.msg_rechargeReq, PLAYING,
                            lambda: recharge.msg_rechargeRes(res=recharge.msg_rechargeRes.FAILED), order),
    }


def _first_done(db, number, level):
    return db.execute("SELECT 1 FROM recharge_orders WHERE number = ? AND level = ? AND paid = 1",
                      (number, level)).fetchone() is not None


def configs(session, _):
    recharge = session.schema.recharge
    reply = recharge.msg_rechargeConfigs()
    for level, (money, first, extra) in sorted(TIERS.items()):
        reply.configs.add(level=level, money=money, firstExtraTimes=first, extra=extra)
    return [(session.schema.ids.RECHARGE_CONFIGS, reply)]


def first_record_message(session):
    db, number = session.store.db, session.character_number
    flags = {"level%d" % level: _first_done(db, number, level) for level in range(1, FIRST_RECHARGE_LEVELS + 1)}
    return session.schema.recharge.msg_firstRechargePrizeGainRecord(**flags)


def first_record(session, _):
    return [(session.schema.ids.FIRST_RECHARGE_PRIZE_GAIN_RECORD, first_record_message(session))]


def order(session, request):
    Res = session.schema.recharge.msg_rechargeRes
    product = request.productId
    if product in membership.PRODUCTS:
        order_id = membership.order(session, product) \
            if open_orders(session.store.db, session.character_number) < MAX_OPEN_ORDERS else None
        if order_id is None:
            return [(session.schema.ids.RECHARGE, Res(res=Res.FAILED))]
        return [(session.schema.ids.RECHARGE, confirmed_later(session, Res(res=Res.OK, orderId=order_id,
                                                                          productId=product)))]
    level = int(product) if product.isascii() and product.isdigit() and len(product) < 6 else None
    if level not in TIERS:
        return [(session.schema.ids.RECHARGE, Res(res=Res.FAILED))]
    db, number = session.store.db, session.character_number
    with db:
        if open_orders(db, number) >= MAX_OPEN_ORDERS:
            session.log("recharge refused: %d orders open" % MAX_OPEN_ORDERS)
            return [(session.schema.ids.RECHARGE, Res(res=Res.FAILED))]
        cursor = db.execute("INSERT INTO recharge_orders (number, level, money, created) VALUES (?, ?, ?, ?)",
                            (number, level, TIERS[level][0], clock.now()))
    order_id = "r%d" % cursor.lastrowid
    return [(session.schema.ids.RECHARGE, confirmed_later(session, Res(res=Res.OK, orderId=order_id,
                                                                      productId=product)))]


def open_orders(db, number):
    """The character's orders of money and of memberships that the store has not confirmed."""
    return sum(db.execute(query, (number,)).fetchone()[0] for query in (
        "SELECT COUNT(*) FROM recharge_orders WHERE number = ? AND paid = 0",
        "SELECT COUNT(*) FROM membership_orders WHERE number = ? AND paid = 0"))


def confirmed_later(session, reply):
    """The order's reply; the store's side confirms the order after the server's delay, when it has one."""
    delay = session.game.options.confirm_recharges
    if delay is not None:
        asyncio.get_running_loop().call_later(delay, confirm, session.game, reply.orderId)
    return reply


def confirm(game, order_id):
    """The store's word that an order is paid: credits it once and tells the character; False for no open order."""
    if order_id.startswith(membership.ORDER_PREFIX):
        return membership.confirm(game, order_id)
    db, schema = game.store.db, game.schema
    digits = order_id[1:] if order_id.startswith("r") else ""
    if not digits.isdigit():
        return False
    with db:
        row = db.execute("SELECT number, level, money FROM recharge_orders WHERE id = ? AND paid = 0",
                         (int(digits),)).fetchone()
        if row is None:
            return False
        number, level = row["number"], row["level"]
        first = level <= FIRST_RECHARGE_LEVELS and not _first_done(db, number, level)
        ever = bool(recharge_prizes.paid_times(db, number))
        _, first_times, extra = TIERS.get(level, (0, 0, 0))
        vip_before = exchange.vip_level(db, number)
        credit = row["money"] + (row["money"] * first_times if first else extra)
        db.execute("UPDATE recharge_orders SET paid = 1, paid_at = ? WHERE id = ?", (clock.now(), int(digits)))
        db.execute("UPDATE characters SET money = money + ? WHERE number = ?", (credit, number))
        character = game.store.character(number)
        vip_after = exchange.vip_level(db, number)
        prize_mails.vip_mails(db, number, vip_before, vip_after, clock.now())
    playing = game.sessions.of(number)
    if playing is not None:
        ok = schema.recharge.msg_rechargeOk(coins=credit, rechargeTime=clock.now())
        if first:
            ok.firstRechargeLevel = level
        playing.push(schema.ids.RECHARGE_OK, ok)
        playing.push(schema.ids.UPDATE_FORTUNE,
                     schema.login.msg_updateFortune(gold=character["gold"], money=character["money"], voucher=0,
                                                    rechargeTotalMoney=store_module.recharge_total(db, number)))
        if vip_after != vip_before:
            playing.push(schema.ids.UPDATE_VIP_LEVEL, schema.vip.msg_updateVipLevel(vipLevel=vip_after))
            playing.push(*prize_mails.mail_list(playing, None)[0])
        if not ever:
            playing.push(*activity_list.records(playing, None)[0])
    return True
