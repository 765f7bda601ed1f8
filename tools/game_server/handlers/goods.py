"""The bag: the character's goods as the client asks for them at log-in, their sale and the use of gift bags.

Handlers of other families give and take goods through inventory.py, and
the session pushes what changed.

A sale takes pieces of one item that are not in use (a gem set in a hole)
from an item that is not worn, and credits the mall's sale price of each;
the sold item's equipment piece goes with its last piece. General cards
are not sold but split into souls (the mall's split_card). A gift bag's use takes one
and gives its contents, the template's data: a list of entries
({"templateId", "count"}, {"gold"} or {"money"}), or for gift type
RANDOM_GIFT a list whose first element draws "N" of its "prize" entries.
Its character level and VIP level are checked first; a gift without
contents, or whose goods the bag cannot hold, is refused whole.
"""

import json

from game_server import chance, inventory
from game_server.handlers import equipment, exchange, fashion, mall
from game_server.handlers.route import PLAYING, Route

GIFT_BAG = 4010
RANDOM_GIFT = 5


def routes(schema):
    ids, goods = schema.ids, schema.goods
    return {
        ids.CHARACTER_GOODS_ITEMS: Route(None, PLAYING, None, bag),
        ids.SELL_ITEM: Route(goods.msg_sellItemReq, PLAYING,
                             lambda: goods.msg_sellItemRes(res=goods.msg_sellItemRes.FAILED), sell),
        ids.USE_ITEM: Route(goods.msg_useItemReq, PLAYING,
                            lambda: goods.msg_useItemRes(res=goods.msg_useItemRes.FAILED), use),
    }


def bag(session, _):
    db, number = session.store.db, session.character_number
    message = inventory.bag_message(session.schema, inventory.items(db, number), inventory.uses(db, number))
    return [(session.schema.ids.CHARACTER_GOODS_ITEMS, message)]


def _owned(db, number, item_text):
    """(item number, goods template) of the character's item, or (None, None)."""
    item = inventory.item_number(item_text)
    row = db.execute("SELECT template_id FROM goods_items WHERE item = ? AND number = ?",
                     (item, number)).fetchone() if item is not None else None
    template = row and equipment.goods_template(row["template_id"])
    return (item, template) if template else (None, None)


def sell(session, request):
    Res = session.schema.goods.msg_sellItemRes
    db, number = session.store.db, session.character_number
    refused = [(session.schema.ids.SELL_ITEM, Res(res=Res.FAILED))]
    if request.count <= 0:
        return refused
    with db:
        item, template = _owned(db, number, request.itemId)
        if item is None or fashion.is_worn(db, number, item):
            return refused
        if template.get("SecondTypeId") == mall.GENERAL_CARD:
            return mall.split_card(session, db, item, template, request.count)
        if not inventory.take(db, number, item, request.count):
            return refused
        if db.execute("SELECT 1 FROM goods_items WHERE item = ?", (item,)).fetchone() is None:
            equipment.drop_piece_of_item(db, number, item)
        db.execute("UPDATE characters SET gold = gold + ? WHERE number = ?",
                   (mall.sale_gold(template) * request.count, number))
    return [(session.schema.ids.SELL_ITEM, Res(res=Res.OK))]


def gift_contents(template):
    """The entries a gift bag gives, drawn now for a random gift; empty when its data holds none or does not parse."""
    try:
        data = json.loads('{"Data":%s}' % template.get("Data", ""))["Data"]
        if template.get("Property1") == RANDOM_GIFT:
            draw = data[0]
            return chance.sample(draw["prize"], min(int(draw["N"]), len(draw["prize"])))
        return list(data)
    except (ValueError, TypeError, KeyError, IndexError):
        return []


def _give_entries(db, number, entries):
    """Within the caller's transaction: (goods given [(template, count)], gold, money); None when one does not
    fit (the caller rolls back)."""
    given, gold, money = [], 0, 0
    for entry in entries:
        if not isinstance(entry, dict):
            return None
        if "templateId" in entry:
            template_id, count = entry["templateId"], entry.get("count", 1)
            if equipment.goods_template(template_id) is None or not inventory.give(db, number, template_id, count):
                return None
            given.append((template_id, count))
        else:
            gold, money = gold + entry.get("gold", 0), money + entry.get("money", 0)
    db.execute("UPDATE characters SET gold = gold + ?, money = money + ? WHERE number = ?", (gold, money, number))
    return given, gold, money


def use(session, request):
    Res = session.schema.goods.msg_useItemRes
    reply_id = session.schema.ids.USE_ITEM
    db, number = session.store.db, session.character_number
    with db:
        item, template = _owned(db, number, request.itemId)
        contents = gift_contents(template) if template and template.get("SecondTypeId") == GIFT_BAG else []
        level = session.store.character(number)["level"]
        if not contents or template.get("Property2", 0) > level \
                or template.get("Property3", 0) > exchange.vip_level(db, number) or not inventory.take(db, number, item, 1):
            return [(reply_id, Res(res=Res.FAILED))]
        gained = _give_entries(db, number, contents)
        if gained is None:
            db.rollback()
            return [(reply_id, Res(res=Res.BAG_FULL))]
    goods, gold, money = gained
    reply = Res(res=Res.OK, gold=gold, money=money)
    for template_id, count in goods:
        reply.bagItems.add(templateId=template_id, count=count)
    return [(reply_id, reply)]
