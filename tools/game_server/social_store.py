"""The players' friendships, friend requests, gifts of action power, greetings, signatures and sign-ins.

Kept in the server's one SQLite file beside the players (store.py), in
tables of their own (database.py). Characters are named by their numbers;
every statement binds its values as parameters. A friendship is one row per
direction.
"""

import time


def same_day(a, b):
    """Whether two times fall on the same local date (year, month and day)."""
    return time.localtime(a)[:3] == time.localtime(b)[:3]


def month_total(row, at):
    """The sign-ins of a sign_ins row that fall in at's month: its total, or 0 once the month has changed."""
    if row is None or time.localtime(row["last"])[:2] != time.localtime(at)[:2]:
        return 0
    return row["total"]


class SocialStore:
    def __init__(self, store):
        self.store = store

    @property
    def db(self):
        """The calling thread's connection of the players' store."""
        return self.store.db

    # ---- friends ----
    def friends(self, number):
        rows = self.db.execute("SELECT friend FROM friends WHERE owner = ? ORDER BY friend", (number,))
        return [row["friend"] for row in rows]

    def are_friends(self, a, b):
        return self.db.execute("SELECT 1 FROM friends WHERE owner = ? AND friend = ?", (a, b)).fetchone() is not None

    def befriend(self, a, others):
        """a and each of others friends, their requests either way settled: one transaction."""
        with self.db:
            for b in others:
                self.db.executemany("INSERT OR IGNORE INTO friends (owner, friend) VALUES (?, ?)", ((a, b), (b, a)))
                self.db.executemany("DELETE FROM friend_requests WHERE sender = ? AND receiver = ?",
                                    ((a, b), (b, a)))

    def unfriend(self, a, b):
        with self.db:
            self.db.executemany("DELETE FROM friends WHERE owner = ? AND friend = ?", ((a, b), (b, a)))

    # ---- requests ----
    def request(self, sender, receiver, most):
        """The sender's request to the receiver kept, unless the receiver holds most requests already; whether
        it is kept."""
        with self.db:
            held = self.db.execute("SELECT COUNT(*) FROM friend_requests WHERE receiver = ?", (receiver,)).fetchone()
            if held[0] >= most:
                return False
            self.db.execute("INSERT OR IGNORE INTO friend_requests (sender, receiver) VALUES (?, ?)",
                            (sender, receiver))
        return True

    def requests_to(self, receiver):
        rows = self.db.execute("SELECT sender FROM friend_requests WHERE receiver = ? ORDER BY sender", (receiver,))
        return [row["sender"] for row in rows]

    def drop_requests(self, senders, receiver):
        with self.db:
            self.db.executemany("DELETE FROM friend_requests WHERE sender = ? AND receiver = ?",
                                ((sender, receiver) for sender in senders))

    # ---- gifts ----
    def gifts_to(self, receiver):
        return self.db.execute("SELECT * FROM gifts WHERE receiver = ? ORDER BY rowid", (receiver,)).fetchall()

    def gifts_given_on(self, sender, day_time, receiver=None):
        """The gifts the sender gave on the local date of day_time (to one receiver when given)."""
        rows = self.db.execute("SELECT * FROM gifts WHERE sender = ?", (sender,)).fetchall()
        return [row for row in rows
                if same_day(row["time"], day_time) and (receiver is None or row["receiver"] == receiver)]

    def last_gift_time(self, sender, receiver):
        """The time of the sender's last gift to the receiver; 0 before the first."""
        row = self.db.execute("SELECT MAX(time) AS last FROM gifts WHERE sender = ? AND receiver = ?",
                              (sender, receiver)).fetchone()
        return row["last"] or 0

    def give(self, sender, receiver, power, at):
        with self.db:
            self.db.execute("INSERT INTO gifts (sender, receiver, power, time) VALUES (?, ?, ?, ?)",
                            (sender, receiver, power, at))

    def gain(self, sender, receiver):
        """Marks the oldest ungained gift of sender to receiver gained and credits it; its power, or None."""
        row = self.db.execute("SELECT rowid, power FROM gifts WHERE sender = ? AND receiver = ? AND gained = 0 "
                              "ORDER BY rowid LIMIT 1", (sender, receiver)).fetchone()
        if row is None:
            return None
        with self.db:
            self.db.execute("UPDATE gifts SET gained = 1 WHERE rowid = ?", (row["rowid"],))
            self.db.execute("UPDATE characters SET action_power = action_power + ? WHERE number = ?",
                            (row["power"], receiver))
        return row["power"]

    # ---- greetings ----
    def greetings_to(self, receiver):
        return self.db.execute("SELECT * FROM greetings WHERE receiver = ? ORDER BY rowid", (receiver,)).fetchall()

    def greetings_given_on(self, sender, day_time):
        """The greetings the sender gave on the local date of day_time, collected or not."""
        rows = self.db.execute("SELECT * FROM greetings_given WHERE sender = ?", (sender,)).fetchall()
        return [row for row in rows if same_day(row["time"], day_time)]

    def greet(self, sender, receiver, price, popularity, at):
        """The sender pays price in money for a greeting to receiver, which brings the receiver popularity, in
        one transaction; False (nothing changed) when his money is short."""
        with self.db:
            if self.db.execute("UPDATE characters SET money = money - ? WHERE number = ? AND money >= ?",
                               (price, sender, price)).rowcount != 1:
                return False
            self.db.execute("UPDATE characters SET popularity = popularity + ? WHERE number = ?",
                            (popularity, receiver))
            self.db.execute("INSERT INTO greetings (sender, receiver, time) VALUES (?, ?, ?)", (sender, receiver, at))
            self.db.execute("INSERT INTO greetings_given (sender, receiver, time) VALUES (?, ?, ?)",
                            (sender, receiver, at))
        return True

    def drop_greetings(self, receiver, sender=None):
        """Removes the greetings to receiver (from one sender when given); how many went."""
        with self.db:
            if sender is None:
                cursor = self.db.execute("DELETE FROM greetings WHERE receiver = ?", (receiver,))
            else:
                cursor = self.db.execute("DELETE FROM greetings WHERE receiver = ? AND sender = ?", (receiver, sender))
        return cursor.rowcount

    def popularity(self, number):
        row = self.db.execute("SELECT popularity FROM characters WHERE number = ?", (number,)).fetchone()
        return row["popularity"] if row else 0

    # ---- signatures ----
    def signature(self, number):
        row = self.db.execute("SELECT text FROM signatures WHERE number = ?", (number,)).fetchone()
        return row["text"] if row else ""

    def set_signature(self, number, text):
        with self.db:
            self.db.execute("INSERT INTO signatures (number, text) VALUES (?, ?) "
                            "ON CONFLICT(number) DO UPDATE SET text = excluded.text", (number, text))

    def strangers(self, number):
        """The other characters who are not friends of number, newest first."""
        rows = self.db.execute(
            "SELECT number FROM characters WHERE number != ? AND number NOT IN "
            "(SELECT friend FROM friends WHERE owner = ?) ORDER BY number DESC", (number, number))
        return [row["number"] for row in rows]

    # ---- the daily sign-in ----
    def sign_in(self, number, at, grant):
        """Signs the character in at `at`, counted within at's month, and grants its prize in the same transaction.

        grant(db, total) gives the prize of the month's total-th sign-in and
        answers None, or a refusal, after which nothing has changed. Answers
        (at, total), "signed" when the character signed in on that date
        already, or grant's refusal."""
        row = self.db.execute("SELECT last, total FROM sign_ins WHERE number = ?", (number,)).fetchone()
        if row is not None and same_day(row["last"], at):
            return "signed"
        total = month_total(row, at) + 1
        try:
            with self.db:
                refusal = grant(self.db, total)
                if refusal is not None:
                    raise _SignInRefused(refusal)
                self.db.execute("INSERT INTO sign_ins (number, last, total) VALUES (?, ?, ?) "
                                "ON CONFLICT(number) DO UPDATE SET last = excluded.last, total = excluded.total",
                                (number, at, total))
                self.db.execute("INSERT INTO sign_in_records (number, time) VALUES (?, ?)", (number, at))
        except _SignInRefused as refused:
            return refused.refusal
        return at, total

    def last_sign_in(self, number, at):
        """(time of the last sign-in, sign-ins in at's month) of the character; (0, 0) before its first."""
        row = self.db.execute("SELECT last, total FROM sign_ins WHERE number = ?", (number,)).fetchone()
        return (row["last"], month_total(row, at)) if row is not None else (0, 0)

    def sign_in_records(self, number):
        """The times of the character's sign-ins, oldest first."""
        rows = self.db.execute("SELECT time FROM sign_in_records WHERE number = ? ORDER BY time, rowid", (number,))
        return [row["time"] for row in rows]


class _SignInRefused(Exception):
    """A sign-in's prize refused: raised inside the sign-in's transaction so that it rolls back."""

    def __init__(self, refusal):
        super().__init__(refusal)
        self.refusal = refusal
