"""The eight battle attributes of a stored line-up, summed as the client sums its own in single precision.

Each war general brings its template's base attributes (the base, the growth
by level times its star's effect, the suit levels reached), its worn pieces
(each of its template's equipment, at the piece's quality and strengthen
level, with its gems), its aides' bonuses (a share of each aide's fighting
power added to the attribute its position raises) and then its fates (the
share of an attribute that owning the fate's other generals adds); the
leader its template's base attributes, its worn fashions' pieces and its
aides' bonuses. The generals' figures are summed in line-up order, then the
leader's.
"""

import struct

from game_server import clock, tables
from game_server.handlers import equipment, generals, innate_hires

# Each battle attribute's field and its column in the general, equipment, goods and soldier tables.
ATTRIBUTES = (("attack", "Attack"), ("defence", "Defence"), ("walkspeed", "WalkSpeed"), ("conscribe", "Conscribe"),
              ("crit", "Crit"), ("anticrit", "AntiCrit"), ("hit", "Hit"), ("evade", "Evade"))
# A fate's PropertyType (the game's AttributeType) by the index of its attribute in ATTRIBUTES.
FATE_ATTRIBUTES = {1: 0, 2: 1, 4: 2, 3: 3, 5: 4, 6: 5, 8: 6, 7: 7}
# The pieces of a general's template, in the order the client reads them.
GENERAL_PIECES = ("HeadEquipId", "FaceDecoratorEquipId", "ClothesEquipId", "BackDecoratorEquipId", "HairEquipId",
                  "FaceExpressionEquipId")
AIDE_POSITIONS = 5
# Past this strengthen level a piece counts nothing.
TOP_STRENGTHEN_LEVEL = 60
# The quality effect of a quality the quality table lacks, in percent.
PLAIN_QUALITY_INC = 100


def single(value):
    """The value rounded to single precision."""
    return struct.unpack("f", struct.pack("f", value))[0]


def added(figures, values):
    return [single(figure + value) for figure, value in zip(figures, values)]


def line_up(db, number, level, star, rows, named):
    """The figures of the general rows (each with a template among named) and the leader of that level and
    star."""
    effects = {row["Level"]: row.get("EffectInc", 0) for row in tables.rows("star_level_config.json")}
    sums = [0.0] * len(ATTRIBUTES)
    for row in rows:
        sums = added(sums, _general(db, number, row, named[row["template_id"]], effects))
    leader = generals.character_template()
    own = added(_pieces(db, _worn(db, number)), _base(effects, leader, level, star,
                                                       equipment.suit_level(db, number, "")))
    return added(sums, _with_aides(db, number, own, "", generals.CHARACTER_TEMPLATE_ID, effects))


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
            power = _power(db, aide, template, _general(db, number, aide, template, effects, aides=False))
            figures[at] = single(figures[at] + single(power * single(rate / single(100.0))))
    return figures


def _power(db, row, template, figures):
    """The fighting power of a general of those figures: the attributes' weights, its skill's and its innate
    abilities' power, summed in the precisions the client's figures were made with."""
    attack, defence, walkspeed, conscribe, crit, anticrit, hit, evade = figures
    total = single(attack + single(defence / single(5.0)))
    total += conscribe / 1.25
    total += walkspeed / 3.3333
    total += crit / 1.6667
    total += single(anticrit / single(5.0))
    total += single(evade / single(5.0))
    total += hit
    skill = next((skill for skill in tables.rows("skill.json") if skill["SkillId"] == row["skill_id"]), {})
    total += skill.get("FightingCapacity", 0)
    total += _innate_power(db, row, template)
    return single(total)


def _innate_power(db, row, template):
    """The power of the template's innate abilities in force: reached by the general's star, or hired by the
    talent of its slot within the hire's span."""
    abilities = {ability["InnateAbilityId"]: ability for ability in tables.rows("innate_ability.json")}
    hired = {talent["slot"]: talent["hire_time"] for talent in
             db.execute("SELECT slot, hire_time FROM general_talents WHERE general = ?", (row["general"],))}
    slots = [template.get("InnateAbility%dId" % k, 0) for k in range(1, 6)]
    power, now = 0.0, clock.now()
    for ability_id in slots:
        ability = abilities.get(ability_id)
        if ability is None:
            continue
        hire_time = hired.get(slots.index(ability_id) + 1, 0) or 0
        if ability.get("StarLevel", 0) <= row["star"] or (
                hire_time > 0 and now - hire_time < innate_hires.HIRE_SECONDS):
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
