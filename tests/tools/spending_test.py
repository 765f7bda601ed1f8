#!/usr/bin/python3
"""What a player buys with money and gold, asked of any server: the mall, the card draws and the exchanges.

Each purchase is charged with what it gives; one the player cannot pay for,
or that names goods, counts or items the server does not hold for him, is
refused and moves nothing.

Usage: spending_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase

DAILY_SUPPLY, SCOUT_CAP, FIELD_COAT, DRILL_MANUAL = 401002, 101001, 103001, 200101
BROKEN_SPEAR, DUSK_SKY = 401101, 105001
# The mall's money prices: the daily supply's, the scout cap's (discounted) and the field coat's.
SUPPLY_PRICE, CAP_PRICE, COAT_PRICE = 10, 160, 300
# What a permanent purchase names as its validity.
PERMANENT = 4


class SpendingCase(ServerCase):
    server_options = ("--debug-requests", "--new-character-passes", "1")

    def setUp(self):
        super().setUp()
        self.ids, self.goods = self.pb.ids, self.pb.goods

    async def set_money(self, client, money):
        await client.ask(self.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=money))


class MallTest(SpendingCase):
    def buy(self, template_id, count=1, renew_type=PERMANENT):
        return self.goods.msg_buyGoodsReq(templateId=template_id, renewType=renew_type, count=count)

    async def test_a_purchase_is_charged_given_and_recorded_and_one_it_cannot_be_moves_nothing(self):
        client = await self.new_player("mall_buyer", "Buyer")
        await self.set_money(client, 2 * SUPPLY_PRICE - 1)
        Res = self.goods.msg_buyGoodsRes
        failed = (Res, "res", Res.FAILED)
        await self.assert_refusals_change_nothing(client, [
            ("money short", self.ids.BUY_GOODS, self.buy(DAILY_SUPPLY, 2), (Res, "res", Res.LACK_MONEY)),
            ("unknown goods", self.ids.BUY_GOODS, self.buy(999999), failed),
            ("goods the mall does not sell", self.ids.BUY_GOODS, self.buy(DRILL_MANUAL), failed),
            ("no pieces", self.ids.BUY_GOODS, self.buy(DAILY_SUPPLY, 0), failed),
            ("past the day's limit", self.ids.BUY_GOODS, self.buy(DAILY_SUPPLY, 4), failed),
            ("a validity the goods do not have", self.ids.BUY_GOODS, self.buy(DAILY_SUPPLY, 1, 1), failed),
            ("several time-limited goods", self.ids.BUY_GOODS, self.buy(SCOUT_CAP, 2, 1), failed),
        ])
        self.assertEqual((await client.ask(self.ids.BUY_GOODS, self.buy(DAILY_SUPPLY), Res)).res, Res.OK)
        await client.reply(self.ids.BUY_GOODS_RECORDS)  # pushed after each purchase
        gold, money, _, bag = await self.holdings(client)
        self.assertEqual((money, bag[DAILY_SUPPLY][1]), (SUPPLY_PRICE - 1, 1))
        records = await client.ask(self.ids.BUY_GOODS_RECORDS, None, self.goods.msg_buyGoodsRecords)
        self.assertEqual([(r.templateId, r.count) for r in records.records], [(DAILY_SUPPLY, 1)])

    async def test_renewals_try_ons_and_the_rubbish_sale_charge_what_they_give(self):
        client = await self.new_player("mall_renewer", "Renewer")
        other = await self.new_player("mall_other", "Other")
        await self.give(client, SCOUT_CAP, 1)
        await self.give(client, BROKEN_SPEAR, 5)
        cap = (await self.bag(client))[SCOUT_CAP][0]
        Renew, Try = self.goods.msg_renewItemRes, self.goods.msg_tryFashions
        renew, try_on = self.goods.msg_renewItemReq, self.goods.msg_tryFashions
        await self.set_money(client, CAP_PRICE - 1)
        await self.set_money(other, CAP_PRICE)
        nothing_tried = (Try, "templateIds", [])
        await self.assert_refusals_change_nothing(client, [
            ("a renewal short of money", self.ids.RENEW_ITEM, renew(itemId=cap, renewType=1),
             (Renew, "res", Renew.LACK_MONEY)),
            ("an invented item", self.ids.RENEW_ITEM, renew(itemId="x1", renewType=1), (Renew, "res", Renew.FAILED)),
            ("try-ons short of money", self.ids.TRY_FASHIONS, try_on(templateIds=[SCOUT_CAP, FIELD_COAT]),
             nothing_tried),
            ("two of a kind", self.ids.TRY_FASHIONS, try_on(templateIds=[SCOUT_CAP, SCOUT_CAP]), nothing_tried),
            ("a fashion not on sale", self.ids.TRY_FASHIONS, try_on(templateIds=[DUSK_SKY]), nothing_tried),
        ])
        await self.assert_refusals_change_nothing(other, [
            ("another's item", self.ids.RENEW_ITEM, renew(itemId=cap, renewType=1), (Renew, "res", Renew.FAILED))])

        await self.set_money(client, CAP_PRICE + CAP_PRICE + COAT_PRICE)
        renewed = await client.ask(self.ids.RENEW_ITEM, renew(itemId=cap, renewType=1), Renew)
        self.assertEqual((renewed.res, renewed.validDays), (Renew.OK, 7))
        tried = await client.ask(self.ids.TRY_FASHIONS, try_on(templateIds=[SCOUT_CAP, FIELD_COAT]), Try)
        self.assertEqual(list(tried.templateIds), [SCOUT_CAP, FIELD_COAT])
        gold, money, _, bag = await self.holdings(client)
        self.assertEqual((money, bag[SCOUT_CAP][1], bag[FIELD_COAT][1]), (0, 2, 1))

        # The rubbish sells once: a second sale finds none.
        for _ in range(2):
            self.assertEqual((await client.ask(self.ids.SELL_RUBBISH)).msgId, self.ids.SELL_RUBBISH)
        after, _, _, bag = await self.holdings(client)
        self.assertEqual((after, BROKEN_SPEAR in bag), (gold + 5 * 2, False))


class DrawCardTest(SpendingCase):
    async def draw(self, client, request):
        """The draw's reply, and the draw record pushed after one that is given."""
        drawn = await client.ask(self.ids.DRAW_CARD, request, self.pb.draw_card.msg_drawCardRes)
        if drawn.res == drawn.OK:
            await client.reply(self.ids.GET_DRAW_CARD_RECORD)
        return drawn

    async def test_a_free_draw_is_given_once_and_a_paid_one_costs_its_price(self):
        client = await self.new_player("drawer", "Drawer")
        draw, Res = self.pb.draw_card.msg_drawCardReq, self.pb.draw_card.msg_drawCardRes
        normal, advanced = 1, 2
        gold, money, _, _ = await self.holdings(client)
        for mode in (normal, advanced):
            self.assertEqual((await self.draw(client, draw(drawType=mode))).res, Res.OK,
                             "the first draw of each box is free")
        self.assertEqual((await self.holdings(client))[:2], (gold, money))
        record = await client.ask(self.ids.GET_DRAW_CARD_RECORD, None, self.pb.draw_card.DrawCardRecord)
        self.assertGreater(record.lastFreeTimeNormalMode, 0)

        # Paid now: 10000 gold and 288 money, more than a new character holds.
        failed = (Res, "res", Res.FAILED)
        await self.assert_refusals_change_nothing(client, [
            ("a second normal draw", self.ids.DRAW_CARD, draw(drawType=normal), failed),
            ("ten normal draws", self.ids.DRAW_CARD, draw(drawType=normal, tenTimes=True), failed),
            ("a second general box", self.ids.DRAW_CARD, draw(drawType=advanced), failed),
        ])
        await self.set_gold(client, 10000)
        drawn = await self.draw(client, draw(drawType=normal))
        self.assertEqual((drawn.res, len(drawn.items)), (Res.OK, 1))
        self.assertEqual((await self.holdings(client))[0], 0)


class ExchangeTest(SpendingCase):
    async def test_exchanges_and_action_power_cost_money_and_are_refused_without_it(self):
        client = await self.new_player("changer", "Changer")
        exchange = self.pb.exchange
        Gold, Power = exchange.msg_exchangeGold, exchange.msg_exchangeActionPower
        await self.set_money(client, 9)
        await self.assert_refusals_change_nothing(client, [
            ("gold for 9 of its 10 money", self.ids.EXCHANGE_GOLD, None, (Gold, "res", Gold.LACK_MONEY)),
            ("action power for 9 of its 25 money", self.ids.EXCHANGE_ACTION_POWER, None,
             (Power, "res", Power.LACK_MONEY)),
        ])
        await self.set_money(client, 10 + 25)
        gold, _, power, _ = await self.holdings(client)
        level = (await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.level
        changed = await client.ask(self.ids.EXCHANGE_GOLD, None, Gold)
        bought = await client.ask(self.ids.EXCHANGE_ACTION_POWER, None, Power)
        self.assertEqual((changed.res, bought.res, bought.actionPower), (Gold.OK, Power.OK, power + 60))
        after = await self.holdings(client)
        self.assertEqual(after[:3], (gold + changed.rate * (10100 + 250 * level), 0, power + 60))

    async def test_action_power_comes_back_with_the_time_passed_once(self):
        self.set_clock(1798761600)
        client = await self.new_player("recoverer", "Rec")
        power = (await self.holdings(client))[2]
        # The first request starts the recovery's clock; ten minutes later two steps of 5 come back, once.
        self.assertIsNone(await self.reply_to(client, self.ids.RECOVER_ACTION_POWER))
        await self.let_time_pass(600 - 1)
        for _ in range(2):
            self.assertIsNone(await self.reply_to(client, self.ids.RECOVER_ACTION_POWER))
            self.assertEqual((await self.holdings(client))[2], power + 10)


if __name__ == "__main__":
    server_fixtures.main()
