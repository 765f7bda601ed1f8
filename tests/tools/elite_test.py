"""The elite season on the local server with its clock pinned: the week's generals, two clients paired into an
elite match that takes their entries and scores the result, the honour shop, and the live seal's entries."""

import time

import server_fixtures
from server_fixtures import LocalServerCase, ServerCase

# 19:30 local time of a day, inside the season's open hours, and noon of the same day, outside them.
EVENING = int(time.mktime((2027, 3, 3, 19, 30, 0, 0, 0, -1)))
NOON = EVENING - 7.5 * 3600
WEEK_SET = [501, 401, 301, 201]  # a general of each quality 5, 4, 3, 2 of the shipped season generals


class EliteCase(ServerCase):
    start = EVENING
    level = 10  # the elite season's
    more_options = ()

    def setUp(self):
        self.server_options = ("--clock-at", str(int(self.start)), "--battle-tick", "0.05", "--match-wait", "5",
                               "--new-character-level", str(self.level), "--debug-requests") + self.more_options
        super().setUp()

    async def answer(self, client, msg_id, request, reply_type):
        """The reply to a request, past the pushes and broadcasts that come first."""
        await client.send(msg_id, request)
        return await client.next_of(msg_id, reply_type)

    async def record(self, client):
        return (await self.answer(client, self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    def search(self, generals):
        match = self.pb.match
        return match.msg_matchPlayersReq(mode=match.ELITE_MATCH_MODE, eliteMatchSelectGenerals=generals)

    async def started(self, first, second):
        """An elite battle of two clients started from their searches: the first's match reply, the set-up."""
        ids, match, battle = self.pb.ids, self.pb.match, self.pb.battle
        for client in (first, second):
            await client.send(ids.MATCH_PLAYER, self.search(WEEK_SET))
        found = [await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes) for client in (first, second)]
        self.assertEqual([f.res for f in found], [match.msg_matchPlayersRes.OK] * 2)
        setup = [await client.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
                 for client in (first, second)][0]
        for index, client in enumerate((first, second)):
            await client.send(ids.BATTLE_LOADING_PROGRESS, battle.msg_BattleLoadingProgress(
                charId=setup.players[index].charId, progress=100))
        for client in (first, second):
            await client.next_of(ids.BATTLE_START_BRO, None)
        return found[0], setup

    def report(self, setup, results):
        """A report of the set-up's battle with a line of each (player index, result)."""
        battle = self.pb.battle
        report = battle.msg_PlayerReportBattleResultReq(battleId=setup.battleId, battleMode=battle.ELITE_MATCH,
                                                        battleTime=90)
        for index, result in results:
            player = setup.players[index]
            report.playerResults.add(charId=player.charId, charName=player.charName, level=1, team=player.team,
                                     sex=1, result=result)
        return report

    async def match(self, winner, loser):
        """An elite match of two clients from their searches to its result, won as the server's replay shows
        it: the loser flees (as the pause layer's flee leaves) and the winner reports once its battle took the
        leave. The match reply, the set-up and the result's broadcast, as the winner heard them."""
        ids, battle = self.pb.ids, self.pb.battle
        found, setup = await self.started(winner, loser)
        await loser.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
            charId=setup.players[1].charId, reason=battle.LEAVE_FLEE))
        await winner.saw_leave()
        await winner.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, [(0, battle.WIN), (1, battle.LOST)]))
        return found, setup, await winner.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)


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
                got = await ada.next_of(ids.MATCH_PLAYER, Res)
                self.assertEqual((got.res, got.mode), (Res.FAILED, match.ELITE_MATCH_MODE))

        # Paired: the winner hears the other with its score, on the elite battle's set-up, and each used an entry.
        found, setup, _ = await self.match(bo, ada)
        self.assertEqual((found.mode, [(p.player.charName, p.eliteScore) for p in found.players]),
                         (match.ELITE_MATCH_MODE, [("Ada", 0)]))
        self.assertEqual(setup.battleMode, battle.ELITE_MATCH)
        self.assertEqual([(await self.record(c)).dailyEliteMatchTimes for c in (ada, bo)], [4, 4])

        # Each win is 3 score and 10 honour; a loser of the first rank type loses nothing (its score stays 3).
        for _ in range(4):
            _, _, result = await self.match(ada, bo)
        awards = {line.charName: [(a.eliteScore, a.eliteCredit) for a in line.awardInfo]
                  for line in result.playerResults}
        self.assertEqual(awards, {"Ada": [(3, 10)], "Bo": [(0, 0)]})
        ada_record, bo_record = await self.record(ada), await self.record(bo)
        self.assertEqual((ada_record.eliteMatchScore, ada_record.honourValue, ada_record.dailyEliteMatchTimes),
                         (12, 40, 0))
        self.assertEqual((bo_record.eliteMatchScore, bo_record.honourValue), (3, 10))

        # The day's five entries are used: a sixth search of the open hours is refused; at noon one is practice.
        await ada.send(ids.MATCH_PLAYER, self.search(WEEK_SET))
        self.assertEqual((await ada.next_of(ids.MATCH_PLAYER, Res)).res, Res.FAILED)
        self.set_clock(NOON)
        _, _, result = await self.match(bo, ada)
        self.assertEqual([list(line.awardInfo) for line in result.playerResults], [[], []], "practice scores nothing")
        self.assertEqual((await self.record(bo)).eliteMatchScore, 3)

        rank = self.pb.rank
        listed = await self.answer(ada, ids.GET_RANK_PLAYER_LIST, None, rank.msg_getRankPlayerList)
        self.assertEqual([(p.rank, p.charName, p.value) for p in listed.playerList if p.rankType == rank.ELITE],
                         [(1, "Ada", 12), (2, "Bo", 3)])


class EliteVipGeneralTest(EliteCase):
    more_options = ("--confirm-recharges", "0")

    async def test_the_last_general_of_a_quality_is_named_only_at_the_vip_level_its_cell_asks(self):
        ids, match = self.pb.ids, self.pb.match
        Res = match.msg_matchPlayersRes
        ada = await self.new_player("elite_vip", "Vip")
        # The last of each quality (pool cells 3, 7, 11, 15) needs VIP 7, 5, 3 and 1; Ada is VIP 0.
        for generals in ([504, 401, 301, 201], [501, 404, 301, 201], [501, 401, 1003, 201], [501, 401, 301, 204]):
            with self.subTest(generals=generals):
                await ada.send(ids.MATCH_PLAYER, self.search(generals))
                self.assertEqual((await ada.next_of(ids.MATCH_PLAYER, Res)).res, Res.FAILED)

        # 300 money paid: VIP 1, whose cell of the quality-2 row opens; the quality-5 one still needs VIP 7.
        await ada.send(ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId="2"))
        for _ in range(20):
            if (await self.record(ada)).vipLevel == 1:
                break
        self.assertEqual((await self.record(ada)).vipLevel, 1)
        await ada.send(ids.MATCH_PLAYER, self.search([504, 401, 301, 204]))
        self.assertEqual((await ada.next_of(ids.MATCH_PLAYER, Res)).res, Res.FAILED)
        # A search taken waits for its pairing: the record asked after it comes first.
        await ada.send(ids.MATCH_PLAYER, self.search([501, 401, 301, 204]))
        await ada.send(ids.GET_PLAYER_INFO)
        while (got := await ada.reply()).msgId not in (ids.MATCH_PLAYER, ids.GET_PLAYER_INFO):
            pass
        self.assertEqual(got.msgId, ids.GET_PLAYER_INFO)


class EliteFleeTest(EliteCase):
    async def test_a_flee_costs_the_loss_of_the_fleers_rank_type_and_the_stayer_wins(self):
        ada, bo = [await self.new_player("flee_" + name, name) for name in ("Ada", "Bo")]
        # Eleven wins over three evenings: a score of 33, of the second rank type (above 30).
        for day in range(3):
            self.set_clock(EVENING + day * 86400)
            for _ in range(5 if day < 2 else 1):
                await self.match(ada, bo)
        self.assertEqual((await self.record(ada)).eliteMatchScore, 33)
        _, setup, result = await self.match(bo, ada)
        awards = {line.charName: [(a.eliteScore, a.eliteCredit) for a in line.awardInfo]
                  for line in result.playerResults}
        self.assertEqual(awards, {"Ada": [(-2, 0)], "Bo": [(3, 10)]})
        self.assertEqual([(await self.record(c)).eliteMatchScore for c in (ada, bo)], [31, 3])


class SecondLoginTest(EliteCase):
    async def test_a_player_logged_in_elsewhere_mid_match_has_left_and_the_stayers_win_is_awarded(self):
        ids, battle = self.pb.ids, self.pb.battle
        ada, bo = [await self.new_player("again_" + name, name) for name in ("Ada", "Bo")]
        # Bo's eleven wins: a score of 33, of the second rank type, whose loss costs 2.
        for day in range(3):
            self.set_clock(EVENING + day * 86400)
            for _ in range(5 if day < 2 else 1):
                await self.match(bo, ada)
        _, setup = await self.started(ada, bo)
        again = await self.client()
        self.assertTrue((await again.verify("again_Bo")).ok)
        self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.OK)
        await ada.saw_leave()
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, [(0, battle.WIN), (1, battle.LOST)]))
        result = await ada.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        awards = {line.charName: [(a.eliteScore, a.eliteCredit) for a in line.awardInfo]
                  for line in result.playerResults}
        self.assertEqual(awards, {"Ada": [(3, 10)], "Bo": [(-2, 0)]})
        self.assertEqual((await self.record(again)).eliteMatchScore, 31)


class ForgedResultTest(LocalServerCase, EliteCase):
    """Outside the contract: the server's log says why it refused."""

    """What a modified client sends to win an elite match wins nothing."""

    def check(self, char_id, frame, low):
        battle = self.pb.battle
        return battle.msg_BattlePlayerActReq(propSkillOpt=battle.PlayerPropSkillOpt(
            charId=char_id, propSkillId=-1, uiPos=0, execFrame=frame, targetXpos=7, targetYpos=low))

    async def scores(self, *clients):
        return [((record := await self.record(c)).eliteMatchScore, record.honourValue) for c in clients]

    async def test_reports_not_of_each_player_once_with_one_winner_are_refused_and_the_battle_awards_each_once(self):
        ids, battle = self.pb.ids, self.pb.battle
        cheat, rival = [await self.new_player("forge_" + name, name) for name in ("Cal", "Rod")]
        _, setup = await self.started(cheat, rival)
        WIN, LOST = battle.WIN, battle.LOST
        forged = {"a win line repeated": [(0, WIN), (0, WIN), (0, WIN), (1, LOST)],
                  "the reporter alone": [(0, WIN)], "two winners": [(0, WIN), (1, WIN)],
                  "a flee for a loss": [(0, WIN), (1, battle.FLEE)]}
        for lines in forged.values():
            await cheat.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, lines))
        await self.server.logged("result report refused: not one winning team")
        # The rival leaves: once the cheat's battle takes the leave, the replay shows the cheat the winner, paid once.
        await rival.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
            charId=setup.players[1].charId, reason=battle.LEAVE_FLEE))
        await cheat.saw_leave()
        await cheat.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, [(1, LOST), (0, WIN)]))
        result = await cheat.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(line.charName, line.result, [(a.eliteScore, a.eliteCredit) for a in line.awardInfo])
                          for line in result.playerResults], [("Cal", WIN, [(3, 10)]), ("Rod", LOST, [(0, 0)])])
        self.assertEqual(await self.scores(cheat, rival), [(3, 10), (0, 0)])
        log = self.server.read_log()
        self.assertEqual(log.count("result report refused: not each of the battle's players once"), 2)
        self.assertEqual(log.count("result report refused: not one winning team"), 2)

    async def test_the_replay_decides_a_relayed_match_whatever_two_accounts_report(self):
        ids, battle = self.pb.ids, self.pb.battle
        WIN, LOST = battle.WIN, battle.LOST
        cheat, rival, outsider = [await self.new_player("twin_" + name, name) for name in ("Cal", "Rod", "Oz")]
        # The two accounts relay a real match, orders and all, and both report the cheat's win: the server's
        # replay of what it relayed shows no winner, so the match is a draw and pays nothing.
        _, setup = await self.started(cheat, rival)
        cheat_id = setup.players[0].charId
        for to_city in (2, 3):
            await cheat.send(ids.BATTLE_ACTION, battle.msg_BattlePlayerActReq(
                soldierOpt=battle.SoldierOpt(charId=cheat_id, fromMapCityIds=[1], toMapCityId=to_city)))
        relayed = 0
        while relayed < 2:
            relayed += len((await rival.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).actionList)
        claimed = self.report(setup, [(0, WIN), (1, LOST)])
        # A report by a player of no battle, and the cheat's report twice, count for nothing more.
        await self.assert_unanswered(outsider, ids.PLAYER_REPORT_BATTLE_RESULT, claimed)
        for client in (cheat, cheat, rival):
            await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, claimed)
        result = await cheat.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(line.result, len(line.awardInfo)) for line in result.playerResults], [(battle.DRAW, 0)] * 2)
        log = await self.server.logged("battle %d: the replay shows no winner" % setup.battleId)
        self.assertIn("%s's report claims another end than the replay's" % cheat_id, log)
        self.assertIn("result report refused: no such battle started", log)
        self.assertEqual(await self.scores(cheat, rival), [(0, 0), (0, 0)])
        # The rival flees and the cheat reports a loss: the replay shows the cheat the winner, and pays it so.
        _, setup = await self.started(cheat, rival)
        await rival.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
            charId=setup.players[1].charId, reason=battle.LEAVE_FLEE))
        await cheat.saw_leave()
        await cheat.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, [(0, LOST), (1, WIN)]))
        result = await cheat.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(line.charName, line.result, [(a.eliteScore, a.eliteCredit) for a in line.awardInfo])
                          for line in result.playerResults], [("Cal", WIN, [(3, 10)]), ("Rod", LOST, [(0, 0)])])
        self.assertEqual(await self.scores(cheat, rival), [(3, 10), (0, 0)])

    async def test_a_state_check_that_differs_ends_the_match_as_a_draw_for_both_with_no_award(self):
        ids, battle = self.pb.ids, self.pb.battle
        cheat, rival = [await self.new_player("check_" + name, name) for name in ("Cal", "Rod")]
        _, setup = await self.started(cheat, rival)
        cheat_id, rival_id = (p.charId for p in setup.players)
        # The cheat's check of frame 24 differs from the rival's: the server ends the match, and the rival's
        # client sees the check first (it writes its state), then the draw.
        await cheat.send(ids.BATTLE_ACTION, self.check(cheat_id, 24, 1))
        await cheat.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, [(0, battle.WIN), (1, battle.LOST)]))
        await rival.send(ids.BATTLE_ACTION, self.check(rival_id, 24, 2))
        relayed = []
        while (got := await rival.reply()).msgId != ids.BATTLE_RESULT_BRO:
            if got.msgId == ids.BATTLE_ACTION:
                relayed += battle.msg_BattlePlayerActBro.FromString(got.msgBody).actionList
        self.assertIn(self.check(cheat_id, 24, 1), relayed)
        result = battle.msg_BattleResultBro.FromString(got.msgBody)
        self.assertEqual([(line.charId, line.result, len(line.awardInfo)) for line in result.playerResults],
                         [(cheat_id, battle.DRAW, 0), (rival_id, battle.DRAW, 0)])
        # The rival's client leaves as it sees the differing check: the battle is over already, nobody wins.
        await rival.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=rival_id,
                                                                                   reason=battle.LEAVE_OTHER))
        await cheat.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual(await self.scores(cheat, rival), [(0, 0), (0, 0)])
        self.assertIn("state checks of frame 24 differ: out of step", self.server.read_log())


class HonourShopTest(EliteCase):
    async def test_items_are_bought_once_an_offer_for_the_honour_won_and_the_next_hour_sells_them_again(self):
        ids, match = self.pb.ids, self.pb.match
        Buy = match.msg_buyHonourShopItemRes
        ada, bo = [await self.new_player("honour_" + name, name) for name in ("Ada", "Bo")]
        offer = await ada.ask(ids.HONOUR_SHOP_ITEMS, None, match.msg_honourShopItemsRes)
        self.assertEqual([(i.itemId, i.templateId, i.needHonourValue) for i in offer.items][:2],
                         [(1, 200101, 20), (2, 101001, 50)])
        self.assertEqual(len(offer.items), 7)

        async def buy(item):
            return (await self.answer(ada, ids.BUY_HONOUR_SHOP_ITEM, match.msg_buyHonourShopItemReq(shopItemId=item),
                                      Buy)).result

        async def refresh():
            await ada.send(ids.RELOAD_HONOUR_SHOP_USE_MONEY)
            items = await ada.next_of(ids.HONOUR_SHOP_ITEMS, match.msg_honourShopItemsRes)
            honour = await ada.next_of(ids.UPDATE_HONOUR_VALUE, match.msg_updateHonourValueRes)
            return items.items[0].isSell, honour.honourValue

        self.assertEqual(await buy(1), Buy.LACK_HONOUR_VALUE)
        for _ in range(5):
            await self.match(ada, bo)
        self.assertEqual([await buy(item) for item in (1, 1, 99, 2)],
                         [Buy.SUCCEED, Buy.ITEM_NOT_EXIST, Buy.ITEM_NOT_EXIST, Buy.LACK_HONOUR_VALUE])
        self.assertEqual((await self.record(ada)).honourValue, 30)
        self.assertEqual(await self.held(ada, 200101), 2, "the item's two drill manuals, once")

        # A refresh for 20 honour sells the bought item again; short of 20 it changes nothing.
        self.assertEqual(await refresh(), (False, 10))
        self.assertEqual(await refresh(), (False, 10))
        self.set_clock(EVENING + 3600)
        await ada.send(ids.RELOAD_HONOUR_SHOP)
        offer = await ada.next_of(ids.HONOUR_SHOP_ITEMS, match.msg_honourShopItemsRes)
        self.assertFalse(offer.items[0].isSell, "the next hour's offer")


class LiveEntryTest(EliteCase):
    async def test_an_entry_costs_its_money_once_a_day_at_vip_0_and_nothing_without_it(self):
        ids, Live = self.pb.ids, self.pb.pve.msg_buyLiveModeTimesRes
        ada = await self.new_player("entry_ada", "Ada")
        await ada.ask(ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=19))
        await self.assert_refusals_change_nothing(ada, [
            ("an entry for 19 of its 20 money", ids.BUY_LIVE_MODE_TIMES, None, (Live, "res", Live.FAILED))])
        await ada.ask(ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=40))
        bought = [(await ada.ask(ids.BUY_LIVE_MODE_TIMES, None, Live)).res for _ in range(2)]
        self.assertEqual(bought, [Live.OK, Live.EXCEED_BUY_TIMES_LIMIT])
        record = await self.record(ada)
        self.assertEqual((record.money, record.dailyBuyLiveModeTimes), (20, 1))


class LiveSealTest(LocalServerCase, EliteCase):
    """Outside the contract: the day's entries are written used in the server's database."""

    level = 15  # where the chooser opens the live seal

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

    async def test_a_win_pays_its_difficultys_goods_and_experience_and_never_the_reports_figures(self):
        ids, battle, goods = self.pb.ids, self.pb.battle, self.pb.goods
        ada = await self.new_player("seal_pay", "Pay")
        before = await self.record(ada)
        # Difficulty 2 needs level 25, and no difficulty named or a chapter not the seal's is none: refused.
        for where in (dict(chapter=301, section=2), {}, dict(chapter=1, section=1)):
            started = await self.start_alone(ada, battle.LIVE, **where)
            self.assertEqual(started.result, battle.msg_StartBattleRes.FAILED, where)
        started = await self.start_alone(ada, battle.LIVE, chapter=301, section=1)
        await self.send_recorded(ada, started.battleId, "live_won")
        # Difficulty 1 pays the table's 40 experience and its two goods; the report's gold and goods are not paid.
        report = self.alone_report(ada, started, battle.LIVE, gold=5000, chapter=301, section=1)
        report.playerResults[0].awardInfo.add(goodsTemplateId=502001, goodsCount=9)
        bro = battle.msg_BattleResultBro.FromString(
            (await ada.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody)
        line = bro.playerResults[0]
        self.assertEqual((line.gold, line.commonExp, [(a.goodsTemplateId, a.goodsCount) for a in line.awardInfo]),
                         (0, 40, [(413101, 1), (413102, 1)]))
        after = await self.record(ada)
        self.assertEqual((after.gold, after.curExp), (before.gold, before.curExp + 40))  # past the bag's pushes
        bag = await ada.ask(ids.CHARACTER_GOODS_ITEMS, None, goods.msg_characterGoodsItems)
        seal_goods = sorted((item.templateId, item.count) for item in bag.items if 413100 < item.templateId < 413200)
        self.assertEqual(seal_goods, [(413101, 1), (413102, 1)])

    async def test_a_loss_pays_nothing_and_a_win_claimed_over_a_lost_battle_is_refused(self):
        ids, battle = self.pb.ids, self.pb.battle
        ada = await self.new_player("seal_lost", "Los")
        before = await self.record(ada)
        # Idle until the count-down runs out: lost, nothing paid, and no entry taken (a win takes one).
        _, result = await self.fight_alone(ada, battle.LIVE, battle.LOST, gold=5000, chapter=301, section=1)
        line = battle.msg_BattleResultBro.FromString(result.msgBody).playerResults[0]
        self.assertEqual((line.result, line.gold, line.commonExp, len(line.awardInfo)), (battle.LOST, 0, 0, 0))
        # The same idle battle reported as a win: refused, the replay's loss against the claim.
        started = await self.start_alone(ada, battle.LIVE, chapter=301, section=1)
        await self.send_recorded(ada, started.battleId, self.lost_record_of(battle.LIVE))
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT,
                       self.alone_report(ada, started, battle.LIVE, chapter=301, section=1))
        await self.server.logged("battle %d (301-1), the report claims a win" % started.battleId)
        after = await self.record(ada)
        self.assertEqual((after.gold, after.curExp, after.dailyLiveModeTimes),
                         (before.gold, before.curExp, before.dailyLiveModeTimes))

    async def test_goods_the_bag_cannot_hold_come_by_mail(self):
        ids, battle, goods, activity = self.pb.ids, self.pb.battle, self.pb.goods, self.pb.activity
        ada = await self.new_player("seal_full", "Ful")
        await ada.ask(ids.DEBUG_CREATE_GOODS, goods.msg_debugCreateGoods(templateId=413101, count=999999))
        await self.fight_alone(ada, battle.LIVE, chapter=301, section=1)
        await self.record(ada)  # past the pushes of the bag's change
        bag = await ada.ask(ids.CHARACTER_GOODS_ITEMS, None, goods.msg_characterGoodsItems)
        seal_goods = sorted((item.templateId, item.count) for item in bag.items if 413100 < item.templateId < 413200)
        self.assertEqual(seal_goods, [(413101, 999999), (413102, 1)])
        mails = await ada.ask(ids.GET_PRIZE_MAIL_LIST, None, activity.msg_getPrizeMailListRes)
        self.assertEqual([[(g.templateId, g.count) for g in mail.prize.prizeGoodsItems] for mail in mails.mailList],
                         [[(413101, 1)]])

    async def test_a_won_battle_stands_only_with_the_entry_it_uses(self):
        ids, battle = self.pb.ids, self.pb.battle
        ada = await self.new_player("seal_one", "One")
        where = {"chapter": 301, "section": 1}
        started = await self.start_alone(ada, battle.LIVE, **where)
        # No player gets here (a start needs an entry and an open battle is the only one): the day's entries
        # are written used to reach the guard. The win is refused and the battle keeps no result.
        with self.database() as db:
            db.execute("INSERT INTO live_seal_entries (number, used, used_last) SELECT number, 2, ? FROM characters",
                       (EVENING,))
        await self.send_recorded(ada, started.battleId, "live_won")
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(ada, started, battle.LIVE, **where))
        await self.server.logged("a live seal win without an entry left")
        with self.database() as db:
            self.assertEqual(db.execute("SELECT result, used FROM battles, live_seal_entries WHERE battle_id = ?",
                                        (started.battleId,)).fetchone(), (None, 2))
            db.execute("UPDATE live_seal_entries SET used = 1")
        # With an entry left the same report is answered, and the win uses it.
        await self.send_recorded(ada, started.battleId, "live_won")
        result = await ada.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(ada, started, battle.LIVE, **where))
        self.assertEqual(result.msgId, ids.BATTLE_RESULT_BRO)
        self.assertEqual((await self.record(ada)).dailyLiveModeTimes, 0)


class EliteScoreSeenTest(EliteCase):
    async def test_other_players_see_the_score_the_matches_left(self):
        ids, im = self.pb.ids, self.pb.im
        ada, bo = [await self.new_player("seen_" + name, name) for name in ("Ada", "Bo")]
        await self.match(ada, bo)
        ada_record = await self.record(ada)
        self.assertEqual(ada_record.eliteMatchScore, 3)
        await ada.send(ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content="0|won"))
        heard = await bo.next_of(ids.CHAT_MSG, im.msg_chatMsg)
        self.assertEqual((heard.content, heard.srcScore), ("0|won", 3))
        card = await self.answer(bo, ids.SEARCH_PLAYER, im.msg_searchPlayerReq(charNumber=ada_record.charNumber),
                                 im.msg_searchPlayerRes)
        self.assertEqual(card.result.eliteMatchScore, 3)

    async def test_every_ranking_list_gives_a_players_score_and_the_stars_he_raised(self):
        ids, rank, goods, general = self.pb.ids, self.pb.rank, self.pb.goods, self.pb.general
        ada, bo = [await self.new_player("ranked_" + name, name) for name in ("Ada", "Bo")]
        await self.match(ada, bo)
        await self.record(ada)  # which gives her an arena place
        # Ada raises her leader's star and her first general's with the stones the star costs.
        await ada.ask(ids.DEBUG_CREATE_GOODS, goods.msg_debugCreateGoods(templateId=501001, count=20))
        await ada.ask(ids.UPGRADE_CHARACTER_STAR_LEVEL)
        first = (await ada.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        await ada.ask(ids.UPGRADE_GENERAL_STAR_LEVEL, general.msg_upgradeGeneralStarLevelReq(generalId=first.generalId))
        reply = await bo.ask(ids.GET_RANK_PLAYER_LIST, None, rank.msg_getRankPlayerList)
        seen = {}
        for entry in reply.playerList:
            seen.setdefault(entry.rankType, {})[entry.charName] = entry
        self.assertEqual(sorted(seen), [rank.LEVEL, rank.FIGHT_POWER, rank.ARENA, rank.ELITE])
        for kind, entries in seen.items():
            with self.subTest(kind=kind):
                self.assertTrue(all(entry.HasField("eliteScore") for entry in entries.values()))
                self.assertEqual(entries["Ada"].eliteScore, 3)
                self.assertEqual((entries["Ada"].starLevel, entries["Ada"].battlePlayer.starLevel), (1, 1))
                line_up = {g.generalId: g.starLevel for g in entries["Ada"].battlePlayer.warGenerals}
                self.assertEqual(line_up[first.generalId], 1)
        self.assertEqual(seen[rank.LEVEL]["Bo"].eliteScore, 0)
        self.assertNotIn("Bo", seen[rank.ELITE], "no score, no place in the elite list")

if __name__ == "__main__":
    server_fixtures.main()
