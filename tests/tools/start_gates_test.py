"""Starts of the battles a client computes alone, sent as a modified client would: each chapter in its own mode
only, each level gate held by the server, and a refused start changing nothing."""

import contextlib
import io

import server_fixtures
from in_process_fixtures import InProcessCase
from game_server import clock
from game_server.handlers import elite as elite_handlers

class StartGatesTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        # The server runs in the test's process: its log lines (the refusals' reasons) are read from here.
        self.log = self.enterContext(contextlib.redirect_stderr(io.StringIO()))

    async def player(self, name, level=1, passes=0):
        self.server.options.new_character_level, self.server.options.new_character_passes = level, passes
        return await self.new_player(name.lower(), name)

    async def start(self, client, mode, chapter=None, section=None, **more):
        battle = self.pb.battle
        if mode == battle.LIVE:
            # The live seal's difficulty travels in the game's own message before the start.
            return await self.start_alone(client, mode, **({} if chapter is None else dict(chapter=chapter,
                                                                                          section=section)))
        request = battle.msg_StartBattleReq(battleMode=mode, **more)
        if chapter is not None:
            request.chapter, request.section = chapter, section
        return await client.ask(self.pb.ids.START_BATTLE, request, battle.msg_StartBattleRes)

    async def figures(self, client):
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        return char.gold, char.money, char.actionPower, char.curExp, char.trainingModeTimes

    def refused(self, reason):
        """Whether the log holds a start refused for that reason since the last look."""
        text, _ = self.log.getvalue(), self.log.truncate(0)
        self.log.seek(0)
        return "refused: " + reason in text

    async def test_fifty_story_starts_of_a_training_section_are_refused_and_their_reports_pay_nothing(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.player("Fifty", level=50)
        before = await self.figures(client)
        for _ in range(50):
            started = await self.start(client, battle.STORY, 401, 15)
            self.assertEqual((started.result, started.battleId), (battle.msg_StartBattleRes.FAILED, 0))
            report = self.alone_report(client, started, battle.STORY, gold=2500, chapter=401, section=15)
            await self.assert_unanswered(client, ids.PLAYER_REPORT_BATTLE_RESULT, report)
        self.assertEqual(await self.figures(client), before)
        self.assertTrue(self.refused("chapter 401 is not a story's"))

    async def test_each_chapter_starts_in_its_own_mode_alone_and_a_refusal_changes_nothing(self):
        battle, ids = self.pb.battle, self.pb.ids
        client = await self.player("Modes", level=60, passes=3)
        # The guide's battle won, the first fight over (lost, as a first fight may be): neither starts again.
        await self.fight_alone(client, battle.STORY, chapter=401, section=1)
        await self.fight_alone(client, battle.STORY, battle.LOST, chapter=100, section=100)
        # An open battle, which no refused start gives up.
        held = await self.start(client, battle.STORY, 1, 1)
        before = await self.figures(client)
        for mode, chapter, section, reason in (
                (battle.STORY, 301, 1, "chapter 301 is not a story's"),
                (battle.STORY, 401, 3, "chapter 401 is not a story's"),
                (battle.STORY, 401, 1, "the guide's battle is won"),
                (battle.STORY, 100, 100, "the first fight is over"),
                (battle.STORY, 102, 1, "no mystery battle open"),
                (battle.STORY, 102, 101, "the section needs VIP level 3"),
                (battle.STORY, 501, 2, "not the tower's next floor"),
                (battle.ROBOT_SPORTS, 1, 1, "not a training section"),
                (battle.ROBOT_SPORTS, 401, 1, "not a training section"),
                (battle.ROBOT_SPORTS, 301, 2, "not a training section"),
                (battle.LIVE, None, None, "a live seal start names no difficulty of chapter 301"),
                (battle.LIVE, 1, 1, "a live seal start names no difficulty of chapter 301"),
                (battle.LIVE, 301, 4, "no difficulty 4")):
            with self.subTest(mode=mode, chapter=chapter, section=section):
                self.assertEqual((await self.start(client, mode, chapter, section)).result,
                                 battle.msg_StartBattleRes.FAILED)
                self.assertTrue(self.refused(reason), self.log.getvalue())
        self.assertEqual(await self.figures(client), before)
        report = self.alone_report(client, held, battle.STORY, chapter=1, section=1)
        await self.send_recorded(client, held.battleId, "story_won")
        self.assertEqual((await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgId, ids.BATTLE_RESULT_BRO)

    async def test_a_boss_rush_starts_on_a_map_of_the_table_with_no_box_waiting_until_the_run_is_over(self):
        battle = self.pb.battle
        client = await self.player("Rush", level=30)
        # A win of map 1 leaves its box, which waits for its opening.
        started = await self.start(client, battle.BOSS_RUSH)
        await self.send_recorded(client, started.battleId, "boss_rush_won")
        await client.ask(self.pb.ids.PLAYER_REPORT_BATTLE_RESULT,
                         self.alone_report(client, started, battle.BOSS_RUSH, chapter=301, section=1))
        await client.reply(self.pb.ids.NOTIFY_BOSS_RUSH_BOX_AWARD)
        # (the run as the database holds it, a stand-in for maps fought: its map, whether its box waits; how the
        # refusal reads, None for a start)
        for run_map, box, reason in ((2, 1, "the boss rush's box waits to be opened"),
                                     (4, 0, "no boss-rush map 4"),  # the stand-in table's maps are 1 to 3
                                     (11, 0, "the boss rush's run is over"),
                                     (11, 1, "the boss rush's run is over"),
                                     (3, 0, None)):
            with self.subTest(map=run_map, box=box):
                if (run_map, box) != (2, 1):
                    with self.server.store.db:
                        self.server.store.db.execute("UPDATE boss_rush SET map = ?, box = ?", (run_map, box))
                rows = self.database_rows()
                started = await self.start(client, battle.BOSS_RUSH)
                if reason is None:
                    self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED, self.log.getvalue())
                    continue
                self.assertEqual(started.result, battle.msg_StartBattleRes.FAILED)
                self.assertTrue(self.refused(reason), self.log.getvalue())
                self.assertEqual(self.database_rows(), rows, "a refusal changes nothing")

    def database_rows(self):
        """Every row of the tables a start may write: the battles, the boss rush's runs and its soldiers'
        battles, the arena's players."""
        db = self.server.store.db
        return [[tuple(row) for row in db.execute("SELECT * FROM %s" % table)] for table in ("battles", "boss_rush", "boss_rush_soldiers", "arena")]

    async def test_each_level_gate_is_the_servers(self):
        battle, ids, match = self.pb.battle, self.pb.ids, self.pb.match
        pool = elite_handlers.pool(clock.now())
        week = [pool[quality][0] for quality in elite_handlers.POOL_QUALITIES]
        elite = match.msg_matchPlayersReq(mode=match.ELITE_MATCH_MODE, eliteMatchSelectGenerals=week)

        async def ask_start(client, mode, chapter=None, section=None, **more):
            return (await self.start(client, mode, chapter, section, **more)).result == \
                battle.msg_StartBattleRes.SUCCEED

        async def ask_street_rush(client):
            return await ask_start(client, battle.STREET_RUSH, streetRushBuildingPos=0,
                                   generals=[await self.first_general(client)])

        async def ask_arena(client):
            # The challenged player travels in the game's own message before the start.
            own = self.pb.replay
            await client.send(own.OWN_BATTLE_OPPONENT, own.msg_BattleOpponent(charId="c1"))
            return await ask_start(client, battle.RANK_SPORTS)

        async def ask_elite(client):
            # A refused search is answered at once, before the request after it; a search taken waits.
            await client.send(ids.MATCH_PLAYER, elite)
            await client.send(ids.GET_PLAYER_INFO)
            answered = [(await client.reply()).msgId]
            while answered[-1] != ids.GET_PLAYER_INFO:
                answered.append((await client.reply()).msgId)
            await client.send(ids.CANCEL_MATCH_PLAYER)
            return ids.MATCH_PLAYER not in answered

        # (who asks, what is asked, the level it needs, how the refusal reads)
        for name, needed, ask, reason in (
                ("Tra", 50, lambda c: ask_start(c, battle.ROBOT_SPORTS, 401, 15), "the section needs level 50"),
                ("Cor", 50, lambda c: ask_start(c, battle.STORY, 201, 5), "difficulty 5 needs level 50"),
                ("Eli", 10, lambda c: ask_start(c, battle.STORY, 2, 201), "the section needs level 10"),
                ("Liv", 40, lambda c: ask_start(c, battle.LIVE, 301, 3), "difficulty 3 needs level 40"),
                ("Str", 20, ask_street_rush, "street rush opens at level 20"),
                ("Are", 7, ask_arena, "arena opens at level 7"),
                ("Sea", 10, ask_elite, "elite battles open at level 10"),
                # The instance-mode chooser's cards, each open from its own level on.
                ("Cmo", 12, lambda c: ask_start(c, battle.STORY, 201, 1), "the corpse mode opens at level 12"),
                ("Lmo", 15, lambda c: ask_start(c, battle.LIVE, 301, 1), "the live seal opens at level 15"),
                ("Tow", 24, lambda c: ask_start(c, battle.STORY, 501, 1), "the tower opens at level 24"),
                ("Smo", 25, ask_street_rush, "the street rush opens at level 25")):
            with self.subTest(gate=name):
                low = await self.player(name + "Low", needed - 1, passes=3)
                before, rows = await self.figures(low), self.database_rows()
                self.assertFalse(await ask(low))
                if reason is not None:
                    self.assertTrue(self.refused(reason), self.log.getvalue())
                self.assertEqual((await self.figures(low), self.database_rows()), (before, rows))
                # At the level the gate opens (the elite section, the arena and the street rush of the level-open
                # table have other gates still).
                if name not in ("Eli", "Are", "Str"):
                    self.assertTrue(await ask(await self.player(name + "At", needed, passes=3)))

if __name__ == "__main__":
    server_fixtures.main()
