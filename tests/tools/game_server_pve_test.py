#!/usr/bin/python3
"""The local game server's single-player chapters, asked over a real game connection.

Usage: game_server_pve_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import time

import server_fixtures
from server_fixtures import LocalServerCase, ServerCase

# The boss-rush shop's first goods, and the most of one template a bag holds.
DRILL_MANUAL, MAX_OF_ONE = 200101, 999999


class PveCase(ServerCase):
    async def player(self, name="Pell"):
        client = await self.new_player("pve_" + name, name)
        self.ids, self.pve, self.battle = self.pb.ids, self.pb.pve, self.pb.battle
        return client


class LocalPveCase(LocalServerCase, PveCase):
    """Outside the contract: the case writes passes into the server's database and reads its bags there."""

    def seed_pass(self, chapter, section, stars=3):
        with self.database() as db:
            db.execute("INSERT INTO pve_passes (number, map_id, chapter, section, stars) "
                       "SELECT number, ?, ?, ?, ? FROM characters", (chapter * 1000 + section, chapter, section, stars))

    def goods(self):
        """The character's bag as {template: count}."""
        return dict(self.database().execute("SELECT template_id, SUM(count) FROM goods_items GROUP BY template_id"))

    def money(self):
        return self.database().execute("SELECT gold, money FROM characters").fetchone()


class MysteryBattleTest(PveCase):
    # Level 24: where the chooser opens the tower, whose start ends the window.
    server_options = ("--mystery-battle-after-win", "--new-character-level", "24")

    async def record(self, client):
        return (await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    def activations(self, client):
        return [self.pve.msg_ActivationMysteryAwardBattleRes.FromString(push.msgBody).activationTime
                for push in client.pushes if push.msgId == self.ids.ACTIVATION_MYSTERY_AWARD_BATTLE]

    async def test_the_knob_opens_the_mystery_battle_once_after_a_story_win_and_a_special_chapters_start_ends_it(self):
        client = await self.player("Myst")
        await self.fight_alone(client, self.battle.STORY, self.battle.LOST, chapter=1, section=1)
        self.assertEqual(((await self.record(client)).activationMysteryAwardBattleTime, self.activations(client)),
                         (0, []), "a loss opens nothing")
        before = int(time.time())
        await self.fight_alone(client, self.battle.STORY, chapter=1, section=1)
        record = await self.record(client)
        [opened] = self.activations(client)
        self.assertGreaterEqual(opened, before)
        self.assertEqual((record.activationMysteryAwardBattleTime, record.enterMysteryAwardBattleTime), (opened, 0))
        await self.fight_alone(client, self.battle.STORY, chapter=1, section=1)
        self.assertEqual(len(self.activations(client)), 1, "once")

        # A battle of a chapter from 101 on (the tower's first floor) ends it, as the client's record says.
        started, _ = await self.fight_alone(client, self.battle.STORY, chapter=501, section=1)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.SUCCEED)
        self.assertGreaterEqual((await self.record(client)).enterMysteryAwardBattleTime, opened)

    async def test_the_mystery_battle_starts_within_the_hour_of_its_opening_once(self):
        client = await self.player("Hour")
        await self.fight_alone(client, self.battle.STORY, chapter=1, section=1)
        opened = (await self.record(client)).activationMysteryAwardBattleTime
        Start = self.battle.msg_StartBattleRes
        # (seconds after the opening, how the start of the vault is answered): its start ends the window.
        for after, result in ((-1, Start.FAILED), (3601, Start.FAILED), (3600, Start.SUCCEED), (3600, Start.FAILED)):
            with self.subTest(after=after):
                self.set_clock(opened + after)
                started = await client.ask(self.ids.START_BATTLE, self.battle.msg_StartBattleReq(
                    battleMode=self.battle.STORY, chapter=102, section=1), Start)
                self.assertEqual(started.result, result)


class PveSpendingTest(PveCase):
    """Star boxes, sweeps, battle resets, the star shop, the street rush's prizes and resets and the arena's shops:
    each paid once for what it costs, a refusal moving nothing."""

    # Level 25: several sweep runs at once and the street rush open; 1-1 passed with three stars; noon of a day.
    server_options = ("--debug-requests", "--new-character-passes", "1", "--new-character-level", "25",
                      "--clock-at", str(int(time.mktime((2027, 3, 2, 12, 0, 0, 0, 0, -1)))))

    async def set_money(self, client, money):
        await client.ask(self.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=money))

    async def test_a_star_box_is_gained_once_and_sweeps_take_their_vouchers(self):
        client = await self.player("Sweeper")
        Gain, gain = self.pve.msg_gainPveStarPrizeRes, self.pve.msg_gainPveStarPrizeReq
        Raid, raid = self.battle.msg_StartBattlefieldRaidsRes, self.battle.msg_StartBattlefieldRaidsReq
        Reset, reset = self.pve.msg_resetPveBattleTimesRes, self.pve.msg_resetPveBattleTimesReq
        await self.set_money(client, 100)
        gain_failed, raid_failed = (Gain, "result", Gain.FAILED), (Raid, "result", Raid.FAILED)
        await self.assert_refusals_change_nothing(client, [
            ("a box of six stars for three", self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=12), gain_failed),
            ("no such box", self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=9999), gain_failed),
            ("a sweep without its voucher", self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1, totalCount=1),
             raid_failed),
            ("a section not passed", self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=2, totalCount=1),
             raid_failed),
            ("a reset of no section", self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=9999),
             (Reset, "res", Reset.FAILED)),
            ("a reset of battles not used up", self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=1001),
             (Reset, "res", Reset.FAILED)),
        ])
        gold = (await self.holdings(client))[0]
        gained = [(await client.ask(self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=11), Gain)).result for _ in range(2)]
        self.assertEqual(gained, [Gain.SUCCEED, Gain.FAILED], "once")
        # Nor once more from a second connection of the player's, which takes his character over.
        second = await self.client()
        self.assertTrue((await second.verify("pve_Sweeper")).ok)
        self.assertEqual((await second.log_in()).code, self.pb.login.msg_loginRes.OK)
        second.login = client.login
        again = await second.ask(self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=11), Gain)
        self.assertEqual(again.result, Gain.FAILED)
        client = second
        refused = await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1, totalCount=11), Raid)
        self.assertEqual(refused.result, Raid.FAILED, "past the ten runs of one sweep")
        swept = await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1, totalCount=2), Raid)
        self.assertEqual((swept.result, swept.totalCount), (Raid.SUCCEED, 2))
        after, _, _, bag = await self.holdings(client)
        self.assertEqual((after, bag[426001][1]), (gold + 100 + sum(a.gold for a in swept.awardList), 10 - 2))

    async def test_the_star_shop_sells_an_item_once_for_its_price_and_refreshes_for_money(self):
        client = await self.player("Shopper")
        items = await client.ask(self.ids.PVE_SHOP_ITEMS, None, self.pve.msg_pveShopItems)
        self.assertEqual([(i.templateId, i.count, i.goldPrice) for i in items.items], [(200101, 1, 50)])
        Buy, buy = self.pve.msg_buyPveShopItemsRes, self.pve.msg_buyPveShopItemsReq
        await self.set_money(client, 19)
        await self.assert_refusals_change_nothing(client, [
            ("below its price", self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=1),
             (Buy, "res", Buy.FAILED)),
            ("more pieces", self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=5, goldPrice=50),
             (Buy, "res", Buy.FAILED)),
            ("goods not offered", self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=101001, count=1, moneyPrice=10),
             (Buy, "res", Buy.FAILED)),
            ("a refresh for 19 of its 20 money", self.ids.RELOAD_PVE_SHOP_USE_MONEY, None, None),
        ])
        gold = (await self.holdings(client))[0]
        bought = [(await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=50),
                                    Buy)).res for _ in range(2)]
        self.assertEqual(bought, [Buy.OK, Buy.FAILED], "sold once")

        def offer(envelope):
            return [(i.templateId, i.isSell) for i in self.pve.msg_pveShopItems.FromString(envelope.msgBody).items]
        self.assertEqual(offer(await self.reply_to(client, self.ids.RELOAD_PVE_SHOP)), [(200101, True)],
                         "the free refresh of the hour keeps what was sold")
        await self.set_money(client, 20)
        self.assertEqual(offer(await self.reply_to(client, self.ids.RELOAD_PVE_SHOP_USE_MONEY)), [(200101, False)])
        after, money, _, bag = await self.holdings(client)
        self.assertEqual((after, money, bag[200101][1]), (gold - 50, 0, 1))

    async def test_a_star_shop_item_the_bag_cannot_hold_is_refused_as_bag_full_and_stays_unsold(self):
        client = await self.player("Stocker")
        Buy, buy = self.pve.msg_buyPveShopItemsRes, self.pve.msg_buyPveShopItemsReq
        await client.ask(self.ids.PVE_SHOP_ITEMS, None, self.pve.msg_pveShopItems)
        await client.ask(self.ids.DEBUG_CREATE_GOODS, self.pb.goods.msg_debugCreateGoods(templateId=200101,
                                                                                         count=999999))
        before = await self.holdings(client)
        full = await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=50), Buy)
        self.assertEqual(full.res, Buy.BAG_FULL)
        self.assertEqual(await self.holdings(client), before, "not paid for")
        items = await client.ask(self.ids.PVE_SHOP_ITEMS, None, self.pve.msg_pveShopItems)
        self.assertEqual([(i.templateId, i.isSell) for i in items.items], [(200101, False)])

    async def test_a_won_buildings_prize_is_paid_once_and_the_paid_reset_costs_its_money(self):
        client = await self.player("Rusher")
        Info = self.pve.msg_getStreetRushInfoRes
        Prize, prize = self.pve.msg_gainStreetRushPrizeRes, self.pve.msg_gainStreetRushPrizeReq
        await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        await self.set_money(client, 24)
        await self.assert_refusals_change_nothing(client, [
            ("a building not won", self.ids.GAIN_STREET_RUSH_PRIZE, prize(pos=0), (Prize, "res", Prize.FAILED)),
            ("no such building", self.ids.GAIN_STREET_RUSH_PRIZE, prize(pos=9), (Prize, "res", Prize.FAILED)),
            ("a reset for 24 of its 25 money", self.ids.RELOAD_STREET_RUSH_BY_MONEY, None, (Info, None, None)),
        ])
        started, _ = await self.fight_alone(client, self.battle.STREET_RUSH, streetRushBuildingPos=0)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.SUCCEED)
        listed = {p.templateId: p.count for p in (await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info))
                  .buildingList[0].prize}
        self.assertEqual(listed, {200101: 2}, "the chest's goods, as its list shows them")
        gold, _, _, bag = await self.holdings(client)
        gained = [(await client.ask(self.ids.GAIN_STREET_RUSH_PRIZE, prize(pos=0), Prize)).res for _ in range(2)]
        self.assertEqual(gained, [Prize.OK, Prize.FAILED], "once")
        after, _, _, now = await self.holdings(client)
        self.assertEqual((after, now[200101][1]), (gold, bag.get(200101, (0, 0))[1] + 2), "what it lists, no gold")

        fresh = Info.FromString((await self.reply_to(client, self.ids.RELOAD_STREET_RUSH)).msgBody)
        self.assertFalse(any(b.isPass for b in fresh.buildingList), "the day's free reset")
        await self.set_money(client, 25)
        confirmed = await self.reply_to(client, self.ids.RELOAD_STREET_RUSH_BY_MONEY)
        self.assertEqual(confirmed.msgId, self.ids.RELOAD_STREET_RUSH_BY_MONEY)
        self.assertEqual((await self.holdings(client))[1], 0)

    async def test_a_chests_goods_the_bag_cannot_hold_come_by_mail(self):
        client = await self.player("Hoarder")
        goods, Prize = self.pb.goods, self.pve.msg_gainStreetRushPrizeRes
        await client.ask(self.ids.DEBUG_CREATE_GOODS, goods.msg_debugCreateGoods(templateId=200101, count=999999))
        started, _ = await self.fight_alone(client, self.battle.STREET_RUSH, streetRushBuildingPos=0)
        self.assertEqual(started.result, self.battle.msg_StartBattleRes.SUCCEED)
        gained = await client.ask(self.ids.GAIN_STREET_RUSH_PRIZE, self.pve.msg_gainStreetRushPrizeReq(pos=0), Prize)
        self.assertEqual(gained.res, Prize.OK)
        self.assertEqual((await self.holdings(client))[3][200101][1], 999999)
        mails = await client.ask(self.ids.GET_PRIZE_MAIL_LIST, None, self.pb.activity.msg_getPrizeMailListRes)
        self.assertEqual([[(g.templateId, g.count) for g in mail.prize.prizeGoodsItems] for mail in mails.mailList],
                         [[(200101, 2)]])

    async def test_the_arena_shops_need_their_score_and_fights_their_money(self):
        client = await self.player("Fighter")
        sports = self.pb.rank_sports
        Sports, Rank = sports.msg_buySportsShopItemRes, sports.msg_buyRankSportsShopItemRes
        Fights, fights = sports.msg_buyRankSportsTimesRes, sports.msg_buyRankSportsTimesReq
        await self.set_money(client, 19)
        await self.assert_refusals_change_nothing(client, [
            ("an item without its score", self.ids.BUY_SPORTS_SHOP_ITEM, sports.msg_buySportsShopItemReq(shopItemId=1),
             (Sports, "result", Sports.LACK_SCORE)),
            ("no such item", self.ids.BUY_SPORTS_SHOP_ITEM, sports.msg_buySportsShopItemReq(shopItemId=99),
             (Sports, "result", Sports.ITEM_NOT_EXIST)),
            ("a rank item without its score", self.ids.BUY_RANK_SPORTS_SHOP_ITEM,
             sports.msg_buyRankSportsShopItemReq(shopItemId=1, shopItemCount=1), (Rank, "result", Rank.LACK_SCORE)),
            ("no pieces of a rank item", self.ids.BUY_RANK_SPORTS_SHOP_ITEM,
             sports.msg_buyRankSportsShopItemReq(shopItemId=1, shopItemCount=0), (Rank, "result", Rank.FAILED)),
            ("a refresh without its score", self.ids.RELOAD_SPORTS_SHOP_USE_MONEY, None,
             (sports.msg_sportsShopItemsRes, None, None)),
            ("fights for 19 of their 20 money", self.ids.BUY_RANK_SPORTS_TIMES, fights(times=1),
             (Fights, "res", Fights.LACK_MONEY)),
            ("two fights in one purchase", self.ids.BUY_RANK_SPORTS_TIMES, fights(times=2),
             (Fights, "res", Fights.FAILED)),
        ])
        offer = await client.ask(self.ids.RELOAD_SPORTS_SHOP, None)
        self.assertEqual(offer.msgId, self.ids.SPORTS_SHOP_ITEMS)
        await self.set_money(client, 20)
        bought = await client.ask(self.ids.BUY_RANK_SPORTS_TIMES, fights(times=1), Fights)
        self.assertEqual((bought.res, bought.times), (Fights.OK, 1))
        self.assertEqual((await self.holdings(client))[1], 0)


class PveTest(LocalPveCase):
    async def test_records_sweeps_and_resets_follow_the_players_passes(self):
        client = await self.player()
        Raid = self.battle.msg_StartBattlefieldRaidsRes
        raid = self.battle.msg_StartBattlefieldRaidsReq
        refused = [raid(chapter=1, section=2, totalCount=1),  # not passed
                   raid(chapter=1, section=3, totalCount=1),  # won with two stars only
                   raid(chapter=9, section=1, totalCount=1),  # no such section
                   raid(chapter=1, section=1, totalCount=11),
                   raid(chapter=1, section=1, totalCount=1)]  # no sweep voucher yet
        self.seed_pass(1, 1)
        # Won instance-mode sections (the corpse mode, the tower, chapter 401): never by the sweep.
        modes = [(201, 1), (401, 1), (501, 1)]
        for chapter, section in modes:
            self.seed_pass(chapter, section)
        self.seed_pass(1, 3, 2)
        self.seed_pass(1, 101, 2)
        for request in refused:
            with self.subTest(request=str(request)):
                self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS, request, Raid)).result,
                                 Raid.FAILED)
        records = await client.ask(self.ids.PVE_PASS_RECORDS, None, self.pve.msg_pvePassRecords)
        self.assertEqual([(r.chapter, r.section, r.starCount) for r in records.records],
                         [(1, 1, 3), (1, 3, 2), (1, 101, 2)] + [(c, s, 3) for c, s in modes])

        # The first star box of chapter 1 holds ten sweep vouchers; each run takes one and gives one goods.
        Gain = self.pve.msg_gainPveStarPrizeRes
        self.assertEqual((await client.ask(self.ids.GAIN_PVE_STAR_PRIZE, self.pve.msg_gainPveStarPrizeReq(prizeId=11),
                                           Gain)).result, Gain.SUCCEED)
        self.assertEqual(self.goods(), {200101: 1, 426001: 10})
        # Several runs at once need VIP 5 or level 25; one run does not.
        self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1, totalCount=2),
                                           Raid)).result, Raid.FAILED)
        self.assertEqual(self.goods()[426001], 10)
        with self.database() as db:
            db.execute("UPDATE characters SET level = 25")
        for chapter, section in modes:
            with self.subTest(chapter=chapter):
                self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS,
                                                   raid(chapter=chapter, section=section, totalCount=1), Raid)).result,
                                 Raid.FAILED)
        self.assertEqual(self.goods()[426001], 10)
        gold_before = self.money()[0]
        swept = await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1, totalCount=4), Raid)
        self.assertEqual((swept.result, swept.totalCount), (Raid.SUCCEED, 4))
        self.assertEqual([(a.gold, a.experience, a.goodsTemplateId) for a in swept.awardList],
                         [(100, 10, 0), (0, 0, 200101), (100, 10, 0), (0, 0, 101001)] * 2)
        self.assertEqual(self.money()[0], gold_before + sum(award.gold for award in swept.awardList))
        self.assertEqual(self.goods(), {200101: 3, 101001: 2, 426001: 6})
        # The advanced section allows three battles a day.
        self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=101,
                                                                                 totalCount=4), Raid)).result,
                         Raid.FAILED)
        self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=101,
                                                                                 totalCount=3), Raid)).result,
                         Raid.SUCCEED)
        # Each run costs the section's action power: 4 x 6 and 3 x 12 take the new player's 60.
        self.assertEqual((await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
                         .actionPower, 0)
        self.assertEqual((await client.ask(self.ids.START_BATTLEFIELD_RAIDS, raid(chapter=1, section=1,
                                                                                 totalCount=1), Raid)).result,
                         Raid.FAILED)
        battles = await client.ask(self.ids.PVE_BATTLE_RECORDS, None, self.pve.msg_pveBattleRecords)
        self.assertEqual([(r.section, r.todayBattleTimes) for r in battles.records], [(1, 4), (101, 3)])
        self.assertLessEqual(abs(battles.records[0].lastBattleTime - time.time()), 5)

        Reset = self.pve.msg_resetPveBattleTimesRes
        reset = self.pve.msg_resetPveBattleTimesReq
        money_before = self.money()[1]
        for map_id in (1002,  # no battles there
                       1001):  # no daily limit: battles are always left
            with self.subTest(map_id=map_id):
                self.assertEqual((await client.ask(self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=map_id), Reset)).res,
                                 Reset.FAILED)
        self.assertEqual(self.money()[1], money_before)
        got = await client.ask(self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=1101), Reset)
        self.assertEqual((got.res, got.mapId), (Reset.OK, 1101))
        self.assertEqual(self.money()[1], money_before - 20)
        battles = await client.ask(self.ids.PVE_BATTLE_RECORDS, None, self.pve.msg_pveBattleRecords)
        self.assertEqual([(r.todayBattleTimes, r.todayResetTimes) for r in battles.records], [(4, 0), (0, 1)])
        # With battles left after the reset a second one is refused; with them used up again it is a VIP 5's:
        # refused as well. Neither charges.
        self.assertEqual((await client.ask(self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=1101), Reset)).res, Reset.FAILED)
        with self.database() as db:
            db.execute("UPDATE pve_battles SET battles = 3, last_battle = ? WHERE section = 101", (int(time.time()),))
        self.assertEqual((await client.ask(self.ids.RESET_PVE_BATTLE_TIMES, reset(mapId=1101), Reset)).res, Reset.FAILED)
        self.assertEqual(self.money()[1], money_before - 20)

    async def test_star_prizes_and_entries_are_limited(self):
        client = await self.player()
        Gain = self.pve.msg_gainPveStarPrizeRes
        gain = self.pve.msg_gainPveStarPrizeReq
        self.assertEqual((await client.ask(self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=11), Gain)).result,
                         Gain.FAILED)  # three stars needed
        self.seed_pass(1, 1, 3)
        gold_before = self.money()[0]
        for prize_id, result in ((11, Gain.SUCCEED), (11, Gain.FAILED), (12, Gain.FAILED), (999, Gain.FAILED)):
            with self.subTest(prize=prize_id):
                got = await client.ask(self.ids.GAIN_PVE_STAR_PRIZE, gain(prizeId=prize_id), Gain)
                self.assertEqual((got.result, got.prizeId), (result, prize_id))
        self.assertEqual(self.money()[0], gold_before + 100)
        self.assertEqual(self.goods(), {200101: 1, 426001: 10})
        record = await client.ask(self.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(list(record.char.gainedPveStarPrizeIds), [11])

        Corpse = self.pve.msg_buyCorpseBattleTimesRes
        money_before = self.money()[1]
        self.assertEqual((await client.ask(self.ids.BUY_CORPSE_BATTLE_TIMES, None, Corpse)).result,
                         Corpse.BUY_COUNT_LIMIT)  # VIP 0 buys none (game_server_tower_test buys them)
        self.assertEqual(self.money()[1], money_before)
        with self.database() as db:
            db.execute("UPDATE characters SET money = 5")
        Live = self.pve.msg_buyLiveModeTimesRes
        self.assertEqual((await client.ask(self.ids.BUY_LIVE_MODE_TIMES, None, Live)).res, Live.FAILED)
        self.assertEqual(self.money()[1], 5)

    async def test_requests_before_login_or_malformed_get_the_refusal(self):
        client = await self.client()
        Raid = self.pb.battle.msg_StartBattlefieldRaidsRes
        got = await client.ask(self.pb.ids.START_BATTLEFIELD_RAIDS,
                               self.pb.battle.msg_StartBattlefieldRaidsReq(chapter=1, section=1, totalCount=1), Raid)
        self.assertEqual(got.result, Raid.FAILED)
        await client.close()
        client = await self.player()
        reply = await client.ask(self.ids.RESET_PVE_BATTLE_TIMES, None)  # no body: no map id
        self.assertEqual(self.pve.msg_resetPveBattleTimesRes.FromString(reply.msgBody).res,
                         self.pve.msg_resetPveBattleTimesRes.FAILED)

    async def test_friends_records_name_the_newest_normal_section_of_the_chapter(self):
        ann, bob, cid = await self.player("Ann"), await self.player("Bob"), await self.player("Cid")
        im, ids = self.pb.im, self.pb.ids
        ann_id = (await ann.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.charId
        for friend in (bob, cid):
            await friend.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=ann_id))
        await ann.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                      im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True),
                      im.msg_processAddFriendRequestsRes)
        for client in (ann, bob, cid):  # the new friend lists, the agreer's as a reply, the others' pushed
            self.assertEqual((await client.reply(ids.FRIEND_LIST)).msgId, ids.FRIEND_LIST)
        with self.database() as db:
            for name, section in (("Bob", 1), ("Bob", 2), ("Bob", 102), ("Ann", 3)):
                db.execute("INSERT INTO pve_passes (number, map_id, chapter, section, stars) "
                           "SELECT number, ?, 1, ?, 3 FROM characters WHERE name = ?", (1000 + section, section, name))
        Records = self.pve.msg_requestFriendPassRecordsRes
        ask = self.pve.msg_requestFriendPassRecordsReq
        records = (await ann.ask(ids.REQUEST_FRIEND_PASS_RECORDS, ask(chapter=1), Records)).records
        self.assertEqual([(r.name, r.chapter, r.section) for r in records], [("Bob", 1, 2)])  # Cid passed none
        self.assertEqual(len((await ann.ask(ids.REQUEST_FRIEND_PASS_RECORDS, ask(chapter=2), Records)).records), 0)
        self.assertEqual([r.name for r in (await bob.ask(ids.REQUEST_FRIEND_PASS_RECORDS, ask(chapter=1),
                                                         Records)).records], ["Ann"])

class StarShopTest(LocalPveCase):
    """The star shop on the server's clock, which the case moves."""

    start = 1767229200 + 600  # ten minutes into an hour
    server_options = ("--clock-at", str(start))

    async def offer(self, client, msg_id):
        reply = await client.ask(msg_id, None)
        self.assertEqual(reply.msgId, self.ids.PVE_SHOP_ITEMS)
        return [(i.templateId, i.isSell) for i in self.pve.msg_pveShopItems.FromString(reply.msgBody).items]

    async def test_the_star_shop_charges_its_own_prices_once_per_item_until_its_hour_turns(self):
        client = await self.player()
        configs = await client.ask(self.ids.PVE_SHOP_CONFIGS, None, self.pve.msg_pveShopConfigs)
        self.assertEqual([(c.level, c.needStarCount) for c in configs.configs], [(1, 0), (2, 30), (3, 60)])
        items = await client.ask(self.ids.PVE_SHOP_ITEMS, None, self.pve.msg_pveShopItems)
        self.assertEqual([(i.templateId, i.goldPrice, i.isSell) for i in items.items], [(200101, 50, False)])

        Buy = self.pve.msg_buyPveShopItemsRes
        buy = self.pve.msg_buyPveShopItemsReq
        gold_before = self.money()[0]
        cheap = await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=1), Buy)
        self.assertEqual(cheap.res, Buy.FAILED)
        bought = await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=50), Buy)
        self.assertEqual((bought.res, bought.templateId, bought.goldPrice), (Buy.OK, 200101, 50))
        self.seed_pass(1, 1, 30)
        # Within the hour the free refresh keeps the offer and what was sold of it: a second buy is refused.
        self.set_clock(self.start + 2999)
        self.assertEqual(await self.offer(client, self.ids.RELOAD_PVE_SHOP), [(200101, True)])
        again = await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=200101, count=1, goldPrice=50), Buy)
        self.assertEqual(again.res, Buy.FAILED)
        self.assertEqual(self.money()[0], gold_before - 50)

        # Once the hour turned, it brings the goods the stars open, none sold.
        self.set_clock(self.start + 3000)
        self.assertEqual(await self.offer(client, self.ids.RELOAD_PVE_SHOP), [(200101, False), (101001, False)])
        bought = await client.ask(self.ids.BUY_PVE_SHOP_ITEMS, buy(templateId=101001, count=1, moneyPrice=10), Buy)
        self.assertEqual(bought.res, Buy.OK)
        self.assertEqual(await self.offer(client, self.ids.PVE_SHOP_ITEMS), [(200101, False), (101001, True)])
        # The paid refresh sells everything again at once.
        money_before = self.money()[1]
        self.assertEqual(await self.offer(client, self.ids.RELOAD_PVE_SHOP_USE_MONEY),
                         [(200101, False), (101001, False)])
        self.assertEqual(self.money()[1], money_before - 20)



class StreetRushTest(LocalPveCase):
    server_options = ("--new-character-level", "25")  # where the chooser opens the street rush

    async def fight(self, client, pos, outcome=None):
        """A street-rush battle against the building at pos; whether the server started it."""
        started, result = await self.fight_alone(client, self.battle.STREET_RUSH, outcome, streetRushBuildingPos=pos)
        if result is not None:
            self.assertEqual(result.msgId, self.ids.BATTLE_RESULT_BRO)
        return result is not None

    async def test_buildings_prizes_garrisons_and_resets(self):
        client = await self.player("Rook")
        Info = self.pve.msg_getStreetRushInfoRes
        info = await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        self.assertEqual([(b.pos, b.isPass, b.player.charId) for b in info.buildingList],
                         [(0, False, "npc0"), (1, False, "npc1"), (2, False, "npc2"), (3, False, "npc3")])
        # The wardens grow stronger down the street and lead the table's generals, one more each to three.
        self.assertEqual([(b.player.fightingPower, [g.templateId for g in b.player.warGenerals])
                          for b in info.buildingList],
                         [(1200, [1001]), (2400, [1001, 1002]), (3600, [1001, 1002, 1003]),
                          (4800, [1001, 1002, 1003])])
        Prize, prize = self.pve.msg_gainStreetRushPrizeRes, self.pve.msg_gainStreetRushPrizeReq
        Garrison, garrison = self.pve.msg_setResidentGeneralsRes, self.pve.msg_setResidentGeneralReq
        self.assertEqual((await client.ask(self.ids.GAIN_STREET_RUSH_PRIZE, prize(pos=0), Prize)).res, Prize.FAILED)
        self.assertEqual((await client.ask(self.ids.SET_RESIDENT_GENERAL, garrison(general="g1"), Garrison)).res,
                         Garrison.FAILED)
        # Only the row's next building is fought; a lost battle passes nothing, a won one its building.
        self.assertEqual([await self.fight(client, pos) for pos in (1, 9)], [False, False])
        self.assertTrue(await self.fight(client, 0, self.battle.LOST))
        info = await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        self.assertFalse(info.buildingList[0].isPass)
        self.assertTrue(await self.fight(client, 0))
        info = await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        self.assertEqual([b.isPass for b in info.buildingList], [True, False, False, False])
        self.assertFalse(await self.fight(client, 0))
        gold_before = self.money()[0]
        for pos, res in ((0, Prize.OK), (0, Prize.FAILED), (9, Prize.FAILED)):
            with self.subTest(pos=pos):
                self.assertEqual((await client.ask(self.ids.GAIN_STREET_RUSH_PRIZE, prize(pos=pos), Prize)).res, res)
        self.assertEqual(self.money()[0], gold_before, "a chest pays its goods")
        # A building waits for its garrison: a general the player owns, not a made-up id or another's.
        self.assertTrue(await self.fight(client, 1))
        other = await self.player("Rival")
        theirs = (await other.ask(self.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        own = (await client.ask(self.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        for general in ("", "g1", "1001", "x" * 64, theirs.generalId):
            with self.subTest(general=general):
                self.assertEqual(
                    (await client.ask(self.ids.SET_RESIDENT_GENERAL, garrison(general=general), Garrison)).res,
                    Garrison.FAILED)
        info = await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        self.assertEqual(list(info.buildingList[1].garrisonGenerals), [])
        self.assertEqual((await client.ask(self.ids.SET_RESIDENT_GENERAL, garrison(general=own.generalId),
                                           Garrison)).res, Garrison.OK)
        info = await client.ask(self.ids.GET_STREET_RUSH_INFO, None, Info)
        self.assertEqual(list(info.buildingList[1].garrisonGenerals), [own.generalId])

        # The free reset once a day, answered by the count left and the fresh row (a refused one by the row
        # alone); then resets for money.
        async def free_reset(accepted):
            reply = await client.ask(self.ids.RELOAD_STREET_RUSH, None)
            if accepted:
                self.assertEqual((reply.msgId, self.pb.pve.msg_updateStreetRushFreeTimes.FromString(
                    reply.msgBody).times), (self.ids.UPDATE_STREET_RUSH_FREE_TIMES, 0))
                reply = await client.reply()
            self.assertEqual(reply.msgId, self.ids.GET_STREET_RUSH_INFO)
            return Info.FromString(reply.msgBody)

        self.assertFalse(any(b.isPass for b in (await free_reset(True)).buildingList))
        self.assertTrue(await self.fight(client, 0))
        self.assertTrue((await free_reset(False)).buildingList[0].isPass)
        money_before = self.money()[1]
        confirmed = await client.ask(self.ids.RELOAD_STREET_RUSH_BY_MONEY, None)
        self.assertEqual((confirmed.msgId, confirmed.HasField("msgBody")),
                         (self.ids.RELOAD_STREET_RUSH_BY_MONEY, False))
        row = Info.FromString((await client.reply()).msgBody)
        self.assertFalse(any(b.isPass for b in row.buildingList))
        self.assertEqual(self.money()[1], money_before - 25)
        with self.database() as db:
            db.execute("UPDATE characters SET money = 10")
        refused = await client.ask(self.ids.RELOAD_STREET_RUSH_BY_MONEY, None)
        self.assertEqual(refused.msgId, self.ids.GET_STREET_RUSH_INFO)


class BossRushTest(PveCase):
    server_options = ("--debug-requests",)

    async def test_a_run_moves_one_map_per_win_and_its_boxes_buy_goods_once(self):
        client = await self.player("Bram")
        mode = self.pb.battle_mode
        status = await client.ask(self.ids.GET_BOSS_RUSH_MODE_STATUS, None, mode.msg_GetBossRushModeStatusRes)
        self.assertEqual((status.curWarMap, status.curWarMapBossSoldiers, len(status.awardList)), (1, 0, 0))
        # A soldier the character does not hold (the archer needs level 10) starts nothing and is not kept.
        for unowned in ("10002", "s1", ""):
            refused = await client.ask(self.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId=unowned))
            self.assertEqual((refused.msgId, refused.msgBody), (self.ids.START_BOSS_RUSH_MODE, b""), unowned)
        status = await client.ask(self.ids.GET_BOSS_RUSH_MODE_STATUS, None, mode.msg_GetBossRushModeStatusRes)
        self.assertEqual(status.curWarSoldierId, "")
        start = await client.ask(self.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId="10001"),
                                 mode.msg_StartBossRushModeRes)
        self.assertEqual(start.enemy.charId, "boss1")

        Status = mode.msg_GetBossRushModeStatusRes

        async def fought(outcome):
            """A boss-rush battle on the run's map, as the client plays and reports it; the replies to its
            report."""
            _, reply = await self.fight_alone(client, self.battle.BOSS_RUSH, outcome, chapter=301, section=1)
            return [reply.msgId] + [(await client.reply()).msgId for _ in range(outcome is None)]

        # A loss keeps the run on its map with what the replay left in the boss's city (the border scouts hold
        # none of it), each battle counted for the soldier; a win moves it one map on and pushes its box.
        self.assertEqual(await fought(self.battle.LOST), [self.ids.BATTLE_RESULT_BRO])
        status = await client.ask(self.ids.GET_BOSS_RUSH_MODE_STATUS, None, Status)
        self.assertEqual((status.curWarMap, status.curWarMapBossSoldiers, len(status.awardList)), (1, 0, 0))
        self.assertEqual(await fought(None), [self.ids.BATTLE_RESULT_BRO, self.ids.NOTIFY_BOSS_RUSH_BOX_AWARD])
        status = await client.ask(self.ids.GET_BOSS_RUSH_MODE_STATUS, None, Status)
        self.assertEqual((status.curWarMap, status.curWarSoldierId, len(status.awardList)), (2, "10001", 1))
        self.assertEqual([(row.soldierId, row.warCount) for row in status.records], [("10001", 2)])

        Buy, buy = mode.msg_BuyBossRushShopGoodsRes, mode.msg_BuyBossRushShopGoodsReq
        self.assertEqual((await client.ask(self.ids.BUY_BOSS_RUSH_SHOP_GOODS, buy(goodsId=1), Buy)).result,
                         Buy.LACK_TICKET)
        Gain = mode.msg_GainBossRushBoxAwardRes
        opened = [(await client.ask(self.ids.GAIN_BOSS_RUSH_BOX_AWARD, None, Gain)).result for _ in range(2)]
        self.assertEqual(opened, [Gain.SUCCEED, Gain.FAILED])
        # The first goods (one drill manual) bought into a bag full of them is refused and charges nothing.
        held = await self.held(client, DRILL_MANUAL)
        await self.give(client, DRILL_MANUAL, MAX_OF_ONE - held)
        self.assertEqual((await client.ask(self.ids.BUY_BOSS_RUSH_SHOP_GOODS, buy(goodsId=1), Buy)).result,
                         Buy.BAG_FULL)
        item = (await self.bag(client))[DRILL_MANUAL][0]
        await client.ask(self.ids.SELL_ITEM, self.pb.goods.msg_sellItemReq(itemId=item, count=MAX_OF_ONE - held))
        bought = [(await client.ask(self.ids.BUY_BOSS_RUSH_SHOP_GOODS, buy(goodsId=goods), Buy)).result
                  for goods in (1, 1, 2, 99)]
        self.assertEqual(bought, [Buy.SUCCEED, Buy.FAILED, Buy.LACK_TICKET, Buy.FAILED])
        self.assertEqual(await self.held(client, DRILL_MANUAL), held + 1)
        shop = await client.ask(self.ids.BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH,
                                mode.msg_BossRushShopGoodsListRefurbishReq(isHourRefurbish=True),
                                mode.msg_BossRushShopGoodsListRefurbishRes)
        self.assertEqual([g.isSell for g in shop.shopGoods], [True, False, False])

        Reset = mode.msg_ResetBossRushModeRes
        resets = [(await client.ask(self.ids.RESET_BOSS_RUSH_MODE, None, Reset)).result for _ in range(2)]
        self.assertEqual(resets, [Reset.SUCCEED, Reset.COUNT_LIMIT])
        status = await client.ask(self.ids.GET_BOSS_RUSH_MODE_STATUS, None, mode.msg_GetBossRushModeStatusRes)
        self.assertEqual((status.curWarMap, len(status.records)), (1, 0))


class BossRushVipTest(PveCase):
    server_options = ("--confirm-recharges", "0")  # the store side pays each order at once

    async def record_after_pushes(self, client):
        """The character record, read past whatever the server pushed before it."""
        await client.send(self.ids.GET_PLAYER_INFO)
        while (got := await client.envelope()).msgId != self.ids.GET_PLAYER_INFO:
            pass
        return self.pb.login.msg_playerInfo.FromString(got.msgBody).char

    async def test_vip_6_resets_a_run_twice_a_day_and_the_vip_rows_reach_it(self):
        client = await self.player("Vera")
        configs = await client.ask(self.ids.VIP_CONFIGS, None, self.pb.vip.msg_getVIPConfigs)
        self.assertEqual([row.level for row in configs.configs], list(range(16)), "up to the client's top level")
        recharge = self.pb.recharge
        for _ in range(4):  # 4 x 6480 money paid: VIP 6 (20000 and more)
            await client.send(self.ids.RECHARGE, recharge.msg_rechargeReq(productId="6"))
        for _ in range(20):  # each order is paid in a moment of its own, its pushes read past
            if (await self.record_after_pushes(client)).vipLevel == 6:
                break
        self.assertEqual((await self.record_after_pushes(client)).vipLevel, 6)
        Reset = self.pb.battle_mode.msg_ResetBossRushModeRes
        resets = [(await client.ask(self.ids.RESET_BOSS_RUSH_MODE, None, Reset)).result for _ in range(3)]
        self.assertEqual(resets, [Reset.SUCCEED, Reset.SUCCEED, Reset.COUNT_LIMIT])


class AchievementTest(PveCase):
    async def test_reported_values_are_never_stored(self):
        client = await self.player("Ash")
        mode = self.pb.battle_mode
        report = mode.msg_UpdateBattleAchievementReq
        # A modified client's counts with no battle fought: the top of the range, a running total, a small one.
        for achievement_type, value in ((11, (1 << 31) - 1), (19, 12), (13, 100)):
            await client.send(self.ids.UPDATE_BATTLE_ACHIEVEMENT,
                              report(achievementType=achievement_type, completeValue=value))
        listed = await client.ask(self.ids.GET_BATTLE_ACHIEVEMENT_LIST, None, mode.msg_GetBattleAchievementListRes)
        self.assertEqual(list(listed.achievementList), [])
        records = await client.ask(self.ids.GENERAL_BATTLE_MODE_DAILY_RECORD_LIST, None,
                                   mode.msg_GeneralBattleModeDailyRecordRes)
        self.assertEqual(len(records.records), 0)


class PvpTest(PveCase):
    async def test_nobody_is_found_and_training_attempts_are_bought_within_the_vip_allowance(self):
        client = await self.player("Orm")
        match = self.pb.match
        found = await client.ask(self.ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE),
                                 match.msg_matchPlayersRes)
        self.assertEqual((found.res, found.mode), (match.msg_matchPlayersRes.FAILED, match.ONLINE_MODE))
        accepted = await client.ask(self.ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId="c1"),
                                    match.msg_AcceptInviteMatchRes)
        self.assertEqual(accepted.res, match.msg_AcceptInviteMatchRes.ALREAD_MATCH)
        Res = self.pve.msg_buyTrainingModeTimesRes
        bought = [await client.ask(self.ids.BUY_TRAINING_MODE_TIMES, None, Res) for _ in range(2)]
        self.assertEqual([(b.res, b.trainingModeTimes) for b in bought],
                         [(Res.OK, 4), (Res.EXCEED_BUY_TIMES_LIMIT, 0)], "VIP 0 buys one attempt a day")


class ArenaTest(LocalPveCase):
    async def test_ranks_opponents_shops_and_fights(self):
        first = await self.player("Ada")
        second = await self.new_player("pve_Bo", "Bo")
        sports, rank, match = self.pb.rank_sports, self.pb.rank, self.pb.match
        own = await first.ask(self.ids.GET_SELF_SPORTS_RANK, None, sports.msg_getSelfSportsRankRes)
        self.assertEqual(own.rank, 1)
        players = await second.ask(self.ids.GET_RANK_SPORTS_VS_PLAYERS, None, sports.msg_rankSportsVSPlayers)
        self.assertEqual([(p.charName, p.rank) for p in players.players], [("Ada", 1)])
        listed = await second.ask(self.ids.GET_RANK_PLAYER_LIST, None, rank.msg_getRankPlayerList)
        self.assertEqual(sorted((p.rankType, p.rank, p.charName) for p in listed.playerList),
                         [(rank.LEVEL, 1, "Ada"), (rank.LEVEL, 2, "Bo"), (rank.FIGHT_POWER, 1, "Ada"),
                          (rank.FIGHT_POWER, 2, "Bo"), (rank.ARENA, 1, "Ada"), (rank.ARENA, 2, "Bo")])

        Buy = sports.msg_buySportsShopItemRes
        self.assertEqual((await first.ask(self.ids.BUY_SPORTS_SHOP_ITEM, sports.msg_buySportsShopItemReq(
            shopItemId=1), Buy)).result, Buy.LACK_SCORE)
        with self.database() as db:
            db.execute("UPDATE arena SET score = 40 WHERE rank = 1")

        def held():  # the sports shop's first item, in Ada's bag
            return self.database().execute(
                "SELECT COALESCE(SUM(count), 0) FROM goods_items JOIN characters USING (number) "
                "WHERE name = 'Ada' AND template_id = 200101").fetchone()[0]
        before = held()
        bought = [(await first.ask(self.ids.BUY_SPORTS_SHOP_ITEM, sports.msg_buySportsShopItemReq(shopItemId=item),
                                   Buy)).result for item in (1, 1, 9)]
        self.assertEqual(bought, [Buy.SUCCEED, Buy.ITEM_NOT_EXIST, Buy.ITEM_NOT_EXIST])
        self.assertEqual(held(), before + 1)

        Fights = sports.msg_buyRankSportsTimesRes
        fights = [await first.ask(self.ids.BUY_RANK_SPORTS_TIMES, sports.msg_buyRankSportsTimesReq(times=1), Fights)
                  for _ in range(3)]
        self.assertEqual([(f.res, f.times) for f in fights], [(Fights.OK, 1), (Fights.OK, 1),
                                                              (Fights.BUY_COUNT_LIMIT, 0)])
        self.assertEqual(self.database().execute("SELECT money FROM characters WHERE name = 'Ada'").fetchone()[0],
                         100 - 20 - 40)


if __name__ == "__main__":
    server_fixtures.main()
