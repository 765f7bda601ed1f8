#!/usr/bin/python3
"""The local game server's formations, asked over a real game connection.

Usage: game_server_formation_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase


def save_request(battle, formation, soldier, first="", second=""):
    return battle.msg_saveCharacterBattleConfigReq(saveConfig=battle.BattleFormationConfigDef(
        formationId=formation, warSoldierTemplateId=soldier, warGeneral1Id=first, warGeneral2Id=second,
        warGeneral3Id="", warGeneral4Id=""))


class FormationTest(ServerCase):
    async def configs(self, client):
        ids, battle = self.pb.ids, self.pb.battle
        reply = await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS, None, battle.msg_getBattleFormationConfigsRes)
        return [(c.formationId, c.warSoldierTemplateId, c.warGeneral1Id, c.warGeneral2Id) for c in reply.configs]

    async def test_a_valid_save_is_kept_and_a_doubtful_one_is_not(self):
        ids, battle, general = self.pb.ids, self.pb.battle, self.pb.general
        client = await self.new_player("formation", "Fenna")
        owned = (await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0].generalId

        def save(*args):
            return save_request(battle, *args)

        self.assertEqual(await self.configs(client), [(1, 10001, "", "")], "the default one")
        # 10002 needs level 10 (the shipped table), 10100 is a training figure, 777 no kind at all.
        for refused in (save(3, 10001), save(1, 777), save(1, 10100), save(2, 10002), save(1, 10001, "h999"),
                        save(1, 10001, owned, owned)):
            await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, refused)
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save(2, 10001))
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save(2, 0, "", owned))
        self.assertEqual(await self.configs(client), [(1, 10001, "", ""), (2, 0, "", owned)])

    async def test_the_war_soldier_changes_only_to_an_unlocked_kind(self):
        ids, battle, soldier = self.pb.ids, self.pb.battle, self.pb.soldier
        Res = soldier.msg_changeWarSoldierRes
        client = await self.new_player("war-soldier", "Sorrel")
        owned = (await client.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save_request(battle, 1, 10001, owned.generalId))
        for text in ("10002", "10003", "10100", "777", "", "-1", "x10001", "1" * 40):
            reply = await client.ask(ids.CHANGE_WAR_SOLDIER, soldier.msg_changeWarSoldierReq(soldierId=text), Res)
            self.assertEqual(reply.res, Res.FAILED, text)
        self.assertEqual(await self.configs(client), [(1, 10001, owned.generalId, "")], "nothing changed")


def soldiers_of(reply):
    return [(s.soldierId, s.templateId, s.isWar) for s in reply.soldiers]


class SoldierCollectionTest(ServerCase):
    # One section win (10 experience) short of level 10, where the archer opens.
    server_options = ("--new-character-level", "9", "--new-character-exp", "890")

    async def test_a_character_holds_the_kinds_it_unlocked_and_a_level_reached_brings_the_next(self):
        ids, soldier, battle = self.pb.ids, self.pb.soldier, self.pb.battle
        Res = soldier.msg_changeWarSoldierRes
        client = await self.new_player("soldier-levels", "Wren")
        held = await client.ask(ids.CHARACTER_SOLDIERS, None, soldier.msg_characterSoldiers)
        self.assertEqual(soldiers_of(held), [("10001", 10001, True)], "the spearman, the default war soldier")
        refused = await client.ask(ids.CHANGE_WAR_SOLDIER, soldier.msg_changeWarSoldierReq(soldierId="10002"), Res)
        self.assertEqual(refused.res, Res.FAILED)

        # The first section's win pays the experience that reaches level 10: the archer is pushed after it.
        await self.fight_alone(client, battle.STORY, chapter=1, section=1)
        changed = await client.ask(ids.CHANGE_WAR_SOLDIER, soldier.msg_changeWarSoldierReq(soldierId="10002"), Res)
        self.assertEqual((changed.res, changed.warSoldierId), (Res.OK, "10002"))
        given = [soldier.msg_characterSoldiers.FromString(push.msgBody) for push in client.pushes
                 if push.msgId == ids.CHARACTER_SOLDIERS]
        self.assertEqual([soldiers_of(push) for push in given], [[("10002", 10002, False)]])
        held = await client.ask(ids.CHARACTER_SOLDIERS, None, soldier.msg_characterSoldiers)
        self.assertEqual(soldiers_of(held), [("10001", 10001, False), ("10002", 10002, True)])


class LevelledFormationTest(ServerCase):
    server_options = ("--new-character-level", "20")

    async def test_a_level_opens_its_kinds_and_a_vip_need_still_holds(self):
        ids, battle, soldier = self.pb.ids, self.pb.battle, self.pb.soldier
        Res = soldier.msg_changeWarSoldierRes
        client = await self.new_player("war-soldier-20", "Tamsin")
        owned = (await client.ask(ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)).generals[0]
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save_request(battle, 1, 10001, owned.generalId))
        changed = await client.ask(ids.CHANGE_WAR_SOLDIER, soldier.msg_changeWarSoldierReq(soldierId="10002"), Res)
        self.assertEqual((changed.res, changed.warSoldierId), (Res.OK, "10002"))
        # 10003 needs level 20 and VIP 2: the level alone is not enough.
        refused = await client.ask(ids.CHANGE_WAR_SOLDIER, soldier.msg_changeWarSoldierReq(soldierId="10003"), Res)
        self.assertEqual(refused.res, Res.FAILED)
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save_request(battle, 2, 10003))
        reply = await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS, None, battle.msg_getBattleFormationConfigsRes)
        self.assertEqual([(c.formationId, c.warSoldierTemplateId, c.warGeneral1Id) for c in reply.configs],
                         [(1, 10002, owned.generalId)], "the war generals kept, the VIP kind refused")


if __name__ == "__main__":
    server_fixtures.main()
