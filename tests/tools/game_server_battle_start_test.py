"""The battles a client computes alone on the local game server: their start by mode and their result; the reset
prices the section detail asks."""

import asyncio
import os
import re
import unittest
from unittest import mock

import server_fixtures
from game_server import replay
from game_server.handlers import arena as arena_handlers, generals as generals_handlers, pve as pve_handlers
from in_process_fixtures import InProcessCase


class BattleStartTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        # Section 1-1 passed: 1-2 is open, 1-3 and the rest locked.
        self.server.options.new_character_passes = 1

    async def start(self, client, mode, chapter=None, section=None):
        """A start of the mode; section is the street's building position for a street rush."""
        battle = self.pb.battle
        if mode == battle.LIVE:
            return await self.start_alone(client, mode, **({} if chapter is None else dict(chapter=chapter,
                                                                                          section=section)))
        request = battle.msg_StartBattleReq(battleMode=mode)
        if mode == battle.STREET_RUSH and section is not None:
            request.streetRushBuildingPos = section
            request.generals.append(await self.first_general(client))
        elif chapter is not None:
            request.chapter, request.section = chapter, section
        return await client.ask(self.pb.ids.START_BATTLE, request, battle.msg_StartBattleRes)

    def report(self, client, start, mode, chapter=0, section=0, char_id=None):
        battle = self.pb.battle
        report = battle.msg_PlayerReportBattleResultReq(battleId=start.battleId, battleMode=mode, battleTime=42,
                                                        chapter=chapter, section=section)
        report.playerResults.add(charId=char_id or client.login.roleId, charName="me", result=battle.WIN,
                                 level=1, team=1, sex=1)
        return report

    async def replayed_seconds(self, battle_id):
        """The battle's time in the server's own replay, run again from the input the server kept."""
        with open(os.path.join(self.server.battles.record_dir, "%d.replay" % battle_id), "rb") as kept:
            outcome = await replay.run(self.server.options.battle_runner, kept.read())
        return outcome["frames"] // replay.LOGIC_RATE

    async def test_client_modes_get_an_id_and_other_starts_are_refused(self):
        # Where the chooser opens the street rush, above the first training section's level.
        self.server.options.new_character_level = 25
        client = await self.new_player("starter", "Sam")
        battle = self.pb.battle
        Res = battle.msg_StartBattleRes
        ids = set()
        for mode, chapter, section in ((battle.STORY, 1, 2), (battle.ROBOT_SPORTS, 401, 3),
                                       (battle.BOSS_RUSH, None, None), (battle.LIVE, 301, 1),
                                       (battle.STREET_RUSH, None, 0)):
            started = await self.start(client, mode, chapter, section)
            self.assertEqual(started.result, Res.SUCCEED, mode)
            ids.add(started.battleId)
        self.assertEqual(len(ids), 5)
        # An unknown section, a locked one (the next of one not passed, a chapter after an unfinished one, an
        # elite one before its chapter's normal ones), none, a story section as training, a mode the client
        # does not run alone, a street's building out of turn or none, an arena challenge without an opponent
        # (arena_server_test.py).
        for mode, chapter, section in ((battle.STORY, 9, 9), (battle.STORY, 1, 3), (battle.STORY, 2, 1),
                                       (battle.STORY, 1, 101), (battle.ROBOT_SPORTS, None, None),
                                       (battle.ROBOT_SPORTS, 2, 101), (battle.LIVE, None, None),
                                       (battle.MATCH_SPORTS, None, None), (battle.ELITE_MATCH, None, None),
                                       (battle.GENERAL, None, None), (battle.STREET_RUSH, None, 2),
                                       (battle.STREET_RUSH, None, None), (battle.RANK_SPORTS, None, None)):
            self.assertEqual((await self.start(client, mode, chapter, section)).result, Res.FAILED, (mode, section))

    async def test_the_started_battles_report_is_settled_once_and_its_repeat_gets_the_same_answer(self):
        client = await self.new_player("reporter", "Rae")
        battle, ids = self.pb.battle, self.pb.ids
        started = await self.start(client, battle.STORY, 1, 1)
        # Another section, another mode, another battle or no own result: unanswered.
        for wrong in (self.report(client, started, battle.STORY, 1, 3),
                      self.report(client, started, battle.LIVE, 1, 1),
                      self.report(client, started, battle.STORY, 1, 1, char_id="someone"),
                      self.report(client, battle.msg_StartBattleRes(battleId=started.battleId + 1), battle.STORY, 1,
                                  1)):
            await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT, wrong)
        await self.send_recorded(client, started.battleId, "story_won")
        result = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started, battle.STORY, 1, 1))
        self.assertEqual(result.msgId, ids.BATTLE_RESULT_BRO)
        bro = battle.msg_BattleResultBro.FromString(result.msgBody)
        # The battle's time is its replay's: the server's seed is its own, so the record's frames may differ.
        self.assertEqual((bro.battleId, bro.battleMode, bro.battleTime),
                         (started.battleId, battle.STORY, await self.replayed_seconds(started.battleId)))
        self.assertEqual([r.charId for r in bro.playerResults], [client.login.roleId])
        again = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started, battle.STORY, 1, 1))
        self.assertEqual(again.msgBody, result.msgBody)

        # The boss rush reports chapter 301 at the run's map (the first, of a new run).
        rush = await self.start(client, battle.BOSS_RUSH)
        for wrong in ((1, 2), (301, 4)):
            await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT,
                                         self.report(client, rush, battle.BOSS_RUSH, *wrong))
        await self.send_recorded(client, rush.battleId, "boss_rush_won")
        result = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, rush, battle.BOSS_RUSH, 301, 1))
        self.assertEqual(result.msgId, ids.BATTLE_RESULT_BRO)

    async def test_the_first_battles_report_moves_the_tutorial_past_it(self):
        battle, ids, login = self.pb.battle, self.pb.ids, self.pb.login

        async def progress_after(client, chapter, section, held=None):
            if held is not None:
                await client.ask(ids.UPDATE_NEWCOMER_GUIDE, login.msg_newcomerGuide(progress=held),
                                 login.msg_newcomerGuide)
            started = await self.start(client, battle.STORY, chapter, section)
            if started.result != battle.msg_StartBattleRes.SUCCEED:
                return (await client.ask(ids.GET_NEWCOMER_GUIDE, None, login.msg_newcomerGuide)).progress
            report = self.report(client, started, battle.STORY, chapter, section)
            report.playerResults[0].result = battle.LOST
            await self.send_recorded(client, started.battleId, "story_idle")
            await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
            return (await client.ask(ids.GET_NEWCOMER_GUIDE, None, login.msg_newcomerGuide)).progress

        # Lost or won, the first battle counts as fought; past it the battle is not started again and a later
        # step stays; another section moves nothing.
        for name, chapter, section, held, progress in (("Nia", 100, 100, None, "1"), ("Gus", 100, 100, "x", "1"),
                                                       ("Fay", 100, 100, "4", "4"), ("Eli", 1, 2, None, "")):
            with self.subTest(name=name):
                client = await self.new_player(name.lower(), name)
                self.assertEqual(await progress_after(client, chapter, section, held), progress)

    async def test_the_battles_to_draw_are_answered_as_draws_and_the_next_as_reported(self):
        self.server.options.drawn_client_battles = 1
        client = await self.new_player("drawer", "Dee")
        battle = self.pb.battle
        outcomes = []
        for _ in range(2):
            _, result = await self.fight_alone(client, battle.STORY, chapter=1, section=1)
            outcomes.append([r.result for r in battle.msg_BattleResultBro.FromString(result.msgBody).playerResults])
        self.assertEqual(outcomes, [[battle.DRAW], [battle.WIN]])

    async def test_a_won_sections_experience_goes_to_the_generals_of_its_formation_and_is_pushed(self):
        self.server.options.new_character_level = 10  # above its general's: a general stops at its leader's
        client = await self.new_player("trainer", "Tam")
        battle, ids, general = self.pb.battle, self.pb.ids, self.pb.general
        rowan = await self.first_general(client)
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001,
                                                       warGeneral1Id=rowan, warGeneral2Id="", warGeneral3Id="",
                                                       warGeneral4Id="")))
        await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS)
        before = (await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        started = await self.start_alone(client, battle.STORY, chapter=1, section=1)
        await self.send_recorded(client, started.battleId, server_fixtures.won_record(1, 1))
        report = self.alone_report(client, started, battle.STORY, chapter=1, section=1)
        # Claimed: the formation's general twice with experience of its own, and a general not in the formation.
        for general_id in (rowan, rowan, "h999"):
            report.playerResults[0].generals.add(generalId=general_id, templateId=1001, commonExp=500, vipExp=9)
        client.pushes.clear()
        bro = battle.msg_BattleResultBro.FromString(
            (await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody)
        gain = pve_handlers.SECTIONS[(1, 1)]["AwardExp"]
        self.assertEqual([(g.commonExp, g.vipExp) for g in bro.playerResults[0].generals], [(gain, 0), (0, 0), (0, 0)])
        after = (await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
        self.assertEqual((after.level, after.curExp), generals_handlers.raised(before.level, before.curExp + gain, 10))
        pushed = [general.msg_updateGeneral.FromString(push.msgBody) for push in client.pushes
                  if push.msgId == ids.UPDATE_GENERAL]
        self.assertEqual([(p.generalId, p.level, p.curExp) for p in pushed], [(rowan, after.level, after.curExp)])

    async def test_a_won_section_is_passed_and_paid_by_the_server_and_shown_at_the_next_login(self):
        client = await self.new_player("winner", "Win")
        battle, ids, pve, login = self.pb.battle, self.pb.ids, self.pb.pve, self.pb.login
        before = await client.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        # Won claiming 3 stars, then 2 and gold of its own; a lost one passes nothing. The replay's stars are kept.
        for stars, gold, outcome in ((3, 0, None), (2, 99999, None), (3, 0, battle.LOST)):
            section = 2 if outcome == battle.LOST else 1
            _, result = await self.fight_alone(client, battle.STORY, outcome, stars, gold, chapter=1, section=section)
            bro = battle.msg_BattleResultBro.FromString(result.msgBody)
            paid = 0 if outcome == battle.LOST else pve_handlers.SECTIONS[(1, 1)]["AwardGold"]
            self.assertEqual(bro.playerResults[0].gold, paid, (stars, gold, outcome))
        after = await client.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual(after.char.gold, before.char.gold + 2 * pve_handlers.SECTIONS[(1, 1)]["AwardGold"])
        self.assertEqual(after.char.prestige - before.char.prestige, 2 * pve_handlers.SECTIONS[(1, 1)]["AwardPrestige"])
        self.assertEqual(after.char.actionPower, before.char.actionPower - 3 * pve_handlers.STORY_COST)

        again = await self.client()
        self.assertTrue((await again.verify("winner")).ok)
        self.assertEqual((await again.log_in()).code, login.msg_loginRes.OK)
        records = await again.ask(ids.PVE_PASS_RECORDS, None, pve.msg_pvePassRecords)
        self.assertEqual([(r.chapter, r.section, r.starCount) for r in records.records if r.section == 1],
                         [(1, 1, 3)])
        battles = await again.ask(ids.PVE_BATTLE_RECORDS, None, pve.msg_pveBattleRecords)
        self.assertEqual([(r.section, r.todayBattleTimes) for r in battles.records], [(1, 2), (2, 1)])

    async def test_a_start_costs_its_action_power_and_is_refused_without_it_or_past_the_days_battles(self):
        # The chapter's normal sections passed: its first elite one is open.
        self.server.options.new_character_passes = 3
        self.server.options.new_character_level = 15  # where the chooser opens the live seal
        client = await self.new_player("spender", "Spe")
        battle, login = self.pb.battle, self.pb.login
        Res = battle.msg_StartBattleRes
        power = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char.actionPower
        # The elite section allows 3 battles a day.
        results = [(await self.start(client, battle.STORY, 1, 101)).result for _ in range(4)]
        self.assertEqual(results, [Res.SUCCEED] * 3 + [Res.FAILED])
        power -= 3 * pve_handlers.ELITE_COST
        starts = power // pve_handlers.STORY_COST
        results = [(await self.start(client, battle.STORY, 1, 1)).result for _ in range(starts + 1)]
        self.assertEqual(results, [Res.SUCCEED] * starts + [Res.FAILED])
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual(info.char.actionPower, power - starts * pve_handlers.STORY_COST)
        # The newcomer's battle and the modes cost none.
        self.assertEqual((await self.start(client, battle.STORY, 100, 100)).result, Res.SUCCEED)
        self.assertEqual((await self.start(client, battle.LIVE, 301, 1)).result, Res.SUCCEED)

    async def test_a_start_gives_up_the_one_before_and_ids_go_on_over_relayed_and_alone(self):
        self.server.options.new_character_level = 15  # where the chooser opens the live seal
        client = await self.new_player("quitter", "Qui")
        battle, ids = self.pb.battle, self.pb.ids
        first = await self.start(client, battle.STORY, 1, 1)
        second = await self.start(client, battle.LIVE, 301, 1)
        self.assertGreater(second.battleId, first.battleId)
        await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT,
                                     self.report(client, first, battle.STORY, 1, 1))
        await self.send_recorded(client, second.battleId, "live_won")
        result = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, second, battle.LIVE, 301, 1))
        self.assertEqual(result.msgId, ids.BATTLE_RESULT_BRO)
        self.assertGreater(self.server.new_relayed_battle(), second.battleId)

    async def test_a_start_drops_the_runner_input_kept_of_the_battle_before_given_up_or_settled(self):
        # A loop of starts and refused reports would keep one input of up to a record's bound a start.
        client = await self.new_player("looping", "Lop")
        battle, ids = self.pb.battle, self.pb.ids
        first = await self.start(client, battle.STORY, 1, 1)
        await self.send_recorded(client, first.battleId, "story_won")
        claimed_loss = self.report(client, first, battle.STORY, 1, 1)
        claimed_loss.playerResults[0].result = battle.LOST
        await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, claimed_loss)
        kept = os.path.join(self.server.battles.record_dir, "%d.replay" % first.battleId)
        # Kept before its replay, which refuses the report (it shows a win).
        while not os.path.exists(kept) or self.server.replaying:
            await asyncio.sleep(0.01)
        second = await self.start(client, battle.STORY, 1, 1)
        self.assertEqual(second.result, battle.msg_StartBattleRes.SUCCEED)
        self.assertFalse(os.path.exists(kept))
        # A settled battle's input goes with the next start too: a repeat of its report gets the answer kept.
        await self.send_recorded(client, second.battleId, "story_won")
        report = self.report(client, second, battle.STORY, 1, 1)
        answer = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(answer.msgId, ids.BATTLE_RESULT_BRO)
        kept = os.path.join(self.server.battles.record_dir, "%d.replay" % second.battleId)
        self.assertTrue(os.path.exists(kept))
        self.assertEqual((await self.start(client, battle.STORY, 1, 1)).result, battle.msg_StartBattleRes.SUCCEED)
        self.assertFalse(os.path.exists(kept))
        self.assertEqual((await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody, answer.msgBody)

    async def test_a_fault_after_the_arenas_part_of_a_settlement_leaves_the_battle_unsettled(self):
        battle, ids, own = self.pb.battle, self.pb.ids, self.pb.replay
        self.server.options.new_character_level = 10  # where the arena is open
        ann, bob = await self.new_player("ann_arena", "Ann"), await self.new_player("bob_arena", "Bob")
        for client in (ann, bob):  # ranked 1 and 2 on first sight
            await client.ask(ids.GET_SELF_SPORTS_RANK, None, self.pb.rank_sports.msg_getSelfSportsRankRes)
        await bob.send(own.OWN_BATTLE_OPPONENT, own.msg_BattleOpponent(charId=ann.login.roleId))
        started = await bob.ask(ids.START_BATTLE, battle.msg_StartBattleReq(battleMode=battle.RANK_SPORTS),
                                battle.msg_StartBattleRes)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
        record = own.msg_BattleRecord(battleId=started.battleId)
        record.ownPlayer.CopyFrom(battle.BattlePlayerDef(charId=bob.login.roleId, charName="Bob", level=10, sex=1,
                                                         vip=0, team=1, warSoldierTemplateId=0))
        await self.let_time_pass(replay.ARENA_SECONDS + 60)
        await bob.send(own.OWN_BATTLE_RECORD, record)
        report = battle.msg_PlayerReportBattleResultReq(battleId=started.battleId, battleMode=battle.RANK_SPORTS,
                                                        battleTime=60)
        for client, team in ((bob, 1), (ann, 2)):
            report.playerResults.add(charId=client.login.roleId, charName="x", level=10, team=team, sex=1,
                                     result=battle.WIN if team == 1 else battle.LOST)
        db = self.server.store.db
        figures = lambda: ([tuple(row) for row in db.execute("SELECT number, rank, score FROM arena")],
                           [tuple(row) for row in db.execute("SELECT number, money FROM characters")])
        before, faulted, settle_challenge = figures(), asyncio.Event(), arena_handlers.settle_challenge

        def failing(*args):
            settle_challenge(*args)
            faulted.set()
            raise RuntimeError("a fault after the arena's part of the settlement")
        with mock.patch.object(arena_handlers, "settle_challenge", failing):
            await bob.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
            await asyncio.wait_for(faulted.wait(), server_fixtures.PATIENCE)
        self.assertEqual(db.execute("SELECT result FROM battles WHERE battle_id = ?",
                                    (started.battleId,)).fetchone()[0], None)
        self.assertEqual(figures(), before)


class ResetPriceTest(unittest.TestCase):
    def test_the_section_detail_asks_the_reset_prices_the_server_charges(self):
        header = os.path.join(os.path.dirname(__file__), "..", "..", "Classes", "view", "pve", "PVESectionInfoView.h")
        with open(header) as text:
            prices = re.search(r"kResetPrices\[\] = \{([^}]*)\}", text.read()).group(1)
        self.assertEqual(tuple(int(price) for price in prices.split(",")), pve_handlers.RESET_PRICES)


if __name__ == "__main__":
    server_fixtures.main()
