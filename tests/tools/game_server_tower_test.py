#!/usr/bin/python3
"""The local game server's climbing tower and corpse mode, asked over a real game connection.

Usage: game_server_tower_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import os
import sqlite3
import time

import server_fixtures
from server_fixtures import ServerCase


class TowerTest(ServerCase):
    server_options = ("--new-character-level", "30")  # the corpse mode's third difficulty's

    async def player(self, name):
        client = await self.new_player("tower_" + name, name)
        self.ids, self.battle = self.pb.ids, self.pb.battle
        return client

    def database(self):
        db = sqlite3.connect(os.path.join(self.folder.name, "players.db"))
        self.addCleanup(db.close)
        return db

    async def record(self, client):
        return (await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def floors(self, client):
        char = await self.record(client)
        return char.towerModeCurPassSection, char.towerModeMaxPassSection, char.towerModeRemianResetTimes

    async def climb(self, client, floor, outcome=None):
        started, _ = await self.fight_alone(client, self.battle.STORY, outcome, chapter=501, section=floor)
        return started.result == self.battle.msg_StartBattleRes.SUCCEED

    async def test_floors_are_climbed_one_won_battle_at_a_time_reset_once_a_day_and_mopped_up_for_gold(self):
        client = await self.player("Climber")
        self.assertEqual(await self.floors(client), (0, 0, 1))
        self.assertFalse(await self.climb(client, 2), "only the floor above the current one")
        self.assertTrue(await self.climb(client, 1, self.battle.LOST))
        self.assertEqual(await self.floors(client), (0, 0, 1), "a lost battle climbs nothing")
        for floor in (1, 2, 3):
            self.assertTrue(await self.climb(client, floor))
        self.assertEqual(await self.floors(client), (3, 3, 1))

        Mop = self.battle.msg_StartTowerBattlefieldRaidsRes
        self.assertEqual((await client.ask(self.ids.START_TOWER_BATTLEFIELD_RAIDS, None, Mop)).result, Mop.FAILED,
                         "nothing to mop up at the highest floor")
        await self.assert_unanswered(client, self.ids.RESET_TOWER_MODE)
        self.assertEqual(await self.floors(client), (0, 3, 0))
        await self.assert_unanswered(client, self.ids.RESET_TOWER_MODE)
        self.assertTrue(await self.climb(client, 1))
        self.assertEqual(await self.floors(client), (1, 3, 0), "the day's one reset is used")

        # Floors 2 and 3 cost 500 gold each and give their table gold (240, 260), experience and goods.
        with self.database() as db:
            db.execute("UPDATE characters SET gold = 999")
        self.assertEqual((await client.ask(self.ids.START_TOWER_BATTLEFIELD_RAIDS, None, Mop)).result, Mop.FAILED)
        self.assertEqual((await self.record(client)).gold, 999, "a refusal takes nothing")
        with self.database() as db:
            db.execute("UPDATE characters SET gold = 1000")
        swept = await client.ask(self.ids.START_TOWER_BATTLEFIELD_RAIDS, None, Mop)
        self.assertEqual(swept.result, Mop.SUCCEED)
        self.assertEqual([(p.section, [(a.gold, a.goodsTemplateId) for a in p.awardList]) for p in swept.prizes],
                         [(2, [(240, 0), (0, 200101)]), (3, [(260, 0), (0, 200101)])])
        self.assertEqual((await self.record(client)).gold, 500)
        self.assertEqual(await self.floors(client), (3, 3, 0))

        # A new day by the server's clock gives the reset back.
        with self.database() as db:
            db.execute("UPDATE pve_purchases SET last = ? WHERE kind = 'tower_reset'", (int(time.time()) - 86400 * 2,))
        self.assertEqual((await self.floors(client))[2], 1)

    async def test_corpse_entries_are_the_days_free_ones_and_those_the_vip_level_may_buy(self):
        client = await self.player("Digger")
        Buy = self.pb.pve.msg_buyCorpseBattleTimesRes
        char = await self.record(client)
        self.assertEqual((char.remainCorpseBattleTimes, char.buyCorpseBattleTimes), (2, 0))
        self.assertEqual((await client.ask(self.ids.BUY_CORPSE_BATTLE_TIMES, None, Buy)).result, Buy.BUY_COUNT_LIMIT,
                         "VIP 0 buys none")
        # VIP 1 buys two a day, for 20 and then 30 money.
        with self.database() as db:
            db.execute("INSERT INTO recharge_orders (number, level, money, created, paid) "
                       "SELECT number, 1, 100, 0, 1 FROM characters")
            db.execute("UPDATE characters SET money = 60")
        results = [(await client.ask(self.ids.BUY_CORPSE_BATTLE_TIMES, None, Buy)).result for _ in range(3)]
        self.assertEqual(results, [Buy.SUCCEED, Buy.SUCCEED, Buy.BUY_COUNT_LIMIT])
        char = await self.record(client)
        self.assertEqual((char.money, char.remainCorpseBattleTimes, char.buyCorpseBattleTimes), (10, 4, 2))

        # Only a won battle uses an entry; with none left a start is refused.
        started, _ = await self.fight_alone(client, self.battle.STORY, self.battle.LOST, chapter=201, section=3)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.SUCCEED)
        for _ in range(4):
            await self.fight_alone(client, self.battle.STORY, chapter=201, section=3)
        self.assertEqual((await self.record(client)).remainCorpseBattleTimes, 0)
        started, _ = await self.fight_alone(client, self.battle.STORY, chapter=201, section=1)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.FAILED)


if __name__ == "__main__":
    server_fixtures.main()
