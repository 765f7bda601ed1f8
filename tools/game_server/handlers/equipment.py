"""The equipment workshop: the character's pieces, their strengthening, quality, gem holes, and gem synthesis.

A piece is worn by the leader (general id '': the piece of a worn fashion
item, made when the fashion is first worn, handlers/fashion.py) or by a
general (its general id and the equipment template's id: one of each
equipment its general template names, made when the general joins, or at
the equipment list for a general that joined before generals had pieces;
the list gives the starting generals first, as the generals' requests do).
A request names a piece by its id, "e" and the row's number; the server checks the piece is
the asking character's, what the step costs in the shipped tables (gold of
the strengthen levels, goods of the qualities, the holes' opening levels
and gem types) and charges it in the same transaction as its effect.

A strengthen raises a piece by one level for that level's gold, up to its
owner's level (the character's for the leader's pieces, the general's
stored level for a general's) and MAX_STRENGTHEN;
with CRIT_CHANCE the step is a crit and raises two levels for the price of
one. A gem set in a hole stays in the bag as a used piece of its item
(inventory.py). Four gems of one kind make one of the next level.

An owner's suit level is the lowest quality of the pieces it wears (the
leader's: of its worn fashions that are equipment; 0 with none), up to
TOP_QUALITY. A quality step stores it again and, when it changed, the reply
names the owner and the new level.
"""

import random

from game_server import inventory, tables
from game_server.handlers import generals
from game_server.handlers.route import PLAYING, Route

PIECE_ID_PREFIX = "e"
MAX_STRENGTHEN, GEM_HOLES = 60, 5
TOP_QUALITY = tables.TOP_QUALITY
CRIT_CHANCE = 0.2
GEM_SECOND_TYPE = 3001
GEMS_PER_COMPOSE = 4
# The avatar's slots whose fashions are the leader's equipment.
LEADER_EQUIPMENT_SLOTS = ("hat", "hair", "faceTrinket", "faceExpression", "clothes", "backTrinket")
# The general template's fields naming a general's equipment, in the order the strengthening page lists them.
GENERAL_EQUIPMENT_FIELDS = ("ClothesEquipId", "BackDecoratorEquipId", "FaceDecoratorEquipId",
                            "FaceExpressionEquipId", "HeadEquipId", "HairEquipId")


def routes(schema):
    ids, equip, goods = schema.ids, schema.equip, schema.goods

    def refused(reply, code_name="FAILED"):
        return lambda: reply(res=getattr(reply, code_name))

    return {
        ids.GET_EQUIP_LIST: Route(None, PLAYING, None, equip_list),
        ids.STRENGTHEN_EQUIP: Route(equip.msg_strengthenEquipReq, PLAYING, refused(equip.msg_strengthenEquipRes),
                                    strengthen),
        ids.UPGRADE_EQUIP_QUALITY: Route(equip.msg_upgradeEquipQualityReq, PLAYING,
                                         refused(equip.msg_upgradeEquipQualityRes), upgrade_quality),
        ids.EQUIP_INLAY_GEM: Route(equip.msg_equipInlayGemReq, PLAYING, refused(equip.msg_equipInlayGemRes), inlay),
        ids.EQUIP_UNINLAY_GEM: Route(equip.msg_equipUnInlayGemReq, PLAYING, refused(equip.msg_equipUnInlayGemRes),
                                     take_down),
        ids.COMPOSE_GEM: Route(equip.msg_composeGemReq, PLAYING, refused(equip.msg_composeGemRes), compose_gem),
        ids.SYNTHETIZE_GOODS_FORMULAS: Route(None, PLAYING, None, formulas),
        ids.SYNTHETIZE_GOODS: Route(goods.msg_synthetizeGoodsReq, PLAYING, refused(goods.msg_synthetizeGoodsRes),
                                    synthetize),
    }


# ---- the shipped tables ----

def _by(name, key):
    return {row[key]: row for row in tables.rows(name) if key in row}


def goods_template(template_id):
    return _by("goods_template.json", "TemplateId").get(template_id)


def second_type(second_type_id):
    return _by("goods_second_type.json", "SecondTypeId").get(second_type_id)


def equip_template(equip_id):
    return _by("equip_template.json", "EquipId").get(equip_id)


def strengthen_gold(level):
    """The gold that takes a piece to level, or None when the table has no such level."""
    row = _by("equip_strengthen_level_config.json", "StrengthenLevel").get(level)
    return None if row is None else row.get("NeedGold", 0)


def hole_open_level(pos):
    row = _by("equip_inlay_gem_config.json", "Pos").get(pos)
    return 0 if row is None else row.get("OpenNeedStrengthenLevel", 0)


def need_strengthen_level(quality):
    """The strengthen level a piece of quality needs for its next step (as the client's page shows it)."""
    return (quality + 1) // 2 * 5 if 1 <= quality <= 15 else 0


def next_gem(template):
    """The gem template one level above a gem template, or None."""
    if template is None or template.get("SecondTypeId") != GEM_SECOND_TYPE:
        return None
    return next((row for row in tables.rows("goods_template.json")
                 if row.get("SecondTypeId") == GEM_SECOND_TYPE and row.get("ThirdType") == template.get("ThirdType")
                 and row.get("Level") == template.get("Level", 0) + 1), None)


def upgrade_prize(quality, pos):
    return next((row for row in tables.rows("equip_upgrade_prize.json")
                 if row.get("Quality") == quality and row.get("Pos") == pos), None)


# ---- the pieces ----

def piece_id(piece):
    return "%s%d" % (PIECE_ID_PREFIX, piece)


def piece_number(text):
    digits = text[len(PIECE_ID_PREFIX):] if text.startswith(PIECE_ID_PREFIX) else ""
    return int(digits) if digits.isascii() and digits.isdigit() and len(digits) <= 12 else None


def piece_of(db, number, text):
    """The character's piece named by a piece id, or None."""
    piece = piece_number(text)
    if piece is None:
        return None
    return db.execute("SELECT * FROM equip_pieces WHERE piece = ? AND number = ?", (piece, number)).fetchone()


def template_of(db, piece):
    """The equipment template of a piece: a general's by its equipment id, the leader's by its item's goods."""
    if piece["general_id"]:
        return equip_template(piece["equip_id"])
    row = db.execute("SELECT template_id FROM goods_items WHERE item = ?", (piece["item"],)).fetchone()
    return None if row is None else equip_template(row["template_id"])


def piece_message(db, equip, piece):
    message = equip.CharacterEquipDef(id=piece_id(piece["piece"]), strengthenLevel=piece["strengthen_level"],
                                      quality=piece["quality"])
    if piece["general_id"]:
        message.generalId, message.equipId = piece["general_id"], piece["equip_id"]
    else:
        # The leader's piece names its equipment template too: that of its item's goods.
        message.itemId = inventory.item_id(piece["item"])
        row = db.execute("SELECT template_id FROM goods_items WHERE item = ?", (piece["item"],)).fetchone()
        if row is not None:
            message.equipId = row["template_id"]
    for pos, item in db.execute("SELECT pos, item FROM equip_gems WHERE piece = ? ORDER BY pos", (piece["piece"],)):
        message.inlayGemList.add(pos=pos, itemId=inventory.item_id(item))
    return message


def leader_piece(db, number, item):
    """Within the caller's transaction: the piece of the leader's item, made when it has none; True when made."""
    return db.execute("INSERT OR IGNORE INTO equip_pieces (number, item) VALUES (?, ?)", (number, item)).rowcount == 1


def general_pieces(db, number, general):
    """Within the caller's transaction: a piece of each equipment the general row's template names, made when
    it has none."""
    template = generals.templates().get(general["template_id"], {})
    for field in GENERAL_EQUIPMENT_FIELDS:
        equip_id = template.get(field, 0)
        if equip_id > 0 and equip_template(equip_id) is not None:
            db.execute("INSERT OR IGNORE INTO equip_pieces (number, general_id, equip_id) VALUES (?, ?, ?)",
                       (number, generals.general_id(general["general"]), equip_id))


def drop_piece_of_item(db, number, item):
    """Within the caller's transaction: the item leaves the bag, its piece and the piece's gems go with it."""
    db.execute("DELETE FROM equip_gems WHERE piece IN (SELECT piece FROM equip_pieces WHERE number = ? AND item = ?)",
               (number, item))
    db.execute("DELETE FROM equip_pieces WHERE number = ? AND item = ?", (number, item))


def equip_list(session, _):
    db, equip, number = session.store.db, session.schema.equip, session.character_number
    with db:
        # Whichever comes first, the generals' list or this one, the starting generals are there with their pieces.
        generals.give_starting_set(db, number)
        for general in db.execute("SELECT * FROM generals WHERE number = ?", (number,)).fetchall():
            general_pieces(db, number, general)
    reply = equip.msg_getEquipListRes()
    for piece in db.execute("SELECT * FROM equip_pieces WHERE number = ? ORDER BY piece", (number,)).fetchall():
        reply.equipList.append(piece_message(db, equip, piece))
    return [(session.schema.ids.GET_EQUIP_LIST, reply)]


# ---- strengthening ----

def strengthen(session, request):
    Res = session.schema.equip.msg_strengthenEquipRes
    db, number = session.store.db, session.character_number
    with db:
        piece = piece_of(db, number, request.id)
        if piece is None:
            return [(session.schema.ids.STRENGTHEN_EQUIP, Res(res=Res.FAILED))]
        cap = min(MAX_STRENGTHEN, owner_level(session, piece))
        level, crits, steps = piece["strengthen_level"], 0, 0
        while level < cap:
            gold = strengthen_gold(level + 1)
            if gold is None or not _pay_gold(db, number, gold):
                break
            crit = session.game.draw_strengthen_crit(CRIT_CHANCE)
            rise = 2 if crit and strengthen_gold(level + 2) is not None and level + 2 <= cap else 1
            crits += rise == 2
            level, steps = level + rise, steps + 1
            if not request.toTopLevel:
                break
        if steps == 0:
            code = Res.LEVEL_LIMIT if level >= cap else Res.FAILED if strengthen_gold(level + 1) is None \
                else Res.LACK_GOLD
            return [(session.schema.ids.STRENGTHEN_EQUIP, Res(res=code))]
        db.execute("UPDATE equip_pieces SET strengthen_level = ? WHERE piece = ?", (level, piece["piece"]))
    reply = Res(res=Res.OK, id=request.id, isCrit=crits > 0, curLevel=level, toTopLevel=request.toTopLevel,
                critTimes=crits)
    return [(session.schema.ids.STRENGTHEN_EQUIP, reply)]


def owner_level(session, piece):
    """The level of the piece's owner: the character's for the leader's piece, the general's for a general's
    (0 when the character has no such general)."""
    number = session.character_number
    if not piece["general_id"]:
        return session.store.character(number)["level"]
    general = generals.owned(session.store.db, number, piece["general_id"])
    return 0 if general is None else general["level"]


def _pay_gold(db, number, gold):
    cursor = db.execute("UPDATE characters SET gold = gold - ? WHERE number = ? AND gold >= ?", (gold, number, gold))
    return cursor.rowcount == 1


# ---- quality ----

def upgrade_quality(session, request):
    Res = session.schema.equip.msg_upgradeEquipQualityRes
    reply_id = session.schema.ids.UPGRADE_EQUIP_QUALITY
    db, number = session.store.db, session.character_number
    with db:
        piece = piece_of(db, number, request.id)
        template = piece and template_of(db, piece)
        if template is None or piece["quality"] >= TOP_QUALITY \
                or piece["strengthen_level"] < need_strengthen_level(piece["quality"]):
            return [(reply_id, Res(res=Res.FAILED))]
        quality = piece["quality"] + 1
        needs = template.get("Quality%dNeedGoodsList" % quality, [])
        if not all(inventory.count_of(db, number, goods) >= count for goods, count in needs):
            return [(reply_id, Res(res=Res.LACK_ITEM))]
        for goods, count in needs:
            inventory.take_template(db, number, goods, count)
        db.execute("UPDATE equip_pieces SET quality = ? WHERE piece = ?", (quality, piece["piece"]))
        if not _give_prize(db, number, upgrade_prize(quality, template.get("Pos"))):
            db.rollback()
            return [(reply_id, Res(res=Res.FAILED))]
        reply = Res(res=Res.OK, id=request.id, upgradeGeneralId=piece["general_id"])
        suit = _store_suit_level(db, number, piece["general_id"])
        if suit is not None:
            reply.upgradeSuitLevel = suit
    return [(reply_id, reply)]


# ---- suits ----

def suit_level(db, number, general_id):
    """The suit level stored for the character's leader ('') or general; 0 before any."""
    row = db.execute("SELECT level FROM suit_levels WHERE number = ? AND general_id = ?",
                     (number, general_id)).fetchone()
    return row["level"] if row else 0


def _worn_qualities(db, number, general_id):
    if general_id:
        return [row["quality"] for row in db.execute(
            "SELECT quality FROM equip_pieces WHERE number = ? AND general_id = ?", (number, general_id))]
    return [row["quality"] for row in db.execute(
        "SELECT p.quality FROM equip_pieces p JOIN worn_fashions w ON w.number = p.number AND w.item = p.item "
        "WHERE p.number = ? AND p.general_id = '' AND w.slot IN (%s)" % ",".join("?" * len(LEADER_EQUIPMENT_SLOTS)),
        (number, *LEADER_EQUIPMENT_SLOTS))]


def _store_suit_level(db, number, general_id):
    """Within the caller's transaction: the owner's suit level computed and stored; the new level, or None when
    it did not change."""
    level = min(min(_worn_qualities(db, number, general_id), default=0), TOP_QUALITY)
    if level == suit_level(db, number, general_id):
        return None
    db.execute("INSERT OR REPLACE INTO suit_levels (number, general_id, level) VALUES (?, ?, ?)",
               (number, general_id, level))
    return level


def _give_prize(db, number, prize):
    """Within the caller's transaction: the quality's prize (none: nothing); False when the bag cannot hold it."""
    if prize is None:
        return True
    db.execute("UPDATE characters SET gold = gold + ?, money = money + ? WHERE number = ?",
               (prize.get("Gold", 0), prize.get("Money", 0), number))
    for slot in (1, 2, 3):
        template_id, count = prize.get("TemplateId%d" % slot, 0), prize.get("Count%d" % slot, 0)
        if template_id and count > 0 and not inventory.give(db, number, template_id, count):
            return False
    return True


# ---- gems ----

def inlay(session, request):
    Res = session.schema.equip.msg_equipInlayGemRes
    reply_id = session.schema.ids.EQUIP_INLAY_GEM
    db, number = session.store.db, session.character_number
    with db:
        code = _inlay_refusal(db, number, request, Res)
        if code is not None:
            return [(reply_id, Res(res=code))]
        piece = piece_of(db, number, request.id)
        db.execute("INSERT OR REPLACE INTO equip_gems (piece, pos, item) VALUES (?, ?, ?)",
                   (piece["piece"], request.pos, inventory.item_number(request.gemItemId)))
    return [(reply_id, Res(res=Res.OK, id=request.id, pos=request.pos, gemItemId=request.gemItemId))]


def _inlay_refusal(db, number, request, Res):
    """The refusal's code of an inlay, or None when it may go ahead (a gem in the hole goes back to the bag)."""
    piece = piece_of(db, number, request.id)
    template = piece and template_of(db, piece)
    holes = template.get("InlayGemList", [])[:GEM_HOLES] if template else []
    if not 1 <= request.pos <= len(holes):
        return Res.FAILED
    if piece["strengthen_level"] < hole_open_level(request.pos):
        return Res.INLAY_POS_CLOSE
    item = inventory.item_number(request.gemItemId)
    gem = db.execute("SELECT template_id, count FROM goods_items WHERE item = ? AND number = ?",
                     (item, number)).fetchone() if item is not None else None
    if gem is None:
        return Res.GEM_NOT_EXIST
    held = db.execute("SELECT item FROM equip_gems WHERE piece = ? AND pos = ?",
                      (piece["piece"], request.pos)).fetchone()
    if held is not None and held["item"] == item:
        return Res.ALREADY_INLAY
    if gem["count"] - inventory.used_of(db, item) < 1:
        return Res.GEM_NOT_EXIST
    template = goods_template(gem["template_id"])
    if template is None or template.get("SecondTypeId") != GEM_SECOND_TYPE \
            or template.get("ThirdType") != holes[request.pos - 1]:
        return Res.NOT_FIT
    return None


def take_down(session, request):
    Res = session.schema.equip.msg_equipUnInlayGemRes
    reply_id = session.schema.ids.EQUIP_UNINLAY_GEM
    db, number = session.store.db, session.character_number
    with db:
        piece = piece_of(db, number, request.id)
        if piece is None:
            return [(reply_id, Res(res=Res.FAILED))]
        cursor = db.execute("DELETE FROM equip_gems WHERE piece = ? AND pos = ?", (piece["piece"], request.pos))
        if cursor.rowcount != 1:
            return [(reply_id, Res(res=Res.GEM_NOT_EXIST))]
    return [(reply_id, Res(res=Res.OK, id=request.id, pos=request.pos))]


def gem_formulas():
    """(target, material, gold) of every gem that four of a lower level make, by the goods table."""
    out = []
    for row in tables.rows("goods_template.json"):
        target = next_gem(row)
        if target is not None:
            out.append((target["TemplateId"], row["TemplateId"], 0))
    return out


def _make(db, number, target, material, gold):
    """Within the caller's transaction: GEMS_PER_COMPOSE of material and gold become one target; its item or None."""
    if not inventory.take_template(db, number, material, GEMS_PER_COMPOSE):
        return None
    if gold and not _pay_gold(db, number, gold):
        return None
    if not inventory.give(db, number, target, 1):
        return None
    row = db.execute("SELECT item FROM goods_items WHERE number = ? AND template_id = ? ORDER BY item LIMIT 1",
                     (number, target)).fetchone()
    return inventory.item_id(row["item"])


def compose_gem(session, request):
    Res = session.schema.equip.msg_composeGemRes
    reply_id = session.schema.ids.COMPOSE_GEM
    db, number = session.store.db, session.character_number
    formula = next((f for f in gem_formulas() if f[1] == request.composeTemplateId), None)
    if formula is None:
        return [(reply_id, Res(res=Res.FAILED))]
    with db:
        if inventory.count_of(db, number, request.composeTemplateId) < GEMS_PER_COMPOSE:
            return [(reply_id, Res(res=Res.LACK_ITEM))]
        made = _make(db, number, *formula)
        if made is None:
            db.rollback()
            return [(reply_id, Res(res=Res.FAILED))]
    return [(reply_id, Res(res=Res.OK, composeItemId=made))]


def formulas(session, _):
    goods = session.schema.goods
    reply = goods.msg_goodsSynthetizeFormulas()
    for target, material, gold in gem_formulas():
        reply.formulas.add(targetGoodsTemplateId=target, material1TemplateId=material, material2TemplateId=material,
                           material3TemplateId=material, material4TemplateId=material, needGold=gold,
                           level=goods_template(target).get("Level", 0), popularityValueLimit=0)
    return [(session.schema.ids.SYNTHETIZE_GOODS_FORMULAS, reply)]


def synthetize(session, request):
    Res = session.schema.goods.msg_synthetizeGoodsRes
    reply_id = session.schema.ids.SYNTHETIZE_GOODS
    db, number = session.store.db, session.character_number
    formula = next((f for f in gem_formulas() if f[0] == request.templateId), None)
    if formula is None:
        return [(reply_id, Res(res=Res.FAILED))]
    with db:
        made = _make(db, number, *formula)
        if made is None:
            db.rollback()
            return [(reply_id, Res(res=Res.FAILED))]
    return [(reply_id, Res(res=Res.OK, itemId=made))]
