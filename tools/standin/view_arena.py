"""The arena views (Classes/view/arena): the ranking panel, its rows and its player card."""

LABEL = {"text": "", "fontSize": 22, "anchorPointX": 0, "anchorPointY": 0.5}
SMALL_LABEL = {"text": "", "fontSize": 18, "anchorPointX": 0, "anchorPointY": 0.5}
ELITE_RANKS = range(1, 8)
# The ranking card (RankRoleView) in its own points, its origin its lower left: the lower left corners of its
# cells (78 points a side, as RankRoleView places and scales them: the character's, then the four generals' two
# by two), its picture's size and middle (the picture reaches 11 points left of the card, where the left cells
# begin, and ends at the ranking list's right edge), and the portrait (x, y, width, height) within the card.
ROLE_CELLS = [(87, 54), (-5, 100), (183, 100), (-5, 4), (183, 4)]
ROLE_CELL_SIDE, ROLE_SLOT_SIDE = 78, 88
ROLE_CARD_SIZE, ROLE_CARD_AT = (278, 446), (128, 218)
PORTRAIT = (13, 186, 230, 240)
ROLE_GROUND, ROLE_PORTRAIT, ROLE_SLOT = (30, 34, 50), (40, 46, 66), (96, 102, 128)


def role_card():
    """The card's picture, rows top first: its ground, the portrait and a slot under each cell."""
    width, height = ROLE_CARD_SIZE
    left, bottom = ROLE_CARD_AT[0] - width // 2, ROLE_CARD_AT[1] - height // 2
    rows = [[ROLE_GROUND] * width for _ in range(height)]

    def fill(x, y, w, h, colour):  # a box of the card's points
        for row in range(y - bottom, y - bottom + h):
            rows[height - 1 - row][x - left:x - left + w] = [colour] * w

    fill(*PORTRAIT, ROLE_PORTRAIT)
    rim = (ROLE_SLOT_SIDE - ROLE_CELL_SIDE) // 2
    for x, y in ROLE_CELLS:
        fill(x - rim, y - rim, ROLE_SLOT_SIDE, ROLE_SLOT_SIDE, ROLE_SLOT)
    return rows


PIXEL_IMAGES = [("ui/rank_panel/role_card.png", role_card())]

# The ranking panel (NewRankPanel), its rows (RankItem), its card (RankRoleView) and the card's heads
# (CharGeneralCell).
IMAGES = [
    ("ui/rank_panel/panel.png", 1000, 600, (34, 40, 56)),
    ("ui/rank_panel/list_bg.png", 880, 510, (26, 30, 44)),
    ("ui/rank_panel/tab.png", 180, 56, (70, 80, 120)),
    ("ui/rank_panel/tab_focused.png", 180, 56, (150, 120, 50)),
    ("ui/rank_panel/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/rank_panel/item_bg0.png", 565, 70, (48, 54, 74)),
    ("ui/rank_panel/item_bg1.png", 565, 110, (120, 100, 40)),
    ("ui/rank_panel/item_bg2.png", 565, 110, (100, 104, 118)),
    ("ui/rank_panel/item_bg3.png", 565, 110, (110, 74, 50)),
    ("ui/rank_panel/level_font.png", 40, 28, (0, 0, 0), "LV"),
    ("ui/rank_panel/power_font.png", 40, 28, (0, 0, 0), "FP"),

    ("ui/rank_panel/empty_avatar.png", 160, 220, (60, 60, 70), "?"),
    ("ui/rank_panel/add_friend.png", 104, 44, (70, 130, 90)),
    ("ui/rank_panel/cell_bg.png", 142, 142, (54, 58, 70)),
    ("ui/rank_panel/cell_level_bg.png", 120, 30, (20, 20, 24)),
    ("ui/common/number/level_number.png", 210, 28, (250, 230, 120)),
    ("ui/common/number2/power_number.png", 210, 23, (250, 140, 90)),
] + [("ui/ashvane_mode_view/small_rank%d.png" % rank, 32, 32, None, str(rank)) for rank in ELITE_RANKS] + [
    ("ui/ashvane_mode_view/middle_rank%d.png" % rank, 60, 60, None, "R%d" % rank) for rank in ELITE_RANKS]
ATLASES = [("ui/common/number/level_number.png", "0", 21, 28), ("ui/common/number2/power_number.png", "0", 21, 23)]


def tab_button(name, x, caption):
    return ("Button", name, x, 560, {"normalData": "rank_panel/tab.png", "pressedData": "rank_panel/tab.png",
                                     "focusedData": "rank_panel/tab_focused.png", "caption": caption})


def row_widgets(last):
    """A row's widgets; `last` is the place number (rows from 4 on) or the signature (the first three)."""
    return [
        ("Label", "name_text", 90, 0, LABEL),
        ("Label", "zone_txt", 300, 0, SMALL_LABEL),
        ("ImageView", "rank_image", 260, 0, {"fileNameData": "ashvane_mode_view/small_rank1.png"}),
        ("ImageView", "level_font", 420, 0, {"fileNameData": "rank_panel/level_font.png"}),
        ("ImageView", "power_font", 420, 0, {"fileNameData": "rank_panel/power_font.png"}),
        last,
    ]


def shift(widgets, y):
    return [(kind, name, x, y + dy, keys) for kind, name, x, dy, keys in widgets]


def rank_panel(path, tabs, own_place):
    """The ranking panel's layout in one of its forms: its four tabs (name, caption) and own-place label."""
    return (path, (1000, 600), "rank_panel/panel.png", [
        tab_button(name, 150 + 190 * at, caption) for at, (name, caption) in enumerate(tabs)] + [
        ("Button", "close_btn", 965, 565, {"normalData": "rank_panel/button_close.png",
                                           "pressedData": "rank_panel/button_close.png", "caption": "x"}),
        ("Panel", "rank_list_bg", 60, 20, {"width": 880, "height": 510, "anchorPointX": 0, "anchorPointY": 0,
                                           "backGroundImageData": "rank_panel/list_bg.png",
                                           "children": [("Label", own_place, 30, 16, LABEL)]}),
    ])


LAYOUTS = [
    rank_panel("ui/rank_panel.json", [("level_btn", "level"), ("fighting_btn", "power"), ("sport_btn", "arena"),
                                      ("elite_btn", "elite")], "char_rank_text"),
    # The form opened on "ShowRankingPanel".
    rank_panel("ui/rank_plan.json", [("level_btn", "level"), ("fighting_power_btn", "power"),
                                     ("renown_btn", "renown"), ("button_rank_sports", "arena")], "my_rank_txt"),
    ("ui/rank_item.json", (565, 110), None, shift(row_widgets(("Label", "signature_text", 90, -30, SMALL_LABEL)),
                                                  70)),
    ("ui/rank_item_2.json", (565, 70), None, shift(row_widgets(("Label", "level_text", 30, 0, LABEL)), 35)),
    # The card's picture (role_card) under everything: the portrait the avatar stands in (a node of "bg", 45
    # above its middle) and the slots of the five cells; the badge in the portrait's top right.
    ("ui/rank_role_view.json", (230, 440), None, [
        ("ImageView", "bg", ROLE_CARD_AT[0], ROLE_CARD_AT[1], {"fileNameData": "rank_panel/role_card.png",
                                                               "children": [
            ("ImageView", "empty_avatar", 0, PORTRAIT[1] + PORTRAIT[3] // 2 - ROLE_CARD_AT[1],
             {"fileNameData": "rank_panel/empty_avatar.png"})]}),
        ("ImageView", "rank_image", 208, 390, {"fileNameData": "ashvane_mode_view/middle_rank1.png"}),
        # Between the two lower generals' slots, under the character's.
        ("Button", "add_friend_btn", 128, 28, {"normalData": "rank_panel/add_friend.png",
                                               "pressedData": "rank_panel/add_friend.png", "caption": "add friend"}),
    ]),
    # The ground under the pictures CharGeneralCell adds (at z-order 0) and the level it raises over them.
    ("ui/char_general_cell.json", (142, 142), None, [
        ("ImageView", "bg", 71, 71, {"fileNameData": "rank_panel/cell_bg.png", "ZOrder": 0}),
        ("ImageView", "level_bg", 71, 16, {"fileNameData": "rank_panel/cell_level_bg.png"}),
        ("Label", "Level_text", 71, 16, {"text": "", "fontSize": 20}),
    ]),
]

# The rows of the form opened on "ShowRankingPanel" (CRankScrollViewItem): the larger top form of places 1 to 3
# on their place's background with its badge, the common form of the others.
IMAGES += [
    ("ui/rank/no1_bg.png", 565, 110, (150, 118, 36)),
    ("ui/rank/no2_bg.png", 565, 110, (118, 124, 142)),
    ("ui/rank/no3_bg.png", 565, 110, (128, 82, 48)),
    ("ui/rank/common_bg.png", 565, 70, (48, 54, 74)),
] + [("ui/rank/rank_no%d.png" % place, 70, 70, (240, 210, 90), str(place)) for place in range(1, 4)] + [
    ("ui/common/number/LV .png", 40, 28, (0, 0, 0), "LV"),
    ("ui/common/number/fightpower.png", 40, 28, (0, 0, 0), "FP"),
]
LEVEL_ATLAS = {"charMapFileData": "common/number/level_number.png", "itemWidth": 21, "itemHeight": 28,
               "startCharMap": "0", "stringValue": "0"}


def name_line(x, y):
    return ("Panel", "Panel_line1", x, y, {"width": 260, "height": 32, "anchorPointX": 0, "anchorPointY": 0,
                                           "children": [("Label", "charname_txt", 0, 16, LABEL)]})


LAYOUTS += [
    ("ui/rank_top_item.json", (565, 110), None, [
        ("ImageView", "BG", 282, 55, {"fileNameData": "rank/no1_bg.png", "children": [
            ("ImageView", "rank_img", -232, 0, {"fileNameData": "rank/rank_no1.png"}),
            ("Label", "char_show_txt", -172, -24, SMALL_LABEL),
            ("ImageView", "lv_txt", 130, 0, {"fileNameData": "common/number/LV .png"}),
            ("LabelAtlas", "level_txt", 200, 0, LEVEL_ATLAS)]}),
        name_line(110, 62),
    ]),
    ("ui/rank_common_item.json", (565, 70), None, [
        ("Panel", "BG", 0, 0, {"width": 565, "height": 70, "anchorPointX": 0, "anchorPointY": 0,
                               "backGroundImageData": "rank/common_bg.png", "children": [
            ("LabelAtlas", "rank_txt", 45, 35, LEVEL_ATLAS),
            ("ImageView", "lv_txt", 412, 35, {"fileNameData": "common/number/LV .png"}),
            ("LabelAtlas", "level_txt", 482, 35, LEVEL_ATLAS)]}),
        name_line(110, 34),
        ("Label", "Label_signture", 110, 18, SMALL_LABEL),
    ]),
]
TEXT_KEYS = [
    ("PLYER_SIGNTURE_CONTENT_NULL", "No signature yet"),
    ("NON_RANK", "Not ranked"),
    ("MY_RANK", "Your place: %d"),
    ("RANK_SELF_TEXTSHOW", "Your place: %d"),
    ("RANK_SELF_TEXTSHOW_OUTLIMIT", "Beyond the list"),
]


# The arena view (RankSportsView) and its cards (RankSelfInfoView, RankPlayerInfoView).
IMAGES += [
    ("ui/rank_sports_view/panel.png", 1280, 720, (34, 44, 60)),
    ("ui/rank_sports_view/self_bg.png", 300, 520, (44, 54, 74)),
    ("ui/rank_sports_view/box.png", 260, 44, (26, 30, 44)),
    # The own figures' boxes name what they hold, clear of the figure the view prints on each.
    ("ui/rank_sports_view/power_box.png", 260, 44, (26, 30, 44), [("power", 150, 22)]),
    ("ui/rank_sports_view/rank_box.png", 260, 44, (26, 30, 44), [("rank", 8, 22)]),
    ("ui/rank_sports_view/count_box.png", 260, 44, (26, 30, 44), [("left today", 72, 22)]),
    ("ui/rank_sports_view/roles_bg.png", 840, 440, (28, 34, 48)),
    ("ui/rank_sports_view/role_bg.png", 260, 400, (56, 62, 86)),
    ("ui/rank_sports_view/name_bg.png", 230, 60, (30, 30, 40)),
    ("ui/rank_sports_view/button.png", 150, 56, (70, 130, 90)),
    ("ui/rank_sports_view/button_small.png", 56, 44, (200, 160, 60)),
    ("ui/rank_sports_view/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/rank_sports_view/rank_digits.png", 300, 36, (250, 220, 120)),
    ("ui/rank_sports_view/general_panel.png", 462, 155, (20, 24, 34)),
    ("ui/rank_sports_view/general_cell.png", 80, 80, (60, 66, 80)),
    ("ui/rank_sports_view/digits.png", 160, 20, (240, 240, 240)),
]
ATLASES += [("ui/rank_sports_view/rank_digits.png", "0", 30, 36), ("ui/rank_sports_view/digits.png", "0", 16, 20)]


def arena_button(name, x, y, caption, image="rank_sports_view/button.png"):
    return ("Button", name, x, y, {"normalData": image, "pressedData": image, "caption": caption})


def role_card(at):
    return ("ImageView", "role_bg_%d" % at, -280 + 280 * at, 0, {"fileNameData": "rank_sports_view/role_bg.png",
                                                                 "children": [
        ("ImageView", "lv_name_bg", 0, 150, {"fileNameData": "rank_sports_view/name_bg.png", "children": [
            ("Label", "name", -100, 10, LABEL), ("Label", "level", -100, -16, SMALL_LABEL)]}),
        ("ImageView", "rank_bg", 0, -120, {"fileNameData": "rank_sports_view/name_bg.png", "children": [
            ("Label", "rank_label", -100, 0, LABEL)]}),
        arena_button("Button_challenge", 0, -170, "challenge")]})


def general_cell(name, x, y=0):
    return ("ImageView", name, x, y, {"fileNameData": "rank_sports_view/general_cell.png", "children": [
        ("ImageView", "head", 0, 0, {"fileNameData": "rank_sports_view/general_cell.png"}),
        ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png",
                                         "scaleX": 0.55, "scaleY": 0.55}),
        ("ImageView", "star", 0, -30, {"fileNameData": "common/ico2/role_list_star_1.png"}),
        ("LabelAtlas", "level_text", 20, 28, {"charMapFileData": "rank_sports_view/digits.png", "itemWidth": 16,
                                              "itemHeight": 20, "startCharMap": "0", "stringValue": "1"})]})


LAYOUTS += [
    ("ui/rank_battle_view_2.json", (1280, 720), "rank_sports_view/panel.png", [
        ("ImageView", "bg", 220, 380, {"fileNameData": "rank_sports_view/self_bg.png", "children": [
            ("ImageView", "bg_1", 0, 200, {"fileNameData": "rank_sports_view/power_box.png", "children": [
                ("Label", "self_power_text", -100, 0, LABEL)]}),
            ("ImageView", "rank_bg", 0, 130, {"fileNameData": "rank_sports_view/rank_box.png", "children": [
                ("LabelAtlas", "rank_text", 0, 0, {"charMapFileData": "rank_sports_view/rank_digits.png",
                                                   "itemWidth": 30, "itemHeight": 36, "startCharMap": "0",
                                                   "stringValue": "0"})]}),
            ("ImageView", "bg_0", 0, -60, {"fileNameData": "rank_sports_view/box.png", "children": [
                ("ImageView", "bg", 0, 0, {"fileNameData": "rank_sports_view/count_box.png", "children": [
                    ("Label", "text_2", -100, 0, LABEL),
                    arena_button("Button_add_count", 100, 0, "+", "rank_sports_view/button_small.png")]}),
                # Two buttons a row, edge to edge across the own card.
                arena_button("Button_rank", -75, -70, "ranking"),
                arena_button("Button_rule", 75, -70, "rules"),
                arena_button("Button_info", -75, -130, "reports")]}),
            # Below the plate's buttons, on the panel (the plate is one line high).
            ("Label", "Label_time_show", -120, -250, SMALL_LABEL),
            ("ImageView", "bg_2", 570, 0, {"fileNameData": "rank_sports_view/roles_bg.png",
                                           "children": [role_card(at) for at in range(3)]})]}),
        arena_button("Button_94", 1210, 650, "x", "rank_sports_view/button_close.png"),
        arena_button("button_refresh", 1100, 650, "refresh"),
        arena_button("button_change_squad", 940, 650, "line-up"),
        ("ImageView", "loading_bar_base", 640, 110, {"fileNameData": "rank_sports_view/box.png"}),
        ("LoadingBar", "loading_bar", 640, 110, {"percent": 0}),
        ("ImageView", "role_general_bg", 790, 360, {"fileNameData": "rank_sports_view/general_panel.png",
                                                    "children": [("Label", "power_text", -200, 55, SMALL_LABEL)] + [
            general_cell("general_bg_%d" % at, -180 + 90 * at) for at in range(5)]}),
    ] + [general_cell("self_general_bg_%d" % at, 600 + 90 * at, 50) for at in range(5)] + [
        # Kept 50 points above the screen's bottom edge by the view.
        ("Panel", "komoney_view", 215, 50, {"width": 300, "height": 40, "anchorPointX": 0, "anchorPointY": 0,
                                            "children": [("Label", "Label_komoney1", 10, 20, LABEL),
                                                         ("Label", "Label_komoney2", 120, 20, LABEL),
                                                         arena_button("Button_showtips", 260, 20, "?",
                                                                      "rank_sports_view/button_small.png")]}),
        # Kept 50 points above the screen's bottom edge by the view.
        arena_button("Button_goshop", 1155, 50, "shop"),
    ]),
]
TEXT_KEYS += [
    ("RANK_FIGHTING_NUMBER", "Place %d"),
    ("RANK_FIGHT_CAN_TEXT", "You may challenge"),
    ("RANK_SPORTS_FIRST_PLACE", "You are first: no one ranks above you."),
    ("ROBOT_BATTLE_MODE_LIMIT_COUNT", "No challenges left today"),
    ("LACK_RANK_SPORTS_TIMES", "No challenges left today"),
    ("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT", "No more challenges can be bought today."),
]

# The battle reports (RankSportsBattleReportPanel) and their lines (RankSportsBattleReportItem).
IMAGES += [
    ("ui/rank_sports_battle_report/panel.png", 700, 480, (36, 42, 58)),
    ("ui/rank_sports_battle_report/list_bg.png", 640, 380, (24, 28, 40)),
]
LAYOUTS += [
    ("ui/rank_sports_battle_report_panel.json", (700, 480), "rank_sports_battle_report/panel.png", [
        ("Button", "button_close", 670, 450, {"normalData": "rank_panel/button_close.png",
                                              "pressedData": "rank_panel/button_close.png", "caption": "x"}),
        ("ScrollView", "scroll_view", 30, 30, {"width": 640, "height": 380, "innerWidth": 640, "innerHeight": 380,
                                              "anchorPointX": 0, "anchorPointY": 0, "direction": 1,
                                              "backGroundImageData": "rank_sports_battle_report/list_bg.png"}),
    ]),
    ("ui/rank_sports_battle_report_item.json", (640, 44), None, [
        ("Label", "time", 10, 22, SMALL_LABEL),
        ("Label", "name_1", 120, 22, SMALL_LABEL),
        ("Label", "name_2", 310, 22, SMALL_LABEL),
        ("Label", "text_2", 440, 22, SMALL_LABEL),
        ("Label", "rank", 590, 22, SMALL_LABEL),
    ]),
]
TEXT_KEYS += [
    ("TEXT_YOU", "You"),
    ("RANK_PREMOTE_TEXT", "rose to"),
    ("RANK_REDUCE_TEXT", "fell to"),
]

# The arena's rules (RankSportsRulePanel): a static page, its title at its top left of the close button and the
# rules under it, inside the page's margins.
IMAGES += [
    ("ui/rank_sports_rule_panel/panel.png", 600, 400, (50, 60, 80)),
    ("ui/rank_sports_rule_panel/button_close.png", 60, 60, (200, 120, 40)),
]
RULES = ("Challenge a player ranked above you: win and you take their place.\n"
         "Your challenges each day are counted, and a lost one waits out a cool-down.\n"
         "Every day the arena pays its prizes by rank; its points buy goods in the arena shop.")
LAYOUTS += [
    ("ui/rank_sports_rule_panel.json", (600, 400), "rank_sports_rule_panel/panel.png", [
        ("Button", "button_close", 570, 370, {"normalData": "rank_sports_rule_panel/button_close.png",
                                              "pressedData": "rank_sports_rule_panel/button_close.png"}),
        ("Label", "title", 270, 360, {"text": "Arena rules", "fontSize": 28, "areaWidth": 460, "areaHeight": 40,
                                      "hAlignment": 0, "vAlignment": 1}),
        ("Label", "rules", 300, 165, {"text": RULES, "fontSize": 22, "areaWidth": 540, "areaHeight": 290,
                                      "hAlignment": 0, "vAlignment": 0}),
    ]),
]

# The arena shop (CRankSportsShopPanel), its cards (CRankSportsShopGoodsItem) and its score tips.
IMAGES += [
    ("ui/rank_sports_shop/bg.png", 1260, 600, (34, 40, 56)),
    ("ui/rank_sports_shop/list_bg.png", 1250, 470, (26, 30, 44)),
    ("ui/rank_sports_shop/tab.png", 180, 56, (70, 80, 120)),
    ("ui/rank_sports_shop/tab_on.png", 180, 56, (150, 120, 50)),
    ("ui/rank_sports_shop/tips_bg.png", 380, 80, (240, 230, 200)),
    ("ui/common/ico/ko_ico.png", 32, 32, (230, 90, 60), "KO"),
    ("ui/common/image/lock_bg.png", 260, 200, (20, 20, 20)),
]


def shop_tab(name, x, caption):
    return ("Button", name, x, 265, {"normalData": "rank_sports_shop/tab.png", "pressedData": "rank_sports_shop/tab.png",
                                     "disabledData": "rank_sports_shop/tab_on.png", "caption": caption})


def shop_area(name):
    return ("ImageView", name, 0, -30, {"fileNameData": "rank_sports_shop/list_bg.png"})


LAYOUTS += [
    ("ui/rank_sports_shop_panel.json", (1280, 720), None, [
        ("ImageView", "bg", 640, 390, {"fileNameData": "rank_sports_shop/bg.png", "children": [
            shop_area("sports_shop_bg"), shop_area("rank_shop_bg"),
            shop_tab("sports_shop_btn", -520, "sports"), shop_tab("rank_shop_btn", -330, "rank"),
            ("Label", "rank_txt", 200, 265, LABEL)]}),
        ("Label", "refurbish_txt", 640, 50, LABEL),
        ("Label", "time_txt", 820, 50, LABEL),
        # Its price right of its caption.
        ("Button", "refurbish_btn", 1000, 50, {
            "normalData": "rank_sports_view/button.png", "pressedData": "rank_sports_view/button.png",
            "caption": "refresh", "children": [("Label", "refurbish_score_txt", 42, 0, dict(LABEL, anchorPointX=0))]}),
        ("Panel", "komoney_view_0", 215, 30, {"width": 300, "height": 40, "anchorPointX": 0, "anchorPointY": 0,
                                              "children": [("Label", "Label_komoney1", 10, 20, LABEL),
                                                           ("Label", "Label_komoney2", 120, 20, LABEL),
                                                           arena_button("Button_showtips", 260, 20, "?",
                                                                        "rank_sports_view/button_small.png")]}),
        arena_button("return_btn", 1210, 680, "x", "rank_sports_view/button_close.png"),
    ]),
    ("ui/rank_battle_tips.json", (380, 80), None, [
        ("ImageView", "tips", 190, 40, {"fileNameData": "rank_sports_shop/tips_bg.png", "children": [
            ("Label", "tips_text", -170, 0, dict(SMALL_LABEL, colorR=30, colorG=30, colorB=30))]}),
    ]),
]
TEXT_KEYS += [
    ("MY_RANK_INFO", "Your arena place: %d"),
    ("NEED_RANK_LIMIT", "Place %d needed"),
    ("RANK_SPORTS_EXP_TIPS", "Arena points: won in challenges, spent here"),
    ("GOODS_BUY_SUCCEED", "Bought"), ("SHOP_ITEM_NOT_EXIST", "This offer is gone"),
]

# A ranked player's details (RankItemContent), over the ranking panel or the chat.
IMAGES += [
    ("ui/rank_item_content/panel.png", 530, 540, (50, 60, 80)),
    ("ui/rank_item_content/generals_bg.png", 480, 170, (40, 46, 64), ""),
    # The figures' captions, left of the figures the pop-up prints (fighting power above, level below).
    ("ui/rank_item_content/avatar_bg.png", 480, 250, (36, 40, 56), [("power", 200, 215), ("level", 200, 135)]),
    ("ui/rank_item_content/name_bg.png", 220, 70, (70, 60, 40), ""),
    ("ui/rank_item_content/vip.png", 50, 24, (230, 190, 40), "VIP"),
    ("ui/rank_item_content/soldier_bg.png", 120, 40, (60, 70, 60), ""),
    ("ui/rank_item_content/add_friend.png", 180, 56, (60, 150, 80)),
    ("ui/rank_item_content/digits.png", 160, 22, (240, 240, 240)),
]
ATLASES += [("ui/rank_item_content/digits.png", "0", 16, 22)]


def content_figure(name, x, y):
    return ("LabelAtlas", name, x, y, {"charMapFileData": "rank_item_content/digits.png", "itemWidth": 16,
                                       "itemHeight": 22, "startCharMap": "0", "stringValue": "0"})


def content_general(name, x):
    return ("ImageView", name, x, 0, {"fileNameData": "rank_sports_view/general_cell.png", "children": [
        ("ImageView", "head", 0, 0, {"fileNameData": "rank_sports_view/general_cell.png"}),
        ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png",
                                         "scaleX": 0.55, "scaleY": 0.55}),
        content_figure("level_text", 22, -24)]})  # over the feet, clear of the name


LAYOUTS += [
    ("ui/rank_item_content.json", (530, 540), "rank_item_content/panel.png", [
        ("Panel", "whole_bg", 0, 0, {"width": 530, "height": 540, "anchorPointX": 0, "anchorPointY": 0,
                                     "children": [
            ("ImageView", "avatar_bg", 265, 380, {"fileNameData": "rank_item_content/avatar_bg.png", "children": [
                content_figure("AtlasLabel_fight", 120, 90),
                ("ImageView", "Image_vip", 60, 50, {"fileNameData": "rank_item_content/vip.png"}),
                content_figure("AtlasLabel_vip", 110, 50),
                content_figure("AtlasLabel_level", 120, 10),
                ("ImageView", "Image_name_bg", -110, -90, {"fileNameData": "rank_item_content/name_bg.png",
                                                           "children": [
                    ("Label", "Label_name_1", 0, 14, {"text": "", "fontSize": 22}),
                    ("Label", "Label_name_2", 0, -16, {"text": "", "fontSize": 18})]})]}),
            ("ImageView", "general_whole_bg", 265, 170, {"fileNameData": "rank_item_content/generals_bg.png",
                                                          "children": [
                content_general("Image_general_%d" % (n + 1), -200 + 80 * n) for n in range(6)]}),
            ("ImageView", "soldier_bg", 100, 50, {"fileNameData": "rank_item_content/soldier_bg.png", "children": [
                ("Label", "num_label", 0, 0, {"text": "", "fontSize": 20})]}),
            ("Button", "button_add_friend", 400, 50, {"normalData": "rank_item_content/add_friend.png",
                                                      "pressedData": "rank_item_content/add_friend.png",
                                                      "caption": "add friend"})]}),
    ]),
]
TEXT_KEYS += [("PVP_SELLEMENT_ADDFRIEND_TIPS", "Your friend request is on its way")]
