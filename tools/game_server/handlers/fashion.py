"""The leader's worn fashions: the avatar, and wearing and taking off a fashion item of the bag.

A worn item stays in the bag; the avatar names it in the slot of its goods
second type. Wearing checks the item is the character's, is a fashion its
gender and level may wear, and makes its equipment piece when it has none
(the workshop strengthens the worn hat, hair, face trinket, face
expression, clothes and back trinket, handlers/equipment.py). Both
requests are answered with the avatar as it then is; a refused wear
leaves it unchanged. A worn item cannot be sold (handlers/goods.py).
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


def avatar(session):
    fashion, db = session.schema.fashion, session.store.db
    info = fashion.AvatarInfo()
    for slot, item in worn(db, session.character_number).items():
        row = db.execute("SELECT template_id FROM goods_items WHERE item = ?", (item,)).fetchone()
        setattr(info, slot, inventory.item_id(item))
        setattr(info, slot + "TemplateId", row["template_id"] if row else 0)
    return fashion.msg_avatarInfo(info=info)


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
        if slot and template.get("NeedSex", ANY_GENDER) in (ANY_GENDER, character["gender"]) \
                and template.get("NeedCharacterLevel", 0) <= character["level"]:
            db.execute("INSERT OR REPLACE INTO worn_fashions (number, slot, item) VALUES (?, ?, ?)",
                       (number, slot, item))
            equipment.leader_piece(db, number, item)
    return [(session.schema.ids.AVATAR_INFO, avatar(session))]


def take_off(session, request):
    Res = session.schema.fashion.msg_unequipFashionRes
    db, number = session.store.db, session.character_number
    item = inventory.item_number(request.fashionItemId)
    with db:
        cursor = db.execute("DELETE FROM worn_fashions WHERE number = ? AND item = ?", (number, item))
    res = Res.OK if cursor.rowcount == 1 else Res.FAILED
    return [(session.schema.ids.UNEQUIP_FASHION, Res(res=res)), (session.schema.ids.AVATAR_INFO, avatar(session))]
