"""The battle's achievement pop-up (Classes/battle/layer/ui/AchievementLayer): its armature, whose
frame event "showpanel" brings up the panel the level's texts stand on."""

DRAWN_ARMATURES = [
    ("Animation/chengjiu/chengjiu.ExportJson", "chengjiu", [("play", 30, True, [(12, "showpanel")])],
     (480, 6, (250, 190, 40), " ")),
]

IMAGES = [
    ("ui/common/image/achievement.png", 440, 130, (110, 30, 40)),
]
