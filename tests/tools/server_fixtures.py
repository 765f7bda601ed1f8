"""What the local game server's tests share: the server as a process, a game connection, a test case.

A family's test file (tests/tools/<family>_test.py) imports this module and
ends with `server_fixtures.main()`, which takes the build's generated Python
folder as its first argument:

    import server_fixtures
    from server_fixtures import ServerCase

    class BagTest(ServerCase):
        async def test_...(self):
            client = await self.new_player("bag_1", "Ivo")
            ...

    if __name__ == "__main__":
        server_fixtures.main()
"""

import asyncio
import contextlib
import os
import select
import signal
import sqlite3
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

import websockets
from google.protobuf import text_format

from server_zygote import ServerZygote

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

from game_server import character_pushes, envelope, handlers, inventory, schema as schema_module, soldiers, server  # noqa: E402
from game_server import clock as clock_module, replay as replay_module  # noqa: E402
from game_server.handlers import activity_list, arena, battle_start  # noqa: E402
from game_server.handlers import login as login_handlers  # noqa: E402
from game_server.__main__ import STOPPED  # noqa: E402

# The tests' recorded battles (battles/README.md).
BATTLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "battles")

# The build's generated Python folder (holds pb/), set by main().
PB_DIR = None

# How long a test waits for the server's answer or log line: generous, since a
# loaded machine answers late (an arena replay in the sanitizer build plays a
# whole battle before its answer), and an answer that comes ends the wait at once.
PATIENCE = 90


def main():
    """Runs the calling test file's cases; argv[1] is the build's generated Python folder."""
    global PB_DIR
    PB_DIR = os.path.abspath(sys.argv.pop(1))
    unittest.main()


class LocalServer:
    """The server over data_dir, started by the test process's zygote (server_zygote.py); stop() ends it with
    SIGTERM. Its log is data_dir/server.log."""

    def __init__(self, data_dir, options=()):
        env = dict(os.environ, PYTHONPATH=TOOLS)
        self.data_dir = data_dir
        self.log_path = os.path.join(data_dir, "server.log")
        with open(self.log_path, "ab") as log:
            self.log_start = log.tell()  # where this server's log begins (a restarted server appends to it)
        reading, writing = os.pipe()
        try:
            self.pid, self.pidfd = ServerZygote.start(
                ["--pb", PB_DIR, "--data", data_dir, "--log", self.log_path, *options], writing, env)
        finally:
            os.close(writing)
        with open(reading) as announced:
            line = announced.readline().split()
        if not line or line[0] != "LISTENING":
            with contextlib.suppress(ProcessLookupError):  # ended already
                self.signal(signal.SIGKILL)
            raise RuntimeError("the server did not start: " + self.read_log())
        self.http, self.ws = int(line[1]), int(line[2])

    def signal(self, signum):
        signal.pidfd_send_signal(self.pidfd, signum)

    def running(self):
        return not self.ended(0)

    def ended(self, timeout):
        """True once the server's process has ended, waiting up to timeout seconds for it."""
        return bool(select.select([self.pidfd], [], [], timeout)[0])

    def get(self, path):
        """(status, body) of a GET."""
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.http, path), timeout=PATIENCE) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def post(self, path, body, headers=None):
        """(status, body) of a POST of the bytes, with the headers given (a dict)."""
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.http, path), data=body, method="POST",
                                         headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def read_log(self):
        with open(self.log_path) as log:
            return log.read()

    async def logged(self, *texts, timeout=PATIENCE):
        """The log once it holds every text (the server writes it a moment after it answers). A text still
        missing at the time-out fails the case: a wait that ran out says the line never came."""
        loop = asyncio.get_running_loop()
        deadline = loop.time() + timeout
        while True:
            log = self.read_log()
            missing = [text for text in texts if text not in log]
            if not missing:
                return log
            if loop.time() > deadline:
                raise AssertionError("not logged in %d s: %r" % (timeout, missing))
            await asyncio.sleep(0.02)

    def stop(self):
        """True when the server ended cleanly on SIGTERM: within 10 s, its log's last line its stop's."""
        self.signal(signal.SIGTERM)
        if not self.ended(10):
            raise TimeoutError("the server did not end within 10 s of SIGTERM")
        os.close(self.pidfd)
        with open(self.log_path, "rb") as log:
            log.seek(self.log_start)
            return log.read().endswith(STOPPED.encode())


class Client:
    """One game connection, sending envelopes and reading the replies.

    The server follows a request that changes the character's gold, money,
    level, experience or action power with pushes of the new figures; reply()
    and ask() step over those and keep them, in order, in self.pushes.
    """

    def __init__(self, pb, ws):
        self.pb, self.ws = pb, ws
        self.push_ids = (character_pushes.push_ids(pb) | inventory.push_ids(pb) | soldiers.push_ids(pb)
                         | battle_start.push_ids(pb) | activity_list.push_ids(pb) | arena.push_ids(pb))
        self.pushes = []

    @classmethod
    async def open(cls, pb, port):
        ws = await websockets.connect("ws://127.0.0.1:%d/ws/" % port, subprotocols=["default-protocol"],
                                      max_size=None, ping_interval=None)
        return cls(pb, ws)

    async def send(self, msg_id, message=None, order=1):
        body = message.SerializeToString() if message is not None else None
        await self.ws.send(envelope.build(self.pb.client_msg, msg_id, body, order))

    async def envelope(self):
        """The next envelope of the connection, whatever it is."""
        data = await asyncio.wait_for(self.ws.recv(), PATIENCE)
        return envelope.parse(self.pb.client_msg, data)

    async def reply(self, wanted=None):
        """The next envelope that is not a push of the character's figures or bag (those go to self.pushes), or
        the next of id wanted, a reply whose id a push shares."""
        while (got := await self.envelope()) is not None and got.msgId in self.push_ids and got.msgId != wanted:
            self.pushes.append(got)
        return got

    async def ask(self, msg_id, message=None, reply_type=None):
        """The reply envelope's body parsed as reply_type, or the envelope itself when none is given."""
        await self.send(msg_id, message)
        got = await self.reply(msg_id)
        if reply_type is None:
            return got
        assert got.msgId == msg_id, "reply %d to %d" % (got.msgId, msg_id)
        parsed = reply_type()
        parsed.ParseFromString(got.msgBody)
        return parsed

    async def closed_with(self):
        """The close code once the server closes the connection."""
        try:
            await asyncio.wait_for(self.ws.recv(), PATIENCE)
        except websockets.ConnectionClosed as closed:
            return closed.rcvd.code if closed.rcvd else None
        return None

    async def close(self):
        await self.ws.close()

    # ---- the login steps ----
    async def verify(self, username, token="secret"):
        login = self.pb.login
        return await self.ask(self.pb.ids.VERIFY_USER, login.msg_verifyUser(username=username, token=token),
                              login.msg_verifyUserRes)

    async def log_in(self, zone=1, token=""):
        """The login reply; after an OK, the pushes that follow it are read too."""
        reply = await self.ask(self.pb.ids.LOGIN, self.pb.login.msg_loginReq(zoneId=zone, reconnect_token=token),
                               self.pb.login.msg_loginRes)
        if reply.code == self.pb.login.msg_loginRes.OK:
            await self.pushes_after_login()
        return reply

    async def pushes_after_login(self):
        """The ids of the envelopes the server pushes after an accepted login, read in order."""
        return [(await self.reply()).msgId for _ in login_handlers.PUSHED_AFTER_LOGIN]

    async def create(self, name, gender=1):
        return await self.ask(self.pb.ids.CREATE_CHARACTER,
                              self.pb.login.msg_createCharacterReq(gender=gender, charName=name),
                              self.pb.login.msg_createCharacterRes)


class Players:
    """What both kinds of case give a test: game connections, closed at the end, and new players."""

    def ws_port(self):
        raise NotImplementedError

    async def client(self):
        client = await Client.open(self.pb, self.ws_port())
        self.clients.append(client)
        return client

    async def close_clients(self):
        for client in self.clients:
            await client.close()
        self.clients.clear()

    async def assert_unanswered(self, client, msg_id, message=None):
        """Sends a request the server must leave unanswered: the next frame answers a player-info request after it."""
        await client.send(msg_id, message)
        await client.send(self.pb.ids.GET_PLAYER_INFO)
        self.assertEqual((await client.reply()).msgId, self.pb.ids.GET_PLAYER_INFO)

    async def new_player(self, username, name):
        """A client logged in with a freshly created character named name, and its login reply."""
        client = await self.client()
        self.assertTrue((await client.verify(username)).ok)
        self.assertEqual((await client.log_in()).code, self.pb.login.msg_loginRes.CREATE_CHARACTER)
        self.assertEqual((await client.create(name)).code, self.pb.login.msg_createCharacterRes.OK)
        login = await client.reply()
        self.assertEqual(login.msgId, self.pb.ids.LOGIN)
        client.login = self.pb.login.msg_loginRes.FromString(login.msgBody)
        await client.pushes_after_login()
        return client


    async def fight_alone(self, client, mode, outcome=None, stars=3, gold=0, battle_time=60, **start):
        """A battle the client computes alone, as the client plays it: started (chapter, section or
        streetRushBuildingPos in start), then reported with the player's outcome (a win when None), stars,
        claimed gold and the battle's time in seconds. A story battle's report comes after its record, a
        recorded battle's (recorded_battle) that ends as the outcome claims, once its frames have passed on
        the server's clock; the server pays what its replay shows, whatever the report's stars, gold and time
        say. The start's reply, and the reply envelope to the report (None when the start was refused)."""
        battle, ids = self.pb.battle, self.pb.ids
        started = await client.ask(ids.START_BATTLE, battle.msg_StartBattleReq(battleMode=mode, **start),
                                   battle.msg_StartBattleRes)
        if started.result != battle.msg_StartBattleRes.SUCCEED:
            return started, None
        if mode == battle.STORY:
            won = outcome in (None, battle.WIN)
            await self.send_recorded(client, started.battleId, "story_won" if won else "story_idle", won)
        report = self.alone_report(client, started, mode, outcome, stars, gold, battle_time, **start)
        return started, await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)

    def recorded_battle(self, name, battle_id, char_id):
        """The recorded battle tests/tools/battles/<name>.txtpb (a real client's record) as the battle's record
        of the character: its orders given by char_id."""
        record = self.pb.replay.msg_BattleRecord()
        with open(os.path.join(BATTLES, name + ".txtpb")) as recorded:
            text_format.Parse(recorded.read(), record)
        record.battleId = battle_id
        for entry in record.orders:
            for field in ("soldierOpt", "cityOpt", "playerOpt", "propSkillOpt"):
                if entry.HasField("order") and entry.order.HasField(field):
                    getattr(entry.order, field).charId = char_id
        return record

    async def send_recorded(self, client, battle_id, name, won=True):
        """The recorded battle `name` sent as the battle's record; a win once its frames at the logic's rate
        have passed on the server's clock since the start (let_time_pass)."""
        record = self.recorded_battle(name, battle_id, client.login.roleId)
        if won:
            await self.let_time_pass(record.frames / replay_module.LOGIC_RATE)
        await client.send(self.pb.replay.OWN_BATTLE_RECORD, record)

    async def let_time_pass(self, seconds):
        """The server's clock moved on by so many seconds: its clock file, when the case has one (clock_file),
        rewritten; else the time waited out."""
        clock_file = getattr(self, "clock_file", None)
        if clock_file is None:
            await asyncio.sleep(seconds)
            return
        try:
            with open(clock_file) as clock:
                now = int(clock.read().strip())
        except (OSError, ValueError):
            now = int(time.time())
        with open(clock_file, "w") as clock:
            clock.write(str(now + int(seconds) + 1))

    def alone_report(self, client, started, mode, outcome=None, stars=3, gold=0, battle_time=60, **start):
        """The report of fight_alone's started battle."""
        battle = self.pb.battle
        report = battle.msg_PlayerReportBattleResultReq(battleId=started.battleId, battleMode=mode,
                                                        battleTime=battle_time, chapter=start.get("chapter", 0),
                                                        section=start.get("section", 0))
        mine = report.playerResults.add(charId=client.login.roleId, charName="me", level=1, team=1, sex=1,
                                        result=battle.WIN if outcome is None else outcome, gold=gold)
        mine.report.CopyFrom(battle.PlayerBattleReport(reinforceSoldierCount=0, killSoldierCount=0,
                                                       defenseDeathSoldierCount=0, sendTroopsCount=0,
                                                       pveStar=stars))
        return report


class ServerCase(Players, unittest.IsolatedAsyncioTestCase):
    """The server as its own process over a fresh folder: what a client sees."""

    # The server's options of the case's class (its knobs for tests).
    server_options = ()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.pb = schema_module.load(PB_DIR)
        options = tuple(self.server_options)
        if "--clock" not in options:
            # The real time until a test moves it on (let_time_pass): a missing clock file reads as it.
            self.clock_file = os.path.join(self.folder.name, "clock")
            options += ("--clock", self.clock_file)
        self.server = LocalServer(self.folder.name, options)
        self.addCleanup(self.folder.cleanup)
        self.clients = []

    async def asyncSetUp(self):
        # The case's loop runs only the test's clients: the server runs in its own process. The loop's debug
        # mode, which unittest turns on, would take a stack trace at every callback and task the clients
        # make (a quarter of a case's processor time) and check no code of the server's.
        asyncio.get_running_loop().set_debug(False)

    def ws_port(self):
        return self.server.ws

    def database(self):
        """The server's players database, opened beside it (closed at the end of the test)."""
        db = sqlite3.connect(os.path.join(self.folder.name, "players.db"))
        self.addCleanup(db.close)
        return db

    async def players(self, *names):
        """A logged-in client per name, and their character ids."""
        clients, ids = [], []
        for name in names:
            client = await self.new_player(name.lower(), name)
            info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
            clients.append(client)
            ids.append(info.char.charId)
        return clients, ids

    async def asyncTearDown(self):
        await self.close_clients()
        if self.server.running():
            self.assertTrue(await asyncio.to_thread(self.server.stop),
                            "the server did not end cleanly; its log ends:\n" + self.server.read_log()[-2000:])
        self.assertNotIn("Traceback", self.server.read_log())


class InProcessCase(Players, unittest.IsolatedAsyncioTestCase):
    """The server in the test's own event loop over a fresh folder, its store and sessions at hand.

    A case may set families to answer with routes of its own beside the server's.
    """

    families = handlers.FAMILIES

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.pb = schema_module.load(PB_DIR)

    async def asyncSetUp(self):
        # A first login can take a tenth of a second on a loaded machine; not worth a warning.
        asyncio.get_running_loop().slow_callback_duration = 1.0
        # The real time until a test moves it on (let_time_pass): a missing clock file reads as it.
        self.clock_file = os.path.join(self.folder.name, "clock")
        clock_module.use_file(self.clock_file)
        self.addCleanup(clock_module.use_file, None)
        self.server = server.GameServer(self.pb, self.folder.name, families=self.families,
                                        battle_runner=replay_module.default_runner(PB_DIR))
        await self.server.start()
        self.clients = []

    def ws_port(self):
        return self.server.ws_port

    async def asyncTearDown(self):
        await self.close_clients()
        await self.server.stop()
