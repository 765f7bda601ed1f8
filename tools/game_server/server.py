"""The local game server as a whole: the HTTP services and the game connection, over one store."""

import asyncio
import dataclasses
import os
import secrets
import sys
import time

import websockets

from game_server import chance, clock, desync_states, handlers, http_service, options, replay, session, social_store
from game_server import admission, envelope, store
from game_server.handlers import battle, login

ZONE_ID = 1
REPAIR_ZONE_ID = 2
OPENING_ZONE_ID = 3
SUBPROTOCOLS = ["default-protocol"]
# Seconds an operator's request waits for its action on the server's loop (a reset waits for the connections).
OPERATOR_PATIENCE = 30
# Seconds a refused connection has to send its verify, which is answered as refused (a client sends it at once).
REFUSAL_PATIENCE = 5
CLOSE_TRY_AGAIN_LATER = 1013


class GameServer:
    """Listens on host (ports 0: free ones) and keeps its players in data_dir/players.db."""

    def __init__(self, schema, data_dir, settings=None, families=handlers.FAMILIES):
        """settings: the server's options.ServerOptions (None: the defaults); families: the handlers' modules
        that answer the game connection. Each relayed battle is recorded in data_dir/battles."""
        os.makedirs(data_dir, exist_ok=True)
        self.schema = schema
        self.data_dir = data_dir
        self.options = settings or options.ServerOptions()
        # What the operator's reset returns to (the counts of "the first N" included).
        self.started_options = dataclasses.replace(self.options)
        handlers.check_families(schema, families)
        self.routes = handlers.routes(schema, families)
        self.store = store.Store(os.path.join(data_dir, "players.db"), synced=self.options.synced_storage)
        self.social = social_store.SocialStore(self.store)
        self.sessions = session.Sessions()
        self.desync_states = desync_states.DesyncStates(os.path.join(data_dir, "desync"), self.holds_session)
        self.battles = self.new_battles()
        self.host = self.options.host
        self.zone_ids = {ZONE_ID}
        # The battle whose replay runs by its player's character number, one at a time a player (replay.py),
        # and the pool of runners every player's replays share.
        self.replaying = {}
        self.replay_pool = asyncio.Semaphore(max(1, self.options.replay_runners or replay.RUNNER_POOL))
        self.ws_port = self.options.ws_port
        self.connections = set()  # the open game connections, which the operator's reset closes
        # Bounds of the command line alone, which the operator's reset leaves as they are.
        self.admitted = admission.Connections(self.options.max_connections, self.options.max_connections_per_address)
        self.new_accounts = admission.NewAccounts(self.options.new_accounts_per_address,
                                                  self.options.new_accounts_window)
        self.ws_server = None
        self.http = None
        self.http_port = self.options.http_port
        if self.options.draw_seed is not None:
            chance.seed(self.options.draw_seed)

    def new_battles(self):
        """The relayed battles, none yet, by the options' tick, waits and silence."""
        return battle.Battles(self.schema, os.path.join(self.data_dir, "battles"), self.new_relayed_battle,
                              self.options.battle_tick, self.options.battle_loading_timeout, self.options.match_wait,
                              self.options.battle_silence, self.desync_states, self.options.battle_records)

    def draw_strengthen_crit(self, probability):
        """Whether a strengthen is a crit: drawn by the server's generator, or the next of the crits set for tests."""
        if self.options.strengthen_crits is None:
            return chance.happens(probability)
        crit = self.options.strengthen_crits > 0
        self.options.strengthen_crits -= crit
        return crit

    async def start(self):
        # A connection's frames not yet read wait in a queue of four (the library's default is 32 of up to
        # MAX_FRAME each): past it the socket is not read, so a sender's backlog costs at most 4 MiB here.
        self.ws_server = await websockets.serve(
            self.connect, self.host, self.ws_port, subprotocols=SUBPROTOCOLS, max_size=session.MAX_FRAME,
            max_queue=4, ping_interval=None)
        self.ws_port = self.ws_server.sockets[0].getsockname()[1]
        loop = asyncio.get_running_loop()
        self.http = http_service.HttpService(self.host, self.http_port, self.zones(), self.store,
                                             self.options.update_folder, self.options.failing_zone_lists,
                                             lambda text: loop.call_soon_threadsafe(self.announce, text),
                                             self.desync_states, self.options.operator_key,
                                             self.operator(loop), self.options.operator_secret)
        self.http_port = self.http.port
        self.http.start()
        if not replay.available(self.options.battle_runner):
            print("game_server: no battle runner at %r: no battle the client computes alone will be paid"
                  % self.options.battle_runner, file=sys.stderr, flush=True)

    def announce(self, text):
        """A system line of the text to every player in play (on the server's loop)."""
        im = self.schema.im
        line = im.msg_chatMsg(type=im.SYSTEM, content=text, srcCharId="", srcCharName="", time=store.now_text())
        for number in self.sessions.numbers():
            self.sessions.of(number).push(self.schema.ids.CHAT_MSG, line)

    def holds_session(self, char_id, token):
        """Whether token is the one the character's last login was given (on any thread)."""
        number = store.char_number(char_id)
        row = self.store.character(number) if number is not None else None
        return bool(token) and row is not None and secrets.compare_digest(
            (row["reconnect_token"] or "").encode(), token.encode())

    def new_relayed_battle(self):
        """A relayed battle's id: the store's next, past any whose record the folder holds (a players.db made anew)."""
        while True:
            battle_id = self.store.new_battle(self.schema.battle.MATCH_SPORTS)
            if not os.path.exists(os.path.join(self.battles.record_dir, "%d.stream" % battle_id)):
                return battle_id

    def zones(self):
        """The zone players log into (recommended), one under repair and one that opens tomorrow at 09:05.

        All three name this server's game connection; only the first takes logins.
        """
        opening = time.localtime(time.time() + 86400)
        opening = time.mktime((opening.tm_year, opening.tm_mon, opening.tm_mday, 9, 5, 0, 0, 0, -1))

        def zone(zone_id, name, status, opens):
            return {"ZoneId": zone_id, "ZoneName": name, "MaxNum": 1000, "ServerIP": self.host,
                    "ServerPort": self.ws_port, "Status": status,
                    "CreateTime": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(opens)),
                    "CreateTime2": str(int(opens)), "CloseTime": ""}

        return [zone(ZONE_ID, "Local", "new", clock.ZONE_OPENED),
                zone(REPAIR_ZONE_ID, "Workshop", "repair", clock.ZONE_OPENED),
                zone(OPENING_ZONE_ID, "Tomorrow", "normal", opening)]

    async def connect(self, ws, path=None):
        address = admission.address_of(ws)
        refusal = self.admitted.refusal(address)
        if refusal is not None:
            print("game_server: a connection from %s refused: %s" % (address, refusal), file=sys.stderr, flush=True)
            await self.refuse(ws)
            return
        self.connections.add(ws)
        try:
            await session.Session(self, address).run(ws)
        finally:
            self.connections.discard(ws)
            self.admitted.leave(address)

    async def refuse(self, ws):
        """Answers a refused connection's verify as refused, which its client shows and closes on, and closes it.
        One that sends no verify within REFUSAL_PATIENCE, or past the bound of refused ones waiting, is closed
        unanswered."""
        if self.admitted.may_answer_refusal():
            try:
                verify = await asyncio.wait_for(self.first_verify(ws), REFUSAL_PATIENCE)
                if verify is not None:
                    reply = login.verify_reply(self.schema, verify, False)
                    await ws.send(envelope.build(self.schema.client_msg, self.schema.ids.VERIFY_USER,
                                                 reply.SerializeToString()))
            except (asyncio.TimeoutError, websockets.ConnectionClosed):
                pass
            finally:
                self.admitted.refused_done()
        await ws.close(CLOSE_TRY_AGAIN_LATER, "the server is full")

    async def first_verify(self, ws):
        """The verify request of the connection's first frame, or None when that is no verify."""
        received = envelope.parse(self.schema.client_msg, await ws.recv())
        if received is None or received.msgId != self.schema.ids.VERIFY_USER:
            return None
        request = self.schema.login.msg_verifyUser()
        return request if session.parse_into(request, received.msgBody) else None

    # ---- the operator interface (http_service.py): set-up of a server the contract's tests run against ----
    def operator(self, loop):
        """What the HTTP service calls on a request thread for an operator's request: (status, body) of the
        action ("options" with its words, or "reset") done on the server's loop; None when the server has no
        operator secret."""
        if not self.options.operator_secret:
            return None

        def operate(action, words):
            return asyncio.run_coroutine_threadsafe(self.operate(action, words), loop).result(OPERATOR_PATIENCE)

        return operate

    async def operate(self, action, words):
        if action == "reset":
            await self.reset()
            return 200, b"ok"
        if action == "options":
            try:
                self.change_options(options.parse_operator_words(words))
            except options.OperatorWordsError as error:
                return 400, str(error).encode()
            return 200, b"ok"
        return 404, b"no such operator action"

    def change_options(self, parsed):
        """The operator's words applied: the options they name, the clock and the generator of chance."""
        for name, value in options.given(parsed).items():
            setattr(self.options, name, value)
        if hasattr(parsed, "clock_at"):
            clock.pin(parsed.clock_at or None)
        if hasattr(parsed, "draw_seed"):
            self.seed_chance()
        if hasattr(parsed, "failing_zone_lists"):
            self.http.server.set_failures(self.options.failing_zone_lists)
        self.battles.tick_seconds = self.options.battle_tick
        self.battles.loading_timeout = self.options.battle_loading_timeout
        self.battles.match_wait = self.options.match_wait
        self.battles.silence = self.options.battle_silence
        self.battles.records_kept = self.options.battle_records

    async def reset(self):
        """Every player forgotten and every game connection closed; the options, the clock and the generator of
        chance as the server started."""
        await asyncio.gather(*(ws.close() for ws in list(self.connections)), return_exceptions=True)
        loop = asyncio.get_running_loop()
        deadline = loop.time() + OPERATOR_PATIENCE
        while self.connections and loop.time() < deadline:
            await asyncio.sleep(0.01)  # each connection's session ends on its own task
        self.store.forget_everything()
        self.new_accounts.forget()
        self.social = social_store.SocialStore(self.store)
        self.sessions = session.Sessions()
        self.battles = self.new_battles()
        self.replaying.clear()
        self.options = dataclasses.replace(self.started_options)
        self.http.server.set_failures(self.options.failing_zone_lists)
        clock.pin(None)
        self.seed_chance()

    def seed_chance(self):
        """The generator of chance the options name: one of their draw seed, or the system's."""
        if self.options.draw_seed is None:
            chance.unseed()
        else:
            chance.seed(self.options.draw_seed)

    async def stop(self):
        if self.http:
            await asyncio.to_thread(self.http.stop)  # waits up to the serving thread's poll interval
        if self.ws_server:
            self.ws_server.close()
            await self.ws_server.wait_closed()
        self.store.close()
