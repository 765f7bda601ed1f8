"""The battle-mode views (Classes/view/battlemode): the street overlord's street, its chests, garrison
choice and rules; the boss rush's screen, map, ready panel, soldier cards, shop and rules."""

BOSS = "boss_rush_view/"
READY = "boss_rush_ready_panel/"
SHOP = "boss_rush_shop_view/"
STREET = "street_overlord_mode_view/"
CHESTS = "street_overlord_treasur_chests_view/"
GARRISON = "select_garrison_general_view/"

BUILDING_WIDTHS = [164, 171, 187, 197]
QUALITIES = range(0, 6)

IMAGES = [
    ("ui/" + BOSS + "base.png", 1280, 720, (30, 30, 45)),
    ("ui/" + BOSS + "bg.png", 1200, 520, (60, 50, 40)),
    ("ui/" + BOSS + "map.png", 2400, 440, (70, 110, 70)),
    ("ui/" + BOSS + "city.png", 120, 120, (170, 60, 60)),
    ("ui/" + BOSS + "box_unlock.png", 80, 64, (240, 200, 40)),
    ("ui/" + BOSS + "box_open.png", 80, 64, (140, 140, 140)),
    ("ui/" + BOSS + "box_lock.png", 80, 64, (90, 60, 130)),
    ("ui/" + BOSS + "close_btn.png", 80, 80, (200, 120, 40)),
    ("ui/" + BOSS + "reset_btn.png", 140, 56, (60, 150, 200)),
    ("ui/" + BOSS + "rule_btn.png", 140, 56, (150, 90, 200)),
    ("ui/" + BOSS + "shop_btn.png", 160, 64, (230, 120, 160)),
    ("ui/" + BOSS + "strip_bg.png", 240, 56, (40, 40, 70)),
    ("ui/" + BOSS + "reset_text_bg.png", 300, 48, (90, 80, 50)),
    ("ui/" + READY + "panel.png", 900, 560, (50, 60, 80)),
    ("ui/" + READY + "bg.png", 860, 520, (70, 80, 100)),
    ("ui/" + READY + "row.png", 380, 44, (40, 50, 60), ""),  # a row's ground: no name under its texts
    ("ui/" + READY + "down.png", 24, 24, (220, 40, 40)),
    ("ui/" + READY + "start_btn.png", 180, 64, (60, 170, 80)),
    ("ui/" + READY + "grid.png", 130, 125, (110, 90, 60)),
    ("ui/" + READY + "strengthen.png", 30, 30, (240, 160, 40)),
    ("ui/" + READY + "war_soldier_tag.png", 40, 40, (230, 60, 60)),
    ("ui/" + READY + "digits.png", 160, 22, (240, 240, 240)),
    ("ui/" + SHOP + "base.png", 1280, 720, (35, 30, 30)),
    ("ui/" + SHOP + "bg.png", 1000, 560, (80, 60, 50)),
    ("ui/" + SHOP + "goods_bg.png", 960, 470, (60, 45, 40)),
    ("ui/" + SHOP + "return_btn.png", 100, 90, (120, 60, 160)),
    ("ui/" + SHOP + "ticket_bg.png", 240, 56, (40, 40, 70)),
    ("ui/boss_rush_rule_panel/panel.png", 900, 500, (60, 60, 80)),
    ("ui/boss_rush_rule_panel/inner_bg.png", 860, 400, (80, 80, 100)),
    ("ui/boss_rush_rule_panel/close_btn.png", 60, 60, (200, 120, 40)),
    ("ui/star_shop/sell_bg.png", 200, 60, (40, 40, 40)),
    ("ui/common/ico/boss_rush_ticket_ico.png", 40, 40, (250, 210, 90), ""),  # beside the ticket count it names
    ("ui/common/ico/chaozhi.png", 50, 50, (240, 60, 140), "deal"),  # a good buy's badge
    ("ui/common/ico/sell.png", 60, 40, (200, 30, 30), "sold"),  # the stamp on goods bought up
    ("ui/" + STREET + "base.png", 1280, 720, (40, 35, 55)),
    ("ui/" + STREET + "garrison_general_cell.png", 96, 96, (60, 90, 140)),
    ("ui/" + STREET + "button_close.png", 80, 80, (200, 120, 40)),
    ("ui/" + STREET + "button_reset.png", 140, 56, (60, 150, 200)),
    ("ui/" + STREET + "button_income.png", 140, 56, (230, 190, 40)),
    ("ui/" + STREET + "button_rule.png", 140, 56, (150, 90, 200)),
    ("ui/" + CHESTS + "panel.png", 350, 480, (70, 60, 50)),
    ("ui/" + CHESTS + "item.png", 316, 110, (90, 80, 60), ""),  # a row's ground: no name above its cell
    ("ui/" + CHESTS + "pickup_btn.png", 160, 56, (60, 170, 80), "pick up"),
    ("ui/" + GARRISON + "panel.png", 700, 400, (50, 60, 70)),
    ("ui/" + GARRISON + "item.png", 150, 220, (80, 90, 110)),
    ("ui/" + GARRISON + "select.png", 150, 220, (240, 220, 80)),
    ("ui/" + GARRISON + "close_btn.png", 60, 60, (200, 120, 40)),
    # The layout's own pictures until a general's are shown (the general's
    # pictures under ui/common/ are other features' stand-ins).
    ("ui/" + GARRISON + "icon.png", 100, 100, (70, 60, 50)),
    ("ui/" + GARRISON + "border.png", 110, 110, (180, 180, 180)),
    ("ui/" + GARRISON + "general_type.png", 30, 30, (200, 200, 60)),
    ("ui/street_overlord_rule_panel/panel.png", 900, 400, (60, 60, 80)),
    ("ui/street_overlord_rule_panel/button_close.png", 60, 60, (200, 120, 40)),
] + [("ui/%s%d.png" % (STREET, kind), width, 200, None) for kind, width in enumerate(BUILDING_WIDTHS, start=1)] + [
    ("ui/%sinner_bg_%d.png" % (STREET, part), 493, 450, None) for part in range(1, 5)] + [
    ("ui/%sTreasurChests/quality_%d%s.png" % (STREET, kind, opened), 80, 70, None)
    for kind in range(0, 5) for opened in ("", "_1")] + [
    ("ui/star_shop/quality%d_grid.png" % quality, 260, 200, None) for quality in QUALITIES] + [
    ("ui/common/grid/quality%d_grid_border.png" % quality, 104, 104, None) for quality in QUALITIES] + [
    ("Common/soldier_%d.png" % template, 100, 100, None) for template in (10001, 10002, 10003)]

# A widget inside an image or a button is placed from its parent's centre.
LABEL = {"text": "", "fontSize": 20}
DIGITS = {"charMapFileData": READY + "digits.png", "itemWidth": 16, "itemHeight": 22, "startCharMap": "0",
          "stringValue": "0"}

def button(name, x, y, image):
    return ("Button", name, x, y, {"normalData": image, "pressedData": image})


def strip(name, labels, x):
    return ("ImageView", name, x, 55, {"fileNameData": BOSS + "strip_bg.png", "children": [
        ("Label", labels + "1", 30, 0, LABEL), ("Label", labels + "2", 30, 0, LABEL)]})


def attribute_row(name, x, y):
    return ("ImageView", name, x, y, {"fileNameData": READY + "row.png", "children": [
        # The title from the row's left end, its value, and the value it drops by, on the right.
        ("Label", "title_txt", -180, 0, dict(LABEL, anchorPointX=0)), ("Label", "value_txt", 90, 0, LABEL),
        ("ImageView", "down_img", 130, 0, {"fileNameData": READY + "down.png"}),
        ("Label", "down_value_txt", 165, 0, LABEL)]})


ROWS = ["attack_bg", "defence_bg", "conscribe_bg", "walkspeed_bg", "crit_bg", "anticrit_bg", "hit_bg", "evade_bg"]

LAYOUTS = [
    ("ui/boss_rush_view.json", (1280, 720), BOSS + "base.png", [
        ("ImageView", "bg", 640, 390, {"fileNameData": BOSS + "bg.png", "children": [
            ("ScrollView", "map_scroll", -580, -196, {"width": 1160, "height": 440, "innerWidth": 1160,
                                                  "innerHeight": 440, "direction": 2, "clipAble": True,
                                                  "anchorPointX": 0, "anchorPointY": 0}),
            ("Label", "actionpower_tip", -400, -230, LABEL),
            button("reset_btn", 460, -230, BOSS + "reset_btn.png"),
            button("rule_btn", 310, -230, BOSS + "rule_btn.png"),
            ("ImageView", "reset_text_bg", 10, -230, {"fileNameData": BOSS + "reset_text_bg.png", "children": [
                ("Label", "reset_text", 0, 0, LABEL)]}),
        ]}),
        strip("actionpower_bg", "actionpower_txt", 215),
        strip("ticket_bg", "ticket_txt", 580),
        button("shop_btn", 878, 55, BOSS + "shop_btn.png"),
        button("close_btn", 1230, 670, BOSS + "close_btn.png"),  # over the plate's corner
    ]),
    ("ui/boss_rush_map_view.json", (2400, 440), BOSS + "map.png",
     [button("city%d" % n, 120 + 230 * (n - 1), 300, BOSS + "city.png") for n in range(1, 11)] +
     [button("box%d" % n, 120 + 230 * (n - 1), 110, BOSS + "box_lock.png") for n in range(1, 11)]),
    ("ui/boss_rush_ready_panel.json", (900, 560), READY + "panel.png", [
        ("ImageView", "bg", 450, 280, {"fileNameData": READY + "bg.png", "children": [
            button("start_btn", 300, -225, READY + "start_btn.png")] +
            [attribute_row(name, -200 + 410 * (at % 2), 220 - 50 * (at // 2)) for at, name in enumerate(ROWS)]}),
        button("close_btn", 870, 530, BOSS + "close_btn.png"),  # over the plate's corner
    ]),
    ("ui/boss_rush_soldier_grid.json", (130, 125), READY + "grid.png", [
        ("ImageView", "strengthen_img", 20, 105, {"fileNameData": READY + "strengthen.png"}),
        ("LabelAtlas", "strengthen_text", 50, 105, DIGITS),
        ("LabelAtlas", "level_txt", 100, 15, DIGITS),
        ("ImageView", "down_img", 16, 16, {"fileNameData": READY + "down.png"}),
        ("Label", "down_value_txt1", 55, 16, LABEL),
        ("Label", "down_value_txt2", 55, 16, LABEL),
        ("ImageView", "war_soldier_tag", 108, 105, {"fileNameData": READY + "war_soldier_tag.png"}),
    ]),
    ("ui/boss_rush_shop_view.json", (1280, 720), SHOP + "base.png", [
        button("return_btn", 1200, 78, SHOP + "return_btn.png"),
        ("ImageView", "ticket_bg", 186, 46, {"fileNameData": SHOP + "ticket_bg.png", "children": [
            ("Label", "ticket_txt1", 30, 0, LABEL), ("Label", "ticket_txt2", 30, 0, LABEL)]}),
        ("ImageView", "bg", 640, 400, {"fileNameData": SHOP + "bg.png", "children": [
            ("Label", "refurbish_txt", -120, 250, LABEL), ("Label", "time_txt", 140, 250, LABEL),
            ("ImageView", "goods_bg", 0, -20, {"fileNameData": SHOP + "goods_bg.png"})]}),
    ]),
    ("ui/boss_rush_rule_panel.json", (900, 500), "boss_rush_rule_panel/panel.png", [
        button("close_btn", 870, 470, "boss_rush_rule_panel/close_btn.png"),
        ("ImageView", "inner_bg", 450, 240, {"fileNameData": "boss_rush_rule_panel/inner_bg.png", "children": [
            ("Label", "rult%d_txt" % n, 0, 210 - 70 * n, LABEL) for n in range(1, 6)]}),
    ]),
    ("ui/street_overlord_mode_view.json", (1280, 720), STREET + "base.png", [
        button("button_close", 1230, 670, STREET + "button_close.png"),
        button("button_reset", 1100, 60, STREET + "button_reset.png"),
        button("button_income", 940, 60, STREET + "button_income.png"),
        button("button_rule", 780, 60, STREET + "button_rule.png"),
        ("Label", "countdown_text", 300, 60, LABEL),
        ("ScrollView", "scroll_view", 40, 120, {"width": 1200, "height": 450, "innerWidth": 1200,
                                                "innerHeight": 450, "direction": 2, "clipAble": True,
                                                "anchorPointX": 0, "anchorPointY": 0}),
    ]),
    ("ui/street_overlord_treasur_chests_view.json", (350, 480), CHESTS + "panel.png", [
        button("pickup_btn", 175, 40, CHESTS + "pickup_btn.png"),
    ]),
    ("ui/street_overlord_treasur_chests_view_item.json", (316, 110), CHESTS + "item.png", [
        ("Label", "nam_txt", 200, 70, LABEL), ("Label", "count_txt", 200, 35, LABEL),
    ]),
    ("ui/select_garrison_general_view.json", (700, 400), GARRISON + "panel.png", [
        button("close_btn", 670, 370, GARRISON + "close_btn.png"),
    ]),
    ("ui/select_garrison_general_view_item.json", (150, 220), GARRISON + "item.png", [
        ("ImageView", "select_image", 75, 110, {"fileNameData": GARRISON + "select.png"}),
        ("ImageView", "icon_image", 75, 150, {"fileNameData": GARRISON + "icon.png"}),
        ("ImageView", "border", 75, 150, {"fileNameData": GARRISON + "border.png"}),
        ("ImageView", "general_type", 25, 200, {"fileNameData": GARRISON + "general_type.png"}),
        ("Label", "level_txt", 75, 75, LABEL), ("Label", "name_txt", 75, 50, LABEL),
        ("Label", "fighting_txt", 75, 25, LABEL),
    ]),
    ("ui/street_overlord_rule_panel.json", (900, 400), "street_overlord_rule_panel/panel.png", [
        # Above the rule's text, which fills the panel but for its margins.
        button("button_close", 870, 376, "street_overlord_rule_panel/button_close.png"),
    ]),
]

ARMATURES = [
    ("Animation/yuanzhengmoshixiaodi/yuanzhengmoshixiaodi.ExportJson", "yuanzhengmoshixiaodi",
     [("renbeizhan", 20, True), ("renzhanling1", 20, True), ("renzhanling2", 20, True)]),
    ("Animation/Nihongdeng_2015_6_8/Nihongdeng_2015_6_8.ExportJson", "Nihongdeng_2015_6_8", [("blink", 20, True)]),
    ("Animation/Dianjikaishi_2015_6_9/Dianjikaishi_2015_6_9.ExportJson", "Dianjikaishi_2015_6_9",
     [("pulse", 20, True)]),
    ("Animation/quantubaoxiang/quantubaoxiang.ExportJson", "quantubaoxiang", [("open", 30, False)]),
]

DRAWN_ARMATURES = [
    ("Animation/honglvjiantou/honglvjiantou.ExportJson", "honglvjiantou",
     [("hongjiantou", 20, True), ("lvjiantou", 20, True)], (48, 48, (250, 250, 250), ("pointer",))),
]

TEXT_KEYS = [
    ("STREET_OVERLORD_MODE_STORE_SMALL", "Small store"), ("STREET_OVERLORD_MODE_STORE_MIDDLE", "Middle store"),
    ("STREET_OVERLORD_MODE_STORE_BIG", "Big store"), ("STREET_OVERLORD_MODE_STORE_HUGE", "Huge store"),
    ("STREET_OVERLORD_FREE_RELOAD_TIPS", "One free reset a day"),
    ("STREET_OVERLORD_RESET_PRIZE_GOLD", "Starting over gives %d gold."),
    ("PLEASE_OPEN_PRE_TREASURE_CHESTS", "Open the chests you have won first"),
    ("RELOAD_STREET_OVERLORD_ARRIVE_LIMIT", "No resets left today. Become a VIP for more?"),
    ("RESET_STREET_OVERLORD_PROMPT", "Open every chest you have won before you reset"),
    ("FREE_RELOAD_STREET_OVERLORD_PROGRESS", "Reset the street for free?"),
    ("MONEY_RELOAD_STREET_OVERLORD_PROGRESS", "Start the street over for %d money?"),
    ("STREET_OVERLORD_CONTENT", "Take the stores of the street one after another. Each store you take leaves a chest:"
                                " open it before you move on. Bigger stores guard bigger prizes. A general who guards"
                                " a store fights nowhere else. The street can be reset once a day for free."),
    ("BOSS_RUSH_TIPS1", "Each fight costs action power"),
    ("BOSSRUSH_DAILY_RESET_COUNT_TIP", "Resets left today: %d"),
    ("BOSSRUSH_RESET_TIP", "Start the boss rush again from the first boss?"),
    ("BOSSRUSH_DAILY_RESET_COUNT_LIMIT", "No resets left today. Up to VIP %d, higher VIP levels reset more."),
    ("BOSSRUSH_DAILY_RESET_VIP_COUNT_LIMIT", "No resets left today"),
    ("BOSSRUSH_PLEASE_GAIN_BOX_AWARD", "Claim the chest first"),
    ("BOSSRUSH_PLEASE_SET_WAR_SOLDIER", "Choose a soldier for the fight"), "REFURBISH_COOLDOWN_TXT",
    ("BOSS_RUSH_BATTLE_RULT1", "1. Beat the bosses one after another: each win opens the next."),
    ("BOSS_RUSH_BATTLE_RULT2", "2. One kind of soldier fights for you: choose it before each fight."),
    ("BOSS_RUSH_BATTLE_RULT3", "3. A chest waits behind every boss: claim it before the next fight."),
    ("BOSS_RUSH_BATTLE_RULT4", "4. Every fight costs action power."),
    ("BOSS_RUSH_BATTLE_RULT5", "5. The rush can be started again once a day; VIP players may start it more often."),
    ("GENERAL_BATTLE_DAILY_LEFT_COUNT", "Battles left today: %d"),
]
