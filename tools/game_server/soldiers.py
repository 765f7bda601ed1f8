"""The characters' soldiers: one of each kind the character has unlocked, kept in the soldiers table.

A kind is unlocked when soldier_template.json lists it below
FIRST_TRAINING_SOLDIER (the ids from there on are the battles' own training
figures) and the character's level and VIP level reach its
NeedCharacterLevel and NeedVipLevel. A character is given the soldier of
each kind it has unlocked when its soldiers are looked at (grant), inside
the caller's transaction, so a level or VIP level reached since shows at
once; a soldier once given stays. A soldier's id is its kind's template id
as text, unique within the character. Every soldier id or kind a request
names is checked against this collection.
"""

from game_server import store as store_module, tables
from game_server.handlers import exchange

FIRST_TRAINING_SOLDIER = 10100
SOLDIER_LEVEL = 1


def _kinds():
    return [row for row in tables.rows("soldier_template.json")
            if isinstance(row.get("TemplateId"), int) and 0 < row["TemplateId"] < FIRST_TRAINING_SOLDIER]


def _unlocked(db, number):
    """The kinds the character's level and VIP level reach, in the table's order (none without a character)."""
    row = db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()
    if row is None:
        return []
    vip = exchange.vip_level(db, number)
    return [kind["TemplateId"] for kind in _kinds()
            if row["level"] >= kind.get("NeedCharacterLevel", 0) and vip >= kind.get("NeedVipLevel", 0)]


def grant(db, number):
    """Within the caller's transaction: gives the character every kind it has unlocked; the new soldiers' ids."""
    held = {template for (template,) in db.execute("SELECT template_id FROM soldiers WHERE number = ?", (number,))}
    new = [template for template in _unlocked(db, number) if template not in held]
    db.executemany("INSERT INTO soldiers (number, soldier_id, template_id, since) VALUES (?, ?, ?, ?)",
                   [(number, str(template), template, store_module.now_text()) for template in new])
    return [str(template) for template in new]


def kind_of(db, number, soldier_id):
    """The template id of the character's soldier of that id (granted first), or None when it owns none."""
    grant(db, number)
    row = db.execute("SELECT template_id FROM soldiers WHERE number = ? AND soldier_id = ?",
                     (number, soldier_id)).fetchone()
    return row["template_id"] if row is not None else None


def owns_kind(db, number, template_id):
    """Whether the character holds a soldier of the kind (granted first)."""
    grant(db, number)
    return db.execute("SELECT 1 FROM soldiers WHERE number = ? AND template_id = ?",
                      (number, template_id)).fetchone() is not None


def may_lead(db, number, template_id):
    """Whether the character holds a soldier of the kind or has unlocked it (the next grant gives it); reads
    only, for a check that must change nothing when it refuses."""
    held = db.execute("SELECT 1 FROM soldiers WHERE number = ? AND template_id = ?", (number, template_id))
    return held.fetchone() is not None or template_id in _unlocked(db, number)


def add_to(reply, db, number, war_template, soldier_ids=None):
    """Adds the character's soldiers (those of soldier_ids only, when given) to a msg_characterSoldiers."""
    for row in db.execute("SELECT soldier_id, template_id, since FROM soldiers WHERE number = ? ORDER BY template_id",
                          (number,)):
        if soldier_ids is None or row["soldier_id"] in soldier_ids:
            reply.soldiers.add(soldierId=row["soldier_id"], templateId=row["template_id"], level=SOLDIER_LEVEL,
                               curLevelExp=0, strengthenLevel=0, curStrengthenLevelExp=0, IsBind=True,
                               isWar=row["template_id"] == war_template, carvingPenTemplateId=0,
                               beginDate=row["since"], validDays=0)
    return reply


def push_ids(schema):
    """The ids of the pushes this module sends."""
    return {schema.ids.CHARACTER_SOLDIERS}


def pushes(schema, db, number, before, after, war_template):
    """A CHARACTER_SOLDIERS push of the soldiers a level reached by this request gave (character_pushes' looks);
    war_template() names the war soldier's kind."""
    if before is None or after is None or before["level"] == after["level"]:
        return []
    with db:
        new = grant(db, number)
    if not new:
        return []
    return [(schema.ids.CHARACTER_SOLDIERS, add_to(schema.soldier.msg_characterSoldiers(), db, number,
                                                   war_template(), set(new)))]
