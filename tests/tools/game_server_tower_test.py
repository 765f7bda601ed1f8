#!/usr/bin/python3
"""The local game server's climbing tower and corpse mode, asked over a real game connection.

Usage: game_server_tower_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import time

import server_fixtures
from server_fixtures import ServerCase

# Noon of a day, on which the server's clock stands.
NOON = int(time.mktime((2027, 3, 2, 12, 0, 0, 0, 0, -1)))


class TowerTest(ServerCase):
    # Level 30: the corpse mode's third difficulty's; gold and money set by the debug request, recharges paid at
    # once.
    server_options = ("--new-character-level", "30", "--debug-requests", "--confirm-recharges", "0",
                      "--clock-at", str(NOON))

    async def player(self, name):
        client = await self.new_player("tower_" + name, name)
        self.ids, self.battle = self.pb.ids, self.pb.battle
        return client

    async def recharge(self, client, tier):
        """A first recharge of the tier, paid at once: read up to the activity list its payment pushes last."""
        recharge, ids = self.pb.recharge, self.ids
        await client.ask(ids.RECHARGE, recharge.msg_rechargeReq(productId=str(tier)), recharge.msg_rechargeRes)
        while (await client.reply(ids.GET_PLAYER_ACTIVITY_LIST)).msgId != ids.GET_PLAYER_ACTIVITY_LIST:
            pass

    async def set_fortune(self, client, **figures):
        await client.ask(self.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(**figures))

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
        await self.set_fortune(client, gold=999)
        self.assertEqual((await client.ask(self.ids.START_TOWER_BATTLEFIELD_RAIDS, None, Mop)).result, Mop.FAILED)
        self.assertEqual((await self.record(client)).gold, 999, "a refusal takes nothing")
        await self.set_fortune(client, gold=1000)
        swept = await client.ask(self.ids.START_TOWER_BATTLEFIELD_RAIDS, None, Mop)
        self.assertEqual(swept.result, Mop.SUCCEED)
        self.assertEqual([(p.section, [(a.gold, a.goodsTemplateId) for a in p.awardList]) for p in swept.prizes],
                         [(2, [(240, 0), (0, 200101)]), (3, [(260, 0), (0, 200101)])])
        self.assertEqual((await self.record(client)).gold, 500)
        self.assertEqual(await self.floors(client), (3, 3, 0))

        # A new day by the server's clock gives the reset back.
        self.set_clock(NOON + 86400)
        self.assertEqual((await self.floors(client))[2], 1)

    async def test_a_won_story_section_or_floor_pays_the_servers_gold_not_the_reports(self):
        client = await self.player("Claimer")
        for chapter, section in ((1, 1), (501, 1)):
            with self.subTest(chapter=chapter):
                gold = (await self.record(client)).gold
                _, answer = await self.fight_alone(client, self.battle.STORY, chapter=chapter, section=section,
                                                   gold=99999)
                [line] = self.battle.msg_BattleResultBro.FromString(answer.msgBody).playerResults
                self.assertLess(line.gold, 99999)
                self.assertEqual((await self.record(client)).gold, gold + line.gold)

    async def test_a_win_reported_without_its_replay_is_left_unanswered_and_pays_nothing(self):
        client = await self.player("Boaster")
        started = await self.start_alone(client, self.battle.STORY, chapter=1, section=1)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.SUCCEED)
        before = await self.holdings(client)
        report = self.alone_report(client, started, self.battle.STORY, gold=99999, chapter=1, section=1)
        for _ in range(2):
            await self.assert_unanswered(client, self.ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(await self.holdings(client), before)
        records = await client.ask(self.ids.PVE_PASS_RECORDS, None, self.pb.pve.msg_pvePassRecords)
        self.assertEqual(list(records.records), [], "nothing passed")

    async def test_corpse_entries_are_the_days_free_ones_and_those_the_vip_level_may_buy(self):
        client = await self.player("Digger")
        Buy = self.pb.pve.msg_buyCorpseBattleTimesRes
        char = await self.record(client)
        self.assertEqual((char.remainCorpseBattleTimes, char.buyCorpseBattleTimes), (2, 0))
        self.assertEqual((await client.ask(self.ids.BUY_CORPSE_BATTLE_TIMES, None, Buy)).result, Buy.BUY_COUNT_LIMIT,
                         "VIP 0 buys none")
        # VIP 1 buys two a day, for 20 and then 30 money.
        await self.recharge(client, 2)  # 300 money: VIP 1 (100 and more)
        await self.set_fortune(client, money=60)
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
