#!/usr/bin/python3
"""The story battles of the modes' chapters (the guide's match, a tower floor, a corpse level, the mystery
section) paid from the server's replay alone, reported as an honest and as a modified client would, against the
local server with the build's battle runner.

Usage: mode_chapter_replay_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import re

import server_fixtures
from server_fixtures import LocalServerCase
from game_server import replay
from game_server.handlers import pve

GUIDE, TOWER, CORPSES, MYSTERY = (401, 1), (501, 1), (201, 1), (102, 1)


class ModeChapterReplayTest(LocalServerCase):
    """Outside the contract: what is paid is read in the server's database and its refusals in its log."""

    # Level 30 opens the corpse levels; a story win opens the mystery battle.
    start_options = ("--new-character-level", "30", "--mystery-battle-after-win")

    async def player(self, name):
        client = await self.new_player(name.lower(), name)
        # 1-1 won: the mystery battle opens.
        await self.fight_alone(client, self.pb.battle.STORY, chapter=1, section=1)
        return client

    async def figures(self, client):
        """(gold, money, experience, tower floor, corpse battles left, passes with their stars, bag) of the
        client's character."""
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        passes = self.database().execute(
            "SELECT chapter, section, stars FROM pve_passes ORDER BY chapter").fetchall()
        bag = {template: count for template, (_, count, _) in (await self.bag(client)).items()}
        return (char.gold, char.money, char.curExp, char.towerModeCurPassSection, char.remainCorpseBattleTimes,
                passes, bag)

    def report(self, client, started, chapter, section):
        """A report claiming three stars, an hour's battle, a fortune of gold and money and a mystery award of
        goods."""
        battle = self.pb.battle
        report = self.alone_report(client, started, battle.STORY, stars=3, gold=99999, battle_time=3600,
                                   chapter=chapter, section=section)
        own = report.playerResults[0]
        own.money = 9999
        own.awardInfo.add(gold=5000, money=500, goodsTemplateId=300102, goodsCount=9)
        return report

    async def start(self, client, chapter, section):
        battle = self.pb.battle
        started = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.STORY, chapter=chapter, section=section), battle.msg_StartBattleRes)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED, (chapter, section))
        return started

    async def replayed_frames(self, battle_id, chapter, section):
        """The frames the server's replay of the battle ran, from its log line (its seed is the server's own)."""
        line = "battle %d (%d-%d) replayed:" % (battle_id, chapter, section)
        log = await self.server.logged(line)
        return int(re.search(re.escape(line) + r".* frames=(\d+)", log).group(1))

    async def test_a_played_win_of_each_chapter_pays_its_table_and_mode_whatever_the_report_says(self):
        battle = self.pb.battle
        client = await self.player("Honest")
        # The mystery first: a start of a chapter from 101 on ends its window.
        for (chapter, section), record, goods in (
                (MYSTERY, "mystery_won", {}),  # won before any award stands on the vaults: nothing picked up
                (GUIDE, "guide_won", {}),
                (TOWER, "tower_won", {200101: 1}),  # the floor's first goods
                (CORPSES, "corpse_won", {200101: 1})):  # each of the level's goods
            with self.subTest(chapter=chapter):
                gold, money, exp, floor, corpses, passes, bag = await self.figures(client)
                started = await self.start(client, chapter, section)
                await self.send_recorded(client, started.battleId, record)
                reply = await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                                         self.report(client, started, chapter, section))
                bro = battle.msg_BattleResultBro.FromString(reply.msgBody)
                own = bro.playerResults[0]
                row = pve.SECTIONS[(chapter, section)]
                # The replay's stars (none: these sections have no star conditions) and time, not the report's.
                self.assertEqual((own.result, own.report.pveStar, own.gold, own.money),
                                 (battle.WIN, 0, row["AwardGold"], 0))
                self.assertEqual(bro.battleTime, await self.replayed_frames(started.battleId, chapter, section)
                                 // replay.LOGIC_RATE)
                self.assertEqual({award.goodsTemplateId: award.goodsCount for award in own.awardInfo}, goods)
                for template, count in goods.items():
                    bag[template] = bag.get(template, 0) + count
                self.assertEqual(await self.figures(client), (
                    gold + row["AwardGold"], money, exp + row["AwardExp"], 1 if chapter == 501 else floor,
                    corpses - 1 if chapter == 201 else corpses, sorted(passes + [(chapter, section, 1)]), bag))

    async def test_reports_the_replay_does_not_bear_out_are_refused_and_change_nothing(self):
        client = await self.player("Hostile")
        # The mystery first, once: a start of a chapter from 101 on ends its window, and it starts once a day.
        for (chapter, section), record, refusal in (
                # Its time-over is the player's: the idle record wins, but only 300 s after the start.
                (MYSTERY, "story_idle", "a win of 7"),
                (GUIDE, None, "the report came without its record"),
                (TOWER, None, "the report came without its record"),
                (CORPSES, None, "the report came without its record"),
                (GUIDE, "story_idle", "the report claims a win (frame"),
                (TOWER, "story_idle", "the report claims a win (frame"),
                (CORPSES, "story_idle", "the report claims a win (frame"),
                # A win computed from the seed: the record wins, but reported at once.
                (GUIDE, "guide_won", "a win of"),
                (TOWER, "tower_won", "a win of"),
                (CORPSES, "corpse_won", "a win of")):
            with self.subTest(chapter=chapter, record=record):
                before = await self.figures(client)
                started = await self.start(client, chapter, section)
                if record is not None and refusal.startswith("the report claims"):
                    # Played out: a record that outlasts the time since the start is refused before its replay.
                    await self.send_recorded(client, started.battleId, record)
                elif record is not None:
                    await client.send(self.pb.replay.OWN_BATTLE_RECORD,
                                      self.recorded_battle(record, started.battleId, client.login.roleId))
                await self.assert_unanswered(client, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                                             self.report(client, started, chapter, section))
                await self.server.logged("result report refused: battle %d (%d-%d)" % (
                    started.battleId, chapter, section))
                self.assertIn(refusal, self.server.read_log().split("battle %d (" % started.battleId, 1)[1])
                self.assertEqual(await self.figures(client), before)


if __name__ == "__main__":
    server_fixtures.main()
