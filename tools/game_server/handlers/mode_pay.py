"""What a won battle of the earn-gold mode and of the live seal pays, from the PVE table alone.

A won earn-gold (training, ROBOT_SPORTS) battle pays its section's gold
TRAINING_GOLD_FACTOR times over and the section's experience. A won live
seal battle (chapter 301, the section its difficulty) pays the section's
gold (none in the shipped table) and experience and one of each of its
award goods, the ones its panel shows; goods the bag cannot take come as
a prize mail. Nothing a report says enters the pay: the caller passes the
mode and section the server holds and the result of the server's replay
(section_replay).
"""

from game_server import clock, inventory, store as store_module
from game_server.handlers import prize_mails, pve, start_gates

TRAINING_GOLD_FACTOR = 3
OVERFLOW_MAIL = ("Live seal", "The goods of your live seal win that your bag could not hold.", "Live seal")


def win(session, mode, chapter, section, outcome):
    """Within the caller's transaction: pays a won battle of mode on the section (chapter, section) to the
    character and lists the goods on outcome's award lines; its (gold, experience), (0, 0) for a mode paid
    elsewhere or a section the table does not hold."""
    battle = session.schema.battle
    if mode == battle.ROBOT_SPORTS:
        return _training_win(session, chapter, section)
    if mode == battle.LIVE:
        return _live_seal_win(session, section, outcome)
    return 0, 0


def _credit(session, gold, exp):
    db, number = session.store.db, session.character_number
    db.execute("UPDATE characters SET gold = gold + ?, exp = exp + ? WHERE number = ?", (gold, exp, number))
    store_module.settle_level(db, number)
    return gold, exp


def _training_win(session, chapter, section):
    row = pve.SECTIONS.get((chapter, section))
    if row is None:
        return 0, 0
    return _credit(session, TRAINING_GOLD_FACTOR * row.get("AwardGold", 0), row.get("AwardExp", 0))


def _live_seal_win(session, section, outcome):
    row = pve.SECTIONS.get((start_gates.LIVE_SEAL_CHAPTER, section))
    if row is None:
        return 0, 0
    db, number = session.store.db, session.character_number
    kept = []
    for template in pve.award_goods(row):
        if not inventory.give(db, number, template, 1):
            kept.append([template, 1])
        outcome.awardInfo.add(goodsTemplateId=template, goodsCount=1)
    if kept:
        prize_mails.send_mail(db, number, *OVERFLOW_MAIL, {"goods": kept}, clock.now())
    return _credit(session, row.get("AwardGold", 0), row.get("AwardExp", 0))
