"""One client's game connection: envelopes in, the handlers' replies out.

Nothing the client sends is trusted. A text frame closes the connection with
1003 (unsupported data) and a binary frame that is not an envelope with 1002
(protocol error); a frame over MAX_FRAME bytes is closed with 1009 by the
WebSocket library, and a connection that sends more than its budget of bytes
(BUDGET_RATE a second, BUDGET_BURST at once, a frame at least FRAME_COST)
with 1008, logged: one connection's flood of large frames, or of tiny ones,
would slow every other player's answers; a request whose answer is much more
work than its frame (a ranking list) takes its route's cost of the budget
besides. A request's body over its bound (body_bound) is refused unread,
logged, as one that does not parse: parsing a record of tens of thousands of
orders would hold the loop. Every envelope is answered: an id that no route
knows by an envelope of that id without body (the client's handlers ignore
those), and a request out of turn (before its verify or login) or with a
body that does not parse (a text field that is not UTF-8 among them), or one
that fails inside its handler, by the route's refusal. Replies carry no
order number.

Every envelope out of a connection goes through its outbox, in order: the
replies to its requests and the pushes of other connections' handlers
(another player's chat line, an invitation, a battle's turn), which reach a
logged-in player through the server's Sessions by character number. After
a request's replies come the pushes of what it changed of the character's
gold, money, level, experience or action power (character_pushes), of
its bag (inventory), the soldiers a level reached gave (soldiers) and the
activity records it moved (handlers/activity_list.py). A
character logged in on a second connection is told on the first one
(LOGIN_IN_OTHER_PLACE), which then plays no more.

A request whose answer waits for work outside the loop (an arena report's
replay) is answered when that work is done, in a task of its connection:
the connection's other requests, and every other connection's, are
answered meanwhile. Its replies and pushes come when it is done; when the
connection ends or its character is logged in elsewhere meanwhile, the work
is cancelled (a replay's runner ended), and it answers and changes nothing.
"""

import asyncio
import sys
import traceback

import websockets

from game_server import character_pushes, envelope, inventory, replay, soldiers, store as store_module
from game_server.handlers import activity_list, formation
from game_server.handlers.route import PLAYING, VERIFIED, Later

MAX_FRAME = 1 << 20
CLOSE_PROTOCOL_ERROR, CLOSE_UNSUPPORTED_DATA, CLOSE_POLICY_VIOLATION = 1002, 1003, 1008
# The body a request may have, refused unread past it: a battle's record of MOST_ORDERS orders at most 64
# bytes each (a real one's take 14 to 25) with its line-up, and every other request, the longest a chat line
# of 96 characters or a report's few result lines, well under MAX_BODY.
MAX_BODY = 32 << 10
MAX_RECORD_BODY = replay.MOST_ORDERS * 64 + MAX_BODY
# The bytes a second a connection may send, and the most at once (a full bucket takes one frame of
# MAX_FRAME): past them it is closed. An honest client's busiest second is a battle's record (the largest,
# of 4,096 orders, about 64 kB) with its report and a few requests, about a quarter of the rate and a
# sixteenth of the bucket.
BUDGET_RATE = 256 << 10
BUDGET_BURST = MAX_FRAME
# What a frame costs of the budget at the least: reading, answering and logging a frame of a few bytes costs the
# loop about what a KiB of a large one does, so a loop of tiny frames is bounded too (256 a second, 1,024 at
# once; an honest client's login asks a few dozen).
FRAME_COST = 1 << 10


class Sessions:
    """The server's logged-in connections by character number: whom a push can reach.

    A character logged in on a second connection is reached there; the first
    one's end then leaves the second in place.
    """

    def __init__(self):
        self._playing = {}
        # Character number -> {private: monotonic time of its last chat line that went out}.
        self.last_chat = {}
        # Character number -> where its next batch of recommended players starts.
        self._batch_starts = {}

    def next_batch(self, number, total, size):
        """Where the character's next batch of size out of total starts; the one after starts size later."""
        start = self._batch_starts.get(number, 0) % total if total else 0
        self._batch_starts[number] = start + size
        return start

    def enter(self, number, session):
        self._playing[number] = session

    def leave(self, number, session):
        if self._playing.get(number) is session:
            del self._playing[number]

    def of(self, number):
        """The session playing the character, or None when it is not logged in."""
        return self._playing.get(number)

    def numbers(self):
        return sorted(self._playing)


class Session:
    def __init__(self, server, address):
        self.schema = server.schema
        self.store = server.store
        self.social = server.social
        self.routes = server.routes
        self.sessions = server.sessions
        self.host = server.host
        self.zone_ids = server.zone_ids
        self.game = server
        self.address = address  # the peer's, by which its new accounts are counted
        self.account = None
        self.creating_zone = None
        self.character_number = None
        # This game's own messages the connection sent, kept for the game's message that takes each
        # (handlers/own_messages.py).
        self.own_messages = {}
        self._outbox = asyncio.Queue()
        self._waiting = set()
        self._ended = False

    # ---- what the handlers record and read ----
    def verified(self, account):
        self._leave()
        self.account, self.creating_zone, self.character_number = account, None, None

    def creating_in(self, zone_id):
        self.creating_zone = zone_id

    def playing(self, number):
        self._leave()
        other = self.sessions.of(number)
        if other is not None and other is not self:
            other.logged_in_elsewhere()
        self.character_number, self.creating_zone = number, None
        self.sessions.enter(number, self)
        self._tell_friends(True)

    def logged_in_elsewhere(self):
        """Another connection logged this one's character in: tell its client, which plays no more here."""
        self.push(self.schema.ids.LOGIN_IN_OTHER_PLACE)
        self.log("character %d logged in elsewhere" % self.character_number)
        # Its relayed battle goes on without it, as after a lost connection: the other player gets a result.
        self.game.battles.disconnected(self)
        self.character_number = None
        self._give_up_waiting()

    def push(self, msg_id, message=None):
        """Queues an envelope to this connection's client (message None: no body); returns at once.

        A handler answering one player calls it on another's session
        (session.sessions.of(number)) to tell that player unprompted.
        """
        data = message.SerializeToString() if message is not None else None
        self._outbox.put_nowait(envelope.build(self.schema.client_msg, msg_id, data))

    def _leave(self):
        if self.character_number is not None:
            self.sessions.leave(self.character_number, self)
            if self.sessions.of(self.character_number) is None:
                self._tell_friends(False)

    def _tell_friends(self, online):
        """Pushes the character's presence to each of its friends logged in."""
        im = self.schema.im
        status = im.msg_updateOnlineStatus(
            status=im.OnlineStatusDef(charId=store_module.char_id(self.character_number), online=online))
        for number in self.social.friends(self.character_number):
            friend = self.sessions.of(number)
            if friend is not None:
                friend.push(self.schema.ids.UPDATE_ONLINE_STATUS, status)

    def character(self):
        return self.store.character(self.character_number)

    def log(self, text):
        print("game_server: " + text, file=sys.stderr, flush=True)

    # ---- the connection ----
    def allows(self, needs):
        if needs == PLAYING:
            return self.character_number is not None
        return needs != VERIFIED or self.account is not None

    def answer(self, msg_id, body):
        """The replies to one envelope, as (id, message or None), or a route's Later (route.py)."""
        route = self.routes.get(msg_id)
        if route is None:
            self.log("message %d: no such request" % msg_id)
            return [(msg_id, None)]
        refusal = [(msg_id, route.refusal() if route.refusal else None)]
        if not self.allows(route.needs):
            self.log("message %d: refused before %s" % (msg_id, route.needs))
            return refusal
        request = None
        if route.request is not None:
            if len(body) > self.body_bound(msg_id):
                self.log("message %d: a body of %d bytes, over its bound of %d, refused unread" % (
                    msg_id, len(body), self.body_bound(msg_id)))
                return refusal
            request = route.request()
            if not parse_into(request, body):
                self.log("message %d: body is no %s" % (msg_id, route.request.DESCRIPTOR.name))
                return refusal
        replies = self._with_pushes(lambda: route.answer(self, request), refusal)
        if isinstance(replies, Later):
            self._later(msg_id, replies, refusal)
            return []
        return replies

    def body_bound(self, msg_id):
        """The most bytes the body of a request of that id may have."""
        return MAX_RECORD_BODY if msg_id == self.schema.replay.OWN_BATTLE_RECORD else MAX_BODY

    def _with_pushes(self, answer, refusal):
        """answer()'s replies (refusal when it fails), then the pushes of what they changed of the character."""
        number = self.character_number
        before = character_pushes.look(self.store, number) if number is not None else None
        bag_before = inventory.look(self.store.db, number) if number is not None else None
        try:
            replies = answer()
        except Exception:
            traceback.print_exc()
            replies = refusal
        if isinstance(replies, Later):
            return replies
        if number is not None and self.character_number == number:
            after = character_pushes.look(self.store, number)
            replies = replies + character_pushes.pushes(self.schema, number, before, after)
            replies = replies + inventory.pushes(self.schema, bag_before, inventory.look(self.store.db, number))
            replies = replies + soldiers.pushes(self.schema, self.store.db, number, before, after,
                                                lambda: formation.war_soldier(self.store, number))
            replies = replies + activity_list.pushes(self, before, after)
        return replies

    def _later(self, msg_id, later, refusal):
        """Awaits the Later's work in a task of this connection, then queues its replies."""
        task = asyncio.create_task(self._answer_later(msg_id, later, refusal, self.character_number))
        self._waiting.add(task)
        task.add_done_callback(self._waiting.discard)

    def _give_up_waiting(self):
        """The answers still waiting cancelled: they would change nothing now, and a replay's runner, or its place
        in the pool's queue, goes to the players still connected."""
        for task in self._waiting:
            task.cancel()

    async def _answer_later(self, msg_id, later, refusal, number):
        then = later.then
        gone = "message %d: the character that asked plays here no more; nothing done" % msg_id
        try:
            result = await later.work
        except asyncio.CancelledError:
            self.log(gone)  # given up (_give_up_waiting)
            raise
        except Exception:
            traceback.print_exc()
            result, then = None, lambda _: refusal
        if self._ended or self.character_number != number:
            self.log(gone)
            return
        for reply_id, reply in self._with_pushes(lambda: then(result), refusal):
            self.push(reply_id, reply)

    async def run(self, ws):
        writer = asyncio.create_task(self._write(ws))
        try:
            await self._read(ws)
        finally:
            self._ended = True
            # One turn of the loop first: an answer whose task was made by the last request takes its first step,
            # so that its work, cancelled, ends as its own (a replay unmarks its player).
            await asyncio.sleep(0)
            self._give_up_waiting()
            await asyncio.gather(*self._waiting, return_exceptions=True)
            self.game.battles.disconnected(self)
            self._leave()
            self._outbox.put_nowait(None)
            await writer

    async def _write(self, ws):
        open_ = True
        while (data := await self._outbox.get()) is not None:
            try:
                if open_:
                    await ws.send(data)
            except websockets.ConnectionClosed:
                open_ = False  # what is left is dropped, and still counted as done for _close
            finally:
                self._outbox.task_done()

    async def _close(self, ws, code, reason):
        """Closes the connection once the replies already queued are sent."""
        await self._outbox.join()
        await ws.close(code, reason)

    async def _read(self, ws):
        budget = Budget(asyncio.get_running_loop().time)
        try:
            async for message in ws:
                if not budget.spend(len(message)):
                    self.log("connection closed: it sent more than its budget of %d bytes a second (%d at once)"
                             % (BUDGET_RATE, BUDGET_BURST))
                    await self._close(ws, CLOSE_POLICY_VIOLATION, "over its budget of bytes")
                    break
                if isinstance(message, str):
                    await self._close(ws, CLOSE_UNSUPPORTED_DATA, "binary frames only")
                    break
                received = envelope.parse(self.schema.client_msg, message)
                if received is None:
                    await self._close(ws, CLOSE_PROTOCOL_ERROR, "not an envelope")
                    break
                route = self.routes.get(received.msgId)
                if route is not None and route.cost and not budget.spend(route.cost):
                    self.log("connection closed: it asked for more of the server's work than its budget of %d bytes "
                             "a second (%d at once) pays for" % (BUDGET_RATE, BUDGET_BURST))
                    await self._close(ws, CLOSE_POLICY_VIOLATION, "over its budget of bytes")
                    break
                body = received.msgBody if received.HasField("msgBody") else b""
                for msg_id, reply in self.answer(received.msgId, body):
                    self.push(msg_id, reply)
        except websockets.ConnectionClosed:
            pass


class Budget:
    """A connection's bytes: BUDGET_RATE a second, at most BUDGET_BURST saved, by the monotonic clock now(); a
    frame costs at least FRAME_COST."""

    def __init__(self, now):
        self._now = now
        self._left = BUDGET_BURST
        self._at = now()

    def spend(self, count):
        """Whether a frame of count bytes is within the budget (its cost taken from it when so)."""
        count = max(count, FRAME_COST)
        at = self._now()
        self._left = min(BUDGET_BURST, self._left + (at - self._at) * BUDGET_RATE)
        self._at = at
        if count > self._left:
            return False
        self._left -= count
        return True


def parse_into(message, body):
    try:
        message.ParseFromString(body)
    except Exception:
        return False
    return message.IsInitialized() and texts_are_text(message)


def texts_are_text(message):
    """Whether every text field set in the message, and in the messages it holds, is UTF-8. The protobuf runtime
    parses a text field of other bytes (logging it) and hands it over as bytes, which a handler would store and
    every later reply naming it would fail to carry."""
    for field, value in message.ListFields():
        values = value if field.label == field.LABEL_REPEATED else (value,)
        if field.type == field.TYPE_STRING and any(isinstance(text, bytes) for text in values):
            return False
        if field.type == field.TYPE_MESSAGE and not all(texts_are_text(held) for held in values):
            return False
    return True
