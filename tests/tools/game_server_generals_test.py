#!/usr/bin/python3
"""The local game server's generals: the starting set, activation, stars, skills, experience goods, aides and
innate abilities, each charged with its effect or refused with nothing changed.

Usage: game_server_generals_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from game_server import inventory
from game_server.handlers import generals
from in_process_fixtures import InProcessCase


class GeneralsTest(InProcessCase):
    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.ids, self.general = self.pb.ids, self.pb.general

    async def generals_of(self, client):
        reply = await client.ask(self.ids.CHARACTER_GENERALS, None, self.general.msg_charGenerals)
        return {record.templateId: record for record in reply.generals}

    async def activate(self, client, template):
        """The activation's reply; one that succeeds is followed by the equipment list with the new pieces."""
        Res, Req = self.general.msg_activationGeneralRes, self.general.msg_activationGeneralReq
        reply = await client.ask(self.ids.ACTIVATION_GENERAL, Req(templateId=template), Res)
        if reply.res == Res.OK:
            self.pieces = self.pb.equip.msg_getEquipListRes.FromString(
                (await client.reply(self.ids.GET_EQUIP_LIST)).msgBody).equipList
        return reply

    def db(self):
        return self.server.store.db

    def number(self, client):
        name = client.login.roleName
        return self.db().execute("SELECT number FROM characters WHERE name = ?", (name,)).fetchone()[0]

    def set_gold(self, client, gold):
        with self.db():
            self.db().execute("UPDATE characters SET gold = ? WHERE number = ?", (gold, self.number(client)))

    def bag(self, client):
        return {template: count for _, template, count in inventory.items(self.db(), self.number(client))}

    async def test_the_starting_set_is_given_once_and_kept(self):
        client = await self.new_player("starter", "Sta")
        first = await self.generals_of(client)
        self.assertEqual(sorted(first), list(generals.STARTING_GENERALS))
        record = first[1001]
        self.assertEqual((record.level, record.starLevel, record.skillId), (1, 0, 2001))
        self.assertEqual(await self.generals_of(client), first)
        self.assertEqual(self.bag(client), dict(generals.STARTING_GOODS))

    async def test_activation_takes_the_pieces_and_refuses_a_lack_or_a_second_time(self):
        client = await self.new_player("activator", "Act")
        await self.generals_of(client)
        Res = self.general.msg_activationGeneralRes
        cases = (
            (1003, Res.LACK_ITEM),  # 4 of its 10 pieces
            (1, Res.FAILED),  # the character's own template
            (9999, Res.FAILED),  # no such template
            (1001, Res.FAILED),  # owned already
        )
        for template, res in cases:
            self.assertEqual((await self.activate(client, template)).res, res, template)
        self.assertEqual(self.bag(client), dict(generals.STARTING_GOODS))
        reply = await self.activate(client, 1002)
        self.assertEqual(reply.res, Res.OK)
        self.assertEqual([general.templateId for general in reply.newGeneral], [1002])
        # The list after it holds the new general's helm and mail, beside those of the starting general.
        new_id = reply.newGeneral[0].generalId
        self.assertEqual(sorted((piece.equipId, piece.strengthenLevel) for piece in self.pieces
                                if piece.generalId == new_id), [(10001, 0), (10002, 0)])
        self.assertEqual(len(self.pieces), 4)
        self.assertNotIn(502002, self.bag(client))
        self.assertIn(1002, await self.generals_of(client))
        self.assertEqual((await self.activate(client, 1002)).res, Res.FAILED)

    async def test_a_general_or_star_with_no_cost_in_the_tables_is_refused(self):
        client = await self.new_player("freebie", "Fre")
        await self.generals_of(client)
        Res = self.general.msg_activationGeneralRes
        # The season's and the enemies' generals name no activation goods (0 of template 0).
        for template in (501, 404, 301, 201):
            self.assertEqual((await self.activate(client, template)).res, Res.FAILED, template)
        self.assertEqual(sorted(await self.generals_of(client)), list(generals.STARTING_GENERALS))
        # One held some other way still takes no star: its steps need nothing.
        with self.db():
            generals._insert(self.db(), self.number(client), generals.templates()[501])
        held = (await self.generals_of(client))[501].generalId
        StarRes, StarReq = self.general.msg_upgradeGeneralStarLevelRes, self.general.msg_upgradeGeneralStarLevelReq
        reply = await client.ask(self.ids.UPGRADE_GENERAL_STAR_LEVEL, StarReq(generalId=held), StarRes)
        self.assertEqual(reply.res, StarRes.FAILED)
        self.assertEqual((await self.generals_of(client))[501].starLevel, 0)
        self.assertEqual(self.bag(client), dict(generals.STARTING_GOODS))

    async def test_a_charge_short_of_anything_takes_nothing(self):
        client = await self.new_player("payer", "Pay")
        await self.generals_of(client)
        self.set_gold(client, 100)
        number = self.number(client)
        cases = (
            ([(502002, 0)], 0, "goods"),  # a count of nothing is no cost
            ([(502002, -1)], 0, "goods"),
            ([(502002, 6), (502002, 6)], 0, "goods"),  # 12 of the 10 held, named twice
            ([(502002, 10)], 101, "gold"),
        )
        for needs, gold, short in cases:
            with self.db():
                self.assertEqual(generals.charge(self.db(), number, needs, gold), short, needs)
            self.assertEqual(self.bag(client), dict(generals.STARTING_GOODS), needs)
            self.assertEqual(self.server.store.character(number)["gold"], 100, needs)
        with self.db():
            self.assertIsNone(generals.charge(self.db(), number, [(502002, 4), (502002, 6)], 100))
        self.assertNotIn(502002, self.bag(client))
        self.assertEqual(self.server.store.character(number)["gold"], 0)

    async def test_a_star_costs_its_goods_and_a_lack_or_anothers_general_changes_nothing(self):
        client = await self.new_player("stars", "Sto")
        other = await self.new_player("rival", "Riv")
        rival_general = (await self.generals_of(other))[1001].generalId
        general_id = (await self.generals_of(client))[1001].generalId
        Res, Req = self.general.msg_upgradeGeneralStarLevelRes, self.general.msg_upgradeGeneralStarLevelReq
        for named, res in ((rival_general, Res.FAILED), ("nonsense", Res.FAILED), (general_id, Res.OK),
                           (general_id, Res.LACK_ITEM)):
            reply = await client.ask(self.ids.UPGRADE_GENERAL_STAR_LEVEL, Req(generalId=named), Res)
            self.assertEqual(reply.res, res, named)
        self.assertEqual((await self.generals_of(client))[1001].starLevel, 1)
        self.assertEqual((await self.generals_of(other))[1001].starLevel, 0)
        self.assertNotIn(501001, self.bag(client))
        self.assertEqual(self.bag(client).get(generals.STAR_GIFT), 1, "the one star's gift")
        self.assertNotIn(generals.STAR_GIFT, self.bag(other))

    async def test_a_skill_upgrade_needs_a_next_level_the_level_gold_and_goods(self):
        client = await self.new_player("skills", "Ski")
        general_id = (await self.generals_of(client))[1001].generalId
        Res = self.pb.skill.msg_upgradeGeneralSkill2Res
        request = self.pb.skill.msg_upgradeGeneralSkill2Req(generalId=general_id)
        self.set_gold(client, 2500)
        # Level 1 of the first skill type, whose next row asks level 10, then gold 2000 and 2 goods 503001.
        with self.db():
            self.db().execute("UPDATE generals SET skill_id = 1 WHERE number = ?", (self.number(client),))
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL_SKILL2, request, Res)).res, Res.FAILED)
        with self.db():
            self.db().execute("UPDATE generals SET level = 10 WHERE number = ?", (self.number(client),))
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL_SKILL2, request, Res)).res, Res.LACK_ITEM)
        with self.db():
            inventory.give(self.db(), self.number(client), 503001, 2)
        self.set_gold(client, 1999)
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL_SKILL2, request, Res)).res, Res.FAILED)
        self.assertEqual(self.bag(client)[503001], 2)
        self.set_gold(client, 2500)
        reply = await client.ask(self.ids.UPGRADE_GENERAL_SKILL2, request, Res)
        self.assertEqual((reply.res, reply.newSkillId), (Res.OK, 2))
        self.assertEqual(self.server.store.character(self.number(client))["gold"], 500)
        self.assertNotIn(503001, self.bag(client))

    async def test_experience_goods_raise_the_level_up_to_the_characters(self):
        client = await self.new_player("trainer", "Tra")
        general_id = (await self.generals_of(client))[1001].generalId
        Res, Req = self.general.msg_upgradeGeneralRes, self.general.msg_upgradeGeneralReq
        request = Req(generalId=general_id, templateId=200101, count=3)
        # The character is level 1: its general may not pass it.
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL, request, Res)).res, Res.CHAR_LEVEL_NOT_SATISFIED)
        with self.db():
            self.db().execute("UPDATE characters SET level = 30 WHERE number = ?", (self.number(client),))
        self.assertEqual((await client.ask(self.ids.UPGRADE_GENERAL, request, Res)).res, Res.FAILED)  # none held
        with self.db():
            inventory.give(self.db(), self.number(client), 200101, 3)
        # 300: level 2 takes 100; 200 stay toward level 3, which takes 250.
        reply = await client.ask(self.ids.UPGRADE_GENERAL, request, Res)
        self.assertEqual((reply.res, reply.curExp, reply.level), (Res.OK, 200, 2))
        self.assertNotIn(200101, self.bag(client))
        # At the character's level the experience stops one below the next level's need (level 4 takes 450).
        with self.db():
            self.db().execute("UPDATE characters SET level = 3 WHERE number = ?", (self.number(client),))
            inventory.give(self.db(), self.number(client), 200101, 9)
        reply = await client.ask(self.ids.UPGRADE_GENERAL, Req(generalId=general_id, templateId=200101, count=9), Res)
        self.assertEqual((reply.res, reply.curExp, reply.level), (Res.OK, 449, 3))
        self.assertEqual((await self.generals_of(client))[1001].curExp, 449)

    async def test_goods_of_other_types_are_no_experience_goods(self):
        client = await self.new_player("not-books", "Nob")
        general = (await self.generals_of(client))[1001]
        with self.db():
            self.db().execute("UPDATE characters SET level = 30 WHERE number = ?", (self.number(client),))
        Res, Req = self.general.msg_upgradeGeneralRes, self.general.msg_upgradeGeneralReq
        # Each has a Property1 of its own meaning: a fashion's, a gift bag's, a supply's, a gift's.
        refused = (101001, 401001, 401002, 402203)
        with self.db():
            for template in refused:
                inventory.give(self.db(), self.number(client), template, 2)
        bag = self.bag(client)
        for template in refused:
            reply = await client.ask(self.ids.UPGRADE_GENERAL, Req(generalId=general.generalId, templateId=template,
                                                                   count=2), Res)
            self.assertEqual(reply.res, Res.FAILED, template)
        self.assertEqual(self.bag(client), bag)
        self.assertEqual((await self.generals_of(client))[1001], general)

    async def aide_client(self, username, name):
        """A new player with generals 1001, 1002 and 1003, 1001 at level 20; their ids by template."""
        client = await self.new_player(username, name)
        with self.db():
            inventory.give(self.db(), self.number(client), 502003, 6)
        for template in (1002, 1003):
            await self.activate(client, template)
        with self.db():
            self.db().execute("UPDATE generals SET level = 20 WHERE number = ? AND template_id = 1001",
                              (self.number(client),))
        return client, {template: record.generalId for template, record in (await self.generals_of(client)).items()}

    async def test_an_aide_named_by_another_spelling_or_in_the_battle_formation_is_refused(self):
        client, ids = await self.aide_client("spellings", "Spe")
        a, b, c = ids[1001], ids[1002], ids[1003]
        Res, Req = self.general.msg_setGeneralAdjutantRes, self.general.msg_setGeneralAdjutantReq
        battle = self.pb.battle
        await client.send(self.ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
            saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001, warGeneral1Id=c,
                                                       warGeneral2Id="", warGeneral3Id="", warGeneral4Id="")))

        def respelt(general_id):
            return "h0" + general_id[1:]

        cases = (
            (a, respelt(a)),  # itself by another spelling
            (respelt(a), b),
            (a, respelt(b)),
            (a, "H" + b[1:]),
            (a, b + " "),
            (a, c),  # fights in formation 1
        )
        for owner, aide in cases:
            reply = await client.ask(self.ids.SET_GENERAL_ADJUTANT, Req(generalId=owner, adjutantId=aide, pos=1), Res)
            self.assertEqual(reply.res, Res.FAILED, (owner, aide))
        owned = await self.generals_of(client)
        self.assertEqual([(owned[t].adjutant1Ids, owned[t].adjutant2Ids) for t in owned], [("", "")] * 3)

    async def test_a_battle_formation_naming_a_serving_aide_is_refused(self):
        client, ids = await self.aide_client("lineup", "Lin")
        a, b = ids[1001], ids[1002]
        Res, Req = self.general.msg_setGeneralAdjutantRes, self.general.msg_setGeneralAdjutantReq
        reply = await client.ask(self.ids.SET_GENERAL_ADJUTANT, Req(generalId=a, adjutantId=b, pos=1), Res)
        self.assertEqual(reply.res, Res.OK)
        battle = self.pb.battle

        async def save(first, second):
            await client.send(self.ids.SAVE_BATTLE_FORMATION_CONFIG, battle.msg_saveCharacterBattleConfigReq(
                saveConfig=battle.BattleFormationConfigDef(formationId=1, warSoldierTemplateId=10001,
                                                           warGeneral1Id=first, warGeneral2Id=second,
                                                           warGeneral3Id="", warGeneral4Id="")))
            configs = await client.ask(self.ids.GET_BATTLE_FORMATION_CONFIGS, None,
                                       battle.msg_getBattleFormationConfigsRes)
            return [(c.warGeneral1Id, c.warGeneral2Id) for c in configs.configs if c.formationId == 1]

        self.assertEqual(await save(a, b), [("", "")], "b serves a")
        self.assertEqual(await save(a, ""), [(a, "")], "its owner fights")

    async def test_aides_serve_one_owner_at_an_open_position_and_have_no_aides(self):
        client = await self.new_player("aides", "Aid")
        with self.db():
            inventory.give(self.db(), self.number(client), 502003, 6)
        for template in (1002, 1003):
            await self.activate(client, template)
        owned = await self.generals_of(client)
        a, b, c = (owned[template].generalId for template in (1001, 1002, 1003))
        Res, Req = self.general.msg_setGeneralAdjutantRes, self.general.msg_setGeneralAdjutantReq

        def level_of_a(level):
            with self.db():
                self.db().execute("UPDATE generals SET level = ? WHERE number = ? AND template_id = 1001",
                                  (level, self.number(client)))

        cases = (
            (1, a, b, 1, Res.FAILED),  # position 1 opens at level 10
            (15, a, b, 1, Res.OK),
            (15, a, c, 2, Res.FAILED),  # position 2 opens at level 20
            (20, b, c, 1, Res.FAILED),  # b serves a: no aides of its own
            (20, c, a, 2, Res.FAILED),  # a has an aide: it serves nobody
            (20, a, a, 2, Res.FAILED),
            (50, a, c, 3, Res.FAILED),  # 1001 has two positions
            (50, a, c, 6, Res.FAILED),
            (50, "", c, 1, Res.FAILED),  # the character's position 1 opens at its own level 10 (it is at 1)
            (50, "", c, 3, Res.FAILED),  # the character's template has two positions
            (20, a, c, 2, Res.OK),
            (20, a, c, 1, Res.OK),  # moves from position 2 to 1, freeing b
        )
        for level, owner, aide, pos, res in cases:
            level_of_a(level)
            reply = await client.ask(self.ids.SET_GENERAL_ADJUTANT, Req(generalId=owner, adjutantId=aide, pos=pos), Res)
            self.assertEqual(reply.res, res, (level, owner, aide, pos))
        owned = await self.generals_of(client)
        self.assertEqual((owned[1001].adjutant1Ids, owned[1001].adjutant2Ids), (c, ""))
        self.assertEqual((await client.ask(self.ids.SET_GENERAL_ADJUTANT, Req(generalId=a, adjutantId="", pos=1),
                                           Res)).res, Res.OK)
        self.assertEqual((await self.generals_of(client))[1001].adjutant1Ids, "")

if __name__ == "__main__":
    server_fixtures.main()
