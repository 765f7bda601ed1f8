"""The activity views (Classes/view/activity): their layouts and images."""

CELL = 100  # ui/common/grid/goods_cell.png
VIP_LEVELS = range(1, 11)

# The sign-in calendar (SignInPanel2) and its rules (SignInRulePanel).
IMAGES = [
    ("ui/sign_in_panel/panel.png", 900, 600, (50, 60, 80)),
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

ATLASES = [("ui/sign_in_panel/month_digits.png", "0", 20, 40)]

LABEL = {"text": "", "fontSize": 20}

LAYOUTS = [
    ("ui/sign_in_panel.json", (900, 600), "sign_in_panel/panel.png", [
        ("LabelAtlas", "month_count", 80, 560, {"charMapFileData": "sign_in_panel/month_digits.png",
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
    ("MONTH_SIGN_IN_TIMES", "Signed in %d times this month"),
    ("VIP_SIGN_IN_DOUBLE_PRIZE", "VIP %d doubles this prize. Raise your VIP level first?"),
    ("SIGN_IN_RULE_PANEL_TEXT_1", "Sign in once a day."),
    ("SIGN_IN_RULE_PANEL_TEXT_2", "The n-th sign-in of the month earns the n-th prize."),
    ("SIGN_IN_RULE_PANEL_TEXT_3", "A VIP badge doubles the prize from that level."),
    ("SIGN_IN_RULE_PANEL_TEXT_4", "The count starts again each month."),
]
