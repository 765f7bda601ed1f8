"""The local game server as a whole: the HTTP services and the game connection, over one store."""

import asyncio
import os
import secrets
import sys
import time

import websockets

from game_server import chance, clock, desync_states, handlers, http_service, replay, session, social_store, store
from game_server.handlers import battle

ZONE_ID = 1
REPAIR_ZONE_ID = 2
OPENING_ZONE_ID = 3
SUBPROTOCOLS = ["default-protocol"]


class GameServer:
    """Listens on host (ports 0: free ones) and keeps its players in data_dir/players.db."""

    def __init__(self, schema, data_dir, host="127.0.0.1", http_port=0, ws_port=0, families=handlers.FAMILIES,
                 update_folder=None, failing_zone_lists=0, refused_reconnects=0,
                 battle_tick=battle.TICK_SECONDS, battle_loading_timeout=battle.LOADING_TIMEOUT,
                 match_wait=battle.MATCH_WAIT, battle_silence=battle.SILENCE, drawn_client_battles=0,
                 confirm_recharges=None, strengthen_crits=None, debug_requests=False,
                 new_character_level=1, new_character_exp=0, new_character_passes=0, new_character_skills=(),
                 new_character_past_guides=False, battle_runner=None, operator_key=http_service.OPERATOR_KEY,
                 synced_storage=True, mystery_battle_after_win=False, random_name_delay=0.0,
                 self_rank_delay=0.0):
        """update_folder: the version service's folder (None: the default set); failing_zone_lists: the
        first so many zone-list requests answer 500; refused_reconnects: the first so many verifies that
        resume a session are refused (both for tests); battle_tick, battle_loading_timeout, match_wait and
        battle_silence: the battles' tick interval, loading wait, match wait and the silence after which
        a player has left, in seconds (handlers/battle.py);
        drawn_client_battles: the first so many results of battles the client computes alone are
        answered as draws (for tests, handlers/battle_start.py); each battle is recorded in
        data_dir/battles; confirm_recharges: the seconds after which the store's side confirms a
        recharge order (None: never, handlers/recharge.py);
        strengthen_crits: None draws the crits of strengthens by their chance, a number
        makes the first so many crits and no other (for tests, handlers/equipment.py); debug_requests: the
        protocol's debug requests that give goods and set gold and money are answered (handlers/debug.py);
        new_character_level, new_character_exp: the level a new character starts at and its experience within
        that level (for tests; an experience of its next level or more is settled into levels);
        new_character_passes: the first chapter's sections it has passed; new_character_skills: its leader's
        skills by slot, the first its war skill (empty: the leader template's one skill); new_character_past_guides:
        it starts past the tutorial and has played the guided first PVP match (all for tests); battle_runner: the
        program that replays arena battles (replay.py; None or a path without one: decided by fighting
        power); operator_key: the key of the operator's announcements (http_service.py); synced_storage: False
        commits players.db without waiting for the disk (store.Store's synced; for tests); mystery_battle_after_win:
        the next story section won opens the mystery award battle (for tests: handlers/battle_start.py);
        random_name_delay: the seconds a proposed name's answer waits (for tests, handlers/login.py);
        self_rank_delay: the seconds the answer of the own arena rank waits (for tests, handlers/arena.py)."""
        os.makedirs(data_dir, exist_ok=True)
        self.schema = schema
        self.operator_key = operator_key
        self.routes = handlers.routes(schema, families)
        self.store = store.Store(os.path.join(data_dir, "players.db"), synced=synced_storage)
        self.social = social_store.SocialStore(self.store)
        self.sessions = session.Sessions()
        self.desync_states = desync_states.DesyncStates(os.path.join(data_dir, "desync"), self.holds_session)
        self.battles = battle.Battles(schema, os.path.join(data_dir, "battles"), self.new_relayed_battle, battle_tick,
                                      battle_loading_timeout, match_wait, battle_silence, self.desync_states)
        self.host = host
        self.zone_ids = {ZONE_ID}
        self.failing_zone_lists = failing_zone_lists
        self.refused_reconnects = refused_reconnects
        self.drawn_client_battles = drawn_client_battles
        self.confirm_recharges = confirm_recharges
        self.strengthen_crits = strengthen_crits
        self.debug_requests = debug_requests
        self.new_character_level = new_character_level
        self.new_character_exp = new_character_exp
        self.new_character_passes = new_character_passes
        self.new_character_skills = tuple(new_character_skills)
        self.new_character_past_guides = new_character_past_guides
        self.mystery_battle_after_win = mystery_battle_after_win
        self.random_name_delay = random_name_delay
        self.self_rank_delay = self_rank_delay
        self.battle_runner = battle_runner
        # The ids of the arena battles whose replay runs (handlers/arena.py).
        self.replaying = set()
        self.ws_port = ws_port
        self.ws_server = None
        self.http = None
        self.http_port = http_port
        self.update_folder = update_folder

    def draw_strengthen_crit(self, probability):
        """Whether a strengthen is a crit: drawn by the server's generator, or the next of the crits set for tests."""
        if self.strengthen_crits is None:
            return chance.happens(probability)
        crit = self.strengthen_crits > 0
        self.strengthen_crits -= crit
        return crit

    async def start(self):
        self.ws_server = await websockets.serve(
            self.connect, self.host, self.ws_port, subprotocols=SUBPROTOCOLS, max_size=session.MAX_FRAME,
            ping_interval=None)
        self.ws_port = self.ws_server.sockets[0].getsockname()[1]
        loop = asyncio.get_running_loop()
        self.http = http_service.HttpService(self.host, self.http_port, self.zones(), self.store,
                                             self.update_folder, self.failing_zone_lists,
                                             lambda text: loop.call_soon_threadsafe(self.announce, text),
                                             self.desync_states, self.operator_key)
        self.http_port = self.http.port
        self.http.start()
        if not replay.available(self.battle_runner):
            print("game_server: no battle runner at %r: no arena or story battle will be paid"
                  % self.battle_runner, file=sys.stderr, flush=True)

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
        await session.Session(self).run(ws)

    async def stop(self):
        if self.http:
            await asyncio.to_thread(self.http.stop)  # waits up to the serving thread's poll interval
        if self.ws_server:
            self.ws_server.close()
            await self.ws_server.wait_closed()
        self.store.close()
