"""The local server in the test's own event loop: cases of its insides, outside the server's contract.

A file of such cases (InProcessCase) ends with `server_fixtures.main()` as
every server test does; it may import the local server's modules.
"""

import asyncio
import os
import sys
import tempfile
import unittest

import server_fixtures
from server_fixtures import Players

sys.path.insert(0, server_fixtures.TOOLS)

from game_server import clock, handlers, options, replay, schema, server  # noqa: E402


class InProcessCase(Players, unittest.IsolatedAsyncioTestCase):
    """The server in the test's own event loop over a fresh folder, its store and sessions at hand.

    A case may set families to answer with routes of its own beside the server's, and settings for its options.
    """

    families = handlers.FAMILIES
    # The server's options.ServerOptions fields the case sets.
    settings = {}

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.pb = schema.load(server_fixtures.PB_DIR)

    async def asyncSetUp(self):
        # A first login can take a tenth of a second on a loaded machine; not worth a warning.
        asyncio.get_running_loop().slow_callback_duration = 1.0
        # The real time until a test moves it on (let_time_pass): a missing clock file reads as it.
        self.clock_file = os.path.join(self.folder.name, "clock")
        clock.use_file(self.clock_file)
        self.addCleanup(clock.use_file, None)
        settings = options.ServerOptions(**dict(dict(battle_runner=replay.default_runner(server_fixtures.PB_DIR)),
                                                **self.settings))
        self.server = server.GameServer(self.pb, self.folder.name, settings, self.families)
        await self.server.start()
        self.clients = []

    def ws_port(self):
        return self.server.ws_port

    async def asyncTearDown(self):
        await self.close_clients()
        await self.server.stop()
