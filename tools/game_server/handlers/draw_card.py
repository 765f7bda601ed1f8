"""Card draws: the soldier box for gold, the general box for money, each with its free one-draw, and the draw record.

The cards come from the server's own pools (POOLS: template, count and
weight by mode), drawn by the server's generator (game_server/chance.py). A one-draw of the soldier box is free once FREE_NORMAL_WAIT
seconds have passed since its last free one, FREE_NORMAL_A_DAY times a day;
of the general box once FREE_ADVANCED_WAIT seconds have passed. Otherwise
a draw costs its price (gold for the soldier box, money for the general
box); ten draws always cost. The general box counts its draws: every
ADVANCED_ROUND-th card drawn is of the pool's best rows (the highest
Quality of the goods table). The general box stays locked until the
character has passed a story section (as the client shows it). A draw's cost, its cards given to the bag and
its record are one transaction; a refused draw (money short, a full bag)
changes nothing. After each draw the record is pushed again
(GET_DRAW_CARD_RECORD). A card of a general's activation goods in the count
the general's template needs activates that general, for those goods, in
the draw's transaction when the character lacks it (generals.activate_drawn);
the activation is pushed after the record, marked as the card draw's. It
names a general held before with its held record too: the client's draw
shows that general marked as held, not by an earlier draw's news.
"""

from game_server import chance, clock, inventory, pve_store
from game_server.handlers import generals, mall
from game_server.handlers.route import PLAYING, Route
from game_server.social_store import same_day

NORMAL, ADVANCED = 1, 2
FREE_NORMAL_WAIT, FREE_NORMAL_A_DAY = 300, 5
FREE_ADVANCED_WAIT = 172800
# (column of the price, one draw, ten draws) by mode.
PRICES = {NORMAL: ("gold", 10000, 90000), ADVANCED: ("money", 288, 2680)}
ADVANCED_ROUND = 10
# By mode: the cards (template id, count, weight); the general box's souls come ten at a time, what activates
# their general, one a new character lacks.
POOLS = {NORMAL: [(200101, 1, 40), (300101, 1, 25), (300201, 1, 25), (502001, 5, 10)],
         ADVANCED: [(502107, 10, 50), (300102, 2, 40), (501001, 10, 10)]}

def routes(schema):
    ids, draw = schema.ids, schema.draw_card
    return {
        ids.GET_DRAW_CARD_RECORD: Route(None, PLAYING, None, record),
        ids.DRAW_CARD: Route(draw.msg_drawCardReq, PLAYING,
                             lambda: draw.msg_drawCardRes(res=draw.msg_drawCardRes.FAILED), draw_cards),
    }


def push_ids(schema):
    """The ids this module sends besides its replies: the generals a draw activated, with their pieces."""
    return {schema.ids.ACTIVATION_GENERAL, schema.ids.GET_EQUIP_LIST}


def pool(mode):
    """The mode's cards as (template id, count, weight)."""
    return POOLS.get(mode, [])


def _stored(db, number):
    row = db.execute("SELECT * FROM draw_records WHERE number = ?", (number,)).fetchone()
    if row is None:
        return {"last_free_normal": 0, "free_normal_today": 0, "last_free_advanced": 0, "advanced_drawn": 0}
    return dict(row)


def record_message(schema, stored, now):
    free_today = stored["free_normal_today"] if same_day(stored["last_free_normal"], now) else 0
    return schema.draw_card.DrawCardRecord(
        firstTimeByGold=False, firstTimeByMoney=False, lastFreeTimeNormalMode=stored["last_free_normal"],
        lastFreeTimeAdvancedMode=stored["last_free_advanced"], todayFreeTimesNormalMode=free_today,
        drawCardTimesAdvancedMode=stored["advanced_drawn"])


def record(session, _):
    stored = _stored(session.store.db, session.character_number)
    return [(session.schema.ids.GET_DRAW_CARD_RECORD, record_message(session.schema, stored, clock.now()))]


def _free(mode, stored, now):
    if mode == NORMAL:
        free_today = stored["free_normal_today"] if same_day(stored["last_free_normal"], now) else 0
        return now - stored["last_free_normal"] >= FREE_NORMAL_WAIT and free_today < FREE_NORMAL_A_DAY
    return now - stored["last_free_advanced"] >= FREE_ADVANCED_WAIT


def _cards(mode, times, drawn_before):
    """The cards of a draw: (template id, count) each, the best rows on every ADVANCED_ROUND-th advanced card."""
    rows = pool(mode)
    if not rows:
        return []
    quality = {template_id: row["Quality"] for template_id, row in mall.templates().items()}
    best_quality = max(quality.get(template_id, 0) for template_id, _, _ in rows)
    best = [row for row in rows if quality.get(row[0], 0) == best_quality]
    cards = []
    for k in range(times):
        round_ends = mode == ADVANCED and (drawn_before + k + 1) % ADVANCED_ROUND == 0
        choices = best if round_ends else rows
        template_id, count, _ = chance.pick(choices, [weight for _, _, weight in choices])
        cards.append((template_id, count))
    return cards


def _unlocked(session, number):
    """Whether the general box is open to the character: a section of a story chapter (below 100) passed."""
    return any(row["chapter"] < 100 for row in pve_store.of(session.store).passes(number))


def _apply(session, mode, ten, now):
    """Charges the draw and gives its cards in one transaction: the cards, the record and the generals they
    activated, or None when refused."""
    db, number = session.store.db, session.character_number
    times = 10 if ten else 1
    with db:
        if mode == ADVANCED and not _unlocked(session, number):
            return None
        stored = _stored(db, number)
        free = not ten and _free(mode, stored, now)
        column, one, ten_price = PRICES[mode]
        price = 0 if free else (ten_price if ten else one)
        if session.store.character(number)[column] < price:
            return None
        cards = _cards(mode, times, stored["advanced_drawn"])
        if not cards or not all(inventory.give(db, number, template_id, count) for template_id, count in cards):
            db.rollback()
            return None
        db.execute("UPDATE characters SET %s = %s - ? WHERE number = ?" % (column, column), (price, number))
        if free and mode == NORMAL:
            free_today = stored["free_normal_today"] if same_day(stored["last_free_normal"], now) else 0
            stored.update(last_free_normal=now, free_normal_today=free_today + 1)
        elif free:
            stored["last_free_advanced"] = now
        if mode == ADVANCED:
            stored["advanced_drawn"] = (stored["advanced_drawn"] + times) % ADVANCED_ROUND
        activated = generals.activate_drawn(db, number, cards)
        db.execute("INSERT OR REPLACE INTO draw_records (number, last_free_normal, free_normal_today, "
                   "last_free_advanced, advanced_drawn) VALUES (?, ?, ?, ?, ?)",
                   (number, stored["last_free_normal"], stored["free_normal_today"], stored["last_free_advanced"],
                    stored["advanced_drawn"]))
    return cards, stored, activated


def draw_cards(session, request):
    Res = session.schema.draw_card.msg_drawCardRes
    now = clock.now()
    mode = request.drawType
    applied = _apply(session, mode, request.tenTimes, now) if mode in PRICES else None
    if applied is None:
        return [(session.schema.ids.DRAW_CARD, Res(res=Res.FAILED))]
    cards, stored, activated = applied
    reply = Res(res=Res.OK)
    for template_id, count in cards:
        reply.items.add(templateId=template_id, count=count)
    return [(session.schema.ids.DRAW_CARD, reply),
            (session.schema.ids.GET_DRAW_CARD_RECORD, record_message(session.schema, stored, now))
            ] + generals.activated(session, activated, by_draw=True)
