#!/usr/bin/python3
"""The local game server's formations, asked over a real game connection.

Usage: game_server_formation_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase


class FormationTest(ServerCase):
    async def test_a_valid_save_is_kept_and_a_doubtful_one_is_not(self):
        ids, battle, general = self.pb.ids, self.pb.battle, self.pb.general
        client = await self.new_player("formation", "Fenna")
        Configs = battle.msg_getBattleFormationConfigsRes
        owned = (await client.ask(ids.CHARACTER_GENERALS, None, general.msg_charGenerals)).generals[0].generalId

        def save(formation, soldier, first="", second=""):
            return battle.msg_saveCharacterBattleConfigReq(saveConfig=battle.BattleFormationConfigDef(
                formationId=formation, warSoldierTemplateId=soldier, warGeneral1Id=first, warGeneral2Id=second,
                warGeneral3Id="", warGeneral4Id=""))

        first = (await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS, None, Configs)).configs
        self.assertEqual([(c.formationId, c.warSoldierTemplateId) for c in first], [(1, 10001)], "the default one")
        for refused in (save(3, 10001), save(1, 777), save(1, 10001, "h999"), save(1, 10001, owned, owned)):
            await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, refused)
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save(2, 10002))
        await client.send(ids.SAVE_BATTLE_FORMATION_CONFIG, save(2, 10003, "", owned))
        configs = (await client.ask(ids.GET_BATTLE_FORMATION_CONFIGS, None, Configs)).configs
        self.assertEqual([(c.formationId, c.warSoldierTemplateId, c.warGeneral1Id, c.warGeneral2Id) for c in configs],
                         [(1, 10001, "", ""), (2, 10003, "", owned)])


if __name__ == "__main__":
    server_fixtures.main()
