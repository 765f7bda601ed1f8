#!/usr/bin/python3
"""Street-rush battles paid from the server's replay (tools/game_server/handlers/rush_replay.py), started
and reported as an honest and as a modified client would, against the local server with the build's runner.

Usage: street_rush_replay_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import os
import re

import server_fixtures
from server_fixtures import LocalServerCase
from game_server import replay


class StreetRushReplayTest(LocalServerCase):
    """Outside the contract: what is paid is read in the street's reply and its refusals in the server's log."""

    server_options = ("--new-character-level", "25")  # where the chooser opens the street rush

    async def passed(self, client):
        info = await client.ask(self.pb.ids.GET_STREET_RUSH_INFO, None, self.pb.pve.msg_getStreetRushInfoRes)
        return [building.isPass for building in info.buildingList]

    async def start(self, client, soldier=None, **start):
        """A start against the street's first building, led by the player's first general unless start names
        generals; soldier: the soldier the OWN_BATTLE_OPPONENT before it names (none sent when None)."""
        battle, own = self.pb.battle, self.pb.replay
        if soldier is not None:
            await client.send(own.OWN_BATTLE_OPPONENT, own.msg_BattleOpponent(charId=start.pop("defender", "npc0"),
                                                                              warSoldierTemplateId=soldier))
        start.setdefault("generals", [await self.first_general(client)])
        return await client.ask(self.pb.ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.STREET_RUSH, streetRushBuildingPos=0, **start), battle.msg_StartBattleRes)

    async def test_a_played_win_passes_the_building_whatever_the_report_says(self):
        battle = self.pb.battle
        client = await self.new_player("honest", "Hana")
        started = await self.start(client, soldier=0)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
        await self.send_recorded(client, started.battleId, "street_rush_won")
        report = self.alone_report(client, started, battle.STREET_RUSH, stars=3, gold=99999, battle_time=3600)
        bro = battle.msg_BattleResultBro.FromString(
            (await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgBody)
        # The time and the stars are the replay's, which the server's own seed may end a few frames off the
        # record's; the report's three stars are not.
        log = await self.server.logged("street-rush battle %d (building 0) replayed:" % started.battleId)
        frames, stars = map(int, re.search(r"\(building 0\) replayed:.* frames=(\d+) .* stars=(\d+)", log).groups())
        self.assertEqual([(line.result, line.gold, line.report.pveStar) for line in bro.playerResults],
                         [(battle.WIN, 0, stars)])
        self.assertNotEqual(stars, 3)
        self.assertEqual(bro.battleTime, frames // replay.LOGIC_RATE)
        self.assertEqual(await self.passed(client), [True, False, False, False])
        # The generals who took it are the street's to offer as its garrison.
        info = await client.ask(self.pb.ids.GET_STREET_RUSH_INFO, None, self.pb.pve.msg_getStreetRushInfoRes)
        self.assertEqual([list(building.warGenerals) for building in info.buildingList],
                         [[await self.first_general(client)], [], [], []])

    async def test_a_reset_pays_the_gold_of_the_buildings_taken(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("resetter", "Rhea")
        started = await self.start(client, soldier=0)
        await self.send_recorded(client, started.battleId, "street_rush_won")
        await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(client, started, battle.STREET_RUSH))
        gold_before = (await self.holdings(client))[0]
        await self.reply_to(client, ids.RELOAD_STREET_RUSH)
        # The first building (the smallest) pays 10000; the street starts again.
        self.assertEqual((await self.holdings(client))[0], gold_before + 10000)
        self.assertEqual(await self.passed(client), [False] * 4)

    async def test_a_record_longer_than_the_time_since_the_start_is_refused_before_its_replay(self):
        battle = self.pb.battle
        client = await self.new_player("looper", "Lou")
        started = await self.start(client, soldier=0)
        record = self.recorded_battle("street_rush_won", started.battleId, client.login.roleId)
        await client.send(self.pb.replay.OWN_BATTLE_RECORD, record)
        await self.assert_unanswered(client, self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                                     self.alone_report(client, started, battle.STREET_RUSH))
        await self.server.logged("street-rush battle %d (building 0), a win of %d frames" % (
            started.battleId, record.frames))
        # No runner ran: none kept its input.
        kept = os.path.join(self.server.data_dir, "battles", "%d.replay" % started.battleId)
        self.assertFalse(os.path.exists(kept))
        self.assertEqual(await self.passed(client), [False] * 4)

    async def test_a_line_up_that_is_not_the_players_is_refused_at_the_start(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("thief", "Tito")
        own = await self.first_general(client)
        garrison = self.pb.pve.msg_setResidentGeneralReq(general=own)
        # (what the start names, how the refusal reads)
        for start, reason in (({"generals": []}, "0 generals"),
                              ({"generals": [own, own]}, "one named twice"),
                              ({"generals": ["g999999"]}, "general g999999 is none of the player's"),
                              ({"soldier": 10003}, "soldier 10003 is none of the player's"),
                              ({"soldier": 0, "defender": "npc3"}, "another defender than the building's")):
            with self.subTest(start=start):
                self.assertEqual((await self.start(client, **start)).result, battle.msg_StartBattleRes.FAILED)
                await self.server.logged(reason)
        # A general kept as a building's garrison leads no battle: pass the building, then keep the general there.
        started = await self.start(client)
        await self.send_recorded(client, started.battleId, "street_rush_won")
        await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.alone_report(client, started, battle.STREET_RUSH))
        self.assertEqual((await client.ask(ids.SET_RESIDENT_GENERAL, garrison,
                                           self.pb.pve.msg_setResidentGeneralsRes)).res,
                         self.pb.pve.msg_setResidentGeneralsRes.OK)
        refused = await client.ask(ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.STREET_RUSH, streetRushBuildingPos=1, generals=[own]), battle.msg_StartBattleRes)
        self.assertEqual(refused.result, battle.msg_StartBattleRes.FAILED)
        await self.server.logged("general %s keeps a building" % own)

    async def test_a_refused_start_leaves_the_database_as_it_was(self):
        battle = self.pb.battle
        client = await self.new_player("newcomer", "Nina")
        # The street and the generals as the player sees them before a start (the start's helper asks for them).
        await self.passed(client)
        await self.first_general(client)

        def stored():
            db = self.database()
            tables = [name for (name,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
            return {table: sorted(db.execute("SELECT * FROM %s" % table).fetchall(), key=repr) for table in tables}
        before = stored()
        # A soldier of a kind the level unlocked, which no look at the soldiers has given yet, and no general.
        refused = await self.start(client, soldier=10002, generals=[])
        self.assertEqual(refused.result, battle.msg_StartBattleRes.FAILED)
        await self.server.logged("0 generals")
        # The street's reply commits what it writes: it saves no write the refused start left behind either.
        await self.passed(client)
        self.assertEqual(stored(), before)

    async def test_reports_the_replay_does_not_bear_out_are_refused_and_pass_nothing(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.new_player("hostile", "Hugo")
        started = await self.start(client)
        report = self.alone_report(client, started, battle.STREET_RUSH)
        # Invented wins without a record, a win reported at once, a win over a losing record.
        await self.assert_invented_wins_refused(client, started, report, "street_rush_won",
                                                "street-rush battle %d (building 0)" % started.battleId)
        self.assertEqual(self.server.read_log().count("the report came without its record"), 3)
        self.assertEqual(await self.passed(client), [False] * 4)
        # The battle stayed open: a played win of it is paid.
        await self.send_recorded(client, started.battleId, "street_rush_won")
        reply = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(reply.msgId, ids.BATTLE_RESULT_BRO)
        self.assertEqual(await self.passed(client), [True, False, False, False])


if __name__ == "__main__":
    server_fixtures.main()
