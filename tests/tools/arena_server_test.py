#!/usr/bin/python3
"""The local game server's rankings and arena (tools/game_server/handlers/arena.py), asked over loopback.

Usage: arena_server_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase


class ArenaTest(ServerCase):
    async def players(self, *names):
        clients, ids = [], []
        for name in names:
            client = await self.new_player(name.lower(), name)
            info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
            clients.append(client)
            ids.append(info.char.charId)
        return clients, ids

    async def rankings(self, client):
        reply = await client.ask(self.pb.ids.GET_RANK_PLAYER_LIST, None, self.pb.rank.msg_getRankPlayerList)
        lists = {}
        for entry in reply.playerList:
            lists.setdefault(entry.rankType, []).append(entry)
        return lists

    async def test_the_lists_rank_the_stored_characters_with_what_their_rows_show(self):
        ids, rank, im = self.pb.ids, self.pb.rank, self.pb.im
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        # Bob's generals (the starting set, given on the first look) outweigh the others' none.
        await bob.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)
        await cid.ask(ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture="a<b>c"), im.msg_updatePlayerInfo)
        for client in (cid, ann):  # arena ranks are handed out on first sight: Cid, Ann, then Bob asking
            await client.ask(ids.GET_SELF_SPORTS_RANK, None, self.pb.rank_sports.msg_getSelfSportsRankRes)

        lists = await self.rankings(bob)
        self.assertNotIn(rank.ELITE, lists)
        level = lists[rank.LEVEL]
        self.assertEqual([(e.rank, e.charName, e.value) for e in level], [(1, "Ann", 1), (2, "Bob", 1), (3, "Cid", 1)])
        self.assertEqual([e.signature for e in level], ["", "", "a<b>c"])
        power = lists[rank.FIGHT_POWER]
        self.assertEqual([(e.rank, e.charId) for e in power], [(1, bob_id), (2, ann_id), (3, cid_id)])
        self.assertGreater(power[0].value, power[1].value)
        self.assertEqual(power[0].value, power[0].fightingPower)
        generals = power[0].battlePlayer.warGenerals
        self.assertEqual([(g.templateId, g.generalName, g.level) for g in generals], [(1001, "Rowan", 1)])
        self.assertEqual(power[1].battlePlayer.charName, "Ann")
        self.assertEqual(len(power[1].battlePlayer.warGenerals), 0)
        arena = lists[rank.ARENA]
        self.assertEqual([(e.rank, e.charName) for e in arena], [(1, "Cid"), (2, "Ann"), (3, "Bob")])


if __name__ == "__main__":
    server_fixtures.main()
