"""What the battle shows over its units and screen beside the skills' own animations: the mark of a state
a unit resisted (Classes/battle/view/SkillFigures) and the story's banner while a script holds the player's
orders back (Classes/battle/script/BattleLuaManager)."""

DRAWN_ARMATURES = [
    ("Animation/weimingzhong/weimingzhong.ExportJson", "weimingzhong", [("resist", 18, False)],
     (120, 40, (160, 220, 255), "miss")),
    ("battle/studio_anim/chapter1/juqingjinxingzhong.ExportJson", "juqingjinxingzhong", [("Animation1", 30, True)],
     (360, 50, (250, 170, 60), "story")),
]
