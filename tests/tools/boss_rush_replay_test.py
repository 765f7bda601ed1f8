#!/usr/bin/python3
"""Boss-rush battles paid from the server's replay (tools/game_server/handlers/rush_replay.py), started and
reported as an honest and as a modified client would, against the local server with the build's runner.

Usage: boss_rush_replay_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import re

import server_fixtures
from server_fixtures import LocalServerCase


class BossRushReplayTest(LocalServerCase):
    """Outside the contract: the run is read in its status and the refusals in the server's log."""

    server_options = ("--new-character-level", "20")

    async def status(self, client):
        mode = self.pb.battle_mode
        return await client.ask(self.pb.ids.GET_BOSS_RUSH_MODE_STATUS, None, mode.msg_GetBossRushModeStatusRes)

    async def run_of(self, client):
        """(map, boss soldiers, boxes waiting) of the client's run."""
        status = await self.status(client)
        return status.curWarMap, status.curWarMapBossSoldiers, len(status.awardList)

    async def start(self, client):
        battle, mode = self.pb.battle, self.pb.battle_mode
        await client.ask(self.pb.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId="10001"),
                         mode.msg_StartBossRushModeRes)
        started = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(battleMode=battle.BOSS_RUSH),
                                   battle.msg_StartBattleRes)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
        return started

    def report(self, client, started, outcome=None, **claims):
        return self.alone_report(client, started, self.pb.battle.BOSS_RUSH, outcome, chapter=301, section=1, **claims)

    async def carried(self, client, run_map, soldiers):
        """The client's own report of the soldiers its run carries, which the server awaits no answer to."""
        mode = self.pb.battle_mode
        await self.assert_unanswered(client, self.pb.ids.UPDATE_BOSS_RUSH_CITY_SOLDIERS,
                                     mode.msg_UpdateBossRushCitySoldiersReq(curWarMap=run_map,
                                                                            curWarMapBossSoldiers=soldiers))

    async def test_a_played_win_moves_the_run_and_leaves_its_box_whatever_the_report_says(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("bram", "Bram")
        started = await self.start(client)
        await self.send_recorded(client, started.battleId, "boss_rush_won")
        result = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT,
                                  self.report(client, started, stars=3, gold=99999, battle_time=3600))
        self.assertEqual([result.msgId, (await client.reply()).msgId],
                         [ids.BATTLE_RESULT_BRO, ids.NOTIFY_BOSS_RUSH_BOX_AWARD])
        bro = battle.msg_BattleResultBro.FromString(result.msgBody)
        log = await self.server.logged("boss-rush battle %d (map 1) replayed:" % started.battleId)
        stars = int(re.search(r"\(map 1\) replayed:.* stars=(\d+)", log).group(1))
        # The report's three stars are not the answer's: the replay's are.
        self.assertEqual([(line.result, line.gold, line.report.pveStar) for line in bro.playerResults],
                         [(battle.WIN, 0, stars)])
        self.assertNotEqual(stars, 3)
        self.assertEqual(await self.run_of(client), (2, 0, 1))
        # The box pays its tickets (the shop's first goods costs 4 of its 5); the client's word moves nothing.
        mode = self.pb.battle_mode
        Gain, Buy = mode.msg_GainBossRushBoxAwardRes, mode.msg_BuyBossRushShopGoodsRes
        self.assertEqual((await client.ask(ids.GAIN_BOSS_RUSH_BOX_AWARD, None, Gain)).result, Gain.SUCCEED)
        self.assertEqual((await client.ask(ids.BUY_BOSS_RUSH_SHOP_GOODS, mode.msg_BuyBossRushShopGoodsReq(goodsId=1),
                                           Buy)).result, Buy.SUCCEED)
        await self.carried(client, 3, 0)
        self.assertEqual(await self.run_of(client), (2, 0, 0))
        # The soldier fought one battle of the run, which weakens it in the next.
        self.assertEqual([(row.soldierId, row.warCount) for row in (await self.status(client)).records],
                         [("10001", 1)])

    async def test_invented_wins_and_carried_soldiers_pay_nothing(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("hostile", "Hugo")
        started = await self.start(client)
        await self.assert_invented_wins_refused(client, started, self.report(client, started), "boss_rush_won",
                                                "boss-rush battle %d (map 1)" % started.battleId)
        # A run moved on, or a boss weakened, by the client's word alone.
        await self.carried(client, 2, 0)
        await self.carried(client, 1, 3)
        self.assertEqual(await self.run_of(client), (1, 0, 0))
        # The idle battle, reported as the loss it is, keeps the soldiers its replay left in the boss's city.
        await self.send_recorded(client, started.battleId, "boss_rush_idle")
        reply = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started, battle.LOST))
        self.assertEqual(reply.msgId, ids.BATTLE_RESULT_BRO)
        log = await self.server.logged("boss-rush battle %d (map 1) replayed:" % started.battleId)
        kept = int(log.split("remaining_boss_soldiers=")[-1].split()[0])
        await self.carried(client, 1, kept + 30)
        self.assertEqual(await self.run_of(client), (1, kept, 0))

    async def test_a_reset_gives_up_the_runs_open_battle_whose_report_then_leaves_the_new_run_alone(self):
        battle, ids, mode = self.pb.battle, self.pb.ids, self.pb.battle_mode
        client = await self.new_player("reset", "Rita")
        started = await self.start(client)
        Reset = mode.msg_ResetBossRushModeRes
        self.assertEqual((await client.ask(ids.RESET_BOSS_RUSH_MODE, None, Reset)).result, Reset.SUCCEED)
        # The old run's battle played out and lost: refused, its boss city's soldiers stay out of the new run.
        await self.send_recorded(client, started.battleId, "boss_rush_idle")
        await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started, battle.LOST))
        await self.server.logged("result report refused: no such battle started")
        self.assertEqual(await self.run_of(client), (1, 0, 0))


if __name__ == "__main__":
    server_fixtures.main()
