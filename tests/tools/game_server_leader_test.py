#!/usr/bin/python3
"""The local game server's leader: its star, its skill upgrades and its war skill, each charged with its effect or
refused with nothing changed, and what the player's record reports of them.

Usage: game_server_leader_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
import random

from game_server import chance, inventory
from game_server.handlers import leader
from in_process_fixtures import InProcessCase


class LeaderTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.ids, self.login, self.skill = self.pb.ids, self.pb.login, self.pb.skill
        self.client = await self.new_player("leader", "Lea")
        self.number = self.server.store.db.execute("SELECT number FROM characters WHERE name = 'Lea'").fetchone()[0]

    async def record(self):
        return (await self.client.ask(self.ids.GET_PLAYER_INFO, None, self.login.msg_playerInfo)).char

    def give(self, template_id, count):
        with self.server.store.db:
            inventory.give(self.server.store.db, self.number, template_id, count)

    def set_character(self, **columns):
        db = self.server.store.db
        with db:
            for column, value in columns.items():
                db.execute("UPDATE characters SET %s = ? WHERE number = ?" % column, (value, self.number))

    async def test_the_leader_starts_with_its_templates_skill_and_a_star_costs_its_goods(self):
        char = await self.record()
        self.assertEqual((char.starLevel, list(char.skills), char.currentUseSkillId), (0, [1], 1))
        Res = self.login.msg_upgradeCharacterStarLevelRes
        self.give(501001, 9)
        self.assertEqual((await self.client.ask(self.ids.UPGRADE_CHARACTER_STAR_LEVEL, None, Res)).res, Res.LACK_ITEM)
        self.assertEqual((await self.record()).starLevel, 0)
        self.give(501001, 1)
        self.assertEqual((await self.client.ask(self.ids.UPGRADE_CHARACTER_STAR_LEVEL, None, Res)).res, Res.OK)
        self.assertEqual((await self.record()).starLevel, 1)
        self.assertEqual(inventory.count_of(self.server.store.db, self.number, 501001), 0)

    async def test_a_skill_rises_for_its_level_gold_and_goods_and_the_war_skill_follows(self):
        Req, Res = self.skill.msg_upgradeCharacterSkillReq, self.skill.msg_upgradeCharacterSkillRes

        async def upgrade(skill_id):
            return await self.client.ask(self.ids.UPGRADE_CHARACTER_SKILL, Req(skillId=skill_id), Res)

        self.give(503001, 2)
        self.set_character(gold=2000)
        self.assertEqual((await upgrade(1)).res, Res.FAILED)  # level 1: skill 2 is learnt at 10
        self.set_character(level=10)
        self.assertEqual((await upgrade(2001)).res, Res.FAILED)  # not the leader's
        self.set_character(gold=1999)
        self.assertEqual((await upgrade(1)).res, Res.FAILED)
        self.set_character(gold=2000)
        reply = await upgrade(1)
        self.assertEqual((reply.res, reply.oldSkillId, reply.newSkillId), (Res.OK, 1, 2))
        char = await self.record()
        self.assertEqual((list(char.skills), char.currentUseSkillId, char.gold), ([2], 2, 0))
        self.assertEqual((await upgrade(2)).res, Res.FAILED)  # the top level

    async def test_the_war_skill_is_one_the_leader_holds(self):
        Req, Res = self.skill.msg_setCharacterWarSkillReq, self.skill.msg_setCharacterWarSkillRes
        reply = await self.client.ask(self.ids.SET_CHARACTER_WAR_SKILL, Req(skillId=2001), Res)
        self.assertEqual(reply.res, Res.NOT_EXIST)
        reply = await self.client.ask(self.ids.SET_CHARACTER_WAR_SKILL, Req(skillId=1), Res)
        self.assertEqual((reply.res, reply.skillId), (Res.OK, 1))
        self.assertEqual((await self.record()).currentUseSkillId, 1)

    async def test_the_war_skill_is_one_the_leaders_level_has_learnt(self):
        Req, Res = self.skill.msg_setCharacterWarSkillReq, self.skill.msg_setCharacterWarSkillRes
        with self.server.store.db as db:
            leader.give_skills(db, self.number, [1, 2002])  # Guard, of the second type learnt at level 10
        reply = await self.client.ask(self.ids.SET_CHARACTER_WAR_SKILL, Req(skillId=2002), Res)
        self.assertEqual(reply.res, Res.FAILED)
        self.assertEqual((await self.record()).currentUseSkillId, 1)
        self.set_character(level=10)
        reply = await self.client.ask(self.ids.SET_CHARACTER_WAR_SKILL, Req(skillId=2002), Res)
        self.assertEqual((reply.res, reply.skillId), (Res.OK, 2002))
        char = await self.record()
        self.assertEqual((list(char.skills), char.currentUseSkillId), ([1, 2002], 2002))

    async def test_an_active_innate_ability_is_refreshed_for_money_into_another_of_its_star(self):
        Req = self.pb.innate_ability.msg_refurbishPlayerInnateAbilityReq
        Res = self.pb.innate_ability.msg_refurbishPlayerInnateAbilityRes

        async def refresh(innate_id):
            return await self.client.ask(self.ids.REFURBISH_PLAYER_INNATE_ABILITY, Req(innateAbilityId=innate_id), Res)

        char = await self.record()
        self.assertEqual((char.star1InnateAbilityId, char.star2InnateAbilityId, char.star3InnateAbilityId),
                         (101, 102, 0), "the template's")
        self.set_character(money=100)
        self.assertEqual((await refresh(101)).res, Res.FAILED)  # star 0: not active yet
        with self.server.store.db as db:
            db.execute("UPDATE leader_stars SET star = 1 WHERE number = ?", (self.number,))
        for refused in (102, 103, 999):  # not active at star 1, not held, no ability
            self.assertEqual((await refresh(refused)).res, Res.FAILED, refused)
        self.set_character(money=19)
        self.assertEqual((await refresh(101)).res, Res.LACK_MONEY)
        self.set_character(money=20)
        # The ability is drawn by the server's generator (a seeded one replays it), nothing else.
        self.addCleanup(setattr, chance, "generator", chance.generator)
        chance.seed(7)
        reply = await refresh(101)
        self.assertEqual((reply.res, reply.oldInnateAbilityId, reply.newInnateAbilityId), (Res.OK, 101, 103))
        self.assertNotEqual(chance.generator.random(), random.Random(7).random(), "the draw is the server's")
        char = await self.record()
        self.assertEqual((char.star1InnateAbilityId, char.star2InnateAbilityId, char.money), (103, 102, 0))
        self.set_character(money=20)
        self.assertEqual((await refresh(103)).newInnateAbilityId, 101, "the only other of star 1")


if __name__ == "__main__":
    server_fixtures.main()
