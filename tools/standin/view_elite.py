"""The elite views (Classes/view/elite): their layouts and images, and the season's generals."""

# The season's generals of qualities 5, 4 and 2 and a fourth of quality 3, lent for its matches only:
# their ids stay below the listed generals' (1000 on), so no general list shows them.
SEASON_GENERALS = [(501, "Aldric", 5, 1), (502, "Brisa", 5, 2), (503, "Corvin", 5, 3), (504, "Dena", 5, 0),
                   (401, "Edda", 4, 1), (402, "Falk", 4, 2), (403, "Greta", 4, 3), (404, "Hollis", 4, 1),
                   (301, "Ines", 3, 2),
                   (201, "Jory", 2, 1), (202, "Kesta", 2, 2), (203, "Lorn", 2, 3), (204, "Maddox", 2, 1)]


def _general(template_id, name, quality, kind):
    return {"TemplateId": template_id, "Name": name, "Description": name + " of the season", "Resource":
            "general_%d" % template_id, "Type": kind, "Quality": quality, "SkillId": 2001 + template_id % 3,
            "CityId": 1, "ActivateGoodsTemplateId": 0, "ActivateGoodsTemplateCount": 0, "Attack": 50 + 5 * quality,
            "Defence": 30, "WalkSpeed": 30, "Conscribe": 20, "Crit": 10, "AntiCrit": 10, "Hit": 12, "Evade": 8,
            "Sound": "", "StrengthenAttackInc": 2.5, "StrengthenDefenceInc": 1.2, "StrengthenWalkSpeedInc": 0.1,
            "StrengthenConscribeInc": 0.3, "StrengthenCritInc": 0.2, "StrengthenAntiCritInc": 0.2,
            "StrengthenHitInc": 0.1, "StrengthenEvadeInc": 0.1, "InnateAbility1Id": 0, "InnateAbility2Id": 0,
            "InnateAbility3Id": 0, "InnateAbility4Id": 0, "InnateAbility5Id": 0, "HeadEquipId": 0,
            "FaceDecoratorEquipId": 0, "ClothesEquipId": 0, "BackDecoratorEquipId": 0, "HairEquipId": 0,
            "FaceExpressionEquipId": 0, "MasterProperty": 1, "MasterProperty2": 2, "StarLevel1NeedGoods": [],
            "StarLevel2NeedGoods": [], "StarLevel3NeedGoods": [], "StarLevel4NeedGoods": [],
            "StarLevel5NeedGoods": []}


TABLE_ROWS = [("dbc/general_template.json", "TemplateId", [_general(*row) for row in SEASON_GENERALS])]
QUALITY_TINTS = {5: (230, 140, 40), 4: (160, 80, 200), 3: (60, 120, 220), 2: (70, 170, 90)}
IMAGES = [("Common/general_%dico.png" % tid, 96, 96, QUALITY_TINTS[quality], name)
          for tid, name, quality, _ in SEASON_GENERALS]
LAYOUTS = []
