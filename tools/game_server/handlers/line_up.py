"""A side's line-up in a matched battle, built from what the server stores of the character.

The record a client builds for the battles it runs alone is built here, from
the stored figures, for the battles the server sets up: formation 1 (the
line-up of every battle but the street rush) gives the war soldier and up to
four war generals, of which only those the character owns (with a template
in the table) come along, each with its skill, level, star and the innate
abilities its star or a talent hire in force opens, then the abilities hired
for it. The leader brings its war skill and its star abilities up to its
star, then its own hires in force; ids the innate-ability table lacks are
dropped. The eight attributes are those of the war generals and the leader
(line_up_figures.py), each raised by the war soldier's rate in
ten-thousandths and truncated, in single precision as the client raises its
own; the fighting power is the line-up's with its war soldier
(line_up_figures.py). The arena's opponent is built alike from his defence
(arena.py).
"""

from game_server import tables
from game_server.handlers import formation, generals, innate_hires, leader, line_up_figures
from game_server.handlers.line_up_figures import ATTRIBUTES, single

STAR_SLOTS = 5


def fill(schema, store, number, level, player, now):
    """Adds the character's skill, innate abilities, war generals, war soldier, attributes and fighting power to
    player (a BattlePlayerDef)."""
    named = generals.templates()
    fill_with(schema, store, number, level, player, now,
              war_generals(store, number, formation.STORY_FORMATION, named), formation.war_soldier(store, number))


def fill_with(schema, store, number, level, player, now, line_up, soldier):
    """As fill, with those general rows (each with a template in the table) and that soldier kind."""
    db = store.db
    known = {row["InnateAbilityId"] for row in tables.rows("innate_ability.json")}
    named = generals.templates()
    star, war_skill, _ = leader.figures(db, number)
    player.skillId = war_skill
    player.innateAbilityIds.extend(_leader_abilities(db, number, star, now, known))
    for row in line_up:
        _add_general(db, player, row, named[row["template_id"]], now, known)
    player.warSoldierTemplateId = soldier
    records = line_up_figures.records(db, number, level, star, line_up, named)
    player.property.CopyFrom(_raised(schema, line_up_figures.line_up(records), soldier))
    player.fightingPower = line_up_figures.fighting_power(records, soldier)


def fighting_power(store, number, level):
    """The character's fighting power: that of formation 1's line-up and war soldier, which its battles field."""
    line_up = war_generals(store, number, formation.STORY_FORMATION, generals.templates())
    records = line_up_figures.records(store.db, number, level, leader.star_of(store.db, number), line_up,
                                      generals.templates())
    return line_up_figures.fighting_power(records, formation.war_soldier(store, number))


def _in_force(hire_time, now):
    return hire_time is not None and now - hire_time < innate_hires.HIRE_SECONDS


def _leader_abilities(db, number, star, now, known):
    stars = leader.innates(db, number)
    ids = [stars.get(k, 0) for k in range(1, STAR_SLOTS + 1) if star >= k]
    ids += [row["talent_id"] for row in
            db.execute("SELECT talent_id, hire_time FROM leader_hires WHERE number = ? ORDER BY slot", (number,))
            if _in_force(row["hire_time"], now)]
    return [ability for ability in ids if ability in known]


def war_generals(store, number, formation_id, named):
    """The general rows of the saved formation in slot order: of the character's own, with a template among
    named."""
    rows = [generals.owned(store.db, number, general)
            for general in formation.war_generals(store, number, formation_id) if general]
    return [row for row in rows if row is not None and row["template_id"] in named]


def _add_general(db, player, row, template, now, known):
    talents = db.execute("SELECT slot, talent_id, hire_time FROM general_talents WHERE general = ? ORDER BY slot",
                         (row["general"],)).fetchall()
    hired = {talent["slot"]: talent["hire_time"] for talent in talents}
    ids = []
    for k in range(1, STAR_SLOTS + 1):
        ability = template.get("InnateAbility%dId" % k, 0)
        if ability > 0 and (row["star"] >= k or _in_force(hired.get(k), now)):
            ids.append(ability)
    ids += [talent["talent_id"] for talent in talents if _in_force(talent["hire_time"], now)]
    player.warGenerals.add(generalId=generals.general_id(row["general"]), templateId=row["template_id"],
                           generalName=template.get("Name", ""), resource=template.get("Resource", ""),
                           skillId=row["skill_id"], level=row["level"], starLevel=row["star"],
                           innateAbilityIds=[ability for ability in ids if ability in known])


def _raised(schema, figures, soldier_id):
    """The attributes raised by the soldier kind's rates (none for a kind the table lacks), truncated."""
    soldier = next((row for row in tables.rows("soldier_template.json") if row["TemplateId"] == soldier_id), {})
    raised = {}
    for value, (field, column) in zip(figures, ATTRIBUTES):
        if soldier:
            rate = single(soldier.get(column, 0) / single(10000.0))
            value = single(value + single(value * rate))
        raised[field] = int(value)
    return schema.battle.BaseBattlePropertyDef(**raised)
