"""The power records of a stored line-up, figured as the client figures its own, in single precision.

Each war general's record brings its template's base attributes (the base,
the growth by level times its star's effect, the suit levels reached), its
worn pieces (each of its template's equipment, at the piece's quality and
strengthen level, with its gems), its aides' bonuses (a share of each aide's
fighting power added to the attribute its position raises) and then its
fates (the share of an attribute that owning the fate's other generals
adds); the leader's its template's base attributes, its worn fashions'
pieces and its aides' bonuses. A record's fighting power weighs its eight
attributes and adds its skill's power and that of its innate abilities in
force (reached by the owner's star, or hired within the hire's span).

A line-up's attributes are its generals' summed in line-up order, then the
leader's; its fighting power is the leader's power plus its generals', plus
its soldier kind's power over those attributes (the kind's rates in
ten-thousandths of each, weighed alike). Every figure the server sends of a
character's fighting power is this one.
"""

import collections
import struct

from game_server import clock, tables
from game_server.handlers import equipment, generals, innate_hires, leader

# Each battle attribute's field and its column in the general, equipment, goods and soldier tables.
ATTRIBUTES = (("attack", "Attack"), ("defence", "Defence"), ("walkspeed", "WalkSpeed"), ("conscribe", "Conscribe"),
              ("crit", "Crit"), ("anticrit", "AntiCrit"), ("hit", "Hit"), ("evade", "Evade"))
# A fate's PropertyType (the game's AttributeType) by the index of its attribute in ATTRIBUTES.
FATE_ATTRIBUTES = {1: 0, 2: 1, 4: 2, 3: 3, 5: 4, 6: 5, 8: 6, 7: 7}
# The pieces of a general's template, in the order the client reads them.
GENERAL_PIECES = ("HeadEquipId", "FaceDecoratorEquipId", "ClothesEquipId", "BackDecoratorEquipId", "HairEquipId",
                  "FaceExpressionEquipId")
AIDE_POSITIONS = 5
INNATE_SLOTS = 5
# Past this strengthen level a piece counts nothing.
TOP_STRENGTHEN_LEVEL = 60
# The quality effect of a quality the quality table lacks, in percent.
PLAIN_QUALITY_INC = 100

# One power record: its eight attributes (in ATTRIBUTES' order) and its fighting power.
Record = collections.namedtuple("Record", "figures power")


def single(value):
    """The value rounded to single precision."""
    return struct.unpack("f", struct.pack("f", value))[0]


def added(figures, values):
    return [single(figure + value) for figure, value in zip(figures, values)]


def records(db, number, level, star, rows, named):
    """The records of the general rows (each with a template among named), in their order, then the leader's of
    that level and star."""
    effects = {row["Level"]: row.get("EffectInc", 0) for row in tables.rows("star_level_config.json")}
    found = [_general_record(db, number, row, named[row["template_id"]], effects) for row in rows]
    return found + [_leader_record(db, number, level, star, effects)]


def line_up(found):
    """The attributes of a line-up's records summed in their order."""
    sums = [0.0] * len(ATTRIBUTES)
    for record in found:
        sums = added(sums, record.figures)
    return sums


def fighting_power(found, soldier_id):
    """The fighting power of a line-up's records (its leader's last) with the soldier kind (none for a kind the
    table lacks): the leader's power, then its generals', then the kind's over the line-up's attributes."""
    *general_records, leader_record = found
    power = leader_record.power
    for record in general_records:
        power = single(power + record.power)
    soldier = _soldier(soldier_id)
    return int(single(power + (_soldier_power(soldier, line_up(found)) if soldier else 0.0)))


def _soldier(soldier_id):
    if soldier_id < 1:
        return None
    return next((row for row in tables.rows("soldier_template.json") if row["TemplateId"] == soldier_id), None)


def _soldier_power(soldier, figures):
    """The kind's share of each attribute (its rate in ten-thousandths) over the attribute's weight: the walk
    speed's, conscribe's and crit's terms added in double precision, the others in single."""
    attack, defence, walkspeed, conscribe, crit, anticrit, hit, evade = [
        single(value * single(soldier.get(column, 0) / single(10000.0))) for value, (_, column) in
        zip(figures, ATTRIBUTES)]
    power = single(attack + single(defence / single(5.0)))
    power = single(power + walkspeed / 3.3333)
    power = single(power + conscribe / 1.25)
    power = single(power + crit / 1.6667)
    for share in (single(anticrit / single(5.0)), hit, single(evade / single(5.0))):
        power = single(power + share)
    return power


def _general_record(db, number, row, template, effects, aides=True):
    figures = _general(db, number, row, template, effects, aides)
    return Record(figures, _power(figures, row["skill_id"], _innate_power(db, row, template)))


def _leader_record(db, number, level, star, effects):
    template = generals.character_template()
    own = added(_pieces(db, _worn(db, number)),
                _base(effects, template, level, star, equipment.suit_level(db, number, "")))
    figures = _with_aides(db, number, own, "", generals.CHARACTER_TEMPLATE_ID, effects)
    war_skill = leader.figures(db, number)[1]
    return Record(figures, _power(figures, war_skill, _leader_innate_power(db, number, star)))


def _general(db, number, row, template, effects, aides=True):
    """A general's figures; an aide's own (aides=False) count no aides, since an aide has none."""
    general_id = generals.general_id(row["general"])
    figures = added(_pieces(db, _general_pieces(db, number, general_id, template)),
                    _base(effects, template, row["level"], row["star"], equipment.suit_level(db, number, general_id)))
    if aides:
        figures = _with_aides(db, number, figures, general_id, row["template_id"], effects)
    for fate in sorted(tables.rows("yuanfen_config.json"), key=lambda fate: fate.get("Id", 0)):
        at = FATE_ATTRIBUTES.get(fate.get("PropertyType"))
        if fate.get("GeneralId") != row["template_id"] or at is None:
            continue
        if all(generals.owns(db, number, needed) for needed in fate.get("NeedGeneralIds", [])):
            figures[at] = single(figures[at] + single(single(figures[at] * fate.get("PropertyValue", 0)) / 100.0))
    return figures


def _with_aides(db, number, figures, owner_id, host_template_id, effects):
    """The figures with the bonus of each aide of the owner ('' the leader) at a position the host's template
    opens: the aide's fighting power times the position's rate (the recommended general's or the default), added
    to the position's attribute."""
    config = next((row for row in tables.rows("adjutant_general_config.json")
                   if row.get("GeneralId") == host_template_id), None)
    if config is None:
        return figures
    named, figures = generals.templates(), list(figures)
    for pos in range(1, AIDE_POSITIONS + 1):
        recommended = config.get("Adjutant%dRecommendId" % pos, 0)
        at = FATE_ATTRIBUTES.get(config.get("Adjutant%dIncPropertyType" % pos))
        aide = db.execute("SELECT g.* FROM general_aides a JOIN generals g ON g.general = a.aide "
                          "WHERE a.number = ? AND a.owner = ? AND a.pos = ?", (number, owner_id, pos)).fetchone()
        if recommended == 0 or aide is None or aide["template_id"] not in named:
            continue
        template = named[aide["template_id"]]
        rate = config.get("Adjutant%dRecommendIncRate" % pos if aide["template_id"] == recommended
                          else "Adjutant%dDefaultIncRate" % pos, 0)
        if at is not None:
            power = _general_record(db, number, aide, template, effects, aides=False).power
            figures[at] = single(figures[at] + single(power * single(rate / single(100.0))))
    return figures


def _power(figures, skill_id, innate_power):
    """The fighting power of a record of those figures, its skill's and its innate abilities' power: the
    attributes over their weights, the first two terms in single precision, the rest carried in double."""
    attack, defence, walkspeed, conscribe, crit, anticrit, hit, evade = figures
    total = single(attack + single(defence / single(5.0)))
    total += conscribe / 1.25
    total += walkspeed / 3.3333
    total += crit / 1.6667
    total += single(anticrit / single(5.0))
    total += single(evade / single(5.0))
    total += hit
    skill = next((skill for skill in tables.rows("skill.json") if skill["SkillId"] == skill_id), {})
    total += skill.get("FightingCapacity", 0)
    total += innate_power
    return single(total)


def _innate_power(db, row, template):
    """The power of the template's innate abilities in force: reached by the general's star, or hired by the
    talent of the first slot holding the ability."""
    hired = {talent["slot"]: talent["hire_time"] for talent in
             db.execute("SELECT slot, hire_time FROM general_talents WHERE general = ?", (row["general"],))}
    slots = [template.get("InnateAbility%dId" % k, 0) for k in range(1, INNATE_SLOTS + 1)]
    return _abilities_power(slots, row["star"], lambda ability_id: hired.get(slots.index(ability_id) + 1))


def _leader_innate_power(db, number, star):
    """The power of the leader's innate abilities in force: reached by its star, or hired by ability (the hire
    listed last of an ability, as the client keeps the last it is sent)."""
    hired = {row["talent_id"]: row["hire_time"] for row in
             db.execute("SELECT talent_id, hire_time FROM leader_hires WHERE number = ? ORDER BY slot",
                        (number,))}
    slots = leader.innates(db, number)
    return _abilities_power([slots.get(k, 0) for k in range(1, INNATE_SLOTS + 1)], star, hired.get)


def _abilities_power(ability_ids, star, hire_time_of):
    """The summed power of the abilities of those ids that the table holds and that are in force: reached by the
    star, or hired (hire_time_of gives the ability's hire time, None or 0 for none) less than the span ago."""
    abilities = {ability["InnateAbilityId"]: ability for ability in tables.rows("innate_ability.json")}
    power, now = 0.0, clock.now()
    for ability_id in ability_ids:
        ability = abilities.get(ability_id)
        if ability is None:
            continue
        hire_time = hire_time_of(ability_id) or 0
        if ability.get("StarLevel", 0) <= star or (hire_time > 0 and now - hire_time < innate_hires.HIRE_SECONDS):
            power = single(power + ability.get("FightingPower", 0))
    return power


def _base(effects, template, level, star, suit_level):
    """A template's base attributes at that level, star and suit level; effects: the star effects in percent by
    star level."""
    effect = single(effects.get(star, 100) / single(100.0))
    figures = []
    for _, column in ATTRIBUTES:
        growth = single(single(single(template.get("Strengthen%sInc" % column, 0)) * level) * effect)
        figures.append(single(template.get(column, 0) + growth))
    for suit in template.get("SuitLevels", []):
        if suit.get("Level", 0) <= suit_level:
            figures = added(figures, [suit.get(column, 0) for _, column in ATTRIBUTES])
    return figures


def _general_pieces(db, number, general_id, template):
    """(equipment template, piece row or None) of each piece the general's template names: a piece not stored yet
    is the one the equipment list makes, of quality and strengthen level 0."""
    pieces = []
    for field in GENERAL_PIECES:
        equip = equipment.equip_template(template.get(field, 0))
        if equip is not None:
            pieces.append((equip, db.execute(
                "SELECT * FROM equip_pieces WHERE number = ? AND general_id = ? AND equip_id = ?",
                (number, general_id, equip["EquipId"])).fetchone()))
    return pieces


def _worn(db, number):
    """(equipment template, piece row) of each worn fashion that has a piece, by slot."""
    rows = db.execute("SELECT p.* FROM worn_fashions w JOIN equip_pieces p ON p.number = w.number AND p.item = w.item "
                      "WHERE w.number = ? ORDER BY w.slot", (number,)).fetchall()
    pieces = [(equipment.template_of(db, piece), piece) for piece in rows]
    return [(equip, piece) for equip, piece in pieces if equip is not None]


def _pieces(db, pieces):
    incs = {row["Quality"]: row.get("Inc", 0) for row in tables.rows("equip_quality_config.json")}
    figures = [0.0] * len(ATTRIBUTES)
    for equip, piece in pieces:
        strengthen, quality = (piece["strengthen_level"], piece["quality"]) if piece is not None else (0, 0)
        share = single(incs.get(quality, PLAIN_QUALITY_INC) / single(100.0))
        values = [0.0] * len(ATTRIBUTES)
        if strengthen <= TOP_STRENGTHEN_LEVEL:
            values = [single(equip.get("Base%s" % column, 0) * (quality + 1) + single(single(
                single(equip.get("Strengthen%sInc" % column, 0)) * strengthen) * share)) for _, column in ATTRIBUTES]
        figures = added(figures, values)
        for gem in _gems(db, piece):
            figures = added(figures, [gem.get(column, 0) for _, column in ATTRIBUTES])
    return figures


def _gems(db, piece):
    """The goods templates of the piece's gems, by position."""
    if piece is None:
        return []
    rows = db.execute("SELECT g.template_id FROM equip_gems e JOIN goods_items g ON g.item = e.item "
                      "WHERE e.piece = ? ORDER BY e.pos", (piece["piece"],)).fetchall()
    return [template for template in (equipment.goods_template(row["template_id"]) for row in rows) if template]
