"""The activity views (Classes/view/activity): their layouts and images."""

CELL = 100  # ui/common/grid/goods_cell.png
VIP_LEVELS = range(1, 11)
# The VIP gifts' money, by gift: each card shows its amount as a picture.
VIP_GIFT_MONEY = (10, 20, 30, 40, 50, 60)

# The sign-in calendar (SignInPanel2) and its rules (SignInRulePanel).
IMAGES = [
    ("ui/sign_in_panel/panel.png", 900, 600, (50, 60, 80), [("MONTH", 30, 560)]),
    ("ui/sign_in_panel/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/sign_in_panel/button_tips.png", 60, 60, (80, 140, 200)),
    ("ui/sign_in_panel/grid.png", 832, 424, (40, 46, 60)),
    ("ui/sign_in_panel/month_digits.png", 200, 40, (250, 220, 120)),
    ("ui/sign_in_panel/cell_mask.png", CELL, CELL, (0, 0, 0, 150), " "),
    ("ui/sign_in_panel/gain_flag.png", 60, 40, (60, 190, 90), "signed"),
    ("ui/sign_in_panel/remote_vip.png", 150, 50, (220, 170, 40), "raise VIP"),
    ("ui/sign_in_panel/direct_gain.png", 150, 50, (90, 150, 210), "take it"),
    ("ui/sign_in_rule_panel/panel.png", 600, 320, (40, 50, 70)),
] + [("ui/sign_in_panel/vip_level/%d.png" % level, 36, 24, (230, 180, 30), "V%d" % level) for level in VIP_LEVELS]

ATLASES = [("ui/sign_in_panel/month_digits.png", "0", 20, 40), ("ui/login_seven_day_reward_item/digits.png", "0", 15, 20)]

LABEL = {"text": "", "fontSize": 20}

LAYOUTS = [
    ("ui/sign_in_panel.json", (900, 600), "sign_in_panel/panel.png", [
        ("LabelAtlas", "month_count", 140, 560, {"charMapFileData": "sign_in_panel/month_digits.png",
                                                "itemWidth": 20, "itemHeight": 40, "startCharMap": "0",
                                                "stringValue": "1"}),
        ("Label", "total_sign_in_count", 400, 560, LABEL),
        ("Button", "button_tips", 780, 560, {"normalData": "sign_in_panel/button_tips.png"}),
        ("Button", "button_close", 860, 560, {"normalData": "sign_in_panel/button_close.png"}),
        ("ScrollView", "scroll_view", 450, 252, {"width": 832, "height": 424, "innerWidth": 832, "innerHeight": 424,
                                               "direction": 1, "clipAble": True, "colorType": 0,
                                               "backGroundImageData": "sign_in_panel/grid.png"}),
    ]),
    ("ui/sign_in_rule_panel.json", (600, 320), "sign_in_rule_panel/panel.png", [
        ("Label", "label_%d" % line, 300, 300 - 60 * line, LABEL) for line in range(1, 5)
    ]),
]

ARMATURES = [
    ("Animation/qinadaobigbang/qinadaobigbang.ExportJson", "qinadaobigbang", [("glow", 20, True)]),
]

TEXT_KEYS = [
    ("PRIZE_GAINED_SUCCEED", "Prize claimed"),
    ("PRIZE_GAINED_FAILED", "This prize cannot be claimed"),
    ("GAIN_ACTIVITY_PRZIE_FAILED", "This prize cannot be claimed now"),
    ("MONTH_SIGN_IN_TIMES", "Sign-ins this month: %d"),
    ("VIP_SIGN_IN_DOUBLE_PRIZE", "VIP %d doubles this prize. Raise your VIP level first?"),
    ("SIGN_IN_RULE_PANEL_TEXT_1", "Sign in once a day."),
    ("SIGN_IN_RULE_PANEL_TEXT_2", "The n-th sign-in of the month earns the n-th prize."),
    ("SIGN_IN_RULE_PANEL_TEXT_3", "A VIP badge doubles the prize from that level."),
    ("SIGN_IN_RULE_PANEL_TEXT_4", "The count starts again each month."),
]

# The activity centre (ActivityCenter): its panel and tabs, the pages' layouts, the prize rows, the VIP page.
PRIZE_ROW_HEIGHT = 124
PAGE_LAYOUTS = [
    "activity_level_gift_view", "activity_total_recharge_view", "activity_first_recharge_view",
    "activity_first_recharge_morrow_view", "activity_level_rank_reward_view", "activity_giff_gaff_power",
    "activity_seven_recharge_reward_view", "activity_vip_privilege_view",
] + ["activity_welfare%d_view" % number for number in range(1, 7)]

IMAGES += [
    ("ui/activity_center_panel/panel.png", 1200, 600, (45, 50, 70), " "),
    ("ui/activity_center_panel/tab_list_bg.png", 280, 480, (35, 40, 55)),
    ("ui/activity_center_panel/bg.png", 840, 500, (55, 62, 85)),
    ("ui/activity_center_panel/close_btn.png", 56, 56, (200, 120, 40)),
    ("ui/activity_tab/bg.png", 250, 80, (70, 80, 110)),
    ("ui/activity_tab/select_bg.png", 250, 80, (200, 150, 60)),
    ("ui/activity_tab/hot_image.png", 44, 24, (230, 60, 40), "hot"),
    ("ui/activity_tab/new_image.png", 44, 24, (60, 180, 90), "new"),
    ("ui/activity_page/page.png", 560, 420, (55, 62, 85), " "),
    ("ui/activity_page/des_bg.png", 540, 110, (80, 70, 50), " "),
    ("ui/activity_goods_item1/row.png", 540, PRIZE_ROW_HEIGHT, (30, 34, 48), " "),
    ("ui/activity_goods_item1/light_bg.png", 540, PRIZE_ROW_HEIGHT, (90, 100, 130), " "),
    ("ui/activity_goods_item1/grey_bg.png", 540, PRIZE_ROW_HEIGHT, (80, 80, 80), " "),
    ("ui/activity_goods_item1/rank_bg.png", 220, 26, (120, 90, 40), " "),
    ("ui/activity_goods_item1/gained_image.png", 90, 44, (60, 190, 90), "claimed"),
    ("ui/activity_goods_item1/gain_bgn.png", 110, 48, (220, 150, 40), "claim"),
    ("ui/activity/select_box.png", 66, 66, (250, 230, 60, 120), " "),
    ("ui/activity/please_select_font.png", 56, 16, (250, 230, 60), "choose"),
    ("ui/activity_vip_privilege_info_view/panel.png", 540, 290, (50, 45, 70), " "),
    ("ui/activity_vip_privilege_info_view/progress_bg.png", 300, 20, (30, 30, 30)),
    ("ui/activity_vip_privilege_info_view/progress_bar.png", 296, 16, (230, 180, 40)),
    ("ui/activity_vip_privilege_info_view/pre_btn.png", 40, 40, (90, 140, 200), "<"),
    ("ui/activity_vip_privilege_info_view/next_btn.png", 40, 40, (90, 140, 200), ">"),
    ("ui/activity_vip_privilege_info_view/recharge_btn.png", 110, 44, (220, 80, 60), "recharge"),
] + [("ui/vip/vip%d.png" % level, 80, 40, (220, 170, 30), "VIP %d" % level) for level in range(1, 16)]



def header(prompt=""):
    """The page header: its plate hangs from its top left corner, as the page's list lays it out, and carries the
    activity's name over its period; the prompt is the text a page of text alone keeps."""
    return ("ImageView", "des_bg", 10, 400, {"fileNameData": "activity_page/des_bg.png", "anchorPointX": 0,
                                             "anchorPointY": 1, "children": [
        ("Label", "activity_name_txt", 270, -18, {"text": "", "fontSize": 22}),
        ("Label", "activity_time_txt", 270, -50, {"text": "", "fontSize": 18}),
        ("Label", "prompt_txt1", 270, -82, {"text": prompt, "fontSize": 18}),
    ]})


# The texts of the pages of text alone, by layout.
WELFARE_TEXTS = {
    "activity_welfare1_view": "Log in every day for the game's gifts.",
    "activity_welfare2_view": "Newcomers get a gift at each level.",
    "activity_welfare3_view": "New events start every week.",
    "activity_welfare4_view": "Join friends to fight together.",
    "activity_welfare5_view": "Play fair: the server checks every battle.",
    "activity_welfare6_view": "Watch this page for news.",
}

LAYOUTS += [
    ("ui/activity_center_panel.json", (1200, 600), "activity_center_panel/panel.png", [
        ("ImageView", "tab_list_bg", 170, 290, {"fileNameData": "activity_center_panel/tab_list_bg.png"}),
        ("ImageView", "bg", 740, 290, {"fileNameData": "activity_center_panel/bg.png"}),
        ("Button", "close_btn", 1170, 570, {"normalData": "activity_center_panel/close_btn.png"}),
    ]),
    ("ui/activity_tab.json", (250, 80), "activity_tab/bg.png", [
        ("ImageView", "bg", 125, 40, {"fileNameData": "activity_tab/bg.png"}),
        ("ImageView", "select_bg", 125, 40, {"fileNameData": "activity_tab/select_bg.png"}),
        ("Label", "info_txt0", 125, 40, {"text": "", "fontSize": 22}),
        ("Label", "info_txt1", 125, 40, {"text": "", "fontSize": 22}),
        ("ImageView", "hot_image", 222, 62, {"fileNameData": "activity_tab/hot_image.png"}),
        ("ImageView", "new_image", 222, 62, {"fileNameData": "activity_tab/new_image.png"}),
    ]),
    ("ui/activity_goods_item1.json", (540, PRIZE_ROW_HEIGHT), "activity_goods_item1/row.png", [
        ("ImageView", "light_bg", 270, PRIZE_ROW_HEIGHT // 2, {"fileNameData": "activity_goods_item1/light_bg.png"}),
        ("ImageView", "grey_bg", 270, PRIZE_ROW_HEIGHT // 2, {"fileNameData": "activity_goods_item1/grey_bg.png"}),
        # The prize's title above its cells (which the row's code lays from 4 to 90 points up).
        ("ImageView", "rank_bg", 120, PRIZE_ROW_HEIGHT - 16, {"fileNameData": "activity_goods_item1/rank_bg.png", "children": [
            ("Label", "info_txt", 0, 0, {"text": "", "fontSize": 18}),
        ]}),
        ("Button", "gain_bgn", 470, 50, {"normalData": "activity_goods_item1/gain_bgn.png"}),
        ("ImageView", "gained_image", 470, 50, {"fileNameData": "activity_goods_item1/gained_image.png"}),
    ]),
    # As tall as the page's list shows, the level between its two arrows.
    ("ui/activity_vip_privilege_info_view.json", (540, 290), "activity_vip_privilege_info_view/panel.png", [
        ("ImageView", "vipLevel_image", 455, 250, {"fileNameData": "vip/vip1.png"}),
        ("Button", "pre_btn", 390, 250, {"normalData": "activity_vip_privilege_info_view/pre_btn.png"}),
        ("Button", "next_btn", 516, 250, {"normalData": "activity_vip_privilege_info_view/next_btn.png"}),
        ("Label", "vip_info_txt", 200, 70, {"text": "", "fontSize": 18}),
        ("ImageView", "progress_bg", 200, 35, {"fileNameData": "activity_vip_privilege_info_view/progress_bg.png",
                                                "children": [
            ("LoadingBar", "ProgressBar_vip", 0, 0, {"textureData": "activity_vip_privilege_info_view/progress_bar.png",
                                                     "percent": 0}),
        ]}),
        ("Button", "recharge_btn", 460, 35, {"normalData": "activity_vip_privilege_info_view/recharge_btn.png"}),
    ]),
] + [("ui/%s.json" % page, (560, 420), "activity_page/page.png", [
    header(WELFARE_TEXTS.get(page, "")),
]) for page in PAGE_LAYOUTS]

TEXT_KEYS += [
    ("ACTIVITY_VIP_PRIVILEGE", "VIP privileges"),
    ("ACTIVITY_TOTAL_RECHARGE_MONEY", "Recharged so far: %d"),
    ("ACITIVY_SEVEN_DAY_RECHARGE_REWARD_PROMPT", "Day %d of your first seven"),
    ("ACTIVITY_HAVE_RECHARGE_RECORD", "You have recharged: claim your prize."),
    ("ACTIVITY_NOT_HAVE_RECHARGE_RECORD", "Recharge once to earn this prize."),
    ("ACTIVITY_PRIZE_NOT_EARNED", "Not earned yet: the line above says how."),
    ("ACTIVITY_FIRST_RECHARGE_TIME", "First recharge on %d-%d-%d"),
    ("ACTIVITY_CURRENT_CHARACTER_LEVEL", "Your level: %d"),
    ("ACTIVITY_LEVEL_RANK_REWARD_PROMPT", "Your level: %d. Players at level 40: %d"),
    ("FREE_NOON_ACTION_POWER", "Noon action power"),
    ("FREE_NIGHT_ACTION_POWER", "Evening action power"),
    ("ACTIVITY_NEXT_GAIN_FREE_POWER_TIME", "Next free action power: %s"),
    ("ACTIVITY_TOMORRW_GAIN_FREE_POWER_TIME", "Next free action power: tomorrow %s"),
    ("ACTIVITY_CURRENT_VIP_LEVEL", "Your VIP level: %d"),
    ("ACTIVITY_UPGRADE_NEXT_LEVEL_NEED_MONEY", "Recharge %d more for the next VIP level"),
    ("ACTIVITY_MAX_VIP_LEVEL", "The highest VIP level"),
    ("CAN_BUY_VIPX_GIFT", "Buys the VIP <font>ff,d0,40,25,%d</font> gift"),
    ("VIP_VIEW_SHOW_REDBAG_GAIN", "<font>ff,d0,40,25,%d</font> more gold exchanges a day"),
    ("VIP_VIEW_SHOW_XINGDONG_GAIN", "<font>ff,d0,40,25,%d</font> more action power purchases a day"),
    ("VIP_VIEW_SHOW_SAODANG_GAIN", "<font>ff,d0,40,25,%d</font> raid tickets a day"),
    ("VIP_VIEW_SHOW_CHANGELLENGE_GAIN", "<font>ff,d0,40,25,%d</font> more arena challenges to buy"),
    ("VIP_VIEW_SHOW_CORPSE_GAIN", "<font>ff,d0,40,25,%d</font> more corps purchases"),
    ("VIP_ADD_PVE_RESET_COUNT", "<font>ff,d0,40,25,%d</font> more reset of a campaign section"),
]

# The centre's pages of text alone: (type, name, what its table row says, order); each shows its layout's text.
STATIC_PAGES = [(9, "Newcomers", "What a newcomer gets.", 14), (10, "Events", "The events of the week.", 15),
                (11, "Guilds", "Playing together.", 16), (12, "Rules", "The rules of play.", 17),
                (19, "Notice", "News of the game.", 18)]

# The centre's pages of the stand-in tables: the level gifts, the free action power, a welfare text and a
# recharge week of the first days of 2027.
TABLE_ROWS = [
    ("dbc/activity_type.json", "TypeId", [
        {"TypeId": 2, "DateType": 0, "Name": "Level gifts", "Describe": "Gifts for levels.", "BeginDate": "",
         "EndDate": "", "ShowTab": 1, "Order": 2},
        {"TypeId": 3, "DateType": 1, "Name": "Recharge week", "Describe": "Prizes for recharges.",
         "BeginDate": "2027-01-01 00:00:00", "EndDate": "2027-01-06 00:00:00", "ShowTab": 0, "Order": 5},
        {"TypeId": 7, "DateType": 0, "Name": "Free action power", "Describe": "At noon and in the evening.",
         "BeginDate": "", "EndDate": "", "ShowTab": 2, "Order": 3},
        {"TypeId": 8, "DateType": 0, "Name": "Welfare", "Describe": "What the game gives.", "BeginDate": "",
         "EndDate": "", "ShowTab": 0, "Order": 4},
        {"TypeId": 13, "DateType": 0, "Name": "VIP gifts", "Describe": "VIP for your levels.", "BeginDate": "",
         "EndDate": "", "ShowTab": 0, "Order": 6},
        {"TypeId": 15, "DateType": 0, "Name": "Month card", "Describe": "Money every day for a month.",
         "BeginDate": "", "EndDate": "", "ShowTab": 1, "Order": 7},
        {"TypeId": 16, "DateType": 0, "Name": "Life-long member", "Describe": "Money every day for good.",
         "BeginDate": "", "EndDate": "", "ShowTab": 0, "Order": 8},
        # Days from the local zone's opening (2026-01-01): 2027-02-05 to the start of 2027-02-12.
        {"TypeId": 18, "DateType": 2, "Name": "Phone data", "Describe": "Mobile data for your phone.",
         "BeginDate": "400", "EndDate": "407", "ShowTab": 0, "Order": 9},
        # The recharge pages (the seven-day one for the character's first seven days) and the level-40 race.
        {"TypeId": 4, "DateType": 0, "Name": "First recharge", "Describe": "A prize for your first recharge.",
         "BeginDate": "", "EndDate": "", "ShowTab": 1, "Order": 10},
        {"TypeId": 5, "DateType": 0, "Name": "Second recharge", "Describe": "Recharge twice on your first day.",
         "BeginDate": "", "EndDate": "", "ShowTab": 0, "Order": 11},
        {"TypeId": 17, "DateType": 3, "Name": "Seven-day recharge", "Describe": "A prize for each day you recharge.",
         "BeginDate": "0", "EndDate": "7", "ShowTab": 2, "Order": 12},
        {"TypeId": 6, "DateType": 0, "Name": "Level race", "Describe": "The first to reach level 40.",
         "BeginDate": "", "EndDate": "", "ShowTab": 0, "Order": 13},
    ] + [
        # The pages of text alone.
        {"TypeId": type_id, "DateType": 0, "Name": name, "Describe": describe, "BeginDate": "", "EndDate": "",
         "ShowTab": 0, "Order": order}
        for type_id, name, describe, order in STATIC_PAGES
    ]),
    ("dbc/activity_prize.json", "ActivityId", [
        dict({"ActivityId": activity_id, "ActivityType": 2, "Money": money, "Gold": gold, "Title": title},
             **{"Goods%d%s" % (n, column): 0 for n in range(1, 5) for column in ("TemplateId", "Count")})
        for activity_id, money, gold, title in [
            (2001, 10, 500, "Level 10"), (2002, 20, 1000, "Level 15"), (2003, 30, 1500, "Level 20")]
    ] + [
        dict({"ActivityId": activity_id, "ActivityType": activity_type, "Money": money, "Gold": gold, "Title": title},
             **{"Goods%d%s" % (n, column): 0 for n in range(1, 5) for column in ("TemplateId", "Count")})
        for activity_id, activity_type, money, gold, title in [
            (3001, 3, 100, 0, "Recharge 300"), (8001, 15, 50, 0, "Today's month-card money"),
            (8002, 16, 100, 0, "Today's member money"), (1001, 1, 10, 0, "First day"),
            (1003, 1, 30, 0, "Third day"), (1004, 1, 40, 0, "Fourth day"), (1005, 1, 50, 0, "Fifth day"),
            (1006, 1, 60, 0, "Sixth day"),
        ] + [(13001 + n, 13, VIP_GIFT_MONEY[n], 0, "VIP gift %d" % (n + 1)) for n in range(6)]
        + [(10000, 18, 0, 0, "Phone data")]
    ] + [
        # The login days' generals, as their cards show them: the second and the seventh day pay the souls that
        # activate their general (4206, 4314), and nothing else.
        dict({"ActivityId": activity_id, "ActivityType": 1, "Money": 0, "Gold": 0, "Title": title,
              "Goods1TemplateId": souls, "Goods1Count": 10},
             **{"Goods%d%s" % (n, column): 0 for n in range(2, 5) for column in ("TemplateId", "Count")})
        for activity_id, souls, title in [(1002, 504206, "Second day"), (1007, 504314, "Seventh day")]
    ] + [
        # The next day's prize of two recharges on the first recharge's date, and each of the first seven days'.
        dict({"ActivityId": activity_id, "ActivityType": activity_type, "Money": money, "Gold": gold, "Title": title},
             **{"Goods%d%s" % (n, column): 0 for n in range(1, 5) for column in ("TemplateId", "Count")})
        for activity_id, activity_type, money, gold, title in [(5001, 5, 200, 20000, "Two recharges in a day")]
        + [(9000 + day, 17, 10 * day, 1000 * day, "Recharge on day %d" % day) for day in range(1, 8)]
    ] + [
        # The level race's prizes, one goods of the row chosen: the first ten to level 40, then places 11 to 30.
        dict({"ActivityId": activity_id, "ActivityType": 6, "Money": 0, "Gold": 0, "Title": title},
             **{"Goods%d%s" % (n, column): value for n, (template, count) in enumerate(goods, 1)
                for column, value in (("TemplateId", template), ("Count", count))})
        for activity_id, title, goods in [
            (6001, "Places 1 to 10", [(300102, 2), (200101, 10), (426001, 10), (0, 0)]),
            (6002, "Places 11 to 30", [(300101, 2), (200101, 5), (426001, 5), (0, 0)])]
    ] + [
        # The first recharge's prize (the centre's type 4), which the activity list's first-recharge activity gives.
        dict({"ActivityId": 4001, "ActivityType": 4, "Money": 100, "Gold": 10000, "Title": "First recharge",
              "Goods1TemplateId": 200101, "Goods1Count": 2},
             **{"Goods%d%s" % (n, column): 0 for n in range(2, 5) for column in ("TemplateId", "Count")})
    ]),
]

# The task panel (TaskPanel) and its rows (TaskItemView).
IMAGES += [
    ("ui/task_panel/panel.png", 1100, 600, (45, 55, 70), " "),
    ("ui/task_panel/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/task_panel/empty_task_list_tips.png", 400, 60, (60, 70, 90), "no task now"),
    ("ui/task_panel/text_go.png", 60, 28, (40, 140, 60), "go"),
    ("ui/task_panel/text_gain.png", 76, 28, (170, 50, 40), "collect"),
    ("ui/task_panel/text_main_task.png", 100, 28, (150, 120, 50, 0), "main"),
    ("ui/task_panel/text_daily_task.png", 100, 28, (150, 120, 50, 0), "daily"),
    ("ui/common/button/tab_yellow_btn.png", 180, 56, (150, 120, 50), " "),
    ("ui/common/button/tab_yellow_btn_toggle.png", 180, 56, (230, 190, 70), " "),
    ("ui/task_item/row.png", 826, 155, (60, 70, 95), " "),
]

# Daily tasks of the earn-gold mode and the boss rush: the first's go button leads to the mode's view over the
# instance-mode chooser, the second's to the boss rush's scene.
TABLE_ROWS += [("dbc/task_item.json", "TaskItemId", [
    {"TaskItemId": 2002, "Name": "Training", "Description": "Fight one earn-gold battle.", "AccomplishCondition": 57,
     "Count": 1, "PveChapter": 0, "PveSection": 0, "MustActivate": False, "PreTaskId": 0, "Type": 2,
     "PrizeExp": 20, "PrizeGold": 300, "PrizeMoney": 0, "Param": 0, "PrizeGoods": ""},
    {"TaskItemId": 2003, "Name": "Boss rush", "Description": "Fight one boss-rush battle.", "AccomplishCondition": 60,
     "Count": 1, "PveChapter": 0, "PveSection": 0, "MustActivate": False, "PreTaskId": 0, "Type": 2,
     "PrizeExp": 20, "PrizeGold": 300, "PrizeMoney": 0, "Param": 0, "PrizeGoods": ""}])]

# The prizes from the row's left under its name, the button right of the sixth, inside the row's right edge.
TASK_CELLS = [("ImageView", "cell_%d" % n, 90 + 90 * (n - 1), 60, {"fileNameData": "common/grid/goods_cell.png",
                                                                 "scaleX": 0.8, "scaleY": 0.8})
              for n in range(1, 7)]

LAYOUTS += [
    ("ui/task_panel.json", (1100, 600), "task_panel/panel.png", [
        ("ImageView", "empty_task_list_tips", 550, 300, {"fileNameData": "task_panel/empty_task_list_tips.png"}),
        ("Button", "button_close", 1070, 570, {"normalData": "task_panel/button_close.png"}),
    ]),
    ("ui/task_item.json", (826, 155), "task_item/row.png", [
        ("Label", "name_shadow", 152, 118, {"text": "", "fontSize": 24, "color": [0, 0, 0]}),
        ("Label", "name", 150, 120, {"text": "", "fontSize": 24}),
        ("Label", "task_count_shadow", 402, 118, {"text": "", "fontSize": 20, "color": [0, 0, 0]}),
        ("Label", "task_count", 400, 120, {"text": "", "fontSize": 20}),
        ("Button", "button", 710, 60, {"normalData": "common/button/green_normal_btn.png"}),
    ] + TASK_CELLS),
]

# The membership pages (MonthCardView, LifelongMemberView): the header and a purchase panel with its buy button.
IMAGES += [
    ("ui/activity_membership/buy_bg.png", 540, 120, (70, 55, 90), " "),
    ("ui/activity_membership/buy_btn.png", 120, 48, (220, 150, 40), "buy"),
]


def membership_layout(name, panel, offer):
    return ("ui/%s.json" % name, (560, 420), "activity_page/page.png", [
        header(),
        ("ImageView", panel, 280, 150, {"fileNameData": "activity_membership/buy_bg.png", "children": [
            ("Label", "offer_txt", -80, 0, {"text": offer, "fontSize": 18}),
            ("Button", "buy_btn", 190, 0, {"normalData": "activity_membership/buy_btn.png"}),
        ]}),
    ])


LAYOUTS += [
    membership_layout("activity_month_card_view", "buy_bg", "30 days of money"),
    membership_layout("activity_lifelong_member_view", "buy_bg_0", "Money every day, for good"),
]

TEXT_KEYS += [
    ("ACTIVITY_IS_CARD_MONTH_MEMBER", "Your month card runs %d more days"),
    ("ACTIVITY_NOT_IS_CARD_MONTH_MEMBER", "Buy the month card for money every day"),
    ("ACTIVITY_IS_LIFT_LONG_MEMBER", "You are a member for life"),
    ("ACTIVITY_NOT_IS_LIFT_LONG_MEMBER", "Become a member for money every day"),
]

# The VIP gifts (SendVipView): a card per gift with its money as a picture and a VIP badge on some.
IMAGES += [
    ("ui/send_vip_view_item/bg1.png", 250, 110, (60, 66, 90), " "),
    ("ui/send_vip_view_item/bg2.png", 250, 110, (150, 110, 50), " "),
] + [("ui/activity/sendvip/%d.png" % money, 90, 40, (240, 200, 60), "%d" % money) for money in VIP_GIFT_MONEY] + [
    ("ui/activity/sendvip/vip%d.png" % level, 60, 30, (220, 60, 60), "VIP%d" % level) for level in (1, 2, 3)]

LAYOUTS += [
    ("ui/send_vip_view_item.json", (250, 110), "send_vip_view_item/bg1.png", [
        ("ImageView", "bg1", 125, 55, {"fileNameData": "send_vip_view_item/bg1.png"}),
        ("ImageView", "bg2", 125, 55, {"fileNameData": "send_vip_view_item/bg2.png"}),
        ("ImageView", "num_image", 70, 60, {"fileNameData": "activity/sendvip/10.png"}),
        ("ImageView", "vip_image", 200, 80, {"fileNameData": "activity/sendvip/vip1.png"}),
        ("Label", "level_txt", 170, 25, {"text": "", "fontSize": 18}),
    ]),
]

# The login days (LoginSevenDayRewardView): a card per day with its picture, its prize and a claim button.
IMAGES += [
    ("ui/login_seven_day_reward_item/bg1.png", 175, 220, (60, 66, 90), " "),
    ("ui/login_seven_day_reward_item/bg2.png", 175, 220, (150, 110, 50), " "),
    ("ui/login_seven_day_reward_item/gained_image.png", 90, 40, (60, 190, 90), "claimed"),
    ("ui/login_seven_day_reward_item/gain_btn.png", 110, 44, (220, 150, 40), "claim"),
    ("ui/login_seven_day_reward_item/border.png", 90, 90, (230, 200, 80, 120), " "),
    ("ui/login_seven_day_reward_item/digits.png", 150, 20, (250, 250, 250)),
] + [("ui/activity/loingsevenday/%d.png" % day, 120, 30, (230, 180, 60), "day %d" % day) for day in range(1, 8)]

LAYOUTS += [
    ("ui/login_seven_day_reward_item.json", (175, 220), "login_seven_day_reward_item/bg1.png", [
        ("ImageView", "bg1", 87, 110, {"fileNameData": "login_seven_day_reward_item/bg1.png"}),
        ("ImageView", "bg2", 87, 110, {"fileNameData": "login_seven_day_reward_item/bg2.png"}),
        ("ImageView", "day_image", 87, 195, {"fileNameData": "activity/loingsevenday/1.png"}),
        ("ImageView", "cell_bg", 87, 125, {"fileNameData": "common/grid/goods_cell.png", "scaleX": 0.8,
                                           "scaleY": 0.8}),
        ("ImageView", "icon", 87, 125, {"fileNameData": "common/ico/default_item_icon.png"}),
        ("ImageView", "border", 87, 125, {"fileNameData": "login_seven_day_reward_item/border.png"}),
        ("LabelAtlas", "count_image", 120, 95, {"charMapFileData": "login_seven_day_reward_item/digits.png",
                                                "itemWidth": 15,
                                                "itemHeight": 20, "startCharMap": "0", "stringValue": ""}),
        ("Label", "info_txt", 87, 70, {"text": "", "fontSize": 18}),
        ("Button", "gain_btn", 87, 30, {"normalData": "login_seven_day_reward_item/gain_btn.png"}),
        ("ImageView", "gained_image", 87, 30, {"fileNameData": "login_seven_day_reward_item/gained_image.png"}),
    ]),
]

TEXT_KEYS += [
    ("SEND_VIP_NEED_LEVEL", "From level %d"),
]

# The VIP level-up pop-up (VipPopView): its title, the area of its numbered lines and its two buttons.
IMAGES += [
    ("ui/vip_pop_view/panel.png", 800, 440, (60, 50, 80)),
    ("ui/vip_pop_view/info_bg.png", 720, 260, (40, 36, 56)),
    ("ui/vip_pop_view/close_btn.png", 60, 60, (200, 120, 40)),
    ("ui/vip_pop_view/see_detail_info_btn.png", 160, 50, (220, 170, 40), "see privileges"),
]
LAYOUTS += [
    ("ui/vip_pop_view.json", (800, 440), "vip_pop_view/panel.png", [
        ("Label", "title_txt", 400, 400, {"text": "", "fontSize": 28}),
        ("ImageView", "info_bg", 400, 230, {"fileNameData": "vip_pop_view/info_bg.png"}),
        ("Button", "see_detail_info_btn", 400, 50, {"normalData": "vip_pop_view/see_detail_info_btn.png"}),
        ("Button", "close_btn", 770, 410, {"normalData": "vip_pop_view/close_btn.png"}),
    ]),
]

TEXT_KEYS += [
    ("CONGRATULATION_IS_VIP", "Welcome to VIP %d!"),
]

# The phone-data gift page (SendFlowView): the header, then a plate of the number field and the claim button.
IMAGES += [
    ("ui/activity_send_flow_view/input_bg.png", 320, 48, (235, 235, 225), " "),
    ("ui/activity_send_flow_view/gain_btn.png", 110, 48, (220, 150, 40), "claim"),
]
LAYOUTS += [
    ("ui/activity_send_flow_view.json", (560, 420), "activity_page/page.png", [
        header(),
        ("ImageView", "flow_bg", 280, 150, {"fileNameData": "activity_membership/buy_bg.png", "children": [
            ("ImageView", "input_bg", -60, 0, {"fileNameData": "activity_send_flow_view/input_bg.png"}),
            ("TextField", "input_txt", -60, 0, {"text": "", "fontSize": 24, "touchAble": True,
                                                "placeHolder": "mobile number"}),
            ("Button", "gain_btn", 190, 0, {"normalData": "activity_send_flow_view/gain_btn.png"}),
        ]}),
    ]),
]

TEXT_KEYS += [
    ("CAN_GAIN_SEND_FLOW_REWARD", "Type your mobile number and claim the data"),
    ("ALREADY_GAIN_SEND_FLOW_REWARD", "You claimed the data"),
    ("GAINED_SEND_FLOW_REWARD1", "The phone-data gift is over"),
    ("GAINED_SEND_FLOW_REWARD2", "The phone-data gift is over"),
    ("SEND_FLOW_COUNT_DOWN", "%d more days"),
    ("SEND_FLOW_CAN_NOT_GAIN_REWARD", "The data cannot be claimed yet"),
    ("PLEASE_INPUT_PHONE_NUMBER", "Please type an 11-digit mobile number"),
    ("INPUT_PHONE_NUMBER_PROMPT", "Send the data to %s?"),
]

# The activity list (CActivityPanel): its frame with the close button, and the rows (CActivityItemPanel).
IMAGES += [
    ("ui/activity_plan/panel.png", 1280, 640, (0, 0, 0, 0)),
    ("ui/activity_plan/frame.png", 910, 560, (50, 60, 80), " "),
    ("ui/activity_plan/close_btn.png", 60, 60, (200, 120, 40)),
    ("ui/activity_item_plan/bg.png", 830, 155, (70, 80, 105), " "),
    ("ui/activity_item_plan/value_tip.png", 60, 24, (90, 110, 150), "done"),
    ("ui/activity_item_plan/time_tip.png", 60, 24, (90, 110, 150), "left"),
    ("ui/activity_item_plan/award_txt.png", 60, 24, (150, 110, 50), "prize"),
    ("ui/activity_item_plan/gain_btn.png", 110, 48, (220, 150, 40), "claim"),
    ("ui/activity_item_plan/goto_btn.png", 110, 48, (60, 150, 90), "go"),
    ("ui/activity_list/level.png", 90, 90, (120, 170, 220), "Lv"),
    ("ui/activity_list/month_card.png", 90, 90, (200, 120, 200), "card"),
    ("ui/activity_list/first_recharge.png", 90, 90, (230, 90, 60), "1st"),
]
LAYOUTS += [
    ("ui/activity_plan.json", (1280, 640), "activity_plan/panel.png", [
        ("ImageView", "frame", 635, 360, {"fileNameData": "activity_plan/frame.png"}),
        ("Button", "close_btn", 1070, 620, {"normalData": "activity_plan/close_btn.png"}),
    ]),
    ("ui/activity_item_plan.json", (830, 155), "activity_item_plan/bg.png", [
        ("ImageView", "BG", 415, 77, {"fileNameData": "activity_item_plan/bg.png", "children": [
            ("Label", "tipName2", -229, 51, {"text": "", "fontSize": 22, "color": [0, 0, 0]}),
            ("Label", "tipName1", -230, 52, {"text": "", "fontSize": 22}),
            ("ImageView", "activity_ico", -350, 0, {"fileNameData": "common/ico/default_item_icon.png"}),
            ("ImageView", "value_tip", 140, 52, {"fileNameData": "activity_item_plan/value_tip.png"}),
            ("Label", "value_txt", 210, 52, {"text": "", "fontSize": 18}),
            ("ImageView", "time_tip", 140, -52, {"fileNameData": "activity_item_plan/time_tip.png"}),
            ("Label", "time_txt", 240, -52, {"text": "", "fontSize": 18}),
            ("ImageView", "award_txt", -240, -20, {"fileNameData": "activity_item_plan/award_txt.png"}),
            ("Button", "gain_btn", 340, 0, {"normalData": "activity_item_plan/gain_btn.png"}),
            ("Button", "goto_btn", 340, 0, {"normalData": "activity_item_plan/goto_btn.png"}),
        ]}),
    ]),
]

TEXT_KEYS += [
    ("DAY_TEXT", "d "),
    ("HOUR_TEXT", "h "),
    ("MINUTE_TEXT", "min"),
    ("ACTIVITY_ALREADY_EXPENSE", " (spent %d)"),
    ("COMBAT_NO_MODULE", "That is not open yet"),
]

# The month card's pop-up (CActivityMonthVip): the offer or the card holder's figures, its main and back buttons.
IMAGES += [
    ("ui/monthvip_view/panel.png", 1280, 720, (0, 0, 0, 0)),
    ("ui/monthvip_view/frame.png", 737, 539, (70, 50, 90), " "),
    ("ui/monthvip_view/box.png", 600, 80, (50, 40, 70), " "),
    ("ui/monthvip_view/details.png", 600, 200, (50, 40, 70), " "),
    ("ui/monthvip_view/main_btn.png", 180, 60, (220, 150, 40)),
    ("ui/monthvip_view/back_btn.png", 60, 60, (200, 120, 40)),
    ("ui/activity/monthvip/buy_label.png", 120, 30, (220, 150, 40), "buy"),
    ("ui/activity/monthvip/receive_50_label.png", 120, 30, (220, 150, 40), "claim 50"),
]
LAYOUTS += [
    ("ui/monthvip_view.json", (1280, 720), "monthvip_view/panel.png", [
        ("ImageView", "frame_bg", 650, 357, {"fileNameData": "monthvip_view/frame.png"}),
        ("Label", "Label_1_pre", 560, 590, {"text": "", "fontSize": 26}),
        ("Label", "Label_1_late", 760, 590, {"text": "", "fontSize": 26}),
        ("ImageView", "Image_5", 650, 510, {"fileNameData": "monthvip_view/box.png", "children": [
            ("Label", "Label_1_num", 0, 0, {"text": "", "fontSize": 24}),
            ("Label", "Label_2_text", 0, 0, {"text": "", "fontSize": 24}),
        ]}),
        ("ImageView", "Image_6", 650, 340, {"fileNameData": "monthvip_view/details.png", "children": [
            ("Label", "Label_1_1", 0, 70, {"text": "", "fontSize": 20}),
            ("Label", "Label_1_2", 0, 35, {"text": "", "fontSize": 20}),
            ("Label", "Label_1_3", 0, 0, {"text": "", "fontSize": 20}),
            ("Label", "Label_num_1", 0, -35, {"text": "", "fontSize": 20}),
            ("Label", "Label_2_3", 0, 70, {"text": "", "fontSize": 20}),
            ("Label", "Label_2_1", 0, 35, {"text": "", "fontSize": 20}),
            ("Label", "Label_2_2", 0, 0, {"text": "", "fontSize": 20}),
            ("Label", "Label_num_2", 0, -35, {"text": "", "fontSize": 20}),
        ]}),
        ("ImageView", "Image_1", 650, 210, {"fileNameData": "monthvip_view/box.png", "children": [
            ("Label", "tip1_text", 0, 0, {"text": "", "fontSize": 20}),
        ]}),
        ("Button", "Button_month_vip", 650, 140, {"normalData": "monthvip_view/main_btn.png", "children": [
            ("ImageView", "button_text", 0, 0, {"fileNameData": "activity/monthvip/buy_label.png"}),
        ]}),
        ("Label", "Label_received", 650, 140, {"text": "", "fontSize": 22}),
        ("Button", "Button_back", 990, 600, {"normalData": "monthvip_view/back_btn.png"}),
    ]),
]

TEXT_KEYS += [
    ("MONTH_VIP_BECOME_LABEL_1", "The month card:"),
    ("MONTH_VIP_BECOME_LABEL_2", "money every day"),
    ("MONTH_VIP_BECOME_MENOY_PERMONTH", "Only %d a month"),
    ("MONTH_VIP_BECOME_MENOY_BACKFORYOU_1", "Buy it once,"),
    ("MONTH_VIP_BECOME_MENOY_BACKFORYOU_3", "claim your money each day"),
    ("MONTH_VIP_BECOME_MENOY_BACKFORYOU_4", "for %d days, %d a day"),
    ("MONTH_VIP_BECOME_MENOY_BACKFORYOU_2", "%d money back in all"),
    ("MONTH_VIP_TIP1_TEXT", "Worth %d money"),
    ("MONTH_VIP_ALREADYBECAME_HAVE", "Your card runs %d more days"),
    ("MONTH_VIP_ALREADYBECAME_HAVE_TIP_1", "Claim your money each day"),
    ("MONTH_VIP_ALREADYBECAME_HAVE_TIP_2", "while the card runs."),
    ("MONTH_VIP_ALREADYBECAME_HAVE_TIP_3", "Money gained so far:"),
    ("MONTH_VIP_ALREADYRECEIVED_PRIZE", "Today's money is received"),
]

# The prize centre (CPrizeCenterPanel) with its mail rows (CPrizeMailItem) and gift-code line, a mail's
# content panel (CPrizeContentPanel) and its prizes' preview (CPrizeContentPreviewPanel).
IMAGES += [
    ("ui/prize_center_plan/panel.png", 1280, 720, (0, 0, 0, 0)),
    ("ui/prize_center_plan/frame.png", 916, 539, (55, 60, 85), [("PRIZES", 422, 512)]),
    ("ui/prize_center_plan/close_btn.png", 60, 60, (200, 120, 40)),
    ("ui/prize_center_plan/cdkey_input_bg.png", 420, 50, (30, 34, 46), " "),
    ("ui/prize_center_plan/exchange_cdkey_btn.png", 140, 50, (220, 150, 40), "redeem"),
    ("ui/prize_mail_item/bg.png", 750, 135, (75, 85, 110), " "),
    ("ui/prize_center/read_mail_ico.png", 90, 70, (150, 150, 160), "read"),
    ("ui/prize_center/unread_mail_ico.png", 90, 70, (240, 200, 80), "new"),
    ("ui/prize_center/prize_line.png", 372, 4, (160, 92, 26), " "),
    ("ui/prize_mail_plan/panel.png", 1280, 720, (0, 0, 0, 0)),
    ("ui/prize_mail_plan/frame.png", 448, 558, (235, 220, 190), " "),
    ("ui/prize_mail_plan/gain_btn.png", 150, 56, (220, 150, 40), "claim"),
    ("ui/prize_content_preview_panel/panel.png", 600, 300, (60, 70, 95)),
    ("ui/prize_content_preview_panel/ok_btn.png", 150, 56, (60, 150, 90), "OK"),
    ("ui/common/text_img/text_close.png", 100, 36, (230, 230, 230), "Close"),
]
LAYOUTS += [
    ("ui/prize_center_plan.json", (1280, 720), "prize_center_plan/panel.png", [
        ("ImageView", "frame", 636, 362, {"fileNameData": "prize_center_plan/frame.png"}),
        # Shown while no mail waits; the list of mails lies over it.
        ("Label", "empty_mail_tips", 641, 408, {"text": "No prizes are waiting", "fontSize": 26}),
        ("Button", "close_btn", 1070, 610, {"normalData": "prize_center_plan/close_btn.png"}),
        ("ImageView", "cdkey_input_bg", 520, 160, {"fileNameData": "prize_center_plan/cdkey_input_bg.png",
                                                   "touchAble": True}),
        ("TextField", "input_cdkey", 520, 160, {"text": "", "fontSize": 24, "placeHolder": "gift code"}),
        ("Button", "exchange_cdkey_btn", 840, 160, {"normalData": "prize_center_plan/exchange_cdkey_btn.png"}),
    ]),
    ("ui/prize_mail_item.json", (750, 135), "prize_mail_item/bg.png", [
        ("ImageView", "BG", 375, 67, {"fileNameData": "prize_mail_item/bg.png", "children": [
            ("ImageView", "mail_ico", -300, 0, {"fileNameData": "prize_center/unread_mail_ico.png"}),
            ("Label", "mail_title_txt", -80, 30, {"text": "", "fontSize": 24}),
            ("Label", "mail_from_txt", -80, -25, {"text": "", "fontSize": 20}),
            ("Label", "Label_mail_time", 280, -25, {"text": "", "fontSize": 20}),
        ]}),
    ]),
    ("ui/prize_mail_plan.json", (1280, 720), "prize_mail_plan/panel.png", [
        ("ImageView", "frame", 594, 356, {"fileNameData": "prize_mail_plan/frame.png"}),
        ("Label", "mail_title_txt", 594, 600, {"text": "", "fontSize": 26, "color": [160, 92, 26]}),
        ("ScrollView", "content_list", 594, 360, {"width": 372, "height": 330, "innerWidth": 372,
                                                  "innerHeight": 330, "direction": 1, "clipAble": True}),
        ("Button", "gain_btn", 594, 130, {"normalData": "prize_mail_plan/gain_btn.png"}),
    ]),
    ("ui/prize_content_preview_panel.json", (600, 300), "prize_content_preview_panel/panel.png", [
        ("ScrollView", "award_list", 300, 170, {"width": 550, "height": 130, "innerWidth": 550, "innerHeight": 130,
                                                "direction": 2, "clipAble": True}),
        ("Button", "ok_btn", 300, 50, {"normalData": "prize_content_preview_panel/ok_btn.png"}),
    ]),
]

TEXT_KEYS += [
    ("MAIL_SENDER_LABEL", "From: %s"),
    ("ACTIVITY_MAIL_ATTACH", "Attached"),
    ("PVE_SELLEMENT_JINGYAN_VALUE_SHOW", "Experience: %d"),
    "GOLD", "MONEY", ("VOUCHER", "Voucher"), "EXPERIENCE", "ACTION_POINT", ("PRESTIGE", "Prestige"),
    ("RANK_SPORTS_EXP", "Arena experience"), ("BOSS_RUSH_TICKET", "Boss pass"),
    ("GAIN_FAILED", "This prize cannot be claimed"),
    ("CDKEY_EXPIRE", "This gift code has ended"),
    ("CDKEY_NOT_EXIST", "There is no such gift code"),
    ("CDKEY_ALREADY_EXCHANGED_SAME_TYPE", "You redeemed a code of this kind already"),
    ("CDKEY_FAILED", "The gift code cannot be redeemed"),
]

# The earn-gold mode (EarnGoldView): its five difficulties' maps, chapter 401, sections 3 to 15, and its view. Each
# is held by the border scouts in the far keep, more of them the harder the difficulty (earn_gold_npcs).
EARN_GOLD_MAP = {
    "Chapter": 401, "Description": "Earn gold against the computer.", "BaseMap": 1, "MaxPlayerCount": 2,
    "StartPosInfo": "1,1|2,2", "StoryURL": "", "ResourceURL": "map/story_field.jpg", "DailyMaxJoinCount": 0,
    "WinCondDesc": "Take every city.", "LostCondDesc": "Lose every city.",
    "Star1CondDesc": "battle/map/story_field.xml", "Star2CondDesc": "Win within 3 minutes.",
    "Star3CondDesc": "Lose no city.", "AwardExp": 10, "AwardPrestige": 0, "AwardGoods": "", "StandardPassTime": 180,
    "NeedTaskId": 0, "ChapterCityId": "1", "ExtraLoadingURLs": "", "BossURL": "", "LoadingNPCInfo": "",
    "Version": "1", "ThumbnailPath": "", "IsBossLevel": False, "EnterStarLimit": 0, "CountDown": 300,
    "PlayerMaxSoldiers": 200, "Style": 1, "HasCloud": 0, "Star1Cond": 1, "Star1Params": [], "Star2Cond": 2,
    "Star2Params": [180], "Star3Cond": 3, "Star3Params": [0],
}


def earn_gold_npcs(level):
    """The NPC line of an earn-gold difficulty: the border scouts, from 6 soldiers at the first to 10 at the
    fifth, which one send of a player's first city (10 soldiers) still takes."""
    return "3003,2,12,%d" % (5 + level)


TABLE_ROWS += [
    ("dbc/pve_map.json", "MapId", [
        dict(EARN_GOLD_MAP, MapId=401000 + 3 * level, Section=3 * level, Name="Gold field %d" % level,
             NpcInfo=earn_gold_npcs(level), Difficulty=level, DifficultyDesc="Fighting power %d" % (1000 * level),
             NeedLevel=10 * level, AwardGold=500 * level)
        for level in range(1, 6)
    ]),
]
IMAGES += [
    ("ui/earn_gold_view/panel.png", 1280, 640, (0, 0, 0, 0)),
    ("ui/earn_gold_view/right.png", 480, 560, (60, 70, 95), " "),
    ("ui/earn_gold_view/arrow_left.png", 50, 60, (220, 180, 60), "<"),
    ("ui/earn_gold_view/arrow_right.png", 50, 60, (220, 180, 60), ">"),
    ("ui/earn_gold_view/goto_game.png", 180, 60, (220, 150, 40), "fight"),
    ("ui/earn_gold_view/add_count.png", 50, 50, (60, 150, 90), "+"),
    ("ui/earn_gold_view/close.png", 60, 60, (200, 120, 40)),
]
LAYOUTS += [
    ("ui/earn_gold_view.json", (1280, 640), "earn_gold_view/panel.png", [
        ("ImageView", "background_pvp_image", 640, 320, {"fileNameData": "earn_gold_view/panel.png"}),
        ("ImageView", "Image_right", 960, 320, {"fileNameData": "earn_gold_view/right.png", "children": [
            ("Label", "Label_difficult_chose", 0, 220, {"text": "", "fontSize": 24}),
            ("Button", "Button_go_left", -200, 220, {"normalData": "earn_gold_view/arrow_left.png"}),
            ("Button", "Button_go_right", 200, 220, {"normalData": "earn_gold_view/arrow_right.png"}),
            ("Label", "enter_level_txt", 0, 150, {"text": "", "fontSize": 22}),
            ("Label", "need_fighting_txt", 0, 90, {"text": "", "fontSize": 22}),
            ("Label", "earn_gold_txt", 0, 30, {"text": "", "fontSize": 22}),
            ("Label", "Label_time_limit", 0, -30, {"text": "", "fontSize": 20}),
            ("Label", "Label_remain_count", -40, -120, {"text": "", "fontSize": 22}),
            ("Button", "Button_add_count", 150, -120, {"normalData": "earn_gold_view/add_count.png"}),
            ("Button", "Button_goto_game", 0, -220, {"normalData": "earn_gold_view/goto_game.png"}),
        ]}),
        ("Button", "Button_94_0", 1230, 600, {"normalData": "earn_gold_view/close.png", "caption": "x"}),
    ]),
]

TEXT_KEYS += [
    ("CORPSE_LEVEL_DIFF_CHOSE", "Difficulty of level %d"),
    ("ROBOT_BATTLE_ADD_COUNT", "Buy an attempt for %d money? %d more to buy today"),
    "ROBOT_BATTLE_MODE_LIMIT_COUNT", "LACK_MONEY", "CORPSE_REMAIN_CHALLENGE_COUNT",
]

# The VIP content panel (CVIPContentActivityPanel): a layout per VIP gift level, and the rating prompt (CEvaluatePanel).
IMAGES += [
    ("ui/vip_activity_panel/panel.png", 640, 440, (70, 55, 95)),
    ("ui/vip_activity_panel/close_btn.png", 60, 60, (200, 120, 40)),
    ("ui/vip_activity_panel/gain_btn.png", 180, 56, (220, 150, 40), "VIP"),
    # The prompt's question is the panel's own picture's words, as the view prints none.
    ("ui/evaluate_panel/panel.png", 520, 300, (60, 70, 95), "enjoying it? rate us"),
    ("ui/evaluate_panel/goto_btn.png", 160, 56, (220, 150, 40), "rate"),
    ("ui/evaluate_panel/close_btn.png", 160, 56, (120, 120, 130), "later"),
]
LAYOUTS += [
    ("ui/vip%d_activity_panel.json" % level, (640, 440), "vip_activity_panel/panel.png", [
        ("ImageView", "content", 320, 250, {"fileNameData": "vip_activity_panel/panel.png", "scaleX": 0.9,
                                            "scaleY": 0.7, "children": [
            ("Label", "text%d" % line, 0, 170 - 45 * line, {"text": "", "fontSize": 22}) for line in range(1, 8)
        ]}),
        # Drawn after the plate it stands on.
        ("Button", "close_btn", 610, 410, {"normalData": "vip_activity_panel/close_btn.png"}),
        ("Button", "gain_btn", 320, 50, {"normalData": "vip_activity_panel/gain_btn.png"}),
        ("Label", "gain_status_txt", 320, 50, {"text": "", "fontSize": 22}),
    ])
    for level in (1, 2, 3)
] + [
    ("ui/evaluate_panel.json", (520, 300), "evaluate_panel/panel.png", [
        ("ImageView", "BG", 260, 150, {"fileNameData": "evaluate_panel/panel.png", "children": [
            ("Button", "goto_btn", -110, -90, {"normalData": "evaluate_panel/goto_btn.png"}),
            ("Button", "close_btn", 110, -90, {"normalData": "evaluate_panel/close_btn.png"}),
        ]}),
    ]),
]

TEXT_KEYS += [
    ("ACTIVITY_VIP_TIPS1", "The VIP gift"),
    ("ACTIVITY_VIP_TIPS2", "Reach VIP %d and receive:"),
    ("ACTIVITY_VIP_TIPS3", "gold, money and goods"),
    ("ACTIVITY_VIP_TIPS4", "Recharge %d to reach it"),
    ("ACTIVITY_VIP_TIPS4_SCN", "Recharge %d to reach it"),
    ("ACTIVITY_VIP_TIPS5", "sent to your prize centre"),
    ("ACTIVITY_VIP_TIPS6", "once per level"),
    ("ACTIVITY_VIP_TIPS7", "VIP 1: gold and a gift"),
    ("ACTIVITY_VIP_TIPS71", "VIP 2: gold and money"),
    ("ACTIVITY_VIP_TIPS72", "VIP 3: more gold and money"),
    ("PLEASE_GO_PRIZE_CENTER", "Your gift waits in the prize centre"),
    ("ALREADY_GAIN_AWARD", "You received this gift"),
]
