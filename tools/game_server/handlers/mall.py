"""The mall's goods bought for money within their limits, and goods sold for gold or, general cards, split.

The goods, their prices, limits and validities come from the shipped goods
table (res/dbc/goods_template.json). A purchase names a template the mall
sells (its SaleType has the money area) to the character's gender (its
NeedSex 0 or that gender), a validity its template allows and a count (above
1 only for permanent-only goods); it costs the discounted money price times
the count and is refused, changing nothing, past the template's limit (an
account's purchases, or the day's), with money short or a bag that cannot
take it. Its buy record is kept per character and template and pushed after
each purchase (BUY_GOODS_RECORDS). A VIP gift bag (a gift bag of gift type
3) is sold whatever its sale area, once, from the VIP level its data names
(its third property) on; a level gift bag (gift type 2) only from the
character level its second property names on.

A sale names an item of the character's bag and a count it holds: a
general card (second type 5010) splits into the general soul template,
so many per card by its quality; any other item gives its gold (a tenth
of the gold price a piece for permanent goods, 1 a piece for time-limited
ones).

A renewal names an item of the character's bag whose goods are time-limited
(not permanent-only) and a validity their template allows; it costs the
discounted money price, as the renewal dialog shows, and is refused,
changing nothing, for an item not the character's, a validity not allowed,
an item already renewed to permanent, or money short (LACK_MONEY). It adds
seven or thirty days to the item's validity (from now at its first renewal)
or makes it permanent; the reply names the item, the validity's start and
its days (none when permanent). No goods expire on this server.

The rubbish sale sells every rubbish item of the bag (second type 4011)
for a tenth of its gold price a piece, leaving the pieces in use. The
try-on purchase buys fashions on sale for the character's gender, at most
one of a kind, for the sum of their discounted money prices: all of them
or, refused (money short, a bag that cannot take them, a template the mall
does not sell as fashion), none; its reply names the bought templates, none
when refused.
"""


import time

from game_server import clock, inventory, tables
from game_server.handlers import exchange, fashion
from game_server.handlers.route import PLAYING, Route
from game_server.social_store import same_day

GENERAL_CARD, SOUL_TEMPLATE = 5010, 502001
# Souls one general card of a quality splits into.
SOULS_PER_CARD = {1: 1, 2: 2, 3: 3, 4: 5, 5: 10}
MONEY_AREA = 2
PERMANENT = 4
NO_LIMIT, ACCOUNT_LIMIT, DAILY_LIMIT = 0, 1, 2
# The most pieces one purchase may ask for.
MAX_COUNT = 999
RUBBISH = 4011
# The days a renewal adds, by its validity (pb.RenewType); PERMANENT makes the item permanent.
RENEWAL_DAYS = {1: 7, 2: 30}
GIFT_BAG, LEVEL_GIFT, VIP_GIFT = 4010, 2, 3


def routes(schema):
    ids, goods = schema.ids, schema.goods
    return {
        ids.BUY_GOODS_RECORDS: Route(None, PLAYING, None, buy_records),
        ids.BUY_GOODS: Route(goods.msg_buyGoodsReq, PLAYING,
                             lambda: goods.msg_buyGoodsRes(res=goods.msg_buyGoodsRes.FAILED), buy),
        ids.RENEW_ITEM: Route(goods.msg_renewItemReq, PLAYING,
                              lambda: goods.msg_renewItemRes(res=goods.msg_renewItemRes.FAILED), renew),
        ids.SELL_RUBBISH: Route(None, PLAYING, None, sell_rubbish),
        ids.TRY_FASHIONS: Route(goods.msg_tryFashions, PLAYING, goods.msg_tryFashions, buy_try_fashions),
    }


def templates():
    """The shipped goods templates by id."""
    return {row["TemplateId"]: row for row in tables.rows("goods_template.json")}


def discounted(price, percent):
    """The goods table's discount: price × percent / 100 for 1 to 100, the price for 0 or above, 0 below."""
    if percent < 0:
        return 0
    return price if percent == 0 or percent > 100 else price * percent // 100


def bought(db, number, template_id, limit_type, now):
    """The character's purchases of the template that count against its limit."""
    row = db.execute("SELECT count, last_buy FROM buy_records WHERE number = ? AND template_id = ?",
                     (number, template_id)).fetchone()
    if row is None:
        return 0
    return row["count"] if limit_type != DAILY_LIMIT or same_day(row["last_buy"], now) else 0


def buy_records(session, _):
    db, now, goods = session.store.db, clock.now(), session.schema.goods
    shipped = templates()
    reply = goods.msg_buyGoodsRecords()
    for row in db.execute("SELECT template_id FROM buy_records WHERE number = ? ORDER BY template_id",
                          (session.character_number,)).fetchall():
        template = shipped.get(row["template_id"])
        limit_type = template["BuyLimitType"] if template else NO_LIMIT
        reply.records.add(templateId=row["template_id"],
                          count=bought(db, session.character_number, row["template_id"], limit_type, now))
    return [(session.schema.ids.BUY_GOODS_RECORDS, reply)]


def _gift_of(template, kind):
    return template.get("SecondTypeId") == GIFT_BAG and template.get("Property1") == kind


def _vip_gift(template):
    return _gift_of(template, VIP_GIFT)


def _validity_allowed(template, renew_type, count):
    mask = template["BuyGoodsValidDaysLimit"]
    if mask == PERMANENT:
        return renew_type == PERMANENT and 1 <= count <= MAX_COUNT
    return count == 1 and renew_type in (1, 2, 4) and mask & renew_type != 0


def buy(session, request):
    Res = session.schema.goods.msg_buyGoodsRes
    template = templates().get(request.templateId)
    count = request.count if request.HasField("count") else 1
    if (template is None or not (template["SaleType"] & MONEY_AREA or _vip_gift(template))
            or not _validity_allowed(template, request.renewType, count)):
        return [(session.schema.ids.BUY_GOODS, Res(res=Res.FAILED))]
    res = _charge_and_give(session, template, count)
    replies = [(session.schema.ids.BUY_GOODS, Res(res=res))]
    return replies + (buy_records(session, None) if res == Res.OK else [])


def _charge_and_give(session, template, count):
    Res = session.schema.goods.msg_buyGoodsRes
    db, number, now = session.store.db, session.character_number, clock.now()
    price = discounted(template["MoneyPrice"], template["MoneyPriceAgio"]) * count
    limit_type, template_id = template["BuyLimitType"], template["TemplateId"]
    with db:
        done = bought(db, number, template_id, limit_type, now)
        if limit_type != NO_LIMIT and done + count > template["BuyLimitTimes"]:
            return Res.FAILED
        # A VIP gift is sold once: none bought before and one in this purchase.
        if _vip_gift(template) and (done + count > 1 or exchange.vip_level(db, number) < template.get("Property3", 0)):
            return Res.FAILED
        character = session.store.character(number)
        # The mall offers a character only the goods of its gender or of both.
        if template.get("NeedSex", fashion.ANY_GENDER) not in (fashion.ANY_GENDER, character["gender"]):
            return Res.FAILED
        if _gift_of(template, LEVEL_GIFT) and character["level"] < template.get("Property2", 0):
            return Res.FAILED
        if character["money"] < price:
            return Res.LACK_MONEY
        if not inventory.give(db, number, template_id, count):
            return Res.BAG_FULL
        db.execute("UPDATE characters SET money = money - ? WHERE number = ?", (price, number))
        db.execute("INSERT INTO buy_records (number, template_id, count, last_buy) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (number, template_id) DO UPDATE SET count = ?, last_buy = ?",
                   (number, template_id, count, now, done + count, now))
    return Res.OK


def _renewable(template, renew_type):
    mask = template["BuyGoodsValidDaysLimit"] if template else PERMANENT
    return mask != PERMANENT and renew_type in (1, 2, PERMANENT) and mask & renew_type != 0


def renew(session, request):
    Res = session.schema.goods.msg_renewItemRes
    db, number, now = session.store.db, session.character_number, clock.now()
    reply_id = session.schema.ids.RENEW_ITEM
    item = inventory.item_number(request.itemId)
    with db:
        row = db.execute("SELECT template_id FROM goods_items WHERE item = ? AND number = ?",
                         (item, number)).fetchone() if item is not None else None
        template = row and templates().get(row["template_id"])
        validity = db.execute("SELECT begin, days FROM goods_validity WHERE item = ?", (item,)).fetchone()
        if not _renewable(template, request.renewType) or (validity and validity["days"] is None):
            return [(reply_id, Res(res=Res.FAILED, itemId=request.itemId))]
        price = discounted(template["MoneyPrice"], template["MoneyPriceAgio"])
        if session.store.character(number)["money"] < price:
            return [(reply_id, Res(res=Res.LACK_MONEY, itemId=request.itemId))]
        begin, days = (validity["begin"], validity["days"]) if validity else (now, 0)
        days = None if request.renewType == PERMANENT else days + RENEWAL_DAYS[request.renewType]
        db.execute("INSERT INTO goods_validity (item, begin, days) VALUES (?, ?, ?) "
                   "ON CONFLICT (item) DO UPDATE SET days = ?", (item, begin, days, days))
        db.execute("UPDATE characters SET money = money - ? WHERE number = ?", (price, number))
    reply = Res(res=Res.OK, itemId=request.itemId,
                beginDate=time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(begin)))
    if days is not None:
        reply.validDays = days
    return [(reply_id, reply)]


def sale_gold(template):
    """What one piece sells for: a tenth of its gold price when permanent, else 1."""
    return template.get("GoldPrice", 0) // 10 if template.get("BuyGoodsValidDaysLimit") == PERMANENT else 1


def split_card(session, db, item, template, count):
    """Within the caller's transaction: splits count general cards of the item into souls by the card's quality.

    The reply to the sale; a refusal (no souls for it, a soul card, a bag
    that cannot hold the souls) changes nothing."""
    Res = session.schema.goods.msg_sellItemRes
    number, reply_id = session.character_number, session.schema.ids.SELL_ITEM
    souls = SOULS_PER_CARD.get(template.get("Quality", 0), 0) * count
    if template.get("TemplateId") == SOUL_TEMPLATE or souls == 0 or not inventory.take(db, number, item, count):
        return [(reply_id, Res(res=Res.FAILED))]
    if not inventory.give(db, number, SOUL_TEMPLATE, souls):
        db.rollback()
        return [(reply_id, Res(res=Res.BAG_FULL))]
    return [(reply_id, Res(res=Res.OK, sellGeneralCardOk=True))]


def sell_rubbish(session, _):
    db, number, shipped = session.store.db, session.character_number, templates()
    with db:
        gold = 0
        for row in db.execute("SELECT item, template_id, count FROM goods_items WHERE number = ?",
                              (number,)).fetchall():
            template = shipped.get(row["template_id"])
            pieces = row["count"] - inventory.used_of(db, row["item"])
            if template and template.get("SecondTypeId") == RUBBISH and pieces > 0:
                inventory.take(db, number, row["item"], pieces)
                gold += template.get("GoldPrice", 0) // 10 * pieces
        db.execute("UPDATE characters SET gold = gold + ? WHERE number = ?", (gold, number))
    return [(session.schema.ids.SELL_RUBBISH, None)]


def _try_on_offer(shipped, template_ids, gender):
    """The fashion templates of the list, or None when one is not a fashion on sale for the gender or two share a
    kind."""
    chosen = [shipped.get(template_id) for template_id in template_ids]
    if not chosen or any(template is None or not template["SaleType"] & MONEY_AREA
                         or template.get("SecondTypeId") not in fashion.SLOTS
                         or template.get("NeedSex", fashion.ANY_GENDER) not in (fashion.ANY_GENDER, gender)
                         for template in chosen):
        return None
    kinds = [template["SecondTypeId"] for template in chosen]
    return chosen if len(set(kinds)) == len(kinds) else None


def buy_try_fashions(session, request):
    goods, db, number = session.schema.goods, session.store.db, session.character_number
    refused = [(session.schema.ids.TRY_FASHIONS, goods.msg_tryFashions())]
    with db:
        chosen = _try_on_offer(templates(), list(request.templateIds), session.store.character(number)["gender"])
        if chosen is None:
            return refused
        price = sum(discounted(template["MoneyPrice"], template["MoneyPriceAgio"]) for template in chosen)
        if session.store.character(number)["money"] < price:
            return refused
        for template in chosen:
            if not inventory.give(db, number, template["TemplateId"], 1):
                db.rollback()
                return refused
        db.execute("UPDATE characters SET money = money - ? WHERE number = ?", (price, number))
    return [(session.schema.ids.TRY_FASHIONS, goods.msg_tryFashions(templateIds=request.templateIds))]
