"""The eight battle attributes of a stored line-up, summed as the client sums its own in single precision.

Each war general brings its template's base attributes (the base, the growth
by level times its star's effect, the suit levels reached), its worn pieces
(each of its template's equipment, at the piece's quality and strengthen
level, with its gems) and then its fates (the share of an attribute that
owning the fate's other generals adds); the leader its template's base
attributes and its worn fashions' pieces. The generals' figures are summed
in line-up order, then the leader's. Aides' bonuses are left out.
"""

import struct

from game_server import tables
from game_server.handlers import equipment, generals

# Each battle attribute's field and its column in the general, equipment, goods and soldier tables.
ATTRIBUTES = (("attack", "Attack"), ("defence", "Defence"), ("walkspeed", "WalkSpeed"), ("conscribe", "Conscribe"),
              ("crit", "Crit"), ("anticrit", "AntiCrit"), ("hit", "Hit"), ("evade", "Evade"))
# A fate's PropertyType (the game's AttributeType) by the index of its attribute in ATTRIBUTES.
FATE_ATTRIBUTES = {1: 0, 2: 1, 4: 2, 3: 3, 5: 4, 6: 5, 8: 6, 7: 7}
# The pieces of a general's template, in the order the client reads them.
GENERAL_PIECES = ("HeadEquipId", "FaceDecoratorEquipId", "ClothesEquipId", "BackDecoratorEquipId", "HairEquipId",
                  "FaceExpressionEquipId")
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
    return added(sums, own)


def _general(db, number, row, template, effects):
    general_id = generals.general_id(row["general"])
    figures = added(_pieces(db, _general_pieces(db, number, general_id, template)),
                    _base(effects, template, row["level"], row["star"], equipment.suit_level(db, number, general_id)))
    for fate in sorted(tables.rows("yuanfen_config.json"), key=lambda fate: fate.get("Id", 0)):
        at = FATE_ATTRIBUTES.get(fate.get("PropertyType"))
        if fate.get("GeneralId") != row["template_id"] or at is None:
            continue
        if all(generals.owns(db, number, needed) for needed in fate.get("NeedGeneralIds", [])):
            figures[at] = single(figures[at] + single(single(figures[at] * fate.get("PropertyValue", 0)) / 100.0))
    return figures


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
