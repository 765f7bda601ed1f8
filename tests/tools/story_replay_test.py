#!/usr/bin/python3
"""Story battles paid from the server's replay (tools/game_server/handlers/section_replay.py), reported as an
honest and as a modified client would, against the local server with the build's battle runner.

Usage: story_replay_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import re

import server_fixtures
from server_fixtures import LocalServerCase
from game_server import replay
from game_server.handlers import pve


async def start(case, client, chapter=1, section=1):
    battle = case.pb.battle
    started = await client.ask(case.pb.ids.START_BATTLE, battle.msg_StartBattleReq(
        battleMode=battle.STORY, chapter=chapter, section=section), battle.msg_StartBattleRes)
    case.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
    return started


class StoryReplayTest(LocalServerCase):
    """Outside the contract: what is paid is read in the server's database and its refusals in its log."""

    async def gold_and_passes(self, client):
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        passes = self.database().execute("SELECT COUNT(*) FROM pve_passes").fetchone()[0]
        return char.gold, passes

    async def test_a_played_win_is_paid_from_its_replay_whatever_the_report_says(self):
        battle = self.pb.battle
        client = await self.new_player("honest", "Hana")
        gold, _ = await self.gold_and_passes(client)
        started = await start(self, client)
        await self.send_recorded(client, started.battleId, "story_won")
        # One star claimed, a battle time of an hour and a fortune of gold: none of it is what is paid.
        report = self.alone_report(client, started, battle.STORY, stars=1, gold=99999, battle_time=3600,
                                   chapter=1, section=1)
        reply = await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
        bro = battle.msg_BattleResultBro.FromString(reply.msgBody)
        own = bro.playerResults[0]
        self.assertEqual((own.result, own.report.pveStar, own.gold), (battle.WIN, 3, pve.SECTIONS[(1, 1)]["AwardGold"]))
        # The server's seed is its own, so the replay may end a few frames off the record's: its time is the replay's.
        log = await self.server.logged("battle %d (1-1) replayed:" % started.battleId)
        frames = int(re.search(r"battle %d \(1-1\) replayed:.* frames=(\d+)" % started.battleId, log).group(1))
        self.assertEqual(bro.battleTime, frames // replay.LOGIC_RATE)
        self.assertEqual(self.database().execute("SELECT stars FROM pve_passes").fetchall(), [(3,)])
        self.assertEqual((await self.gold_and_passes(client))[0], gold + pve.SECTIONS[(1, 1)]["AwardGold"])

    async def test_reports_the_replay_does_not_bear_out_are_refused_and_pay_nothing(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("hostile", "Hugo")
        before = await self.gold_and_passes(client)
        # A bot's win computed from the seed: the record wins, but 23 ms after the start, -100 s, three stars.
        started = await start(self, client)
        await client.send(self.pb.replay.OWN_BATTLE_RECORD,
                          self.recorded_battle("story_won", started.battleId, client.login.roleId))
        report = self.alone_report(client, started, battle.STORY, stars=3, battle_time=-100, chapter=1, section=1)
        await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        await self.server.logged("result report refused: battle %d (1-1), a win of" % started.battleId)
        # A win claimed over a record whose replay is lost: refused with both ends' frames and digests.
        await self.send_recorded(client, started.battleId, "story_idle")
        await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        log = await self.server.logged("battle %d (1-1), the report claims a win (frame 7247" % started.battleId)
        self.assertIn("the replay shows a loss (frame 7247, digest ", log)
        # Fifty invented wins without any record, of the battle each refusal left open.
        report = self.alone_report(client, started, battle.STORY, gold=2500, chapter=1, section=1)
        for _ in range(50):
            await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(self.server.read_log().count("the report came without its record"), 50)
        self.assertEqual(await self.gold_and_passes(client), before)

    async def test_a_report_that_ends_as_its_replay_from_another_digest_is_settled_and_logged(self):
        battle = self.pb.battle
        client = await self.new_player("drifted", "Dora")
        # A win, and the count-down's time-over lost: each record's digest is none its replay reaches, and
        # neither are its checkpoints, the first of which the line names.
        for name, outcome, claim in (("story_won", battle.WIN, "a win"), ("story_idle", battle.LOST, "a loss")):
            with self.subTest(record=name):
                started = await start(self, client)
                record = self.recorded_battle(name, started.battleId, client.login.roleId)
                record.digest ^= 0x5A5A
                record.checkpoints.extend([0x5A5A] * 3)
                await self.let_time_pass(record.frames / replay.LOGIC_RATE)
                await client.send(self.pb.replay.OWN_BATTLE_RECORD, record)
                report = self.alone_report(client, started, battle.STORY, outcome=outcome, chapter=1, section=1)
                reply = await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
                self.assertEqual(battle.msg_BattleResultBro.FromString(reply.msgBody).playerResults[0].result,
                                 outcome)
                log = await self.server.logged("battle %d (1-1) replayed:" % started.battleId)
                digest = re.search(r"battle %d \(1-1\) replayed:.* digest=(\w+)" % started.battleId, log).group(1)
                await self.server.logged(
                    "battle %d (1-1): digest mismatch: the report's %016x (frame %d), the replay's %s (frame "
                    % (started.battleId, record.digest, record.frames, digest),
                    ", both %s; they part at frame 24 (the report's checkpoint 0000000000005a5a, the replay's " % claim)

    async def test_lines_beside_the_senders_own_carry_no_pay_and_a_second_own_line_is_refused(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("lines", "Lina")
        me = client.login.roleId
        started = await start(self, client)
        fortune = dict(gold=77777, money=7777, commonExp=777, vipExp=77, rankSportsExp=7, sportPrizeMoney=7)

        def report(*lines):
            """The report of a played win with more lines, each claiming a fortune for its player and generals."""
            made = self.alone_report(client, started, battle.STORY, chapter=1, section=1)
            made.playerResults[0].vipExp = 77
            for char_id, team, result in lines:
                line = made.playerResults.add(charId=char_id, charName="x", level=9, team=team, sex=1, result=result,
                                              **fortune)
                line.awardInfo.add(gold=5000, goodsTemplateId=300102, goodsCount=9)
            for line in made.playerResults:
                line.generals.add(generalId="g1", templateId=1001, commonExp=500, vipExp=50)
            return made
        # The sender named twice, a win beside a loss: refused whichever line is read, the battle left open.
        for lines in (((me, 1, battle.WIN),), ((me, 1, battle.LOST),)):
            with self.subTest(lines=lines):
                await self.send_recorded(client, started.battleId, "story_won")
                await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT, report(*lines))
                await self.server.logged("result report refused: a player on two lines")
        # An enemy's line and a stranger's: repeated with their results, never with the pay they claim.
        await self.send_recorded(client, started.battleId, "story_won")
        bro = battle.msg_BattleResultBro.FromString((await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report(
            ("npc1", 2, battle.WIN), ("c999", 2, battle.LOST)))).msgBody)
        gold = pve.SECTIONS[(1, 1)]["AwardGold"]
        self.assertEqual(
            [(line.charId, line.result, line.gold, line.money, line.commonExp, line.vipExp, line.rankSportsExp,
              line.sportPrizeMoney, len(line.awardInfo), [(g.commonExp, g.vipExp) for g in line.generals])
             for line in bro.playerResults],
            [(me, battle.WIN, gold, 0, pve.SECTIONS[(1, 1)]["AwardExp"], 0, 0, 0, 0, [(0, 0)]),
             ("npc1", battle.WIN, 0, 0, 0, 0, 0, 0, 0, [(0, 0)]), ("c999", battle.LOST, 0, 0, 0, 0, 0, 0, 0, [(0, 0)])])
        self.assertEqual((await self.gold_and_passes(client))[1], 1)


    async def test_the_started_line_ups_generals_gain_the_sections_experience_told_before_the_result(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("mentor", "Mina")
        general = await self.first_general(client)

        async def formation(*generals):
            slots = dict(("warGeneral%dId" % slot, generals[slot - 1] if slot <= len(generals) else "")
                         for slot in range(1, 5))
            await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
                saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001, **slots)))
        await formation(general)
        started = await start(self, client)
        # Taken out after the start, claimed twice, and a stranger's general named: the start's line-up is paid.
        await formation()
        await self.send_recorded(client, started.battleId, "story_won")
        report = self.alone_report(client, started, battle.STORY, chapter=1, section=1)
        for named in (general, "h999"):
            report.playerResults[0].generals.add(generalId=named, templateId=1001, commonExp=5000, vipExp=50)
        client.pushes.clear()
        bro = battle.msg_BattleResultBro.FromString((await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody)
        award = pve.SECTIONS[(1, 1)]["AwardExp"]
        self.assertEqual([(g.generalId, g.commonExp, g.vipExp) for g in bro.playerResults[0].generals],
                         [(general, award, 0), ("h999", 0, 0)])
        stored = self.database().execute("SELECT level, exp FROM generals WHERE general = ?",
                                         (int(general[1:]),)).fetchone()
        self.assertEqual(tuple(stored), (1, award))
        pushed = [self.pb.general.msg_updateGeneral.FromString(push.msgBody) for push in client.pushes
                  if push.msgId == ids.UPDATE_GENERAL]
        self.assertEqual([(p.generalId, p.level, p.curExp) for p in pushed], [(general, 1, award)])
        # A general that did not fight is told nothing: the next win, with none in the line-up, pushes none.
        client.pushes.clear()
        started = await start(self, client)
        await self.send_recorded(client, started.battleId, "story_won")
        await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT,
                         self.alone_report(client, started, battle.STORY, chapter=1, section=1))
        self.assertNotIn(ids.UPDATE_GENERAL, [push.msgId for push in client.pushes])


class AchievementReplayTest(LocalServerCase):
    """Outside the contract: the server's seeds drawn from a generator of a seed whose replays measure both kinds
    of achievement; what they measured read in its log."""

    start_options = ("--draw-seed", "2")

    async def test_achievements_are_the_replays_measured_ones_kept_across_wins(self):
        battle, mode, ids = self.pb.battle, self.pb.battle_mode, self.pb.ids
        client = await self.new_player("feats", "Fern")
        replayed = []
        for _ in range(2):
            started = await start(self, client)
            await self.send_recorded(client, started.battleId, "story_won")
            await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT,
                             self.alone_report(client, started, battle.STORY, chapter=1, section=1))
            log = await self.server.logged("battle %d (1-1) replayed:" % started.battleId)
            line = re.search(r"battle %d \(1-1\) replayed:.* achievements=(\S+)" % started.battleId, log).group(1)
            replayed.append(dict((int(t), int(v)) for t, v in (item.split("=") for item in line.split(","))))
            # The client's own count of the highest garrison, sent after each win, is never what is kept.
            await client.send(ids.UPDATE_BATTLE_ACHIEVEMENT,
                              mode.msg_UpdateBattleAchievementReq(achievementType=11, completeValue=(1 << 31) - 1))
        # Measured types keep the higher replay's value, running totals add both up.
        expected = {}
        for measured in replayed:
            for kind, value in measured.items():
                expected[kind] = max(expected.get(kind, 0), value) if kind < 17 else expected.get(kind, 0) + value
        listed = await client.ask(ids.GET_BATTLE_ACHIEVEMENT_LIST, None, mode.msg_GetBattleAchievementListRes)
        self.assertEqual({a.achievementType: a.completeValue for a in listed.achievementList}, expected)
        # The seed's two replays each take the enemy's city once (a running total) beside the garrisons and
        # sieges they measure.
        self.assertEqual((sorted(expected), expected[22]), ([11, 12, 16, 22], 2))


class StartLineUpTest(LocalServerCase):
    """Outside the contract: each battle's seed drawn from a generator of the seed the test sets again before its
    start (the operator's --draw-seed), so that battles of one section differ by the player's line-up alone; their
    replays' digests read in the server's log."""

    async def test_the_replay_fights_the_line_up_the_battle_started_with(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("shifty", "Sid")

        async def formation(*generals):
            config = battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001, warGeneral1Id="",
                                                     warGeneral2Id="", warGeneral3Id="", warGeneral4Id="")
            for slot, general in enumerate(generals, 1):
                setattr(config, "warGeneral%dId" % slot, general)
            await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
                saveConfig=config))

        async def replayed_digest(line_up_after_start=None):
            self.server.operate("options", ["--draw-seed", "5"])
            started = await start(self, client)
            if line_up_after_start is not None:
                await formation(*line_up_after_start)
            await self.send_recorded(client, started.battleId, "story_won")
            await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT,
                             self.alone_report(client, started, battle.STORY, chapter=1, section=1))
            log = await self.server.logged("battle %d (1-1) replayed:" % started.battleId)
            return re.search(r"battle %d \(1-1\) replayed:.* digest=(\w+)" % started.battleId, log).group(1)

        await formation(await self.first_general(client))
        with_general = await replayed_digest()
        # The general taken out of the line-up between the start and the report: the start's line-up is fought.
        self.assertEqual(await replayed_digest(line_up_after_start=()), with_general)
        # Out of it before the start, the battle is another.
        self.assertNotEqual(await replayed_digest(), with_general)


class WithoutRunnerTest(LocalServerCase):
    """Outside the contract: the runner is a start option, the refusal read in the log."""

    start_options = ("--battle-runner", "")

    async def test_a_story_report_is_refused_and_said_so(self):
        battle = self.pb.battle
        client = await self.new_player("alone", "Alma")
        started = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.STORY, chapter=1, section=1), battle.msg_StartBattleRes)
        await self.send_recorded(client, started.battleId, "story_won")
        report = self.alone_report(client, started, battle.STORY, chapter=1, section=1)
        await self.assert_unanswered(client, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
        await self.server.logged("result report refused: no battle runner at '' replays battle %d (1-1)"
                                 % started.battleId)


if __name__ == "__main__":
    server_fixtures.main()
