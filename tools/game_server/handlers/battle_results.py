"""What the validated result of a battle the client computed alone records and earns.

The result is kept with the battle's start, once: the battle's row, the
section's pass, its gold and experience (the character's and that of each
general of the line-up the battle started with), a tower floor climbed, a
corpse-mode or live seal entry or a training attempt used, the goods and
mystery awards of the modes' chapters (story_pay), the street's building change, the boss rush's
run moved, an arena challenge's places and score and the achievements a
replayed battle measured (achievements.credit) in one transaction, or none
of them when the battle was reported before.
"""

from game_server import clock, pve_store, replay, store as store_module
from game_server.handlers import (achievements, arena, boss_rush, elite, generals, mode_pay, pve, story_pay,
                                  street_rush, training)
from game_server.handlers.formation import STORY_FORMATION

MAX_STARS = 3


def settle(session, started, bro, outcome, replayed=None):
    """Records outcome (the sender's result in the answer bro) for the started battle's row; False when it
    has one, or when a live seal or training win finds no entry or attempt left to use. replayed: the
    runner's outcome of a battle the server replayed (None for one it does not): the achievements it
    measured are credited, a mystery battle's awards paid and a boss rush's end kept from it.

    A won story section is passed with the stars of its replay (replayed, a section's battle's outcome too)
    and sets the outcome's gold and experience to what the section pays (with what its chapter's mode adds,
    story_pay) and the answer's section and first pass; a won earn-gold or live seal battle what mode_pay
    pays; an arena challenge its score and prize money; every other result carries none, since the server
    pays nothing else. The generals the battle started with gain what the character gains
    (generals.battle_experience), each general's line telling its share.
    """
    battle = session.schema.battle
    db, number, mode = session.store.db, session.character_number, started["mode"]
    won = outcome.result == battle.WIN
    gold = exp = money = score = 0
    with db:
        cursor = db.execute("UPDATE battles SET result = ? WHERE battle_id = ? AND result IS NULL",
                            (outcome.result, started["battle_id"]))
        if cursor.rowcount != 1:
            return False
        del outcome.awardInfo[:]  # the answer lists what the server gives, never the report's lines
        achievements.credit(db, number, replayed)
        if won and mode == battle.STORY:
            gold, exp, bro.firstPass = _pass_section(session, started, replayed["stars"])
            bro.chapter, bro.section = started["chapter"], started["section"]
            more_gold, money = story_pay.win(session, started, outcome, replayed)
            gold += more_gold
        if won and mode == battle.LIVE and not elite.live_entry_won(db, number, clock.now()):
            # No entry left to use (a start needs one, so no player gets here): the win does not stand.
            db.rollback()
            return False
        if won and mode == battle.ROBOT_SPORTS and not training.take_attempt(db, number):
            # A won training battle takes one of the day's attempts (a start needs one left): none, no win.
            db.rollback()
            return False
        if won and mode in (battle.ROBOT_SPORTS, battle.LIVE):
            gold, exp = mode_pay.win(session, mode, started["chapter"], started["section"], outcome)
        if won and mode == battle.STREET_RUSH:
            street_rush.pass_building(db, number, started["building"], street_rush_generals(session, started))
        if mode == battle.BOSS_RUSH:
            boss_rush.battle_replayed(db, number, started["section"], won, replayed["remaining_boss_soldiers"])
        if mode == battle.RANK_SPORTS:
            score, money = arena.settle_challenge(session, started["battle_id"],
                                                  arena.reported_opponent(session, started, bro.playerResults), won)
        # The generals that fought gain what the character gains.
        paid = generals.battle_experience(db, number, replay.started_war_generals(session, started, STORY_FORMATION),
                                          exp)
        # Each paid general's first line tells its share; a repeated or unpaid line, and any VIP share, none.
        for general in outcome.generals:
            general.commonExp, general.vipExp = (exp, 0) if general.generalId in paid else (0, 0)
            if general.generalId in paid:
                paid.remove(general.generalId)
        # Whatever the report claimed: only what the server paid.
        outcome.gold, outcome.commonExp, outcome.money = gold, exp, money
        outcome.rankSportsExp, outcome.sportPrizeMoney = score, money if mode == battle.RANK_SPORTS else 0
        # Kept with the result: a repeat of the report (its answer lost with a connection or a restart) gets it.
        db.execute("UPDATE battles SET answer = ?, %s WHERE battle_id = ?" % store_module.SET_UP_CLEARED,
                   (bro.SerializeToString(), started["battle_id"]))
    return True


def street_rush_generals(session, started):
    """The ids of the player's generals the started street-rush battle was set up with (none when its set-up
    does not read)."""
    try:
        return list(replay.kept_set_up(session, started).generals)
    except replay.ReplayRefused:
        return []


def _pass_section(session, started, stars):
    """Within the caller's transaction: the section passed with the replay's stars (at least one) and paid (its
    prestige too, which the character's prestige push tells); its (gold, experience, first pass)."""
    db, number = session.store.db, session.character_number
    section = pve.SECTIONS[(started["chapter"], started["section"])]
    stars = max(1, min(MAX_STARS, stars))
    first = pve_store.of(session.store).record_pass(number, section["MapId"], started["chapter"],
                                                    started["section"], stars)
    gold, exp = section.get("AwardGold", 0), section.get("AwardExp", 0)
    db.execute("UPDATE characters SET gold = gold + ?, exp = exp + ?, prestige = prestige + ? WHERE number = ?",
               (gold, exp, section.get("AwardPrestige", 0), number))
    store_module.settle_level(db, number)
    return gold, exp, first
