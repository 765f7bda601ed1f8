"""What the game server's tests share: the server, a game connection, a test case; and the server's contract.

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

A ServerCase is a case of the server's contract: it reaches the server only
through its HTTP and WebSocket ports and sets it up only through the
operator interface (docs/game-server.md, "The contract"), so it holds for a
server of any make. Without SERVER in the environment each case starts a
local server of its own over a fresh folder; with SERVER=host:port (the
HTTP port of a running server, whose operator secret the environment's
GAME_SERVER_OPERATOR_SECRET gives) the cases run one after another against
it, each after the operator's reset. A file of contract cases imports no
module of the local server (main() refuses one that does).

A LocalServerCase is no case of the contract: it reads the local server's
database, log or folder, or starts it with options only a command line
gives. It runs only without SERVER.
"""

import asyncio
import contextlib
import glob
import importlib
import json
import os
import re
import secrets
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

from day_end import wait_when_the_day_ends_soon
from server_zygote import ServerZygote

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
# For the files of cases outside the contract, which import the local server's modules (main() refuses a file of
# contract cases that does).
sys.path.insert(0, TOOLS)

# The tests' recorded battles (battles/README.md).
BATTLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "battles")
# The battle logic's steps a second: a recorded battle's frames over it is the least time its result takes.
LOGIC_RATE = 24

# The build's generated Python folder (holds pb/), set by main().
PB_DIR = None

# How long a test waits for the server's answer or log line: generous, since a
# loaded machine answers late (an arena replay in the sanitizer build plays a
# whole battle before its answer), and an answer that comes ends the wait at once.
PATIENCE = 90

# The running server the contract's cases run against (host:port of its HTTP services), or None.
SERVER = os.environ.get("SERVER") or None
# The environment variable of the operator interface's secret, for the server and for the tests.
OPERATOR_SECRET_VARIABLE = "GAME_SERVER_OPERATOR_SECRET"
OPERATOR_SECRET_HEADER = "X-Operator-Secret"
# The access key every client ships in its configuration: the zone list's, the announcements' and the
# version check's.
ACCESS_KEY = "9a3c5e7f1b2d4f6081a3c5e7092b4d6f"
# The envelopes a server sends unasked after a request besides its reply: the character's figures, bag and
# soldiers, a battle's seed and what follows a battle (the tasks, a story's records, the generals' levels), the
# activity list after a first recharge, the fighting-power report, the generals a card draw activated with
# their pieces and the payment of a first-seven-day prize after a login. Client.reply() steps over them.
UNASKED = ("UPDATE_FORTUNE", "UPDATE_CHAR_LEVEL", "UPDATE_ACTION_POWER", "UPDATE_PRESTIGE", "UPDATE_RANK_SPORTS_EXP",
           "CHARACTER_GOODS_ITEMS", "UPDATE_CHARACTER_GOODS_COUNT", "CHARACTER_SOLDIERS", "CHARACTER_TASK",
           "ACCOMPLISH_TASK",
           "PVE_PASS_RECORDS", "PVE_BATTLE_RECORDS", "ACTIVATION_MYSTERY_AWARD_BATTLE", "GET_PLAYER_ACTIVITY_LIST",
           "UPDATE_PLAYER_ACTIVITY", "FIGHTING_POWER", "UPDATE_GENERAL", "ACTIVATION_GENERAL", "GET_EQUIP_LIST",
           "GAIN_SEVEN_DAYS_PRIZE")
UNASKED_OWN = ("OWN_BATTLE_SEED",)  # of replay.proto's OwnMessageId
# A new character's gold: the 1000 it is made with and the 1000 of its first day's prize
# (res/config/first_seven_day_prize.xml), paid at its first login.
NEW_GOLD = 2000
# What a server pushes after an accepted login, in order (a first-seven-day payment may follow: UNASKED).
PUSHED_AFTER_LOGIN = ("SIGN_IN_CONFIGS", "SIGN_IN_RECORDS", "GAIN_SIGN_IN_PRIZE_RECORD", "OPEN_MONTH_CARD_VIP",
                      "SEVEN_DAYS_PRIZE_GAIN_RECORDS")
# What the local server's log line of a battle's report it refuses says.
REPORT_REFUSED = "result report refused: "
# The battle such a line names, when it names one (some refusals, such as a player on two lines, name none).
BATTLE_NAMED = re.compile(r"\bbattle (\d+)\b")
# The local server log's last line once it ended cleanly.
STOPPED = "game server stopped\n"
# The environment variable naming the file a contract run collects the message ids its cases sent in
# (run_contract.py): a file appends its ids there once its cases ran.
REACHED_VARIABLE = "CONTRACT_REACHED"
# The message ids this process's clients sent.
SENT = set()


def report_refusals(log, battle_id):
    """The log's lines that refuse a report of the battle, or a report that names no battle."""
    def of_the_battle(line):
        named = BATTLE_NAMED.search(line)
        return named is None or int(named.group(1)) == battle_id
    return [line for line in log.splitlines() if REPORT_REFUSED in line and of_the_battle(line)]


def main():
    """Runs the calling test file's cases; argv[1] is the build's generated Python folder. With SERVER, the
    contract's cases alone, and the others named as outside it."""
    global PB_DIR
    PB_DIR = os.path.abspath(sys.argv.pop(1))
    module = sys.modules["__main__"]
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    cases = [case for case in _cases(suite)]
    contract = [case for case in cases if is_contract(type(case))]
    if contract and "game_server" in sys.modules:
        sys.exit("%s: a file of contract cases imports the local server's modules" % module.__file__)
    if SERVER is None:
        unittest.main()
        return
    outside = sorted({type(case).__name__ for case in cases if not is_contract(type(case))})
    if outside:
        print("outside the contract: " + ", ".join(outside), file=sys.stderr)
    result = unittest.TextTestRunner(verbosity=1).run(unittest.TestSuite(contract))
    if os.environ.get(REACHED_VARIABLE):
        with open(os.environ[REACHED_VARIABLE], "a") as reached:
            reached.writelines("%d\n" % msg_id for msg_id in sorted(SENT))
    sys.exit(0 if result.wasSuccessful() and not result.skipped else 1)


def _cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _cases(test)
        else:
            yield test


def is_contract(case_class):
    return issubclass(case_class, ServerCase) and not issubclass(case_class, LocalServerCase)


class Protocol:
    """The generated modules of <build>/python/pb by short name: pb.login.msg_loginRes, pb.ids.LOGIN."""

    def __init__(self, python_dir):
        if python_dir not in sys.path:
            sys.path.insert(0, python_dir)
        for path in sorted(glob.glob(os.path.join(python_dir, "pb", "*_pb2.py"))):
            name = os.path.basename(path)[:-len("_pb2.py")]
            setattr(self, name, importlib.import_module("pb.%s_pb2" % name))
        self.ids = getattr(self, "messageId")


def build_envelope(pb, msg_id, body=None, order=None):
    """The bytes of an envelope (pb.client_msg.ClientMsg); a field given as None is left out."""
    envelope = pb.client_msg.ClientMsg(msgId=msg_id)
    if body is not None:
        envelope.msgBody = body
    if order is not None:
        envelope.order = order
    return envelope.SerializeToString()


def parse_envelope(pb, data):
    """The envelope in data, or None when the bytes are no complete one."""
    envelope = pb.client_msg.ClientMsg()
    try:
        envelope.ParseFromString(bytes(data))
    except Exception:  # the runtime raises DecodeError and, for some bytes, others
        return None
    return envelope if envelope.IsInitialized() else None


class HttpPorts:
    """A server's HTTP services at host:http and its game connection at ws_host:ws."""

    host = ws_host = "127.0.0.1"

    def url(self, path):
        return "http://%s:%d%s" % (self.host, self.http, path)

    def get(self, path):
        """(status, body) of a GET."""
        try:
            with urllib.request.urlopen(self.url(path), timeout=PATIENCE) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def post(self, path, body, headers=None):
        """(status, body) of a POST of the bytes, with the headers given (a dict)."""
        request = urllib.request.Request(self.url(path), data=body, method="POST", headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def operate(self, action, words=()):
        """An operator's request ("options" with its words, or "reset"); fails the case unless answered 200."""
        status, body = self.post("/operator/" + action, json.dumps(list(words)).encode(),
                                 {OPERATOR_SECRET_HEADER: self.operator_secret})
        if status != 200:
            raise AssertionError("the operator's %s %r answered %d: %s" % (action, list(words), status, body))


class RunningServer(HttpPorts):
    """The server at SERVER (host:port of its HTTP services), its game connection where its zone list says."""

    def __init__(self, address):
        self.host, _, port = address.rpartition(":")
        self.http = int(port)
        self.operator_secret = os.environ.get(OPERATOR_SECRET_VARIABLE, "")
        if not self.operator_secret:
            raise RuntimeError("SERVER is set without %s, the server's operator secret" % OPERATOR_SECRET_VARIABLE)
        status, body = self.get("/zones?channel=&key=" + ACCESS_KEY)
        if status != 200:
            raise RuntimeError("the zone list of %s answered %d" % (address, status))
        zone = json.loads(body)["Zones"][0]
        self.ws_host, self.ws = zone["ServerIP"], zone["ServerPort"]


class LocalServer(HttpPorts):
    """The local server over data_dir, started by the test process's zygote (server_zygote.py) with an operator
    secret of its own; stop() ends it with SIGTERM. Its log is data_dir/server.log."""

    # One secret a test process: its servers are forks of one zygote, started with the first one's environment.
    SECRET = secrets.token_hex(16)

    def __init__(self, data_dir, options=()):
        wait_when_the_day_ends_soon()
        self.operator_secret = self.SECRET
        env = dict(os.environ, PYTHONPATH=TOOLS, **{OPERATOR_SECRET_VARIABLE: self.operator_secret})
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

    def __init__(self, pb, ws, server_log=None):
        self.pb, self.ws = pb, ws
        self.push_ids = ({getattr(pb.ids, name) for name in UNASKED}
                         | {getattr(pb.replay, name) for name in UNASKED_OWN})
        self.pushes = []
        # The log of the server the client talks to, when the test has it at hand (ask_report reads it).
        self.server_log = server_log

    @classmethod
    async def open(cls, pb, port, host="127.0.0.1", server_log=None):
        ws = await websockets.connect("ws://%s:%d/ws/" % (host, port), subprotocols=["default-protocol"],
                                      max_size=None, ping_interval=None)
        return cls(pb, ws, server_log)

    async def send(self, msg_id, message=None, order=1):
        body = message.SerializeToString() if message is not None else None
        SENT.add(msg_id)
        await self.ws.send(build_envelope(self.pb, msg_id, body, order))

    async def envelope(self):
        """The next envelope of the connection, whatever it is."""
        data = await asyncio.wait_for(self.ws.recv(), PATIENCE)
        return parse_envelope(self.pb, data)

    async def reply(self, wanted=None):
        """The next envelope that is not a push of the character's figures or bag (those go to self.pushes), or
        the next of id wanted, a reply whose id a push shares."""
        while (got := await self.envelope()) is not None and got.msgId in self.push_ids and got.msgId != wanted:
            self.pushes.append(got)
        return got

    async def next_of(self, msg_id, reply_type=None):
        """The next envelope of msg_id, skipping others, its body parsed as reply_type when given."""
        while True:
            got = await self.reply()
            if got.msgId == msg_id:
                return reply_type.FromString(got.msgBody) if reply_type else got

    async def saw_leave(self):
        """Waits for a relayed battle's leave and the tick after it, at whose frame the client takes it: a real
        client's battle ends there, with the stayer the winner, before it reports."""
        await self.next_of(self.pb.ids.BATTLE_PLAYER_LEAVE_BRO)
        await self.next_of(self.pb.ids.BATTLE_ACTION)

    async def ask(self, msg_id, message=None, reply_type=None):
        """The reply envelope's body parsed as reply_type, or the envelope itself when none is given. A battle's
        report is asked through ask_report."""
        if msg_id == self.pb.ids.PLAYER_REPORT_BATTLE_RESULT:
            got = await self.ask_report(message)
        else:
            await self.send(msg_id, message)
            got = await self.reply(msg_id)
        if reply_type is None:
            return got
        assert got.msgId == msg_id, "reply %d to %d" % (got.msgId, msg_id)
        parsed = reply_type()
        parsed.ParseFromString(got.msgBody)
        return parsed

    async def ask_report(self, report):
        """The reply envelope to a battle's report. The server leaves a report it refuses unanswered (a replay
        that shows another end than the report's among the reasons): with its log at hand, the refusal it logs
        after the report fails the wait at once, naming it (the report's and the replay's ends, frames and
        digests), where the wait for the answer would run out naming nothing."""
        start = os.path.getsize(self.server_log) if self.server_log else 0
        await self.send(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
        answer = asyncio.ensure_future(self.reply(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT))
        while self.server_log and not answer.done():
            with open(self.server_log) as log:
                log.seek(start)
                refusals = report_refusals(log.read(), report.battleId)
            if refusals:
                answer.cancel()
                with contextlib.suppress(asyncio.CancelledError):
                    await answer
                raise AssertionError("the report of battle %d was refused: %s" % (report.battleId,
                                                                                  "; ".join(refusals)))
            await asyncio.wait({answer}, timeout=0.05)
        return await answer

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
        return [(await self.reply()).msgId for _ in PUSHED_AFTER_LOGIN]

    async def create(self, name, gender=1):
        return await self.ask(self.pb.ids.CREATE_CHARACTER,
                              self.pb.login.msg_createCharacterReq(gender=gender, charName=name),
                              self.pb.login.msg_createCharacterRes)


class Players:
    """What both kinds of case give a test: game connections, closed at the end, and new players."""

    def ws_port(self):
        raise NotImplementedError

    def ws_host(self):
        return "127.0.0.1"

    async def client(self):
        client = await Client.open(self.pb, self.ws_port(), self.ws_host(), getattr(self.server, "log_path", None))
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

    # ---- what the debug requests give (a server whose operator set --debug-requests) and the bag ----
    async def give(self, client, template_id, count):
        """count goods of the template put in the client's bag by the debug request."""
        await client.ask(self.pb.ids.DEBUG_CREATE_GOODS,
                         self.pb.goods.msg_debugCreateGoods(templateId=template_id, count=count))

    async def set_gold(self, client, gold):
        await client.ask(self.pb.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(gold=gold))

    async def bag(self, client):
        """{template id: (item id, count, use count)} of the client's bag.

        The bag's reply shares its id with the pushes of a change: it is the last of that id before the
        answer to a player-info request sent after it."""
        ids = self.pb.ids
        await client.send(ids.CHARACTER_GOODS_ITEMS)
        await client.send(ids.GET_PLAYER_INFO)
        last = None
        while (got := await client.envelope()).msgId != ids.GET_PLAYER_INFO:
            last = got if got.msgId == ids.CHARACTER_GOODS_ITEMS else last
        reply = self.pb.goods.msg_characterGoodsItems.FromString(last.msgBody)
        return {item.templateId: (item.itemId, item.count, item.useCount) for item in reply.items}

    async def holdings(self, client):
        """(gold, money, action power, bag) of the client's character: what a refused request leaves as it was."""
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        return char.gold, char.money, char.actionPower, await self.bag(client)

    async def reply_to(self, client, msg_id, message=None):
        """The server's answer to the request: its first envelope of msg_id, else its first that is no push (an
        answer of another id); None when it leaves the request unanswered, and the answer to a player-info
        request sent after it comes first."""
        await client.send(msg_id, message)
        await client.send(self.pb.ids.GET_PLAYER_INFO)
        answers = []
        while (envelope := await client.envelope()).msgId != self.pb.ids.GET_PLAYER_INFO:
            if envelope.msgId in client.push_ids and envelope.msgId != msg_id:
                client.pushes.append(envelope)
            else:
                answers.append(envelope)
        return next((got for got in answers if got.msgId == msg_id), answers[0] if answers else None)

    async def assert_refusals_change_nothing(self, client, refusals):
        """Each refusal (what it is, message id, request, expected) answered as expected, the character's gold,
        money, action power and bag as before them all. Expected is (reply type, field, value), (reply type,
        None, None) for a reply of any body, or None for no answer."""
        before = await self.holdings(client)
        for label, msg_id, request, expected in refusals:
            with self.subTest(refused=label):
                got = await self.reply_to(client, msg_id, request)
                if expected is None:
                    self.assertIsNone(got)
                    continue
                reply_type, field, value = expected
                self.assertIsNotNone(got, "unanswered")
                if field is not None:
                    self.assertEqual(getattr(reply_type.FromString(got.msgBody), field), value)
        self.assertEqual(await self.holdings(client), before)

    async def held(self, client, template_id):
        """How many goods of the template the client's bag holds."""
        return (await self.bag(client)).get(template_id, (None, 0, 0))[1]

    async def new_player(self, username, name, gender=1):
        """A client logged in with a freshly created character named name, and its login reply."""
        client = await self.client()
        self.assertTrue((await client.verify(username)).ok)
        self.assertEqual((await client.log_in()).code, self.pb.login.msg_loginRes.CREATE_CHARACTER)
        self.assertEqual((await client.create(name, gender)).code, self.pb.login.msg_createCharacterRes.OK)
        login = await client.reply()
        self.assertEqual(login.msgId, self.pb.ids.LOGIN)
        client.login = self.pb.login.msg_loginRes.FromString(login.msgBody)
        await client.pushes_after_login()
        return client


    async def fight_alone(self, client, mode, outcome=None, stars=3, gold=0, battle_time=60, **start):
        """A battle the client computes alone, as the client plays it: started (chapter, section or
        streetRushBuildingPos in start; a street rush led by the player's first general unless start names
        generals; a live seal's section named in its own message before the start), then reported with the
        player's outcome (a win when None), stars, claimed gold and the battle's time in seconds. A story,
        training, live seal, street-rush or boss-rush battle's report comes after its record, a recorded
        battle's (recorded_battle) that ends as the outcome claims (a win of won_record_of, a loss of
        lost_record_of), once its frames have passed on the server's clock; the server pays what its replay
        shows, whatever the report's stars, gold and time say. The start's reply, and the reply envelope to
        the report (None when the start was refused)."""
        battle, ids = self.pb.battle, self.pb.ids
        if mode == battle.STREET_RUSH and "generals" not in start:
            start = dict(start, generals=[await self.first_general(client)])
        started = await self.start_alone(client, mode, **start)
        if started.result != battle.msg_StartBattleRes.SUCCEED:
            return started, None
        if mode in (battle.STORY, battle.ROBOT_SPORTS, battle.LIVE, battle.STREET_RUSH, battle.BOSS_RUSH):
            won = outcome in (None, battle.WIN)
            recorded = self.won_record_of(mode, start) if won else self.lost_record_of(mode)
            await self.send_recorded(client, started.battleId, recorded)
        report = self.alone_report(client, started, mode, outcome, stars, gold, battle_time, **start)
        return started, await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)

    def won_record_of(self, mode, start):
        """The recorded battle that wins the start's battle of a mode the server replays: a training battle's
        and a live seal's on any of their sections, the street's first building, the boss rush's first map, a
        story's by its section (won_record)."""
        battle = self.pb.battle
        return {battle.ROBOT_SPORTS: "training_won", battle.LIVE: "live_won", battle.STREET_RUSH: "street_rush_won",
                battle.BOSS_RUSH: "boss_rush_won"}.get(mode) or won_record(start["chapter"], start["section"])

    def lost_record_of(self, mode):
        """The recorded battle that loses a battle of the mode, played out to its time-over: a story section's
        count-down (any but a mystery section's, whose time-over the player wins), the 600 s of a live seal, a
        street-rush or a boss-rush battle, training's bound."""
        battle = self.pb.battle
        if mode == battle.ROBOT_SPORTS:
            return "training_idle"
        return "boss_rush_idle" if mode in (battle.LIVE, battle.STREET_RUSH, battle.BOSS_RUSH) else "story_idle"

    async def start_alone(self, client, mode, **start):
        """The reply to a start of the mode on start's section, as the client sends it: a live seal's section
        in an OWN_BATTLE_SECTION before it."""
        battle, own = self.pb.battle, self.pb.replay
        if mode == battle.LIVE:
            if "chapter" in start:
                await client.send(own.OWN_BATTLE_SECTION, own.msg_BattleSection(chapter=start["chapter"],
                                                                                section=start["section"]))
            start = {}
        return await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(battleMode=mode, **start),
                                battle.msg_StartBattleRes)

    async def first_general(self, client):
        """The id of the first of the client's character's generals."""
        generals = await client.ask(self.pb.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)
        return generals.generals[0].generalId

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

    async def send_recorded(self, client, battle_id, name):
        """The recorded battle `name` sent as the battle's record once its frames at the logic's rate have
        passed on the server's clock (let_time_pass): a result, won or lost, reported sooner is refused."""
        record = self.recorded_battle(name, battle_id, client.login.roleId)
        await self.let_time_pass(record.frames / LOGIC_RATE)
        await client.send(self.pb.replay.OWN_BATTLE_RECORD, record)

    async def assert_invented_wins_refused(self, client, started, report, won_record, what):
        """The win report of the started battle refused each way a modified client invents one, each refusal
        logged of `what` (the battle as the server's log names it): without a record (three times), over
        its won record reported at once, over a losing record played out."""
        for name, played, reason in ((None, False, " cannot be replayed: the report came without its record"),
                                     (won_record, False, ", a win of"),
                                     ("story_idle", True, ", the report claims a win")):
            with self.subTest(record=name):
                if name is not None:
                    await client.send(self.pb.replay.OWN_BATTLE_RECORD,
                                      self.recorded_battle(name, started.battleId, client.login.roleId))
                    if played:
                        await self.let_time_pass(3600)
                for _ in range(3 if name is None else 1):
                    await self.assert_unanswered(client, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
                await self.server.logged(what + reason)

    async def let_time_pass(self, seconds):
        """The server's clock moved on by so many seconds: its clock file rewritten, when the case has one
        (clock_file, a server in the case's own process); else the clock stood still (set_clock) past where it
        stood."""
        clock_file = getattr(self, "clock_file", None)
        if clock_file is None:
            self.set_clock((getattr(self, "clock_at", None) or int(time.time())) + int(seconds) + 1)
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


def won_record(chapter, section):
    """The recorded battle (tests/tools/battles) that wins the story section: 1-1's enemy holds the top keep, the
    other sections' the far keep, whose record of the mode's own chapter wins them."""
    if chapter == 1:
        return {1: "story_won", 3: "story_won_1_3"}.get(section, "story_won_1_2")
    return {501: "tower_won", 201: "corpse_won", 401: "guide_won"}.get(
        chapter, "mystery_won" if 100 < chapter < 200 else "story_won_1_2")


class ServerCase(Players, unittest.IsolatedAsyncioTestCase):
    """A case of the server's contract: the server as its own process, reached by its ports alone. Without
    SERVER a local server over a fresh folder; with it the running server, reset by its operator."""

    # The operator's options words the case's server runs with (the options the operator may change).
    server_options = ()

    def setUp(self):
        self.pb = Protocol(PB_DIR)
        self.clients = []
        self.server = self.open_server()
        if SERVER is not None:
            self.server.operate("reset")
        if self.server_options:
            self.server.operate("options", self.server_options)
        words = list(self.server_options)
        if "--clock-at" in words:
            self.clock_at = int(words[words.index("--clock-at") + 1])  # where let_time_pass moves it on from

    def open_server(self):
        if SERVER is not None:
            return RunningServer(SERVER)
        folder = self.enterContext(tempfile.TemporaryDirectory())
        return LocalServer(folder)

    async def asyncSetUp(self):
        # The case's loop runs only the test's clients: the server runs in its own process. The loop's debug
        # mode, which unittest turns on, would take a stack trace at every callback and task the clients
        # make (a quarter of a case's processor time) and check no code of the server's.
        asyncio.get_running_loop().set_debug(False)

    def ws_port(self):
        return self.server.ws

    def ws_host(self):
        return self.server.ws_host

    def set_clock(self, at):
        """Stands the server's clock still at the Unix seconds at (the operator's --clock-at)."""
        self.clock_at = int(at)
        self.server.operate("options", ["--clock-at", str(self.clock_at)])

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
        if SERVER is not None:
            await asyncio.to_thread(self.server.operate, "reset")
            return
        if self.server.running():
            self.assertTrue(await asyncio.to_thread(self.server.stop),
                            "the server did not end cleanly; its log ends:\n" + self.server.read_log()[-2000:])
        self.assertNotIn("Traceback", self.server.read_log())


class LocalServerCase(ServerCase):
    """A case outside the contract: the local server over a fresh folder, started with the case's
    start_options on its command line, its folder (self.folder), database and log at hand. Not run with
    SERVER."""

    start_options = ()

    def open_server(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        return LocalServer(self.folder.name, self.start_options)

    def database(self):
        """The server's players database, opened beside it (closed at the end of the test)."""
        db = sqlite3.connect(os.path.join(self.folder.name, "players.db"))
        self.addCleanup(db.close)
        return db
