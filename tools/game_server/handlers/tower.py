"""The climbing tower: the floors of chapter 501, climbed one won battle at a time, mopped up and reset.

A character's climb is its current floor (the highest passed since the
last reset, kept in pve_tower) and its highest floor ever (the best pass of
the chapter in pve_passes). A battle starts only on the floor above the
current one (battle_start); winning it moves the climb up and gives the
floor's first goods (story_pay). The mop-up passes every floor between the
current floor and the highest one at once, for MOP_UP_PRICE gold a floor,
and gives each floor's gold, experience and first goods of the table; a
reset takes the climb back to the bottom, DAILY_RESETS times a day by the
server's clock. Requests carry no body: everything is decided from what the
server stored.
"""

from game_server import clock, inventory, pve_store, store as store_module
from game_server.handlers import pve
from game_server.handlers.route import PLAYING, Route

CHAPTER = 501
MOP_UP_PRICE = 500  # gold a floor
DAILY_RESETS = 1
_RESET_KIND = "tower_reset"


def routes(schema):
    ids = schema.ids
    return {
        ids.START_TOWER_BATTLEFIELD_RAIDS: Route(None, PLAYING, None, mop_up),
        ids.RESET_TOWER_MODE: Route(None, PLAYING, None, reset),
    }


def _floor_row(db, number):
    row = db.execute("SELECT floor FROM pve_tower WHERE number = ?", (number,)).fetchone()
    return row[0] if row is not None else 0


def floors(session):
    """(current floor, highest floor ever passed, resets left today) of the logged-in character."""
    store, number = pve_store.of(session.store), session.character_number
    best = store.db.execute("SELECT MAX(section) FROM pve_passes WHERE number = ? AND chapter = ?",
                            (number, CHAPTER)).fetchone()[0] or 0
    resets = DAILY_RESETS - store.bought_today(number, _RESET_KIND, clock.now())
    return _floor_row(store.db, number), best, max(0, resets)


def fill_record(record, session):
    """The tower's fields of a character record (login.CharDef)."""
    (record.towerModeCurPassSection, record.towerModeMaxPassSection,
     record.towerModeRemianResetTimes) = floors(session)


def next_floor(session):
    """The floor a tower battle may start on: the one above the current floor."""
    return floors(session)[0] + 1


def climb(db, number, section):
    """Within the caller's transaction: the won floor becomes the current one."""
    db.execute("INSERT INTO pve_tower (number, floor) VALUES (?, ?) ON CONFLICT (number) DO UPDATE SET floor = ?",
               (number, section, section))


def first_goods(section):
    """The first goods template of a floor's awards, 0 without one."""
    first = str(section.get("AwardGoods", "")).split(",")[0].strip()
    return int(first) if first.isdigit() else 0


def mop_up(session, _):
    """Every floor above the current one up to the highest ever: paid, given and climbed in one transaction."""
    Res = session.schema.battle.msg_StartTowerBattlefieldRaidsRes
    reply_id = session.schema.ids.START_TOWER_BATTLEFIELD_RAIDS
    current, best, _ = floors(session)
    swept = [pve.SECTIONS.get((CHAPTER, floor)) for floor in range(current + 1, best + 1)]
    if not swept or None in swept:
        return [(reply_id, Res(result=Res.FAILED))]
    db, number = session.store.db, session.character_number
    gold = sum(section.get("AwardGold", 0) for section in swept)
    exp = sum(section.get("AwardExp", 0) for section in swept)
    price = MOP_UP_PRICE * len(swept)
    reply = Res(result=Res.SUCCEED)
    with db:
        cursor = db.execute("UPDATE characters SET gold = gold - ? + ?, exp = exp + ? WHERE number = ? AND gold >= ?",
                            (price, gold, exp, number, price))
        if cursor.rowcount != 1:
            return [(reply_id, Res(result=Res.FAILED))]
        for section in swept:
            prize = reply.prizes.add(section=section["Section"])
            prize.awardList.add(gold=section.get("AwardGold", 0), experience=section.get("AwardExp", 0))
            template = first_goods(section)
            if template:
                if not inventory.give(db, number, template, 1):
                    db.rollback()
                    return [(reply_id, Res(result=Res.BAG_FULL))]
                prize.awardList.add(goodsTemplateId=template, goodsCount=1)
        climb(db, number, best)
        store_module.settle_level(db, number)
    return [(reply_id, reply)]


def reset(session, _):
    """The climb back to the bottom, when a reset of the day is left; the client awaits no reply."""
    store, number, now = pve_store.of(session.store), session.character_number, clock.now()
    with store.db:
        if store.bought_today(number, _RESET_KIND, now) >= DAILY_RESETS:
            session.log("tower reset refused: no reset left today")
            return []
        store.add_today(number, _RESET_KIND, now)
        climb(store.db, number, 0)
    return []
