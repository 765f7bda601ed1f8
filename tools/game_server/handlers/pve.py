"""The single-player chapters: records, sweeps, battle resets, entries, star prizes and the star shop.

The sections and star prizes are the client's own tables (res/dbc). A
request names sections and goods by number only; each is looked up in those
tables or in the character's records, and a number that names nothing, a
section not passed, a price that is not the offer's, a count out of range or
action power short of the runs' (section_cost each) is refused. Prices are
the server's; the client's copy of them only picks the item.
"""

from game_server import clock, inventory, pve_store, store as store_module, tables
from game_server.handlers import exchange
from game_server.handlers.route import PLAYING, Route

MAX_SWEEPS = 10
MULTI_SWEEP_VIP, MULTI_SWEEP_LEVEL = 5, 25  # more than one run at once needs either
SWEEP_VOUCHER = 426001  # the goods one sweep run uses up
SWEEP_STARS = 3  # a normal section sweeps once won with this many stars
RESET_PRICES = (20, 50, 100)  # money for the day's first, second and third reset
RESET_VIP_LEVELS = (0, 5, 10)  # the VIP level each of them needs
SHOP_TIERS = ((1, 0), (2, 30), (3, 60))  # (level, stars needed)
SHOP_RELOAD_PRICE = 20
SHOP_GOODS = ((200101, 1, 50, 0), (101001, 1, 0, 10), (200101, 5, 200, 0))  # template, count, gold, money
CORPSE_CHAPTER = 201
CORPSE_PRICES = (20, 30, 40)  # money for the day's first, second and third bought entry; (n + 1) x 40 after
# The story's chapters are numbered below it; the newcomer's, the modes' and the tower's from it.
FIRST_SPECIAL_CHAPTER = 100
STORY_COST, ELITE_COST = 6, 12  # action power a battle of a chapter's section costs, and of an elite one
ELITE_SECTIONS = 100  # the sections above it are a chapter's elite ones
MYSTERY_ENDING_CHAPTER = 101  # a started battle of a chapter from it on ends an open mystery award battle


MAPS = {row["MapId"]: row for row in tables.rows("pve_map.json") if isinstance(row.get("MapId"), int)}
SECTIONS = {(row["Chapter"], row["Section"]): row for row in MAPS.values()}
STAR_PRIZES = {row["PrizeId"]: row for row in tables.rows("pve_star_prize.json")}


def section_cost(chapter, section):
    """The action power a battle or sweep run of a section costs: none outside the story's chapters."""
    if chapter >= FIRST_SPECIAL_CHAPTER:
        return 0
    return ELITE_COST if section > ELITE_SECTIONS else STORY_COST


def _last_normal_section(chapter):
    return max((s for c, s in SECTIONS if c == chapter and s <= ELITE_SECTIONS), default=0)


def section_locked(session, chapter, section):
    """Why a story chapter's section cannot be played yet, or None: the chapter map's locks (enough stars
    for the section, the section before it passed; an elite section also needs its normal one, the
    chapter's last normal one and the previous chapter's elite one of that number passed). In the chapters
    above 100 the sections from 100 and from 200 need the VIP levels of the game configuration; their modes
    have gates of their own (start_gates)."""
    store, number = _store(session), session.character_number

    def passed(c, s):
        return store.passed(number, c, s) is not None

    if store.stars(number) < SECTIONS[(chapter, section)].get("EnterStarLimit", 0):
        return "too few stars"
    if chapter > FIRST_SPECIAL_CHAPTER:
        return _vip_lock(session, section)
    if chapter == FIRST_SPECIAL_CHAPTER or section > 3 * ELITE_SECTIONS:
        return None
    last = _last_normal_section(chapter)
    if section == 1:
        open_ = chapter == 1 or (store.newest_section(number, chapter - 1) or 0) >= _last_normal_section(chapter - 1)
    elif section <= ELITE_SECTIONS:
        open_ = passed(chapter, section - 1)
    elif section <= 2 * ELITE_SECTIONS:
        open_ = (passed(chapter, section % ELITE_SECTIONS) and passed(chapter, last)
                 and (chapter == 1 or passed(chapter - 1, last + ELITE_SECTIONS))
                 and (section % ELITE_SECTIONS <= 1 or passed(chapter, section - 1)))
    else:
        open_ = passed(chapter, section % ELITE_SECTIONS + ELITE_SECTIONS)
    return None if open_ else "the section is locked"


def _vip_lock(session, section):
    """Why the VIP level keeps a special chapter's section from 100 locked, or None."""
    for first, key, default in ((2 * ELITE_SECTIONS, "mysteryAward3StarLimitVip", 6),
                                (ELITE_SECTIONS, "mysteryAward2StarLimitVip", 3)):
        if section >= first:
            needed = tables.setting(key, default)
            vip = exchange.vip_level(session.store.db, session.character_number)
            return None if vip >= needed else "the section needs VIP level %d" % needed
    return None


def routes(schema):
    ids, pve, battle = schema.ids, schema.pve, schema.battle
    return {
        ids.PVE_PASS_RECORDS: Route(None, PLAYING, None, pass_records),
        ids.PVE_BATTLE_RECORDS: Route(None, PLAYING, None, battle_records),
        ids.REQUEST_FRIEND_PASS_RECORDS: Route(pve.msg_requestFriendPassRecordsReq, PLAYING, None, friend_records),
        ids.START_BATTLEFIELD_RAIDS: Route(
            battle.msg_StartBattlefieldRaidsReq, PLAYING,
            lambda: battle.msg_StartBattlefieldRaidsRes(result=battle.msg_StartBattlefieldRaidsRes.FAILED), sweep),
        ids.RESET_PVE_BATTLE_TIMES: Route(
            pve.msg_resetPveBattleTimesReq, PLAYING,
            lambda: pve.msg_resetPveBattleTimesRes(res=pve.msg_resetPveBattleTimesRes.FAILED), reset_battles),
        ids.BUY_CORPSE_BATTLE_TIMES: Route(None, PLAYING, None, buy_corpse_entry),
        ids.GAIN_PVE_STAR_PRIZE: Route(
            pve.msg_gainPveStarPrizeReq, PLAYING,
            lambda: pve.msg_gainPveStarPrizeRes(result=pve.msg_gainPveStarPrizeRes.FAILED), gain_star_prize),
        ids.PVE_SHOP_CONFIGS: Route(None, PLAYING, None, shop_configs),
        ids.PVE_SHOP_ITEMS: Route(None, PLAYING, None, shop_items),
        ids.BUY_PVE_SHOP_ITEMS: Route(
            pve.msg_buyPveShopItemsReq, PLAYING,
            lambda: pve.msg_buyPveShopItemsRes(res=pve.msg_buyPveShopItemsRes.FAILED), buy_shop_item),
        ids.RELOAD_PVE_SHOP_USE_MONEY: Route(None, PLAYING, None, reload_shop_for_money),
        ids.RELOAD_PVE_SHOP: Route(None, PLAYING, None, shop_items),
    }


def _store(session):
    return pve_store.of(session.store)


def pass_records(session, _):
    pve = session.schema.pve
    reply = pve.msg_pvePassRecords()
    for row in _store(session).passes(session.character_number):
        reply.records.add(mapId=row["map_id"], chapter=row["chapter"], section=row["section"], times=row["times"],
                          starCount=row["stars"])
    return [(session.schema.ids.PVE_PASS_RECORDS, reply)]


def battle_records(session, _):
    pve = session.schema.pve
    reply = pve.msg_pveBattleRecords()
    for row in _store(session).battles(session.character_number):
        reply.records.add(mapId=row["map_id"], chapter=row["chapter"], section=row["section"],
                          todayBattleTimes=row["battles"], lastBattleTime=row["last_battle"],
                          todayResetTimes=row["resets"], lastResetTime=row["last_reset"])
    return [(session.schema.ids.PVE_BATTLE_RECORDS, reply)]


def friend_records(session, request):
    """Where each friend stands in the chapter: the newest normal section passed there; friends who passed none
    of it are left out."""
    reply = session.schema.pve.msg_requestFriendPassRecordsRes()
    store = _store(session)
    for number in session.social.friends(session.character_number):
        section = store.newest_section(number, request.chapter)
        friend = session.store.character(number)
        if section is None or friend is None:
            continue
        reply.records.add(uid=store_module.char_id(number), name=friend["name"], sex=friend["gender"], pic="",
                          chapter=request.chapter, section=section)
    return [(session.schema.ids.REQUEST_FRIEND_PASS_RECORDS, reply)]


def award_goods(section):
    """The template ids of a section's award goods, in the table's order."""
    return [int(part) for part in str(section.get("AwardGoods", "")).split(",") if part.strip().isdigit()]


def _run_goods(section, run):
    """The goods one sweep run of the section wins: the next of its award goods in turn (none without any)."""
    goods = award_goods(section)
    return goods[run % len(goods)] if goods else 0


def _may_run_several(session):
    character = session.character()
    return (character["level"] >= MULTI_SWEEP_LEVEL
            or exchange.vip_level(session.store.db, session.character_number) >= MULTI_SWEEP_VIP)


def _may_sweep(session, request, now):
    """The section of a sweep request, or None: a section of the story's chapters (the instance modes keep
    their own entries, the tower its mop-up), won (a normal one with three stars), with the runs within the
    day's battles left, several runs only for the VIP or level that allows them."""
    store, number = _store(session), session.character_number
    section = SECTIONS.get((request.chapter, request.section))
    if (section is None or request.chapter >= FIRST_SPECIAL_CHAPTER
            or not 1 <= request.totalCount <= MAX_SWEEPS):
        return None
    if request.totalCount > 1 and not _may_run_several(session):
        return None
    passed = store.passed(number, request.chapter, request.section)
    if passed is None or (request.section < ELITE_SECTIONS and passed["stars"] < SWEEP_STARS):
        return None
    limit = section.get("DailyMaxJoinCount", 0)
    if limit > 0 and store.today_battles(number, request.chapter, request.section, now) + request.totalCount > limit:
        return None
    return section


def sweep(session, request):
    """Runs a won section totalCount times: a sweep voucher and the section's action power a run, each run's gold,
    experience, prestige and one of its goods (into the bag), all in one transaction; in the reply a run's entry
    of gold and experience, then its goods' entry when it drops some."""
    Res = session.schema.battle.msg_StartBattlefieldRaidsRes
    reply_id = session.schema.ids.START_BATTLEFIELD_RAIDS
    store, number, now = _store(session), session.character_number, clock.now()
    section = _may_sweep(session, request, now)
    if section is None:
        return [(reply_id, Res(result=Res.FAILED))]
    runs = request.totalCount
    gold, exp, prestige = section.get("AwardGold", 0), section.get("AwardExp", 0), section.get("AwardPrestige", 0)
    dropping = session.game.options.sweep_goods_runs
    goods = [_run_goods(section, run) if dropping is None or run < dropping else 0 for run in range(runs)]
    db = session.store.db
    with db:
        if not inventory.take_template(db, number, SWEEP_VOUCHER, runs):
            return [(reply_id, Res(result=Res.FAILED))]
        if not store.take_section(number, section["MapId"], request.chapter, request.section, runs,
                                  section_cost(request.chapter, request.section) * runs, now, gold * runs, exp * runs,
                                  prestige * runs):
            db.rollback()
            return [(reply_id, Res(result=Res.FAILED))]
        for template in goods:
            if template and not inventory.give(db, number, template, 1):
                db.rollback()
                return [(reply_id, Res(result=Res.BAG_FULL))]
    reply = Res(result=Res.SUCCEED, totalCount=runs)
    for template in goods:
        award = reply.awardList.add(gold=gold, experience=exp)
        if prestige:
            award.prestige = prestige
        if template:
            reply.awardList.add(goodsTemplateId=template, goodsCount=1)
    return [(reply_id, reply)]


def reset_battles(session, request):
    Res = session.schema.pve.msg_resetPveBattleTimesRes
    reply_id = session.schema.ids.RESET_PVE_BATTLE_TIMES
    store, number, now = _store(session), session.character_number, clock.now()
    section = MAPS.get(request.mapId)
    if section is None or store.battle(number, section["Chapter"], section["Section"]) is None:
        return [(reply_id, Res(res=Res.FAILED, mapId=request.mapId))]
    resets = store.today_resets(number, section["Chapter"], section["Section"], now)
    allowed = (_battles_used_up(store, number, section, now) and resets < len(RESET_PRICES)
               and exchange.vip_level(session.store.db, number) >= RESET_VIP_LEVELS[resets])
    if not allowed or not store.reset_battles(number, section["Chapter"], section["Section"], RESET_PRICES[resets],
                                              now):
        return [(reply_id, Res(res=Res.FAILED, mapId=request.mapId))]
    return [(reply_id, Res(res=Res.OK, mapId=request.mapId))]


def _battles_used_up(store, number, section, now):
    """Whether the section has a daily limit and today's battles reached it: only then is a reset sold."""
    limit = section.get("DailyMaxJoinCount", 0)
    return limit > 0 and store.today_battles(number, section["Chapter"], section["Section"], now) >= limit


def corpse_price(bought):
    """The money of the day's next corpse-mode entry after `bought` of them."""
    return CORPSE_PRICES[bought] if bought < len(CORPSE_PRICES) else (bought + 1) * 40


def corpse_entries(session):
    """(corpse-mode battles left today, entries bought today): the day's free ones of the game configuration and
    those bought, less the battles won (only a won battle uses an entry)."""
    store, number, now = _store(session), session.character_number, clock.now()
    bought = store.bought_today(number, "corpse", now)
    left = tables.setting("dailyTotalCorpseBattleCounts", 2) + bought - store.bought_today(number, "corpse_won", now)
    return max(0, left), bought


def corpse_won(session):
    """Within the caller's transaction: a won corpse-mode battle uses one of the day's entries."""
    _store(session).add_today(session.character_number, "corpse_won", clock.now())


def fill_record(record, session):
    """The corpse mode's and the mystery award battle's fields of a character record (login.CharDef)."""
    record.remainCorpseBattleTimes, record.buyCorpseBattleTimes = corpse_entries(session)
    character = session.character()
    record.activationMysteryAwardBattleTime = character["mystery_activated"]
    record.enterMysteryAwardBattleTime = character["mystery_entered"]


def activate_mystery_battle(session):
    """Within the caller's transaction: the mystery award battle opens now, for an hour or until a battle of a
    chapter from MYSTERY_ENDING_CHAPTER on starts; its push."""
    now = clock.now()
    session.store.db.execute("UPDATE characters SET mystery_activated = ? WHERE number = ?",
                             (now, session.character_number))
    push = session.schema.pve.msg_ActivationMysteryAwardBattleRes(activationTime=now)
    return [(session.schema.ids.ACTIVATION_MYSTERY_AWARD_BATTLE, push)]


def story_started(db, number, chapter):
    """Within the caller's transaction: a story battle of the chapter starts; one from MYSTERY_ENDING_CHAPTER on
    ends an open mystery award battle, as the client's record does."""
    if chapter >= MYSTERY_ENDING_CHAPTER:
        db.execute("UPDATE characters SET mystery_entered = ? WHERE number = ?", (clock.now(), number))


def buy_corpse_entry(session, _):
    """One more corpse-mode entry of the day for money, within the VIP level's purchases a day."""
    Res = session.schema.pve.msg_buyCorpseBattleTimesRes
    bought = corpse_entries(session)[1]
    limit = exchange.corpse_buys(exchange.vip_level(session.store.db, session.character_number))
    outcome = _store(session).buy_entry(session.character_number, "corpse", corpse_price(bought), limit, clock.now())
    result = {"ok": Res.SUCCEED, "limit": Res.BUY_COUNT_LIMIT, "money": Res.LACK_MONEY}[outcome]
    return [(session.schema.ids.BUY_CORPSE_BATTLE_TIMES, Res(result=result))]


def _prize_goods(prize):
    """The (template, count) goods of a star prize's row."""
    pairs = ((prize.get("PrizeGoods%d" % n, 0), prize.get("PrizeGoods%dCount" % n, 0)) for n in range(1, 5))
    return [(template, count) for template, count in pairs if template > 0 and count > 0]


def gain_star_prize(session, request):
    Res = session.schema.pve.msg_gainPveStarPrizeRes
    reply_id = session.schema.ids.GAIN_PVE_STAR_PRIZE
    store, number = _store(session), session.character_number
    prize = STAR_PRIZES.get(request.prizeId)
    if (prize is None or store.stars(number, prize.get("Chapter", 0)) < prize.get("NeedStar", 0)
            or not store.gain_prize(number, request.prizeId, prize.get("PrizeGold", 0), prize.get("PrizeMoney", 0),
                                    _prize_goods(prize))):
        return [(reply_id, Res(result=Res.FAILED, prizeId=request.prizeId))]
    return [(reply_id, Res(result=Res.SUCCEED, prizeId=request.prizeId))]


def shop_configs(session, _):
    pve = session.schema.pve
    reply = pve.msg_pveShopConfigs(reloadNeedMoney=SHOP_RELOAD_PRICE)
    for level, stars in SHOP_TIERS:
        templates = [goods[0] for goods in SHOP_GOODS[:level]] + [0] * 6
        previews = {"templateId%d" % (i + 1): templates[i] for i in range(6)}
        reply.configs.add(level=level, needStarCount=stars, **previews)
    return [(session.schema.ids.PVE_SHOP_CONFIGS, reply)]


def _offer(session):
    """The goods the character's star level opens: the first `level` of SHOP_GOODS."""
    stars = _store(session).stars(session.character_number)
    level = max(tier for tier, need in SHOP_TIERS if need <= stars)
    return SHOP_GOODS[:level]


def _items_reply(session):
    pve = session.schema.pve
    reply = pve.msg_pveShopItems()
    for row in _store(session).shop_items(session.character_number):
        reply.items.add(templateId=row["template_id"], count=row["count"], goldPrice=row["gold_price"],
                        moneyPrice=row["money_price"], isSell=bool(row["sold"]))
    return [(session.schema.ids.PVE_SHOP_ITEMS, reply)]


def _hour():
    return clock.now() // 3600


def shop_items(session, _):
    """The offer, which is new once its hour has turned (also the free hourly refresh's answer); within the
    hour it stays, its sold items sold, as the honour shop keeps them."""
    store, hour = _store(session), _hour()
    if store.shop_hour(session.character_number) != hour:
        store.replace_shop_items(session.character_number, _offer(session), hour)
    return _items_reply(session)


def reload_shop_for_money(session, _):
    if not _store(session).replace_shop_items(session.character_number, _offer(session), _hour(),
                                              SHOP_RELOAD_PRICE):
        # Short of money: the offer stays, and the client hears nothing new.
        return []
    return _items_reply(session)


def buy_shop_item(session, request):
    Res = session.schema.pve.msg_buyPveShopItemsRes
    reply_id = session.schema.ids.BUY_PVE_SHOP_ITEMS
    store, number = _store(session), session.character_number
    slot = None
    for row in store.shop_items(number):
        gold_named = request.HasField("goldPrice") and row["gold_price"] > 0 and request.goldPrice == row["gold_price"]
        money_named = (request.HasField("moneyPrice") and row["money_price"] > 0
                       and request.moneyPrice == row["money_price"])
        if (not row["sold"] and row["template_id"] == request.templateId and row["count"] == request.count
                and (gold_named or money_named)):
            slot = row
            break
    if slot is None:
        return [(reply_id, Res(res=Res.FAILED, templateId=request.templateId, count=request.count))]
    outcome = store.buy_shop_item(number, slot["slot"])
    res = {"ok": Res.OK, "gone": Res.FAILED, "gold": Res.LACK_GOLD, "money": Res.LACK_MONEY,
           "full": Res.BAG_FULL}[outcome]
    reply = Res(res=res, templateId=slot["template_id"], count=slot["count"])
    if slot["gold_price"] > 0:
        reply.goldPrice = slot["gold_price"]
    else:
        reply.moneyPrice = slot["money_price"]
    return [(reply_id, reply)]
