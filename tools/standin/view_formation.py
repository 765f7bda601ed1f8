"""The formation panel (Classes/view/formation): its layout, the general head's, and their images.

A child of an image or a button stands where its parent's centre is; a child of a panel at its lower left.
"""

# The attribute rows and the words their pictures carry left of the value.
ROWS = [("attack_bg", "attack"), ("defence_bg", "defence"), ("walkspeed_bg", "speed"), ("conscribe_bg", "conscript"),
        ("crit_bg", "crit"), ("anticrit_bg", "anti-crit"), ("hit_bg", "hit"), ("evade_bg", "evade")]
TABS = ["button_all", "button_general_1", "button_general_2", "button_general_3"]

IMAGES = [
    ("ui/formation/panel.png", 1280, 660, (45, 40, 55)),
    ("ui/formation/tab.png", 110, 44, (150, 120, 70)),
    ("ui/formation/switch_soldier_btn.png", 96, 48, (60, 140, 160), "soldier"),
    ("ui/formation/start_war_btn.png", 200, 72, (200, 140, 30)),
    ("ui/formation/start.png", 120, 40, (250, 230, 160), "start"),
    ("ui/formation/save.png", 120, 40, (250, 210, 210), "save"),
    ("ui/formation/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/formation/war_bg.png", 760, 170, (70, 60, 90)),
    ("ui/formation/war_grid.png", 142, 142, (95, 85, 120)),
    ("ui/formation/property_bg.png", 280, 300, (55, 70, 60)),
    ("ui/formation/power_digits.png", 160, 22, (240, 200, 80)),
    ("ui/formation/soldier_name_bg.png", 160, 40, (80, 70, 50)),
    ("ui/formation/head_bg.png", 142, 142, (110, 100, 90)),
    ("ui/formation/war_ico.png", 40, 40, (220, 50, 50), "war"),
    ("ui/formation/aide_ico.png", 40, 40, (60, 170, 220), "aide"),
    # Worded by the caption picture laid over them.
    ("ui/common/button/red3_normal_btn.png", 200, 72, (180, 40, 40), ""),
    ("ui/common/button/red3_down_btn.png", 200, 72, (130, 25, 25), ""),
    ("ui/common/text_img/fighting_power_reduce.png", 150, 32, (150, 60, 200), "Power -"),
    # The listed generals' heads, each with its general's name along its foot as every general's head has.
    ("Common/general_1001ico.png", 120, 120, (200, 110, 70), "Rowan"),
    ("Common/general_1002ico.png", 120, 120, (90, 170, 110), "Mira"),
    ("Common/general_1003ico.png", 120, 120, (110, 120, 210), "Tallis"),
] + [("ui/formation/%s.png" % row, 260, 30, (75, 95, 80), [(words, 6, 15)]) for row, words in ROWS]

LABEL = {"text": "", "fontSize": 20}
DIGITS = {"charMapFileData": "formation/power_digits.png", "itemWidth": 16, "itemHeight": 22,
          "startCharMap": "0", "stringValue": "0"}
SLOT = {"fileNameData": "formation/war_grid.png"}

LAYOUTS = [
    ("ui/formation_panel.json", (1280, 660), "formation/panel.png", [
        ("Button", TABS[0], 100, 370, {"normalData": "formation/tab.png", "caption": "All"}),
        ("Button", TABS[1], 220, 370, {"normalData": "formation/tab.png", "caption": "Attack"}),
        ("Button", TABS[2], 340, 370, {"normalData": "formation/tab.png", "caption": "Defence"}),
        ("Button", TABS[3], 460, 370, {"normalData": "formation/tab.png", "caption": "Assist"}),
        ("Button", "switch_soldier_btn", 1180, 234, {"normalData": "formation/switch_soldier_btn.png",
                                                     "caption": "soldier"}),
        ("Button", "start_war_btn", 1120, 80, {"normalData": "formation/start_war_btn.png", "children": [
            ("ImageView", "text_img", 0, 0, {"fileNameData": "formation/start.png"})]}),
        ("Button", "button_close", 1240, 620, {"normalData": "formation/button_close.png"}),
        ("ListView", "general_list", 40, 20, {"width": 920, "height": 320, "direction": 1, "clipAble": True,
                                              "anchorPointX": 0, "anchorPointY": 0}),
        ("Label", "empty_tip_txt", 500, 180, {"text": "EMPTY", "fontSize": 24}),
        ("ImageView", "war_bg", 500, 530, {"fileNameData": "formation/war_bg.png", "children": [
            ("ImageView", "war_grid%d_img" % n, 154 * (n - 2), 0, SLOT) for n in range(1, 5)]}),
        ("Label", "tips_text", 640, 440, {"text": "STREET", "fontSize": 20}),
        # Right of the generals' list: the attributes above the war soldier's name and its switch button, which
        # stand side by side under them.
        ("Panel", "property_bg", 1120, 420, {"width": 280, "height": 300, "backGroundImageData":
                                            "formation/property_bg.png", "children": [
            # Anchored three quarters along, where the panel's value starts 66 points to the left: the row's
            # word stands left of the value.
            ("ImageView", row, 205, 285 - 32 * at, {"fileNameData": "formation/%s.png" % row, "anchorPointX": 0.75,
                                                    "children": [
                # From its left end, which the panel puts at the value's right end.
                ("Label", "inc_value_txt", 30, 0, dict(LABEL, anchorPointX=0))]})
            for at, (row, _) in enumerate(ROWS)] + [
            ("LabelAtlas", "power_number", 140, 20, DIGITS)]}),
        ("Panel", "soldier_name_bg", 1048, 234, {"width": 160, "height": 40, "backGroundImageData":
                                                 "formation/soldier_name_bg.png", "children": [
            ("Label", "soldier_name_txt", 80, 20, LABEL)]}),
    ]),
    ("ui/formation_ico.json", (142, 142), "formation/head_bg.png", [
        ("ImageView", "bg", 71, 71, {"fileNameData": "formation/head_bg.png"}),
        ("ImageView", "head_img", 71, 71, {"fileNameData": "formation/head_bg.png"}),
        ("ImageView", "quality_grid_img", 71, 71, {"fileNameData": "common/grid2/quality1_grid_border_big.png"}),
        ("ImageView", "type_ico_img", 22, 120, {"fileNameData": "common/ico2/character_ico.png"}),
        ("Label", "level_txt", 100, 20, LABEL),
        ("Label", "level_txt2", 101, 19, LABEL),
        ("ImageView", "star_level_img", 71, 132, {"fileNameData": "common/ico2/role_list_star_1.png"}),
        ("ImageView", "war_ico_img", 120, 120, {"fileNameData": "formation/war_ico.png"}),
        ("ImageView", "aide_ico_img", 120, 22, {"fileNameData": "formation/aide_ico.png"}),
    ]),
]

TEXT_KEYS = [
    ("MUST_SELECT_ALL_WAR_GENERAL", "Choose every general for the battle first"),
    ("PLEASE_SELECT_WAR_GENERAL", "Choose a general for the battle"),
    ("NOT_STREET_RUSH_WAR_GENERAL", "Every general guards a store: none is free to fight"),
    ("BUY_SINEW", "Spend %d %s for %d action power?"),
    ("DAILY_BUY_SINEW_COUNT_LIMIT", "No more action power can be bought today"), "BUY_RANK_SPORTS_TIMES_COUNT_LIMIT",
    ("AIDE_CAN_NOT_WAR", "%s stands beside %s and cannot fight alone."),
]

ARMATURES = [
    ("Animation/xinxinxintubiao/xinxinxintubiao.ExportJson", "xinxinxintubiao", [("play", 20, True)]),
    ("battle/studio_anim/chapter1/shouzhi.ExportJson", "shouzhi", [("play", 20, True)]),
]
