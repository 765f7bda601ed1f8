"""The characters' generals: the list, activation from pieces, stars, skills, experience goods, aides and innate
abilities (their hires: handlers/innate_hires.py).

A character's starting set (STARTING_GENERALS owned, STARTING_GOODS in the
bag: pieces of one general to activate and of another not yet, and the goods
of a first star) is given once, on its first request of this family. A
general joins with the pieces of the equipment its template names
(handlers/equipment.py); an activation's reply brings the equipment list. Every
request names ids that must be the character's own and is checked against the
stored figures and the shipped tables (general_template.json, skill.json,
goods_template.json, innate_ability.json); a change and its cost are one
transaction, and a refusal changes nothing. The session pushes the bag's and
the gold's changes itself. A general's star raised brings its gift, one of
STAR_GIFT into the bag.

A general id is the text "h" and its row number, in that one spelling. An
aide is one of the character's generals, serving at one position (1 to 5)
of one owner: the character ('' here, the empty id in the protocol) or
another general; an aide has no aides of its own, serves one owner at a time
and is none of the generals of the battle formation (formation 1). A
position exists when adjutant_general_config.json recommends a general for
it (the character's row is template 1's) and opens at the owner's level 10
times its number.
"""

import time

from game_server import inventory, tables
from game_server.handlers import equipment, formation
from game_server.handlers.route import PLAYING, Route, failed

GENERAL_ID_PREFIX = "h"
CHARACTER_TEMPLATE_ID = 1
TOP_LEVEL, AIDE_POSITIONS = 60, 5
TOP_STAR = tables.TOP_STAR
STARTING_GENERALS = (1001,)
STARTING_GOODS = ((502002, 10), (502003, 4), (501001, 10))
STAR_GIFT = 411002
EXPERIENCE_FIRST_TYPE = 1


def routes(schema):
    ids, general, skill = schema.ids, schema.general, schema.skill

    return {
        ids.CHARACTER_GENERALS: Route(None, PLAYING, None, general_list),
        ids.ACTIVATION_GENERAL: Route(general.msg_activationGeneralReq, PLAYING,
                                      failed(general.msg_activationGeneralRes), activate),
        ids.UPGRADE_GENERAL_STAR_LEVEL: Route(general.msg_upgradeGeneralStarLevelReq, PLAYING,
                                              failed(general.msg_upgradeGeneralStarLevelRes), upgrade_star),
        ids.UPGRADE_GENERAL_SKILL2: Route(skill.msg_upgradeGeneralSkill2Req, PLAYING,
                                          failed(skill.msg_upgradeGeneralSkill2Res), upgrade_skill),
        ids.UPGRADE_GENERAL: Route(general.msg_upgradeGeneralReq, PLAYING, failed(general.msg_upgradeGeneralRes),
                                   gain_experience),
        ids.SET_GENERAL_ADJUTANT: Route(general.msg_setGeneralAdjutantReq, PLAYING,
                                        failed(general.msg_setGeneralAdjutantRes), set_aide),
    }


def _by(name, key):
    return {row[key]: row for row in tables.rows(name)}


def templates():
    """The listed generals' template rows by id (the character's own, id 1, is not a general)."""
    return {tid: row for tid, row in _by("general_template.json", "TemplateId").items()
            if tid != CHARACTER_TEMPLATE_ID}


def character_template():
    """The character's own template row (id 1), or {}."""
    return _by("general_template.json", "TemplateId").get(CHARACTER_TEMPLATE_ID, {})


def general_id(row_number):
    return "%s%d" % (GENERAL_ID_PREFIX, row_number)


def general_number(text):
    """The row number of a general id exactly as general_id writes it, or None.

    Other spellings of a number ("h05", "h+5") are refused, so that one general has one id to compare and store."""
    digits = text[len(GENERAL_ID_PREFIX):] if text.startswith(GENERAL_ID_PREFIX) else ""
    if not digits.isascii() or not digits.isdigit() or len(digits) > 12 or general_id(int(digits)) != text:
        return None
    return int(digits)


def _insert(db, number, template):
    """Within the caller's transaction: the general joins, with the pieces of its template's equipment."""
    cursor = db.execute("INSERT INTO generals (number, template_id, skill_id) VALUES (?, ?, ?)",
                        (number, template["TemplateId"], template["SkillId"]))
    row = db.execute("SELECT * FROM generals WHERE general = ?", (cursor.lastrowid,)).fetchone()
    equipment.general_pieces(db, number, row)


def give_starting_set(db, number):
    """Within the caller's transaction: the starting generals and goods, the first time only.

    A starting general the character gained before (a card draw can activate
    one ahead of this family's first request) is not given twice."""
    if db.execute("INSERT OR IGNORE INTO general_starts (number) VALUES (?)", (number,)).rowcount == 0:
        return
    rows = templates()
    for template_id in STARTING_GENERALS:
        if template_id in rows and not owns(db, number, template_id):
            _insert(db, number, rows[template_id])
    for template_id, count in STARTING_GOODS:
        inventory.give(db, number, template_id, count)


def owned(db, number, text):
    """The character's general row of the id, or None (an unknown id or another character's)."""
    row_number = general_number(text)
    if row_number is None:
        return None
    return db.execute("SELECT * FROM generals WHERE general = ? AND number = ?", (row_number, number)).fetchone()


def _record(db, general, row):
    """The CharacterGeneralDef2 of a general row, with its aides and hired innate abilities."""
    record = general.CharacterGeneralDef2(generalId=general_id(row["general"]), templateId=row["template_id"],
                                          level=row["level"], curExp=row["exp"], skillId=row["skill_id"],
                                          starLevel=row["star"],
                                          suitLevel=equipment.suit_level(db, row["number"], general_id(row["general"])))
    owner = general_id(row["general"])
    for aide in db.execute("SELECT pos, aide FROM general_aides WHERE number = ? AND owner = ?",
                           (row["number"], owner)):
        setattr(record, "adjutant%dIds" % aide["pos"], general_id(aide["aide"]))
    for talent in db.execute("SELECT slot, hire_time FROM general_talents WHERE general = ?", (row["general"],)):
        setattr(record, "talent%dHireTime" % talent["slot"], talent["hire_time"])
    return record


def _records(db, general, number):
    return [_record(db, general, row)
            for row in db.execute("SELECT * FROM generals WHERE number = ? ORDER BY general", (number,))]


def start(session):
    db = session.store.db
    with db:
        give_starting_set(db, session.character_number)
    return db, session.character_number


def general_list(session, _):
    db, number = start(session)
    general = session.schema.general
    return [(session.schema.ids.CHARACTER_GENERALS, general.msg_charGenerals(generals=_records(db, general, number)))]


def take_goods(db, number, needs):
    """Within the caller's transaction: takes every (template, count) of needs, or nothing (False)."""
    return charge(db, number, needs) is None


def take_gold(db, number, gold):
    """Within the caller's transaction: takes the gold, or nothing (False)."""
    return _take(db, number, "gold", gold)


def charge(db, number, needs, gold=0):
    """Within the caller's transaction: takes the gold and every (template, count) of needs, all or nothing.

    None when paid, else what was short: "goods" (a count that is not
    positive counts as short: a table's 0/0 names no cost) or "gold"."""
    wanted = {}
    for template_id, count in needs:
        if count <= 0:
            return "goods"
        wanted[template_id] = wanted.get(template_id, 0) + count
    if any(inventory.count_of(db, number, template_id) < count for template_id, count in wanted.items()):
        return "goods"
    if gold < 0 or not take_gold(db, number, gold):
        return "gold"
    for template_id, count in wanted.items():
        inventory.take_template(db, number, template_id, count)
    return None


def take_money(db, number, money):
    """Within the caller's transaction: takes the money, or nothing (False)."""
    return _take(db, number, "money", money)


def _take(db, number, column, amount):
    return db.execute("UPDATE characters SET {0} = {0} - ? WHERE number = ? AND {0} >= ?".format(column),
                      (amount, number, amount)).rowcount == 1


def owns(db, number, template_id):
    """Whether the character has a general of the template."""
    return db.execute("SELECT 1 FROM generals WHERE number = ? AND template_id = ?",
                      (number, template_id)).fetchone() is not None


def activated(session, template_ids, by_draw=False):
    """The replies telling the client of the character's generals of the templates: the activation's (marked
    as a card draw's when by_draw; a general held before the draw comes as its held record, which the client
    notes as not newly gained) and the equipment list, which lacks the new ones' pieces; none for no template."""
    if not template_ids:
        return []
    db, number, general = session.store.db, session.character_number, session.schema.general
    reply = general.msg_activationGeneralRes(res=general.msg_activationGeneralRes.OK)
    if by_draw:
        reply.activatedByDrawCard = True
    for template_id in template_ids:
        row = db.execute("SELECT * FROM generals WHERE number = ? AND template_id = ?",
                         (number, template_id)).fetchone()
        reply.newGeneral.append(_record(db, general, row))
    return [(session.schema.ids.ACTIVATION_GENERAL, reply), equipment.equip_list(session, None)[0]]


def activate_drawn(db, number, cards):
    """Within a card draw's transaction: each card of a general's activation goods in the count its template
    needs activates that general, when the character lacks it, for those goods. The templates such cards name,
    each once, in card order: the activated ones and those the character held already (their goods stay in the
    bag), so that the draw's activation reply tells the client which of the drawn generals are new."""
    by_goods = {row["ActivateGoodsTemplateId"]: row for row in templates().values()
                if row.get("ActivateGoodsTemplateId")}
    done = []
    for goods_id, count in cards:
        template = by_goods.get(goods_id)
        if template is None or count != template["ActivateGoodsTemplateCount"] or template["TemplateId"] in done:
            continue
        if owns(db, number, template["TemplateId"]):
            done.append(template["TemplateId"])
        elif take_goods(db, number, [(goods_id, count)]):
            _insert(db, number, template)
            done.append(template["TemplateId"])
    return done


def activate(session, request):
    db, number = start(session)
    Res = session.schema.general.msg_activationGeneralRes
    template = templates().get(request.templateId)
    with db:
        # A template naming no activation goods (the season's and the enemies' generals) is never activated.
        if template is None or not template.get("ActivateGoodsTemplateId") or owns(db, number, request.templateId):
            res = Res.FAILED
        elif not take_goods(db, number, [(template["ActivateGoodsTemplateId"],
                                           template["ActivateGoodsTemplateCount"])]):
            res = Res.LACK_ITEM
        else:
            _insert(db, number, template)
            res = Res.OK
    if res == Res.OK:
        return activated(session, [request.templateId])
    return [(session.schema.ids.ACTIVATION_GENERAL, Res(res=res))]


def upgrade_star(session, request):
    db, number = start(session)
    Res = session.schema.general.msg_upgradeGeneralStarLevelRes
    with db:
        row = owned(db, number, request.generalId)
        template = templates().get(row["template_id"]) if row else None
        needs = template.get("StarLevel%dNeedGoods" % (row["star"] + 1), []) if template else []
        # A star without needs has no cost to take: refused. The star's gift must fit the bag: a bag full of it
        # refuses the upgrade, nothing taken.
        if not needs or row["star"] >= TOP_STAR or \
                inventory.held_of(db, number, STAR_GIFT) + 1 > inventory.MAX_COUNT:
            res = Res.FAILED
        elif not take_goods(db, number, needs):
            res = Res.LACK_ITEM
        else:
            db.execute("UPDATE generals SET star = star + 1 WHERE general = ?", (row["general"],))
            inventory.give(db, number, STAR_GIFT, 1)
            res = Res.OK
    reply = Res(res=res, generalId=request.generalId) if res == Res.OK else Res(res=res)
    return [(session.schema.ids.UPGRADE_GENERAL_STAR_LEVEL, reply)]


def next_skill(skill_id):
    """The skill row one level above the skill (same skill type and second type), or None."""
    skills = tables.rows("skill.json")
    current = next((row for row in skills if row["SkillId"] == skill_id), None)
    if current is None:
        return None
    return next((row for row in sorted(skills, key=lambda row: row["SkillId"])
                 if row["SkillType"] == current["SkillType"] and row["SecondType"] == current["SecondType"]
                 and row["Level"] == current["Level"] + 1), None)


def skill_charge_result(Res, short):
    """A skill upgrade's result for charge's answer: short of gold fails, short of goods lacks an item."""
    return {None: Res.OK, "gold": Res.FAILED}.get(short, Res.LACK_ITEM)


def upgrade_skill(session, request):
    db, number = start(session)
    Res = session.schema.skill.msg_upgradeGeneralSkill2Res
    with db:
        row = owned(db, number, request.generalId)
        skill = next_skill(row["skill_id"]) if row else None
        if skill is None or row["level"] < skill.get("LearnLevel", 0):
            res = Res.FAILED
        else:
            res = skill_charge_result(Res, charge(db, number, skill.get("LearnNeedGoods", []),
                                                  skill.get("LearnNeedGold", 0)))
        if res == Res.OK:
            db.execute("UPDATE generals SET skill_id = ? WHERE general = ?", (skill["SkillId"], row["general"]))
    reply = Res(res=res, generalId=request.generalId, newSkillId=skill["SkillId"]) if res == Res.OK else Res(res=res)
    return [(session.schema.ids.UPGRADE_GENERAL_SKILL2, reply)]


def _level_need(level):
    """The experience the level takes beyond the one below it (general_level.json's NeedExp), or None past the
    table."""
    row = _by("general_level.json", "Level").get(level)
    return row["NeedExp"] if row else None


def raised(level, exp, cap):
    """The level and the experience toward the next one after a gain: each level takes its own need from what
    is held, up to `cap` (the character's level), where the experience stops one below the next level's need."""
    cap = min(cap, TOP_LEVEL)
    while level < cap:
        need = _level_need(level + 1)
        if need is None or exp < need:
            break
        exp -= need
        level += 1
    need = _level_need(level + 1)
    if level >= cap and need is not None:
        exp = min(exp, max(need - 1, 0))
    return level, exp


def experience_of(template_id):
    """The experience one of the goods gives (its Property1), or 0 when they are not experience goods.

    Goods are experience goods when their second type's first type is EXPERIENCE_FIRST_TYPE, as the bag and the
    client's experience view sort them; other goods use Property1 for their own figures."""
    goods = _by("goods_template.json", "TemplateId").get(template_id)
    second_type = _by("goods_second_type.json", "SecondTypeId").get(goods.get("SecondTypeId")) if goods else None
    if second_type is None or second_type.get("FirstTypeId") != EXPERIENCE_FIRST_TYPE:
        return 0
    return goods.get("Property1", 0)


def gain_experience(session, request):
    """Experience goods used on a general: Property1 experience each; what a level-up leaves counts toward the
    next level, and the level is held at the character's."""
    db, number = start(session)
    Res = session.schema.general.msg_upgradeGeneralRes
    per_item = experience_of(request.templateId)
    with db:
        row = owned(db, number, request.generalId)
        character = session.store.character(number)
        if row is None or per_item <= 0 or request.count <= 0 or row["level"] >= character["level"]:
            res = Res.CHAR_LEVEL_NOT_SATISFIED if row and per_item > 0 and request.count > 0 else Res.FAILED
        elif not take_goods(db, number, [(request.templateId, request.count)]):
            res = Res.FAILED
        else:
            level, exp = raised(row["level"], row["exp"] + per_item * request.count, character["level"])
            db.execute("UPDATE generals SET exp = ?, level = ? WHERE general = ?", (exp, level, row["general"]))
            res = Res.OK
    if res != Res.OK:
        return [(session.schema.ids.UPGRADE_GENERAL, Res(res=res, generalId=request.generalId))]
    return [(session.schema.ids.UPGRADE_GENERAL, Res(res=res, generalId=request.generalId, level=level, curExp=exp))]


def battle_experience(db, number, general_ids, exp):
    """Within the caller's transaction: each of the character's generals named gains the battle's exp as
    experience goods give it (raised, held at the character's level as it stands); the ids that were paid."""
    cap = _character_level(db, number)
    paid = []
    for text in dict.fromkeys(general_ids):
        row = owned(db, number, text)
        if row is None or exp <= 0:
            continue
        level, rest = raised(row["level"], row["exp"] + exp, cap)
        db.execute("UPDATE generals SET exp = ?, level = ? WHERE general = ?", (rest, level, row["general"]))
        paid.append(text)
    return paid


def levels(db, number):
    """The level and experience of each of the character's generals, by general id."""
    return {general_id(row["general"]): (row["level"], row["exp"])
            for row in db.execute("SELECT general, level, exp FROM generals WHERE number = ?", (number,))}


def level_pushes(session, before):
    """One UPDATE_GENERAL push for each of the character's generals whose level or experience differs from
    before (levels' figures), in general id order: the client learns of a change it did not ask for."""
    after = levels(session.store.db, session.character_number)
    Push = session.schema.general.msg_updateGeneral
    return [(session.schema.ids.UPDATE_GENERAL, Push(generalId=text, level=level, curExp=exp))
            for text, (level, exp) in sorted(after.items(), key=lambda item: general_number(item[0]))
            if before.get(text) != (level, exp)]


def aide_position_open(db, number, owner, pos):
    """Whether the owner's (a general row, or None for the character) position exists and its level is reached."""
    template = owner["template_id"] if owner is not None else CHARACTER_TEMPLATE_ID
    config = _by("adjutant_general_config.json", "GeneralId").get(template, {})
    if not config.get("Adjutant%dRecommendId" % pos):
        return False
    level = owner["level"] if owner is not None else _character_level(db, number)
    return level >= 10 * pos


def _character_level(db, number):
    return db.execute("SELECT level FROM characters WHERE number = ?", (number,)).fetchone()["level"]


def in_battle_formation(session, number, row):
    """Whether the general row fights in the character's battle formation (as stored; it takes no aide role)."""
    ids = formation.war_generals(session.store, number, formation.STORY_FORMATION)
    return any(general_number(text) == row["general"] for text in ids)


def serves_as_aide(db, number, row):
    """Whether the general row serves some owner as an aide."""
    return db.execute("SELECT 1 FROM general_aides WHERE number = ? AND aide = ?",
                      (number, row["general"])).fetchone() is not None


def _aide_allowed(session, db, number, owner, aide, pos):
    """Whether the aide (a general row, or None to free the position) may serve the owner (None: the character)."""
    if not 1 <= pos <= AIDE_POSITIONS or not aide_position_open(db, number, owner, pos):
        return False
    if aide is None:
        return True
    if (owner is not None and owner["general"] == aide["general"]) or in_battle_formation(session, number, aide):
        return False
    # An aide has no aides, and an owner that is itself an aide takes none.
    serves = db.execute("SELECT 1 FROM general_aides WHERE number = ? AND (owner = ? OR aide = ?)",
                        (number, general_id(aide["general"]), owner["general"] if owner else -1)).fetchone()
    return serves is None


def set_aide(session, request):
    """Appoints an aide at a position of an owner (the empty owner: the character), or frees the position."""
    db, number = start(session)
    Res = session.schema.general.msg_setGeneralAdjutantRes
    with db:
        owner = owned(db, number, request.generalId) if request.generalId else None
        aide = owned(db, number, request.adjutantId) if request.adjutantId else None
        valid = ((owner is not None or not request.generalId) and (aide is not None or not request.adjutantId)
                 and _aide_allowed(session, db, number, owner, aide, request.pos))
        if valid:
            owner_id = general_id(owner["general"]) if owner else ""
            db.execute("DELETE FROM general_aides WHERE number = ? AND owner = ? AND pos = ?",
                       (number, owner_id, request.pos))
            if aide is not None:
                db.execute("DELETE FROM general_aides WHERE number = ? AND aide = ?", (number, aide["general"]))
                db.execute("INSERT INTO general_aides (number, owner, pos, aide) VALUES (?, ?, ?, ?)",
                           (number, owner_id, request.pos, aide["general"]))
    if not valid:
        return [(session.schema.ids.SET_GENERAL_ADJUTANT, Res(res=Res.FAILED))]
    return [(session.schema.ids.SET_GENERAL_ADJUTANT,
             Res(res=Res.OK, generalId=request.generalId, adjutantId=request.adjutantId, pos=request.pos))]


def character_aides(db, number):
    """{position: aide's general id} of the character's own aides."""
    return {row["pos"]: general_id(row["aide"]) for row in
            db.execute("SELECT pos, aide FROM general_aides WHERE number = ? AND owner = ''", (number,))}
