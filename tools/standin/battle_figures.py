"""The battle's figures (Classes/battle/view): cities, their panels and effects, the soldiers and the arrow."""

GENERALS = ["general_1", "general_1001", "general_1002", "general_1003"]
TEAM_COLOURS = [(45, 200, 90), (60, 150, 230), (230, 70, 60), (240, 220, 20), (170, 70, 220)]

IMAGES = [
    ("battleui/city_panel/bg.png", 72, 26, (190, 180, 150)),
    ("battleui/city_panel/team.png", 64, 18, (200, 200, 200)),
] + [("battleui/city_panel/team%d.png" % team, 64, 18, colour) for team, colour in enumerate(TEAM_COLOURS)] + [
    ("battleui/soldier_panel/team%d.png" % team, 30, 16, colour) for team, colour in enumerate(TEAM_COLOURS)] + [
    ("battleui/city_head_bg.png", 110, 36, (70, 50, 30)),
    ("battleui/city_head_bg2.png", 140, 44, (90, 60, 30)),
    ("battleui/battle/tired_back.png", 80, 12, (60, 60, 60)),
    ("battleui/battle/tired_front.png", 46, 8, (230, 120, 30)),
    ("battleui/battle/tired_point.png", 8, 8, (255, 255, 255)),
    ("battleui/battle/select_self.png", 90, 40, (40, 230, 120)),
    ("battleui/battle/select_enemy.png", 90, 40, (240, 60, 60)),
    ("battleui/battle/select_general_city.png", 90, 40, (240, 200, 40)),
    ("battleui/battle/fixed_bg.png", 80, 20, (50, 50, 70)),
    ("battleui/battle/fixed_front.png", 70, 10, (80, 200, 240)),
    ("battleui/battle/select_line.png", 32, 16, (60, 220, 100)),
    ("battleui/battle/unselect_line.png", 32, 16, (220, 60, 60)),
    ("battleui/tower_range.png", 400, 400, (50, 24, 24)),
    # The reward bubble over a city with a mystery award; its icon stands at (70, 77).
    ("battleui/bubble.png", 140, 120, (225, 235, 250)),
    # The heads of a character in its home city, by sex.
    ("Common/boy_avatar_ico.png", 31, 31, (70, 120, 200)),
    ("Common/girl_avatar_ico.png", 31, 31, (210, 90, 150)),
    # The heads of an NPC's leading general (dbc/general_template.json "Resource") over its home city
    # ("ico2"; "ico", over a boss city and in the HUD, is the formation's but the leader's).
    ("Common/general_1ico.png", 120, 120, None),
] + [("Common/%sico2.png" % general, 31, 31, None) for general in GENERALS] + [
    # The heads of a player who casts a skill, by sex.
    ("Common/avatar_boy.png", 60, 60, (70, 120, 200)),
    ("Common/avatar_girl.png", 60, 60, (210, 90, 150)),
]

# The frames of a frame-animated city (the shipped arrow tower, "arrow/tower"),
# named after its sheet: its normal, attack and destroy clips one after
# another, numbered from 1.
TOWER_CLIPS = [(4, (120, 120, 140)), (3, (230, 120, 50)), (2, (70, 70, 70))]
TOWER_FRAMES = [(number, colour) for number, colour in enumerate(
    (colour for count, colour in TOWER_CLIPS for _ in range(count)), start=1)]

# The cities' still pictures as no one holds them, in the first shared sheet, and the tower's frames.
NEUTRAL = (170, 150, 120)
SHEETS = [
    ("battle/cities/static/static_1.plist", [
        ("city_small", 80, 72, NEUTRAL, ("keep",)),
        ("city_large", 120, 100, NEUTRAL, ("keep",)),
        ("city_tower", 60, 110, NEUTRAL, ("tower",)),
    ]),
    ("battle/cities/dynamic/arrow/tower.plist",
     [("tower_%d" % number, 60, 100 + 4 * number, colour, ("tower",)) for number, colour in TOWER_FRAMES]),
]

# The effects with something to see.
DRAWN_ARMATURES = [
    ("battle/studio_anim/csy/csy.ExportJson", "csy", [("play", 20, False)], (110, 110, (255, 240, 120), ("ring",))),
    ("Animation/battle/wanjiajudianbiaozhu/wanjiajudianbiaozhu.ExportJson", "wanjiajudianbiaozhu",
     [("play", 45, False)], (40, 24, (90, 200, 255), ("pointer",))),
    # The winner icon over a city whose holding decides the battle: a gold cup.
    ("Animation/jiangbeibiaohzhi/jiangbeibiaohzhi.ExportJson", "jiangbeibiaohzhi",
     [("play", 24, True)], (30, 36, (250, 200, 40), ("star",))),
    # The morale glow at the feet of a unit whose side holds a windmill city.
    ("Animation/battle_skill/shiqi/shiqi.ExportJson", "shiqi", [("glow", 12, True)], (44, 14, (255, 120, 20), " ")),
]

ARMATURES = [
    ("Animation/judianxiufu/judianxiufu.ExportJson", "judianxiufu",
     [("xiufukaishi", 6, False), ("xiufuzhong", 12, True), ("xiufuwancheng", 6, False)]),
    ("Animation/xiaochuizi/xiaochuizi.ExportJson", "xiaochuizi", [("hit", 8, True)]),
    ("Animation/zhandouqipao/zhandouqipao.ExportJson", "zhandouqipao",
     [("qipaochuxian", 6, False), ("qipaoxiaoshi", 6, False)]),
    ("battle/studio_anim/guanghuanxingjudian/guanghuanxingjudian.ExportJson", "guanghuanxingjudian",
     [("play", 20, False)]),
    ("battle/studio_anim/judianchuxian/judianchuxian.ExportJson", "judianchuxian", [("play", 10, False)]),
    # What every battle's loading holds ready: the big skill's flame and the skill launch.
    ("Animation/dazhaohuo/dazhaohuo.ExportJson", "dazhaohuo", [("play", 20, False)]),
    ("Animation/jinengfadongcg/jinengfadongcg.ExportJson", "jinengfadongcg", [("play", 20, False)]),
    # A general's entrance when it casts its skill.
    ("Animation/toumushangchang1/toumushangchang1.ExportJson", "toumushangchang1", [("play", 20, False)]),
]

# What ends a general's name cut short over its city.
TEXT_KEYS = [("ABBREVIATION", "...")]
