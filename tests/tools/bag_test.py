#!/usr/bin/python3
"""The bag's requests against the local server: a sale credits gold once and takes the pieces, a gift bag's use
gives its contents or nothing, and a worn fashion is neither sold nor worn twice.

Usage: bag_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import NEW_GOLD
from equipment_test import ATTACK_GEM, COAT, HAT, Workshop

DRILL_MANUAL, VIP_BAG, DAILY_SUPPLY, LEVEL_5_BAG = 200101, 401001, 401002, 401003


class BagTest(Workshop):
    async def sell(self, client, item, count):
        goods = self.pb.goods
        return (await client.ask(self.pb.ids.SELL_ITEM, goods.msg_sellItemReq(itemId=item, count=count),
                                 goods.msg_sellItemRes)).res

    async def test_a_sale_credits_its_gold_and_a_double_tap_sells_once(self):
        client = await self.new_player("bag_1", "Ivo")
        await self.give(client, DRILL_MANUAL, 3)
        item = (await self.bag(client))[DRILL_MANUAL][0]
        Res = self.pb.goods.msg_sellItemRes
        cases = [  # (count, result, gold after): the manual sells for a tenth of its 50 gold a piece
            (4, Res.FAILED, NEW_GOLD),
            (0, Res.FAILED, NEW_GOLD),
            (1, Res.OK, NEW_GOLD + 5),
        ]
        for count, res, gold in cases:
            self.assertEqual(await self.sell(client, item, count), res, count)
            self.assertEqual(await self.gold(client), gold, count)
        # Two taps selling the last two: the second finds them gone.
        goods = self.pb.goods
        for _ in range(2):
            await client.send(self.pb.ids.SELL_ITEM, goods.msg_sellItemReq(itemId=item, count=2))
        results = [goods.msg_sellItemRes.FromString((await client.reply(self.pb.ids.SELL_ITEM)).msgBody).res
                   for _ in range(2)]
        self.assertEqual(results, [Res.OK, Res.FAILED])
        self.assertEqual(await self.gold(client), NEW_GOLD + 15)
        self.assertNotIn(DRILL_MANUAL, await self.bag(client))

    async def test_a_worn_fashion_is_not_sold_until_taken_off(self):
        client = await self.new_player("bag_2", "Ivo")
        item, _ = await self.worn_piece(client, HAT)
        Res = self.pb.goods.msg_sellItemRes
        self.assertEqual(await self.sell(client, item, 1), Res.FAILED)
        fashion = self.pb.fashion
        await client.send(self.pb.ids.UNEQUIP_FASHION, fashion.msg_unequipFashionReq(fashionItemId=item))
        taken_off = fashion.msg_unequipFashionRes.FromString((await client.reply()).msgBody)
        avatar = fashion.msg_avatarInfo.FromString((await client.reply(self.pb.ids.AVATAR_INFO)).msgBody)
        self.assertEqual((taken_off.res, avatar.info.hat), (fashion.msg_unequipFashionRes.OK, ""))
        self.assertEqual(await self.sell(client, item, 1), Res.OK)
        self.assertEqual(await self.pieces(client), {})  # the piece went with its item

    async def test_a_gift_bag_gives_its_contents_and_a_refused_one_nothing(self):
        client = await self.new_player("bag_3", "Ivo")
        await self.give(client, DAILY_SUPPLY, 2)
        await self.give(client, VIP_BAG, 1)
        await self.give(client, COAT, 1)
        bag = await self.bag(client)
        goods = self.pb.goods
        Res = goods.msg_useItemRes

        async def use(template_id):
            return await client.ask(self.pb.ids.USE_ITEM, goods.msg_useItemReq(itemId=bag[template_id][0]), Res)

        used = await use(DAILY_SUPPLY)
        self.assertEqual((used.res, used.gold, [(i.templateId, i.count) for i in used.bagItems]),
                         (Res.OK, 200, [(ATTACK_GEM, 2)]))
        self.assertEqual(await self.gold(client), NEW_GOLD + 200)
        self.assertEqual((await use(VIP_BAG)).res, Res.FAILED)  # for VIP level 1
        self.assertEqual((await use(COAT)).res, Res.FAILED)  # no gift bag
        await self.give(client, LEVEL_5_BAG, 1)
        bag = await self.bag(client)
        self.assertEqual((await use(LEVEL_5_BAG)).res, Res.OK, "level 5 reaches the level 5 bag")
        self.assertEqual(await self.gold(client), NEW_GOLD + 1200)
        # A bag that holds the most of the gem refuses the second gift whole.
        await self.give(client, ATTACK_GEM, 999999 - 2)
        self.assertEqual((await use(DAILY_SUPPLY)).res, Res.BAG_FULL)
        after = await self.bag(client)
        self.assertEqual((after[DAILY_SUPPLY][1], after[VIP_BAG][1], await self.gold(client)), (1, 1, NEW_GOLD + 1200))


class LowLevelBagTest(Workshop):
    """A player of level 4."""

    server_options = ("--debug-requests", "--new-character-level", "4")

    async def test_a_level_gift_bag_is_refused_below_its_level_and_kept(self):
        client = await self.new_player("bag_low", "Ivo")
        await self.give(client, LEVEL_5_BAG, 1)
        item = (await self.bag(client))[LEVEL_5_BAG][0]
        goods = self.pb.goods
        used = await client.ask(self.pb.ids.USE_ITEM, goods.msg_useItemReq(itemId=item), goods.msg_useItemRes)
        self.assertEqual(used.res, goods.msg_useItemRes.FAILED)
        self.assertEqual(((await self.bag(client))[LEVEL_5_BAG][1], await self.gold(client)), (1, NEW_GOLD))


if __name__ == "__main__":
    server_fixtures.main()
