#!/usr/bin/python3
"""What a battle's report costs the server and what it answers when it comes again: the runner bounded by the
server's clock, a repeat of a settled report answered from the store, a battle left open by a killed server,
and starts refused without a write. Outside the contract: the server's log, database and restarts are read.

Usage: battle_report_limits_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import os
import signal
import tempfile

import server_fixtures
from activity_server_test import JANUARY_1
from server_fixtures import LocalServer, LocalServerCase
from game_server import replay

TRAINING = dict(chapter=401, section=3)


class BattleReportLimitsTest(LocalServerCase):
    server_options = ("--clock-at", str(JANUARY_1), "--new-character-level", "30")

    async def report_frameless(self, client, started, outcome):
        """An OWN_BATTLE_RECORD of the battle without frames or orders, then the report of outcome."""
        own = self.pb.replay
        await client.send(own.OWN_BATTLE_RECORD, own.msg_BattleRecord(battleId=started.battleId))
        report = self.alone_report(client, started, self.pb.battle.ROBOT_SPORTS, outcome, **TRAINING)
        await client.send(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)

    async def test_a_frameless_record_is_replayed_no_further_than_the_clock_allows(self):
        battle = self.pb.battle
        client = await self.new_player("idler", "Idle")
        started = await self.start_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        what = "battle %d (401-3)" % started.battleId
        # (seconds since the start, the frames the runner is given): the clock and 5 s of slack at 24 a second.
        for seconds, frames in ((0, 120), (60, 1560)):
            with self.subTest(seconds=seconds):
                self.set_clock(JANUARY_1 + seconds)
                await self.report_frameless(client, started, battle.LOST)
                await self.server.logged("%s is not played yet: unended at the %d frames %d s since its start" % (
                    what, frames, seconds))
                self.assertIn("frames=%d " % frames, await self.server.logged("%s replayed" % what))
        # Once the clock passed the mode's bound, the idle record plays it whole: a loss, answered.
        self.set_clock(JANUARY_1 + 3600)
        await self.report_frameless(client, started, battle.LOST)
        result = battle.msg_BattleResultBro.FromString((await client.reply(self.pb.ids.BATTLE_RESULT_BRO)).msgBody)
        self.assertEqual(result.playerResults[0].result, battle.LOST)
        self.assertEqual(result.battleTime, (24 * 900 + 48 + 240) // 24)

    async def test_a_repeated_report_gets_its_stored_answer_and_an_open_battle_outlives_a_kill(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("repeat", "Rita")
        started, first = await self.fight_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        paid = battle.msg_BattleResultBro.FromString(first.msgBody)
        self.assertEqual(paid.playerResults[0].gold, 3 * 500)
        report = self.alone_report(client, started, battle.ROBOT_SPORTS, gold=99999, **TRAINING)
        again = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(battle.msg_BattleResultBro.FromString(again.msgBody), paid)

        # A second battle, its record sent, and the server killed before its report.
        second = await self.start_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        await self.send_recorded(client, second.battleId, "training_won")
        gold = (await client.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.gold
        self.server.signal(signal.SIGKILL)
        self.assertTrue(self.server.ended(10))
        self.clients.clear()
        self.server = LocalServer(self.folder.name, self.start_options)
        self.server.operate("options", self.server_options)
        self.set_clock(self.clock_at)

        client = await self.client()
        self.assertTrue((await client.verify("repeat")).ok)
        client.login = await client.log_in()
        # The settled battle's repeat still gets its answer, paying nothing again.
        again = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(battle.msg_BattleResultBro.FromString(again.msgBody), paid)
        # The one left open is still the player's to report: its record sent again is replayed and paid once.
        await self.send_recorded(client, second.battleId, "training_won")
        result = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(
            client, second, battle.ROBOT_SPORTS, **TRAINING))
        self.assertEqual(battle.msg_BattleResultBro.FromString(result.msgBody).playerResults[0].gold, 3 * 500)
        after = (await client.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.gold
        self.assertEqual(after, gold + 3 * 500)

    async def test_a_battle_settled_or_given_up_keeps_no_set_up(self):
        # A loop of starts never reported, then a battle fought: only the open one's line-up and opponent stay.
        battle = self.pb.battle
        client = await self.new_player("looper", "Loop")
        for _ in range(3):
            await self.start_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        await self.fight_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        opened = await self.start_alone(client, battle.ROBOT_SPORTS, **TRAINING)
        kept = self.database().execute("SELECT battle_id FROM battles WHERE built_from IS NOT NULL "
                                       "OR opponent_record IS NOT NULL").fetchall()
        self.assertEqual(kept, [(opened.battleId,)])

    async def test_a_refused_start_writes_nothing(self):
        battle = self.pb.battle
        client = await self.new_player("refused", "Refu")
        story = dict(battleMode=battle.STORY, chapter=1, section=1)
        # Section 1-1 has no daily limit: its starts use the action power up (the clock stands still).
        for _ in range(30):
            started = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(**story),
                                       battle.msg_StartBattleRes)
            if started.result != battle.msg_StartBattleRes.SUCCEED:
                break
        await self.server.logged("refused: action power short")
        db = self.database()
        starts = [("action power short", story),
                  ("not the street's next building", dict(battleMode=battle.STREET_RUSH, streetRushBuildingPos=2,
                                                             generals=[await self.first_general(client)]))]
        for why, start in starts:
            with self.subTest(why):
                before = list(db.iterdump())
                started = await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(**start),
                                           battle.msg_StartBattleRes)
                self.assertEqual(started.result, battle.msg_StartBattleRes.FAILED)
                self.assertEqual(list(db.iterdump()), before)
                await self.server.logged("refused: " + why)



class GatedRunnerTest(LocalServerCase):
    """One runner for every player, the build's behind a gate: each run waits for the file `gate`, then notes
    itself in `runs` and replays."""

    server_options = BattleReportLimitsTest.server_options

    def setUp(self):
        self.runner_folder = self.enterContext(tempfile.TemporaryDirectory())
        runner = os.path.join(self.runner_folder, "runner")
        with open(runner, "w") as script:
            script.write("#!/bin/sh\ncd '%s'\nwhile [ ! -e gate ]; do sleep 0.05; done\necho run >> runs\n"
                         "exec '%s' \"$@\"\n" % (self.runner_folder, replay.default_runner(server_fixtures.PB_DIR)))
        os.chmod(runner, 0o755)
        self.start_options = ("--battle-runner", runner, "--replay-runners", "1")
        super().setUp()

    async def test_the_replays_of_a_connection_gone_give_their_runners_up(self):
        battle, ids = self.pb.battle, self.pb.ids
        # Three accounts report long battles and leave at once: the first one's runner waits at the gate, the
        # others for the pool.
        for number in range(3):
            client = await self.new_player("leaver%d" % number, "Lea%d" % number)
            started = await self.start_alone(client, battle.ROBOT_SPORTS, **TRAINING)
            await self.send_recorded(client, started.battleId, "training_idle")
            await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(
                client, started, battle.ROBOT_SPORTS, battle.LOST, **TRAINING))
            await client.close()
        stayer = await self.new_player("stayer", "Stay")
        started = await self.start_alone(stayer, battle.ROBOT_SPORTS, **TRAINING)
        await self.send_recorded(stayer, started.battleId, "training_won")
        await stayer.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(
            stayer, started, battle.ROBOT_SPORTS, **TRAINING))
        open(os.path.join(self.runner_folder, "gate"), "w").close()
        self.assertEqual((await stayer.reply(ids.BATTLE_RESULT_BRO)).msgId, ids.BATTLE_RESULT_BRO)
        # Only the player still connected was replayed.
        with open(os.path.join(self.runner_folder, "runs")) as runs:
            self.assertEqual(runs.read().split(), ["run"])


if __name__ == "__main__":
    server_fixtures.main()
