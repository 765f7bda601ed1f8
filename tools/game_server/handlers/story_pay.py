"""What a won story battle of the modes' chapters pays beside its section's gold and experience.

A won tower floor (chapter 501) becomes the climb's current floor and gives
the floor's first award goods, as its mop-up does; a won corpse level
(chapter 201) uses one of the day's corpse entries and gives one of each of
the level's award goods, the ones its view shows it may drop; a won mystery
section (chapters 101 to 199) gives the gold, money and goods of each
mystery award its replay's player picked up on the map (the mystery award
table's rows, by the ids the battle runner printed). The guide's match and
the other chapters pay their section's gold and experience alone. Goods the
bag cannot take come as a prize mail. Nothing of a report enters the pay:
the awards come from the server's replay of the battle (the runner's
outcome, which the result's settling hands on), the rest from the tables.
"""

from game_server import clock, inventory, replay, tables
from game_server.handlers import prize_mails, pve, start_gates, tower

MYSTERY_AWARDS = {row["AwardId"]: row for row in tables.rows("pve_mystery_award.json")
                  if isinstance(row.get("AwardId"), int)}
OVERFLOW_MAIL = ("Battle goods", "The goods of your battle that your bag could not hold.", "Battle")


def _picked_up(replayed):
    """The mystery awards the player of the battle's replay (the runner's outcome, or None) picked up, by id."""
    listed = (replayed or {}).get(replay.MYSTERY_AWARDS_KEY, "-")
    return [int(award) for award in listed.split(",") if award.strip().isdigit()]


def win(session, started, outcome, replayed):
    """Within the caller's transaction: what the won story battle (started) pays beside its section, given to
    the character and listed on outcome's award lines; its (gold, money). replayed: the runner's outcome of
    the battle (None without a replay)."""
    chapter, section = started["chapter"], started["section"]
    row = pve.SECTIONS[(chapter, section)]
    db, number = session.store.db, session.character_number
    goods, gold, money = [], 0, 0
    if chapter == tower.CHAPTER:
        tower.climb(db, number, section)
        first = tower.first_goods(row)
        goods = [(first, 1)] if first else []
    elif chapter == pve.CORPSE_CHAPTER:
        pve.corpse_won(session)
        goods = [(template, 1) for template in pve.award_goods(row)]
    elif chapter in start_gates.MYSTERY_CHAPTERS:
        gold, money, goods = _mystery_awards(_picked_up(replayed), chapter, section)
    _give(session, goods, outcome)
    db.execute("UPDATE characters SET gold = gold + ?, money = money + ? WHERE number = ?", (gold, money, number))
    return gold, money


def _mystery_awards(awards, chapter, section):
    """(gold, money, [(template, count)]) of the section's mystery awards among the ids picked up."""
    gold, money, goods = 0, 0, []
    for award in awards:
        found = MYSTERY_AWARDS.get(award)
        if found is None or (found.get("Chapter"), found.get("Section")) != (chapter, section):
            continue
        gold, money = gold + found.get("Gold", 0), money + found.get("Money", 0)
        if found.get("GoodsTemplateId", 0) > 0 and found.get("GoodsCount", 0) > 0:
            goods.append((found["GoodsTemplateId"], found["GoodsCount"]))
    return gold, money, goods


def _give(session, goods, outcome):
    db, number = session.store.db, session.character_number
    kept = []
    for template, count in goods:
        if not inventory.give(db, number, template, count):
            kept.append([template, count])
        outcome.awardInfo.add(goodsTemplateId=template, goodsCount=count)
    if kept:
        prize_mails.send_mail(db, number, *OVERFLOW_MAIL, {"goods": kept}, clock.now())
