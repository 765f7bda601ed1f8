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


# The season generals' three skills at level 60 (the skill's id + 59), whose line a pool cell's touch shows, with
# their targets and acts as the battle reads them (every enemy city; the own cities, the own soldiers taking a
# state of dbc/skill_state.json).
SEASON_SKILLS = [(2001, "Volley", 2, "Arrows fall on every enemy city in range.", "0, ,2 8", "decrease_soldier 20"),
                 (2002, "Guard", 3, "The own cities take half the damage for a while.", "0, ,2 2", "astate 11 12000"),
                 (2003, "Charge", 4, "The next wave marches at twice its pace.", "0, ,1 2", "astate 12 10000")]


def _top_skill(skill_id, name, second_type, description, target, act):
    return {"SkillId": skill_id + 59, "Name": name, "Description": description, "Resource": "skill_%d" % skill_id,
            "NameAnim": "", "CastAnim": "cast", "TriggerAnim": "", "DurationAnim": "", "CastSound": "",
            "TriggerSound": "", "DurationSound": "", "SecondType": second_type, "SkillType": 2, "Level": 60,
            "LearnLevel": 60, "CoolDown": 8000, "Duration": 0, "Target": target, "TargetAnims": "", "CastPoint": "",
            "CastCond": "", "CastAct": act, "TriggerPoint": "", "TriggerCond": "", "TriggerAct": "",
            "OverCond": "", "FightingCapacity": 300, "CastTime": 1000, "IsNoTargetExec": 0, "Desc1": "", "Desc2": "",
            "LearnNeedGold": 60000, "LearnNeedGoods": [[503001, 1]]}


TABLE_ROWS = [("dbc/general_template.json", "TemplateId", [_general(*row) for row in SEASON_GENERALS]),
              ("dbc/skill.json", "SkillId", [_top_skill(*row) for row in SEASON_SKILLS])]
QUALITY_TINTS = {5: (230, 140, 40), 4: (160, 80, 200), 3: (60, 120, 220), 2: (70, 170, 90)}
IMAGES = [("Common/general_%dico.png" % tid, 96, 96, QUALITY_TINTS[quality], name)
          for tid, name, quality, _ in SEASON_GENERALS]
LAYOUTS = []

LABEL = {"text": "", "fontSize": 22}
MODE = "ashvane_mode_view/"
SHOP = "ashvane_shop_panel/"
ELITE = "ashvane_elite_view/"


def button(name, x, y, image, caption=None):
    own = {"normalData": image, "pressedData": image}
    if caption:
        own["caption"] = caption
    return ("Button", name, x, y, own)


def image(name, x, y, picture, **own):
    return ("ImageView", name, x, y, dict(own, fileNameData=picture))


def panel(name, x, y, width, height, children):
    return ("Panel", name, x, y, {"width": width, "height": height, "anchorPointX": 0, "anchorPointY": 0,
                                  "colorType": 0, "children": children})


def honour_view(name, x, y):
    """The honour held on a plate that names it, twice (a shadow and the figure), and the button of its tips."""
    plate = panel(name, x, y, 260, 50, [
        ("Label", "Label_komoney1", 142, 23, dict(LABEL, color="000000")),
        ("Label", "Label_komoney2", 140, 25, LABEL),
        button("Button_showtips", 225, 25, MODE + "tips_btn.png"),
    ])
    plate[4]["backGroundImageData"] = MODE + "honour_plate.png"
    return plate


# The mode view (AshvaneModeView) and its cells, the rules and the honour tips.
IMAGES += [
    ("ui/" + MODE + "panel.png", 1280, 720, (40, 44, 70)),
    ("ui/" + MODE + "general_bg.png", 530, 500, (60, 62, 96)),
    ("ui/" + MODE + "role_list_bg.png", 420, 380, (60, 62, 96)),
    ("ui/" + MODE + "avatar_bg.png", 180, 200, (80, 84, 120)),
    ("ui/" + MODE + "score_bg.png", 200, 40, (30, 30, 40)),
    ("ui/" + MODE + "head_cell_bg.png", 80, 80, (90, 90, 110)),
    ("ui/" + MODE + "vip_bg.png", 96, 40, (150, 40, 40)),
    ("ui/" + MODE + "cancel_search_font.png", 120, 36, (240, 220, 220), "CANCEL"),
    ("ui/" + MODE + "tips_btn.png", 40, 40, (200, 180, 60), "?"),
    ("ui/" + MODE + "honour_plate.png", 260, 50, (60, 52, 40), [("HONOUR", 8, 25)]),
    ("ui/" + MODE + "search_btn.png", 200, 70, (60, 150, 80), "SEARCH"),
    ("ui/" + MODE + "close_btn.png", 60, 60, (200, 120, 40), "X"),
    ("ui/" + MODE + "rule_btn.png", 120, 56, (90, 110, 170), "RULES"),
    ("ui/" + MODE + "shop_btn.png", 120, 56, (170, 120, 60), "SHOP"),
    ("ui/" + MODE + "role_item.png", 370, 105, (74, 76, 110), ""),  # a row the rival's name is printed on
    ("ui/" + MODE + "role_cell_bg.png", 90, 90, (100, 100, 130)),
    ("ui/" + MODE + "empty.png", 200, 40, (74, 76, 110), "waiting"),
    ("ui/common/button/button_red_width_normal.png", 200, 70, (180, 60, 50)),
    ("ui/common/button/button_red_width_press.png", 200, 70, (140, 40, 30)),
    ("ui/common/ico/honour.png", 60, 60, (230, 190, 60), "H"),
    ("ui/ashvane_rule_view/panel.png", 800, 460, (40, 44, 70)),
    ("ui/ashvane_tips/panel.png", 380, 120, (30, 30, 40)),
]
LAYOUTS += [
    ("ui/ashvane_mode_view.json", (1280, 720), MODE + "panel.png", [
        panel("bg", 0, 100, 1280, 600, [
            # The pool's cells are centred on it; its fourth column ends short of the score plate.
            image("general_bg", 265, 350, MODE + "general_bg.png"),
            image("role_list_bg", 1010, 330, MODE + "role_list_bg.png"),
            # The player's column, clear of the pool's cells.
            image("self_rank_image", 670, 545, MODE + "middle_rank1.png"),
            image("score_bg", 670, 480, MODE + "score_bg.png", children=[("Label", "score_txt", 0, 0, LABEL)]),
            image("avatar_bg", 670, 350, MODE + "avatar_bg.png"),
            button("close_btn", 1230, 560, MODE + "close_btn.png"),
            button("rule_btn", 852, -54, MODE + "rule_btn.png"),
            button("search_btn", 670, 120, MODE + "search_btn.png"),
            button("shop_btn", 1155, -54, MODE + "shop_btn.png"),
            ("Label", "activity_time_txt", 670, 225, LABEL),
            ("Label", "count_down_txt", 670, 195, LABEL),
            ("Label", "enter_count_txt1", 590, 50, dict(LABEL, text="Entries:")),
            ("Label", "enter_count_txt2", 670, 50, LABEL),
            ("Label", "enter_count_txt3", 730, 50, dict(LABEL, text="left")),
            ("Label", "enter_full_txt", 670, 50, dict(LABEL, text="No entry left today")),
        ]),
        honour_view("komoney_view", 192, 55),
        image("loading_bar_base", 640, 40, MODE + "score_bg.png"),
        ("LoadingBar", "loading_bar", 640, 40, {"percent": 0}),
    ]),
    ("ui/ashvane_role_list_item.json", (370, 105), MODE + "role_item.png", [
        image("cell_bg", 55, 52, MODE + "role_cell_bg.png"),
        image("rank_image", 340, 75, MODE + "small_rank1.png"),
        ("Label", "name_txt", 200, 70, LABEL),
        ("Label", "in_area_txr1", 200, 35, LABEL),
        image("empty_image", 200, 52, MODE + "empty.png"),
    ]),
    ("ui/ashvane_rule_view.json", (800, 460), "ashvane_rule_view/panel.png", [
        ("Label", "rule_txt", 400, 240, dict(LABEL, text="Four generals, one of each quality, meet a rival.")),
        button("button_close", 770, 430, MODE + "close_btn.png"),
    ]),
    ("ui/ashvane_tips.json", (380, 120), "ashvane_tips/panel.png", [
        ("Label", "tips_txt", 190, 60, dict(LABEL, text="Honour is won in elite matches.")),
    ]),
]
ARMATURES = [("Animation/ZhengZaiWeiNin/ZhengZaiWeiNin.ExportJson", "ZhengZaiWeiNin", [("search", 40, True)])]

# The honour shop (AshvaneShopPanel).
IMAGES += [
    ("ui/" + SHOP + "panel.png", 1100, 620, (40, 44, 70)),
    ("ui/" + SHOP + "goods_bg.png", 980, 480, (60, 62, 96)),
    # Its caption at the left, the refresh's honour cost printed at its right.
    ("ui/" + SHOP + "refurbish_btn.png", 200, 56, (90, 150, 90), [("REFRESH", 10, 28)]),
    ("ui/" + SHOP + "return_btn.png", 120, 56, (170, 100, 60), "BACK"),
]
LAYOUTS += [
    ("ui/ashvane_shop_panel.json", (1280, 720), SHOP + "panel.png", [
        image("bg", 640, 360, SHOP + "panel.png", children=[
            image("sports_shop_bg", 0, 20, SHOP + "goods_bg.png", children=[
                ("Label", "refurbish_txt", -300, -265, LABEL),
                ("Label", "time_txt", -120, -265, LABEL),
                ("Button", "refurbish_btn", 370, -265, {"normalData": SHOP + "refurbish_btn.png",
                                                        "pressedData": SHOP + "refurbish_btn.png", "children": [
                                                            ("Label", "refurbish_score_txt", 60, 0, LABEL)]}),
            ]),
        ]),
        honour_view("komoney_view_0", 160, 660),
        button("return_btn", 1200, 660, SHOP + "return_btn.png"),
    ]),
]

# The information view outside the open hours (AshvaneEliteView) and its pages.
IMAGES += [
    ("ui/" + ELITE + "panel.png", 900, 560, (40, 44, 70)),
    ("ui/" + ELITE + "list_bg.png", 840, 320, (30, 32, 50)),
    ("ui/" + ELITE + "practice_btn.png", 160, 56, (60, 150, 80), "PRACTICE"),
    ("ui/" + ELITE + "rank_page.png", 820, 560, (50, 54, 84)),
    ("ui/" + ELITE + "rank_row.png", 780, 48, (64, 68, 100)),
    ("ui/" + ELITE + "week_page.png", 820, 460, (50, 54, 84)),
    ("ui/ashvane_not_open_view/mode_info.png", 820, 200, (90, 60, 130), "ELITE SEASON 19:00-21:00"),
]
LAYOUTS += [
    ("ui/ashvane_elite_view.json", (900, 560), ELITE + "panel.png", [
        ("Label", "seasonTxt", 450, 520, dict(LABEL, fontSize=28)),
        image("list_bg", 450, 290, ELITE + "list_bg.png"),
        button("close_btn", 870, 530, MODE + "close_btn.png"),
        button("practice_btn", 450, 60, ELITE + "practice_btn.png"),
    ]),
    ("ui/ashvane_rank_view.json", (820, 560), ELITE + "rank_page.png", [
        image("item_bg%d" % row, 410, 560 - 28 - 55 * (row - 1), ELITE + "rank_row.png", children=[
            image("rank_image", -350, 0, MODE + "small_rank1.png"),
            ("Label", "name_txt", -180, 0, LABEL),
            ("Label", "rank_name_txt", 60, 0, LABEL),
            ("Label", "score_txt2", 280, 0, LABEL),
        ]) for row in range(1, 11)
    ]),
    ("ui/ashvane_week_generals_view.json", (820, 460), ELITE + "week_page.png", [
        image("cell%d" % cell, 130 + 186 * (cell % 4), 400 - 112 * (cell // 4), MODE + "head_cell_bg.png", children=[
            image("quality_cell", 0, 0, "common/grid2/quality0_grid_border_big.png", scaleX=0.56, scaleY=0.56),
            image("icon_bg", 0, 0, MODE + "head_cell_bg.png"),
            image("Image_7", 26, -26, "common/ico2/character_ico.png"),
        ]) for cell in range(16)
    ]),
]

TEXT_KEYS = [
    ("ELITE_SCORE", "Score %d"), ("OPEN_TIME", "Open 19:00 to 21:00"), ("ASHVANE_MODE_OPEN_TIME", "Closed now"),
    ("ASHVANE_MODE_COUNT_DOWN_TIME", "Closes in"), ("ELITE_PLEASE_GENERAL", "Choose a general of each quality"),
    ("ELITE_ENTER_COUNT_FULL", "No elite entry left today"), ("VIP_LEVEL_CAN_SELECT", "VIP %d"),
    ("HONOUR_LACK", "Not enough honour"),
    ("ELIT_SEASON", "Season %d"),
    # The rank names by elite score, lowest first.
    ("ELITE_SCORE_RANK_1", "Bronze"), ("ELITE_SCORE_RANK_2", "Silver"), ("ELITE_SCORE_RANK_3", "Gold"),
    ("ELITE_SCORE_RANK_4", "Platinum"), ("ELITE_SCORE_RANK_5", "Diamond"), ("ELITE_SCORE_RANK_6", "Master"),
    ("ELITE_SCORE_RANK_7", "Champion"),
]
