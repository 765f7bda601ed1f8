"""The single-player chapters' records of each character, in the players' SQLite file.

Passes, the day's battles per section, the star shop's offer, gained star
prizes and the day's bought entries (tables of database.py). Every
statement binds its values; a payment and what it buys are one transaction,
and a payment never takes a currency below zero.
"""

import time

from game_server import inventory, store as store_module

_CURRENCIES = ("gold", "money")


def of(store):
    """The chapters' records over a players' store."""
    if getattr(store, "pve", None) is None:
        store.pve = PveStore(store)
    return store.pve


def same_day(stamp, now):
    return stamp > 0 and time.localtime(stamp)[:3] == time.localtime(now)[:3]


class PveStore:
    def __init__(self, store):
        self.store = store

    @property
    def db(self):
        """The calling thread's connection of the players' store."""
        return self.store.db

    # ---- passes and battles ----
    def passes(self, number):
        return self.db.execute("SELECT * FROM pve_passes WHERE number = ? ORDER BY chapter, section",
                               (number,)).fetchall()

    def passed(self, number, chapter, section):
        return self.db.execute("SELECT * FROM pve_passes WHERE number = ? AND chapter = ? AND section = ?",
                               (number, chapter, section)).fetchone()

    def stars(self, number, chapter=None):
        """Stars of the story chapters (below 100), or of one chapter."""
        if chapter is None:
            row = self.db.execute("SELECT SUM(stars) FROM pve_passes WHERE number = ? AND chapter < 100",
                                  (number,)).fetchone()
        else:
            row = self.db.execute("SELECT SUM(stars) FROM pve_passes WHERE number = ? AND chapter = ?",
                                  (number, chapter)).fetchone()
        return row[0] or 0

    def newest_section(self, number, chapter):
        """The highest normal section of the chapter passed, or None."""
        row = self.db.execute("SELECT MAX(section) FROM pve_passes WHERE number = ? AND chapter = ? AND section < 100",
                              (number, chapter)).fetchone()
        return row[0]

    def battles(self, number):
        return self.db.execute("SELECT * FROM pve_battles WHERE number = ? ORDER BY chapter, section",
                               (number,)).fetchall()

    def battle(self, number, chapter, section):
        return self.db.execute("SELECT * FROM pve_battles WHERE number = ? AND chapter = ? AND section = ?",
                               (number, chapter, section)).fetchone()

    def today_battles(self, number, chapter, section, now):
        row = self.battle(number, chapter, section)
        return row["battles"] if row is not None and same_day(row["last_battle"], now) else 0

    def today_resets(self, number, chapter, section, now):
        row = self.battle(number, chapter, section)
        return row["resets"] if row is not None and same_day(row["last_reset"], now) else 0

    def take_section(self, number, map_id, chapter, section, count, power, now, gold=0, exp=0, prestige=0):
        """Within the caller's transaction: count battles of the section's day for power action power
        (gaining gold, experience and prestige, a sweep's); False (nothing changed) when the action power is
        short."""
        cursor = self.db.execute("UPDATE characters SET action_power = action_power - ?, gold = gold + ?, "
                                 "exp = exp + ?, prestige = prestige + ? WHERE number = ? AND action_power >= ?",
                                 (power, gold, exp, prestige, number, power))
        if cursor.rowcount != 1:
            return False
        today = self.today_battles(number, chapter, section, now)
        self.db.execute(
            "INSERT INTO pve_battles (number, map_id, chapter, section, battles, last_battle) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (number, chapter, section) "
            "DO UPDATE SET battles = ?, last_battle = ?",
            (number, map_id, chapter, section, count, now, today + count, now))
        store_module.settle_level(self.db, number)
        return True

    def reset_battles(self, number, chapter, section, price, now):
        """Zeroes the day's battles for money; False when the money is short."""
        resets = self.today_resets(number, chapter, section, now)
        with self.db:
            if not self._pay(number, "money", price):
                return False
            self.db.execute("UPDATE pve_battles SET battles = 0, resets = ?, last_reset = ? "
                            "WHERE number = ? AND chapter = ? AND section = ?",
                            (resets + 1, now, number, chapter, section))
        return True

    def record_pass(self, number, map_id, chapter, section, stars):
        """Within the caller's transaction: one more pass of the section, its stars kept at their best;
        whether it is the first."""
        first = self.passed(number, chapter, section) is None
        self.db.execute(
            "INSERT INTO pve_passes (number, map_id, chapter, section, times, stars) VALUES (?, ?, ?, ?, 1, ?) "
            "ON CONFLICT (number, chapter, section) DO UPDATE SET times = times + 1, stars = MAX(stars, ?)",
            (number, map_id, chapter, section, stars, stars))
        return first

    # ---- currencies ----
    def _pay(self, number, currency, amount):
        """Within the caller's transaction: takes amount, or nothing when short."""
        if currency not in _CURRENCIES:
            raise ValueError(currency)
        if amount <= 0:
            return True
        cursor = self.db.execute("UPDATE characters SET %s = %s - ? WHERE number = ? AND %s >= ?"
                                 % (currency, currency, currency), (amount, number, amount))
        return cursor.rowcount == 1

    # ---- the star shop ----
    def shop_items(self, number):
        return self.db.execute("SELECT * FROM pve_shop_items WHERE number = ? ORDER BY slot", (number,)).fetchall()

    def shop_hour(self, number):
        """The hour (Unix seconds // 3600) of the character's offer, or None without one."""
        row = self.db.execute("SELECT MAX(hour) FROM pve_shop_items WHERE number = ?", (number,)).fetchone()
        return row[0]

    def replace_shop_items(self, number, items, hour, price=0):
        """The new offer of (template, count, gold, money) of the hour, none sold; False when the refresh
        price is short."""
        with self.db:
            if not self._pay(number, "money", price):
                return False
            self.db.execute("DELETE FROM pve_shop_items WHERE number = ?", (number,))
            self.db.executemany(
                "INSERT INTO pve_shop_items (number, slot, template_id, count, gold_price, money_price, hour) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                [(number, slot) + tuple(item) + (hour,) for slot, item in enumerate(items)])
        return True

    def buy_shop_item(self, number, slot):
        """Pays for, marks and puts in the bag one unsold item; 'ok', 'gone' (no such unsold item), 'gold' or 'money'
        (short of it), or 'full' (the bag holds the most of it)."""
        with self.db:
            item = self.db.execute("SELECT * FROM pve_shop_items WHERE number = ? AND slot = ? AND sold = 0",
                                   (number, slot)).fetchone()
            if item is None:
                return "gone"
            if item["gold_price"] > 0 and not self._pay(number, "gold", item["gold_price"]):
                return "gold"
            if item["gold_price"] <= 0 and not self._pay(number, "money", item["money_price"]):
                return "money"
            if not inventory.give(self.db, number, item["template_id"], item["count"]):
                self.db.rollback()
                return "full"
            self.db.execute("UPDATE pve_shop_items SET sold = 1 WHERE number = ? AND slot = ?", (number, slot))
        return "ok"

    # ---- star prizes and bought entries ----
    def gained_prizes(self, number):
        return [row[0] for row in self.db.execute(
            "SELECT prize_id FROM pve_star_prizes WHERE number = ? ORDER BY prize_id", (number,))]

    def gain_prize(self, number, prize_id, gold, money, goods=()):
        """Gold, money and the (template, count) goods of a prize; False (nothing changed) when it was gained
        before or the bag cannot take its goods."""
        with self.db:
            cursor = self.db.execute("INSERT OR IGNORE INTO pve_star_prizes (number, prize_id) VALUES (?, ?)",
                                     (number, prize_id))
            if cursor.rowcount != 1:
                return False
            self.db.execute("UPDATE characters SET gold = gold + ?, money = money + ? WHERE number = ?",
                            (gold, money, number))
            for template, count in goods:
                if not inventory.give(self.db, number, template, count):
                    self.db.rollback()
                    return False
        return True

    def bought_today(self, number, kind, now):
        row = self.db.execute("SELECT * FROM pve_purchases WHERE number = ? AND kind = ?",
                              (number, kind)).fetchone()
        return row["count"] if row is not None and same_day(row["last"], now) else 0

    def buy_entry(self, number, kind, price, limit, now):
        """One more entry of the day for money, in a transaction of its own: 'ok', 'limit' or 'money'."""
        with self.db:
            return self.take_entry(number, kind, price, limit, now)

    def take_entry(self, number, kind, price, limit, now):
        """Within the caller's transaction: one more entry of the day for money: 'ok', 'limit' or 'money' (nothing
        changed)."""
        if self.bought_today(number, kind, now) >= limit:
            return "limit"
        if not self._pay(number, "money", price):
            return "money"
        self.add_today(number, kind, now)
        return "ok"

    def add_today(self, number, kind, now):
        """Within the caller's transaction: one more of the day's count of kind; the new count."""
        count = self.bought_today(number, kind, now) + 1
        self.db.execute("INSERT INTO pve_purchases (number, kind, count, last) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (number, kind) DO UPDATE SET count = ?, last = ?",
                        (number, kind, count, now, count, now))
        return count
