"""A relayed battle within its replay's bounds: a client cannot flood or stall it into a draw, its state checks
stay bounded by its ticks, and an elite match's time-over is replayed as the clients play it."""

import asyncio
import time
from unittest import mock

import server_fixtures
from game_server.handlers import relayed_replay
from in_process_fixtures import InProcessCase

# A day whose week's elite generals are these, one of each quality 5, 4, 3, 2.
ELITE_DAY = int(time.mktime((2027, 3, 3, 12, 0, 0, 0, 0, -1)))
WEEK_SET = [501, 401, 301, 201]


class RelayedBoundsTest(InProcessCase):
    settings = dict(battle_tick=0.02, battle_loading_timeout=5.0, match_wait=5.0, new_character_level=10)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        with open(self.clock_file, "w") as clock_text:
            clock_text.write(str(ELITE_DAY))

    async def started(self, first, second, mode):
        """Two new players' battle of the match mode, loaded and started: their clients and the set-up."""
        ids, match, battle = self.pb.ids, self.pb.match, self.pb.battle
        clients = [await self.new_player("bounds_" + name, name) for name in (first, second)]
        for client in clients:
            await client.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=mode, eliteMatchSelectGenerals=(
                WEEK_SET if mode == match.ELITE_MATCH_MODE else [])))
        for client in clients:
            self.assertEqual((await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)).res,
                             match.msg_matchPlayersRes.OK)
        setup = [await c.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro) for c in clients][0]
        for client, player in zip(clients, setup.players):
            await client.send(ids.BATTLE_LOADING_PROGRESS,
                              battle.msg_BattleLoadingProgress(charId=player.charId, progress=100))
        for client in clients:
            await client.next_of(ids.BATTLE_START_BRO)
        return clients, setup

    def report(self, setup, winner_team):
        battle = self.pb.battle
        made = battle.msg_PlayerReportBattleResultReq(battleId=setup.battleId, battleMode=setup.battleMode,
                                                      battleTime=90)
        for player in setup.players:
            made.playerResults.add(charId=player.charId, charName=player.charName, level=1, team=player.team,
                                   sex=1, result=battle.WIN if player.team == winner_team else battle.LOST)
        return made

    def check(self, char_id, frame):
        battle = self.pb.battle
        return battle.msg_BattlePlayerActReq(propSkillOpt=battle.PlayerPropSkillOpt(
            charId=char_id, propSkillId=-1, uiPos=0, execFrame=frame, targetXpos=5, targetYpos=1))

    async def orders_to_leave(self, client):
        """The orders of the ticks the client hears up to a leave and the tick after it, at whose frame its
        battle takes the leave."""
        battle, ids = self.pb.battle, self.pb.ids
        relayed, left = [], False
        while True:
            got = await client.reply()
            left = left or got.msgId == ids.BATTLE_PLAYER_LEAVE_BRO
            if got.msgId == ids.BATTLE_ACTION:
                relayed += battle.msg_BattlePlayerActBro.FromString(got.msgBody).actionList
                if left:
                    return relayed

    async def result(self, client):
        """The result's lines the client hears, and the orders of the ticks it heard before it."""
        battle, ids = self.pb.battle, self.pb.ids
        relayed = []
        while (got := await client.reply()).msgId != ids.BATTLE_RESULT_BRO:
            if got.msgId == ids.BATTLE_ACTION:
                relayed += battle.msg_BattlePlayerActBro.FromString(got.msgBody).actionList
        lines = battle.msg_BattleResultBro.FromString(got.msgBody).playerResults
        return [(line.charId, line.result) for line in lines], relayed

    async def test_a_flood_of_orders_then_a_flee_still_pays_the_replays_winner(self):
        battle, ids = self.pb.battle, self.pb.ids
        with mock.patch.object(relayed_replay, "MOST_ORDERS", 40):
            (winner, loser), setup = await self.started("Flo", "Fen", self.pb.match.ONLINE_MODE)
            winner_id, loser_id = (p.charId for p in setup.players)
            # Harmless send-rate switches past the bound: only the loser's share of it is relayed.
            for rate in [100, 50] * 30:
                await loser.send(ids.BATTLE_ACTION, battle.msg_BattlePlayerActReq(
                    playerOpt=battle.PlayerOpt(charId=loser_id, sendtroopsRate=rate)))
            await loser.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
                charId=loser_id, reason=battle.LEAVE_FLEE))
            relayed = await self.orders_to_leave(winner)
            await winner.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, 1))
            lines, _ = await self.result(winner)
        self.assertEqual(lines, [(winner_id, battle.WIN), (loser_id, battle.LOST)])
        self.assertEqual(sum(1 for order in relayed if order.playerOpt.charId == loser_id), 20)

    async def stall(self, client, char_id):
        """A client that sends a state check at each checkpoint as its frames come and nothing else."""
        battle, ids = self.pb.battle, self.pb.ids
        frame = 0
        while True:
            tick = (await client.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).tickCount
            if (tick * 8) // 24 * 24 > frame:
                frame = (tick * 8) // 24 * 24
                await client.send(ids.BATTLE_ACTION, self.check(char_id, frame))

    async def test_a_player_who_only_sends_checks_and_never_reports_leaves_near_the_tick_bound(self):
        battle, ids = self.pb.battle, self.pb.ids
        with mock.patch.object(relayed_replay, "MOST_TICKS", 60):
            (winner, staller), setup = await self.started("Sta", "Sol", self.pb.match.ONLINE_MODE)
            winner_id, staller_id = (p.charId for p in setup.players)
            await winner.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, 1))
            # Never silent, the staller is still taken as leaving before the last tick kept.
            stalling = asyncio.create_task(self.stall(staller, staller_id))
            self.addCleanup(stalling.cancel)
            while (got := await winner.reply()).msgId != ids.BATTLE_PLAYER_LEAVE_BRO:
                if got.msgId == ids.BATTLE_ACTION:
                    tick = battle.msg_BattlePlayerActBro.FromString(got.msgBody).tickCount
                    self.assertLess(tick, 60, "the staller was kept in past the bound")
            lines, _ = await self.result(winner)
        self.assertEqual(lines, [(winner_id, battle.WIN), (staller_id, battle.LOST)])

    async def test_state_checks_past_what_the_ticks_let_a_client_reach_are_refused(self):
        battle, ids = self.pb.battle, self.pb.ids
        (ada, bo), setup = await self.started("Che", "Cal", self.pb.match.ONLINE_MODE)
        ada_id, bo_id = (p.charId for p in setup.players)
        # At the start no client is past frame 32: 24 is relayed, 48 and further (within the checks ahead) not.
        for frame in (24, 48, 24 * 200):
            await ada.send(ids.BATTLE_ACTION, self.check(ada_id, frame))
        await ada.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
            charId=ada_id, reason=battle.LEAVE_FLEE))
        relayed = await self.orders_to_leave(bo)
        await bo.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, 2))
        lines, _ = await self.result(bo)
        self.assertEqual([order.propSkillOpt.execFrame for order in relayed], [24])
        self.assertEqual(lines, [(ada_id, battle.LOST), (bo_id, battle.WIN)])

    async def test_an_elite_match_nobody_wins_by_its_count_down_is_team_twos_in_the_replay(self):
        battle, ids = self.pb.battle, self.pb.ids
        with mock.patch.object(relayed_replay, "ELITE_FIGHT_SECONDS", 2):
            (first, second), setup = await self.started("Eli", "Ema", self.pb.match.ELITE_MATCH_MODE)
            # The opening's 72 frames, 2 s of count-down and the time-over's 48 frames, in ticks of 7 or 8 frames.
            while (await first.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).tickCount < 40:
                pass
            for client in (first, second):
                await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, 2))
            lines, _ = await self.result(first)
            await self.result(second)
        self.assertEqual(lines, [(setup.players[0].charId, battle.LOST), (setup.players[1].charId, battle.WIN)])


if __name__ == "__main__":
    server_fixtures.main()
