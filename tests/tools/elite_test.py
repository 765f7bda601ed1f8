"""The elite season on the local server with its clock pinned: the week's generals, two clients paired into an
elite match that takes their entries and scores the result, the honour shop, and the live seal's entries."""

import os
import tempfile
import time

import server_fixtures
from server_fixtures import ServerCase

# 19:30 local time of a day, inside the season's open hours, and noon of the same day, outside them.
EVENING = int(time.mktime((2027, 3, 3, 19, 30, 0, 0, 0, -1)))
NOON = EVENING - 7.5 * 3600
WEEK_SET = [501, 401, 301, 201]  # a general of each quality 5, 4, 3, 2 of the shipped season generals


class EliteCase(ServerCase):
    start = EVENING

    def setUp(self):
        self.clock_folder = self.enterContext(tempfile.TemporaryDirectory())
        self.clock_file = os.path.join(self.clock_folder, "clock")
        self.set_clock(self.start)
        self.server_options = ("--clock", self.clock_file, "--battle-tick", "0.05", "--match-wait", "5")
        super().setUp()

    def set_clock(self, at):
        with open(self.clock_file, "w") as clock:
            clock.write(str(int(at)))

    async def next_of(self, client, msg_id, reply_type):
        while True:
            got = await client.reply()
            if got.msgId == msg_id:
                return reply_type.FromString(got.msgBody)

    async def answer(self, client, msg_id, request, reply_type):
        """The reply to a request, past the pushes and broadcasts that come first."""
        await client.send(msg_id, request)
        return await self.next_of(client, msg_id, reply_type)

    async def record(self, client):
        return (await self.answer(client, self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    def search(self, generals):
        match = self.pb.match
        return match.msg_matchPlayersReq(mode=match.ELITE_MATCH_MODE, eliteMatchSelectGenerals=generals)

    def set_elite(self, name, **columns):
        with self.database() as db:
            number = db.execute("SELECT number FROM characters WHERE name = ?", (name,)).fetchone()[0]
            db.execute("INSERT OR IGNORE INTO elite (number) VALUES (?)", (number,))
            for column, value in columns.items():
                db.execute("UPDATE elite SET %s = ? WHERE number = ?" % column, (value, number))


class EliteMatchTest(EliteCase):
    async def test_two_clients_are_paired_their_entries_taken_and_the_result_scored(self):
        ids, match, battle = self.pb.ids, self.pb.match, self.pb.battle
        Res = match.msg_matchPlayersRes
        ada, bo = [await self.new_player("elite_" + name, name) for name in ("Ada", "Bo")]
        week = await ada.ask(ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS, None, match.msg_getThisWeekEliteMatchGeneralsRes)
        self.assertEqual([list(week.quality5Generals), list(week.quality4Generals), list(week.quality3Generals),
                          list(week.quality2Generals)],
                         [[501, 502, 503, 504], [401, 402, 403, 404], [301, 1001, 1002, 1003], [201, 202, 203, 204]])

        # Searches no honest view sends are refused at once: three generals, one in another quality's slot, one
        # not of the week.
        for generals in ([501, 401, 301], [401, 501, 301, 201], [501, 401, 301, 999]):
            with self.subTest(generals=generals):
                await ada.send(ids.MATCH_PLAYER, self.search(generals))
                got = await self.next_of(ada, ids.MATCH_PLAYER, Res)
                self.assertEqual((got.res, got.mode), (Res.FAILED, match.ELITE_MATCH_MODE))

        self.set_elite("Bo", score=40)
        for client in (ada, bo):
            await client.send(ids.MATCH_PLAYER, self.search(WEEK_SET))
        found = [await self.next_of(client, ids.MATCH_PLAYER, Res) for client in (ada, bo)]
        setups = [await self.next_of(client, ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
                  for client in (ada, bo)]
        self.assertEqual([(f.res, f.mode) for f in found], [(Res.OK, match.ELITE_MATCH_MODE)] * 2)
        self.assertEqual([(p.player.charName, p.eliteScore) for p in found[0].players], [("Bo", 40)])
        self.assertEqual(setups[0].battleMode, battle.ELITE_MATCH)
        self.assertEqual([(await self.record(c)).dailyEliteMatchTimes for c in (ada, bo)], [4, 4])

        setup = setups[0]
        for index, client in enumerate((ada, bo)):
            await client.send(ids.BATTLE_LOADING_PROGRESS, battle.msg_BattleLoadingProgress(
                charId=setup.players[index].charId, progress=100))
        report = battle.msg_PlayerReportBattleResultReq(battleId=setup.battleId, battleMode=battle.ELITE_MATCH,
                                                        battleTime=90)
        for player in setup.players:
            report.playerResults.add(charId=player.charId, charName=player.charName, level=1, team=player.team,
                                     sex=1, result=battle.WIN if player.charName == "Ada" else battle.LOST)
        for client in (ada, bo):
            await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        result = await self.next_of(ada, ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        awards = {line.charName: [(a.eliteScore, a.eliteCredit) for a in line.awardInfo]
                  for line in result.playerResults}
        self.assertEqual(awards, {"Ada": [(3, 10)], "Bo": [(-2, 0)]}, "a rank-2 loser loses 2")
        ada_record, bo_record = await self.record(ada), await self.record(bo)
        self.assertEqual((ada_record.eliteMatchScore, ada_record.honourValue), (3, 10))
        self.assertEqual((bo_record.eliteMatchScore, bo_record.honourValue), (38, 0))

        rank = self.pb.rank
        listed = await self.answer(ada, ids.GET_RANK_PLAYER_LIST, None, rank.msg_getRankPlayerList)
        self.assertEqual([(p.rank, p.charName, p.value) for p in listed.playerList if p.rankType == rank.ELITE],
                         [(1, "Bo", 38), (2, "Ada", 3)])

    async def test_no_entry_left_is_refused_in_the_open_hours_and_a_practice_match_outside_them_counts_nothing(self):
        ids, match = self.pb.ids, self.pb.match
        Res = match.msg_matchPlayersRes
        ada, bo = [await self.new_player("practice_" + name, name) for name in ("Ada", "Bo")]
        self.set_elite("Ada", entries_used=5, entries_last=EVENING)
        await ada.send(ids.MATCH_PLAYER, self.search(WEEK_SET))
        self.assertEqual((await self.next_of(ada, ids.MATCH_PLAYER, Res)).res, Res.FAILED)

        self.set_clock(NOON)
        for client in (ada, bo):
            await client.send(ids.MATCH_PLAYER, self.search(WEEK_SET))
        self.assertEqual([(await self.next_of(c, ids.MATCH_PLAYER, Res)).res for c in (ada, bo)], [Res.OK] * 2)
        self.assertEqual((await self.record(bo)).dailyEliteMatchTimes, 5, "practice takes no entry")


class HonourShopTest(EliteCase):
    async def test_items_are_bought_once_an_offer_for_the_stored_honour_and_the_next_hour_sells_them_again(self):
        ids, match = self.pb.ids, self.pb.match
        Buy = match.msg_buyHonourShopItemRes
        ada = await self.new_player("honour_ada", "Ada")
        offer = await ada.ask(ids.HONOUR_SHOP_ITEMS, None, match.msg_honourShopItemsRes)
        self.assertEqual([(i.itemId, i.templateId, i.needHonourValue) for i in offer.items][:2],
                         [(1, 200101, 20), (2, 101001, 50)])
        self.assertEqual(len(offer.items), 7)

        async def buy(item):
            return (await self.answer(ada, ids.BUY_HONOUR_SHOP_ITEM, match.msg_buyHonourShopItemReq(shopItemId=item),
                                      Buy)).result

        self.assertEqual(await buy(1), Buy.LACK_HONOUR_VALUE)
        self.set_elite("Ada", honour=45)
        self.assertEqual([await buy(item) for item in (1, 1, 99, 2)],
                         [Buy.SUCCEED, Buy.ITEM_NOT_EXIST, Buy.ITEM_NOT_EXIST, Buy.LACK_HONOUR_VALUE])
        self.assertEqual((await self.record(ada)).honourValue, 25)
        with self.database() as db:
            held = db.execute("SELECT SUM(count) FROM goods_items WHERE template_id = 200101").fetchone()[0]
        self.assertEqual(held, 2, "the item's two drill manuals, once")

        # A refresh for 20 honour sells the bought item again; short of 20 it changes nothing.
        async def refresh():
            await ada.send(ids.RELOAD_HONOUR_SHOP_USE_MONEY)
            items = await self.next_of(ada, ids.HONOUR_SHOP_ITEMS, match.msg_honourShopItemsRes)
            honour = await self.next_of(ada, ids.UPDATE_HONOUR_VALUE, match.msg_updateHonourValueRes)
            return items.items[0].isSell, honour.honourValue

        self.assertEqual(await refresh(), (False, 5))
        self.set_elite("Ada", honour=20)
        self.assertEqual(await buy(1), Buy.SUCCEED)
        self.assertEqual(await refresh(), (True, 0))
        self.set_clock(EVENING + 3600)
        await ada.send(ids.RELOAD_HONOUR_SHOP)
        offer = await self.next_of(ada, ids.HONOUR_SHOP_ITEMS, match.msg_honourShopItemsRes)
        self.assertFalse(offer.items[0].isSell, "the next hour's offer")


class LiveSealTest(EliteCase):
    async def test_entries_are_bought_at_their_price_within_the_vip_allowance_and_used_by_wins(self):
        ids, battle = self.pb.ids, self.pb.battle
        Live = self.pb.pve.msg_buyLiveModeTimesRes
        ada = await self.new_player("seal_ada", "Ada")
        with self.database() as db:
            db.execute("UPDATE characters SET money = 50")
        bought = [(await ada.ask(ids.BUY_LIVE_MODE_TIMES, None, Live)).res for _ in range(2)]
        self.assertEqual(bought, [Live.OK, Live.EXCEED_BUY_TIMES_LIMIT], "VIP 0 buys one a day")
        record = await self.record(ada)
        self.assertEqual((record.money, record.dailyLiveModeTimes, record.dailyBuyLiveModeTimes), (30, 3, 1))

        wins = [(await self.fight_alone(ada, battle.LIVE, chapter=301, section=1))[0].result for _ in range(4)]
        Start = battle.msg_StartBattleRes
        self.assertEqual(wins, [Start.SUCCEED] * 3 + [Start.FAILED])
        self.assertEqual((await self.record(ada)).dailyLiveModeTimes, 0)
        self.set_clock(EVENING + 86400)
        self.assertEqual((await self.record(ada)).dailyLiveModeTimes, 2, "the next day's free entries")


if __name__ == "__main__":
    server_fixtures.main()
