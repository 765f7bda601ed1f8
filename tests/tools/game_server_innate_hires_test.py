#!/usr/bin/python3
"""The local game server's hires of innate abilities for a day, by the leader and by a general: only an ability
the owner's star has not opened, after the one before it, paid in money by its star level; refusals change
nothing. An ability hired counts its power in the owner's fighting power for the hire's day.

Usage: game_server_innate_hires_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

from unittest import mock

import server_fixtures
from game_server import clock, tables
from game_server.handlers import innate_hires
from in_process_fixtures import InProcessCase

NOW = 1_800_000_000


class InnateHiresTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.ids, self.innate, self.general = self.pb.ids, self.pb.innate_ability, self.pb.general
        self.now = NOW
        patcher = mock.patch.object(clock, "now", lambda: self.now)
        patcher.start()
        self.addCleanup(patcher.stop)

    def db(self):
        return self.server.store.db

    def character(self, client):
        return self.server.store.character(self.number(client))

    def number(self, client):
        return self.db().execute("SELECT number FROM characters WHERE name = ?",
                                 (client.login.roleName,)).fetchone()[0]

    def set_money(self, client, money):
        with self.db():
            self.db().execute("UPDATE characters SET money = ? WHERE number = ?", (money, self.number(client)))

    async def hire_leader(self, client, ability, general_id=""):
        Res = self.innate.msg_hireInnateAbilityRes
        return await client.ask(self.ids.HIRE_INNATE_ABILITY, self.innate.msg_hireInnateAbilityReq(
            generalId=general_id, innateAbilityId=ability), Res)

    async def hired(self, client):
        reply = await client.ask(self.ids.GET_HIRE_INNATE_ABILITY_INFO, None,
                                 self.innate.msg_getHireInnateAbilityInfoRes)
        return [(row.generalId, row.innateAbilityId, row.starHireTime) for row in reply.hireList]

    async def power(self, client):
        """The fighting power the server reports to the character with its formations."""
        await client.ask(self.ids.GET_BATTLE_FORMATION_CONFIGS)
        got = await client.reply(self.ids.FIGHTING_POWER)
        return self.pb.login.msg_fightingPower.FromString(got.msgBody).power.fightingPower

    @staticmethod
    def ability_power(ability):
        return next(row["FightingPower"] for row in tables.rows("innate_ability.json")
                    if row["InnateAbilityId"] == ability)

    # The leader at star 0 holds 101 (star 1) and 102 (star 2): 102 waits for 101 to be active or hired.
    async def test_the_leader_hires_in_order_for_money_by_star_and_refusals_change_nothing(self):
        client = await self.new_player("leader-hirer", "Lea")
        Res = self.innate.msg_hireInnateAbilityRes
        self.set_money(client, 49)
        cases = (
            (102, "", Res.FAILED),  # the ability before it is neither active nor hired
            (4242, "", Res.FAILED),  # not the leader's
            (101, "h1", Res.FAILED),  # the leader's request names no general
            (101, "", Res.LACK_MONEY),  # star 1 costs 50
        )
        for ability, general_id, res in cases:
            self.assertEqual((await self.hire_leader(client, ability, general_id)).res, res, (ability, general_id))
        self.assertEqual((self.character(client)["money"], await self.hired(client)), (49, []))

        self.set_money(client, 150)
        before = await self.power(client)
        reply = await self.hire_leader(client, 101)
        self.assertEqual(reply.res, Res.OK)
        self.assertEqual((reply.hireInfo.generalId, reply.hireInfo.innateAbilityId, reply.hireInfo.starHireTime),
                         ("", 101, NOW))
        self.assertEqual((await self.hire_leader(client, 101)).res, Res.FAILED)  # hired already
        self.assertEqual((await self.hire_leader(client, 102)).res, Res.OK)  # 101 hired: 102 follows, for 100
        self.assertEqual(self.character(client)["money"], 0)
        self.assertEqual(await self.hired(client), [("", 101, NOW), ("", 102, NOW)])
        self.assertEqual(await self.power(client), before + self.ability_power(101) + self.ability_power(102))

        self.now = NOW + innate_hires.HIRE_SECONDS  # a day on: both hires have run out
        self.assertEqual(await self.power(client), before)
        self.set_money(client, 50)
        self.assertEqual((await self.hire_leader(client, 102)).res, Res.FAILED)
        self.assertEqual((await self.hire_leader(client, 101)).res, Res.OK)

    async def test_a_general_hires_what_its_star_has_not_opened(self):
        client = await self.new_player("general-hirer", "Gen")
        Res, Req = self.general.msg_hireGeneralTalentRes, self.general.msg_hireGeneralTalentReq
        generals = await client.ask(self.ids.CHARACTER_GENERALS, None, self.general.msg_charGenerals)
        general_id = generals.generals[0].generalId
        with self.db():
            self.db().execute("UPDATE generals SET star = 1 WHERE number = ?", (self.number(client),))
        self.set_money(client, 100)
        battle = self.pb.battle
        await client.send(self.ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001,
                                                       warGeneral1Id=general_id, warGeneral2Id="", warGeneral3Id="",
                                                       warGeneral4Id="")))
        before = await self.power(client)
        for talent, owner in ((101, general_id), (4242, general_id), (102, "h999")):
            reply = await client.ask(self.ids.HIRE_GENERAL_TALENT, Req(generalId=owner, talentId=talent), Res)
            self.assertEqual(reply.res, Res.FAILED, (talent, owner))  # 101 is active at star 1
        self.assertEqual(self.character(client)["money"], 100)
        reply = await client.ask(self.ids.HIRE_GENERAL_TALENT, Req(generalId=general_id, talentId=102), Res)
        self.assertEqual((reply.res, reply.hireTime), (Res.OK, NOW))
        self.assertEqual(self.character(client)["money"], 0)
        self.assertEqual(await self.hired(client), [(general_id, 102, NOW)])
        self.assertEqual(await self.power(client), before + self.ability_power(102), "a war general's hire counts")
        stored = await client.ask(self.ids.CHARACTER_GENERALS, None, self.general.msg_charGenerals)
        self.assertEqual(stored.generals[0].talent2HireTime, NOW)


if __name__ == "__main__":
    server_fixtures.main()
