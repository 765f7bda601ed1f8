"""The battle family of the local game server: matching, loading, the tick relay, leaves and results."""

import asyncio
import json
import os
import signal
import struct
import tempfile
import unittest
from unittest import mock

import server_fixtures
from server_fixtures import LocalServerCase, ServerCase


SHIPPED_PVP_MAPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "dbc", "pvp_map.json")


class BattleCase(ServerCase):
    # New characters start at the find-opponent mode's level, from which the server pairs searches.
    server_options = ("--battle-tick", "0.05", "--battle-loading-timeout", "5", "--match-wait", "5",
                      "--new-character-level", "9")

    async def paired(self, *names):
        """Clients of new players who searched for an online match, and the set-up each was sent."""
        clients = [await self.new_player("battle_" + name, name) for name in names]
        match = self.pb.match
        for client in clients:
            await client.send(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        setups = []
        for client in clients:
            found = await client.next_of(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.OK)
            setups.append(await client.next_of(self.pb.ids.BATTLE_LOADING_START,
                                               self.pb.battle.msg_BattleLoadingStartBro))
        return clients, setups

    async def load(self, client, setup, index):
        battle = self.pb.battle
        await client.send(self.pb.ids.BATTLE_LOADING_PROGRESS,
                          battle.msg_BattleLoadingProgress(charId=setup.players[index].charId, progress=100))

    def order(self, char_id, to_city):
        battle = self.pb.battle
        return battle.msg_BattlePlayerActReq(soldierOpt=battle.SoldierOpt(charId=char_id, fromMapCityIds=[1],
                                                                          toMapCityId=to_city))

    async def started(self, *names):
        """Clients paired and loaded into a running battle, and its set-up."""
        clients, (setup, _) = await self.paired(*names)
        for index, client in enumerate(clients):
            await self.load(client, setup, index)
        for client in clients:
            await client.next_of(self.pb.ids.BATTLE_START_BRO)
        return clients, setup

    def report(self, setup, winner):
        battle = self.pb.battle
        made = battle.msg_PlayerReportBattleResultReq(battleId=setup.battleId, battleMode=battle.MATCH_SPORTS,
                                                      battleTime=90)
        for player in setup.players:
            made.playerResults.add(charId=player.charId, charName=player.charName, level=1, team=player.team,
                                   sex=1, result=battle.WIN if player.charId == winner else battle.LOST)
        return made

    async def search_answer(self, client):
        match = self.pb.match
        await client.send(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        return (await client.next_of(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersRes)).res

    async def pair_again(self, *clients):
        """The clients search at once and are paired."""
        match = self.pb.match
        for client in clients:
            await client.send(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        for client in clients:
            found = await client.next_of(self.pb.ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.OK)



class LocalBattleCase(LocalServerCase, BattleCase):
    """Outside the contract: the case reads the server's log and the battles' records in its folder."""

    def recorded(self, battle_id):
        with open(os.path.join(self.folder.name, "battles", "%d.stream" % battle_id), "rb") as stream:
            data = stream.read()
        envelopes, at = [], 0
        while at < len(data):
            (size,) = struct.unpack(">I", data[at:at + 4])
            envelopes.append(self.pb.client_msg.ClientMsg.FromString(data[at + 4:at + 4 + size]))
            at += 4 + size
        return envelopes


class RelayTest(LocalBattleCase):
    async def test_ticks_relay_own_orders_in_order_and_a_win_both_report_is_a_draw_the_replay_shows_none(self):
        (ada, bo), (setup, other) = await self.paired("Ada", "Bo")
        battle, ids = self.pb.battle, self.pb.ids
        self.assertEqual(setup, other)
        self.assertEqual([p.charName for p in setup.players], ["Ada", "Bo"])
        self.assertEqual(setup.battleMode, battle.MATCH_SPORTS)
        with open(SHIPPED_PVP_MAPS, encoding="utf-8") as table:
            self.assertIn(setup.mapId, [row["MapId"] for row in json.load(table)["Items"]])
        # Each side starts in its team's cities of the map's start positions.
        self.assertEqual([[c.cityId for c in p.initCitys] for p in setup.players], [[1], [2]])
        ada_id, bo_id = (p.charId for p in setup.players)
        for index, client in enumerate((ada, bo)):
            await self.load(client, setup, index)
        for client in (ada, bo):
            complete = await client.next_of(ids.BATTLE_LOADING_COMPLETE, battle.msg_BattleLoadingCompleteBro)
            self.assertEqual(list(complete.timeoutCharIds), [])
            await client.next_of(ids.BATTLE_START_BRO)
        # Bo's order for Ada's side, a request of two orders and a report of another battle go nowhere.
        await bo.send(ids.BATTLE_ACTION, self.order(ada_id, 2))
        two = self.order(bo_id, 3)
        two.cityOpt.charId, two.cityOpt.cityId = bo_id, 3
        await bo.send(ids.BATTLE_ACTION, two)
        await ada.send(ids.BATTLE_ACTION, self.order(ada_id, 4))
        await bo.send(ids.BATTLE_ACTION, self.order(bo_id, 5))
        ticks = {ada_id: [], bo_id: []}
        for char_id, client in ((ada_id, ada), (bo_id, bo)):
            while sum(len(t.actionList) for t in ticks[char_id]) < 2:
                ticks[char_id].append(await client.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro))
        self.assertEqual(ticks[ada_id], ticks[bo_id])
        self.assertEqual([t.tickCount for t in ticks[ada_id]], list(range(1, len(ticks[ada_id]) + 1)))
        relayed = [(a.soldierOpt.charId, a.soldierOpt.toMapCityId) for t in ticks[ada_id] for a in t.actionList]
        self.assertEqual(sorted(relayed), [(ada_id, 4), (bo_id, 5)])  # two connections: either may come first

        report = self.report(setup, ada_id)
        report.battleId = setup.battleId + 1
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        report.battleId = setup.battleId
        for client in (ada, bo):
            await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
        # Two troop orders end no battle: the server's replay shows no winner, whatever both reports say.
        for client in (ada, bo):
            result = await client.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
            self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                             [(ada_id, battle.DRAW), (bo_id, battle.DRAW)])
        log = await self.server.logged("the replay shows no winner")
        self.assertRegex(log, "battle %d: replayed: .* ended=0 " % setup.battleId)
        self.assertIn("%s's report claims another end than the replay's" % bo_id, log)

        stream = self.recorded(setup.battleId)
        self.assertEqual([e.msgId for e in stream[:3]],
                         [ids.BATTLE_LOADING_START, ids.BATTLE_LOADING_COMPLETE, ids.BATTLE_START_BRO])
        self.assertEqual(battle.msg_BattleLoadingStartBro.FromString(stream[0].msgBody), setup)
        recorded_ticks = [battle.msg_BattlePlayerActBro.FromString(e.msgBody) for e in stream
                          if e.msgId == ids.BATTLE_ACTION]
        self.assertEqual(recorded_ticks[:len(ticks[ada_id])], ticks[ada_id])
        # A tick may fall between the two reports: what ends the stream is compared without ticks.
        ending = [e.msgId for e in stream if e.msgId != ids.BATTLE_ACTION][-3:]
        self.assertEqual(ending, [ids.PLAYER_REPORT_BATTLE_RESULT, ids.PLAYER_REPORT_BATTLE_RESULT,
                                  ids.BATTLE_RESULT_BRO])

    async def test_orders_no_honest_client_sends_are_refused(self):
        (ada, bo), setup = await self.started("Gil", "Hal")
        battle, ids = self.pb.battle, self.pb.ids
        ada_id = setup.players[0].charId
        # The shipped map holds six cities: seven, or one of them twice, no own cities can be.
        inflated = [dict(sendArmyCount=5, sendArmySoldierCount=500), dict(isDecFormCitySoldier=False),
                    dict(sendArmySoldierCount=1), dict(fromMapCityIds=range(1, 8)), dict(fromMapCityIds=[1, 3, 1])]
        for fields in inflated:
            request = self.order(ada_id, 2)
            for name, value in fields.items():
                if name == "fromMapCityIds":
                    request.soldierOpt.fromMapCityIds[:] = value
                else:
                    setattr(request.soldierOpt, name, value)
            await ada.send(ids.BATTLE_ACTION, request)
        for rate in (1000, 0, 60, 75):
            await ada.send(ids.BATTLE_ACTION, battle.msg_BattlePlayerActReq(
                playerOpt=battle.PlayerOpt(charId=ada_id, sendtroopsRate=rate)))
        honest = self.order(ada_id, 3)
        honest.soldierOpt.fromMapCityIds[:] = range(1, 7)
        await ada.send(ids.BATTLE_ACTION, honest)
        relayed = []
        while not any(a.HasField("soldierOpt") for a in relayed):
            relayed += (await bo.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).actionList
        self.assertEqual([a.playerOpt.sendtroopsRate if a.HasField("playerOpt") else a.soldierOpt.toMapCityId
                          for a in relayed], [75, 3])
        log = await self.server.logged("send rate 60")
        self.assertIn("battle order refused: script-only sendArmyCount, sendArmySoldierCount", log)
        self.assertIn("battle order refused: script-only isDecFormCitySoldier", log)
        self.assertIn("battle order refused: 7 cities to send from on a map of 6", log)
        self.assertIn("battle order refused: a city to send from named twice", log)
        self.assertIn("battle order refused: send rate 1000", log)

    async def test_state_checks_are_compared_and_two_that_differ_end_the_battle_as_a_draw_for_both(self):
        (ada, bo), setup = await self.started("Ole", "Pat")
        battle, ids = self.pb.battle, self.pb.ids
        ada_id, bo_id = (p.charId for p in setup.players)

        def check(char_id, frame, low):
            return battle.msg_BattlePlayerActReq(propSkillOpt=battle.PlayerPropSkillOpt(
                charId=char_id, propSkillId=-1, uiPos=0, execFrame=frame, targetXpos=5, targetYpos=low))

        # Alike at 24; a second of frame 24, one off the checkpoints and one past the bound ahead go nowhere.
        # Frame 48 is within reach once a few ticks have come.
        while (await bo.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).tickCount < 4:
            pass
        sent = [check(ada_id, 24, 1), check(bo_id, 24, 1), check(ada_id, 24, 9), check(ada_id, 30, 9),
                check(ada_id, 24 * 258, 9), check(ada_id, 48, 1), check(bo_id, 48, 2)]
        for order in sent:
            await (ada if order.propSkillOpt.charId == ada_id else bo).send(ids.BATTLE_ACTION, order)
        relayed = []
        while (got := await bo.reply()).msgId != ids.BATTLE_RESULT_BRO:
            if got.msgId == ids.BATTLE_ACTION:
                relayed += battle.msg_BattlePlayerActBro.FromString(got.msgBody).actionList
        self.assertEqual(sorted((a.propSkillOpt.charId, a.propSkillOpt.execFrame, a.propSkillOpt.targetYpos)
                                for a in relayed), [(ada_id, 24, 1), (ada_id, 48, 1), (bo_id, 24, 1), (bo_id, 48, 2)])
        result = battle.msg_BattleResultBro.FromString(got.msgBody)
        self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                         [(ada_id, battle.DRAW), (bo_id, battle.DRAW)])
        log = await self.server.logged("battle %d: over" % setup.battleId)
        self.assertIn("state check refused: frame 24 after 24", log)
        self.assertIn("battle order refused: a state check of frame 30", log)
        self.assertIn("state check refused: frame 6192 too far ahead", log)
        self.assertIn("state checks of frame 48 differ: out of step, no winner", log)
        # Each client then posts its state of the frame and leaves the battle it saw end: both states are
        # kept, and the leaves are no refusals.
        path = "/desync_state?battle=%d&char=%s&frame=48"
        for client, char_id in ((ada, ada_id), (bo, bo_id)):
            headers = {"X-Session-Token": client.login.reconnect_token}
            posted = await asyncio.to_thread(self.server.post, path % (setup.battleId, char_id),
                                             ("%s's state" % char_id).encode(), headers)
            self.assertEqual(posted[0], 200)
            await client.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
                charId=char_id, reason=battle.LEAVE_OTHER))
        left = ["leave of %s after the end of battle %d" % (c, setup.battleId) for c in (ada_id, bo_id)]
        log = await self.server.logged("every player's state is in: diff", *left)
        self.assertNotIn("leave of %s refused" % ada_id, log)
        self.assertNotIn("leave of %s refused" % bo_id, log)
        for team, char_id in ((1, ada_id), (2, bo_id)):
            kept = os.path.join(self.folder.name, "desync", "battle%d-frame48-team%d.state" % (setup.battleId, team))
            with open(kept, "rb") as state:
                self.assertEqual(state.read(), ("%s's state" % char_id).encode())
        await self.pair_again(ada, bo)

    async def test_reports_that_disagree_end_as_the_replay_shows_without_a_winner_for_both(self):
        (ada, bo), setup = await self.started("Ivy", "Jon")
        battle, ids = self.pb.battle, self.pb.ids
        ada_id, bo_id = (p.charId for p in setup.players)
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, ada_id))
        await bo.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, bo_id))
        for client in (ada, bo):
            result = await client.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
            self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                             [(ada_id, battle.DRAW), (bo_id, battle.DRAW)])
        await self.server.logged("battle %d: the replay shows no winner" % setup.battleId)
        # Both reports are kept with the battle.
        reports = [battle.msg_PlayerReportBattleResultReq.FromString(e.msgBody)
                   for e in self.recorded(setup.battleId) if e.msgId == ids.PLAYER_REPORT_BATTLE_RESULT]
        self.assertEqual(reports, [self.report(setup, ada_id), self.report(setup, bo_id)])

    async def test_a_loser_who_reports_a_win_and_leaves_takes_its_report_with_it_and_the_other_wins(self):
        battle, ids = self.pb.battle, self.pb.ids
        for way, names in (("flee", ("Uma", "Vic")), ("connection end", ("Wes", "Xia"))):
            with self.subTest(way=way):
                (winner, loser), setup = await self.started(*names)
                winner_id, loser_id = (p.charId for p in setup.players)
                await loser.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, loser_id))
                if way == "flee":
                    await loser.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
                        charId=loser_id, reason=battle.LEAVE_FLEE))
                else:
                    await loser.close()
                await winner.saw_leave()
                await winner.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, winner_id))
                result = await winner.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
                self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                                 [(winner_id, battle.WIN), (loser_id, battle.LOST)])
                self.assertIn("%s's report dropped: it left before the result" % loser_id,
                              await self.server.logged("battle %d: over" % setup.battleId))
                # The dropped report is still kept with the battle.
                reports = [e for e in self.recorded(setup.battleId) if e.msgId == ids.PLAYER_REPORT_BATTLE_RESULT]
                self.assertEqual(len(reports), 2)

    async def test_the_out_of_step_states_of_a_battles_players_are_kept_once_each_by_team(self):
        (kim_client, lee_client), setup = await self.started("Kim", "Lee")
        kim, lee = (p.charId for p in setup.players)
        kim_token, lee_token = kim_client.login.reconnect_token, lee_client.login.reconnect_token
        path = "/desync_state?battle=%d&char=%s&frame=24"

        async def post(at, body, token):
            headers = {} if token is None else {"X-Session-Token": token}
            return (await asyncio.to_thread(self.server.post, at, body, headers))[0]
        # A battle in step takes no state.
        self.assertEqual(await post(path % (setup.battleId, kim), b"kim's state", kim_token), 409)
        battle = self.pb.battle
        for client, char_id, low in ((kim_client, kim, 1), (lee_client, lee, 2)):
            await client.send(self.pb.ids.BATTLE_ACTION, battle.msg_BattlePlayerActReq(
                propSkillOpt=battle.PlayerPropSkillOpt(charId=char_id, propSkillId=-1, uiPos=0, execFrame=24,
                                                       targetXpos=5, targetYpos=low)))
        await self.server.logged("state checks of frame 24 differ: out of step")
        # Only the player's own session (its login's token) posts its state: anyone else is refused first.
        cases = [(path % (setup.battleId, kim), b"a forger's", None, 403),
                 (path % (setup.battleId, kim), b"the other player's", lee_token, 403),
                 (path % (setup.battleId, kim), b"kim's state", kim_token, 200),
                 (path % (setup.battleId, kim), b"again", kim_token, 409),
                 (path % (setup.battleId, "someone"), b"a stranger's", kim_token, 403),
                 (path % (setup.battleId + 1, lee), b"another battle's", lee_token, 403),
                 ("/desync_state?battle=x&char=%s&frame=24" % lee, b"a bad id", lee_token, 400),
                 ("/desync_state?battle=%%C2%%B2&char=%s&frame=24" % lee, b"a digit, no number", lee_token, 400),
                 ("/desync_state?battle=%d&char=%s&frame=%%C2%%B2" % (setup.battleId, lee), b"a state", lee_token,
                  400),
                 (path % (setup.battleId, lee), b"", lee_token, 400),
                 (path % (setup.battleId, lee), b"lee's state", lee_token, 200)]
        for at, body, token, status in cases:
            with self.subTest(path=at, body=body):
                self.assertEqual(await post(at, body, token), status)
        folder = os.path.join(self.folder.name, "desync")
        names = ["battle%d-frame24-team%d.state" % (setup.battleId, team) for team in (1, 2)]
        self.assertEqual(sorted(os.listdir(folder)), names)
        for name, text in zip(names, (b"kim's state", b"lee's state")):
            with open(os.path.join(folder, name), "rb") as state:
                self.assertEqual(state.read(), text)
        self.assertIn("every player's state is in: diff", await self.server.logged("every player's state is in"))

    async def test_a_player_out_of_the_battle_searches_and_starts_a_story_again_and_a_held_one_is_refused(self):
        (ada, bo), setup = await self.started("Kit", "Lou")
        ids, match, battle = self.pb.ids, self.pb.match, self.pb.battle
        ada_id, bo_id = (p.charId for p in setup.players)
        # Still in the battle: refused at once, not left waiting.
        self.assertEqual(await self.search_answer(ada), match.msg_matchPlayersRes.FAILED)
        self.assertIn("search refused: still in battle", await self.server.logged("search refused"))
        # One client ends out of step and says so: it is free at once, for a story and a search alike.
        await ada.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=ada_id,
                                                                                 reason=battle.LEAVE_OTHER))
        left = await bo.next_of(ids.BATTLE_PLAYER_LEAVE_BRO, battle.msg_BattlePlayerLeaveBro)
        self.assertEqual((left.charId, left.reason), (ada_id, battle.LEAVE_OTHER))
        await ada.send(ids.START_BATTLE, battle.msg_StartBattleReq(battleMode=battle.STORY, chapter=1, section=1))
        story = await ada.next_of(ids.START_BATTLE, battle.msg_StartBattleRes)
        self.assertEqual(story.result, battle.msg_StartBattleRes.SUCCEED)
        # The other plays on alone to its result (its battle takes the leave at the next tick), which ends the
        # battle and frees it too.
        await bo.next_of(ids.BATTLE_ACTION)
        await bo.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, bo_id))
        result = await bo.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                         [(ada_id, battle.LOST), (bo_id, battle.WIN)])
        await self.server.logged("battle %d: over" % setup.battleId)
        await self.pair_again(ada, bo)

    async def test_both_clients_out_of_step_end_the_battle_and_both_search_again(self):
        (ada, bo), setup = await self.started("Mae", "Nia")
        ids, battle = self.pb.ids, self.pb.battle
        for index, client in enumerate((ada, bo)):
            await client.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(
                charId=setup.players[index].charId, reason=battle.LEAVE_OTHER))
        await self.server.logged("battle %d: over" % setup.battleId)
        await self.pair_again(ada, bo)


class DropTest(LocalBattleCase):
    async def test_a_player_who_never_loads_is_timed_out_and_one_who_goes_is_told_to_the_other(self):
        (ada, bo), (setup, _) = await self.paired("Cy", "Di")
        battle, ids = self.pb.battle, self.pb.ids
        ada_id, bo_id = (p.charId for p in setup.players)
        await self.load(ada, setup, 0)
        for client in (ada, bo):
            complete = await client.next_of(ids.BATTLE_LOADING_COMPLETE, battle.msg_BattleLoadingCompleteBro)
            self.assertEqual(list(complete.timeoutCharIds), [bo_id])
        # The server holds the timed-out player no more: its search finds the next player who searches.
        await self.server.logged("%s timed out loading" % bo_id)
        match = self.pb.match
        gus = await self.new_player("battle_Gus", "Gus")
        for client in (bo, gus):
            await client.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        for client in (bo, gus):
            found = await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.OK)
        await ada.next_of(ids.BATTLE_START_BRO)
        first = await ada.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)
        self.assertEqual(first.tickCount, 1)
        # The timed-out player's orders go nowhere; the other's still do.
        await bo.send(ids.BATTLE_ACTION, self.order(bo_id, 2))
        await ada.send(ids.BATTLE_ACTION, self.order(ada_id, 3))
        while not (tick := await ada.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).actionList:
            pass
        self.assertEqual([a.soldierOpt.charId for a in tick.actionList], [ada_id])
        # Alone in it, the one who loaded wins as the replay shows: the timed-out player counts for nothing.
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, ada_id))
        result = await ada.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                         [(ada_id, battle.WIN), (bo_id, battle.LOST)])

        (eve, fay), (second, _) = await self.paired("Eve", "Fay")
        for index, client in enumerate((eve, fay)):
            await self.load(client, second, index)
        await fay.next_of(ids.BATTLE_START_BRO)
        await eve.close()
        left = await fay.next_of(ids.BATTLE_PLAYER_LEAVE_BRO, battle.msg_BattlePlayerLeaveBro)
        self.assertEqual((left.charId, left.reason), (second.players[0].charId, battle.LEAVE_OFFLINE))
        # A leave in another's name is refused; one's own is told.
        await ada.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=bo_id,
                                                                                 reason=battle.LEAVE_FLEE))
        await fay.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=second.players[1].charId,
                                                                                 reason=battle.LEAVE_FLEE))
        refused, over = "leave of %s refused" % bo_id, "battle %d: over" % second.battleId
        log = await self.server.logged(refused, over)
        self.assertIn(refused, log)
        self.assertIn(over, log)


class SidesTest(BattleCase):
    """What the screens show of each side comes with the set-up and the match reply, as the server holds it."""
    server_options = BattleCase.server_options + ("--debug-requests",)

    async def test_each_side_brings_its_worn_fashion_and_fighting_power(self):
        ids, match, goods = self.pb.ids, self.pb.match, self.pb.goods
        ada, bo = [await self.new_player("sides_" + name, name) for name in ("Ada", "Bo")]
        await ada.ask(ids.DEBUG_CREATE_GOODS, goods.msg_debugCreateGoods(templateId=101001, count=1))
        bag = await ada.ask(ids.CHARACTER_GOODS_ITEMS, None, goods.msg_characterGoodsItems)
        cap = next(item.itemId for item in bag.items if item.templateId == 101001)
        await ada.send(ids.EQUIP_FASHION, self.pb.fashion.msg_equipFashion(fashionItemId=cap))
        await ada.reply(ids.AVATAR_INFO)
        for client in (ada, bo):
            await client.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        found = await bo.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
        setup = await bo.next_of(ids.BATTLE_LOADING_START, self.pb.battle.msg_BattleLoadingStartBro)
        # Bo's search view draws Ada in her cap.
        (opponent,) = found.players
        self.assertEqual((opponent.player.charName, opponent.player.avatarInfo.hat,
                          opponent.player.avatarInfo.hatTemplateId), ("Ada", cap, 101001))
        self.assertGreater(opponent.fightingPower, 0)
        self.assertEqual(opponent.fightingPower, opponent.player.fightingPower)
        ada_side, bo_side = setup.players
        self.assertEqual(ada_side, opponent.player)
        self.assertFalse(bo_side.avatarInfo.HasField("hat"))
        self.assertTrue(bo_side.HasField("suitLevel") and bo_side.HasField("vip"))

    async def test_each_side_fights_with_the_line_up_it_saved_and_no_general_of_another(self):
        ids, battle, general = self.pb.ids, self.pb.battle, self.pb.general
        ada, bo = [await self.new_player("line_up_" + name, name) for name in ("Ada", "Bo")]
        rowan, bo_rowan = [(await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0]
                           for client in (ada, bo)]
        mira = (await ada.ask(ids.ACTIVATION_GENERAL, general.msg_activationGeneralReq(templateId=1002),
                              general.msg_activationGeneralRes)).newGeneral[0]

        async def save(client, *named):
            slots = list(named) + [""] * (4 - len(named))
            await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
                saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001,
                                                           warGeneral1Id=slots[0], warGeneral2Id=slots[1],
                                                           warGeneral3Id=slots[2], warGeneral4Id=slots[3])))
            await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS)

        await save(ada, mira.generalId, rowan.generalId)
        await save(bo)
        # A modified client names a general of Ada's in Bo's line-up: his saved one, without generals, stands.
        await save(bo, mira.generalId, bo_rowan.generalId)
        # Ada hires her leader's first innate ability and Rowan's first talent for the day.
        hired = [await ada.ask(ids.HIRE_INNATE_ABILITY, self.pb.innate_ability.msg_hireInnateAbilityReq(
                     generalId="", innateAbilityId=101), self.pb.innate_ability.msg_hireInnateAbilityRes),
                 await ada.ask(ids.HIRE_GENERAL_TALENT, general.msg_hireGeneralTalentReq(
                     generalId=rowan.generalId, talentId=101), general.msg_hireGeneralTalentRes)]
        self.assertEqual([reply.res for reply in hired], [hired[0].OK, hired[1].OK])
        skills = [(await client.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.currentUseSkillId
                  for client in (ada, bo)]
        for client in (ada, bo):
            await client.send(ids.MATCH_PLAYER, self.pb.match.msg_matchPlayersReq(mode=self.pb.match.ONLINE_MODE))
        setups = [await client.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
                  for client in (ada, bo)]
        self.assertEqual(setups[0], setups[1], "one set-up for both")
        ada_side, bo_side = setups[0].players
        self.assertEqual([(g.generalId, g.templateId, g.generalName, g.resource, g.skillId)
                          for g in ada_side.warGenerals],
                         [(mira.generalId, 1002, "Mira", "general_1002", mira.skillId),
                          (rowan.generalId, 1001, "Rowan", "general_1001", rowan.skillId)])
        self.assertEqual(list(bo_side.warGenerals), [])
        # A hired talent counts as the template's ability and as a hire, as the client counts its own.
        self.assertEqual([list(g.innateAbilityIds) for g in ada_side.warGenerals], [[], [101, 101]])
        self.assertEqual((list(ada_side.innateAbilityIds), list(bo_side.innateAbilityIds)), ([101], []))
        self.assertEqual([side.skillId for side in (ada_side, bo_side)], skills)
        self.assertTrue(all(skills))
        self.assertEqual((ada_side.warSoldierTemplateId, bo_side.warSoldierTemplateId), (10001, 10001))
        # Bo's leader alone at level 9: the leader template's base and growth (attack 40 + 2.5 x 9), each
        # doubled by the spearman's rates of 10000, truncated; Ada's generals add to hers.
        figures = ("attack", "defence", "walkspeed", "conscribe", "crit", "anticrit", "hit", "evade")
        self.assertEqual([getattr(bo_side.property, field) for field in figures], [125, 61, 61, 45, 23, 23, 25, 17])
        self.assertTrue(all(getattr(ada_side.property, field) > getattr(bo_side.property, field)
                            for field in ("attack", "defence", "crit", "anticrit", "hit", "evade")))


class AideSidesTest(BattleCase):
    """At level 10 the leader's first aide position opens."""
    server_options = ("--battle-tick", "0.05", "--battle-loading-timeout", "5", "--match-wait", "5",
                      "--new-character-level", "10")

    async def test_a_leaders_aide_adds_to_the_attribute_of_its_position_alone(self):
        ids, battle, general = self.pb.ids, self.pb.battle, self.pb.general
        ada, bo = [await self.new_player("aide_" + name, name) for name in ("Ada", "Bo")]
        mira = (await ada.ask(ids.ACTIVATION_GENERAL, general.msg_activationGeneralReq(templateId=1002),
                              general.msg_activationGeneralRes)).newGeneral[0]
        # Position 1 of the leader raises attack (the shipped aide table).
        appointed = await ada.ask(ids.SET_GENERAL_ADJUTANT, general.msg_setGeneralAdjutantReq(
            generalId="", adjutantId=mira.generalId, pos=1), general.msg_setGeneralAdjutantRes)
        self.assertEqual(appointed.res, appointed.OK)
        for client in (ada, bo):
            await client.send(ids.MATCH_PLAYER, self.pb.match.msg_matchPlayersReq(mode=self.pb.match.ONLINE_MODE))
        setup = await ada.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
        ada_side, bo_side = setup.players
        self.assertEqual(list(ada_side.warGenerals), [], "an aide does not fight")
        self.assertGreater(ada_side.property.attack, bo_side.property.attack)
        ada_side.property.attack = bo_side.property.attack
        self.assertEqual(ada_side.property, bo_side.property)


class MatchWaitTest(BattleCase):
    """The wait the playing guide gives two people who start their clients one after the other."""
    server_options = ("--match-wait", "60", "--new-character-level", "9")

    async def test_a_search_a_few_seconds_after_the_first_meets_it(self):
        match, ids = self.pb.match, self.pb.ids
        first, second = [await self.new_player("wait_" + name, name) for name in ("Oda", "Pia")]
        await first.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        await asyncio.sleep(3)  # past the default wait of 2 s
        await second.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        for client in (first, second):
            found = await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.OK)


class InvitationTest(BattleCase):
    async def test_an_open_invitation_reaches_the_others_and_one_acceptance_pairs_its_two(self):
        match, ids = self.pb.match, self.pb.ids
        host, guest, late = [await self.new_player("invite_" + name, name) for name in ("Ida", "Gus", "Lea")]
        await host.send(ids.INVITE_MATCH)
        pushes = [await c.next_of(ids.INVITE_MATCH, match.msg_InviteMatchBro) for c in (guest, late)]
        host_id = pushes[0].fromCharId
        self.assertEqual(host_id, host.login.roleId)
        for push in pushes:
            self.assertEqual((push.fromCharName, push.fromCharLevel, push.directInvite), ("Ida", 9, False))
            self.assertGreater(push.fromCharFightingPower, 0)
        # A second invitation while the first is open goes to nobody: the next push is a chat line's.
        await host.send(ids.INVITE_MATCH)
        await host.send(ids.CHAT_MSG, self.pb.im.msg_chatMsg(type=self.pb.im.WORLD, content="0|hi"))
        while (got := await guest.reply()).msgId != ids.CHAT_MSG:
            self.assertNotEqual(got.msgId, ids.INVITE_MATCH)
        for client in (host, late):
            await client.next_of(ids.CHAT_MSG)
        # Nobody accepts their own invitation.
        refused = match.msg_AcceptInviteMatchRes.ALREAD_MATCH
        own = await host.ask(ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=host_id),
                             match.msg_AcceptInviteMatchRes)
        self.assertEqual(own.res, refused)
        accepted = await guest.ask(ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=host_id),
                                   match.msg_AcceptInviteMatchRes)
        self.assertEqual(accepted.res, match.msg_AcceptInviteMatchRes.OK)
        setups = []
        for client, other in ((host, "Gus"), (guest, "Ida")):
            found = await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.OK)
            self.assertTrue(found.isInviteMatch)
            self.assertEqual([p.player.charName for p in found.players], [other])
            setups.append(await client.next_of(ids.BATTLE_LOADING_START,
                                               self.pb.battle.msg_BattleLoadingStartBro))
        self.assertEqual(setups[0], setups[1])
        self.assertEqual([p.charName for p in setups[0].players], ["Ida", "Gus"])
        # The invitation went with the battle: a second acceptance pairs nobody.
        again = await late.ask(ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=host_id),
                               match.msg_AcceptInviteMatchRes)
        self.assertEqual(again.res, refused)

    async def test_an_invitation_naming_a_player_reaches_that_one_alone(self):
        match, ids = self.pb.match, self.pb.ids
        host, named, other = [await self.new_player("named_" + name, name) for name in ("Ned", "Una", "Vic")]
        await host.send(ids.INVITE_PLAYER_BATTLE, match.msg_inviteBattleReq(inviteCharId=named.login.roleId))
        push = await named.next_of(ids.INVITE_MATCH, match.msg_InviteMatchBro)
        self.assertTrue(push.directInvite)
        refused = await other.ask(ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=push.fromCharId),
                                  match.msg_AcceptInviteMatchRes)
        self.assertEqual(refused.res, match.msg_AcceptInviteMatchRes.ALREAD_MATCH)
        accepted = await named.ask(ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=push.fromCharId),
                                   match.msg_AcceptInviteMatchRes)
        self.assertEqual(accepted.res, match.msg_AcceptInviteMatchRes.OK)
        found = await host.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
        self.assertTrue(found.isInviteMatch)


class FindOpponentLevelTest(BattleCase):
    """Characters below the find-opponent mode's level, as a modified client would send for them."""
    server_options = ("--match-wait", "5")

    async def test_below_the_modes_level_nobody_is_paired_or_invited(self):
        match, ids = self.pb.match, self.pb.ids
        low, other = [await self.new_player("low_" + name, name) for name in ("Lou", "Moe")]
        for client in (low, other):
            await client.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ONLINE_MODE))
        for client in (low, other):
            found = await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)
            self.assertEqual(found.res, match.msg_matchPlayersRes.FAILED)
        await low.send(ids.INVITE_MATCH)
        await low.send(ids.CHAT_MSG, self.pb.im.msg_chatMsg(type=self.pb.im.WORLD, content="0|hi"))
        while (got := await other.reply()).msgId != ids.CHAT_MSG:
            self.assertNotEqual(got.msgId, ids.INVITE_MATCH)


class SecondLoginTest(BattleCase):
    async def test_a_second_login_leaves_the_battle_and_the_other_player_gets_a_result(self):
        battle, ids = self.pb.battle, self.pb.ids

        def check(char_id, low):
            return battle.msg_BattlePlayerActReq(propSkillOpt=battle.PlayerPropSkillOpt(
                charId=char_id, propSkillId=-1, uiPos=0, execFrame=24, targetXpos=5, targetYpos=low))

        # The one who stays reports its win, or its state check differs from the one who went: a result either
        # way, the win as reported, the differing checks a draw for both.
        for way, names, expected in (("report", ("Amy", "Ben"), (battle.WIN, battle.LOST)),
                                     ("check", ("Cal", "Dot"), (battle.DRAW, battle.DRAW))):
            with self.subTest(way=way):
                (stayer, goer), setup = await self.started(*names)
                stayer_id, goer_id = (p.charId for p in setup.players)
                if way == "check":
                    await goer.send(ids.BATTLE_ACTION, check(goer_id, 1))
                    # Its connection's next answer comes once the server has taken the check.
                    await goer.send(ids.GET_PLAYER_INFO)
                    await goer.next_of(ids.GET_PLAYER_INFO)
                again = await self.client()
                self.assertTrue((await again.verify("battle_" + names[1])).ok)
                self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.OK)
                await goer.next_of(ids.LOGIN_IN_OTHER_PLACE)
                left = await stayer.next_of(ids.BATTLE_PLAYER_LEAVE_BRO, battle.msg_BattlePlayerLeaveBro)
                self.assertEqual((left.charId, left.reason), (goer_id, battle.LEAVE_OFFLINE))
                if way == "report":
                    await stayer.next_of(ids.BATTLE_ACTION)  # its battle takes the leave there
                    await stayer.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, stayer_id))
                else:
                    await stayer.send(ids.BATTLE_ACTION, check(stayer_id, 2))
                result = await stayer.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
                self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                                 list(zip((stayer_id, goer_id), expected)))
                # The new connection is in no battle: it starts one of its own.
                story = await again.ask(ids.START_BATTLE, battle.msg_StartBattleReq(
                    battleMode=battle.STORY, chapter=1, section=1), battle.msg_StartBattleRes)
                self.assertEqual(story.result, battle.msg_StartBattleRes.SUCCEED)


class SilenceTest(BattleCase):
    server_options = BattleCase.server_options + ("--battle-silence", "1")

    async def test_a_silent_player_has_left_and_the_other_gets_the_result(self):
        (ada, bo), setup = await self.started("Max", "Ned")
        battle, ids = self.pb.battle, self.pb.ids
        ada_id, bo_id = (p.charId for p in setup.players)
        # Ada keeps sending (as a client's state checks do); Bo says nothing.
        left = asyncio.ensure_future(ada.next_of(ids.BATTLE_PLAYER_LEAVE_BRO, battle.msg_BattlePlayerLeaveBro))
        while not left.done():
            await ada.send(ids.BATTLE_ACTION, self.order(ada_id, 2))
            await asyncio.sleep(0.2)
        self.assertEqual((left.result().charId, left.result().reason), (bo_id, battle.LEAVE_OFFLINE))
        await ada.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, ada_id))
        result = await ada.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                         [(ada_id, battle.WIN), (bo_id, battle.LOST)])
        self.assertEqual(await self.search_answer(bo), self.pb.match.msg_matchPlayersRes.FAILED)


class SilenceOfAllTest(LocalBattleCase):
    server_options = BattleCase.server_options + ("--battle-silence", "1")

    async def test_the_last_player_silent_past_the_bound_ends_the_battle_and_so_do_two_at_once(self):
        battle, ids, match = self.pb.battle, self.pb.ids, self.pb.match
        (ada, bo), setup = await self.started("Quy", "Rex")
        await bo.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=setup.players[1].charId,
                                                                                reason=battle.LEAVE_FLEE))
        # Ada, alone, says nothing more with its connection open.
        await self.server.logged("battle %d: over" % setup.battleId)
        self.assertIn("%s silent for" % setup.players[0].charId, self.server.read_log())
        await self.pair_again(ada, bo)
        (second, _) = [await c.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
                       for c in (ada, bo)]
        for index, client in enumerate((ada, bo)):
            await self.load(client, second, index)
        # Neither says anything: both are dropped at one tick, and nobody is left to win.
        await self.server.logged("battle %d: over" % second.battleId)
        log = self.server.read_log().split("battle %d: over" % setup.battleId)[1]
        self.assertEqual([log.count("%s silent for" % p.charId) for p in second.players], [1, 1])
        self.assertEqual(await self.search_answer(ada), match.msg_matchPlayersRes.FAILED)  # nobody else searched


class StallTest(LocalBattleCase):
    server_options = BattleCase.server_options + ("--battle-silence", "1")

    async def test_a_stall_of_the_servers_own_loop_past_the_bound_ejects_nobody(self):
        battle, ids = self.pb.battle, self.pb.ids
        (ada, bo), setup = await self.started("Sid", "Tam")
        ada_id, bo_id = (p.charId for p in setup.players)
        # The server stops for three times the silence bound while both clients go on sending.
        self.server.signal(signal.SIGSTOP)
        try:
            for _ in range(6):
                await ada.send(ids.BATTLE_ACTION, self.order(ada_id, 2))
                await bo.send(ids.BATTLE_ACTION, self.order(bo_id, 3))
                await asyncio.sleep(0.5)
        finally:
            self.server.signal(signal.SIGCONT)
        relayed = []
        while len(relayed) < 12:
            relayed += (await ada.next_of(ids.BATTLE_ACTION, battle.msg_BattlePlayerActBro)).actionList
        for client in (ada, bo):
            await client.send(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(setup, bo_id))
        # Both in to the end: the result comes, as the replay shows it (these orders win nothing).
        result = await ada.next_of(ids.BATTLE_RESULT_BRO, battle.msg_BattleResultBro)
        self.assertEqual([(r.charId, r.result) for r in result.playerResults],
                         [(ada_id, battle.DRAW), (bo_id, battle.DRAW)])
        self.assertNotIn("silent for", self.server.read_log())


class StartCitiesTest(unittest.TestCase):
    """The start cities of a team from a PVP map's start positions, in both written forms."""

    def test_each_form_gives_the_teams_cities_and_anything_else_none(self):
        from game_server import tables
        from game_server.handlers import battle
        positions = {1: "[[1, 4], [2]]", 2: '{"1": [3], "2": [5, "x"]}', 3: "7", 4: "null", 5: "[1,", 6: "[[1], 2]"}
        maps = [{"MapId": map_id, "StartPosInfo": text} for map_id, text in positions.items()] + [{"MapId": 7}]
        with mock.patch.object(tables, "rows", return_value=maps):
            found = {(map_id, team): battle.start_cities(map_id, team) for map_id in range(1, 9) for team in (1, 2)}
        self.assertEqual(found, {(1, 1): [1, 4], (1, 2): [2], (2, 1): [3], (2, 2): [5], (3, 1): [], (3, 2): [],
                                 (4, 1): [], (4, 2): [], (5, 1): [], (5, 2): [], (6, 1): [1], (6, 2): [],
                                 (7, 1): [], (7, 2): [], (8, 1): [], (8, 2): []})


class DesyncFolderTest(unittest.TestCase):
    """The out-of-step states kept on disk: the last battles' alone, across runs."""

    def test_the_folder_keeps_the_states_of_the_last_battles_only(self):
        from game_server import desync_states
        folder = self.enterContext(tempfile.TemporaryDirectory())
        kept = desync_states.KEPT_BATTLES
        for battle_id in range(1, kept + 4):  # an earlier run's states, and a file of another kind
            with open(os.path.join(folder, "battle%d-frame24-team1.state" % battle_id), "wb") as state:
                state.write(b"x")
        with open(os.path.join(folder, "notes.txt"), "wb"):
            pass
        states = desync_states.DesyncStates(folder, lambda char_id, token: True)
        self.assertEqual(len(os.listdir(folder)), kept + 1)
        self.assertFalse(os.path.exists(os.path.join(folder, "battle3-frame24-team1.state")))
        # A state taken in this run goes once its battle is no longer among the last begun.
        states.battle_begun(1000, {"c1": 1})
        states.went_out_of_step(1000)
        self.assertEqual(states.take("1000", "c1", "48", b"state", "token")[0], 200)
        for battle_id in range(1001, 1001 + kept):
            states.battle_begun(battle_id, {"c1": 1})
        self.assertFalse(os.path.exists(os.path.join(folder, "battle1000-frame48-team1.state")))


class MapCityCountTest(unittest.TestCase):
    """The cities a troop order may start from: the map file's, or a fixed bound when it cannot be read."""

    def test_the_shipped_maps_count_and_the_bound_for_a_map_unknown_or_unreadable(self):
        from game_server import tables
        from game_server.handlers import battle
        rows = tables.rows("pvp_map.json") + [{"MapId": 1}, {"MapId": 2, "ConfigPath": "battle/missing.xml"},
                                              {"MapId": 3, "ConfigPath": "dbc/pvp_map.json"}]
        battle.map_city_count.cache_clear()
        try:
            with mock.patch.object(tables, "rows", return_value=rows):
                found = [battle.map_city_count(map_id) for map_id in (5001, 200001, 1, 2, 3, 4)]
        finally:
            battle.map_city_count.cache_clear()
        self.assertEqual(found, [6, 3] + [battle.MAX_FROM_CITIES] * 4)


if __name__ == "__main__":
    server_fixtures.main()
