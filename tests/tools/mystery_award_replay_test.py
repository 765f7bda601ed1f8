#!/usr/bin/python3
"""The mystery vault's awards paid from the server's replay of the battle alone: those its player picked up on
the vault's award cities, once, and none that a report claims over a battle that picked none up; against the
local server with the build's battle runner.

Usage: mystery_award_replay_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import re

import server_fixtures
from server_fixtures import LocalServerCase
from game_server.handlers import pve

VAULT = (102, 1)
AWARD_GOODS = 200101


class MysteryAwardReplayTest(LocalServerCase):
    """Outside the contract: the replay's pick-ups are read in the server's log."""

    # The records' player; a story win opens the mystery battle.
    start_options = ("--new-character-level", "30", "--mystery-battle-after-win")

    async def figures(self, client):
        char = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char
        bag = await self.bag(client)
        return char.gold, char.money, bag[AWARD_GOODS][1] if AWARD_GOODS in bag else 0

    def report(self, client, started):
        """A win report claiming both awards of the vault and more."""
        report = self.alone_report(client, started, self.pb.battle.STORY, gold=5000, chapter=VAULT[0],
                                   section=VAULT[1])
        own = report.playerResults[0]
        own.money = 500
        own.awardInfo.add(gold=200, money=5, goodsTemplateId=AWARD_GOODS, goodsCount=2)
        return report

    async def assert_vault_pays(self, record, picked, gold, money, goods):
        """A mystery battle the server's open window starts, its record sent and a report claiming both awards:
        the win pays the section's gold and the gold, money and award goods of the awards its replay picked
        up (by id), once."""
        battle, ids = self.pb.battle, self.pb.ids
        section_gold = pve.SECTIONS[VAULT]["AwardGold"]
        client = await self.new_player("vault", "Vault")
        await self.fight_alone(client, battle.STORY, chapter=1, section=1)
        before = await self.figures(client)
        started = await client.ask(ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.STORY, chapter=VAULT[0], section=VAULT[1]), battle.msg_StartBattleRes)
        self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED, "the window is open")
        await self.send_recorded(client, started.battleId, record)
        reply = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started))
        own = battle.msg_BattleResultBro.FromString(reply.msgBody).playerResults[0]
        self.assertEqual((own.result, own.gold, own.money), (battle.WIN, section_gold + gold, money))
        self.assertEqual([(a.goodsTemplateId, a.goodsCount) for a in own.awardInfo],
                         [(AWARD_GOODS, goods)] if goods else [])
        line = "battle %d (102-1) replayed:" % started.battleId
        listed = re.search(re.escape(line) + r".* mystery_awards=(\S+)", await self.server.logged(line))
        self.assertEqual(set(listed.group(1).split(",")) - {"-"}, picked)
        paid = (before[0] + section_gold + gold, before[1] + money, before[2] + goods)
        self.assertEqual(await self.figures(client), paid)
        # The same report again: the same answer, nothing paid twice.
        again = await client.ask(ids.PLAYER_REPORT_BATTLE_RESULT, self.report(client, started))
        self.assertEqual(again.msgBody, reply.msgBody)
        self.assertEqual(await self.figures(client), paid)

    async def test_a_win_that_takes_both_vaults_pays_both_awards_once(self):
        # The record takes both vaults once the first awards stand on them, whichever vault the seed puts each
        # on: award 1's 200 gold, award 2's 5 money and two goods.
        await self.assert_vault_pays("mystery_awards_won", {"1", "2"}, 200, 5, 2)

    async def test_a_win_before_any_award_stands_pays_none_of_the_claimed_ones(self):
        # The far keep taken before the first awards are placed: the report's awards are invented.
        await self.assert_vault_pays("mystery_won", set(), 0, 0, 0)

if __name__ == "__main__":
    server_fixtures.main()
