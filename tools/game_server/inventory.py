"""The characters' goods (the bag): items of a goods template with a count, and the pushes of their changes.

A handler gives and takes goods within its own transaction (give, take,
take_template); like character_pushes, the session looks at the bag before
and after each request and appends the pushes of what changed after the
replies: CHARACTER_GOODS_ITEMS with the items that are new, and
UPDATE_CHARACTER_GOODS_COUNT for each item whose count or use count changed
(0 when it is gone). An item id is the text "g" and the row's number, never
reused.

An item's use count is how many of its pieces are set in equipment (a gem
in a hole, table equip_gems): they stay the character's, but cannot be
taken, sold or set again until they are taken down.
"""

ITEM_ID_PREFIX = "g"
# The most of one template a character's bag holds.
MAX_COUNT = 999999


def push_ids(schema):
    """The ids of the pushes this module sends."""
    return {schema.ids.CHARACTER_GOODS_ITEMS, schema.ids.UPDATE_CHARACTER_GOODS_COUNT}


def item_id(number):
    return "%s%d" % (ITEM_ID_PREFIX, number)


def item_number(text):
    """The row number of an item id as item_id writes it, or None."""
    digits = text[len(ITEM_ID_PREFIX):] if text.startswith(ITEM_ID_PREFIX) else ""
    if not digits.isascii() or not digits.isdigit() or len(digits) > 12:
        return None
    return int(digits)


def items(db, number):
    """The character's items as rows of (item, template_id, count), oldest first."""
    return db.execute("SELECT item, template_id, count FROM goods_items WHERE number = ? ORDER BY item",
                      (number,)).fetchall()


def used_of(db, item):
    """How many pieces of the item (a row number) are set in equipment."""
    return db.execute("SELECT COUNT(*) FROM equip_gems WHERE item = ?", (item,)).fetchone()[0]


def uses(db, number):
    """{item: use count} of the character's items that are in use."""
    return {row[0]: row[1] for row in db.execute(
        "SELECT g.item, COUNT(*) FROM equip_gems e JOIN goods_items g ON g.item = e.item WHERE g.number = ? "
        "GROUP BY g.item", (number,))}


def held_of(db, number, template_id):
    """The pieces of the template the character holds, in use or not."""
    row = db.execute("SELECT COALESCE(SUM(count), 0) FROM goods_items WHERE number = ? AND template_id = ?",
                     (number, template_id)).fetchone()
    return row[0]


def count_of(db, number, template_id):
    """The pieces of the template the character holds and does not use."""
    used = db.execute("SELECT COUNT(*) FROM equip_gems e JOIN goods_items g ON g.item = e.item "
                      "WHERE g.number = ? AND g.template_id = ?", (number, template_id)).fetchone()
    return held_of(db, number, template_id) - used[0]


def give(db, number, template_id, count):
    """Within the caller's transaction: adds count of the template to the character's item of it (made when none).

    False, and nothing changed, when count is not positive or the bag would
    hold more than MAX_COUNT of it."""
    if count <= 0 or held_of(db, number, template_id) + count > MAX_COUNT:
        return False
    row = db.execute("SELECT item FROM goods_items WHERE number = ? AND template_id = ? ORDER BY item LIMIT 1",
                     (number, template_id)).fetchone()
    if row is None:
        db.execute("INSERT INTO goods_items (number, template_id, count) VALUES (?, ?, ?)",
                   (number, template_id, count))
    else:
        db.execute("UPDATE goods_items SET count = count + ? WHERE item = ?", (count, row["item"]))
    return True


def take(db, number, item, count):
    """Within the caller's transaction: takes count from the character's item (a row number); the emptied item goes.

    False, and nothing changed, when the item is not the character's or holds
    fewer than count that are not in use."""
    row = db.execute("SELECT count FROM goods_items WHERE item = ? AND number = ?", (item, number)).fetchone()
    if row is None or count <= 0 or row["count"] - used_of(db, item) < count:
        return False
    if row["count"] == count:
        db.execute("DELETE FROM goods_items WHERE item = ?", (item,))
    else:
        db.execute("UPDATE goods_items SET count = count - ? WHERE item = ?", (count, item))
    return True


def take_template(db, number, template_id, count):
    """Within the caller's transaction: takes count of a template across the character's items of it, or nothing."""
    if count <= 0 or count_of(db, number, template_id) < count:
        return False
    left = count
    for row in db.execute("SELECT item, count FROM goods_items WHERE number = ? AND template_id = ? ORDER BY item",
                          (number, template_id)).fetchall():
        part = min(left, row["count"] - used_of(db, row["item"]))
        if part > 0:
            take(db, number, row["item"], part)
        left -= part
        if left == 0:
            break
    return True


def look(db, number):
    """{item: (template_id, count, use count)} of the character's bag."""
    used = uses(db, number)
    return {row["item"]: (row["template_id"], row["count"], used.get(row["item"], 0)) for row in items(db, number)}


def item_message(goods, item, template_id, count, used=0):
    return goods.CharacterGoodsItemDef(itemId=item_id(item), templateId=template_id, count=count, isBind=0,
                                       useCount=used)


def bag_message(schema, rows, used=None):
    """msg_characterGoodsItems of (item, template_id, count) rows, with the use counts of {item: use count}."""
    goods, used = schema.goods, used or {}
    message = goods.msg_characterGoodsItems()
    for item, template_id, count, *_ in rows:
        message.items.append(item_message(goods, item, template_id, count, used.get(item, 0)))
    return message


def pushes(schema, before, after):
    """The (id, message) pushes for what differs between two looks at a bag."""
    ids, goods = schema.ids, schema.goods
    added = [(item, *after[item]) for item in sorted(after) if item not in before]
    out = [(ids.CHARACTER_GOODS_ITEMS, bag_message(schema, added, {row[0]: row[3] for row in added}))] if added else []
    for item in sorted(before):
        count, used = after[item][1:] if item in after else (0, 0)
        if (count, used) != before[item][1:]:
            out.append((ids.UPDATE_CHARACTER_GOODS_COUNT,
                        goods.msg_updateCharacterGoodsCount(itemId=item_id(item), count=count, useCount=used)))
    return out
