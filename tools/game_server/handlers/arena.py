"""The arena and the rankings.

Every character gets an arena rank on first sight (the next free one) and
an arena score of 0; the VS players are the characters ranked
just above. The sports shop sells each item once, for score the
character holds, into the bag; a new sports offer (every item
for sale again) costs the configuration's refresh score. The rank shop sells
the shipped table's goods (rank_shop.json) in any count up to
RANK_SHOP_MOST at their score each, to a character whose stored rank is at
or above the item's needed one. Fights are bought for money at a rising
price, a few a day. Rankings list the characters by level, by fighting power (that of their
formation 1, line_up.py), by arena rank and by elite score. A ranked
player or an opponent is shown, and its battle replayed, with its saved
defence (formation 2: its generals of its own, its four best generals while
it names none, and its soldier kind, the battle formation's while it saved
none), built as a matched battle's side is (line_up.py: its leader's skill
and innate abilities, its generals' skills and innate abilities, the
attributes they give), and with its VIP level and avatar.

A challenge (an arena battle, START_BATTLE of RANK_SPORTS) takes one of the
day's challenges (DAILY_CHALLENGES and those bought) and names its opponent,
one of the characters ranked within VS_PLAYERS places above the
challenger's stored rank, kept with the battle; its report must name that
opponent. The server decides the outcome itself, never from
the result the client reports: it replays the battle (replay.py) from the
seed it chose, the opponent's record it kept with the start (his defence
then, whatever he saves meanwhile) and the orders the report carries, the
runner a process beside the server's loop (the report is answered when it
is done; a second report of the battle meanwhile is
refused). A report whose claim the replay contradicts is logged and
recorded as lost (whichever way it differs: the client and the replay
computed two battles); a replay that cannot run, and a server without a
battle runner, refuse the report (logged, nothing changed). A win over
them swaps the two places; either
outcome adds arena score (WIN_SCORE, LOSS_SCORE), and a win pays WIN_MONEY,
its prize money (the result's money and sportPrizeMoney). Each fight is stored with
both places after it, and the loser of a fight it did not start is told
(RANK_SPORTS_LOG): at once when connected, else when he next asks for his
arena opponents.
"""

import asyncio
import contextlib

from game_server import clock, inventory, pve_store, replay, store as store_module, tables
from game_server.handlers import elite, equipment, exchange, fashion, formation, generals, leader
from game_server.handlers import line_up as line_up_module
from game_server.handlers.route import PLAYING, READ_OVER_ALL, Later, Route

VS_PLAYERS = 3
# The day's figures the client shows, from the configuration it ships: the price step of a purchase of
# fights, the fights a purchase brings and the challenges of a day. The purchases a day are the VIP
# configurations' (exchange.FIGHT_PURCHASES), which the client is sent.
FIGHT_PRICE_STEP = tables.setting("buyRankSportsTimesConsumeMoney", 20)
FIGHTS_PER_PURCHASE = tables.setting("buyRankSportsTimes", 1)
DAILY_CHALLENGES = tables.setting("dailyTotalRankSportsTimes", 10)
RANKING_LENGTH = 50
WIN_SCORE, LOSS_SCORE, WIN_MONEY = 10, 2, 20
WAR_GENERALS = 4
DEFENCE_FORMATION = 2  # the line-up a character saves to defend its arena place with
SPORTS_SHOP = ((1, 200101, 1, 30), (2, 101001, 1, 60))  # item id, template, count, score
RANK_SHOP_MOST = 99


def routes(schema):
    ids, sports = schema.ids, schema.rank_sports
    return {
        ids.GET_RANK_SPORTS_VS_PLAYERS: Route(None, PLAYING, None, vs_players),
        ids.SPORTS_SHOP_ITEMS: Route(None, PLAYING, None, sports_shop),
        ids.RELOAD_SPORTS_SHOP: Route(None, PLAYING, None, sports_shop),
        ids.RELOAD_SPORTS_SHOP_USE_MONEY: Route(None, PLAYING, None, new_sports_offer),
        ids.BUY_SPORTS_SHOP_ITEM: Route(
            sports.msg_buySportsShopItemReq, PLAYING,
            lambda: sports.msg_buySportsShopItemRes(result=sports.msg_buySportsShopItemRes.FAILED), buy_sports_item),
        ids.BUY_RANK_SPORTS_SHOP_ITEM: Route(
            sports.msg_buyRankSportsShopItemReq, PLAYING,
            lambda: sports.msg_buyRankSportsShopItemRes(result=sports.msg_buyRankSportsShopItemRes.FAILED),
            buy_rank_item),
        ids.BUY_RANK_SPORTS_TIMES: Route(
            sports.msg_buyRankSportsTimesReq, PLAYING,
            lambda: sports.msg_buyRankSportsTimesRes(res=sports.msg_buyRankSportsTimesRes.FAILED), buy_fights),
        ids.GET_RANK_PLAYER_LIST: Route(None, PLAYING, None, rankings, READ_OVER_ALL),
        ids.GET_SELF_SPORTS_RANK: Route(None, PLAYING, None, self_rank),
    }


def _db(session):
    return session.store.db


def _arena(session):
    """The character's arena row, ranked last on first sight: made in a transaction of its own, or within the
    caller's when one is open (a commit here would commit the caller's half done)."""
    db, number = _db(session), session.character_number
    with contextlib.nullcontext() if db.in_transaction else db:
        db.execute("INSERT OR IGNORE INTO arena (number, rank) "
                   "SELECT ?, COALESCE(MAX(rank), 0) + 1 FROM arena", (number,))
    return db.execute("SELECT * FROM arena WHERE number = ?", (number,)).fetchone()


def _stored_rank(session):
    """The character's arena rank as _arena gives it, read alone: the next free one before its first sight."""
    db = _db(session)
    row = db.execute("SELECT rank FROM arena WHERE number = ?", (session.character_number,)).fetchone()
    if row is not None:
        return row["rank"]
    return db.execute("SELECT COALESCE(MAX(rank), 0) + 1 FROM arena").fetchone()[0]


def push_ids(schema):
    """The ids of the envelopes this module sends unasked: the fighting-power report."""
    return {schema.ids.FIGHTING_POWER}


def fighting_power_report(session):
    """The envelope that reports the character's fighting power (FIGHTING_POWER, which the client never asks
    for): the figure the rankings, the matches and the battles it fights give it."""
    character, login = session.character(), session.schema.login
    power = login.FightingPower(
        charId=store_module.char_id(character["number"]),
        fightingPower=line_up_module.fighting_power(session.store, character["number"], character["level"]),
        fashion=0, fashionStrengthen=0, fashionGem=0, soldier=0, soldierLevel=0, soldierCarving=0,
        soldierStrengthen=0, general=0, generalLevel=0, generalJob=0, generalSkill=0, charLevel=0)
    return session.schema.ids.FIGHTING_POWER, login.msg_fightingPower(power=power)


def _defence_generals(store, number, named):
    """The generals the character defends with in the arena: its saved defence (formation DEFENCE_FORMATION) in
    slot order, of its own generals with a template among named; its four best generals by level while that
    names none."""
    return (line_up_module.war_generals(store, number, DEFENCE_FORMATION, named)
            or [row for row in _best_generals(store.db, number) if row["template_id"] in named])


def _defence_soldier(store, number):
    """The soldier kind of the saved defence; the battle formation's while the character saved none."""
    return formation.formations_of(store, number).get(DEFENCE_FORMATION, formation.war_soldier(store, number))


def _best_generals(db, number):
    return db.execute("SELECT * FROM generals WHERE number = ? ORDER BY level DESC, star DESC, general LIMIT ?",
                      (number, WAR_GENERALS)).fetchall()


def battle_player(session, character):
    """The character as the rankings and the arena show and replay it: its defence line-up with its leader's
    skill and innate abilities, its generals', its soldier kind, the attributes and the fighting power they give
    (line_up.py), its VIP level, avatar and suit levels."""
    store, db, number = session.store, _db(session), character["number"]
    line_up = _defence_generals(store, number, generals.templates())
    player = session.schema.battle.BattlePlayerDef(
        charId=store_module.char_id(number), charName=character["name"], level=character["level"],
        sex=character["gender"], vip=exchange.vip_level(db, number), team=0, starLevel=leader.star_of(db, number),
        suitLevel=equipment.suit_level(db, number, ""), avatarInfo=fashion.avatar_of(session.schema, db, number))
    line_up_module.fill_with(session.schema, store, number, character["level"], player, clock.now(), line_up,
                             _defence_soldier(store, number))
    for general in player.warGenerals:
        general.suitLevel = equipment.suit_level(db, number, general.generalId)
    return player


def _player(session, rank_type, rank, character, value=None, power=None):
    """One ranked player; `value` is the figure its list is ranked by (the level when not given). An arena
    entry's fighting power is its defence's, which the arena shows with its line-up; the others' the
    character's own (`power` when given). Every entry carries the elite score its card's badge is drawn from,
    and its leader's star."""
    fighter = battle_player(session, character)
    if rank_type == session.schema.rank.ARENA:
        power = fighter.fightingPower
    elif power is None:
        power = line_up_module.fighting_power(session.store, character["number"], character["level"])
    return session.schema.rank.RankPlayerDef(
        rankType=rank_type, rank=rank, charId=store_module.char_id(character["number"]), charName=character["name"],
        signature=session.social.signature(character["number"]), sex=character["gender"],
        level=character["level"], vipLevel=exchange.vip_level(_db(session), character["number"]),
        value=character["level"] if value is None else value, fightingPower=power,
        battlePlayer=fighter, starLevel=fighter.starLevel, zoneId=character["zone_id"],
        eliteScore=elite.score_of(_db(session), character["number"]),
        avatarInfo=fashion.avatar_of(session.schema, _db(session), character["number"]))


def challenges(session, number, now):
    """(left, bought) of the character's challenges today."""
    bought = pve_store.of(session.store).bought_today(number, "arena_fights", now)
    return max(0, DAILY_CHALLENGES + bought * FIGHTS_PER_PURCHASE - _used_today(session, number, now)), bought


def _used_today(session, number, now):
    row = _db(session).execute("SELECT used, last FROM arena_challenges WHERE number = ?", (number,)).fetchone()
    return row["used"] if row is not None and pve_store.same_day(row["last"], now) else 0


def take_challenge(session, now):
    """Within the caller's transaction: one of the day's challenges used; False when none is left."""
    number = session.character_number
    if challenges(session, number, now)[0] < 1:
        return False
    used = _used_today(session, number, now) + 1
    _db(session).execute("INSERT INTO arena_challenges (number, used, last) VALUES (?, ?, ?) "
                         "ON CONFLICT (number) DO UPDATE SET used = ?, last = ?", (number, used, now, used, now))
    return True


def opponent_in_reach(session, char_id):
    """The number of the character the id names when the challenger may fight it (ranked within VS_PLAYERS
    places above the challenger's stored rank); else None."""
    number = store_module.char_number(char_id)
    own_rank = _stored_rank(session)  # read alone: a start the gates refuse writes nothing
    opponent = _db(session).execute("SELECT * FROM arena WHERE number = ?", (number,)).fetchone()
    if opponent is None or not own_rank - VS_PLAYERS <= opponent["rank"] < own_rank:
        return None
    return number


def reported_opponent(session, started, results):
    """The arena row of the opponent the challenge was started against, when a report's results name it and
    no one else beside the challenger; else None."""
    own_id = store_module.char_id(session.character_number)
    others = [store_module.char_number(result.charId) for result in results if result.charId != own_id]
    if started["opponent"] is None or others != [started["opponent"]]:
        return None
    return _db(session).execute("SELECT * FROM arena WHERE number = ?", (others[0],)).fetchone()


def decide_challenge(session, started, record, bro, settle):
    """The challenge's answer decided by the battle's replay (replay.decide) against the opponent's record kept
    with its start: the server's outcome written over the reported results in bro, WIN and LOST, then
    settle(outcome) (its replies; outcome the runner's). A report whose claim the replay contradicts is
    recorded as lost; the other refusals are replay.decide's."""
    return replay.decide(session, started, record, bro.playerResults, "arena battle %d" % started["battle_id"],
                         lambda checked: replay.replay_input(session, started, checked,
                                                             _started_opponent(session, started)),
                         lambda outcome, won: _written_and_settled(session, bro.playerResults, won, outcome, settle),
                         won_by=lambda outcome: replay.challenger_won(session, outcome), contradiction_loses=True)


def _written_and_settled(session, results, won, outcome, settle):
    """settle(outcome) once the server's outcome is written over the reported results: the challenger's a win
    when won, the opponent's the other end."""
    battle, own_id = session.schema.battle, store_module.char_id(session.character_number)
    for result in results:
        result.result = battle.WIN if (result.charId == own_id) == won else battle.LOST
    return settle(outcome)


def frozen_opponent(session, number):
    """The bytes of the opponent's record (a BattlePlayerDef: his defence as the VS list hands it out) kept with
    a challenge's start, which its replay fights: a line-up the defender saves during the battle changes
    neither."""
    return battle_player(session, session.store.character(number)).SerializeToString()


def _started_opponent(session, started):
    """The opponent's record kept with the started challenge; raises replay.ReplayRefused without one."""
    if started["opponent_record"] is None:
        raise replay.ReplayRefused("the battle kept no opponent's record at its start")
    try:
        return session.schema.battle.BattlePlayerDef.FromString(started["opponent_record"])
    except Exception as fault:  # the runtime raises DecodeError and, for some bytes, others
        raise replay.ReplayRefused("the opponent's record kept with the start does not read: %s" % fault)


def settle_challenge(session, battle_id, opponent, won):
    """Within the caller's transaction: a win over an opponent still above swaps the two places; a win pays its
    prize money; the score earned and the fight stored. The (score, money) the challenge brought."""
    db, number, now = _db(session), session.character_number, clock.now()
    own_rank = _arena(session)["rank"]
    # The places may have moved since the start: a win over an opponent now below moves no one.
    if won and opponent["rank"] < own_rank:
        # Through a free place: ranks are unique.
        db.execute("UPDATE arena SET rank = -1 WHERE number = ?", (number,))
        db.execute("UPDATE arena SET rank = ? WHERE number = ?", (own_rank, opponent["number"]))
        db.execute("UPDATE arena SET rank = ? WHERE number = ?", (opponent["rank"], number))
    earned, money = (WIN_SCORE, WIN_MONEY) if won else (LOSS_SCORE, 0)
    db.execute("UPDATE arena SET score = score + ? WHERE number = ?", (earned, number))
    db.execute("UPDATE characters SET money = money + ? WHERE number = ?", (money, number))
    winner, loser = (number, opponent["number"]) if won else (opponent["number"], number)
    ranks = {row["number"]: row["rank"] for row in db.execute(
        "SELECT number, rank FROM arena WHERE number IN (?, ?)", (number, opponent["number"]))}
    # The challenger knows its own fight; the defender who lost it has yet to hear of it.
    db.execute("INSERT INTO arena_fights (battle_id, winner, loser, winner_rank, loser_rank, time, told) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)", (battle_id, winner, loser, ranks[winner], ranks[loser], now, not won))
    return earned, money


def score(session):
    """The character's arena score, the arena shop's currency."""
    return _arena(session)["score"]


def tell_loser(session, opponent):
    """After a won challenge: the opponent, when connected, hears of the fights it lost and its places after
    them."""
    listener = session.sessions.of(opponent["number"])
    if listener is not None:
        for message_id, message in untold_losses(listener):
            listener.push(message_id, message)


def untold_losses(session):
    """A RANK_SPORTS_LOG for each stored fight the character lost and has not heard of, oldest first; from now
    on they count as heard of."""
    db, number = _db(session), session.character_number
    with db:
        rows = db.execute(
            "SELECT arena_fights.*, characters.name FROM arena_fights JOIN characters "
            "ON characters.number = arena_fights.winner WHERE loser = ? AND told = 0 ORDER BY time, battle_id",
            (number,)).fetchall()
        db.execute("UPDATE arena_fights SET told = 1 WHERE loser = ? AND told = 0", (number,))
    return [(session.schema.ids.RANK_SPORTS_LOG, session.schema.rank_sports.msg_rankSportsLog(
        charName=row["name"], order=row["loser_rank"], time=row["time"])) for row in rows]


def vs_players(session, _):
    rank_module, sports = session.schema.rank, session.schema.rank_sports
    own = _arena(session)
    rows = _db(session).execute(
        "SELECT arena.rank, characters.* FROM arena JOIN characters USING (number) "
        "WHERE arena.rank < ? ORDER BY arena.rank DESC LIMIT ?", (own["rank"], VS_PLAYERS)).fetchall()
    reply = sports.msg_rankSportsVSPlayers()
    for row in rows:
        reply.players.append(_player(session, rank_module.ARENA, row["rank"], row))
    # The fights lost while away come with the opponents, before the fight reports can be opened.
    return [(session.schema.ids.GET_RANK_SPORTS_VS_PLAYERS, reply)] + untold_losses(session)


def _sold(session, shop):
    return {row[0] for row in _db(session).execute(
        "SELECT item_id FROM arena_sold WHERE number = ? AND shop = ?", (session.character_number, shop))}


def sports_shop(session, _):
    sports = session.schema.rank_sports
    sold = _sold(session, "sports")
    reply = sports.msg_sportsShopItemsRes()
    for item_id, template, count, score in SPORTS_SHOP:
        reply.items.add(itemId=item_id, templateId=template, count=count, needScore=score, isSell=item_id in sold)
    return [(session.schema.ids.SPORTS_SHOP_ITEMS, reply)]


class _Refused(Exception):
    """A purchase refused inside its transaction, which it rolls back: its reason."""


def _buy(session, shop, items, item_id, column):
    """'ok', 'gone' (no such unsold item), 'short' (not enough of the column's currency) or 'full' (the bag
    cannot take the goods); the goods go into the bag in the purchase's transaction."""
    item = {row[0]: row for row in items}.get(item_id)
    if item is None or item_id in _sold(session, shop):
        return "gone"
    db, number = _db(session), session.character_number
    try:
        with db:
            cursor = db.execute("UPDATE arena SET %s = %s - ? WHERE number = ? AND %s >= ?" % (column, column, column),
                                (item[3], number, item[3]))
            if cursor.rowcount != 1:
                raise _Refused("short")
            if not inventory.give(db, number, item[1], item[2]):
                raise _Refused("full")
            db.execute("INSERT INTO arena_sold (number, shop, item_id) VALUES (?, ?, ?)", (number, shop, item_id))
    except _Refused as refusal:
        return refusal.args[0]
    return "ok"


def buy_sports_item(session, request):
    Res = session.schema.rank_sports.msg_buySportsShopItemRes
    _arena(session)
    outcome = _buy(session, "sports", SPORTS_SHOP, request.shopItemId, "score")
    result = {"ok": Res.SUCCEED, "gone": Res.ITEM_NOT_EXIST, "short": Res.LACK_SCORE, "full": Res.BAG_FULL}[outcome]
    return [(session.schema.ids.BUY_SPORTS_SHOP_ITEM, Res(result=result, shopItemId=request.shopItemId))]


def new_sports_offer(session, _):
    """Every sports item for sale again, for the refresh score; without the score the offer stays as it is."""
    _arena(session)
    db, number = _db(session), session.character_number
    price = tables.setting("rankSportsRefurbishScore", 20)
    with db:
        if db.execute("UPDATE arena SET score = score - ? WHERE number = ? AND score >= ?",
                      (price, number, price)).rowcount == 1:
            db.execute("DELETE FROM arena_sold WHERE number = ? AND shop = 'sports'", (number,))
    return sports_shop(session, None)


def _rank_shop_item(item_id):
    for row in tables.rows("rank_shop.json"):
        if row.get("ShopItemId") == item_id:
            return row
    return None


def buy_rank_item(session, request):
    # The rank shop's goods come from the shipped table: a needed rank the stored one is below, an unknown item
    # or a count out of bounds is refused.
    Res = session.schema.rank_sports.msg_buyRankSportsShopItemRes
    own = _arena(session)
    item, count = _rank_shop_item(request.shopItemId), request.shopItemCount

    def answer(result):
        return [(session.schema.ids.BUY_RANK_SPORTS_SHOP_ITEM, Res(result=result, shopItemId=request.shopItemId))]
    needed = item.get("NeedRank", 0) if item else 0
    if item is None or not 1 <= count <= RANK_SHOP_MOST or (needed > 0 and own["rank"] > needed):
        return answer(Res.FAILED)
    db, number, price = _db(session), session.character_number, item["NeedScore"] * count
    try:
        with db:
            if db.execute("UPDATE arena SET score = score - ? WHERE number = ? AND score >= ?",
                          (price, number, price)).rowcount != 1:
                raise _Refused(Res.LACK_SCORE)
            if not inventory.give(db, number, item["TemplateId"], count):
                raise _Refused(Res.BAG_FULL)
    except _Refused as refusal:
        return answer(refusal.args[0])
    return answer(Res.SUCCEED)


def buy_fights(session, request):
    Res = session.schema.rank_sports.msg_buyRankSportsTimesRes
    store, number, now = pve_store.of(session.store), session.character_number, clock.now()
    if request.times != FIGHTS_PER_PURCHASE:
        return [(session.schema.ids.BUY_RANK_SPORTS_TIMES, Res(res=Res.FAILED))]
    price = (store.bought_today(number, "arena_fights", now) + 1) * FIGHT_PRICE_STEP
    outcome = store.buy_entry(number, "arena_fights", price, exchange.FIGHT_PURCHASES, now)
    res = {"ok": Res.OK, "limit": Res.BUY_COUNT_LIMIT, "money": Res.LACK_MONEY}[outcome]
    reply = Res(res=res)
    if outcome == "ok":
        reply.times = FIGHTS_PER_PURCHASE
    return [(session.schema.ids.BUY_RANK_SPORTS_TIMES, reply)]


def rankings(session, _):
    """The level, fighting-power, arena and elite lists of the stored characters."""
    rank_module = session.schema.rank
    db = _db(session)
    _arena(session)
    reply = rank_module.msg_getRankPlayerList()
    characters = db.execute("SELECT * FROM characters ORDER BY number").fetchall()
    by_level = sorted(characters, key=lambda row: (-row["level"], row["number"]))[:RANKING_LENGTH]
    powers = {row["number"]: line_up_module.fighting_power(session.store, row["number"], row["level"])
              for row in characters}
    for place, row in enumerate(by_level, start=1):
        reply.playerList.append(_player(session, rank_module.LEVEL, place, row, power=powers[row["number"]]))
    by_power = sorted(characters, key=lambda row: (-powers[row["number"]], row["number"]))[:RANKING_LENGTH]
    for place, row in enumerate(by_power, start=1):
        power = powers[row["number"]]
        reply.playerList.append(_player(session, rank_module.FIGHT_POWER, place, row, power, power))
    by_arena = db.execute("SELECT arena.rank, characters.* FROM arena JOIN characters USING (number) "
                          "ORDER BY arena.rank LIMIT ?", (RANKING_LENGTH,))
    for row in by_arena:
        reply.playerList.append(_player(session, rank_module.ARENA, row["rank"], row))
    for place, (number, score) in enumerate(elite.ranked(db, RANKING_LENGTH), start=1):
        row = db.execute("SELECT * FROM characters WHERE number = ?", (number,)).fetchone()
        reply.playerList.append(_player(session, rank_module.ELITE, place, row, score))
    return [(session.schema.ids.GET_RANK_PLAYER_LIST, reply)]


def self_rank(session, _):
    sports = session.schema.rank_sports
    rank = sports.msg_getSelfSportsRankRes(rank=_arena(session)["rank"])
    replies = [(session.schema.ids.GET_SELF_SPORTS_RANK, rank)]
    if session.game.options.self_rank_delay > 0:
        return Later(asyncio.sleep(session.game.options.self_rank_delay), lambda _: replies)
    return replies





