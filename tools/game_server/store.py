"""The players, kept in one SQLite file: accounts, their characters and what the client saves.

Every statement binds its values as parameters; no text from a client is
ever spliced into SQL. Each change is its own transaction.

Threads: the WebSocket loop and the HTTP services' request threads share one
Store. Each thread gets its own connection (self.db) on first use, and SQLite
locks the file between them, so a handler never sees another thread's
half-done transaction and no lock is needed in Python. A request thread gives
its connection back when it ends (release()).

The loop's statements run on the loop's own thread, and they cannot stall
it for long: the one writer beside it is the HTTP services' client report
(add_client_report), one transaction of an insert of at most their body
bound (64 KiB) and a delete by key, which waits for nothing while it holds
the lock; a read of the request threads (holds_session) takes no write
lock. So a statement of the loop waits at most for that one short
transaction (or its commit), never for the busy timeout, which only a
program outside the server holding the file's lock would reach. A request
thread that ever writes more must keep to such a transaction, or the store
must move the loop's statements off its thread.

The schema is database.py's: every table, made and changed by its numbered
steps when the store opens.
"""

import secrets
import sqlite3
import threading
import time

from game_server import clock, database

BUSY_TIMEOUT_SECONDS = 10
# The result of a battle begun and never reported, once another begins.
GIVEN_UP = -1
# What a battle's result clears: what its replay is built from and fought against, which no battle with a result
# is replayed from again (a repeat of its report gets its stored answer), so a loop of starts keeps none of it.
SET_UP_CLEARED = "built_from = NULL, opponent_record = NULL"
# The client reports kept, the newest (each at most the HTTP service's body bound).
MAX_CLIENT_REPORTS = 256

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


def recharge_total(db, number):
    """The money of the character's paid recharges, bonuses left out: what the VIP levels and recharge prizes need."""
    return db.execute("SELECT COALESCE(SUM(money), 0) FROM recharge_orders WHERE number = ? AND paid = 1",
                      (number,)).fetchone()[0]


def first_recharge_time(db, number):
    """When the character's first recharge was paid; 0 before it."""
    return db.execute("SELECT COALESCE(MIN(paid_at), 0) FROM recharge_orders WHERE number = ? AND paid = 1",
                      (number,)).fetchone()[0]


def now_text():
    """The server clock's local time as the records' texts write it (game_server/clock.py)."""
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(clock.now()))


def char_id(number):
    return "%s%d" % (CHAR_ID_PREFIX, number)


def char_number(text):
    """The number of a character id, or None when the text is not one as char_id writes it (or no text)."""
    if not isinstance(text, str):
        return None
    digits = text[len(CHAR_ID_PREFIX):] if text.startswith(CHAR_ID_PREFIX) else ""
    if not digits.isascii() or not digits.isdigit() or len(digits) > 12:
        return None
    return int(digits) if char_id(int(digits)) == text else None


def ended_battles(db, number):
    """The (started, mode) rows of the character's battles whose end the server saw: a result recorded, never a
    start given up by the next one."""
    return db.execute("SELECT started, mode FROM battles WHERE number = ? AND result IS NOT NULL AND result != ?",
                      (number, GIVEN_UP)).fetchall()


def give_up_open(db, number, mode):
    """Within the caller's transaction: the character's battle of that mode begun and not yet reported given up,
    as the next start would give it up."""
    db.execute("UPDATE battles SET result = ?, %s WHERE number = ? AND mode = ? AND result IS NULL" % SET_UP_CLEARED,
               (GIVEN_UP, number, mode))


class Store:
    def __init__(self, path, migrations=None, synced=True):
        """migrations: the schema's steps (database.MIGRATIONS when None; tests give others); synced: False
        commits without waiting for the disk (a stopped or killed server keeps its writes, a machine that
        fails may lose the last ones: for tests)."""
        self.path = path
        self._synced = synced
        self._local = threading.local()
        self._connections = set()
        self._connections_lock = threading.Lock()
        self._held_names = {}  # a proposed name -> the id of the session it was proposed to
        self._names_lock = threading.Lock()
        # The steps ran without foreign keys on files before them; the step that turned them on cleared the orphans.
        self.db.execute("PRAGMA foreign_keys = OFF")
        database.upgrade(self.db, migrations)
        self.db.execute("PRAGMA foreign_keys = ON")

    @property
    def db(self):
        """This thread's connection, opened on first use."""
        connection = getattr(self._local, "connection", None)
        if connection is None:
            # check_same_thread=False only lets close() end every thread's connection; each is used by its own.
            connection = sqlite3.connect(self.path, timeout=BUSY_TIMEOUT_SECONDS, check_same_thread=False)
            connection.row_factory = sqlite3.Row
            # A row naming a character, account, general or piece that is not there is refused.
            connection.execute("PRAGMA foreign_keys = ON")
            if not self._synced:
                connection.execute("PRAGMA synchronous = OFF")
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
        return database.version_of(self.db)

    def verify(self, username, token, may_make=lambda: True):
        """The account's row; made on first sight when may_make() allows it, None when the token is another's
        or the account may not be made."""
        row = self.db.execute("SELECT * FROM accounts WHERE username = ?", (username,)).fetchone()
        if row is None:
            row = self._named_before_channels(username, token)
        if row is None:
            if not may_make():
                return None
            with self.db:
                self.db.execute("INSERT INTO accounts (username, token, created) VALUES (?, ?, ?)",
                                (username, token, now_text()))
            row = self.db.execute("SELECT * FROM accounts WHERE username = ?", (username,)).fetchone()
        return row if secrets.compare_digest(row["token"], token) else None

    def _named_before_channels(self, username, token):
        """The account a store's user had before logins named his channel ("web_u1" was "u1"), renamed to
        the new name when its token is his; None otherwise. His progress stays his after the client's
        update."""
        _, channelled, bare = username.partition("_")
        old = self.db.execute("SELECT * FROM accounts WHERE username = ?", (bare,)).fetchone() if channelled else None
        if old is None or not secrets.compare_digest(old["token"], token):
            return None
        with self.db:
            self.db.execute("UPDATE accounts SET username = ? WHERE user_id = ?", (username, old["user_id"]))
        return self.db.execute("SELECT * FROM accounts WHERE user_id = ?", (old["user_id"],)).fetchone()

    def account(self, user_id):
        return self.db.execute("SELECT * FROM accounts WHERE user_id = ?", (user_id,)).fetchone()

    def character_in_zone(self, user_id, zone_id):
        return self.db.execute("SELECT * FROM characters WHERE user_id = ? AND zone_id = ?",
                               (user_id, zone_id)).fetchone()

    def forget_everything(self):
        """Every row of every table deleted, numbering from 1 again: the store of a server made anew, for the
        operator's reset."""
        db = self.db
        tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        with db:
            # The tables go in any order: the foreign keys are checked once all are empty.
            db.execute("PRAGMA defer_foreign_keys = ON")
            for table in tables:
                db.execute('DELETE FROM "%s"' % table.replace('"', '""'))
        with self._names_lock:
            self._held_names.clear()

    def character(self, number):
        return self.db.execute("SELECT * FROM characters WHERE number = ?", (number,)).fetchone()

    def name_taken(self, name):
        return self.db.execute("SELECT 1 FROM characters WHERE name = ?", (name,)).fetchone() is not None

    def hold_name(self, name, holder):
        """Holds a proposed name for its holder (one name each), so that no other session is offered it
        meanwhile: two players choosing at once would both be offered it and the second refused.
        False when another holder has it."""
        with self._names_lock:
            if self._held_names.get(name, holder) != holder:
                return False
            self._held_names = {held: by for held, by in self._held_names.items() if by != holder}
            self._held_names[name] = holder
            return True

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
        """Keeps the report; anyone may send one, so only the newest MAX_CLIENT_REPORTS stay."""
        with self.db:
            self.db.execute("INSERT INTO client_reports (path, body, received) VALUES (?, ?, ?)",
                            (path, body, now_text()))
            self.db.execute("DELETE FROM client_reports WHERE number <= (SELECT MAX(number) FROM client_reports) - ?",
                            (MAX_CLIENT_REPORTS,))

    def client_reports(self):
        """Every report the client sent, oldest first, as (path, body)."""
        rows = self.db.execute("SELECT path, body FROM client_reports ORDER BY number").fetchall()
        return [(row["path"], bytes(row["body"])) for row in rows]

    # ---- battles ----
    def new_battle(self, mode, number=None, chapter=None, section=None, building=None, seed=(None, None),
                   opponent=None, opponent_record=None, built_from=None):
        """The id of a battle begun now (of character number, when one player's): above every id the file gave.
        seed: the (high, low) words of the seed the server chose for it, when it replays it; opponent: the
        number of an arena challenge's opponent, opponent_record: the bytes of his record it is fought
        against; built_from: the bytes of what a replayed battle's replay is built from (replay.set_up)."""
        with self.db:
            if number is not None:
                # A start the client never reported is given up.
                self.db.execute("UPDATE battles SET result = ?, %s WHERE number = ? AND result IS NULL"
                                % SET_UP_CLEARED, (GIVEN_UP, number))
            cursor = self.db.execute(
                "INSERT INTO battles (number, mode, chapter, section, building, started, seed_high, seed_low, "
                "opponent, opponent_record, built_from) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                (number, mode, chapter, section, building, clock.now()) + seed + (opponent, opponent_record,
                                                                                  built_from))
        return cursor.lastrowid

    def open_battle(self, number):
        """The character's battle begun and not yet reported, or None."""
        return self.db.execute("SELECT * FROM battles WHERE number = ? AND result IS NULL", (number,)).fetchone()

    def last_battle(self, number):
        """The character's battle begun last, settled or not, or None."""
        return self.db.execute("SELECT * FROM battles WHERE number = ? ORDER BY battle_id DESC LIMIT 1",
                               (number,)).fetchone()

    def battle(self, battle_id):
        return self.db.execute("SELECT * FROM battles WHERE battle_id = ?", (battle_id,)).fetchone()
