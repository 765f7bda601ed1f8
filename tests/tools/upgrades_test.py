#!/usr/bin/python3
"""What a player spends goods, gold and money on to raise his leader and generals, asked of any server.

Each step is charged with its effect; one short of its cost, or naming a
general, skill or ability that is not the player's, is refused and moves
nothing.

Usage: upgrades_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase

# The starting general, one activated from the starting pieces, one whose pieces fall short.
FIRST_GENERAL, SECOND_GENERAL, SHORT_GENERAL = 1001, 1002, 1003
STAR_GOODS, SKILL_GOODS, STAR_GIFT = 501001, 503001, 411002
# The leader's innate abilities at star 0: the first slot's (star 1) and the second's (star 2).
FIRST_INNATE, SECOND_INNATE = 101, 102


class UpgradeCase(ServerCase):
    # Level 10: the leader's first skill may rise.
    server_options = ("--debug-requests", "--new-character-level", "10")

    def setUp(self):
        super().setUp()
        self.ids, self.general = self.pb.ids, self.pb.general

    async def set_money(self, client, money):
        await client.ask(self.ids.DEBUG_CHANGE_FORTUNE, self.pb.login.msg_debugChangeFortune(money=money))

    async def generals_of(self, client):
        reply = await client.ask(self.ids.CHARACTER_GENERALS, None, self.general.msg_charGenerals)
        return {record.templateId: record for record in reply.generals}


class GeneralsTest(UpgradeCase):
    async def test_activations_stars_and_talents_take_their_cost_and_others_generals_are_refused(self):
        (client, rival), _ = await self.players("Owner", "Rival")
        rivals = (await self.generals_of(rival))[FIRST_GENERAL].generalId
        general = (await self.generals_of(client))[FIRST_GENERAL].generalId
        general_msg, innate = self.general, self.pb.innate_ability
        Activate, activate = general_msg.msg_activationGeneralRes, general_msg.msg_activationGeneralReq
        Star, star = general_msg.msg_upgradeGeneralStarLevelRes, general_msg.msg_upgradeGeneralStarLevelReq
        Skill, skill = self.pb.skill.msg_upgradeGeneralSkill2Res, self.pb.skill.msg_upgradeGeneralSkill2Req
        Talent, talent = general_msg.msg_hireGeneralTalentRes, general_msg.msg_hireGeneralTalentReq
        await self.set_money(client, 99)
        failed = {Reply: (Reply, "res", Reply.FAILED) for Reply in (Activate, Star, Skill, Talent)}
        await self.assert_refusals_change_nothing(client, [
            ("pieces short", self.ids.ACTIVATION_GENERAL, activate(templateId=SHORT_GENERAL),
             (Activate, "res", Activate.LACK_ITEM)),
            ("no such general", self.ids.ACTIVATION_GENERAL, activate(templateId=9999), failed[Activate]),
            ("a general held", self.ids.ACTIVATION_GENERAL, activate(templateId=FIRST_GENERAL), failed[Activate]),
            ("another's general's star", self.ids.UPGRADE_GENERAL_STAR_LEVEL, star(generalId=rivals), failed[Star]),
            ("an invented general's star", self.ids.UPGRADE_GENERAL_STAR_LEVEL, star(generalId="h999"),
             failed[Star]),
            ("another's general's skill", self.ids.UPGRADE_GENERAL_SKILL2, skill(generalId=rivals), failed[Skill]),
            ("a skill without its goods", self.ids.UPGRADE_GENERAL_SKILL2, skill(generalId=general),
             (Skill, "res", Skill.LACK_ITEM)),
            ("a talent whose slot before is neither open nor hired", self.ids.HIRE_GENERAL_TALENT,
             talent(generalId=general, talentId=SECOND_INNATE), (Talent, "res", Talent.FAILED)),
            ("another's general's talent", self.ids.HIRE_GENERAL_TALENT,
             talent(generalId=rivals, talentId=FIRST_INNATE), failed[Talent]),
        ])

        activated = await client.ask(self.ids.ACTIVATION_GENERAL, activate(templateId=SECOND_GENERAL), Activate)
        self.assertEqual(activated.res, Activate.OK)
        await client.reply(self.ids.GET_EQUIP_LIST)  # the new general's pieces
        raised = await client.ask(self.ids.UPGRADE_GENERAL_STAR_LEVEL, star(generalId=general), Star)
        self.assertEqual(raised.res, Star.OK)
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL_STAR_LEVEL, star(generalId=general), Star)).res,
                         Star.LACK_ITEM, "a second star without its goods")
        await self.set_money(client, 100)
        hired = await client.ask(self.ids.HIRE_GENERAL_TALENT, talent(generalId=general, talentId=SECOND_INNATE),
                                 Talent)
        self.assertEqual(hired.res, Talent.OK)
        _, money, _, bag = await self.holdings(client)
        self.assertEqual((money, bag.get(STAR_GIFT, (0, 0))[1], STAR_GOODS in bag, 502002 in bag), (0, 1, False, False))
        generals = await self.generals_of(client)
        self.assertEqual((generals[FIRST_GENERAL].starLevel, SECOND_GENERAL in generals), (1, True))
        self.assertEqual((await self.generals_of(rival))[FIRST_GENERAL].starLevel, 0)
        hires = await client.ask(self.ids.GET_HIRE_INNATE_ABILITY_INFO, None, innate.msg_getHireInnateAbilityInfoRes)
        self.assertEqual([(row.generalId, row.innateAbilityId) for row in hires.hireList], [(general, SECOND_INNATE)])


class LeaderTest(UpgradeCase):
    async def test_the_leaders_star_skill_and_abilities_take_their_cost_and_refusals_none(self):
        client = await self.new_player("leader", "Leader")
        login, skill, innate = self.pb.login, self.pb.skill, self.pb.innate_ability
        Star = login.msg_upgradeCharacterStarLevelRes
        Skill, upgrade = skill.msg_upgradeCharacterSkillRes, skill.msg_upgradeCharacterSkillReq
        Refresh, refresh = innate.msg_refurbishPlayerInnateAbilityRes, innate.msg_refurbishPlayerInnateAbilityReq
        Hire, hire = innate.msg_hireInnateAbilityRes, innate.msg_hireInnateAbilityReq
        War, war = skill.msg_setCharacterWarSkillRes, skill.msg_setCharacterWarSkillReq
        await self.give(client, STAR_GOODS, 9)
        await self.give(client, SKILL_GOODS, 2)
        await self.set_gold(client, 1999)
        await self.set_money(client, 49)
        await self.assert_refusals_change_nothing(client, [
            ("a star for 9 of its 10 goods", self.ids.UPGRADE_CHARACTER_STAR_LEVEL, None,
             (Star, "res", Star.LACK_ITEM)),
            ("a skill for 1999 of its 2000 gold", self.ids.UPGRADE_CHARACTER_SKILL, upgrade(skillId=1),
             (Skill, "res", Skill.FAILED)),
            ("a general's skill", self.ids.UPGRADE_CHARACTER_SKILL, upgrade(skillId=2001),
             (Skill, "res", Skill.FAILED)),
            ("an ability the star has not opened", self.ids.REFURBISH_PLAYER_INNATE_ABILITY,
             refresh(innateAbilityId=FIRST_INNATE), (Refresh, "res", Refresh.FAILED)),
            ("a hire for 49 of its 50 money", self.ids.HIRE_INNATE_ABILITY,
             hire(generalId="", innateAbilityId=FIRST_INNATE), (Hire, "res", Hire.LACK_MONEY)),
            ("a hire out of order", self.ids.HIRE_INNATE_ABILITY, hire(generalId="", innateAbilityId=SECOND_INNATE),
             (Hire, "res", Hire.FAILED)),
            ("a war skill not held", self.ids.SET_CHARACTER_WAR_SKILL, war(skillId=2001), (War, "res", War.NOT_EXIST)),
        ])

        # The star opens the first slot's ability: the second's is hired for a day, once, for 100 money (star 2).
        await self.set_money(client, 100)
        await self.give(client, STAR_GOODS, 1)
        await self.set_gold(client, 2000)
        self.assertEqual((await client.ask(self.ids.UPGRADE_CHARACTER_STAR_LEVEL, None, Star)).res, Star.OK)
        raised = await client.ask(self.ids.UPGRADE_CHARACTER_SKILL, upgrade(skillId=1), Skill)
        self.assertEqual((raised.res, raised.newSkillId), (Skill.OK, 2))
        hires = [(await client.ask(self.ids.HIRE_INNATE_ABILITY, hire(generalId="", innateAbilityId=SECOND_INNATE),
                                   Hire)).res for _ in range(2)]
        self.assertEqual(hires, [Hire.OK, Hire.FAILED], "hired once")
        await self.set_money(client, 20)
        refreshed = await client.ask(self.ids.REFURBISH_PLAYER_INNATE_ABILITY, refresh(innateAbilityId=FIRST_INNATE),
                                     Refresh)
        self.assertEqual((refreshed.res, refreshed.oldInnateAbilityId), (Refresh.OK, FIRST_INNATE))
        char = (await client.ask(self.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char
        self.assertEqual((char.starLevel, list(char.skills), char.gold, char.money), (1, [2], 0, 0))
        self.assertNotIn(char.star1InnateAbilityId, (0, FIRST_INNATE))
        bag = await self.bag(client)
        self.assertEqual((STAR_GOODS in bag, SKILL_GOODS in bag), (False, False))


if __name__ == "__main__":
    server_fixtures.main()
