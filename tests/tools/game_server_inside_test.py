#!/usr/bin/python3
"""The local game server's insides: its schema, its store's versions and threads, its route table, its pushes.

Usage: game_server_inside_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import contextlib
import dataclasses
import os
import re
import signal
import sqlite3
import tempfile
import threading
import types
import unittest
import urllib.error
import urllib.request

import in_process_fixtures
import server_fixtures  # first: puts tools/ on the module path
from game_server import character_pushes, clock, database, handlers, inventory, options, server, social_store, soldiers
from game_server import store
from game_server.handlers import activity_list, arena, battle_start, draw_card, first_seven_days, formation, login
from game_server.handlers.route import PLAYING, Route
from in_process_fixtures import InProcessCase
from server_fixtures import PATIENCE

ADD_TITLE = "ALTER TABLE characters ADD COLUMN title TEXT NOT NULL DEFAULT 'recruit'"


FIRST_VERSION = database.MIGRATIONS[:1]
# The step that turns foreign keys on and clears the rows it would refuse (numbered from 1).
FOREIGN_KEYS_STEP = 33


class StoreVersionTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "players.db")

    def first_version_with_a_player(self):
        old = store.Store(self.path, migrations=FIRST_VERSION)
        account = old.verify("veteran", "t0ken")
        old.create_character(account["user_id"], 1, "Oren", 1)
        self.assertEqual(old.version(), 1)
        old.close()

    def test_an_older_database_upgrades_and_keeps_its_players(self):
        self.first_version_with_a_player()
        newer = store.Store(self.path, migrations=database.MIGRATIONS + [ADD_TITLE])
        self.addCleanup(newer.close)
        self.assertEqual(newer.version(), len(database.MIGRATIONS) + 1)
        account = newer.verify("veteran", "t0ken")
        character = newer.character_in_zone(account["user_id"], 1)
        self.assertEqual((character["name"], character["title"]), ("Oren", "recruit"))

    def test_a_database_from_before_versions_takes_every_step(self):
        with contextlib.closing(sqlite3.connect(self.path)) as db, db:
            db.executescript(database.MIGRATIONS[0])
            db.execute("INSERT INTO accounts (username, token, created) VALUES ('early', 'x', 'then')")
        newer = store.Store(self.path)
        self.addCleanup(newer.close)
        self.assertEqual(newer.version(), len(database.MIGRATIONS))
        self.assertIsNotNone(newer.verify("early", "x"))

    def test_a_failing_step_changes_nothing_and_a_newer_database_is_refused(self):
        self.first_version_with_a_player()
        broken = FIRST_VERSION + [ADD_TITLE + "; ALTER TABLE no_such_table ADD COLUMN x INTEGER"]
        with self.assertRaises(sqlite3.OperationalError):
            store.Store(self.path, migrations=broken)
        kept = store.Store(self.path, migrations=FIRST_VERSION)
        self.assertEqual(kept.version(), 1)
        self.assertNotIn("title", kept.character(1).keys())
        kept.db.execute("PRAGMA user_version = 5")
        kept.close()
        with self.assertRaisesRegex(database.NewerDatabase, "version 5"):
            store.Store(self.path, migrations=FIRST_VERSION)

    def test_the_step_that_turns_foreign_keys_on_clears_the_orphans_and_later_ones_are_refused(self):
        before = store.Store(self.path, migrations=database.MIGRATIONS[:FOREIGN_KEYS_STEP - 1])
        kept = before.create_character(before.verify("veteran", "t0ken")["user_id"], 1, "Oren", 1)["number"]
        gone = before.create_character(before.verify("leaver", "t0ken")["user_id"], 1, "Ilse", 1)["number"]
        # The servers before the step ran without foreign keys.
        before.db.execute("PRAGMA foreign_keys = OFF")
        with before.db as db:
            for number in (kept, gone):
                db.execute("INSERT INTO generals (number, template_id, skill_id) VALUES (?, 1001, 1)", (number,))
            general = db.execute("SELECT general FROM generals WHERE number = ?", (gone,)).fetchone()[0]
            db.execute("INSERT INTO general_talents (general, slot, talent_id, hire_time) VALUES (?, 1, 101, 0)",
                       (general,))
            for number in (kept, gone):
                db.execute("INSERT INTO goods_items (number, template_id, count) VALUES (?, 200101, 1)", (number,))
            db.execute("DELETE FROM accounts WHERE username = 'leaver'")
        before.close()

        upgraded = store.Store(self.path)
        self.addCleanup(upgraded.close)
        db = upgraded.db
        self.assertEqual(db.execute("PRAGMA foreign_key_check").fetchall(), [])
        self.assertEqual([row[0] for row in db.execute("SELECT number FROM characters")], [kept])
        self.assertEqual([row[0] for row in db.execute("SELECT number FROM goods_items")], [kept])
        self.assertEqual([row[0] for row in db.execute("SELECT number FROM generals")], [kept])
        self.assertEqual(db.execute("SELECT COUNT(*) FROM general_talents").fetchone()[0], 0)
        with self.assertRaisesRegex(sqlite3.IntegrityError, "FOREIGN KEY"), db:
            db.execute("INSERT INTO goods_items (number, template_id, count) VALUES (?, 200101, 1)", (gone,))
        # A connection of another thread keeps them on too.
        other = []
        thread = threading.Thread(target=lambda: other.append(upgraded.db.execute("PRAGMA foreign_keys").fetchone()[0]))
        thread.start()
        thread.join()
        self.assertEqual(other, [1])

    def test_an_unsynced_stores_commits_outlive_its_killed_process(self):
        child = os.fork()
        if child == 0:
            try:
                unsynced = store.Store(self.path, synced=False)
                account = unsynced.verify("veteran", "t0ken")
                unsynced.create_character(account["user_id"], 1, "Oren", 1)
                synchronous = unsynced.db.execute("PRAGMA synchronous").fetchone()[0]
                os.kill(os.getpid(), signal.SIGKILL if synchronous == 0 else signal.SIGTERM)
            finally:
                os._exit(1)  # the child never returns into the test run
        _, status = os.waitpid(child, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), -signal.SIGKILL, "the store waited for the disk")
        kept = store.Store(self.path)
        self.addCleanup(kept.close)
        self.assertEqual(kept.character_in_zone(kept.verify("veteran", "t0ken")["user_id"], 1)["name"], "Oren")


# A players.db as the first version left it: its three tables at version 1, and beside them the
# tables its handlers made on first use, as they wrote them (here the formations and the sign-ins,
# from before the sign-in records).
FIRST_VERSION_LAZY_TABLES = """
CREATE TABLE formations (number INTEGER NOT NULL REFERENCES characters(number), formation INTEGER NOT NULL,
                         soldier INTEGER NOT NULL, PRIMARY KEY (number, formation));
CREATE TABLE sign_ins (number INTEGER PRIMARY KEY, last INTEGER NOT NULL, total INTEGER NOT NULL);
INSERT INTO formations VALUES (1, 1, 10002);
INSERT INTO sign_ins VALUES (1, 1767225600, 3);
"""

FORMATION_NOTE = "ALTER TABLE formations ADD COLUMN note TEXT NOT NULL DEFAULT ''"


def tables_of(db):
    """Every table's columns and indexes, as SQLite describes them."""
    names = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
    return {name: (db.execute("PRAGMA table_info(%s)" % name).fetchall(),
                   sorted(row[1:] for row in db.execute("PRAGMA index_list(%s)" % name)))
            for name in names}


class SchemaTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def old_file(self):
        path = os.path.join(self.folder, "old.db")
        first = store.Store(path, migrations=FIRST_VERSION)
        account = first.verify("veteran", "t0ken")
        first.create_character(account["user_id"], 1, "Oren", 1)
        with first.db:
            first.db.executescript(FIRST_VERSION_LAZY_TABLES)
        first.close()
        return path

    def test_a_fresh_file_and_an_old_one_end_with_one_schema_and_the_old_ones_rows(self):
        fresh = store.Store(os.path.join(self.folder, "fresh.db"))
        old = store.Store(self.old_file())
        self.addCleanup(fresh.close)
        self.addCleanup(old.close)
        self.assertEqual(fresh.version(), old.version())
        self.assertEqual(tables_of(fresh.db), tables_of(old.db))
        self.assertIn("formations", tables_of(fresh.db))
        # The old rows are kept, and the sign-in of before the records is the first record.
        self.assertEqual(formation.formations_of(old, 1), {1: 10002})
        self.assertEqual(social_store.SocialStore(old).sign_in_records(1), [1767225600])

    def test_a_step_that_changes_a_table_of_the_modes_runs_on_a_fresh_file_and_an_old_one(self):
        for name, path in (("fresh", os.path.join(self.folder, "fresh.db")), ("old", self.old_file())):
            with self.subTest(name):
                players = store.Store(path, migrations=database.MIGRATIONS + [FORMATION_NOTE])
                self.addCleanup(players.close)
                columns = [row[1] for row in players.db.execute("PRAGMA table_info(formations)")]
                self.assertIn("note", columns)

    def test_the_stores_read_with_the_calling_threads_connection(self):
        players = store.Store(os.path.join(self.folder, "players.db"))
        self.addCleanup(players.close)
        social = social_store.SocialStore(players)
        seen = []

        def read():
            seen.append(social.signature(7))
            players.release()

        # A write of this thread not yet committed is not another thread's to read.
        players.db.execute("INSERT INTO signatures (number, text) VALUES (7, 'half-done')")
        reader = threading.Thread(target=read)
        reader.start()
        reader.join()
        players.db.commit()
        reader = threading.Thread(target=read)
        reader.start()
        reader.join()
        self.assertEqual(seen, ["", "half-done"])


POKE, POKED = 60001, 60002


def poke(session, request):
    """Tells each listed player, unprompted, who poked them."""
    for text in request.charIds:
        other = session.sessions.of(store.char_number(text))
        if other is not None:
            other.push(POKED, session.schema.login.msg_getRandomNameRes(randomName=session.character()["name"]))
    return [(POKE, None)]


POKING = types.ModuleType("poking")
POKING.routes = lambda schema: {POKE: Route(schema.login.msg_getPlayerDetailInfoReq, PLAYING, None, poke)}


class PushTest(InProcessCase):
    families = handlers.FAMILIES + (POKING,)

    async def test_a_handler_pushes_to_another_logged_in_player(self):
        poker = await self.new_player("poker", "Pia")
        poked = await self.new_player("poked", "Tam")
        request = self.pb.login.msg_getPlayerDetailInfoReq(charIds=[poked.login.roleId, "c999"])
        self.assertEqual((await poker.ask(POKE, request)).msgId, POKE)
        pushed = await poked.reply()
        self.assertEqual(pushed.msgId, POKED)
        self.assertEqual(self.pb.login.msg_getRandomNameRes.FromString(pushed.msgBody).randomName, "Pia")

        # Gone players are out of reach: the poke is still answered, and nobody else hears it.
        number = store.char_number(poked.login.roleId)
        await poked.close()
        deadline = asyncio.get_running_loop().time() + PATIENCE
        while self.server.sessions.of(number) is not None and asyncio.get_running_loop().time() < deadline:
            await asyncio.sleep(0.01)
        self.assertIsNone(self.server.sessions.of(number), "the closed session is let go")
        self.assertEqual((await poker.ask(POKE, request)).msgId, POKE)


CLIENT_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Classes")
SENT = re.compile(r"sendMessage\(\s*pb::([A-Z][A-Z0-9_]*)")
# A loop sending each id of a list: `for (int id : {pb::A, pb::B}) { ... sendMessage(id); }`.
SENT_LIST = re.compile(r"for\s*\(\s*int\s+(\w+)\s*:\s*\{([^}]*)\}\s*\)\s*\{[^}]*sendMessage\(\s*\1\s*\)")


def client_sent_messages():
    """The names of the message ids the client's sources send."""
    names = set()
    for folder, _, files in os.walk(CLIENT_SOURCES):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as source:
                    text = source.read()
                names.update(SENT.findall(text))
                for _, listed in SENT_LIST.findall(text):
                    names.update(re.findall(r"pb::([A-Z][A-Z0-9_]*)", listed))
    return names


class RouteTableTest(unittest.TestCase):
    def test_two_families_claiming_one_id_stop_the_server(self):
        pb = in_process_fixtures.schema.load(server_fixtures.PB_DIR)
        rival = types.ModuleType("rival_login")
        rival.routes = lambda schema: {schema.ids.LOGIN: Route(None, PLAYING, None, None)}
        with self.assertRaisesRegex(handlers.OverlappingRoutes, "message %d .*login and rival_login"
                                    % pb.ids.LOGIN):
            handlers.routes(pb, (login, rival))
        self.assertIn(pb.ids.LOGIN, handlers.routes(pb))

    def test_a_handler_module_left_out_of_the_families_stops_the_server(self):
        pb = in_process_fixtures.schema.load(server_fixtures.PB_DIR)
        without_startup = tuple(family for family in handlers.FAMILIES if family.__name__ != "game_server.handlers.startup")
        with self.assertRaisesRegex(handlers.UnlistedFamily, r"handlers\.startup \(messages .*\b%d\b"
                                    % pb.ids.SOLDIER_BAG_INFO):
            server.GameServer(pb, tempfile.mkdtemp(), families=without_startup)
        handlers.check_families(pb)

    def test_every_message_the_client_sends_has_a_route(self):
        pb = in_process_fixtures.schema.load(server_fixtures.PB_DIR)
        sent = client_sent_messages()
        # Both ways of sending are read: a named message and a loop over a list of them.
        self.assertIn("CARVING_TYPES", sent)
        self.assertIn("CHAT_MSG", sent)
        routed = handlers.routes(pb)
        # The game's ids and this game's own (replay.proto's OwnMessageId).
        ids = {name: getattr(pb.ids, name, getattr(pb.replay, name, None)) for name in sent}
        unanswered = sorted(name for name, msg_id in ids.items() if msg_id not in routed)
        self.assertEqual(unanswered, [], "ids the client sends that no family of FAMILIES answers")


class HttpThreadsTest(InProcessCase):
    async def test_reports_kept_from_request_threads_while_players_log_in(self):
        def report(index):
            url = "http://127.0.0.1:%d/client_report" % self.server.http_port
            with urllib.request.urlopen(url, data=b'{"n": %d}' % index, timeout=PATIENCE) as reply:
                return reply.status

        posts = [asyncio.to_thread(report, index) for index in range(12)]
        logins = [self.new_player("reporter_%d" % index, "Rep%d" % index) for index in range(4)]
        results = await asyncio.gather(*posts, *logins)
        self.assertEqual(results[:12], [200] * 12)
        kept = self.server.store.client_reports()
        self.assertEqual(sorted(body for _, body in kept), sorted(b'{"n": %d}' % index for index in range(12)))


class OperatorTest(InProcessCase):
    """The operator interface: keyed by the server's secret, its words those options.py lets it change."""

    settings = {"operator_secret": "the-secret"}

    def operate(self, port, action, body, secret="the-secret"):
        request = urllib.request.Request("http://127.0.0.1:%d/operator/%s" % (port, action), data=body,
                                         headers={server_fixtures.OPERATOR_SECRET_HEADER: secret})
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    async def test_refusals_change_nothing_and_the_reset_forgets_every_player(self):
        port, ask = self.server.http_port, lambda *args, **kw: asyncio.to_thread(self.operate, *args, **kw)
        self.addCleanup(clock.pin, None)  # the clock is the process's
        started = dataclasses.replace(self.server.options)
        self.assertEqual((await ask(port, "options", b'["--new-character-level", "12"]', secret="wrong"))[0], 403)
        for body in (b'{"level": 12}', b'["--host", "0.0.0.0"]', b'["--new-character-level", "x"]', b"[1]"):
            with self.subTest(body=body):
                self.assertEqual((await ask(port, "options", body))[0], 400)
        self.assertEqual((await ask(port, "nothing", b"[]"))[0], 404)
        self.assertEqual(self.server.options, started, "the refusals changed nothing")

        self.assertEqual(await ask(port, "options", b'["--new-character-level", "12", "--clock-at", "1800000000"]'),
                         (200, b"ok"))
        ann = await self.new_player("ann", "Ann")
        info = await ann.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(info.char.level, 12)
        self.assertEqual(clock.now(), 1800000000)

        self.assertEqual(await ask(port, "reset", b""), (200, b"ok"))
        self.assertIsNotNone(await ann.closed_with(), "the reset closes the game connections")
        self.clients.clear()
        again = await self.client()
        self.assertTrue((await again.verify("ann")).ok)
        self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.CREATE_CHARACTER, "forgotten")
        self.assertEqual(self.server.options.new_character_level, 1)
        self.assertNotEqual(clock.now(), 1800000000)

    async def test_a_server_without_a_secret_has_no_operator_interface(self):
        off = server.GameServer(self.pb, os.path.join(self.folder.name, "off"))
        await off.start()
        self.addAsyncCleanup(off.stop)
        for secret in ("", "the-secret"):
            self.assertEqual((await asyncio.to_thread(self.operate, off.http_port, "reset", b"", secret))[0], 404)


class ContractListsTest(unittest.TestCase):
    """The contract's lists of what a server sends unasked are this server's."""

    def test_the_unasked_envelopes_and_the_pushes_after_a_login_are_the_servers(self):
        pb = in_process_fixtures.schema.load(server_fixtures.PB_DIR)
        unasked = (character_pushes.push_ids(pb) | inventory.push_ids(pb) | soldiers.push_ids(pb)
                   | battle_start.push_ids(pb) | activity_list.push_ids(pb) | arena.push_ids(pb)
                   | draw_card.push_ids(pb) | first_seven_days.push_ids(pb))
        self.assertEqual(server_fixtures.Client(pb, None).push_ids, unasked)
        self.assertEqual(server_fixtures.PUSHED_AFTER_LOGIN, login.PUSHED_AFTER_LOGIN)


if __name__ == "__main__":
    server_fixtures.main()
