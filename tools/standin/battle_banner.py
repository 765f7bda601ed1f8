"""The skill cast banner (Classes/battle/view/SkillToStartAim): its armature, the numbered skill
pictures of avatar banners and a computer side's two pictures its tests show."""

DRAWN_ARMATURES = [
    # A plain band: the skill's start shows its caster over it.
    ("Animation/baisaonongzi/baisaonongzi.ExportJson", "baisaonongzi", [("sweep", 48, False)],
     (520, 90, (200, 40, 40), " ")),
]

IMAGES = [
    ("Common/general/character/skill_1.png", 220, 50, (240, 200, 60)),
    ("Common/general/character/skill_2.png", 220, 50, (60, 200, 240)),
    # A computer side's head resource "banner": "Common/%ssmall.png" and "Common/%sskill_name.png".
    ("Common/bannersmall.png", 140, 140, (80, 160, 80)),
    ("Common/bannerskill_name.png", 220, 50, (160, 80, 200)),
]
