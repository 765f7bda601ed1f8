#!/usr/bin/python3
"""The local game server's battle records across its restarts on one data folder.

Usage: game_server_records_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import os

import server_fixtures
from game_server_battle_test import LocalBattleCase
from server_fixtures import LocalServer


class RecordsTest(LocalBattleCase):
    def record(self, battle_id):
        with open(os.path.join(self.folder.name, "battles", "%d.stream" % battle_id), "rb") as stream:
            return stream.read()

    async def test_a_restarted_server_gives_new_ids_and_keeps_every_record(self):
        _, (first, _) = await self.paired("Ada", "Bo")
        await self.close_clients()
        self.assertTrue(await asyncio.to_thread(self.server.stop))
        kept = self.record(first.battleId)
        self.assertTrue(kept)

        self.server = LocalServer(self.folder.name, self.start_options)
        self.server.operate("options", self.server_options)
        _, (second, _) = await self.paired("Cy", "Di")
        self.assertGreater(second.battleId, first.battleId)
        await self.close_clients()
        self.assertEqual(self.record(first.battleId), kept)
        self.assertTrue(self.record(second.battleId))

    async def test_an_ended_battle_keeps_the_newest_streams_and_those_of_running_battles(self):
        self.server.operate("options", self.server_options + ("--battle-records", "1"))
        (ada, bo), (first, _) = await self.paired("Ada", "Bo")
        for client in (ada, bo):
            await client.close()
        await self.server.logged("battle %d: over" % first.battleId)
        _, (running, _) = await self.paired("Cy", "Di")
        (eve, fay), (last, _) = await self.paired("Eve", "Fay")
        for client in (eve, fay):
            await client.close()
        await self.server.logged("battle %d: over" % last.battleId)
        kept = sorted(os.listdir(os.path.join(self.folder.name, "battles")))
        self.assertEqual(kept, sorted("%d.stream" % battle.battleId for battle in (running, last)))


if __name__ == "__main__":
    server_fixtures.main()
