"""The workshop views (Classes/view/workshop): their layouts, images and armatures."""

# The gem synthesis panel's tabs, a gem kind each, in its words.
ATTRIBUTES = [("attack", "Attack"), ("defence", "Defence"), ("walkspeed", "Speed"), ("conscribe", "Conscription"),
              ("crit", "Crit"), ("anticrit", "Anti-crit"), ("hit", "Hit"), ("evade", "Evade")]

# The gem synthesis panel (GemSyntheticPanel) and its gem cell (GemBagCell).
IMAGES = [
    ("ui/gem_synthesis_panel/panel.png", 1000, 560, (46, 52, 70)),
    ("ui/gem_synthesis_panel/list_bg.png", 280, 480, (36, 40, 54), ""),
    ("ui/gem_synthesis_panel/tab.png", 116, 40, (80, 90, 120)),
    ("ui/gem_synthesis_panel/button.png", 150, 56, (170, 120, 50)),
    ("ui/gem_synthesis_panel/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/gem_bag_cell/bg.png", 120, 120, (60, 64, 80), ""),
    ("ui/gem_bag_cell/focus.png", 120, 120, (240, 220, 90), ""),
    ("ui/gem_bag_cell/count_digits.png", 160, 22, (255, 255, 255)),
    ("ui/common/number2/gem_material.png", 96, 96, (90, 100, 130), "material"),
    ("ui/common/number2/gem_preview.png", 96, 96, (120, 100, 60), "?"),
]
ATLASES = [("ui/gem_bag_cell/count_digits.png", "0", 16, 22)]

TAB = {"normalData": "gem_synthesis_panel/tab.png", "pressedData": "gem_synthesis_panel/tab.png"}
BUTTON = {"normalData": "gem_synthesis_panel/button.png", "pressedData": "gem_synthesis_panel/button.png"}
LAYOUTS = [
    ("ui/gem_synthesis_panel.json", (1000, 560), "gem_synthesis_panel/panel.png", [
        ("ListView", "listview", 40, 50, {"width": 240, "height": 440, "direction": 1, "clipAble": True,
                                          "anchorPointX": 0, "anchorPointY": 0, "backGroundImageData":
                                          "gem_synthesis_panel/list_bg.png"}),
    # Two columns of four tabs between the list and the slots (the code places those from x 547 on).
    ] + [("Button", "button_" + name, 348 + 122 * (at % 2), 520 - 50 * (at // 2), dict(TAB, caption=caption))
         for at, (name, caption) in enumerate(ATTRIBUTES)] + [
        ("Button", "button_clear", 520, 60, dict(BUTTON, caption="clear")),
        ("Button", "button_synthetic", 840, 60, dict(BUTTON, caption="synthesise")),
        ("Button", "button_close", 970, 530, {"normalData": "gem_synthesis_panel/button_close.png",
                                              "pressedData": "gem_synthesis_panel/button_close.png"}),
    ]),
    ("ui/gem_bag_cell.json", (120, 120), "gem_bag_cell/bg.png", [
        ("ImageView", "bg", 60, 60, {"fileNameData": "gem_bag_cell/bg.png", "children": [
            ("ImageView", "bg", 0, 0, {"fileNameData": "common/number2/gem_material.png"}),
            ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png"}),
            ("ImageView", "focus", 0, 0, {"fileNameData": "gem_bag_cell/focus.png"})]}),
        ("LabelAtlas", "count", 96, 16, {"charMapFileData": "gem_bag_cell/count_digits.png", "itemWidth": 16,
                                         "itemHeight": 22, "startCharMap": "0", "stringValue": "0"}),
    ]),
]

ARMATURES = [
    ("Animation/Mosaic/Mosaic.ExportJson", "Mosaic", [("play", 20, True)]),
    ("Animation/qianghuachenggong/qianghuachenggong.ExportJson", "qianghuachenggong", [("play", 12, False)]),
]

TEXT_KEYS = [
    ("COMPOSE_GEM_FAILED", "The gems could not be combined"), ("COMPOSE_GEM_LACK_ITEM", "Not enough gems to combine")
]

# The equipment workshop (EquipUpgradeView): its frame of four tabs over one page.
WORKSHOP = "equip_upgrade_view/"
PAGE_TABS = ["strengthen_btn", "upgrade_level_btn", "gem_inlay_btn", "change_fashion_btn"]
TAB_CAPTIONS = ["strengthen", "quality", "gems", "fashion"]
# A picture pair a tab: a button's caption is drawn on its pictures.
IMAGES += [
    ("ui/equip_upgrade_view/panel.png", 1280, 720, (30, 34, 46), ""),
    ("ui/equip_upgrade_view/bg.png", 720, 560, (52, 58, 78), ""),
] + [picture for caption in TAB_CAPTIONS for picture in (
    ("ui/equip_upgrade_view/tab_%s.png" % caption, 150, 44, (90, 100, 136)),
    ("ui/equip_upgrade_view/tab_%s_on.png" % caption, 150, 44, (190, 150, 70)))] + [
    ("ui/common/text_img/cultivate_general_btn.png", 150, 48, (120, 160, 90), "cultivate"),
] + [("ui/common/grid2/equip_quality_%d.png" % quality, 88, 88, (60 + 12 * quality, 120, 200 - 8 * quality), "")
     for quality in range(0, 17)]
LAYOUTS += [
    ("ui/equip_upgrade_view.json", (1280, 720), WORKSHOP + "panel.png", [
        ("ImageView", "bg_image", 545, 30, {"fileNameData": WORKSHOP + "bg.png", "anchorPointX": 0,
                                            "anchorPointY": 0}),
    ] + [("Button", name, 655 + 170 * at, 620, {"normalData": WORKSHOP + "tab_%s.png" % caption,
                                                "pressedData": WORKSHOP + "tab_%s_on.png" % caption,
                                                "disabledData": WORKSHOP + "tab_%s.png" % caption, "caption": caption})
         for at, (name, caption) in enumerate(zip(PAGE_TABS, TAB_CAPTIONS))]),
]

# The strengthening page (EquipStrengthenView) and its cell (EquipStrengthenViewItem).
STRENGTHEN = "equip_strengthen_view/"
CELL_LABEL = {"text": "", "fontSize": 16}
IMAGES += [
    ("ui/equip_strengthen_view/button_all.png", 150, 40, (170, 120, 50)),
    ("ui/equip_strengthen_view/cell.png", 340, 140, (66, 72, 96), ""),
    ("ui/equip_strengthen_view/name_bg.png", 200, 26, (80, 86, 112), ""),
    ("ui/equip_strengthen_view/gold_bg.png", 120, 26, (80, 70, 50), ""),
    ("ui/equip_strengthen_view/icon_bg.png", 88, 88, (30, 34, 44), ""),
    ("ui/equip_strengthen_view/button.png", 110, 28, (170, 120, 50)),
    ("ui/equip_strengthen_view/arrow.png", 16, 14, (120, 220, 120), ">"),
    ("ui/equip_strengthen_view/gold.png", 22, 22, (230, 200, 60), "g"),
]


def attribute_row(row):
    y = 108 - 24 * row
    return [("Label", "attribute_name_text%d" % row, 160, y, CELL_LABEL),
            ("Label", "pre_num_text%d" % row, 230, y, CELL_LABEL),
            ("ImageView", "right_arrow%d" % row, 262, y, {"fileNameData": STRENGTHEN + "arrow.png"}),
            ("Label", "next_num_text%d" % row, 295, y, CELL_LABEL)]


LAYOUTS += [
    ("ui/equip_strengthen_view.json", (700, 560), "", [
        ("Label", "text1", 110, 15, dict(CELL_LABEL, text="All to")),
        ("Label", "text2", 165, 15, CELL_LABEL),
        ("Label", "text3", 215, 15, dict(CELL_LABEL, text="for")),
        ("Label", "text4", 245, 15, dict(CELL_LABEL, anchorPointX=0)),
        ("Label", "text5", 300, 15, dict(CELL_LABEL, text=" gold", anchorPointX=0)),
        ("Label", "level_text1", 220, 15, CELL_LABEL),
        ("Button", "equip_all_btn", 470, 15, {"normalData": STRENGTHEN + "button_all.png",
                                              "pressedData": STRENGTHEN + "button_all.png",
                                              "caption": "strengthen all"}),
    ]),
    ("ui/equip_strengthen_item.json", (340, 140), STRENGTHEN + "cell.png", [
        ("ImageView", "bg", 170, 70, {"fileNameData": STRENGTHEN + "cell.png"}),
        ("ImageView", "cell_bg", 55, 80, {"fileNameData": STRENGTHEN + "icon_bg.png"}),
        ("ImageView", "name_bg", 230, 122, {"fileNameData": STRENGTHEN + "name_bg.png", "children": [
            ("Label", "name_text_0", 1, -1, CELL_LABEL), ("Label", "name_text", 0, 0, CELL_LABEL)]}),
    ] + [widget for row in (1, 2, 3) for widget in attribute_row(row)] + [
        ("ImageView", "gold_bg", 75, 14, {"fileNameData": STRENGTHEN + "gold_bg.png"}),
        ("Label", "expenditure_text", 38, 14, dict(CELL_LABEL, text="cost")),
        ("ImageView", "gold_image", 70, 14, {"fileNameData": STRENGTHEN + "gold.png"}),
        ("Label", "gold_text_0", 106, 13, CELL_LABEL),
        ("Label", "gold_text", 105, 14, CELL_LABEL),
        # Shown in place of the cost once the piece is at the top level.
        ("Label", "full_level_text", 75, 14, dict(CELL_LABEL, visible=False)),
        ("Label", "level_lack_text", 250, 14, CELL_LABEL),
        ("Button", "strengthen_btn", 270, 14, {"normalData": STRENGTHEN + "button.png",
                                               "pressedData": STRENGTHEN + "button.png", "caption": "strengthen"}),
    ]),
]

ARMATURES += [
    ("Animation/qianghuabaojij2/qianghuabaojij2.ExportJson", "qianghuabaojij2", [("play", 12, False)]),
] + [("Animation/%s/%s.ExportJson" % (name, name), name, [("xia", 20, True), ("shang", 20, True)])
     for name in ["lvsezhuangbeizx", "lansezhuangbeizx", "zisezhuangbeizx", "chengsezhuangbeizx",
                  "hongsezhuangbeizx"]]

TEXT_KEYS += [
    ("EQUIP_STRENGTHEN_FULL_LEVEL_PROMPT", "Top level"),
    ("NEED_CHAR_LEVEL", "Needs level %d"),
    ("STRENGTHEN_ALL_GENERAL_EQUIP_FULL_LEVEL", "Every piece is at the top"),
    ("STRENGTHEN_ALL_GENERAL_EQUIP_LACK_LEVEL", "Every piece is at its owner's level"),
    ("STRENGTHEN_EQUIP_GENERAL_LEVEL_LIMIE", "A piece cannot pass its owner's level"),
    ("ATTACT_TEXT", "Attack"), ("DEFENSE_TEXT", "Defence"), ("WALK_SPEED_TEXT", "Speed"),
    ("CONSCRIBE_SPEED_TEXT", "Conscription"), "ATTRIBUTE_CRIT", "ATTRIBUTE_ANTI_CRIT", "ATTRIBUTE_HIT",
    "ATTRIBUTE_DODGE",
]

# The quality upgrade page (EquipUpgradeQualityView) and its goods cell (CountGoodsCell).
QUALITY = "equip_upgrade_quality_view/"
IMAGES += [
    ("ui/equip_upgrade_quality_view/page.png", 680, 520, (44, 50, 66), ""),
    ("ui/equip_upgrade_quality_view/stage.png", 600, 200, (56, 62, 84), ""),
    ("ui/equip_upgrade_quality_view/equip_cell.png", 96, 96, (30, 34, 44), ""),
    ("ui/equip_upgrade_quality_view/attribute.png", 220, 26, (70, 76, 100), ""),
    ("ui/equip_upgrade_quality_view/goods_bg.png", 660, 130, (36, 40, 54), ""),
    ("ui/equip_upgrade_quality_view/goods_slot.png", 104, 104, (50, 54, 70), ""),
    ("ui/equip_upgrade_quality_view/button.png", 150, 44, (170, 120, 50)),
    ("ui/count_goods_cell/bg.png", 104, 104, (30, 34, 44), ""),
    ("ui/count_goods_cell/count_bg.png", 74, 24, (20, 20, 26), ""),
]


def attribute_image(name, x, y):
    return ("ImageView", name, x, y, {"fileNameData": QUALITY + "attribute.png", "children": [
        ("Label", "name_txt", -50, 0, CELL_LABEL), ("Label", "num_txt", 60, 0, CELL_LABEL)]})


QUALITY_BUTTON = {"normalData": QUALITY + "button.png", "pressedData": QUALITY + "button.png",
                  "disabledData": QUALITY + "button.png"}
LAYOUTS += [
    ("ui/equip_upgrade_quality_view.json", (680, 520), QUALITY + "page.png", [
        ("ImageView", "bg_image", 340, 400, {"fileNameData": QUALITY + "stage.png"}),
        ("ImageView", "equip_cell1", 200, 420, {"fileNameData": QUALITY + "equip_cell.png"}),
        ("ImageView", "equip_cell2", 480, 420, {"fileNameData": QUALITY + "equip_cell.png"}),
        attribute_image("pre_attribute_1", 200, 330), attribute_image("pre_attribute_2", 200, 300),
        attribute_image("next_attribute_1", 480, 330), attribute_image("next_attribute_2", 480, 300),
        ("ImageView", "need_goods_bg", 340, 190, {"fileNameData": QUALITY + "goods_bg.png", "children": [
            ("ImageView", "cell%d" % at, -275 + 110 * at, 0, {"fileNameData": QUALITY + "goods_slot.png"})
            for at in range(6)]}),
        ("Label", "need_equip_strengthen_level_text", 340, 90, dict(CELL_LABEL, fontSize=18)),
        ("Button", "immediately_strengthen_btn", 200, 40, dict(QUALITY_BUTTON, caption="strengthen")),
        ("Button", "upgrade_btn", 480, 40, dict(QUALITY_BUTTON, caption="upgrade")),
    ]),
    ("ui/count_goods_cell.json", (110, 110), "count_goods_cell/bg.png", [
        ("ImageView", "cell_bg", 0, 0, {"fileNameData": "count_goods_cell/bg.png", "anchorPointX": 0,
                                        "anchorPointY": 0}),
        ("ImageView", "count_bg", 67, 19, {"fileNameData": "count_goods_cell/count_bg.png"}),
        ("Label", "count_text", 67, 19, dict(CELL_LABEL, text="0/0")),
    ]),
]

ARMATURES += [("Animation/qianghuazb/qianghuazb.ExportJson", "qianghuazb", [("play", 20, True)])]
# The promotion arrows over a slot of the workshop's avatar: a quality step, a strengthening or a gem is due.
ARMATURES += [("Animation/%s/%s.ExportJson" % (name, name), name, [("play", 20, True)])
              for name in ["Kejinjie_2015_6_18", "Keqianghua_2015_6_18", "Kexiangqian_2015_6_18"]]

TEXT_KEYS += [
    ("NEED_STRENGTHEN_LEVEL", "Needs strengthen level %d"),
    ("EQUIP_QUALITY_MAX_PROMPT", "Top quality"),
    ("EQUIP_UPGRADE_QUALITY_LACK_STRENGTHEN_LEVEL", "The piece's strengthen level is too low"),
]

# The gem inlay page (EquipGemInlayView), its holes (EquipGemInlayViewItem), and the pop-up of a hole's
# gems (EquipGemInlayPopView) with its cells (EquipGemInlayPopViewItem).
INLAY = "equip_gem_inlay_view/"
IMAGES += [
    ("ui/equip_gem_inlay_view/page.png", 420, 400, (44, 50, 66), ""),
    ("ui/equip_gem_inlay_view/hole.png", 104, 104, (30, 34, 44), ""),
    ("ui/equip_gem_inlay_view/lock.png", 40, 40, (150, 150, 160), "lock"),
    ("ui/equip_gem_inlay_view/button.png", 150, 44, (170, 120, 50)),
    ("ui/equip_gem_inlay_pop_view/panel.png", 800, 480, (40, 44, 60)),
    ("ui/equip_gem_inlay_pop_view/cell.png", 140, 200, (60, 66, 88), ""),
    ("ui/equip_gem_inlay_pop_view/button.png", 110, 36, (170, 120, 50)),
    ("ui/equip_gem_inlay_pop_view/close.png", 56, 56, (200, 120, 40)),
]
INLAY_BUTTON = {"normalData": INLAY + "button.png", "pressedData": INLAY + "button.png"}
POP_BUTTON = {"normalData": "equip_gem_inlay_pop_view/button.png", "pressedData": "equip_gem_inlay_pop_view/button.png",
              "disabledData": "equip_gem_inlay_pop_view/button.png"}
LAYOUTS += [
    ("ui/equip_gem_inlay_view.json", (420, 400), INLAY + "page.png", [
        ("Button", "synthesis_gem_btn", 500, 60, dict(INLAY_BUTTON, caption="synthesise gems")),
    ]),
    ("ui/equip_gem_inlay_item.json", (150, 150), INLAY + "hole.png", [
        ("ImageView", "cell_bg", 75, 90, {"fileNameData": INLAY + "hole.png"}),
        ("ImageView", "locak_image", 75, 90, {"fileNameData": INLAY + "lock.png"}),
        ("Label", "name_text", 75, 25, CELL_LABEL),
        ("Label", "open_text", 75, 5, CELL_LABEL),
    ]),
    ("ui/equip_gem_inaly_pop_view.json", (800, 480), "equip_gem_inlay_pop_view/panel.png", [
        ("Button", "close_btn", 775, 455, {"normalData": "equip_gem_inlay_pop_view/close.png",
                                           "pressedData": "equip_gem_inlay_pop_view/close.png"}),
    ]),
    ("ui/equip_gem_inaly_pop_item.json", (140, 200), "equip_gem_inlay_pop_view/cell.png", [
        ("ImageView", "cell_bg", 70, 130, {"fileNameData": INLAY + "hole.png"}),
        ("Label", "attribute_num_text", 70, 60, CELL_LABEL),
        ("Button", "inlay_btn", 70, 25, dict(POP_BUTTON, caption="inlay")),
        ("Button", "take_down_btn", 70, 25, dict(POP_BUTTON, caption="take down")),
    ]),
]

ARMATURES += [("Animation/Synthesis1/Synthesis1.ExportJson", "Synthesis1", [("play", 12, False)])]

TEXT_KEYS += [
    ("ATTACK_GEM_HOLE", "Attack hole"), ("DEFENSE_GEM_HOLE", "Defence hole"),
    ("CONSCRIBE_SPEED_GEM_HOLE", "Conscription hole"), ("WALK_SPEED_GEM_HOLE", "Speed hole"),
    ("CRIT_GEM_HOLE", "Crit hole"), ("ANTI_CRIT_GEM_HOLE", "Anti-crit hole"), ("EVADE_GEM_HOLE", "Evade hole"),
    ("HIT_GEM_HOLE", "Hit hole"),
    ("STRENGTHEN_OPEN_GEM_HOLE", "Opens at +%d"),
    ("GOLE_INLAY_CLICK_CAN_INLAY", "Tap to inlay"),
    "ATTRIBUTE_ATTACK", "ATTRIBUTE_DEFENCE", "ATTRIBUTE_WALK_SPEED", "ATTRIBUTE_CONSCRIBE_SPEED",
]

# The suit view (EquipSuitView) and its level item (EquipSuitViewItem).
SUIT = "equip_suit_view/"
IMAGES += [
    ("ui/equip_suit_view/panel.png", 420, 440, (50, 60, 80)),
    ("ui/equip_suit_view/list_bg.png", 380, 340, (36, 42, 58), ""),
    ("ui/equip_suit_view/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/equip_suit_view/item_bg.png", 360, 90, (70, 90, 70), ""),
    ("ui/equip_suit_view/lock_bg.png", 360, 90, (60, 60, 66), ""),
    ("ui/equip_suit_view/tick.png", 32, 32, (90, 220, 90), "v"),
] + [("ui/common/ico2/suit_level_%d.png" % level, 70, 70, (150, 90 + 20 * level, 60), "S%d" % level)
     for level in range(1, 7)]
LAYOUTS += [
    ("ui/equip_suit_view.json", (420, 440), SUIT + "panel.png", [
        ("ImageView", "list_bg", 210, 200, {"fileNameData": SUIT + "list_bg.png"}),
        ("Button", "close_btn", 395, 415, {"normalData": SUIT + "button_close.png",
                                           "pressedData": SUIT + "button_close.png"}),
    ]),
    ("ui/equip_suit_view_item.json", (360, 90), SUIT + "lock_bg.png", [
        ("ImageView", "lock_bg", 180, 45, {"fileNameData": SUIT + "lock_bg.png"}),
        ("ImageView", "bg", 180, 45, {"fileNameData": SUIT + "item_bg.png"}),
        ("ImageView", "level_image", 45, 45, {"fileNameData": "common/ico2/suit_level_1.png"}),
        ("Label", "name_txt", 170, 60, dict(CELL_LABEL, fontSize=18)),
        ("Label", "des_txt", 190, 30, CELL_LABEL),
        ("ImageView", "tick_image", 330, 45, {"fileNameData": SUIT + "tick.png"}),
    ]),
]

TEXT_KEYS += [("EQUIP_SUIT_LEVEL%d_NAME" % level, "Suit level %d" % level) for level in range(1, 7)] + [
    ("EQUIP_SUIT_LEVEL_ADD_ATTRIBUTE", "%s +%d"),
]

# The change-fashion page (EquipUpgradeChangeFashionView) and its fashion cell (RoleFashionBag).
FASHION = "equip_upgrade_change_fashion_view/"
FASHION_CELL = "role_fashion_cell/"
IMAGES += [
    ("ui/equip_upgrade_change_fashion_view/page.png", 440, 400, (44, 50, 66), ""),
    ("ui/equip_upgrade_change_fashion_view/grid_bg.png", 680, 350, (36, 40, 54), ""),
    ("ui/equip_upgrade_change_fashion_view/page_num_bg.png", 120, 40, (30, 34, 44), ""),
    ("ui/equip_upgrade_change_fashion_view/page_btn.png", 50, 40, (90, 100, 136)),
    ("ui/equip_upgrade_change_fashion_view/button.png", 150, 44, (170, 120, 50)),
    ("ui/role_fashion_cell/bg.png", 112, 112, (0, 0, 0, 0), ""),
    ("ui/role_fashion_cell/level_bg.png", 30, 20, (30, 30, 30)),
    ("ui/role_fashion_cell/digits.png", 100, 14, (240, 220, 120)),
]
ATLASES += [("ui/role_fashion_cell/digits.png", "0", 10, 14)]
FASHION_BUTTON = {"normalData": FASHION + "page_btn.png", "pressedData": FASHION + "page_btn.png"}
LAYOUTS += [
    ("ui/equip_upgrade_change_fashion_view.json", (440, 400), FASHION + "page.png", [
        ("ImageView", "bg", 230, 225, {"fileNameData": FASHION + "grid_bg.png"}),
        ("Button", "pre_page_btn", 130, 20, dict(FASHION_BUTTON, caption="<")),
        ("ImageView", "page_num_bg", 230, 20, {"fileNameData": FASHION + "page_num_bg.png"}),
        ("Button", "next_page_btn", 330, 20, dict(FASHION_BUTTON, caption=">")),
        ("Button", "to_choose_btn", 500, 20, {"normalData": FASHION + "button.png",
                                              "pressedData": FASHION + "button.png", "caption": "more fashions"}),
    ]),
    ("ui/role_fashion_cell_1.json", (112, 112), FASHION_CELL + "bg.png", [
        ("ImageView", "bg", 56, 56, {"fileNameData": FASHION_CELL + "bg.png", "children": [
            ("ImageView", "strengthen_level_bg", -40, 38, {"fileNameData": FASHION_CELL + "level_bg.png"}),
            ("LabelAtlas", "strengthen_level_text", -26, 38, {"charMapFileData": FASHION_CELL + "digits.png",
                                                             "itemWidth": 10, "itemHeight": 14,
                                                             "startCharMap": "0", "stringValue": "0"}),
        ] + [("ImageView", "mosaic_level_%d" % n, -36 + 18 * n, -38, {"fileNameData": "common/grid2/round_0.png"})
             for n in range(5)] + [
            ("ImageView", "mosaic_level_0_%d" % n, -36 + 18 * n, -38, {"fileNameData": "common/grid2/round_1.png"})
            for n in range(5)]}),
    ]),
]

# The full-screen animations of a suit level's rise, by colour class (the equipment proxy plays them).
SUIT_RISES = [("lv", ["lv"]), ("lan", ["lan", "lan1"]), ("zi", ["zi", "zi1", "zi2"]),
              ("cheng", ["cheng", "cheng1", "cheng2", "cheng3"]),
              ("hong", ["hong", "hong1", "hong2", "hong3", "hong4", "hong5"])]
ARMATURES += [("Animation/zhuangbeishengjie%s/zhuangbeishengjie%s.ExportJson" % (colour, colour),
               "zhuangbeishengjie" + colour, [(movement, 20, False) for movement in movements])
              for colour, movements in SUIT_RISES]
# The full-screen animation of a quality step that lifts no suit level (the equipment proxy plays its first movement).
ARMATURES += [("Animation/pinzhitisheng/pinzhitisheng.ExportJson", "pinzhitisheng", [("play", 20, False)])]
