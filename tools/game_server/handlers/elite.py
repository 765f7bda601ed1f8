"""The elite season: its week's generals, entries, score, honour and honour shop, and the live seal's entries.

The week's pool is four generals of each quality 5, 4, 3 and 2 from the
shipped general table (res/dbc/general_template.json), those of a quality
taken in template order from a place that moves on four each week (so a
quality with more than four generals changes weekly). The season is open
from OPEN_HOUR to CLOSE_HOUR (server time); an elite search (MATCH_PLAYER of
ELITE_MATCH_MODE) names four generals, slot i one of the pool's of quality
5 - i, the last of a quality only at the VIP level of LAST_GENERAL_VIP (the
client locks its cell below it). During the open hours it needs one of the
day's DAILY_ENTRIES left, and a pairing takes one from each player; outside
them the match is practice: no entry, no score, no honour. A match's result
(the battle family's) gives the winner WIN_SCORE and WIN_HONOUR and costs
the loser the score of its rank type (LOSS_SCORES, never below 0); the
result's award lines tell both.

The honour shop sells each item of HONOUR_SHOP (goods of the shipped goods
table) once per offer, for the character's stored honour, into the bag, in
one transaction. An offer lasts the server's clock hour: the next hour
brings every item for sale again, and so does a refresh bought for the
configuration's refresh price in honour.

The live seal's battles (LIVE) take one of the day's entries on a reported
win: LIVE_FREE_ENTRIES a day and those bought. Purchases are LIVE_PRICES
money each (the day's first, second), as many a day as the VIP level
allows (exchange.live_seal_purchases).
"""

import time

from game_server import clock, inventory, tables
from game_server.handlers import exchange
from game_server.handlers.route import PLAYING, Route
from game_server.pve_store import same_day

POOL_QUALITIES, POOL_PER_QUALITY = (5, 4, 3, 2), 4
LAST_GENERAL_VIP = {5: 7, 4: 5, 3: 3, 2: 1}  # the VIP level the last pool general of each quality needs
CHARACTER = 1  # the character's own template, not a general
OPEN_HOUR, CLOSE_HOUR = 19, 21
DAILY_ENTRIES = 5
LEVEL_OPEN_TITLE = "Elite battles"  # the level-open table's name of the season, which opens at its level
WIN_SCORE, WIN_HONOUR = 3, 10
# Per rank type 1-7: the highest score of the type (the last has none) and what a lost match costs.
RANK_TOP_SCORES = (30, 60, 90, 120, 150, 180)
LOSS_SCORES = (0, 2, 4, 6, 8, 10, 15)
HONOUR_SHOP = ((1, 200101, 2, 20), (2, 101001, 1, 50), (3, 300101, 1, 80), (4, 300201, 1, 80),
               (5, 103001, 1, 120), (6, 426001, 5, 30), (7, 502001, 1, 150))  # item id, template, count, honour
LIVE_FREE_ENTRIES = 2
LIVE_PRICES = (20, 40)
WEEK_SECONDS = 7 * 86400


def routes(schema):
    ids, match = schema.ids, schema.match
    return {
        ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS: Route(None, PLAYING, None, week_generals),
        ids.HONOUR_SHOP_ITEMS: Route(None, PLAYING, None, honour_shop),
        ids.RELOAD_HONOUR_SHOP: Route(None, PLAYING, None, honour_shop),
        ids.RELOAD_HONOUR_SHOP_USE_MONEY: Route(None, PLAYING, None, new_honour_offer),
        ids.BUY_HONOUR_SHOP_ITEM: Route(
            match.msg_buyHonourShopItemReq, PLAYING,
            lambda: match.msg_buyHonourShopItemRes(result=match.msg_buyHonourShopItemRes.FAILED), buy_honour_item),
        ids.BUY_LIVE_MODE_TIMES: Route(None, PLAYING, None, buy_live_entry),
    }


# ---- the week, the entries, the score ----

def pool(now):
    """The week's template ids by quality, {5: [...], 4: [...], 3: [...], 2: [...]}."""
    week = (now - clock.ZONE_OPENED) // WEEK_SECONDS
    by_quality = {}
    for row in sorted(tables.rows("general_template.json"), key=lambda r: r.get("TemplateId", 0)):
        template_id = row.get("TemplateId")
        if row.get("Quality") in POOL_QUALITIES and isinstance(template_id, int) and template_id != CHARACTER:
            by_quality.setdefault(row["Quality"], []).append(row["TemplateId"])
    chosen = {}
    for quality in POOL_QUALITIES:
        ids = by_quality.get(quality, [])
        start = week * POOL_PER_QUALITY % len(ids) if ids else 0
        chosen[quality] = (ids[start:] + ids[:start])[:POOL_PER_QUALITY]
    return chosen


def is_open(now):
    return OPEN_HOUR <= time.localtime(now).tm_hour < CLOSE_HOUR


def rank_type(score):
    return 1 + sum(1 for top in RANK_TOP_SCORES if score > top)


_NO_ROW = {"score": 0, "honour": 0, "entries_used": 0, "entries_last": 0}


def _row(db, number):
    """The character's figures; those of a character never seen when it has no row."""
    return db.execute("SELECT * FROM elite WHERE number = ?", (number,)).fetchone() or _NO_ROW


def score_of(db, number):
    """The character's elite score, as the other players see it."""
    return _row(db, number)["score"]


def _ensure(db, number):
    """Within the caller's transaction: the character's row, made on first use."""
    db.execute("INSERT OR IGNORE INTO elite (number) VALUES (?)", (number,))


def score(db, number):
    return _row(db, number)["score"]


def entries_left(db, number, now):
    row = _row(db, number)
    return DAILY_ENTRIES - (row["entries_used"] if same_day(row["entries_last"], now) else 0)


def search_refusal(db, number, generals, now):
    """Why an elite search of these generals (slot order) cannot be, or None."""
    week = pool(now)
    level = db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()["level"]
    if level < tables.level_open(LEVEL_OPEN_TITLE):
        return "elite battles open at level %d" % tables.level_open(LEVEL_OPEN_TITLE)
    if len(generals) != len(POOL_QUALITIES):
        return "%d generals named, not %d" % (len(generals), len(POOL_QUALITIES))
    vip = exchange.vip_level(db, number)
    for general, quality in zip(generals, POOL_QUALITIES):
        if general not in week[quality]:
            return "general %d is not of this week's quality-%d generals" % (general, quality)
        if week[quality].index(general) == POOL_PER_QUALITY - 1 and vip < LAST_GENERAL_VIP[quality]:
            return "general %d needs VIP level %d" % (general, LAST_GENERAL_VIP[quality])
    if is_open(now) and entries_left(db, number, now) < 1:
        return "no elite entry left today"
    return None


def paired(db, numbers, now):
    """A pairing takes an entry of each player during the open hours; True when the match counts."""
    if not is_open(now):
        return False
    with db:
        for number in numbers:
            _ensure(db, number)
            used = DAILY_ENTRIES - entries_left(db, number, now) + 1
            db.execute("UPDATE elite SET entries_used = ?, entries_last = ? WHERE number = ?", (used, now, number))
    return True


def award(db, outcomes):
    """Stores a counted match's outcomes, (character number, won) each, in one transaction; the (score
    change, honour won) of each."""
    awarded = []
    with db:
        for number, won in outcomes:
            _ensure(db, number)
            row = _row(db, number)
            delta = WIN_SCORE if won else -min(LOSS_SCORES[rank_type(row["score"]) - 1], row["score"])
            honour = WIN_HONOUR if won else 0
            db.execute("UPDATE elite SET score = score + ?, honour = honour + ? WHERE number = ?",
                       (delta, honour, number))
            awarded.append((delta, honour))
    return awarded


def ranked(db, limit):
    """(number, score) of the characters with an elite score, best first."""
    return [(row["number"], row["score"]) for row in db.execute(
        "SELECT number, score FROM elite WHERE score > 0 ORDER BY score DESC, number LIMIT ?", (limit,))]


def fill_record(record, db, number, now):
    """The season's and the live seal's fields of a character record (login.CharDef)."""
    row = _row(db, number)
    record.eliteMatchScore, record.honourValue = row["score"], row["honour"]
    # The day's counts are stamped now, so the client takes them as today's.
    record.dailyEliteMatchTimes, record.lastEliteMatchTime = entries_left(db, number, now), now
    bought, used = _live_counts(db, number, now)
    record.dailyLiveModeTimes, record.lastLiveModeTime = LIVE_FREE_ENTRIES + bought - used, now
    record.dailyBuyLiveModeTimes, record.lastBuyLiveModeTime = bought, now


def week_generals(session, _):
    week = pool(clock.now())
    reply = session.schema.match.msg_getThisWeekEliteMatchGeneralsRes(
        quality5Generals=week[5], quality4Generals=week[4], quality3Generals=week[3], quality2Generals=week[2])
    return [(session.schema.ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS, reply)]


# ---- the honour shop ----

class _Refused(Exception):
    pass


def _offer():
    goods = {row.get("TemplateId") for row in tables.rows("goods_template.json")}
    return [item for item in HONOUR_SHOP if item[1] in goods]


def _hour(now):
    return now // 3600


def _sold(db, number, now):
    return {row[0] for row in db.execute("SELECT item_id FROM elite_sold WHERE number = ? AND hour = ?",
                                         (number, _hour(now)))}


def honour_shop(session, _):
    db, number, now = session.store.db, session.character_number, clock.now()
    sold = _sold(db, number, now)
    reply = session.schema.match.msg_honourShopItemsRes()
    for item_id, template, count, honour in _offer():
        reply.items.add(itemId=item_id, templateId=template, count=count, needHonourValue=honour,
                        isSell=item_id in sold)
    return [(session.schema.ids.HONOUR_SHOP_ITEMS, reply)]


def _honour_message(session):
    honour = _row(session.store.db, session.character_number)["honour"]
    return session.schema.ids.UPDATE_HONOUR_VALUE, session.schema.match.msg_updateHonourValueRes(honourValue=honour)


def buy_honour_item(session, request):
    Res = session.schema.match.msg_buyHonourShopItemRes
    db, number, now = session.store.db, session.character_number, clock.now()
    item = {row[0]: row for row in _offer()}.get(request.shopItemId)
    try:
        with db:
            _ensure(db, number)
            if item is None or item[0] in _sold(db, number, now):
                raise _Refused(Res.ITEM_NOT_EXIST)
            if db.execute("UPDATE elite SET honour = honour - ? WHERE number = ? AND honour >= ?",
                          (item[3], number, item[3])).rowcount != 1:
                raise _Refused(Res.LACK_HONOUR_VALUE)
            if not inventory.give(db, number, item[1], item[2]):
                raise _Refused(Res.BAG_FULL)
            db.execute("INSERT INTO elite_sold (number, hour, item_id) VALUES (?, ?, ?)",
                       (number, _hour(now), item[0]))
    except _Refused as refusal:
        session.log("honour shop item %d refused (%d)" % (request.shopItemId, refusal.args[0]))
        return [(session.schema.ids.BUY_HONOUR_SHOP_ITEM, Res(result=refusal.args[0], shopItemId=request.shopItemId))]
    return [(session.schema.ids.BUY_HONOUR_SHOP_ITEM, Res(result=Res.SUCCEED, shopItemId=request.shopItemId)),
            _honour_message(session)]


def new_honour_offer(session, _):
    """Every item for sale again, for the refresh price in honour; without the honour the offer stays."""
    db, number, now = session.store.db, session.character_number, clock.now()
    price = tables.setting("rankSportsRefurbishScore", 20)
    with db:
        _ensure(db, number)
        if db.execute("UPDATE elite SET honour = honour - ? WHERE number = ? AND honour >= ?",
                      (price, number, price)).rowcount == 1:
            db.execute("DELETE FROM elite_sold WHERE number = ? AND hour = ?", (number, _hour(now)))
        else:
            session.log("honour shop refresh refused: honour short of %d" % price)
    return honour_shop(session, None) + [_honour_message(session)]


# ---- the live seal ----

def _live_counts(db, number, now):
    """(bought, used) of the day's live seal entries."""
    row = db.execute("SELECT * FROM live_seal_entries WHERE number = ?", (number,)).fetchone()
    if row is None:
        return 0, 0
    return (row["bought"] if same_day(row["bought_last"], now) else 0,
            row["used"] if same_day(row["used_last"], now) else 0)


def live_entries_left(db, number, now):
    bought, used = _live_counts(db, number, now)
    return LIVE_FREE_ENTRIES + bought - used


def live_entry_won(db, number, now):
    """Within the caller's transaction: a won live seal battle uses one of the day's entries; False (nothing
    changed) when none was left."""
    bought, used = _live_counts(db, number, now)
    if LIVE_FREE_ENTRIES + bought - used < 1:
        return False
    db.execute("INSERT INTO live_seal_entries (number, used, used_last) VALUES (?, 1, ?) "
               "ON CONFLICT (number) DO UPDATE SET used = ?, used_last = ?", (number, now, used + 1, now))
    return True


def buy_live_entry(session, _):
    Res = session.schema.pve.msg_buyLiveModeTimesRes
    db, number, now = session.store.db, session.character_number, clock.now()
    with db:
        bought, _ = _live_counts(db, number, now)
        if bought >= min(exchange.live_seal_purchases(exchange.vip_level(db, number)), len(LIVE_PRICES)):
            return [(session.schema.ids.BUY_LIVE_MODE_TIMES, Res(res=Res.EXCEED_BUY_TIMES_LIMIT))]
        price = LIVE_PRICES[bought]
        if db.execute("UPDATE characters SET money = money - ? WHERE number = ? AND money >= ?",
                      (price, number, price)).rowcount != 1:
            return [(session.schema.ids.BUY_LIVE_MODE_TIMES, Res(res=Res.FAILED))]
        db.execute("INSERT INTO live_seal_entries (number, bought, bought_last) VALUES (?, 1, ?) "
                   "ON CONFLICT (number) DO UPDATE SET bought = ?, bought_last = ?", (number, now, bought + 1, now))
    return [(session.schema.ids.BUY_LIVE_MODE_TIMES, Res(res=Res.OK))]
