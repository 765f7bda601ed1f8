#!/usr/bin/python3
"""The local game server's shop: the mall's purchases and limits, sales and card splits, recharges and card draws.

Usage: game_server_shop_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import json
import time
from unittest import mock

import server_fixtures
from game_server import chance, clock, inventory
from game_server.handlers import draw_card, exchange, generals, goods, mall, recharge
from in_process_fixtures import InProcessCase

DAILY_SUPPLY, SCOUT_CAP, FIELD_COAT = 401002, 101001, 103001
DRILL_MANUAL, SCOUT_CARD, SOUL = 200101, 501001, 502001
SABLE, SABLE_SOULS = 2107, 502107
VIP_1_BAG, LEVEL_5_BAG, BROKEN_SPEAR, DUSK_SKY = 401001, 401003, 401101, 105001


class ShopTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.server.options.debug_requests = True  # the players' money and goods are set by the server's debug requests
        self.server.options.new_character_passes = 1  # the general box opens once a story section is passed
        self.ids, self.goods = self.pb.ids, self.pb.goods
        self.now = time.time()
        pinned = mock.patch.object(clock, "now", lambda: int(self.now))
        pinned.start()
        self.addCleanup(pinned.stop)

    async def record(self, client):
        return (await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def new_player(self, username, name, gender=1):
        client = await super().new_player(username, name, gender)
        client.number = self.server.sessions.numbers()[-1]  # the newest character
        return client

    def bag(self, client):
        return {template: count for _, template, count in inventory.items(self.server.store.db, client.number)}

    async def buy(self, client, template_id, count, renew_type=4):
        Res = self.goods.msg_buyGoodsRes
        request = self.goods.msg_buyGoodsReq(templateId=template_id, renewType=renew_type, count=count)
        res = (await client.ask(self.ids.BUY_GOODS, request, Res)).res
        if res == Res.OK:
            pushed = (await client.reply(self.ids.BUY_GOODS_RECORDS)).msgBody
            client.records = {r.templateId: r.count for r in self.goods.msg_buyGoodsRecords.FromString(pushed).records}
        return res

    async def test_a_purchase_within_its_limit_is_charged_given_and_recorded_and_one_past_it_changes_nothing(self):
        client = await self.new_player("buyer", "Buy")
        Res = self.goods.msg_buyGoodsRes
        money = (await self.record(client)).money
        self.assertEqual(await self.buy(client, DAILY_SUPPLY, 2), Res.OK)
        self.assertEqual(client.records, {DAILY_SUPPLY: 2})
        price = mall.discounted(20, 50)
        self.assertEqual((await self.record(client)).money, money - 2 * price)
        self.assertEqual(self.bag(client), {DAILY_SUPPLY: 2})

        # Three a day: two more is past it, one is within; the next day counts again.
        self.assertEqual(await self.buy(client, DAILY_SUPPLY, 2), Res.FAILED)
        self.assertEqual(await self.buy(client, DAILY_SUPPLY, 1), Res.OK)
        self.assertEqual(await self.buy(client, DAILY_SUPPLY, 1), Res.FAILED)
        self.assertEqual((await self.record(client)).money, money - 3 * price)
        self.assertEqual(self.bag(client), {DAILY_SUPPLY: 3})
        self.now += 86400
        self.assertEqual(await self.buy(client, DAILY_SUPPLY, 1), Res.OK)
        self.assertEqual(client.records, {DAILY_SUPPLY: 1})

        # A validity the goods do not allow, several of time-limited goods, unknown goods, money short.
        cases = [(SCOUT_CAP, 1, 4, Res.LACK_MONEY), (SCOUT_CAP, 2, 1, Res.FAILED), (DAILY_SUPPLY, 1, 1, Res.FAILED),
                 (DAILY_SUPPLY, 0, 4, Res.FAILED), (999999, 1, 4, Res.FAILED), (DRILL_MANUAL, 1, 4, Res.FAILED)]
        before = await self.record(client)
        for template_id, count, renew_type, res in cases:
            self.assertEqual(await self.buy(client, template_id, count, renew_type), res, template_id)
        self.assertEqual((await self.record(client)).money, before.money)
        self.assertEqual(self.bag(client), {DAILY_SUPPLY: 4})

    async def test_goods_for_the_other_gender_are_sold_to_nobody_of_it(self):
        Res, Try = self.goods.msg_buyGoodsRes, self.goods.msg_tryFashions
        girl, boy = await self.new_player("girl", "Gia", gender=2), await self.new_player("boy", "Ben")
        for client in (girl, boy):
            await self.set_money(client, 1000)
        # The field coat is a boy's: the mall never offers it to her, and a request naming it buys nothing.
        self.assertEqual(await self.buy(girl, FIELD_COAT, 1), Res.FAILED)
        tried = await girl.ask(self.ids.TRY_FASHIONS, Try(templateIds=[FIELD_COAT]), Try)
        self.assertEqual(list(tried.templateIds), [])
        self.assertEqual(((await self.record(girl)).money, self.bag(girl)), (1000, {}))
        self.assertEqual(await self.buy(boy, FIELD_COAT, 1), Res.OK)
        self.assertEqual(self.bag(boy), {FIELD_COAT: 1})

    async def test_open_orders_are_bounded_and_a_confirmed_one_makes_room(self):
        client = await self.new_player("orders", "Ord")
        Res = self.pb.recharge.msg_rechargeRes
        replies = []
        for product in ["1"] * (recharge.MAX_OPEN_ORDERS - 1) + ["monthCardVip", "2", "permanentVip"]:
            replies.append(await client.ask(self.ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId=product),
                                            Res))
        self.assertEqual([r.res for r in replies], [Res.OK] * recharge.MAX_OPEN_ORDERS + [Res.FAILED] * 2)
        self.assertTrue(recharge.confirm(self.server, replies[0].orderId))
        await client.reply(self.ids.RECHARGE_OK)
        again = await client.ask(self.ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId="2"), Res)
        self.assertEqual(again.res, Res.OK)

    async def test_a_recharge_credits_nothing_until_confirmed_then_once_with_its_bonus_and_vip_allowance(self):
        client = await self.new_player("payer", "Pay")
        recharge_ = self.pb.recharge
        money = (await self.record(client)).money
        reply = await client.ask(self.ids.RECHARGE, recharge_.msg_rechargeReq(productId="1"), recharge_.msg_rechargeRes)
        self.assertEqual((reply.res, reply.productId), (recharge_.msg_rechargeRes.OK, "1"))
        self.assertEqual((await self.record(client)).money, money)

        self.assertTrue(recharge.confirm(self.server, reply.orderId))
        self.assertFalse(recharge.confirm(self.server, reply.orderId))
        ok = recharge_.msg_rechargeOk.FromString((await client.reply(self.ids.RECHARGE_OK)).msgBody)
        self.assertEqual((ok.coins, ok.firstRechargeLevel), (60 + 60, 1))
        self.assertEqual((await self.record(client)).money, money + 120)
        first = await client.ask(self.ids.FIRST_RECHARGE_PRIZE_GAIN_RECORD, None,
                                 recharge_.msg_firstRechargePrizeGainRecord)
        self.assertEqual((first.level1, first.level2), (True, False))

        # The second recharge of the level has the regular bonus and reaches VIP 1 (100 recharged).
        again = await client.ask(self.ids.RECHARGE, recharge_.msg_rechargeReq(productId="1"),
                                 recharge_.msg_rechargeRes)
        self.assertTrue(recharge.confirm(self.server, again.orderId))
        ok = recharge_.msg_rechargeOk.FromString((await client.reply(self.ids.RECHARGE_OK)).msgBody)
        self.assertEqual((ok.coins, ok.HasField("firstRechargeLevel")), (66, False))
        vip = self.pb.vip.msg_updateVipLevel.FromString((await client.reply(self.ids.UPDATE_VIP_LEVEL)).msgBody)
        self.assertEqual(vip.vipLevel, 1)
        mails = self.pb.activity.msg_getPrizeMailListRes.FromString(
            (await client.reply(self.ids.GET_PRIZE_MAIL_LIST)).msgBody)
        self.assertEqual([mail.prizeId for mail in mails.mailList], [1001], "VIP 1's gift mail")
        self.assertEqual((await self.record(client)).vipLevel, 1)

        # VIP 1 exchanges gold more often than level 0.
        Res = self.pb.exchange.msg_exchangeGold
        allowed = exchange.allowances(1)[0]
        self.assertGreater(allowed, exchange.allowances(0)[0])
        for done in range(allowed):
            self.assertEqual((await client.ask(self.ids.EXCHANGE_GOLD, None, Res)).res, Res.OK, done)
        self.assertEqual((await client.ask(self.ids.EXCHANGE_GOLD, None, Res)).res, Res.FAILED)

        refused = [recharge_.msg_rechargeReq(productId=p) for p in ("99", "", "-1", "1x")]
        for request in refused:
            self.assertEqual((await client.ask(self.ids.RECHARGE, request, recharge_.msg_rechargeRes)).res,
                             recharge_.msg_rechargeRes.FAILED, request.productId)
        self.assertFalse(recharge.confirm(self.server, "r999"))

    async def draw(self, client, mode, ten=False):
        draw_ = self.pb.draw_card
        request = draw_.msg_drawCardReq(drawType=mode, tenTimes=ten)
        drawn = await client.ask(self.ids.DRAW_CARD, request, draw_.msg_drawCardRes)
        if drawn.res == draw_.msg_drawCardRes.OK:
            client.record = draw_.DrawCardRecord.FromString((await client.reply(self.ids.GET_DRAW_CARD_RECORD)).msgBody)
        return drawn

    def pick(self, template_id):
        """The server's generator picks the pool's row of the template."""
        def choices(rows, weights):
            return [next(row for row in rows if row[0] == template_id)]
        patch = mock.patch.object(chance, "generator", mock.Mock(choices=choices))
        patch.start()
        self.addCleanup(patch.stop)

    async def test_free_draws_follow_their_timers_and_paid_ones_their_prices(self):
        client = await self.new_player("drawer", "Dra")
        OK, FAILED = self.pb.draw_card.msg_drawCardRes.OK, self.pb.draw_card.msg_drawCardRes.FAILED
        self.pick(DRILL_MANUAL)
        gold = (await self.record(client)).gold
        drawn = await self.draw(client, draw_card.NORMAL)
        self.assertEqual((drawn.res, [(i.templateId, i.count) for i in drawn.items]), (OK, [(DRILL_MANUAL, 1)]))
        record = client.record
        self.assertEqual((record.lastFreeTimeNormalMode, record.todayFreeTimesNormalMode), (int(self.now), 1))

        # Before the timer the draw costs 10000 gold, which a new character lacks; after it, free again.
        self.now += draw_card.FREE_NORMAL_WAIT - 1
        self.assertEqual((await self.draw(client, draw_card.NORMAL)).res, FAILED)
        self.now += 1
        self.assertEqual((await self.draw(client, draw_card.NORMAL)).res, OK)
        self.assertEqual((await self.draw(client, draw_card.NORMAL, ten=True)).res, FAILED)
        self.assertEqual((await self.record(client)).gold, gold)
        self.assertEqual(self.bag(client), {DRILL_MANUAL: 2})

        # The general box's first one-draw is free, the next within 48 hours costs 288 money.
        self.pick(SCOUT_CARD)
        self.assertEqual((await self.draw(client, draw_card.ADVANCED)).res, OK)
        self.assertEqual((await self.draw(client, draw_card.ADVANCED)).res, FAILED)
        self.assertEqual(self.bag(client), {DRILL_MANUAL: 2, SCOUT_CARD: 10})

    async def test_a_draw_of_a_generals_souls_activates_the_general_the_character_lacks_and_says_so(self):
        client = await self.new_player("souls", "Sou")
        ids, general = self.ids, self.pb.general
        souls, count = next((t, c) for t, c, _ in draw_card.pool(draw_card.ADVANCED) if t == SABLE_SOULS)

        async def draw_souls():
            """The souls drawn, then the generals held, and the activations pushed in between."""
            self.pick(SABLE_SOULS)
            client.pushes.clear()
            self.assertEqual((await self.draw(client, draw_card.ADVANCED)).res, self.pb.draw_card.msg_drawCardRes.OK)
            held = (await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals
            pushed = [general.msg_activationGeneralRes.FromString(push.msgBody) for push in client.pushes
                      if push.msgId == ids.ACTIVATION_GENERAL]
            return sorted(g.templateId for g in held), [
                (p.res, p.activatedByDrawCard, [g.templateId for g in p.newGeneral]) for p in pushed]

        held, pushed = await draw_souls()
        self.assertEqual((count, SABLE in held), (10, True))
        self.assertEqual(pushed, [(general.msg_activationGeneralRes.OK, True, [SABLE])])
        self.assertNotIn(souls, self.bag(client), "the souls went into the general")
        self.assertIn(ids.GET_EQUIP_LIST, [push.msgId for push in client.pushes], "with its pieces")
        # The general held, the next free draw's souls stay in the bag and nothing is activated; the draw's
        # activation names the general with its held record, which the client notes as not newly gained.
        self.now += draw_card.FREE_ADVANCED_WAIT
        self.assertEqual(await draw_souls(), (held, [(general.msg_activationGeneralRes.OK, True, [SABLE])]))
        self.assertEqual(self.bag(client)[souls], count)

    async def test_a_starting_general_a_draw_activated_first_is_not_given_again(self):
        # A pool of the starting general's souls, drawn before the character's first request of the generals.
        pool = mock.patch.dict(draw_card.POOLS, {draw_card.ADVANCED: [(SOUL, 10, 1)]})
        pool.start()
        self.addCleanup(pool.stop)
        client = await self.new_player("early", "Ear")
        self.pick(SOUL)
        await self.draw(client, draw_card.ADVANCED)
        held = (await client.ask(self.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals
        self.assertEqual([g.templateId for g in held], list(generals.STARTING_GENERALS))
        self.assertNotIn(SOUL, self.bag(client), "the souls went into the general")

    async def test_the_general_box_refuses_draws_until_a_story_section_is_passed(self):
        self.server.options.new_character_passes = 0
        client = await self.new_player("locked", "Loc")
        FAILED = self.pb.draw_card.msg_drawCardRes.FAILED
        await self.set_money(client, 2680)
        for ten in (False, True):
            self.assertEqual((await self.draw(client, draw_card.ADVANCED, ten)).res, FAILED, ten)
        self.assertEqual((await self.record(client)).money, 2680)
        self.assertEqual(self.bag(client), {})
        record = await client.ask(self.ids.GET_DRAW_CARD_RECORD, None, self.pb.draw_card.DrawCardRecord)
        self.assertEqual(record.lastFreeTimeAdvancedMode, 0, "the free draw not spent")

    def test_strengthen_crits_and_random_gift_bags_follow_the_seeded_generator(self):
        prizes = [{"templateId": DRILL_MANUAL + k, "count": 1} for k in range(6)]
        bag = {"Property1": goods.RANDOM_GIFT, "Data": json.dumps([{"N": 2, "prize": prizes}])}
        self.addCleanup(setattr, chance, "generator", chance.generator)

        def draws():
            chance.seed(11)
            crits = [self.server.draw_strengthen_crit(0.5) for _ in range(24)]
            return crits, [goods.gift_contents(bag) for _ in range(6)]

        crits, gifts = draws()
        self.assertEqual(draws(), (crits, gifts))
        self.assertEqual(set(crits), {True, False})
        self.assertTrue(all(len(gift) == 2 and gift[0] != gift[1] for gift in gifts), gifts)
        self.assertGreater(len({str(gift) for gift in gifts}), 1, "the bags differ from one opening to the next")

    async def test_a_sale_pays_gold_and_a_card_split_gives_souls_for_what_the_bag_holds(self):
        client = await self.new_player("seller", "Sel")
        Res = self.goods.msg_sellItemRes
        self.pick(DRILL_MANUAL)
        await self.draw(client, draw_card.NORMAL)
        self.pick(SCOUT_CARD)
        await self.draw(client, draw_card.ADVANCED)
        items = {template: inventory.item_id(item)
                 for item, template, _ in inventory.items(self.server.store.db, client.number)}
        gold = (await self.record(client)).gold

        def sell(item_id, count):
            return client.ask(self.ids.SELL_ITEM, self.goods.msg_sellItemReq(itemId=item_id, count=count), Res)

        self.assertEqual((await sell(items[DRILL_MANUAL], 2)).res, Res.FAILED)
        self.assertEqual((await sell(items[DRILL_MANUAL], 1)).res, Res.OK)
        self.assertEqual((await self.record(client)).gold, gold + 50 // 10)
        split = await sell(items[SCOUT_CARD], 4)
        self.assertEqual((split.res, split.sellGeneralCardOk), (Res.OK, True))
        self.assertEqual(self.bag(client), {SCOUT_CARD: 6, SOUL: 4 * mall.SOULS_PER_CARD[3]})

        other = await self.new_player("other", "Oth")
        refused = [(items[SCOUT_CARD], 0), (items[SCOUT_CARD], -1), ("g", 1), ("x1", 1), ("g99999", 1)]
        for item_id, count in refused:
            self.assertEqual((await sell(item_id, count)).res, Res.FAILED, item_id)
        taken = await other.ask(self.ids.SELL_ITEM, self.goods.msg_sellItemReq(itemId=items[SCOUT_CARD], count=1), Res)
        self.assertEqual(taken.res, Res.FAILED)
        self.assertEqual(self.bag(client)[SCOUT_CARD], 6)

    async def set_money(self, client, money):
        """The character's money set by the server's debug request."""
        await client.ask(self.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=money))

    async def test_a_renewal_charges_the_money_price_and_extends_an_owned_time_limited_item_or_changes_nothing(self):
        client = await self.new_player("renewer", "Ren")
        other = await self.new_player("bystander", "Bys")
        Res = self.goods.msg_renewItemRes
        for template_id in (SCOUT_CAP, DAILY_SUPPLY):
            await client.ask(self.ids.DEBUG_CREATE_GOODS, self.goods.msg_debugCreateGoods(templateId=template_id,
                                                                                         count=1))
        items = {template: inventory.item_id(item) for item, template, _ in
                 inventory.items(self.server.store.db, client.number)}
        cap, price = items[SCOUT_CAP], mall.discounted(200, 80)

        async def renew(item_id, renew_type, who=client):
            request = self.goods.msg_renewItemReq(itemId=item_id, renewType=renew_type)
            return await who.ask(self.ids.RENEW_ITEM, request, Res)

        async def money():
            return (await self.record(client)).money

        # Seven days, then thirty more from the same start; money short changes nothing.
        await self.set_money(client, 2 * price)
        seven = await renew(cap, 1)
        self.assertEqual((seven.res, seven.itemId, seven.validDays), (Res.OK, cap, 7))
        thirty = await renew(cap, 2)
        self.assertEqual((thirty.res, thirty.validDays, thirty.beginDate), (Res.OK, 37, seven.beginDate))
        self.assertEqual(await money(), 0)
        self.assertEqual((await renew(cap, 1)).res, Res.LACK_MONEY)
        self.assertEqual(await money(), 0)

        # Someone else's item, unknown ids, permanent-only goods and no validity are refused, free of charge.
        await self.set_money(client, 2 * price)
        refused = [(cap, 1, other), ("x1", 1, client), ("g99999", 1, client), (items[DAILY_SUPPLY], 4, client),
                   (cap, 0, client)]
        for item_id, renew_type, who in refused:
            self.assertEqual((await renew(item_id, renew_type, who)).res, Res.FAILED, (item_id, renew_type))
        self.assertEqual(await money(), 2 * price)

        # Made permanent, the item has nothing left to renew.
        permanent = await renew(cap, 4)
        self.assertEqual((permanent.res, permanent.HasField("validDays")), (Res.OK, False))
        self.assertEqual((await renew(cap, 1)).res, Res.FAILED)
        self.assertEqual(await money(), price)
        self.assertEqual(self.bag(client), {SCOUT_CAP: 1, DAILY_SUPPLY: 1})

    async def test_a_vip_gift_bag_is_sold_once_from_its_vip_level_on(self):
        client = await self.new_player("vip", "Vip")
        Res = self.goods.msg_buyGoodsRes
        self.assertEqual(await self.buy(client, VIP_1_BAG, 1), Res.FAILED)  # VIP 0
        self.assertEqual(self.bag(client), {})
        for _ in range(2):  # 120 recharged: VIP 1
            order = await client.ask(self.ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId="1"),
                                     self.pb.recharge.msg_rechargeRes)
            self.assertTrue(recharge.confirm(self.server, order.orderId))
            await client.reply(self.ids.RECHARGE_OK)
        await client.reply(self.ids.UPDATE_VIP_LEVEL)
        await client.reply(self.ids.GET_PRIZE_MAIL_LIST)  # VIP 1's gift mail
        # Once even where the table sets no limit of purchases: two in one purchase are refused.
        shipped = mall.templates()
        shipped[VIP_1_BAG] = dict(shipped[VIP_1_BAG], BuyLimitType=mall.NO_LIMIT)
        unlimited = mock.patch.object(mall, "templates", lambda: shipped)
        unlimited.start()
        self.addCleanup(unlimited.stop)
        money = (await self.record(client)).money
        self.assertEqual(await self.buy(client, VIP_1_BAG, 2), Res.FAILED, "two at once are more than once")
        self.assertEqual(((await self.record(client)).money, self.bag(client)), (money, {}))
        self.assertEqual(await self.buy(client, VIP_1_BAG, 1), Res.OK)
        self.assertEqual(await self.buy(client, VIP_1_BAG, 1), Res.FAILED)
        self.assertEqual(self.bag(client), {VIP_1_BAG: 1})

    async def test_a_level_gift_bag_is_sold_from_its_character_level_on(self):
        Res = self.goods.msg_buyGoodsRes
        self.server.options.new_character_level = 4
        low = await self.new_player("low", "Low")
        money = (await self.record(low)).money
        self.assertEqual(await self.buy(low, LEVEL_5_BAG, 1), Res.FAILED)
        self.assertEqual(((await self.record(low)).money, self.bag(low)), (money, {}))
        self.server.options.new_character_level = 5
        reached = await self.new_player("reached", "Reached")
        self.assertEqual(await self.buy(reached, LEVEL_5_BAG, 1), Res.OK)
        self.assertEqual(self.bag(reached), {LEVEL_5_BAG: 1})

    async def test_every_gift_bag_the_mall_sells_opens_once_bought(self):
        sold = [t for t in mall.templates().values() if t["SecondTypeId"] == goods.GIFT_BAG
                and (t["SaleType"] & mall.MONEY_AREA or t["Property1"] == mall.VIP_GIFT)]
        self.assertLessEqual({DAILY_SUPPLY, LEVEL_5_BAG, VIP_1_BAG}, {t["TemplateId"] for t in sold})
        self.server.options.new_character_level = max(t["Property2"] for t in sold)
        client = await self.new_player("opener", "Ope")
        # The 680 money of the third tier make VIP 2, past every VIP bag's level.
        order = await client.ask(self.ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId="3"),
                                 self.pb.recharge.msg_rechargeRes)
        self.assertTrue(recharge.confirm(self.server, order.orderId))
        while (await client.reply()).msgId != self.ids.GET_PRIZE_MAIL_LIST:
            pass  # the recharge's pushes, up to the VIP level's mail
        self.assertGreaterEqual(exchange.vip_level(self.server.store.db, client.number),
                                max(t["Property3"] for t in sold))
        await self.set_money(client, 10000)
        Use = self.goods.msg_useItemRes
        for template in sold:
            template_id = template["TemplateId"]
            self.assertEqual(await self.buy(client, template_id, 1), self.goods.msg_buyGoodsRes.OK, template_id)
            item = next(item for item, held, _ in inventory.items(self.server.store.db, client.number)
                        if held == template_id)
            used = await client.ask(self.ids.USE_ITEM, self.goods.msg_useItemReq(itemId=inventory.item_id(item)), Use)
            self.assertEqual(used.res, Use.OK, template_id)
            self.assertTrue(used.gold or used.money or used.bagItems, template_id)
            self.assertNotIn(template_id, self.bag(client), "opened")

    async def test_the_rubbish_sale_sells_every_rubbish_piece_not_in_use_for_a_tenth_of_its_gold_price(self):
        client = await self.new_player("tidy", "Tid")
        for template_id, count in ((BROKEN_SPEAR, 5), (DRILL_MANUAL, 1)):
            await client.ask(self.ids.DEBUG_CREATE_GOODS,
                             self.goods.msg_debugCreateGoods(templateId=template_id, count=count))
        gold = (await self.record(client)).gold
        reply = await client.ask(self.ids.SELL_RUBBISH)
        self.assertEqual(reply.msgId, self.ids.SELL_RUBBISH)
        self.assertEqual((await self.record(client)).gold, gold + 5 * (25 // 10))
        self.assertEqual(self.bag(client), {DRILL_MANUAL: 1})

    async def test_a_try_on_purchase_buys_every_fashion_or_none(self):
        client = await self.new_player("dress", "Dre")
        Try = self.goods.msg_tryFashions
        cap_and_coat = mall.discounted(200, 80) + 300

        async def try_on(*template_ids):
            return list((await client.ask(self.ids.TRY_FASHIONS, Try(templateIds=template_ids), Try)).templateIds)

        await self.set_money(client, cap_and_coat - 1)
        # Money short, two of a kind, goods that are no fashion, a fashion not on sale, none: nothing bought.
        for refused in ((SCOUT_CAP, FIELD_COAT), (SCOUT_CAP, SCOUT_CAP), (SCOUT_CAP, DAILY_SUPPLY), (DUSK_SKY,), ()):
            self.assertEqual(await try_on(*refused), [], refused)
        self.assertEqual(((await self.record(client)).money, self.bag(client)), (cap_and_coat - 1, {}))
        await self.set_money(client, cap_and_coat)
        self.assertEqual(await try_on(SCOUT_CAP, FIELD_COAT), [SCOUT_CAP, FIELD_COAT])
        self.assertEqual(((await self.record(client)).money, self.bag(client)), (0, {SCOUT_CAP: 1, FIELD_COAT: 1}))


if __name__ == "__main__":
    server_fixtures.main()
