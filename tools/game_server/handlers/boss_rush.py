"""Boss rush: the run of maps 1 to 11 against the server's bosses, its boxes, resets and ticket shop.

A boss-rush battle starts on the run's map (battle_start) while the run
is not over, no box waits and the map is the table's (start_refusal), and
is paid from the server's replay of it (rush_replay): a win moves the run one map on
(no further than the last) and leaves one box, pushed with the result and
opened for tickets; a loss keeps the soldiers the replay left in the boss's
city, which the map's next battle starts it with. The client's own report
of the soldiers it carries (UPDATE_BOSS_RUSH_CITY_SOLDIERS) changes
nothing. Each start counts one battle for the run's soldier, which weakens
it in the run's later battles (the status's records); a reset starts the
run, and those counts, again, and gives up a battle of the run begun and
not reported (its report is refused). Tickets buy the shop's goods, each
once, into the bag in the purchase's transaction (a bag that cannot take
them refuses it, BAG_FULL, nothing charged). A run's start may name the
soldier it fights with: one the character holds (soldiers.py), else the
start is refused with an empty reply and nothing stored.
"""


from game_server import clock, inventory, pve_store, replay, soldiers, store as store_module, tables
from game_server.handlers import exchange
from game_server.handlers.route import PLAYING, Route

LAST_MAP = 11  # where the run stands once all its ten cities are beaten
MAX_BOSS_SOLDIERS = 100000
BOX_TICKETS = 5
BOSS_SOLDIER = 10001
# Resets a day, one more from the VIP level named: the client counts the resets left from the same settings.
DAILY_RESETS = tables.setting("bossRushDailyResetCount", 1)
EXTRA_RESET_VIP = tables.setting("bossRushExtraResetVipLevel", 6)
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


def _soldier_battles(db, number):
    return db.execute("SELECT soldier_id, battles FROM boss_rush_soldiers WHERE number = ? ORDER BY soldier_id",
                      (number,)).fetchall()


def status(session, _):
    mode = session.schema.battle_mode
    run = _run(session)
    reply = mode.msg_GetBossRushModeStatusRes(curWarSoldierId=run["soldier_id"], curWarMap=run["map"],
                                              curWarMapBossSoldiers=run["boss_soldiers"])
    for row in _soldier_battles(session.store.db, session.character_number):
        reply.records.add(soldierId=row["soldier_id"], warCount=row["battles"])
    if run["box"]:
        _box(reply)
    return [(session.schema.ids.GET_BOSS_RUSH_MODE_STATUS, reply)]


def start_refusal(session, maps):
    """Why a boss-rush battle cannot start on the run as it stands (read alone: a refusal changes nothing), or
    None: the run is over once every city is beaten, a won map's box waits to be opened first, and a map has to
    be one of the boss-rush table's (maps, the map numbers the table holds)."""
    run = session.store.db.execute("SELECT map, box FROM boss_rush WHERE number = ?",
                                   (session.character_number,)).fetchone()
    run_map, box = (run["map"], run["box"]) if run is not None else (1, 0)
    if run_map >= LAST_MAP:
        return "the boss rush's run is over"
    if box:
        return "the boss rush's box waits to be opened"
    return None if run_map in maps else "no boss-rush map %d" % run_map


def current_map(session):
    """The map the character's run fights next."""
    return _run(session)["map"]


def boss(session, run_map):
    """The boss (a BattlePlayerDef) of the run's map, as the run's start hands it out and its battle is fought
    against."""
    return session.schema.battle.BattlePlayerDef(charId="boss%d" % run_map, charName="Boss %d" % run_map,
                                                 level=10 * run_map, sex=1, vip=0, team=2,
                                                 warSoldierTemplateId=BOSS_SOLDIER)


def battle_started(db, number):
    """Within the caller's transaction: a boss-rush battle started with the run's soldier; (the run's map, the
    soldiers its boss city keeps, the battles the soldier fought before this one)."""
    db.execute("INSERT OR IGNORE INTO boss_rush (number) VALUES (?)", (number,))
    run = db.execute("SELECT * FROM boss_rush WHERE number = ?", (number,)).fetchone()
    fought = db.execute("SELECT battles FROM boss_rush_soldiers WHERE number = ? AND soldier_id = ?",
                        (number, run["soldier_id"])).fetchone()
    db.execute("INSERT INTO boss_rush_soldiers (number, soldier_id, battles) VALUES (?, ?, 1) "
               "ON CONFLICT (number, soldier_id) DO UPDATE SET battles = battles + 1", (number, run["soldier_id"]))
    return run["map"], run["boss_soldiers"], fought["battles"] if fought is not None else 0


def battle_replayed(db, number, run_map, won, boss_soldiers):
    """Within the caller's transaction: the run after the replay of a battle on run_map (battle_results), when
    the run is still there (a reset since leaves it alone): a win moves it one map on and leaves a box, a loss
    keeps the soldiers the replay left in the boss's city."""
    if won:
        db.execute("UPDATE boss_rush SET map = MIN(map + 1, ?), boss_soldiers = 0, box = 1 WHERE number = ? AND "
                   "map = ?", (LAST_MAP, number, run_map))
    else:
        db.execute("UPDATE boss_rush SET boss_soldiers = ? WHERE number = ? AND map = ?",
                   (max(0, min(boss_soldiers, MAX_BOSS_SOLDIERS)), number, run_map))


def box_notice(session):
    """The push of the box a won map left."""
    reply = session.schema.battle_mode.msg_NotifyBossRushBoxAwardRes()
    _box(reply)
    return [(session.schema.ids.NOTIFY_BOSS_RUSH_BOX_AWARD, reply)]


def battle_end(session, request):
    # The replay of the battle moved the run already: what the client says it carries changes nothing.
    session.log("boss-rush report of map %d with %d boss soldiers ignored: the replay of its battle decided the run" % (
        request.curWarMap, request.curWarMapBossSoldiers))
    return []


def reset(session, _):
    Res = session.schema.battle_mode.msg_ResetBossRushModeRes
    store = pve_store.of(session.store)
    _run(session)
    vip = exchange.vip_level(session.store.db, session.character_number)
    allowed = DAILY_RESETS + (1 if vip >= EXTRA_RESET_VIP else 0)
    db, number = session.store.db, session.character_number
    with db:
        if store.take_entry(number, "boss_rush_reset", 0, allowed, clock.now()) != "ok":
            return [(session.schema.ids.RESET_BOSS_RUSH_MODE, Res(result=Res.COUNT_LIMIT))]
        db.execute("UPDATE boss_rush SET map = 1, boss_soldiers = 0, box = 0 WHERE number = ?", (number,))
        db.execute("DELETE FROM boss_rush_soldiers WHERE number = ?", (number,))
        # A battle of the old run reported now would leave its boss city's soldiers in the new one.
        given_up = session.store.open_battle(number)
        store_module.give_up_open(db, number, session.schema.battle.BOSS_RUSH)
    if given_up is not None and given_up["mode"] == session.schema.battle.BOSS_RUSH:
        replay.forget(session, given_up)
    return [(session.schema.ids.RESET_BOSS_RUSH_MODE, Res(result=Res.SUCCEED))]


def open_box(session, _):
    Res = session.schema.battle_mode.msg_GainBossRushBoxAwardRes
    run = _run(session)
    if not run["box"]:
        return [(session.schema.ids.GAIN_BOSS_RUSH_BOX_AWARD, Res(result=Res.FAILED))]
    _update(session, box=0, tickets=run["tickets"] + BOX_TICKETS)
    return [(session.schema.ids.GAIN_BOSS_RUSH_BOX_AWARD, Res(result=Res.SUCCEED))]


def start(session, request):
    mode = session.schema.battle_mode
    run = _run(session)
    if request.HasField("soldierId"):
        with session.store.db:
            owned = soldiers.kind_of(session.store.db, session.character_number, request.soldierId) is not None
        if not owned:
            # An empty reply: the client's wait ends and its parse failure is logged; the run stays as it was.
            return [(session.schema.ids.START_BOSS_RUSH_MODE, None)]
        _update(session, soldier_id=request.soldierId)
    return [(session.schema.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeRes(enemy=boss(session, run["map"])))]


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
    db, number = session.store.db, session.character_number
    with db:
        # The goods go into the bag with the tickets' charge: a bag that cannot take them refuses the purchase.
        if not inventory.give(db, number, goods[1], goods[2]):
            return [(reply_id, Res(result=Res.BAG_FULL, goodsId=request.goodsId))]
        db.execute("INSERT INTO boss_rush_sold (number, goods_id) VALUES (?, ?)", (number, request.goodsId))
        db.execute("UPDATE boss_rush SET tickets = tickets - ? WHERE number = ?", (goods[3], number))
    return [(reply_id, Res(result=Res.SUCCEED, goodsId=request.goodsId))]
