"""The players, kept in one SQLite file: accounts, their characters and what the client saves.

Every statement binds its values as parameters; no text from a client is
ever spliced into SQL. One Store is used from one thread (the WebSocket
loop's); each change is its own transaction.
"""

import secrets
import sqlite3
import time

_TABLES = """
CREATE TABLE IF NOT EXISTS accounts (
    user_id   INTEGER PRIMARY KEY,
    username  TEXT NOT NULL UNIQUE,
    token     TEXT NOT NULL,
    gender    INTEGER NOT NULL DEFAULT 1,
    created   TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS characters (
    number          INTEGER PRIMARY KEY,
    user_id         INTEGER NOT NULL REFERENCES accounts(user_id),
    zone_id         INTEGER NOT NULL,
    name            TEXT NOT NULL UNIQUE,
    gender          INTEGER NOT NULL,
    level           INTEGER NOT NULL DEFAULT 1,
    exp             INTEGER NOT NULL DEFAULT 0,
    gold            INTEGER NOT NULL DEFAULT 1000,
    money           INTEGER NOT NULL DEFAULT 100,
    action_power    INTEGER NOT NULL DEFAULT 60,
    forbid_push     INTEGER NOT NULL DEFAULT 0,
    forbid_invite   INTEGER NOT NULL DEFAULT 0,
    guide_progress  TEXT NOT NULL DEFAULT '',
    guide_param     TEXT NOT NULL DEFAULT '',
    guide_done      TEXT NOT NULL DEFAULT '',
    reconnect_token TEXT NOT NULL DEFAULT '',
    created         TEXT NOT NULL,
    UNIQUE (user_id, zone_id)
);
"""

# The character's id as the protocol carries it: text, from its number.
CHAR_ID_PREFIX = "c"


def now_text():
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime())


def char_id(number):
    return "%s%d" % (CHAR_ID_PREFIX, number)


def char_number(text):
    """The number of a character id, or None when the text is not one as char_id writes it."""
    digits = text[len(CHAR_ID_PREFIX):] if text.startswith(CHAR_ID_PREFIX) else ""
    if not digits.isascii() or not digits.isdigit() or len(digits) > 12:
        return None
    return int(digits) if char_id(int(digits)) == text else None


class Store:
    def __init__(self, path):
        self.db = sqlite3.connect(path)
        self.db.row_factory = sqlite3.Row
        with self.db:
            self.db.executescript(_TABLES)

    def close(self):
        self.db.close()

    def verify(self, username, token):
        """The account's row; made on first sight, None when the token is another's."""
        row = self.db.execute("SELECT * FROM accounts WHERE username = ?", (username,)).fetchone()
        if row is None:
            with self.db:
                self.db.execute("INSERT INTO accounts (username, token, created) VALUES (?, ?, ?)",
                                (username, token, now_text()))
            row = self.db.execute("SELECT * FROM accounts WHERE username = ?", (username,)).fetchone()
        return row if secrets.compare_digest(row["token"], token) else None

    def account(self, user_id):
        return self.db.execute("SELECT * FROM accounts WHERE user_id = ?", (user_id,)).fetchone()

    def character_in_zone(self, user_id, zone_id):
        return self.db.execute("SELECT * FROM characters WHERE user_id = ? AND zone_id = ?",
                               (user_id, zone_id)).fetchone()

    def character(self, number):
        return self.db.execute("SELECT * FROM characters WHERE number = ?", (number,)).fetchone()

    def name_taken(self, name):
        return self.db.execute("SELECT 1 FROM characters WHERE name = ?", (name,)).fetchone() is not None

    def create_character(self, user_id, zone_id, name, gender):
        """The new character's row, or None when the name or the zone's place was taken meanwhile."""
        try:
            with self.db:
                cursor = self.db.execute(
                    "INSERT INTO characters (user_id, zone_id, name, gender, created) VALUES (?, ?, ?, ?, ?)",
                    (user_id, zone_id, name, gender, now_text()))
        except sqlite3.IntegrityError:
            return None
        return self.character(cursor.lastrowid)

    # The columns a client may set on its own character, by the name callers use.
    _SETTABLE = {
        "forbid_push": "forbid_push", "forbid_invite": "forbid_invite", "guide_progress": "guide_progress",
        "guide_param": "guide_param", "guide_done": "guide_done", "reconnect_token": "reconnect_token",
    }

    def update_character(self, number, **values):
        """Sets the named columns of one character (names from _SETTABLE only)."""
        columns = [self._SETTABLE[name] for name in values]
        assignments = ", ".join("%s = ?" % column for column in columns)
        with self.db:
            self.db.execute("UPDATE characters SET %s WHERE number = ?" % assignments,
                            tuple(values.values()) + (number,))
