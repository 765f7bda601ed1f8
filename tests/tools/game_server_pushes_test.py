#!/usr/bin/python3
"""The pushes of the character's figures (gold, money, level, experience, action power, prestige) after the
requests that change them, over a real game connection.

Usage: game_server_pushes_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import time

import server_fixtures
from server_fixtures import LocalServerCase


class PushesTest(LocalServerCase):
    """Outside the contract: the case reads and writes the characters' figures in the server's database."""

    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.ids, self.pve, self.login = self.pb.ids, self.pb.pve, self.pb.login
        self.herald = await self.new_player("push_1", "Herald")
        # The player record a client asks for at login, after which the first day's payment comes; the next
        # request's reply steps over it.
        await self.herald.ask(self.ids.GET_PLAYER_INFO, None, self.login.msg_playerInfo)
        # The chapters' tables are made by the first request of the family.
        await self.herald.ask(self.ids.PVE_PASS_RECORDS, None, self.pve.msg_pvePassRecords)

    def figures(self, name="Herald"):
        return self.database().execute("SELECT gold, money, level, exp, action_power FROM characters WHERE name = ?",
                                       (name,)).fetchone()

    async def envelopes_after(self, msg_id, message=None):
        """The ids of what the server sends for one request, read up to a player-info request's reply after it."""
        await self.herald.send(msg_id, message)
        await self.herald.send(self.ids.GET_PLAYER_INFO)
        got = []
        while (envelope := await self.herald.envelope()).msgId != self.ids.GET_PLAYER_INFO:
            got.append(envelope)
        return got

    def assert_pushed(self, envelopes, reply_id, pushes):
        """envelopes is reply_id's reply and then exactly the pushes, as (id, message type, fields)."""
        self.assertEqual([e.msgId for e in envelopes], [reply_id] + [push[0] for push in pushes])
        for envelope, (_, message_type, fields) in zip(envelopes[1:], pushes):
            parsed = message_type.FromString(envelope.msgBody)
            self.assertEqual({name: getattr(parsed, name) for name in fields}, fields)

    async def test_each_change_is_pushed_after_its_reply_and_a_refusal_pushes_nothing(self):
        pve, login, ids = self.pve, self.login, self.ids
        gold, money, level, exp, _ = self.figures()
        await self.herald.ask(ids.PVE_SHOP_ITEMS, None, pve.msg_pveShopItems)
        cheap = pve.msg_buyPveShopItemsReq(templateId=200101, count=1, goldPrice=1)
        self.assert_pushed(await self.envelopes_after(ids.BUY_PVE_SHOP_ITEMS, cheap), ids.BUY_PVE_SHOP_ITEMS, [])

        bought = await self.envelopes_after(ids.BUY_PVE_SHOP_ITEMS, pve.msg_buyPveShopItemsReq(
            templateId=200101, count=1, goldPrice=50))
        goods = self.pb.goods
        self.assert_pushed(bought, ids.BUY_PVE_SHOP_ITEMS,
                           [(ids.UPDATE_FORTUNE, login.msg_updateFortune, {"gold": gold - 50, "money": money}),
                            (ids.CHARACTER_GOODS_ITEMS, goods.msg_characterGoodsItems, {})])
        item = goods.msg_characterGoodsItems.FromString(bought[2].msgBody).items[0]
        self.assertEqual((item.templateId, item.count), (200101, 1))
        # The bag the client asks for at log-in holds it.
        bag = await self.herald.ask(ids.CHARACTER_GOODS_ITEMS, None, goods.msg_characterGoodsItems)
        self.assertEqual([(i.itemId, i.templateId, i.count) for i in bag.items], [(item.itemId, 200101, 1)])

        # Ten sweeps at once (a level-25 character's right) of ten experience each take the character from
        # level 25 to 26, for its 60 action power and ten vouchers; the goods they win and the vouchers they
        # use are pushed as the bag's change, and the soldier kinds its level opened as its new soldiers.
        with self.database() as db:
            db.execute("UPDATE characters SET level = 25, exp = 2400")
            db.execute("INSERT INTO pve_passes (number, map_id, chapter, section, stars) "
                       "SELECT number, 1001, 1, 1, 3 FROM characters")
            db.execute("INSERT INTO goods_items (number, template_id, count) SELECT number, 426001, 10 FROM characters")
            # An elite section's three battles of the day used up: its reset is for sale.
            db.execute("INSERT INTO pve_battles (number, map_id, chapter, section, battles, last_battle) "
                       "SELECT number, 1101, 1, 101, 3, ? FROM characters", (int(time.time()),))
        swept = await self.envelopes_after(ids.START_BATTLEFIELD_RAIDS, self.pb.battle.msg_StartBattlefieldRaidsReq(
            chapter=1, section=1, totalCount=10))
        award = self.pb.battle.msg_StartBattlefieldRaidsRes.FromString(swept[0].msgBody).awardList[0]
        self.assertEqual((level, exp), (1, 0))
        self.assertGreater(award.prestige, 0, "the section pays prestige a run")
        self.assert_pushed(swept, ids.START_BATTLEFIELD_RAIDS, [
            (ids.UPDATE_FORTUNE, login.msg_updateFortune, {"gold": gold - 50 + 10 * award.gold, "money": money}),
            (ids.UPDATE_CHAR_LEVEL, login.msg_updateCharLevel, {"level": 26, "curExp": 10 * award.experience - 100,
                                                                "nextLevelExp": 2600}),
            (ids.UPDATE_ACTION_POWER, login.msg_updateActionPower, {"actionPower": 0}),
            (ids.UPDATE_PRESTIGE, login.msg_updatePrestige, {"prestige": 10 * award.prestige}),
            (ids.CHARACTER_GOODS_ITEMS, goods.msg_characterGoodsItems, {}),
            (ids.UPDATE_CHARACTER_GOODS_COUNT, goods.msg_updateCharacterGoodsCount, {}),
            (ids.UPDATE_CHARACTER_GOODS_COUNT, goods.msg_updateCharacterGoodsCount, {}),
            (ids.CHARACTER_SOLDIERS, self.pb.soldier.msg_characterSoldiers, {})] + [
            # The level activities the character reached before (levels 5, 10 and 20) move with its level.
            (ids.UPDATE_PLAYER_ACTIVITY, self.pb.activity.msg_updatePlayerActivityRes,
             {"templateId": template_id, "currentValue": 26}) for template_id in (101, 102, 103)])

        reset = await self.envelopes_after(ids.RESET_PVE_BATTLE_TIMES, pve.msg_resetPveBattleTimesReq(mapId=1101))
        self.assert_pushed(reset, ids.RESET_PVE_BATTLE_TIMES,
                           [(ids.UPDATE_FORTUNE, login.msg_updateFortune, {"money": money - 20})])
        # What was pushed is what the server keeps.
        self.assertEqual(self.figures()[:4], (gold - 50 + 10 * award.gold, money - 20, 26, 10 * award.experience - 100))
        info = await self.herald.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual(info.char.prestige, 10 * award.prestige)

    async def test_a_level_that_reaches_an_activity_target_pushes_the_records(self):
        activity = self.pb.activity
        with self.database() as db:
            db.execute("UPDATE characters SET level = 4, exp = 399")
            db.execute("INSERT INTO pve_passes (number, map_id, chapter, section, stars) "
                       "SELECT number, 1001, 1, 1, 3 FROM characters")
            db.execute("INSERT INTO goods_items (number, template_id, count) SELECT number, 426001, 1 FROM characters")
        swept = await self.envelopes_after(self.ids.START_BATTLEFIELD_RAIDS,
                                           self.pb.battle.msg_StartBattlefieldRaidsReq(chapter=1, section=1,
                                                                                       totalCount=1))
        self.assertEqual(self.figures()[2], 5)
        moved = [e for e in swept if e.msgId in (self.ids.UPDATE_PLAYER_ACTIVITY, self.ids.GET_PLAYER_ACTIVITY_LIST)]
        # No record was held below level 5, so no update: the list brings the new one.
        self.assertEqual([e.msgId for e in moved], [self.ids.GET_PLAYER_ACTIVITY_LIST])
        records = activity.msg_getPlayerActivityListRes.FromString(moved[0].msgBody).activityList
        self.assertEqual([(r.templateId, r.currentValue, r.isGainPrize) for r in records], [(101, 5, False)])
        # The prize of the activity the client now holds is given.
        gain = await self.herald.ask(self.ids.GAIN_PLAYER_ACTIVITY, activity.msg_gainPlayerActivityReq(templateId=101),
                                     activity.msg_gainPlayerActivityRes)
        self.assertEqual(gain.result, activity.msg_gainPlayerActivityRes.SUCCEED)

    async def test_a_gained_gift_pushes_the_action_power(self):
        giver = await self.new_player("push_2", "Giver")
        with self.database() as db:
            db.execute("INSERT INTO gifts (sender, receiver, power, time) VALUES "
                       "((SELECT number FROM characters WHERE name = 'Giver'), "
                       "(SELECT number FROM characters WHERE name = 'Herald'), 5, 0)")
        power = self.figures()[4]
        gift = self.pb.gift
        gained = await self.envelopes_after(self.ids.GAIN_GIFT, gift.msg_gainGiftReq(fromCharId=giver.login.roleId))
        self.assert_pushed(gained, self.ids.GAIN_GIFT, [(self.ids.UPDATE_ACTION_POWER,
                                                         self.login.msg_updateActionPower, {"actionPower": power + 5})])
        self.assertEqual(self.figures()[4], power + 5)

    async def test_ask_steps_over_the_pushes_and_keeps_them(self):
        await self.herald.ask(self.ids.PVE_SHOP_ITEMS, None, self.pve.msg_pveShopItems)
        self.herald.pushes.clear()  # the login's
        Buy = self.pve.msg_buyPveShopItemsRes
        bought = await self.herald.ask(self.ids.BUY_PVE_SHOP_ITEMS, self.pve.msg_buyPveShopItemsReq(
            templateId=200101, count=1, goldPrice=50), Buy)
        self.assertEqual(bought.res, Buy.OK)
        info = await self.herald.ask(self.ids.GET_PLAYER_INFO, None, self.login.msg_playerInfo)
        self.assertEqual([push.msgId for push in self.herald.pushes],
                         [self.ids.UPDATE_FORTUNE, self.ids.CHARACTER_GOODS_ITEMS])
        fortune = self.login.msg_updateFortune.FromString(self.herald.pushes[0].msgBody)
        self.assertEqual(fortune.gold, info.char.gold)


if __name__ == "__main__":
    server_fixtures.main()
