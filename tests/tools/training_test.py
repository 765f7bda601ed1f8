"""The earn-gold mode's training attempts on the local server with its clock pinned: a few free ones a date, one
more bought at a time within the VIP allowance at a rising price, each won training battle taking one."""

import server_fixtures
from activity_server_test import JANUARY_1, DAY, ClockCase


class TrainingTest(ClockCase):
    more_options = ("--debug-requests", "--new-character-level", "10")  # the first difficulty's level

    async def record(self, client):
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        return char.trainingModeTimes, char.buyTrainingModeTimes, char.money

    async def buy(self, client):
        Res = self.pb.pve.msg_buyTrainingModeTimesRes
        reply = await client.ask(self.pb.ids.BUY_TRAINING_MODE_TIMES, None, Res)
        return reply.res, reply.trainingModeTimes

    async def train(self, client):
        battle = self.pb.battle
        reply = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.ROBOT_SPORTS, chapter=401, section=3), battle.msg_StartBattleRes)
        return reply.result == battle.msg_StartBattleRes.SUCCEED

    async def test_attempts_are_bought_within_the_allowance_and_taken_by_won_battles_of_the_date(self):
        Res = self.pb.pve.msg_buyTrainingModeTimesRes
        ann = await self.new_player("train_ann", "Ann")
        _, _, money = await self.record(ann)
        self.assertEqual(await self.record(ann), (3, 0, money))
        self.assertEqual(await self.buy(ann), (Res.OK, 4))
        self.assertEqual(await self.record(ann), (4, 1, money - 20))
        self.assertEqual((await self.buy(ann))[0], Res.EXCEED_BUY_TIMES_LIMIT, "VIP 0 buys one a day")
        self.assertEqual(await self.record(ann), (4, 1, money - 20), "a refusal changes nothing")

        # A lost battle takes no attempt, each won one takes one; the last attempt's win leaves no start.
        await self.fight_alone(ann, self.pb.battle.ROBOT_SPORTS, self.pb.battle.LOST, chapter=401, section=3)
        self.assertEqual((await self.record(ann))[:2], (4, 1))
        for left in (3, 2, 1, 0):
            await self.fight_alone(ann, self.pb.battle.ROBOT_SPORTS, chapter=401, section=3)
            self.assertEqual((await self.record(ann))[:2], (left, 1))
        self.assertFalse(await self.train(ann))

        # The next date of the server's clock starts again from the free attempts; without money none is bought.
        self.set_clock(JANUARY_1 + DAY)
        await ann.ask(self.pb.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=19))
        self.assertEqual(await self.record(ann), (3, 0, 19))
        self.assertEqual((await self.buy(ann))[0], Res.FAILED)
        self.assertEqual(await self.record(ann), (3, 0, 19))

    async def test_a_win_pays_the_sections_gold_tripled_and_a_loss_nothing_whatever_the_report_claims(self):
        battle, login = self.pb.battle, self.pb.login
        ann = await self.new_player("train_win", "Win")
        before = (await ann.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char
        paid = []
        for outcome in (battle.WIN, battle.LOST):
            _, result = await self.fight_alone(ann, battle.ROBOT_SPORTS, outcome, gold=99999, chapter=401, section=3)
            line = battle.msg_BattleResultBro.FromString(result.msgBody).playerResults[0]
            paid.append((line.gold, line.commonExp))
        self.assertEqual(paid, [(3 * 500, 10), (0, 0)])  # section 401-3: 500 gold and 10 experience
        after = (await ann.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char
        self.assertEqual((after.gold, after.curExp), (before.gold + 1500, before.curExp + 10))


    async def test_fifty_invented_training_wins_pay_nothing_and_leave_the_battle_to_its_record(self):
        battle, ids, login = self.pb.battle, self.pb.ids, self.pb.login
        bot = await self.new_player("train_bot", "Bot")
        started = await self.start_alone(bot, battle.ROBOT_SPORTS, chapter=401, section=3)
        before = (await bot.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char
        # Wins of 99,999 gold reported without the battle's record: unanswered, nothing paid.
        report = self.alone_report(bot, started, battle.ROBOT_SPORTS, gold=99999, chapter=401, section=3)
        for _ in range(50):
            await self.assert_unanswered(bot, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        after = (await bot.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char
        self.assertEqual((after.gold, after.curExp), (before.gold, before.curExp))
        # The battle is still open: its record's win pays the section's gold tripled, once.
        await self.send_recorded(bot, started.battleId, "training_won")
        result = await bot.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(battle.msg_BattleResultBro.FromString(result.msgBody).playerResults[0].gold, 3 * 500)
        self.assertEqual((await bot.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody, result.msgBody)

if __name__ == "__main__":
    server_fixtures.main()
