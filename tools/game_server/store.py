"""The players, kept in one SQLite file: accounts, their characters and what the client saves.

Every statement binds its values as parameters; no text from a client is
ever spliced into SQL. Each change is its own transaction.

Threads: the WebSocket loop and the HTTP services' request threads share one
Store. Each thread gets its own connection (self.db) on first use, and SQLite
locks the file between them, so a handler never sees another thread's
half-done transaction and no lock is needed in Python. A request thread gives
its connection back when it ends (release()).

The schema: _TABLES is run on every open, so a new table may be added there
(CREATE TABLE IF NOT EXISTS). A change to a table that exists (a column
added, an index, a default backfilled) is a step appended to MIGRATIONS,
never an edit of _TABLES: a players.db of an earlier version then upgrades
on open, one step per version, recorded in PRAGMA user_version.
"""

import secrets
import sqlite3
import threading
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
CREATE TABLE IF NOT EXISTS client_reports (
    number    INTEGER PRIMARY KEY,
    path      TEXT NOT NULL,
    body      BLOB NOT NULL,
    received  TEXT NOT NULL
);
"""

# The steps from each version to the next: MIGRATIONS[0] takes a version-1
# database to version 2, and so on. Each is one SQL script, run in one
# transaction with the version's bump. Append only; never edit a step that shipped.
MIGRATIONS = []

BUSY_TIMEOUT_SECONDS = 10


class NewerDatabase(Exception):
    """players.db was written by a newer server than this one."""


def version_of(db):
    return db.execute("PRAGMA user_version").fetchone()[0]


def upgrade(db, migrations):
    """Brings db to version 1 + len(migrations); a database with no version is taken as version 1."""
    with db:
        db.executescript(_TABLES)
    latest = 1 + len(migrations)
    version = max(1, version_of(db))
    if version > latest:
        raise NewerDatabase("players.db is at version %d, this server knows up to %d" % (version, latest))
    for step in range(version, latest):
        # executescript commits first; BEGIN makes the step and its bump one transaction.
        try:
            db.executescript("BEGIN;\n%s;\nPRAGMA user_version = %d;\nCOMMIT;" % (migrations[step - 1], step + 1))
        except sqlite3.Error:
            db.rollback()
            raise
    if version_of(db) != latest:
        with db:
            db.execute("PRAGMA user_version = %d" % latest)

# The character's id as the protocol carries it: text, from its number.
CHAR_ID_PREFIX = "c"


def next_level_exp(level):
    """The experience that takes a character from level to the next."""
    return 100 * level


def settle_level(db, number):
    """Within the caller's transaction: turns the character's experience into levels, each taking its next_level_exp."""
    row = db.execute("SELECT level, exp FROM characters WHERE number = ?", (number,)).fetchone()
    if row is None:
        return
    level, exp = row["level"], row["exp"]
    while exp >= next_level_exp(level):
        exp -= next_level_exp(level)
        level += 1
    db.execute("UPDATE characters SET level = ?, exp = ? WHERE number = ?", (level, exp, number))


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
    def __init__(self, path, migrations=None):
        self.path = path
        self._local = threading.local()
        self._connections = set()
        self._connections_lock = threading.Lock()
        upgrade(self.db, MIGRATIONS if migrations is None else migrations)

    @property
    def db(self):
        """This thread's connection, opened on first use."""
        connection = getattr(self._local, "connection", None)
        if connection is None:
            # check_same_thread=False only lets close() end every thread's connection; each is used by its own.
            connection = sqlite3.connect(self.path, timeout=BUSY_TIMEOUT_SECONDS, check_same_thread=False)
            connection.row_factory = sqlite3.Row
            self._local.connection = connection
            with self._connections_lock:
                self._connections.add(connection)
        return connection

    def release(self):
        """Closes this thread's connection (a request thread, as it ends)."""
        connection = getattr(self._local, "connection", None)
        if connection is not None:
            self._local.connection = None
            with self._connections_lock:
                self._connections.discard(connection)
            connection.close()

    def close(self):
        with self._connections_lock:
            connections, self._connections = self._connections, set()
        for connection in connections:
            connection.close()
        self._local = threading.local()

    def version(self):
        return version_of(self.db)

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

    def add_client_report(self, path, body):
        with self.db:
            self.db.execute("INSERT INTO client_reports (path, body, received) VALUES (?, ?, ?)",
                            (path, body, now_text()))

    def client_reports(self):
        """Every report the client sent, oldest first, as (path, body)."""
        rows = self.db.execute("SELECT path, body FROM client_reports ORDER BY number").fetchall()
        return [(row["path"], bytes(row["body"])) for row in rows]
