"""The leader's worn fashions: the avatar, and wearing and taking off a fashion item of the bag.

A worn item stays in the bag; the avatar names it in the slot of its goods
second type. Wearing checks the item is the character's, is a fashion its
gender and level may wear, and makes its equipment piece when it has none
(the workshop strengthens the worn hat, hair, face trinket, face
expression, clothes and back trinket, handlers/equipment.py). Both
requests are answered with the avatar as it then is; a refused wear
leaves it unchanged. A worn item cannot be sold (handlers/goods.py).

A wear that asks to swap attributes, in a slot where another fashion of
the character is worn, swaps the two pieces' strengthen levels and
qualities; each inlaid gem goes with them where the receiving piece's hole
of that position takes its type, and back to the bag otherwise. The reply
then carries the changed pieces and the swap's notice.
"""

from game_server import inventory
from game_server.handlers import equipment
from game_server.handlers.route import PLAYING, Route

# The avatar's slot of each fashion second type.
SLOTS = {1001: "hat", 1002: "hair", 1003: "clothes", 1004: "faceTrinket", 1005: "background", 1006: "foreground",
         1007: "backTrinket", 1008: "faceExpression", 1010: "suit"}
ANY_GENDER = 0


def routes(schema):
    ids, fashion = schema.ids, schema.fashion
    return {
        ids.AVATAR_INFO: Route(None, PLAYING, None, avatar_info),
        ids.EQUIP_FASHION: Route(fashion.msg_equipFashion, PLAYING, None, wear),
        ids.UNEQUIP_FASHION: Route(fashion.msg_unequipFashionReq, PLAYING,
                                   lambda: fashion.msg_unequipFashionRes(res=fashion.msg_unequipFashionRes.FAILED),
                                   take_off),
    }


def worn(db, number):
    """{slot: item} of the character's worn fashions."""
    return {row["slot"]: row["item"] for row in db.execute("SELECT slot, item FROM worn_fashions WHERE number = ?",
                                                           (number,))}


def is_worn(db, number, item):
    return item in worn(db, number).values()


def avatar_of(schema, db, number):
    """The character's avatar record (AvatarInfo): its worn fashions by slot, as others see it too."""
    info = schema.fashion.AvatarInfo()
    for slot, item in worn(db, number).items():
        row = db.execute("SELECT template_id FROM goods_items WHERE item = ?", (item,)).fetchone()
        setattr(info, slot, inventory.item_id(item))
        setattr(info, slot + "TemplateId", row["template_id"] if row else 0)
    return info


def avatar(session):
    info = avatar_of(session.schema, session.store.db, session.character_number)
    return session.schema.fashion.msg_avatarInfo(info=info)


def avatar_info(session, _):
    return [(session.schema.ids.AVATAR_INFO, avatar(session))]


def wear(session, request):
    db, number = session.store.db, session.character_number
    item = inventory.item_number(request.fashionItemId)
    with db:
        row = db.execute("SELECT template_id FROM goods_items WHERE item = ? AND number = ?",
                         (item, number)).fetchone() if item is not None else None
        template = row and equipment.goods_template(row["template_id"])
        character = session.store.character(number)
        slot = SLOTS.get(template.get("SecondTypeId")) if template else None
        if not slot or template.get("NeedSex", ANY_GENDER) not in (ANY_GENDER, character["gender"]) \
                or template.get("NeedCharacterLevel", 0) > character["level"]:
            return [(session.schema.ids.AVATAR_INFO, avatar(session))]
        before = worn(db, number).get(slot)
        db.execute("INSERT OR REPLACE INTO worn_fashions (number, slot, item) VALUES (?, ?, ?)",
                   (number, slot, item))
        made = equipment.leader_piece(db, number, item)
        swapped = request.swapAttr and before is not None and before != item
        if swapped:
            _swap_attributes(db, number, before, item)
    ids = session.schema.ids
    replies = [(ids.AVATAR_INFO, avatar(session))]
    # A piece made or changed here is one the client's equipment list lacks: the workshop strengthens from it.
    if made or swapped:
        replies.append(equipment.equip_list(session, None)[0])
    if swapped:
        replies.append((ids.SWP_FASHION_ATTR, session.schema.fashion.msg_swapFashionAttr(
            srcFashionItemId=inventory.item_id(before), dstFashionItemId=request.fashionItemId)))
    return replies


def _swap_attributes(db, number, first_item, second_item):
    """Within the caller's transaction: the two leader's pieces' levels, qualities and fitting gems swapped."""
    first, second = (db.execute("SELECT * FROM equip_pieces WHERE number = ? AND item = ?", (number, it)).fetchone()
                     for it in (first_item, second_item))
    if first is None or second is None:
        return
    holes = {piece["piece"]: (equipment.template_of(db, piece) or {}).get("InlayGemList", [])[:equipment.GEM_HOLES]
             for piece in (first, second)}
    gems = {piece["piece"]: db.execute("SELECT pos, item FROM equip_gems WHERE piece = ?",
                                       (piece["piece"],)).fetchall() for piece in (first, second)}
    db.execute("DELETE FROM equip_gems WHERE piece IN (?, ?)", (first["piece"], second["piece"]))
    for giver, taker in ((first, second), (second, first)):
        db.execute("UPDATE equip_pieces SET strengthen_level = ?, quality = ? WHERE piece = ?",
                   (giver["strengthen_level"], giver["quality"], taker["piece"]))
        for gem in gems[giver["piece"]]:
            if _fits(db, gem["item"], holes[taker["piece"]], gem["pos"]):
                db.execute("INSERT INTO equip_gems (piece, pos, item) VALUES (?, ?, ?)",
                           (taker["piece"], gem["pos"], gem["item"]))


def _fits(db, gem_item, holes, pos):
    row = db.execute("SELECT template_id FROM goods_items WHERE item = ?", (gem_item,)).fetchone()
    template = row and equipment.goods_template(row["template_id"])
    return bool(template) and 1 <= pos <= len(holes) and template.get("ThirdType") == holes[pos - 1]


def take_off(session, request):
    Res = session.schema.fashion.msg_unequipFashionRes
    db, number = session.store.db, session.character_number
    item = inventory.item_number(request.fashionItemId)
    with db:
        cursor = db.execute("DELETE FROM worn_fashions WHERE number = ? AND item = ?", (number, item))
    res = Res.OK if cursor.rowcount == 1 else Res.FAILED
    return [(session.schema.ids.UNEQUIP_FASHION, Res(res=res)), (session.schema.ids.AVATAR_INFO, avatar(session))]
