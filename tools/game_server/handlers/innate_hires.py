"""Hiring the innate abilities of the leader and of the generals for a day.

An innate ability is active for good once its owner's star reaches the
ability's StarLevel (innate_ability.json); before that it can be hired for
HIRE_SECONDS, for HIRE_MONEY_PER_STAR money per star level of the ability,
when it is not hired already and the ability of the slot before it (none
for the first slot) is active or hired. The leader's abilities are its
slots' (handlers/leader.py), a general's its template's; the leader's hires
are kept by slot in leader_hires, a general's in general_talents. Each hire
is checked against the stored figures and paid in one transaction with its
record; a refusal changes nothing.
"""

from game_server import clock, tables
from game_server.handlers import generals, leader
from game_server.handlers.route import PLAYING, Route, failed

HIRE_SECONDS = 86400
HIRE_MONEY_PER_STAR = 50


def routes(schema):
    ids, general, innate = schema.ids, schema.general, schema.innate_ability
    return {
        ids.HIRE_INNATE_ABILITY: Route(innate.msg_hireInnateAbilityReq, PLAYING,
                                       failed(innate.msg_hireInnateAbilityRes), hire_leader_ability),
        ids.HIRE_GENERAL_TALENT: Route(general.msg_hireGeneralTalentReq, PLAYING,
                                       failed(general.msg_hireGeneralTalentRes), hire_general_talent),
        ids.GET_HIRE_INNATE_ABILITY_INFO: Route(None, PLAYING, None, hired_abilities),
    }


def _star_levels():
    return {row["InnateAbilityId"]: row.get("StarLevel", 0) for row in tables.rows("innate_ability.json")}


def hire_price(owner_star, abilities, hires, slot, now):
    """The money a hire of the slot's ability costs, or None when it cannot be hired now.

    abilities: {slot: ability id} of the owner; hires: {slot: hire time}."""
    stars = _star_levels()

    def hired(at):
        return now - hires.get(at, -HIRE_SECONDS) < HIRE_SECONDS

    star = stars.get(abilities.get(slot))
    if star is None or owner_star >= star or hired(slot):
        return None
    if slot > 1:
        before = stars.get(abilities.get(slot - 1))
        if before is None or (owner_star < before and not hired(slot - 1)):
            return None
    return star * HIRE_MONEY_PER_STAR


def _slot_of(abilities, ability_id):
    return next((slot for slot, held in sorted(abilities.items()) if held == ability_id), None)


def _hire(db, number, owner_star, abilities, hires, ability_id, now):
    """Within the caller's transaction: the slot hired, "money" when the money is short, or None."""
    slot = _slot_of(abilities, ability_id)
    price = None if slot is None else hire_price(owner_star, abilities, hires, slot, now)
    if price is None:
        return None
    return slot if generals.take_money(db, number, price) else "money"


def hire_leader_ability(session, request):
    db, number = session.store.db, session.character_number
    innate = session.schema.innate_ability
    Res = innate.msg_hireInnateAbilityRes
    now = clock.now()
    abilities = leader.innates(db, number)
    star = leader.figures(db, number)[0]
    with db:
        hires = {row["slot"]: row["hire_time"] for row in
                 db.execute("SELECT slot, hire_time FROM leader_hires WHERE number = ?", (number,))}
        slot = None if request.generalId else _hire(db, number, star, abilities, hires, request.innateAbilityId, now)
        if isinstance(slot, int):
            db.execute("INSERT OR REPLACE INTO leader_hires (number, slot, talent_id, hire_time) VALUES (?, ?, ?, ?)",
                       (number, slot, request.innateAbilityId, now))
    if slot is None or slot == "money":
        return [(session.schema.ids.HIRE_INNATE_ABILITY, Res(res=Res.LACK_MONEY if slot else Res.FAILED))]
    hire = innate.HireInnateAbilityInfo(generalId="", innateAbilityId=request.innateAbilityId, starHireTime=now)
    return [(session.schema.ids.HIRE_INNATE_ABILITY, Res(res=Res.OK, hireInfo=hire))]


def hire_general_talent(session, request):
    db, number = generals.start(session)
    Res = session.schema.general.msg_hireGeneralTalentRes
    now = clock.now()
    slot = None
    with db:
        row = generals.owned(db, number, request.generalId)
        template = generals.templates().get(row["template_id"]) if row else None
        if template:
            abilities = {at: template.get("InnateAbility%dId" % at, 0) for at in range(1, 6)}
            hires = {talent["slot"]: talent["hire_time"] for talent in
                     db.execute("SELECT slot, hire_time FROM general_talents WHERE general = ?", (row["general"],))}
            slot = _hire(db, number, row["star"], abilities, hires, request.talentId, now)
        if isinstance(slot, int):
            db.execute("INSERT OR REPLACE INTO general_talents (general, slot, talent_id, hire_time) "
                       "VALUES (?, ?, ?, ?)", (row["general"], slot, request.talentId, now))
    if not isinstance(slot, int):
        return [(session.schema.ids.HIRE_GENERAL_TALENT, Res(res=Res.FAILED))]
    return [(session.schema.ids.HIRE_GENERAL_TALENT,
             Res(res=Res.OK, generalId=request.generalId, talentId=request.talentId, hireTime=now))]


def hired_abilities(session, _):
    db, number = generals.start(session)
    reply = session.schema.innate_ability.msg_getHireInnateAbilityInfoRes()
    for row in db.execute("SELECT talent_id, hire_time FROM leader_hires WHERE number = ? ORDER BY slot", (number,)):
        reply.hireList.add(generalId="", innateAbilityId=row["talent_id"], starHireTime=row["hire_time"])
    for row in db.execute("SELECT g.general, t.talent_id, t.hire_time FROM general_talents t "
                          "JOIN generals g ON g.general = t.general WHERE g.number = ? ORDER BY g.general, t.slot",
                          (number,)):
        reply.hireList.add(generalId=generals.general_id(row["general"]), innateAbilityId=row["talent_id"],
                           starHireTime=row["hire_time"])
    return [(session.schema.ids.GET_HIRE_INNATE_ABILITY_INFO, reply)]
