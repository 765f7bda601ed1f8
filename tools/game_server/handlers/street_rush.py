"""Street rush: a row of buildings held by computer-led defenders, their garrisons, prizes and resets.

The defenders are the server's own (defender: the record the street shows
and its battle is fought against); a building is passed by the battle the
server started against it (battle_start, the row's next building only)
when the server's replay of it is won (rush_replay), and its chest's prize
(PRIZES, goods of the shipped table by the building's type, which the street
reply lists in each building's prize) is gained once: into the bag, what it
cannot hold by mail. A reset starts the row again and pays gold for each
building taken (RESET_GOLD, by its type): free once a day, then for
the day's rising price, at most exchange.STREET_PAID_RESETS times, which the
VIP rows carry. The free reset's day begins at the client's street-rush reset
hour, when the client gives its free reset back; the character record tells
both counts, and an accepted free reset pushes its count left
(UPDATE_STREET_RUSH_FREE_TIMES). Requests name a building by position only; a
position that names no building, a building not passed, or a prize gained
before is refused. A garrison must be a general the player owns
(handlers/generals.py) and, for a building taken since the server keeps
them, one of the generals who took it (the building's warGenerals): a
made-up id, another player's general or one who did not fight there is
refused.
"""


from game_server import clock, inventory, pve_store, tables
from game_server.handlers import exchange, generals, prize_mails
from game_server.handlers.route import PLAYING, Route

BUILDINGS = ((0, 1), (1, 2), (2, 3), (3, 4))  # (pos along the street from 0, building type)
# A chest's goods by the building's type: (goods template, count), the street's list and what opening pays.
PRIZES = {
    1: ((200101, 2),),
    2: ((200101, 3), (426001, 1)),
    3: ((200101, 4), (300101, 1)),
    4: ((200101, 5), (300101, 1), (300201, 1)),
}
OVERFLOW_MAIL = ("Street rush", "The goods of your street-rush chest that your bag could not hold.", "Street rush")
RESET_GOLD = {1: 10000, 2: 15000, 3: 20000, 4: 30000}  # a reset pays each building taken by its type
# The wardens lead the shipped table's first generals, one more down the street, and grow stronger.
WARDEN_GENERALS = (1001, 1002, 1003)
WARDEN_POWER_STEP = 1200
WARDEN_SOLDIER = 10001
RESET_PRICES = (25, 50, 75, 100, 125, 150, 150)  # by the day's paid reset, the last for every later one
FREE_RESET_HOUR = tables.setting("StreetRushResetHour", 6)


def routes(schema):
    ids, pve = schema.ids, schema.pve
    return {
        ids.GET_STREET_RUSH_INFO: Route(None, PLAYING, None, buildings),
        ids.RELOAD_STREET_RUSH: Route(None, PLAYING, None, free_reset),
        ids.RELOAD_STREET_RUSH_BY_MONEY: Route(None, PLAYING, None, paid_reset),
        ids.SET_RESIDENT_GENERAL: Route(
            pve.msg_setResidentGeneralReq, PLAYING,
            lambda: pve.msg_setResidentGeneralsRes(res=pve.msg_setResidentGeneralsRes.FAILED), set_garrison),
        ids.GAIN_STREET_RUSH_PRIZE: Route(
            pve.msg_gainStreetRushPrizeReq, PLAYING,
            lambda: pve.msg_gainStreetRushPrizeRes(res=pve.msg_gainStreetRushPrizeRes.FAILED), gain_prize),
    }


def _db(session):
    return session.store.db


def _rows(session):
    """The street's rows by position, a building without a stored row as it starts (none passed, gained or
    kept): reading them writes nothing, so a refused request leaves the street as it was."""
    db, number = _db(session), session.character_number
    rows = {pos: {"pos": pos, "passed": 0, "gained": 0, "garrison": "", "fought": ""} for pos, _ in BUILDINGS}
    rows.update({row["pos"]: dict(row) for row in db.execute("SELECT * FROM street_rush WHERE number = ?",
                                                             (number,))})
    return rows


def _row_made(db, number, pos):
    """Within the caller's transaction: the building's row, made as it starts when it has none."""
    db.execute("INSERT OR IGNORE INTO street_rush (number, pos) VALUES (?, ?)", (number, pos))


def next_building(session):
    """The position of the first building of the row not yet passed; None when all are."""
    rows = _rows(session)
    return next((pos for pos, _ in BUILDINGS if not rows[pos]["passed"]), None)


def pass_building(db, number, pos, fought):
    """Within the caller's transaction: the building at pos passed by a won battle (battle_results) of the
    generals fought (their ids), one of whom the player then keeps there."""
    _row_made(db, number, pos)
    db.execute("UPDATE street_rush SET passed = 1, fought = ? WHERE number = ? AND pos = ?",
               (",".join(fought), number, pos))


def _fought(row):
    return [general for general in row.get("fought", "").split(",") if general]


def buildings(session, _=None):
    pve = session.schema.pve
    rows = _rows(session)
    reply = pve.msg_getStreetRushInfoRes()
    for pos, building_type in BUILDINGS:
        row = rows[pos]
        info = reply.buildingList.add(pos=pos, buildingType=building_type, isPass=bool(row["passed"]),
                                      player=defender(session, pos), isPrizeGained=bool(row["gained"]))
        if row["garrison"]:
            info.garrisonGenerals.append(row["garrison"])
        if row["passed"]:
            info.warGenerals.extend(_fought(row))
        for template_id, count in PRIZES[building_type]:
            info.prize.add(templateId=template_id, count=count)
    return [(session.schema.ids.GET_STREET_RUSH_INFO, reply)]


def defender(session, pos):
    """The record (BattlePlayerDef) of the building's defender at pos, as the street shows it and its battle
    is fought against."""
    warden = session.schema.battle.BattlePlayerDef(
        charId=defender_id(pos), charName="Warden %d" % pos, level=5 * pos, sex=1, vip=0, team=2,
        warSoldierTemplateId=WARDEN_SOLDIER, suitLevel=1, fightingPower=WARDEN_POWER_STEP * (pos + 1))
    _lead(warden, pos)
    return warden


def defender_id(pos):
    return "npc%d" % pos


def garrisoned(session):
    """The ids of the generals the character keeps as garrisons in the street's buildings."""
    return {row["garrison"] for row in _rows(session).values() if row["garrison"]}


def _lead(defender, pos):
    """The warden's generals, as the shipped table names them."""
    named = generals.templates()
    for index, template_id in enumerate(WARDEN_GENERALS[:min(pos + 1, len(WARDEN_GENERALS))]):
        template = named.get(template_id)
        if template is None:
            continue
        defender.warGenerals.add(generalId="warden%d_%d" % (pos, index), templateId=template_id,
                                 generalName=template.get("Name", ""), resource=template.get("Resource", ""),
                                 skillId=template.get("SkillId", 0), level=1, starLevel=0)


def _free_day_now():
    """The time by which the free reset's day is counted: it begins at FREE_RESET_HOUR, not at midnight."""
    return clock.now() - FREE_RESET_HOUR * 3600


def resets_today(session):
    """(free resets left, paid resets made) of the character's day."""
    store, number = pve_store.of(session.store), session.character_number
    return (max(0, 1 - store.bought_today(number, "street_free", _free_day_now())),
            store.bought_today(number, "street_paid", clock.now()))


def fill_record(record, session):
    """The street rush's fields of a character record (login.CharDef)."""
    record.freeResetStreetRushTimes, record.dailyResetStreetRushModeCount = resets_today(session)


def _start_again(session, price):
    """Clears the row, paying price money (0: the day's free reset), and pays the gold of the buildings taken,
    all in one transaction; False when refused."""
    store = pve_store.of(session.store)
    kind, limit, now = ("street_free", 1, _free_day_now()) if price == 0 else (
        "street_paid", exchange.STREET_PAID_RESETS, clock.now())
    db, number = _db(session), session.character_number
    with db:
        if store.take_entry(number, kind, price, limit, now) != "ok":
            return False
        rows = _rows(session)
        paid = sum(RESET_GOLD[building_type] for pos, building_type in BUILDINGS if rows[pos]["passed"])
        db.execute("UPDATE characters SET gold = gold + ? WHERE number = ?", (paid, number))
        db.execute("DELETE FROM street_rush WHERE number = ?", (number,))
    return True


def free_reset(session, _):
    # The client awaits no reply: the fresh row is its answer either way, and the count left its record's.
    if not _start_again(session, 0):
        return buildings(session)
    left = session.schema.pve.msg_updateStreetRushFreeTimes(times=resets_today(session)[0])
    return [(session.schema.ids.UPDATE_STREET_RUSH_FREE_TIMES, left)] + buildings(session)


def paid_reset(session, _):
    bought = pve_store.of(session.store).bought_today(session.character_number, "street_paid", clock.now())
    price = RESET_PRICES[min(bought, len(RESET_PRICES) - 1)]
    if bought >= exchange.STREET_PAID_RESETS or not _start_again(session, price):
        # Refused: the row as it stands, and no confirmation.
        return buildings(session)
    return [(session.schema.ids.RELOAD_STREET_RUSH_BY_MONEY, None)] + buildings(session)


def _waiting_garrison(rows):
    for pos, _ in BUILDINGS:
        row = rows[pos]
        if row["passed"] and not row["gained"] and not row["garrison"]:
            return row
    return None


def set_garrison(session, request):
    Res = session.schema.pve.msg_setResidentGeneralsRes
    reply_id = session.schema.ids.SET_RESIDENT_GENERAL
    row = _waiting_garrison(_rows(session))
    if row is None or generals.owned(_db(session), session.character_number, request.general) is None:
        return [(reply_id, Res(res=Res.FAILED))]
    if _fought(row) and request.general not in _fought(row):
        return [(reply_id, Res(res=Res.FAILED))]
    db = _db(session)
    with db:
        db.execute("UPDATE street_rush SET garrison = ? WHERE number = ? AND pos = ?",
                   (request.general, session.character_number, row["pos"]))
    return [(reply_id, Res(res=Res.OK))]


def gain_prize(session, request):
    Res = session.schema.pve.msg_gainStreetRushPrizeRes
    reply_id = session.schema.ids.GAIN_STREET_RUSH_PRIZE
    row = _rows(session).get(request.pos)
    if row is None or not row["passed"] or row["gained"]:
        return [(reply_id, Res(res=Res.FAILED))]
    db, number = _db(session), session.character_number
    with db:
        db.execute("UPDATE street_rush SET gained = 1 WHERE number = ? AND pos = ?", (number, request.pos))
        kept = [[template_id, count] for template_id, count in PRIZES[dict(BUILDINGS)[request.pos]]
                if not inventory.give(db, number, template_id, count)]
        if kept:
            prize_mails.send_mail(db, number, *OVERFLOW_MAIL, {"goods": kept}, clock.now())
    return [(reply_id, Res(res=Res.OK))]
