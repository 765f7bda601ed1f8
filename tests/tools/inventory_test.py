#!/usr/bin/python3
"""The bag's store: giving stacks on a template's item, taking checks ownership and counts, and the pushes of a change.

Usage: inventory_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import sqlite3
import unittest

import server_fixtures
from game_server import database, inventory, schema as schema_module


class InventoryTest(unittest.TestCase):
    def setUp(self):
        self.db = sqlite3.connect(":memory:")
        self.db.row_factory = sqlite3.Row
        self.addCleanup(self.db.close)
        database.upgrade(self.db)
        for number in (1, 2):
            self.db.execute("INSERT INTO accounts (user_id, username, token, created) VALUES (?, ?, '', '')",
                            (number, "u%d" % number))
            self.db.execute("INSERT INTO characters (number, user_id, zone_id, name, gender, created) "
                            "VALUES (?, ?, 1, ?, 1, '')", (number, number, "c%d" % number))

    def test_giving_and_taking_keep_counts_and_refuse_what_is_not_there(self):
        db = self.db
        self.assertTrue(inventory.give(db, 1, 500, 3))
        self.assertTrue(inventory.give(db, 1, 500, 2))
        [(item, template, count)] = inventory.items(db, 1)
        self.assertEqual((template, count), (500, 5))
        cases = [  # (character, item, count, taken)
            (2, item, 1, False),  # another's item
            (1, item, 6, False),  # more than it holds
            (1, item, 0, False),
            (1, item, 2, True),
        ]
        for number, which, amount, taken in cases:
            self.assertEqual(inventory.take(db, number, which, amount), taken, (number, amount))
        self.assertEqual(inventory.count_of(db, 1, 500), 3)
        self.assertFalse(inventory.give(db, 1, 500, inventory.MAX_COUNT))
        self.assertFalse(inventory.take_template(db, 1, 500, 4))
        self.assertTrue(inventory.take_template(db, 1, 500, 3))
        self.assertEqual(inventory.items(db, 1), [])
        # An emptied item's id is never handed out again.
        inventory.give(db, 1, 500, 1)
        self.assertGreater(inventory.items(db, 1)[0]["item"], item)

    def test_pushes_name_new_items_and_changed_counts(self):
        pb = schema_module.load(server_fixtures.PB_DIR)
        db = self.db
        inventory.give(db, 1, 500, 2)
        inventory.give(db, 1, 600, 1)
        before = inventory.look(db, 1)
        kept, gone = sorted(before)
        inventory.give(db, 1, 700, 4)
        inventory.take(db, 1, kept, 1)
        inventory.take(db, 1, gone, 1)
        pushes = inventory.pushes(pb, before, inventory.look(db, 1))
        self.assertEqual([msg_id for msg_id, _ in pushes],
                         [pb.ids.CHARACTER_GOODS_ITEMS] + [pb.ids.UPDATE_CHARACTER_GOODS_COUNT] * 2)
        self.assertEqual([(i.templateId, i.count) for i in pushes[0][1].items], [(700, 4)])
        self.assertEqual([(p.itemId, p.count) for _, p in pushes[1:]],
                         [(inventory.item_id(kept), 1), (inventory.item_id(gone), 0)])
        self.assertEqual(inventory.pushes(pb, before, before), [])


if __name__ == "__main__":
    server_fixtures.main()
