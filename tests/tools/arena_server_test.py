#!/usr/bin/python3
"""The local game server's rankings and arena (tools/game_server/handlers/arena.py), asked over loopback.

Usage: arena_server_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import json
import os
import statistics
import subprocess
import tempfile
import time

import server_fixtures
from server_fixtures import LocalServerCase
from game_server import envelope, replay, store as store_module
from game_server.handlers import generals


def shipped_setting(key):
    """The value the client's shipped game configuration gives key."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "res", "config", "game.json")
    with open(path) as config:
        return json.load(config)[key]


# A day's noon, where the cases' server clock starts.
NOON = 1767268800
# New characters start at the level the level-open table opens the arena at.
ARENA_LEVEL = 7


class ArenaCase(LocalServerCase):
    """Players' rankings, arena starts and reports, as the arena's tests ask them; the battles' seeds drawn by
    a seeded generator, so that each replay ends alike on every run, and the server's clock the case's, which
    a report moves past the battle's length (a win reported sooner is refused). Outside the contract: the
    cases read the server's log and database and give it battle runners of their own."""

    server_options = ("--draw-seed", "1")

    def setUp(self):
        self.now = NOON
        self.server_options = ("--clock-at", str(NOON)) + self.server_options + (
            "--new-character-level", str(ARENA_LEVEL))
        super().setUp()

    def set_clock(self, at):
        self.now = at
        super().set_clock(at)

    async def rankings(self, client):
        reply = await client.ask(self.pb.ids.GET_RANK_PLAYER_LIST, None, self.pb.rank.msg_getRankPlayerList)
        lists = {}
        for entry in reply.playerList:
            lists.setdefault(entry.rankType, []).append(entry)
        return lists

    def held(self, template):
        return self.database().execute("SELECT COALESCE(SUM(count), 0) FROM goods_items WHERE template_id = ?",
                                       (template,)).fetchone()[0]

    async def start(self, client, opponent_id):
        """The start's reply, as the client asks it: the opponent in a message of the game's own before it."""
        battle, own = self.pb.battle, self.pb.replay
        await client.send(own.OWN_BATTLE_OPPONENT, own.msg_BattleOpponent(charId=opponent_id))
        request = battle.msg_StartBattleReq(battleMode=battle.RANK_SPORTS)
        return await client.ask(self.pb.ids.START_BATTLE, request, battle.msg_StartBattleRes)

    async def challenge(self, client, opponent_id, won=True):
        """An arena battle as the client plays it: started, then reported with both sides' results. The
        start's reply and the report's reply envelope (None when the start was refused)."""
        started = await self.start(client, opponent_id)
        if started.result != self.pb.battle.msg_StartBattleRes.SUCCEED:
            return started, None
        report = self.report(started.battleId, client.login.roleId, opponent_id, won)
        await self.send_record(client, self.record(started.battleId, client.login.roleId))
        return started, await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)

    async def armed(self, client):
        """The starting generals looked at, the first saved into the battle formation: the challenger's side then
        outweighs a defender without generals, whose leader alone fights."""
        ids, battle = self.pb.ids, self.pb.battle
        first = (await client.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001,
                                                       warGeneral1Id=first.generalId, warGeneral2Id="",
                                                       warGeneral3Id="", warGeneral4Id="")))
        await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS)

    def report(self, battle_id, own_id, opponent_id, won):
        battle = self.pb.battle
        report = battle.msg_PlayerReportBattleResultReq(battleId=battle_id, battleMode=battle.RANK_SPORTS,
                                                        battleTime=60)
        for char_id, team, result in ((own_id, 1, won), (opponent_id, 2, not won)):
            report.playerResults.add(charId=char_id, charName="x", level=ARENA_LEVEL, team=team, sex=1,
                                     result=battle.WIN if result else battle.LOST)
        return report

    def line_up(self, char_id, name):
        """The challenger's line-up as its client builds it, without generals (the first look hands them)."""
        return self.pb.battle.BattlePlayerDef(charId=char_id, charName=name, level=ARENA_LEVEL, sex=1, vip=0,
                                              team=1, warSoldierTemplateId=0)

    def record(self, battle_id, own_id, name="Bob", orders=()):
        """What the client sends before its report for the replay: the line-up it built and its orders."""
        record = self.pb.replay.msg_BattleRecord(battleId=battle_id, orders=orders)
        record.ownPlayer.CopyFrom(self.line_up(own_id, name))
        return record

    async def send_record(self, client, record, fought=True):
        """The record sent as the client sends it before its report; `fought`: once the server's clock has run
        past the longest arena battle, as when a player played it to its end."""
        if fought:
            self.set_clock(self.now + replay.ARENA_SECONDS + 60)
        await client.send(self.pb.replay.OWN_BATTLE_RECORD, record)

    async def own_record(self, client):
        return (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def replayed(self, battle_id):
        """The battle's replay outcome as the server logs it (its "key=value" fields), and the log."""
        prefix = "arena battle %d replayed: " % battle_id
        log = await self.server.logged(prefix)
        line = log.split(prefix, 1)[1].splitlines()[0]
        return dict(field.split("=", 1) for field in line.split()), log


class ArenaTest(ArenaCase):
    """The rankings, and the challenges' bookkeeping, each challenge decided by the build's runner (no order
    given: both sides' automatic play sends the troops, and the side with generals wins)."""

    async def test_the_lists_rank_the_stored_characters_with_what_their_rows_show(self):
        ids, rank, im = self.pb.ids, self.pb.rank, self.pb.im
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        # Bob's general (the starting set, given on the first look) in his formation 1 outweighs the others' none.
        rowan = (await bob.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        await bob.send(ids.SAVE_BATTLE_FORMATION_CONFIG, self.pb.battle.msg_saveCharacterBattleConfigReq(
            saveConfig=self.pb.battle.BattleFormationConfigDef(
                formationId=1, warSoldierTemplateId=10001, warGeneral1Id=rowan.generalId, warGeneral2Id="",
                warGeneral3Id="", warGeneral4Id="")))
        await cid.ask(ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture="a<b>c"), im.msg_updatePlayerInfo)

        lists = await self.rankings(bob)
        self.assertNotIn(rank.ELITE, lists)
        level = lists[rank.LEVEL]
        self.assertEqual([(e.rank, e.charName, e.value) for e in level],
                         [(1, "Ann", ARENA_LEVEL), (2, "Bob", ARENA_LEVEL), (3, "Cid", ARENA_LEVEL)])
        self.assertEqual([e.signature for e in level], ["", "", "a<b>c"])
        power = lists[rank.FIGHT_POWER]
        self.assertEqual([(e.rank, e.charId) for e in power], [(1, bob_id), (2, ann_id), (3, cid_id)])
        self.assertGreater(power[0].value, power[1].value)
        self.assertEqual(power[0].value, power[0].fightingPower)
        generals = power[0].battlePlayer.warGenerals
        self.assertEqual([(g.templateId, g.generalName, g.level) for g in generals], [(1001, "Rowan", 1)])
        self.assertEqual(power[1].battlePlayer.charName, "Ann")
        self.assertEqual(len(power[1].battlePlayer.warGenerals), 0)
        arena = lists[rank.ARENA]  # places handed out on first sight
        self.assertEqual([(e.rank, e.charName) for e in arena], [(1, "Ann"), (2, "Bob"), (3, "Cid")])

    async def test_a_challenge_won_over_a_player_above_swaps_the_places_and_tells_the_loser(self):
        ids, sports = self.pb.ids, self.pb.rank_sports
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        record = await self.own_record(cid)
        daily = shipped_setting("dailyTotalRankSportsTimes")
        self.assertEqual((record.remainRankSportsTimes, record.buyRankSportsTimes, record.rankSportsExp),
                         (daily, 0, 0))
        opponents = await cid.ask(ids.GET_RANK_SPORTS_VS_PLAYERS, None, sports.msg_rankSportsVSPlayers)
        self.assertEqual([(p.rank, p.charName) for p in opponents.players], [(2, "Bob"), (1, "Ann")])
        await self.armed(cid)

        money = record.money
        started, answer = await self.challenge(cid, ann_id)
        self.assertEqual(answer.msgId, ids.BATTLE_RESULT_BRO)
        own = next(r for r in self.pb.battle.msg_BattleResultBro.FromString(answer.msgBody).playerResults
                   if r.charId == cid_id)
        self.assertEqual((own.rankSportsExp, own.money, own.sportPrizeMoney), (10, 20, 20), "the win's prize")
        told = sports.msg_rankSportsLog.FromString((await ann.reply(ids.RANK_SPORTS_LOG)).msgBody)
        self.assertEqual((told.charName, told.order), ("Cid", 3))
        places = await self.rankings(bob)
        self.assertEqual([e.charName for e in places[self.pb.rank.ARENA]], ["Cid", "Bob", "Ann"])
        record = await self.own_record(cid)
        self.assertEqual((record.remainRankSportsTimes, record.rankSportsExp, record.money),
                         (daily - 1, 10, money + 20))
        # The same battle reported again gets the same answer, and it or a challenge of a player ranked below
        # changes nothing.
        await self.send_record(cid, self.record(started.battleId, cid_id, "Cid"))
        again = await cid.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, cid_id, ann_id, True))
        self.assertEqual(again.msgBody, answer.msgBody)
        self.assertEqual((await self.start(cid, bob_id)).result, self.pb.battle.msg_StartBattleRes.FAILED)
        self.assertEqual([e.charName for e in (await self.rankings(bob))[self.pb.rank.ARENA]], ["Cid", "Bob", "Ann"])

    async def test_a_players_details_give_the_power_and_line_up_the_rankings_show(self):
        ids, login = self.pb.ids, self.pb.login
        (ann, bob), (ann_id, _) = await self.players("Ann", "Bob")
        await ann.ask(ids.CHARACTER_GENERALS)
        lookup = login.msg_getPlayerDetailInfoReq(charIds=[ann_id])
        details = (await bob.ask(ids.GET_PLAYER_DETAIL_INFO, lookup, login.msg_getPlayerDetailInfoRes)).infos
        ranked = next(e for e in (await self.rankings(bob))[self.pb.rank.FIGHT_POWER] if e.charId == ann_id)
        self.assertEqual(len(details), 1)
        self.assertEqual(details[0].fightingPower, ranked.fightingPower)
        self.assertGreater(details[0].fightingPower, 100, "her leader's figures count")
        self.assertEqual([g.templateId for g in details[0].battlePlayer.warGenerals],
                         [g.templateId for g in ranked.battlePlayer.warGenerals])

    async def test_the_server_decides_a_challenge_whatever_the_client_reports(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await ann.ask(ids.CHARACTER_GENERALS)  # Ann outweighs Bob
        for reported in (True, False):
            with self.subTest(reported_won=reported):
                _, answer = await self.challenge(bob, ann_id, won=reported)
                outcome = battle.msg_BattleResultBro.FromString(answer.msgBody)
                self.assertEqual({r.charId: r.result for r in outcome.playerResults},
                                 {bob_id: battle.LOST, ann_id: battle.WIN})
                lost = next(r for r in outcome.playerResults if r.charId == bob_id)
                self.assertEqual((lost.rankSportsExp, lost.money, lost.sportPrizeMoney), (2, 0, 0), "no prize")
        self.assertEqual([e.charName for e in (await self.rankings(bob))[self.pb.rank.ARENA]], ["Ann", "Bob"])
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 2 * 2, "two losses' score")

    async def test_the_days_challenges_bound_the_starts(self):
        battle = self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        daily = shipped_setting("dailyTotalRankSportsTimes")
        for _ in range(daily):  # lost: Bob stays below Ann and may challenge her again
            started, answer = await self.challenge(bob, ann_id, won=False)
            self.assertEqual(answer.msgId, self.pb.ids.BATTLE_RESULT_BRO)
        started, answer = await self.challenge(bob, ann_id)
        self.assertEqual(started.result, battle.msg_StartBattleRes.FAILED)
        record = await self.own_record(bob)
        self.assertEqual((record.remainRankSportsTimes, record.rankSportsExp), (0, daily * 2))

    async def test_fights_are_bought_at_the_shipped_price_as_often_as_the_vip_configuration_says(self):
        ids, sports, vip = self.pb.ids, self.pb.rank_sports, self.pb.vip
        (ann,), _ = await self.players("Ann")
        configs = await ann.ask(ids.VIP_CONFIGS, None, vip.msg_getVIPConfigs)
        allowed = {config.buyRankSportsTimes for config in configs.configs}
        self.assertEqual(len(allowed), 1)
        allowed = allowed.pop()
        self.assertGreater(allowed, 0)
        with self.database() as db:
            db.execute("UPDATE characters SET money = 1000")
        Fights = sports.msg_buyRankSportsTimesRes
        each = shipped_setting("buyRankSportsTimes")
        bought = [await ann.ask(ids.BUY_RANK_SPORTS_TIMES, sports.msg_buyRankSportsTimesReq(times=each), Fights)
                  for _ in range(allowed + 1)]
        self.assertEqual([(f.res, f.times) for f in bought],
                         [(Fights.OK, each)] * allowed + [(Fights.BUY_COUNT_LIMIT, 0)])
        record = await self.own_record(ann)
        step = shipped_setting("buyRankSportsTimesConsumeMoney")
        self.assertEqual(record.money, 1000 - step * allowed * (allowed + 1) // 2)
        self.assertEqual((record.buyRankSportsTimes, record.remainRankSportsTimes),
                         (allowed, shipped_setting("dailyTotalRankSportsTimes") + allowed * each))

    async def until_offline(self, asker, char_id):
        """Returns once the server has seen the character's connection end (a moment after its client closed)."""
        im = self.pb.im
        search = im.msg_searchPlayerReq(charNumber=store_module.char_number(char_id))
        for _ in range(400):
            if not (await asker.ask(self.pb.ids.SEARCH_PLAYER, search, im.msg_searchPlayerRes)).result.online:
                return
            await asyncio.sleep(0.05)
        self.fail("the server still holds %s" % char_id)

    async def test_a_challenge_is_fought_against_the_opponent_named_at_its_start(self):
        ids, battle, sports = self.pb.ids, self.pb.battle, self.pb.rank_sports
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        await self.armed(cid)
        for nobody in ("", cid_id, "c999"):
            self.assertEqual((await self.start(cid, nobody)).result, battle.msg_StartBattleRes.FAILED, nobody)
        started = await self.start(cid, bob_id)
        # Ann is in reach too, but the challenge was Bob's.
        await self.assert_unanswered(cid, ids.PLAYER_REPORT_BATTLE_RESULT,
                                     self.report(started.battleId, cid_id, ann_id, True))
        self.assertEqual([e.charName for e in (await self.rankings(cid))[self.pb.rank.ARENA]], ["Ann", "Bob", "Cid"])
        # Bob, away while he lost, hears of it when he next asks for his opponents.
        await bob.close()
        await self.until_offline(cid, bob_id)
        await self.send_record(cid, self.record(started.battleId, cid_id, "Cid"))
        answer = await cid.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, cid_id, bob_id, True))
        self.assertEqual(answer.msgId, ids.BATTLE_RESULT_BRO)
        self.assertEqual([e.charName for e in (await self.rankings(cid))[self.pb.rank.ARENA]], ["Ann", "Cid", "Bob"])
        bob = await self.client()
        self.assertTrue((await bob.verify("bob")).ok)
        self.assertEqual((await bob.log_in()).code, self.pb.login.msg_loginRes.OK)
        heard = []
        for _ in range(2):  # told once
            await bob.send(ids.GET_RANK_SPORTS_VS_PLAYERS)
            await bob.send(ids.GET_PLAYER_INFO)
            while (frame := await bob.reply()).msgId != ids.GET_PLAYER_INFO:
                heard.append(frame)
        self.assertEqual([e.msgId for e in heard], [ids.GET_RANK_SPORTS_VS_PLAYERS, ids.RANK_SPORTS_LOG,
                                                    ids.GET_RANK_SPORTS_VS_PLAYERS])
        told = sports.msg_rankSportsLog.FromString(heard[1].msgBody)
        self.assertEqual((told.charName, told.order), ("Cid", 3))


    async def test_the_rank_shop_sells_the_tables_goods_to_a_rank_high_enough_in_the_count_asked(self):
        ids, sports = self.pb.ids, self.pb.rank_sports
        (ann,), _ = await self.players("Ann")
        Buy = sports.msg_buyRankSportsShopItemRes

        async def buy(item, count):
            return (await ann.ask(ids.BUY_RANK_SPORTS_SHOP_ITEM, sports.msg_buyRankSportsShopItemReq(
                shopItemId=item, shopItemCount=count), Buy)).result
        self.assertEqual(await buy(1, 1), Buy.LACK_SCORE)
        with self.database() as db:  # rank_shop.json: item 1 (200101) for 100, item 2 (300102) for 500 from rank 100
            db.execute("UPDATE arena SET score = 1000, rank = 150")
        before = self.held(200101)
        for item, count, result in ((2, 1, Buy.FAILED), (9, 1, Buy.FAILED), (1, 0, Buy.FAILED),
                                    (1, 100, Buy.FAILED), (1, 11, Buy.LACK_SCORE), (1, 3, Buy.SUCCEED)):
            self.assertEqual(await buy(item, count), result, (item, count))
        self.assertEqual(self.held(200101), before + 3)
        with self.database() as db:
            db.execute("UPDATE arena SET rank = 100")
        self.assertEqual([await buy(2, 1), await buy(2, 1)], [Buy.SUCCEED, Buy.LACK_SCORE])
        self.assertEqual((self.held(300102), (await self.own_record(ann)).rankSportsExp), (1, 200))

    async def test_a_new_sports_offer_costs_the_refresh_score_and_sells_every_item_again(self):
        ids, sports = self.pb.ids, self.pb.rank_sports
        (ann,), _ = await self.players("Ann")
        Buy, Items = sports.msg_buySportsShopItemRes, sports.msg_sportsShopItemsRes
        with self.database() as db:
            db.execute("UPDATE arena SET score = 90")

        async def buy():
            return (await ann.ask(ids.BUY_SPORTS_SHOP_ITEM, sports.msg_buySportsShopItemReq(shopItemId=1), Buy)).result

        async def renew():
            await ann.send(ids.RELOAD_SPORTS_SHOP_USE_MONEY)
            got = await ann.reply()
            self.assertEqual(got.msgId, ids.SPORTS_SHOP_ITEMS)  # the offer, as the proxy hears it
            offer = Items()
            offer.ParseFromString(got.msgBody)
            return [item.isSell for item in offer.items]
        self.assertEqual([await buy(), await buy()], [Buy.SUCCEED, Buy.ITEM_NOT_EXIST])
        self.assertEqual(await renew(), [False, False])  # 90 - 30 - 20
        self.assertEqual(await buy(), Buy.SUCCEED)
        self.assertEqual(await renew(), [True, False], "short of the score: the offer stays")
        self.assertEqual((await self.own_record(ann)).rankSportsExp, 90 - 30 - 20 - 30)
        # Each spending was pushed with the score left; the refused refresh pushed nothing.
        login = self.pb.login
        scores = [login.msg_updateRankSportsExp.FromString(push.msgBody).rankSportsExp
                  for push in ann.pushes if push.msgId == ids.UPDATE_RANK_SPORTS_EXP]
        self.assertEqual(scores, [60, 40, 10])



class NoRunnerTest(ArenaCase):
    """A server without a battle runner pays no battle the client computes alone."""

    start_options = ("--battle-runner", "")

    async def test_without_a_runner_a_report_is_refused_and_changes_nothing(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        self.assertIn("no battle runner at '': no battle the client computes alone will be paid",
                      await self.server.logged("will be paid"))
        started = await self.start(bob, ann_id)
        await self.send_record(bob, self.record(started.battleId, bob_id))
        await self.assert_unanswered(bob, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                                     self.report(started.battleId, bob_id, ann_id, True))
        self.assertIn("no battle runner at '' replays arena battle %d" % started.battleId,
                      await self.server.logged("without its replay"))
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 0)
        self.assertEqual([e.charName for e in (await self.rankings(bob))[self.pb.rank.ARENA]], ["Ann", "Bob"])


class ArenaReplayTest(ArenaCase):
    """Challenges decided by the build's battle runner replaying the battle the report describes."""

    async def test_a_claimed_win_the_replay_does_not_show_is_recorded_as_lost(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        # Ann's starting general makes the defender the stronger: her side's automatic play takes Bob's keep.
        await ann.ask(ids.CHARACTER_GENERALS)
        for claimed in (True, False):
            with self.subTest(claimed_win=claimed):
                started = await self.start(bob, ann_id)
                self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
                seeds = [push for push in bob.pushes if push.msgId == self.pb.replay.OWN_BATTLE_SEED]
                self.assertEqual(self.pb.replay.msg_BattleSeed.FromString(seeds[-1].msgBody).battleId,
                                 started.battleId)
                # No order given: both sides' automatic play sends the troops.
                await self.send_record(bob, self.record(started.battleId, bob_id))
                answer = await bob.ask(ids.PLAYER_REPORT_BATTLE_RESULT,
                                       self.report(started.battleId, bob_id, ann_id, claimed))
                outcome = battle.msg_BattleResultBro.FromString(answer.msgBody)
                self.assertEqual({r.charId: r.result for r in outcome.playerResults},
                                 {bob_id: battle.LOST, ann_id: battle.WIN})
                replayed, log = await self.replayed(started.battleId)
                self.assertEqual((replayed["ended"], replayed["winner"]), ("1", ann_id))
                self.assertEqual("battle %d: the report claims a win" % started.battleId in log, claimed)
        self.assertEqual([e.charName for e in (await self.rankings(bob))[self.pb.rank.ARENA]], ["Ann", "Bob"])
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 2 * 2, "two losses' score")

    async def test_a_win_reported_sooner_than_its_battle_lasts_is_refused(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await self.armed(bob)  # Bob the stronger: his side's automatic play takes Ann's keep
        started = await self.start(bob, ann_id)
        report = self.report(started.battleId, bob_id, ann_id, True)
        self.set_clock(self.now + 10)
        await self.send_record(bob, self.record(started.battleId, bob_id), fought=False)
        await self.assert_unanswered(bob, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        # Its runner plays no further than the 10 s and the slack allow at the arena's pace, 48 frames a second.
        await self.server.logged("arena battle %d is not played yet: unended at the 720 frames 10 s since its "
                                 "start" % started.battleId)
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 0)
        # Reported again once the battle could have been played: the replay's win is paid.
        await self.send_record(bob, self.record(started.battleId, bob_id))
        answer = await bob.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        outcome = battle.msg_BattleResultBro.FromString(answer.msgBody)
        self.assertEqual({r.charId: r.result for r in outcome.playerResults}, {bob_id: battle.WIN, ann_id: battle.LOST})

    async def test_a_line_up_that_is_not_the_challengers_is_refused_and_changes_nothing(self):
        ids = self.pb.ids
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await ann.ask(ids.CHARACTER_GENERALS)
        ann_general = (await ann.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        started = await self.start(bob, ann_id)
        report = self.report(started.battleId, bob_id, ann_id, True)
        bare = self.record(started.battleId, bob_id)
        bare.ClearField("ownPlayer")
        others = self.record(started.battleId, bob_id)
        others.ownPlayer.charId = ann_id
        borrowed = self.record(started.battleId, bob_id)
        borrowed.ownPlayer.warGenerals.add(generalId=ann_general.generalId, templateId=ann_general.templateId,
                                           generalName="x", resource="x", skillId=0, level=1, starLevel=0)
        another_battle = self.record(started.battleId + 1, bob_id)
        for refused in (None, bare, others, borrowed, another_battle):
            if refused is not None:
                await self.send_record(bob, refused)
            await self.assert_unanswered(bob, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        log = await self.server.logged("cannot be replayed: general")
        self.assertEqual(log.count("cannot be replayed: the report came without its record"), 2)
        self.assertIn("cannot be replayed: the report holds no line-up", log)
        self.assertIn("cannot be replayed: the line-up is not the challenger's", log)
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 0)
        self.assertIsNone(self.database().execute("SELECT result FROM battles WHERE battle_id = ?",
                                                  (started.battleId,)).fetchone()[0], "the battle is still open")


class ScriptRunnerCase(ArenaCase):
    """A battle runner of the case's own: a shell script (runner_script) in a temporary folder."""

    runner_script = ""

    def setUp(self):
        self.runner_folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.runner_folder.cleanup)
        runner = self.runner_path("runner")
        with open(runner, "w") as script:
            script.write("#!/bin/sh\ncd '%s'\n%s" % (self.runner_folder.name, self.runner_script))
        os.chmod(runner, 0o755)
        self.start_options = ("--battle-runner", runner)
        super().setUp()

    def runner_path(self, name):
        return os.path.join(self.runner_folder.name, name)


class FailingRunnerTest(ScriptRunnerCase):
    """A runner that fails: the report is refused, whatever it claims."""

    runner_script = "echo 'the tables are gone' >&2\nexit 3\n"

    async def test_a_runner_that_fails_refuses_the_report(self):
        ids = self.pb.ids
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        started = await self.start(bob, ann_id)
        await self.send_record(bob, self.record(started.battleId, bob_id))
        await self.assert_unanswered(bob, ids.PLAYER_REPORT_BATTLE_RESULT,
                                     self.report(started.battleId, bob_id, ann_id, True))
        self.assertIn("the runner exited with 3 (the tables are gone)", await self.server.logged("cannot be replayed"))
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 0)


class UnreadableOutcomeTest(ScriptRunnerCase):
    """A runner that prints the outcome the test writes (the file "outcome"): one that does not read is refused."""

    runner_script = "cat outcome\n"

    async def test_an_outcome_whose_number_or_digest_does_not_read_refuses_the_report(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        win = "ended 1\nwinner_team 1\nwinner %s\nframes 24\nstars 3\ndigest 00000000000000ff\n" \
              "remaining_boss_soldiers 0\n" % bob_id
        for unread, logged in ((("frames 24", "frames many"), "the runner's frames is no number: 'many'"),
                               (("ended 1", "ended \u00b9"), "the runner's ended is no number"),
                               (("digest 00000000000000ff", "digest 0x"), "the runner's digest is not 16 hex")):
            with self.subTest(unread[1]):
                with open(self.runner_path("outcome"), "w", encoding="utf-8") as outcome:
                    outcome.write(win.replace(*unread))
                started = await self.start(bob, ann_id)
                await self.send_record(bob, self.record(started.battleId, bob_id))
                await self.assert_unanswered(bob, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                                             self.report(started.battleId, bob_id, ann_id, True))
                await self.server.logged(logged)
                self.assertEqual((await self.own_record(bob)).rankSportsExp, 0, "nothing paid")
                self.assertIsNone(self.database().execute("SELECT result FROM battles WHERE battle_id = ?",
                                                          (started.battleId,)).fetchone()[0], "the battle still open")


class ServersLineUpTest(ScriptRunnerCase):
    """The build's runner behind a script that keeps the input the server hands it (the file "input")."""

    def setUp(self):
        self.runner_script = "tee input | exec '%s' \"$@\"\n" % replay.default_runner(server_fixtures.PB_DIR)
        super().setUp()

    async def test_the_replay_builds_the_challengers_line_up_from_the_servers_replies_not_the_reports(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await ann.ask(ids.CHARACTER_GENERALS)  # the defender the stronger, whatever the report's figures say
        started = await self.start(bob, ann_id)
        record = self.record(started.battleId, bob_id)
        inflated = 987654321
        record.ownPlayer.fightingPower = inflated
        record.ownPlayer.property.CopyFrom(battle.BaseBattlePropertyDef(
            attack=inflated, defence=inflated, conscribe=inflated, walkspeed=inflated, crit=inflated,
            anticrit=inflated, hit=inflated, evade=inflated))
        await self.send_record(bob, record)
        answer = await bob.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, bob_id, ann_id, True))
        outcome = battle.msg_BattleResultBro.FromString(answer.msgBody)
        self.assertEqual({r.charId: r.result for r in outcome.playerResults},
                         {bob_id: battle.LOST, ann_id: battle.WIN}, "the stronger defender wins")
        replayed, _ = await self.replayed(started.battleId)
        self.assertEqual((replayed["ended"], replayed["winner"]), ("1", ann_id))
        # The answer's battle time is the replay's, not the report's 60 s.
        self.assertEqual(outcome.battleTime, int(replayed["frames"]) // replay.LOGIC_RATE)

        with open(self.runner_path("input"), "rb") as kept:
            replayed = self.pb.replay.BattleReplayDef.FromString(kept.read())
        replies = [envelope.parse(self.pb.client_msg, frame) for frame in replayed.challengerReplies]
        self.assertEqual([r.msgId for r in replies][:2], [ids.GET_PLAYER_INFO, ids.AVATAR_INFO])
        self.assertIn(ids.CHARACTER_GENERALS, [r.msgId for r in replies])
        own = self.pb.login.msg_playerInfo.FromString(replies[0].msgBody).char
        self.assertEqual((own.charId, own.level), (bob_id, (await self.own_record(bob)).level))
        encoded = battle.BaseBattlePropertyDef(attack=inflated, defence=0, conscribe=0, walkspeed=0, crit=0,
                                               anticrit=0, hit=0, evade=0).SerializeToString()[1:6]
        self.assertNotIn(encoded, replayed.SerializeToString(), "no figure of the report's reaches the runner")


class KeptInputTest(ScriptRunnerCase):
    """The build's runner behind a script that keeps each input the server hands it (input.N, N from 1)."""

    def setUp(self):
        self.runner_script = ('n=$(ls | grep -c "^input") ; tee "input.$((n + 1))" | exec \'%s\' "$@"\n'
                              % replay.default_runner(server_fixtures.PB_DIR))
        super().setUp()

    def kept(self, n):
        with open(self.runner_path("input.%d" % n), "rb") as kept:
            return self.pb.replay.BattleReplayDef.FromString(kept.read())

    def run_runner(self, replay_input):
        """The build's runner's outcome of an input of the test's own, as the server reads it."""
        done = subprocess.run([replay.default_runner(server_fixtures.PB_DIR)], input=replay_input.SerializeToString(),
                              capture_output=True, check=True, timeout=replay.RUNNER_SECONDS)
        return replay._outcome(done.stdout)

    def sends(self, char_id, frame, to_city, **fields):
        """Troop orders of char_id after the frame from every city of the arena's map to to_city."""
        entry = self.pb.replay.RecordedBattleOrder(frame=frame)
        entry.order.soldierOpt.CopyFrom(self.pb.battle.SoldierOpt(
            charId=char_id, fromMapCityIds=[c for c in range(1, 12) if c != to_city], toMapCityId=to_city, **fields))
        return entry

    async def replay_of(self, client, own_id, opponent_id, orders):
        """The server's replay of an arena battle reported with the orders: its logged outcome."""
        started = await self.start(client, opponent_id)
        await self.send_record(client, self.record(started.battleId, own_id, orders=orders))
        await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, own_id, opponent_id,
                                                                                True))
        outcome, log = await self.replayed(started.battleId)
        return outcome, log

    async def test_an_opponent_is_shown_and_replayed_with_the_defence_he_saved_by_the_battles_start(self):
        ids, general, battle = self.pb.ids, self.pb.general, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        rowan = (await ann.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        activated = await ann.ask(ids.ACTIVATION_GENERAL, general.msg_activationGeneralReq(templateId=1002),
                                  general.msg_activationGeneralRes)
        mira = activated.newGeneral[0]

        async def save(formation, general_id):
            save = battle.msg_saveCharacterBattleConfigReq(saveConfig=battle.BattleFormationConfigDef(
                formationId=formation, warSoldierTemplateId=10001, warGeneral1Id=general_id, warGeneral2Id="",
                warGeneral3Id="", warGeneral4Id=""))
            await ann.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save)
            await ann.ask(ids.GET_BATTLE_FORMATION_CONFIGS)

        async def ann_there():
            rankings = await self.rankings(bob)
            opponents = await bob.ask(ids.GET_RANK_SPORTS_VS_PLAYERS, None,
                                      self.pb.rank_sports.msg_rankSportsVSPlayers)
            return (next(e for e in rankings[self.pb.rank.ARENA] if e.charId == ann_id),
                    next(e for e in rankings[self.pb.rank.FIGHT_POWER] if e.charId == ann_id),
                    next(p for p in opponents.players if p.charId == ann_id))

        def shown(entry):
            return [g.templateId for g in entry.battlePlayer.warGenerals]

        ranked, by_power, opponent = await ann_there()
        self.assertEqual((shown(ranked), shown(opponent)), ([1001, 1002], [1001, 1002]),
                         "no defence saved: her best generals")
        self.assertGreater(opponent.fightingPower, by_power.fightingPower, "her formation 1 names none")
        self.assertEqual(opponent.fightingPower, opponent.battlePlayer.fightingPower)
        # The defence names Mira; the story formation Rowan alone, which the arena ignores.
        await save(2, mira.generalId)
        await save(1, rowan.generalId)
        ranked, by_power, opponent = await ann_there()
        self.assertEqual((shown(ranked), shown(opponent)), ([1002], [1002]))
        self.assertLess(opponent.fightingPower, by_power.fightingPower, "the shown power is the defence's")
        self.assertEqual(opponent.fightingPower, opponent.battlePlayer.fightingPower)

        # A defence she saves while Bob fights her changes neither the battle nor its replay.
        started = await self.start(bob, ann_id)
        await save(2, rowan.generalId)
        self.assertEqual(shown((await ann_there())[2]), [1001])
        await self.send_record(bob, self.record(started.battleId, bob_id))
        await bob.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, bob_id, ann_id, True))
        fought = self.kept(1).opponent
        self.assertEqual((fought.charId, [g.templateId for g in fought.warGenerals]), (ann_id, [1002]))
        self.assertEqual(fought.fightingPower, opponent.fightingPower)

    async def test_an_opponent_fights_with_his_defences_skill_soldier_innate_abilities_and_figures(self):
        ids, general, battle = self.pb.ids, self.pb.general, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        rowan = (await ann.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        mira = (await ann.ask(ids.ACTIVATION_GENERAL, general.msg_activationGeneralReq(templateId=1002),
                              general.msg_activationGeneralRes)).newGeneral[0]
        bobs = (await bob.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        await ann.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=2, warSoldierTemplateId=10001,
                                                       warGeneral1Id=mira.generalId, warGeneral2Id="",
                                                       warGeneral3Id=rowan.generalId, warGeneral4Id="")))
        await ann.ask(ids.GET_BATTLE_FORMATION_CONFIGS)
        # A defence stored before a general left her hands (no request saves one) names one of Bob's.
        with self.database() as db:
            db.execute("INSERT INTO formation_generals (number, formation, slot, general) VALUES (?, 2, 2, ?)",
                       (store_module.char_number(ann_id), generals.general_number(bobs.generalId)))
        hired = [await ann.ask(ids.HIRE_INNATE_ABILITY, self.pb.innate_ability.msg_hireInnateAbilityReq(
                     generalId="", innateAbilityId=101), self.pb.innate_ability.msg_hireInnateAbilityRes),
                 await ann.ask(ids.HIRE_GENERAL_TALENT, general.msg_hireGeneralTalentReq(
                     generalId=rowan.generalId, talentId=101), general.msg_hireGeneralTalentRes)]
        self.assertEqual([reply.res for reply in hired], [hired[0].OK, hired[1].OK])
        skill = (await self.own_record(ann)).currentUseSkillId
        offered = next(p for p in (await bob.ask(ids.GET_RANK_SPORTS_VS_PLAYERS, None,
                                                 self.pb.rank_sports.msg_rankSportsVSPlayers)).players
                       if p.charId == ann_id)
        await self.replay_of(bob, bob_id, ann_id, [])
        fought = self.kept(1).opponent
        self.assertEqual(fought, offered.battlePlayer, "the replay fights the record the client was handed")
        self.assertEqual([(g.generalId, g.templateId, g.skillId, list(g.innateAbilityIds)) for g in fought.warGenerals],
                         [(mira.generalId, 1002, mira.skillId, []), (rowan.generalId, 1001, rowan.skillId, [101, 101])])
        self.assertEqual((fought.skillId, list(fought.innateAbilityIds), fought.warSoldierTemplateId),
                         (skill, [101], 10001))
        self.assertTrue(skill)
        # The same defence without a soldier kind: the spearman's rates of 10000 had doubled each figure, then
        # truncated it.
        await ann.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=2, warSoldierTemplateId=0,
                                                       warGeneral1Id=mira.generalId, warGeneral2Id="",
                                                       warGeneral3Id=rowan.generalId, warGeneral4Id="")))
        await ann.ask(ids.GET_BATTLE_FORMATION_CONFIGS)
        plain = next(p for p in (await bob.ask(ids.GET_RANK_SPORTS_VS_PLAYERS, None,
                                               self.pb.rank_sports.msg_rankSportsVSPlayers)).players
                     if p.charId == ann_id).battlePlayer
        self.assertEqual((plain.warSoldierTemplateId, len(plain.warGenerals)), (0, 2))
        for field in ("attack", "defence", "walkspeed", "conscribe", "crit", "anticrit", "hit", "evade"):
            self.assertIn(getattr(fought.property, field) - 2 * getattr(plain.property, field), (0, 1), field)
        # Her generals' figures count: above her leader's alone at level 7 (attack 40 + 2.5 x 7, truncated).
        self.assertGreater(plain.property.attack, 57)

    async def test_orders_that_are_not_the_players_own_are_dropped_before_the_replay(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        generals = await ann.ask(self.pb.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)
        ann_general = generals.generals[0]
        RecordedBattleOrder = self.pb.replay.RecordedBattleOrder
        her_rate = RecordedBattleOrder(frame=80)
        her_rate.order.playerOpt.CopyFrom(self.pb.battle.PlayerOpt(charId=ann_id, sendtroopsRate=100))
        her_skill = RecordedBattleOrder(frame=90)
        her_skill.order.cityOpt.CopyFrom(self.pb.battle.CityOpt(charId=ann_id, generalId=ann_general.generalId,
                                                                isSkill=True))
        her_general_by_him = RecordedBattleOrder(frame=95)
        her_general_by_him.order.playerOpt.CopyFrom(self.pb.battle.PlayerOpt(
            charId=bob_id, isUseAngerSkill=True, triggerAngerGeneralId=ann_general.generalId))
        foreign = [self.sends(ann_id, 73, 1), self.sends(ann_id, 74, 3), self.sends(bob_id, 75, 1, sendArmyCount=5),
                   self.sends(bob_id, 76, 3, sendArmySoldierCount=9), her_rate, her_skill, her_general_by_him]
        outcome, log = await self.replay_of(bob, bob_id, ann_id, foreign)
        self.assertIn("%d orders that are not the player's own dropped" % len(foreign), log)
        kept = self.kept(1)
        self.assertEqual(len(kept.orders), 0)
        self.assertEqual(outcome["digest"], self.run_runner(kept)["digest"], "as run without them")
        kept.orders.extend(foreign)
        self.assertNotEqual(self.run_runner(kept)["digest"], outcome["digest"], "they would have changed it")

    async def test_the_players_own_troop_orders_change_the_replays_digest_and_its_end(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await ann.ask(self.pb.ids.CHARACTER_GENERALS)
        # After the opening (72 frames, when the battle's pause ends): from whichever city is his.
        outcome, _ = await self.replay_of(bob, bob_id, ann_id, [self.sends(bob_id, 73, 1), self.sends(bob_id, 73, 3)])
        kept = self.kept(1)
        self.assertEqual(len(kept.orders), 2)
        del kept.orders[:]
        unordered = self.run_runner(kept)
        self.assertNotEqual(outcome["digest"], unordered["digest"])
        self.assertNotEqual(outcome["frames"], unordered["frames"])


    async def test_the_runner_replays_no_battle_of_a_mode_it_does_not_know(self):
        battle = self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        outcome, _ = await self.replay_of(bob, bob_id, ann_id, [])
        kept = self.kept(1)
        kept.battleMode = battle.RANK_SPORTS
        self.assertEqual(self.run_runner(kept)["digest"], outcome["digest"], "the arena's mode named or not")
        for mode in (battle.MATCH_SPORTS, battle.ELITE_MATCH, battle.GENERAL):
            with self.subTest(mode=mode):
                kept.battleMode = mode
                done = subprocess.run([replay.default_runner(server_fixtures.PB_DIR)],
                                      input=kept.SerializeToString(), capture_output=True,
                                      timeout=replay.RUNNER_SECONDS)
                self.assertEqual(done.returncode, 1)
                self.assertIn(b"no replay for mode %d" % mode, done.stderr)
                self.assertEqual(done.stdout, b"", "the outcome's channel holds nothing")

    async def test_the_outcome_alone_is_on_standard_output_whatever_the_players_names_hold(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await ann.ask(self.pb.ids.CHARACTER_GENERALS)  # the defender the stronger: her id is the winner's
        outcome, _ = await self.replay_of(bob, bob_id, ann_id, [])
        self.assertEqual((outcome["winner_team"], outcome["winner"]), ("2", ann_id))
        kept = self.kept(1)
        forged = "\nended 0\nwinner_team 1\r\x1b[1G"
        kept.opponent.charId += forged
        kept.opponent.charName += forged
        done = subprocess.run([replay.default_runner(server_fixtures.PB_DIR)], input=kept.SerializeToString(),
                              capture_output=True, check=True, timeout=replay.RUNNER_SECONDS)
        self.assertEqual([line.split(" ")[0] for line in done.stdout.decode().splitlines()],
                         ["ended", "winner_team", "winner", "frames", "stars", "digest", "mystery_awards",
                          "remaining_boss_soldiers", "achievements", "first_difference"])
        replayed = replay._outcome(done.stdout)
        self.assertEqual((replayed["ended"], replayed["winner_team"], replayed["frames"]),
                         (1, 2, int(outcome["frames"])))
        self.assertEqual(replayed["winner"], ann_id + "\\x0aended 0\\x0awinner_team 1\\x0d\\x1b[1G")
        self.assertNotIn(b"\nended 0", done.stderr, "the log's lines show the name on one line")

    async def test_an_input_past_its_bounds_or_with_a_second_player_is_refused_with_nothing_told(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        await self.replay_of(bob, bob_id, ann_id, [])
        twice = self.kept(1)
        twice.challengerReplies.append(twice.challengerReplies[0])
        endless = self.kept(1)
        endless.fightSeconds = 2 ** 31 - 1
        for refused, said in ((bytes(4 << 20) + b"\0", b"the replay is larger than 4194304 bytes"),
                              (twice.SerializeToString(), b"the replies to the challenger hold a second player"),
                              (endless.SerializeToString(), b"a count-down of 2147483647 s, outside 0-86400"),
                              (b"\xff" * 64, b"does not parse")):
            with self.subTest(said=said):
                done = subprocess.run([replay.default_runner(server_fixtures.PB_DIR)], input=refused,
                                      capture_output=True, timeout=replay.RUNNER_SECONDS)
                self.assertEqual(done.returncode, 1, done.stderr[-300:])
                self.assertIn(said, done.stderr)
                self.assertEqual(done.stdout, b"")


class BusyRunnerTest(ScriptRunnerCase):
    """The build's runner behind a script that marks its start and its end (the files "started", "finished")."""

    def setUp(self):
        self.runner_script = ("touch started\n'%s' \"$@\"\nstatus=$?\ntouch finished\nexit $status\n"
                              % replay.default_runner(server_fixtures.PB_DIR))
        super().setUp()

    async def test_while_the_runner_replays_a_battle_another_player_is_answered_within_50_ms(self):
        ids = self.pb.ids
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        started = await self.start(bob, ann_id)
        # Bob's troops sent from wherever he starts after the opening: the battle runs to its time-over.
        sends = [self.pb.replay.RecordedBattleOrder(frame=73) for _ in range(2)]
        for entry, to_city in zip(sends, (1, 3)):
            entry.order.soldierOpt.CopyFrom(self.pb.battle.SoldierOpt(
                charId=bob_id, fromMapCityIds=[c for c in range(1, 12) if c != to_city], toMapCityId=to_city))
        await self.send_record(bob, self.record(started.battleId, bob_id, orders=sends))
        await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, bob_id, ann_id, False))
        while not os.path.exists(self.runner_path("started")):
            await asyncio.sleep(0.005)
        replay_start, answered = time.monotonic(), []
        while not os.path.exists(self.runner_path("finished")):
            asked = time.monotonic()
            await ann.ask(ids.GET_SELF_SPORTS_RANK, None, self.pb.rank_sports.msg_getSelfSportsRankRes)
            if not os.path.exists(self.runner_path("finished")):
                answered.append(time.monotonic() - asked)
            # A hundred asks a second at most, as a player's client asks: a loop without a pause is a flood,
            # which the connection's budget closes.
            await asyncio.sleep(0.01)
        replay_time = time.monotonic() - replay_start
        self.assertGreaterEqual(len(answered), 10, "the replay ran long enough to ask during it")
        # The answers' median within 50 ms, and none waiting for the replay: a loop the replay held would
        # answer once it ended. (One answer on a loaded machine may miss 50 ms for reasons of its own.)
        self.assertLess(statistics.median(answered), 0.05, "the answers while the replay ran")
        self.assertLess(max(answered), replay_time / 2, "no answer waited for the replay")
        await bob.reply(ids.BATTLE_RESULT_BRO)


class WaitingRunnerTest(ScriptRunnerCase):
    """A runner that marks its start, then waits for the test to hand it its outcome (the file "outcome")."""

    runner_script = "touch started\nwhile [ ! -f outcome ]; do sleep 0.02; done\ncat outcome\n"

    async def wait_for_runner(self):
        for _ in range(int(server_fixtures.PATIENCE / 0.02)):
            if os.path.exists(self.runner_path("started")):
                return
            await asyncio.sleep(0.02)
        self.fail("the runner did not start")

    def hand_outcome(self, winner_id):
        """The runner's outcome, a win of winner_id, written whole for the runner to find."""
        with open(self.runner_path("outcome.part"), "w") as outcome:
            outcome.write("ended 1\nwinner_team 1\nwinner %s\nframes 900\nstars 3\ndigest 00000000000000ff\n"
                          "remaining_boss_soldiers 0\n" % winner_id)
        os.rename(self.runner_path("outcome.part"), self.runner_path("outcome"))

    async def test_while_a_replay_runs_the_server_answers_others_and_refuses_a_second_report(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        started = await self.start(bob, ann_id)
        report, record = self.report(started.battleId, bob_id, ann_id, True), self.record(started.battleId, bob_id)
        await self.send_record(bob, record)
        await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        await self.wait_for_runner()
        rank = await ann.ask(ids.GET_SELF_SPORTS_RANK, None, self.pb.rank_sports.msg_getSelfSportsRankRes)
        self.assertEqual(rank.rank, 1, "Ann is answered while Bob's battle replays")
        await self.send_record(bob, record)
        await self.assert_unanswered(bob, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertIn("arena battle %d is being replayed" % started.battleId, await self.server.logged("replayed"))
        self.hand_outcome(bob_id)
        answer = await bob.reply(ids.BATTLE_RESULT_BRO)
        outcome = battle.msg_BattleResultBro.FromString(answer.msgBody)
        self.assertEqual({r.charId: r.result for r in outcome.playerResults}, {bob_id: battle.WIN, ann_id: battle.LOST})
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 10, "one win's score, counted once")
        self.assertEqual([e.charName for e in (await self.rankings(bob))[self.pb.rank.ARENA]], ["Bob", "Ann"])

    async def test_a_start_while_the_players_battle_replays_is_refused(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        first = await self.start(bob, ann_id)
        await self.send_record(bob, self.record(first.battleId, bob_id))
        await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(first.battleId, bob_id, ann_id, True))
        await self.wait_for_runner()
        os.remove(self.runner_path("started"))
        # A new start would give up the battle whose report is being decided: refused, with no second runner.
        self.assertEqual((await self.start(bob, ann_id)).result, battle.msg_StartBattleRes.FAILED)
        await self.server.logged("refused: battle %d is being replayed" % first.battleId)
        self.assertFalse(os.path.exists(self.runner_path("started")), "a second runner")
        self.hand_outcome(bob_id)
        outcome = battle.msg_BattleResultBro.FromString((await bob.reply(ids.BATTLE_RESULT_BRO)).msgBody)
        self.assertEqual(outcome.battleId, first.battleId)
        self.assertEqual((await self.own_record(bob)).rankSportsExp, 10, "the first battle's win")
        started = await self.start_alone(bob, battle.STORY, chapter=1, section=1)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED, "a start once the replay ended")

    async def test_a_report_whose_player_left_while_it_replays_changes_nothing(self):
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        started = await self.start(bob, ann_id)
        await self.send_record(bob, self.record(started.battleId, bob_id))
        await bob.send(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, self.report(started.battleId, bob_id, ann_id, True))
        await self.wait_for_runner()
        await bob.close()
        # Bob back on a new connection: by then his old one has ended or plays no more.
        again = await self.client()
        self.assertTrue((await again.verify("bob")).ok)
        self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.OK)
        self.hand_outcome(bob_id)
        self.assertIn("plays here no more; nothing done", await self.server.logged("nothing done"))
        self.assertIsNone(self.database().execute("SELECT result FROM battles WHERE battle_id = ?",
                                                  (started.battleId,)).fetchone()[0], "the battle is still open")
        self.assertEqual([e.charName for e in (await self.rankings(ann))[self.pb.rank.ARENA]], ["Ann", "Bob"])

    async def test_a_report_replaying_when_its_player_logs_in_elsewhere_is_paid_once_from_the_new_connection(self):
        ids, battle = self.pb.ids, self.pb.battle
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        started = await self.start(bob, ann_id)
        report, record = self.report(started.battleId, bob_id, ann_id, True), self.record(started.battleId, bob_id)
        await self.send_record(bob, record)
        await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        await self.wait_for_runner()
        # Bob on a second device while his first stays open: the first is dropped, its answer given up.
        again = await self.client()
        self.assertTrue((await again.verify("bob")).ok)
        self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.OK)
        await bob.next_of(ids.LOGIN_IN_OTHER_PLACE)
        await self.server.logged("plays here no more; nothing done")
        self.hand_outcome(bob_id)
        # The new connection reports the battle again, and is paid for it once.
        await self.send_record(again, record)
        await again.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        outcome = battle.msg_BattleResultBro.FromString((await again.reply(ids.BATTLE_RESULT_BRO)).msgBody)
        self.assertEqual({r.charId: r.result for r in outcome.playerResults}, {bob_id: battle.WIN, ann_id: battle.LOST})
        self.assertEqual((await self.own_record(again)).rankSportsExp, 10, "one win's score, counted once")
        # The dropped connection's report again is refused before a login.
        await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        await self.server.logged("message %d: refused before playing" % ids.PLAYER_REPORT_BATTLE_RESULT)
        self.assertEqual((await self.own_record(again)).rankSportsExp, 10, "the dropped connection is paid nothing")


if __name__ == "__main__":
    server_fixtures.main()
