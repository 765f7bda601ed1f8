"""The leader's own general figures: its star, its skills and the war skill it fights with.

The leader's template is general_template.json's row 1: its SkillId is the
leader's first skill (slot 1) and the war skill it starts with, given with
a star of 0 on the first request that reads them. A star costs the goods of
the template's next StarLevelNNeedGoods, up to the top star; a skill the
leader holds rises to skill.json's next level of its type for that level's
gold and goods, once the character's level reaches its LearnLevel; the war
skill is one the leader holds and has learnt: the character's level has
reached the level its skill.json SecondType opens at (SKILL_OPEN_LEVELS). Its innate abilities start as the
template's InnateAbility1Id to InnateAbility5Id, by slot; one that the
leader's star has made active (its StarLevel reached) may be refreshed for
REFRESH_INNATE_MONEY money into another of innate_ability.json's abilities
of the same StarLevel that the leader does not hold (drawn by the server's
generator, game_server/chance.py; none left: refused). Each is checked
against the stored figures and applied with its cost in one transaction; a
refusal changes nothing.
"""

from game_server import chance, tables
from game_server.handlers import generals
from game_server.handlers.route import PLAYING, Route, failed

# The money a refresh of an innate ability costs (no shipped table holds the figure; the client asks the same).
REFRESH_INNATE_MONEY = 20
INNATE_SLOTS = 5
# The character level at which a leader's skill of each SecondType is learnt (the client's figures, no table
# holds them).
SKILL_OPEN_LEVELS = {1: 1, 2: 20, 3: 10, 4: 15}


def routes(schema):
    ids, login, skill = schema.ids, schema.login, schema.skill

    return {
        ids.UPGRADE_CHARACTER_STAR_LEVEL: Route(None, PLAYING, failed(login.msg_upgradeCharacterStarLevelRes),
                                                upgrade_star),
        ids.UPGRADE_CHARACTER_SKILL: Route(skill.msg_upgradeCharacterSkillReq, PLAYING,
                                           failed(skill.msg_upgradeCharacterSkillRes), upgrade_skill),
        ids.SET_CHARACTER_WAR_SKILL: Route(skill.msg_setCharacterWarSkillReq, PLAYING,
                                           failed(skill.msg_setCharacterWarSkillRes), set_war_skill),
        ids.REFURBISH_PLAYER_INNATE_ABILITY: Route(
            schema.innate_ability.msg_refurbishPlayerInnateAbilityReq, PLAYING,
            failed(schema.innate_ability.msg_refurbishPlayerInnateAbilityRes), refresh_innate),
    }


def _start(db, number):
    """Within the caller's transaction: the leader's row, given its first skill the first time."""
    first_skill = generals.character_template().get("SkillId", 0)
    if db.execute("INSERT OR IGNORE INTO leader_stars (number, war_skill) VALUES (?, ?)",
                  (number, first_skill)).rowcount == 1 and first_skill:
        db.execute("INSERT INTO leader_skills (number, slot, skill_id) VALUES (?, 1, ?)", (number, first_skill))
    return db.execute("SELECT * FROM leader_stars WHERE number = ?", (number,)).fetchone()


def star_of(db, number):
    """The leader's star as stored, read alone (0 before its first use): others' records show it."""
    row = db.execute("SELECT star FROM leader_stars WHERE number = ?", (number,)).fetchone()
    return row["star"] if row else 0


def give_skills(db, number, skills):
    """Within the caller's transaction: a new leader's skills by slot from 1, the first its war skill."""
    db.execute("INSERT OR IGNORE INTO leader_stars (number, war_skill) VALUES (?, ?)", (number, skills[0]))
    db.executemany("INSERT OR REPLACE INTO leader_skills (number, slot, skill_id) VALUES (?, ?, ?)",
                   [(number, slot, skill) for slot, skill in enumerate(skills, 1)])


def learnt(skill_id, level):
    """Whether a character of the level has learnt the leader's skill of that id (a skill without a row: no)."""
    row = next((row for row in tables.rows("skill.json") if row["SkillId"] == skill_id), None)
    return row is not None and level >= SKILL_OPEN_LEVELS.get(row.get("SecondType"), 1)


def innates(db, number):
    """{slot: innate ability id} of the leader, given the template's the first time."""
    with db:
        if db.execute("SELECT 1 FROM leader_innates WHERE number = ?", (number,)).fetchone() is None:
            template = generals.character_template()
            db.executemany("INSERT INTO leader_innates (number, slot, innate_id) VALUES (?, ?, ?)",
                           [(number, slot, template.get("InnateAbility%dId" % slot, 0))
                            for slot in range(1, INNATE_SLOTS + 1) if template.get("InnateAbility%dId" % slot, 0)])
    return {row["slot"]: row["innate_id"] for row in
            db.execute("SELECT slot, innate_id FROM leader_innates WHERE number = ?", (number,))}


def figures(db, number):
    """(star, war skill, [skills by slot]) of the character's leader."""
    with db:
        row = _start(db, number)
    skills = [skill["skill_id"] for skill in
              db.execute("SELECT skill_id FROM leader_skills WHERE number = ? ORDER BY slot", (number,))]
    return row["star"], row["war_skill"], skills


def upgrade_star(session, _):
    db, number = session.store.db, session.character_number
    Res = session.schema.login.msg_upgradeCharacterStarLevelRes
    with db:
        star = _start(db, number)["star"]
        needs = generals.character_template().get("StarLevel%dNeedGoods" % (star + 1), [])
        if star >= generals.TOP_STAR or not needs:
            res = Res.FAILED
        elif not generals.take_goods(db, number, needs):
            res = Res.LACK_ITEM
        else:
            db.execute("UPDATE leader_stars SET star = star + 1 WHERE number = ?", (number,))
            res = Res.OK
    return [(session.schema.ids.UPGRADE_CHARACTER_STAR_LEVEL, Res(res=res))]


def upgrade_skill(session, request):
    db, number = session.store.db, session.character_number
    Res = session.schema.skill.msg_upgradeCharacterSkillRes
    with db:
        _start(db, number)
        held = db.execute("SELECT slot FROM leader_skills WHERE number = ? AND skill_id = ?",
                          (number, request.skillId)).fetchone()
        skill = generals.next_skill(request.skillId) if held else None
        if skill is None or session.store.character(number)["level"] < skill.get("LearnLevel", 0):
            res = Res.FAILED
        else:
            res = generals.skill_charge_result(Res, generals.charge(db, number, skill.get("LearnNeedGoods", []),
                                                                    skill.get("LearnNeedGold", 0)))
        if res == Res.OK:
            db.execute("UPDATE leader_skills SET skill_id = ? WHERE number = ? AND slot = ?",
                       (skill["SkillId"], number, held["slot"]))
            db.execute("UPDATE leader_stars SET war_skill = ? WHERE number = ? AND war_skill = ?",
                       (skill["SkillId"], number, request.skillId))
    if res != Res.OK:
        return [(session.schema.ids.UPGRADE_CHARACTER_SKILL, Res(res=res))]
    return [(session.schema.ids.UPGRADE_CHARACTER_SKILL,
             Res(res=res, oldSkillId=request.skillId, newSkillId=skill["SkillId"]))]


def set_war_skill(session, request):
    db, number = session.store.db, session.character_number
    Res = session.schema.skill.msg_setCharacterWarSkillRes
    with db:
        _start(db, number)
        held = db.execute("SELECT 1 FROM leader_skills WHERE number = ? AND skill_id = ?",
                          (number, request.skillId)).fetchone()
        if not held:
            res = Res.NOT_EXIST
        elif not learnt(request.skillId, session.store.character(number)["level"]):
            res = Res.FAILED
        else:
            db.execute("UPDATE leader_stars SET war_skill = ? WHERE number = ?", (request.skillId, number))
            res = Res.OK
    if res != Res.OK:
        return [(session.schema.ids.SET_CHARACTER_WAR_SKILL, Res(res=res))]
    return [(session.schema.ids.SET_CHARACTER_WAR_SKILL, Res(res=res, skillId=request.skillId))]


def refresh_innate(session, request):
    db, number = session.store.db, session.character_number
    Res = session.schema.innate_ability.msg_refurbishPlayerInnateAbilityRes
    held = innates(db, number)
    abilities = {row["InnateAbilityId"]: row for row in tables.rows("innate_ability.json")}
    old = abilities.get(request.innateAbilityId)
    new_id = None
    with db:
        star = _start(db, number)["star"]
        slot = next((slot for slot, innate in held.items() if innate == request.innateAbilityId), None)
        candidates = sorted(innate for innate, row in abilities.items() if old and innate not in held.values()
                            and row.get("StarLevel") == old.get("StarLevel"))
        if slot is None or old is None or star < old.get("StarLevel", 0) or not candidates:
            res = Res.FAILED
        elif not generals.take_money(db, number, REFRESH_INNATE_MONEY):
            res = Res.LACK_MONEY
        else:
            new_id = chance.one_of(candidates)
            db.execute("UPDATE leader_innates SET innate_id = ? WHERE number = ? AND slot = ?", (new_id, number, slot))
            res = Res.OK
    if res != Res.OK:
        return [(session.schema.ids.REFURBISH_PLAYER_INNATE_ABILITY, Res(res=res))]
    return [(session.schema.ids.REFURBISH_PLAYER_INNATE_ABILITY,
             Res(res=res, oldInnateAbilityId=request.innateAbilityId, newInnateAbilityId=new_id))]
