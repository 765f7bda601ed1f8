#!/usr/bin/python3
"""The local game server's VIP allowances, gold exchanges, action-power purchases and recovery.

Usage: game_server_exchange_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from activity_server_test import DAY, ClockCase
from server_fixtures import LocalServerCase
from game_server import chance
from game_server.handlers import exchange


class ExchangeTest(LocalServerCase, ClockCase):
    """A server whose clock a test moves; outside the contract: it reckons with the server's own tables."""

    def setUp(self):
        super().setUp()
        self.ids, self.exchange = self.pb.ids, self.pb.exchange
        self.now = self.start

    def advance(self, seconds):
        self.now += seconds
        self.set_clock(self.now)

    async def record(self, client):
        return (await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def test_the_vip_rows_give_level_0_its_allowances(self):
        client = await self.new_player("vip", "Vip")
        configs = await client.ask(self.ids.VIP_CONFIGS, None, self.pb.vip.msg_getVIPConfigs)
        level0 = next(row for row in configs.configs if row.level == 0)
        self.assertEqual((level0.extraExchangeGoldTimes, level0.extraBuyActionPowerTimes), exchange.allowances(0))

    async def test_gold_is_exchanged_for_the_days_prices_within_the_allowance(self):
        client = await self.new_player("changer", "Cha")
        Res = self.exchange.msg_exchangeGold
        before = await self.record(client)
        exchanges, _ = exchange.allowances()
        gold, money = before.gold, before.money
        for done in range(exchanges):
            reply = await client.ask(self.ids.EXCHANGE_GOLD, None, Res)
            self.assertEqual(reply.res, Res.OK, done)
            self.assertIn(reply.rate, [rate for rate, _ in exchange.GOLD_RATES])
            gold += reply.rate * exchange.gold_per_exchange(before.level, done)
            money -= exchange.gold_exchange_price(done + 1)
            pushed = await client.envelope()
            self.assertEqual(pushed.msgId, self.ids.UPDATE_FORTUNE)
            fortune = self.pb.login.msg_updateFortune.FromString(pushed.msgBody)
            self.assertEqual((fortune.gold, fortune.money), (gold, money))
        self.assertEqual(money, before.money - (10 + 10 + 15 + 15 + 20))
        self.assertEqual((await client.ask(self.ids.EXCHANGE_GOLD, None, Res)).res, Res.FAILED)
        after = await self.record(client)
        self.assertEqual((after.gold, after.money, after.exchangeGoldTimes), (gold, money, exchanges))

    async def test_action_power_is_bought_within_the_allowance_for_money_and_again_the_next_day(self):
        client = await self.new_player("buyer", "Buy")
        Res = self.exchange.msg_exchangeActionPower
        before = await self.record(client)
        _, purchases = exchange.allowances()
        power, money = before.actionPower, before.money
        for done in range(purchases):
            reply = await client.ask(self.ids.EXCHANGE_ACTION_POWER, None, Res)
            power += exchange.POWER_PER_PURCHASE
            money -= exchange.action_power_price(done + 1)
            self.assertEqual((reply.res, reply.actionPower), (Res.OK, power))
        self.assertEqual((await client.ask(self.ids.EXCHANGE_ACTION_POWER, None, Res)).res, Res.FAILED)
        after = await self.record(client)
        self.assertEqual((after.actionPower, after.money, after.exchangeActionPowerTimes), (power, money, purchases))

        # The next day's allowance; once money is short (spent on gold), nothing changes.
        self.advance(DAY)
        self.assertEqual((await client.ask(self.ids.EXCHANGE_ACTION_POWER, None, Res)).res, Res.OK)
        self.assertEqual((await self.record(client)).exchangeActionPowerTimes, 1)
        while (await self.record(client)).money >= exchange.action_power_price(2):
            await client.ask(self.ids.EXCHANGE_GOLD, None, self.exchange.msg_exchangeGold)
        short = await self.record(client)
        self.assertEqual((await client.ask(self.ids.EXCHANGE_ACTION_POWER, None, Res)).res, Res.LACK_MONEY)
        last = await self.record(client)
        self.assertEqual((last.actionPower, last.money, last.exchangeActionPowerTimes),
                         (short.actionPower, short.money, 1))

    async def test_action_power_comes_back_by_steps_since_the_last_recovery_up_to_its_cap(self):
        client = await self.new_player("rester", "Res")
        start = await self.record(client)
        self.assertEqual(start.lastRecoverActionPowerTime, 0)
        # The first request starts the clock; a request before a step is due recovers nothing.
        for wait in (0, exchange.RECOVERY_SECONDS - 1):
            self.advance(wait)
            await self.assert_unanswered(client, self.ids.RECOVER_ACTION_POWER)
        self.assertEqual((await self.record(client)).actionPower, start.actionPower)
        self.advance(1 + exchange.RECOVERY_SECONDS + 10)
        await client.send(self.ids.RECOVER_ACTION_POWER)
        pushed = await client.envelope()
        self.assertEqual(pushed.msgId, self.ids.UPDATE_ACTION_POWER)
        self.assertEqual(self.pb.login.msg_updateActionPower.FromString(pushed.msgBody).actionPower,
                         start.actionPower + 2 * exchange.RECOVERY_STEP)
        # The clock keeps its phase: the 10 s past the second step count towards the third.
        record = await self.record(client)
        self.assertEqual(self.now - record.lastRecoverActionPowerTime, 10)
        self.advance(100 * exchange.RECOVERY_SECONDS)
        await client.send(self.ids.RECOVER_ACTION_POWER)
        self.assertEqual((await client.envelope()).msgId, self.ids.UPDATE_ACTION_POWER)
        self.assertEqual((await self.record(client)).actionPower, exchange.RECOVERY_CAP)



class SeededExchangeTest(LocalServerCase, ClockCase):
    """A server started with --draw-seed: its exchange rates come from its generator of that seed."""

    SEED = 2  # its first rates are 5 and 2, then 1s
    more_options = ("--draw-seed", str(SEED))

    async def test_the_rates_follow_the_seeded_generator(self):
        client = await self.new_player("seeded", "See")
        ids, Res = self.pb.ids, self.pb.exchange.msg_exchangeGold
        exchanges, _ = exchange.allowances()
        chance.seed(self.SEED)
        rates, weights = zip(*exchange.GOLD_RATES)
        expected = [chance.pick(rates, weights) for _ in range(exchanges)]
        given = []
        for _ in range(exchanges):
            reply = await client.ask(ids.EXCHANGE_GOLD, None, Res)
            self.assertEqual(reply.res, Res.OK)
            given.append(reply.rate)
            self.assertEqual((await client.envelope()).msgId, ids.UPDATE_FORTUNE)
        self.assertEqual(given, expected)
        self.assertNotEqual(set(given), {1})


if __name__ == "__main__":
    server_fixtures.main()
