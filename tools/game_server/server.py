"""The local game server as a whole: the HTTP services and the game connection, over one store."""

import asyncio
import os

import websockets

from game_server import handlers, http_service, session, social_store, store

ZONE_ID = 1
SUBPROTOCOLS = ["default-protocol"]


class GameServer:
    """Listens on host (ports 0: free ones) and keeps its players in data_dir/players.db."""

    def __init__(self, schema, data_dir, host="127.0.0.1", http_port=0, ws_port=0, families=handlers.FAMILIES,
                 update_folder=None):
        os.makedirs(data_dir, exist_ok=True)
        self.schema = schema
        self.routes = handlers.routes(schema, families)
        self.store = store.Store(os.path.join(data_dir, "players.db"))
        self.social = social_store.SocialStore(self.store.db)
        self.sessions = session.Sessions()
        self.host = host
        self.zone_ids = {ZONE_ID}
        self.ws_port = ws_port
        self.ws_server = None
        self.http = None
        self.http_port = http_port
        self.update_folder = update_folder

    async def start(self):
        self.ws_server = await websockets.serve(
            self.connect, self.host, self.ws_port, subprotocols=SUBPROTOCOLS, max_size=session.MAX_FRAME,
            ping_interval=None)
        self.ws_port = self.ws_server.sockets[0].getsockname()[1]
        self.http = http_service.HttpService(self.host, self.http_port, self.zones(), self.store,
                                             self.update_folder)
        self.http_port = self.http.port
        self.http.start()

    def zones(self):
        return [{"ZoneId": ZONE_ID, "ZoneName": "Local", "MaxNum": 1000, "ServerIP": self.host,
                 "ServerPort": self.ws_port, "Status": "new", "CreateTime": "2026-01-01 00:00:00",
                 "CreateTime2": "1767225600", "CloseTime": ""}]

    async def connect(self, ws, path=None):
        await session.Session(self).run(ws)

    async def stop(self):
        if self.http:
            await asyncio.to_thread(self.http.stop)  # waits up to the serving thread's poll interval
        if self.ws_server:
            self.ws_server.close()
            await self.ws_server.wait_closed()
        self.store.close()
