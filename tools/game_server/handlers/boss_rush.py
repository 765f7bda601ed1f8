"""Boss rush: the run of maps 1 to 11 against the server's bosses, its boxes, resets and ticket shop.

A report of a battle's end may move the run one map on (a win) or keep
the boss's soldiers (a loss), never more, and only after the server took
the result of a boss-rush battle it started on the run's map
(battle_start), each result used once: a map out of step, a result the
server did not take, a negative or oversized count is refused. A won map leaves one box, pushed at once and
opened for tickets; tickets buy the shop's goods, each once. A run's start
may name the soldier it fights with: one the character holds (soldiers.py),
else the start is refused with an empty reply and nothing stored.
"""


from game_server import clock, pve_store, soldiers
from game_server.handlers.route import PLAYING, Route

LAST_MAP = 11
MAX_BOSS_SOLDIERS = 100000
BOX_TICKETS = 5
DAILY_RESETS = 1
SHOP_GOODS = ((1, 200101, 1, 4), (2, 101001, 1, 6), (3, 200101, 5, 15))  # id, template, count, tickets


def routes(schema):
    ids, mode = schema.ids, schema.battle_mode
    return {
        ids.GET_BOSS_RUSH_MODE_STATUS: Route(None, PLAYING, None, status),
        ids.UPDATE_BOSS_RUSH_CITY_SOLDIERS: Route(mode.msg_UpdateBossRushCitySoldiersReq, PLAYING, None, battle_end),
        ids.RESET_BOSS_RUSH_MODE: Route(
            None, PLAYING, lambda: mode.msg_ResetBossRushModeRes(result=mode.msg_ResetBossRushModeRes.FAILED), reset),
        ids.GAIN_BOSS_RUSH_BOX_AWARD: Route(
            None, PLAYING, lambda: mode.msg_GainBossRushBoxAwardRes(result=mode.msg_GainBossRushBoxAwardRes.FAILED),
            open_box),
        ids.START_BOSS_RUSH_MODE: Route(mode.msg_StartBossRushModeReq, PLAYING, None, start),
        ids.BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH: Route(mode.msg_BossRushShopGoodsListRefurbishReq, PLAYING, None,
                                                       shop),
        ids.BUY_BOSS_RUSH_SHOP_GOODS: Route(
            mode.msg_BuyBossRushShopGoodsReq, PLAYING,
            lambda: mode.msg_BuyBossRushShopGoodsRes(result=mode.msg_BuyBossRushShopGoodsRes.FAILED), buy),
    }


def _run(session):
    """The character's run (made on first use), over the store's connection."""
    store = session.store
    with store.db:
        store.db.execute("INSERT OR IGNORE INTO boss_rush (number) VALUES (?)", (session.character_number,))
    return store.db.execute("SELECT * FROM boss_rush WHERE number = ?", (session.character_number,)).fetchone()


def _update(session, **values):
    columns = {"map": "map", "boss_soldiers": "boss_soldiers", "soldier_id": "soldier_id", "box": "box",
               "tickets": "tickets"}
    assignments = ", ".join("%s = ?" % columns[name] for name in values)
    with session.store.db:
        session.store.db.execute("UPDATE boss_rush SET %s WHERE number = ?" % assignments,
                                 tuple(values.values()) + (session.character_number,))


def _box(reply):
    reply.awardList.add(bossRushTicket=BOX_TICKETS)


def status(session, _):
    mode = session.schema.battle_mode
    run = _run(session)
    reply = mode.msg_GetBossRushModeStatusRes(curWarSoldierId=run["soldier_id"], curWarMap=run["map"],
                                              curWarMapBossSoldiers=run["boss_soldiers"])
    if run["box"]:
        _box(reply)
    return [(session.schema.ids.GET_BOSS_RUSH_MODE_STATUS, reply)]


def current_map(session):
    """The map the character's run fights next."""
    return _run(session)["map"]


def _claim_result(session, run_map, won):
    """Marks the latest unused reported boss-rush battle on run_map with that outcome used; False when none."""
    battle = session.schema.battle
    results = (battle.WIN,) if won else (battle.LOST, battle.DRAW)
    db = session.store.db
    with db:
        cursor = db.execute(
            "UPDATE battles SET claimed = 1 WHERE battle_id = (SELECT battle_id FROM battles WHERE number = ? "
            "AND mode = ? AND section = ? AND claimed = 0 AND result IN (%s) ORDER BY battle_id DESC LIMIT 1)"
            % ", ".join("?" * len(results)), (session.character_number, battle.BOSS_RUSH, run_map) + results)
    return cursor.rowcount == 1


def battle_end(session, request):
    run = _run(session)
    # One transaction: the result used and the run moved (_update commits both).
    with session.store.db:
        won = request.curWarMap == min(run["map"] + 1, LAST_MAP) and request.curWarMapBossSoldiers == 0 \
            and not run["box"] and _claim_result(session, run["map"], True)
        lost = not won and request.curWarMap == run["map"] and \
            0 <= request.curWarMapBossSoldiers <= MAX_BOSS_SOLDIERS and _claim_result(session, run["map"], False)
        if won:
            _update(session, map=request.curWarMap, boss_soldiers=0, box=1)
        elif lost:
            _update(session, boss_soldiers=request.curWarMapBossSoldiers)
    if won:
        reply = session.schema.battle_mode.msg_NotifyBossRushBoxAwardRes()
        _box(reply)
        return [(session.schema.ids.NOTIFY_BOSS_RUSH_BOX_AWARD, reply)]
    # The client awaits no answer to a report.
    return []


def reset(session, _):
    Res = session.schema.battle_mode.msg_ResetBossRushModeRes
    store = pve_store.of(session.store)
    _run(session)
    if store.buy_entry(session.character_number, "boss_rush_reset", 0, DAILY_RESETS, clock.now()) != "ok":
        return [(session.schema.ids.RESET_BOSS_RUSH_MODE, Res(result=Res.COUNT_LIMIT))]
    _update(session, map=1, boss_soldiers=0, box=0)
    return [(session.schema.ids.RESET_BOSS_RUSH_MODE, Res(result=Res.SUCCEED))]


def open_box(session, _):
    Res = session.schema.battle_mode.msg_GainBossRushBoxAwardRes
    run = _run(session)
    if not run["box"]:
        return [(session.schema.ids.GAIN_BOSS_RUSH_BOX_AWARD, Res(result=Res.FAILED))]
    _update(session, box=0, tickets=run["tickets"] + BOX_TICKETS)
    return [(session.schema.ids.GAIN_BOSS_RUSH_BOX_AWARD, Res(result=Res.SUCCEED))]


def start(session, request):
    mode, battle = session.schema.battle_mode, session.schema.battle
    run = _run(session)
    if request.HasField("soldierId"):
        with session.store.db:
            owned = soldiers.kind_of(session.store.db, session.character_number, request.soldierId) is not None
        if not owned:
            # An empty reply: the client's wait ends and its parse failure is logged; the run stays as it was.
            return [(session.schema.ids.START_BOSS_RUSH_MODE, None)]
        _update(session, soldier_id=request.soldierId)
    boss = battle.BattlePlayerDef(charId="boss%d" % run["map"], charName="Boss %d" % run["map"],
                                  level=10 * run["map"], sex=1, vip=0, team=2, warSoldierTemplateId=10001)
    return [(session.schema.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeRes(enemy=boss))]


def _sold(session):
    return {row[0] for row in session.store.db.execute(
        "SELECT goods_id FROM boss_rush_sold WHERE number = ?", (session.character_number,))}


def shop(session, _):
    mode = session.schema.battle_mode
    _run(session)
    sold = _sold(session)
    reply = mode.msg_BossRushShopGoodsListRefurbishRes()
    for goods_id, template, count, tickets in SHOP_GOODS:
        reply.shopGoods.add(goodsId=goods_id, goodsTemplateId=template, goodsCount=count, needBossRushTicket=tickets,
                            isSell=goods_id in sold)
    return [(session.schema.ids.BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH, reply)]


def buy(session, request):
    Res = session.schema.battle_mode.msg_BuyBossRushShopGoodsRes
    reply_id = session.schema.ids.BUY_BOSS_RUSH_SHOP_GOODS
    run = _run(session)
    goods = {row[0]: row for row in SHOP_GOODS}.get(request.goodsId)
    if goods is None or request.goodsId in _sold(session):
        return [(reply_id, Res(result=Res.FAILED, goodsId=request.goodsId))]
    if run["tickets"] < goods[3]:
        return [(reply_id, Res(result=Res.LACK_TICKET, goodsId=request.goodsId))]
    with session.store.db:
        session.store.db.execute("INSERT INTO boss_rush_sold (number, goods_id) VALUES (?, ?)",
                                 (session.character_number, request.goodsId))
        session.store.db.execute("UPDATE boss_rush SET tickets = tickets - ? WHERE number = ?",
                                 (goods[3], session.character_number))
    return [(reply_id, Res(result=Res.SUCCEED, goodsId=request.goodsId))]
