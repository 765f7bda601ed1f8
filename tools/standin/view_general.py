"""The general views (Classes/view/general): the generals list and its cards, the role attribute panel, the star
upgrade view and the new general's show.

A child of an image or a button stands where its parent's centre is; a child of a panel at its lower left.
"""

from .view_elite import SEASON_GENERALS

LIST = "role_list_panel/"
CARD = "role_list_item/"
ATTR = "role_attribute_panel/"
STAR = "upgrade_star_view/"
SHOW = "general_activated_panel/"
FATE = "general_fate/"
CARD_INFO = "general_map_info/"
AVATAR = "role_avatar/"

TABS = ["button_all", "button_general_1", "button_general_2", "button_general_3"]
SIDE_TABS = ["detailed_info_button", "skills_up_button", "exclusive_gift_button", "younger_button",
             "pieces_source_button"]
ATTRIBUTES = ["attack", "defence", "walkspeed", "conscribe", "crit", "anticrit", "hit", "evade"]
# The general card's attribute rows, in the order the card fills them.
CARD_ATTRIBUTES = ["attack", "defence", "conscription", "speed", "crit", "anti-crit", "evade", "hit"]

# The glow round the star button while a star can be raised: a frame behind it, 8 px wider on each side.
DRAWN_ARMATURES = [
    ("Animation/shengjianniuguang/shengjianniuguang.ExportJson", "shengjianniuguang", [("glow", 20, True)],
     (176, 72, (255, 230, 120), ("ring",))),
    # The burst over the star view after a confirmed raise: played once.
    ("Animation/xingjitisheng/xingjitisheng.ExportJson", "xingjitisheng", [("burst", 24, False)],
     (160, 160, (255, 220, 90), ("star",))),
    # The burst over the skill tab after a confirmed skill level: played once.
    ("Animation/jinengshengji/jinengshengji.ExportJson", "jinengshengji", [("burst", 24, False)],
     (200, 120, (120, 220, 255), "skill up")),
]

IMAGES = [
    ("ui/" + LIST + "panel.png", 1280, 640, (40, 44, 60)),
] + [("ui/" + LIST + "%s.png" % tab, 150, 52, (150, 120, 70)) for tab in TABS] + [
    ("ui/common/number2/role_activated.png", 400, 36, (60, 120, 80), "OWNED"),
    ("ui/common/number2/role_inactive.png", 400, 36, (120, 80, 60), "NOT OWNED"),
    ("ui/" + CARD + "bg.png", 390, 165, (70, 66, 90)),
    ("ui/" + CARD + "head_bg.png", 120, 120, (100, 96, 120)),
    ("ui/" + CARD + "activation.png", 110, 44, (220, 170, 40), "ACTIVATE"),
    ("ui/" + CARD + "progress_bg.png", 200, 20, (30, 30, 30)),
    ("ui/" + CARD + "progress.png", 196, 16, (80, 200, 90)),
    ("ui/" + CARD + "equip_slot.png", 39, 39, (50, 50, 60)),
    ("ui/" + CARD + "add.png", 12, 12, (240, 240, 240)),
    ("ui/" + CARD + "digits.png", 100, 14, (240, 220, 120)),
    ("ui/" + ATTR + "panel.png", 1280, 720, (36, 40, 52)),
    ("ui/" + ATTR + "entry.png", 240, 90, (70, 66, 90)),
    ("ui/" + ATTR + "selected.png", 250, 96, (230, 200, 90)),
] + [("ui/" + ATTR + "%s.png" % tab, 60, 120, (120, 100, 150)) for tab in SIDE_TABS] + [
    ("ui/" + ATTR + "opt_bg.png", 700, 600, (36, 40, 52)),
    ("ui/leader_attribute_item_2_2/bg.png", 600, 330, (44, 48, 62)),
    ("ui/" + ATTR + "row_bg.png", 260, 34, (75, 80, 100)),
    ("ui/" + ATTR + "star_btn.png", 160, 56, (200, 140, 40), "STARS"),
    ("ui/common/ico2/star_2.png", 22, 22, (250, 210, 60), "*"),
    ("ui/common/ico2/star_3.png", 22, 22, (80, 80, 90), "*"),
    ("ui/" + ATTR + "level_btn.png", 160, 56, (80, 150, 200), "LEVEL"),
    ("ui/" + ATTR + "skill_cell.png", 120, 80, (60, 70, 100)),
    ("ui/" + ATTR + "skill_cell_selected.png", 120, 8, (230, 200, 90)),
    ("ui/" + ATTR + "skill_using.png", 40, 22, (200, 70, 60), "USE"),
    ("ui/" + ATTR + "skill_btn.png", 160, 56, (60, 150, 200), "UPGRADE"),
    ("ui/" + ATTR + "use_skill_btn.png", 160, 56, (200, 90, 60), "TO WAR"),
    ("ui/" + ATTR + "hire_btn.png", 110, 48, (90, 170, 90), "HIRE"),
    ("ui/" + ATTR + "refresh_btn.png", 110, 48, (90, 120, 190), "REFRESH"),
    ("ui/" + ATTR + "innate_row.png", 600, 66, (52, 56, 72)),
    ("ui/" + ATTR + "innate_lock.png", 44, 44, (70, 70, 78), "LOCK"),
    ("ui/" + ATTR + "innate_stars_bg.png", 140, 30, (36, 38, 48)),
    ("ui/" + ATTR + "innate_countdown_bg.png", 180, 30, (36, 48, 40)),
    ("ui/common/text_img/upgrade_equip.png", 160, 56, (150, 90, 200), "EQUIPMENT"),
    ("ui/attribute_item_0_2/bg.png", 600, 170, (44, 48, 62), ""),
    ("ui/leader_attribute_item_0_2/bg.png", 600, 90, (44, 48, 62), ""),
    ("ui/" + ATTR + "cost_slot.png", 80, 80, (60, 66, 84), ""),
    ("ui/" + ATTR + "count_bg.png", 64, 20, (20, 20, 26), ""),
    # The detail list's section headers and the description's ground.
    ("ui/common/number2/aide.png", 200, 30, (110, 90, 60), "AIDES"),
    ("ui/common/number2/fate.png", 200, 30, (110, 90, 60), "FATES"),
    ("ui/common/number2/origin.png", 200, 30, (110, 90, 60), "ORIGIN"),
    ("ui/common/image2/icon_bg.png", 600, 110, (40, 44, 58), ""),
    ("ui/attribute_item_0_2/icon_bg.png", 720, 236, (36, 40, 54), ""),
    ("ui/attribute_item_0_2/page_btn.png", 50, 40, (90, 100, 136)),
    ("ui/" + STAR + "panel.png", 720, 520, (50, 55, 75)),
    ("ui/" + STAR + "star_on.png", 48, 48, (250, 210, 40)),
    ("ui/" + STAR + "star_off.png", 48, 48, (80, 80, 80)),
    ("ui/" + STAR + "goods_bg.png", 390, 116, (90, 90, 110)),
    ("ui/" + STAR + "upgrade_btn.png", 180, 60, (200, 140, 40), "UPGRADE STAR"),
    ("ui/" + STAR + "close_btn.png", 56, 56, (200, 120, 40)),
    ("ui/" + SHOW + "backdrop.png", 1280, 720, (22, 22, 38), ""),
    ("ui/" + SHOW + "close_btn.png", 180, 60, (200, 140, 40), "CONTINUE"),
    ("ui/" + SHOW + "owned.png", 150, 40, (90, 90, 100), "OWNED"),
    ("ui/" + FATE + "panel.png", 290, 105, (44, 48, 62)),
    ("ui/" + FATE + "title_bg.png", 280, 26, (110, 90, 60)),
    ("ui/" + FATE + "bg_2.png", 284, 70, (70, 110, 70)),
    ("ui/" + FATE + "bg_3.png", 284, 70, (80, 80, 86)),
    ("ui/" + FATE + "activate.png", 28, 28, (240, 210, 60)),
    ("ui/" + CARD_INFO + "panel.png", 360, 540, (30, 32, 44)),
    ("ui/" + CARD_INFO + "bg.png", 350, 530, (52, 56, 74)),
    ("ui/" + CARD_INFO + "name_bg.png", 180, 34, (90, 80, 60)),
    ("ui/" + CARD_INFO + "close_btn.png", 56, 56, (200, 120, 40)),
    ("ui/" + CARD_INFO + "item.png", 316, 200, (44, 48, 62), ""),
] + [
    # The attribute card's rows, one a line, each named at its left; the code puts the value alone in its label.
    ("ui/" + CARD_INFO + "text_bg_%d.png" % n, 300, 22, (70, 74, 96), [(words, 8, 11)])
    for n, words in enumerate(CARD_ATTRIBUTES)] + [
    ("ui/" + AVATAR + "bg.png", 400, 540, (40, 42, 58)),
    ("ui/" + AVATAR + "power_bg.png", 220, 34, (90, 70, 40)),
    ("ui/" + AVATAR + "name_bg.png", 220, 34, (60, 70, 90)),
    ("ui/" + AVATAR + "suit_btn.png", 64, 64, (120, 90, 160)),
    ("ui/" + AVATAR + "slot_bg.png", 96, 96, (64, 64, 76)),
    ("ui/" + AVATAR + "focus.png", 100, 100, (250, 240, 120)),
    ("ui/" + AVATAR + "level_bg.png", 30, 18, (30, 30, 30)),
    ("ui/common/grid2/round_0.png", 14, 14, (70, 70, 70)),
    ("ui/common/grid2/round_1.png", 14, 14, (200, 200, 220)),
    # The quality frames and suit levels are the workshop's (view_workshop.py).
    ("ui/common/number2/general_map_info_skill.png", 120, 24, (60, 120, 170), "SKILL"),
    ("ui/common/number2/general_map_info_id.png", 120, 24, (150, 110, 60), "IDENTITY"),
]

LABEL = {"text": "", "fontSize": 20}
SMALL = {"text": "", "fontSize": 16}
DIGITS = {"charMapFileData": CARD + "digits.png", "itemWidth": 10, "itemHeight": 14, "startCharMap": "0",
          "stringValue": "0"}


def equip_slot(n):
    # Six in a row along the card's foot, right of the head.
    return ("ImageView", "equip_%d" % n, -30 + 41 * n, -50, {"fileNameData": CARD + "equip_slot.png", "children": [
        ("ImageView", "equip_bg", 0, 0, {"fileNameData": CARD + "equip_slot.png"}),
        ("ImageView", "equip_grid", 0, 0, {"fileNameData": "common/grid2/quality0_grid_border_big.png"}),
        ("ImageView", "add", 0, -12, {"fileNameData": CARD + "add.png"}),
        ("LabelAtlas", "number", 11, -12, DIGITS)]})


def attribute_row(at, name):
    return ("ImageView", name + "_bg", 150 + 300 * (at % 2), 360 - 36 * (at // 2), {
        "fileNameData": ATTR + "row_bg.png", "children": [("Label", "value_txt", 10, 0, LABEL)]})


# The skill tab's rows from the top: the texts, the costs, the cells, the buttons; none over another.
SKILL_TEXTS_Y, SKILL_COSTS_Y, SKILL_CELLS_Y = (356, 330, 304), 240, 150
# The quality frames (142 points) drawn round the cost slots' icons (80 points).
COST_FRAME_SCALE = 80 / 142


def skill_cell(n):
    """One of the skill tab's four cells: a skill's name and level, the war skill's mark, the selection's bar."""
    return ("ImageView", "skill_cell_%d" % n, 90 + 140 * (n - 1), SKILL_CELLS_Y, {"fileNameData": ATTR + "skill_cell.png",
                                                                        "touchAble": True, "children": [
        ("ImageView", "selected_img", 0, -36, {"fileNameData": ATTR + "skill_cell_selected.png"}),
        ("Label", "name", 0, 14, SMALL), ("Label", "level", 0, -16, SMALL),
        ("ImageView", "using", 40, 28, {"fileNameData": ATTR + "skill_using.png"})]})


def cost_slot(n, x):
    """One of the three costs of a skill's next level: its goods' icon in a quality frame, held/needed below."""
    return ("ImageView", "skill_%d" % n, x, SKILL_COSTS_Y, {"fileNameData": ATTR + "cost_slot.png", "children": [
        ("ImageView", "skill_bg", 0, 0, {"fileNameData": ATTR + "cost_slot.png", "touchAble": True}),
        ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality0_grid_border_big.png",
                                        "scaleX": COST_FRAME_SCALE, "scaleY": COST_FRAME_SCALE}),
        ("ImageView", "count_bg", 0, -32, {"fileNameData": ATTR + "count_bg.png", "children": [
            ("Label", "count", 0, 0, SMALL)]})]})


def info(child):
    """A widget of the option panel's information area, placed from the area's centre."""
    classname, name, x, y, own = child
    return (classname, name, 310 + x, 300 + y, own)


def page(name, children):
    """A side tab's page: from the option panel's lower left up to below its head."""
    return ("Panel", name, -300, -280, {"width": 600, "height": 380, "anchorPointX": 0, "anchorPointY": 0,
                                        "children": children})


def star_row(at, name):
    return ("ImageView", name + "_item", 190 + 340 * (at % 2), 360 - 40 * (at // 2), {
        "fileNameData": ATTR + "row_bg.png", "children": [
            ("Label", "title_text", -125, 0, dict(SMALL, anchorPointX=0)), ("Label", "attribute_cur_num", 20, 0, SMALL),
            ("Label", "attribute_change_num", 90, 0, SMALL)]})


LAYOUTS = [
    ("ui/role_list_panel.json", (1280, 640), LIST + "panel.png", [
        ("Button", TABS[0], 180, 600, {"normalData": LIST + TABS[0] + ".png", "caption": "ALL"}),
        ("Button", TABS[1], 340, 600, {"normalData": LIST + TABS[1] + ".png", "caption": "ATTACK"}),
        ("Button", TABS[2], 500, 600, {"normalData": LIST + TABS[2] + ".png", "caption": "DEFENCE"}),
        ("Button", TABS[3], 660, 600, {"normalData": LIST + TABS[3] + ".png", "caption": "ASSIST"}),
        ("ListView", "general_list", 20, 20, {"width": 1240, "height": 550, "direction": 1, "clipAble": True,
                                              "gravity": 2, "itemMargin": 4, "anchorPointX": 0,
                                              "anchorPointY": 0}),
    ]),
    ("ui/role_list_item.json", (400, 175), CARD + "bg.png", [
        ("ImageView", "bg", 200, 87, {"fileNameData": CARD + "bg.png", "children": [
            ("ImageView", "role_head", -120, 10, {"fileNameData": CARD + "head_bg.png"}),
            ("ImageView", "role_quality_grid", -120, 10, {"fileNameData": "common/grid2/quality0_grid_border_big.png"}),
            ("ImageView", "role_ico_img", -170, 60, {"fileNameData": "common/ico2/general_1_ico.png"}),
            ("ImageView", "role_star", -120, -62, {"fileNameData": "common/ico2/role_list_star_1.png"}),
            ("ImageView", "battle", -60, 60, {"fileNameData": "common/number2/role_list_battle.png"}),
            ("Label", "role_name", 60, 55, LABEL),
            ("Label", "level_text", 60, 20, LABEL),
            ("ImageView", "progress_bg", 80, -15, {"fileNameData": CARD + "progress_bg.png", "children": [
                ("LoadingBar", "progress", 0, 0, {"textureData": CARD + "progress.png", "percent": 0})]}),
            ("ImageView", "role_activation_bg", 110, -55, {"fileNameData": CARD + "activation.png"}),
        ] + [equip_slot(n) for n in range(6)]}),
    ]),
    # The column of the leader and the generals (GeneralListItem) stands at (20, 40), made in code.
    ("ui/role_attribute_panel.json", (1280, 720), ATTR + "panel.png", []),
    ("ui/role_attribute_opt_panel.json", (700, 600), ATTR + "opt_bg.png", [info(child) for child in [
            ("ImageView", "head_img", -200, 190, {"fileNameData": CARD + "head_bg.png"}),
            ("ImageView", "quality_img", -200, 190, {"fileNameData": "common/grid2/quality0_grid_border_big.png"}),
            ("Panel", "start_bg", -260, 103, {"width": 120, "height": 24, "anchorPointX": 0, "anchorPointY": 0,
                                              "children": [
                ("ImageView", "star_%d" % n, 12 + 24 * n, 12, {"fileNameData": "common/ico2/star_3.png"})
                for n in range(5)]}),
            ("Label", "name_txt", 40, 230, LABEL),
            ("Label", "level_txt", 40, 190, LABEL),
            ("Label", "power_txt", 40, 150, LABEL),
            page("detail_page", []),
            page("skill_page", []),
            page("innate_page", []),
            page("soldier_page", []),
            page("pieces_page", [("Label", "pieces_txt", 300, 355, LABEL)]),
        ]] + [
        ("Button", SIDE_TABS[0], 660, 520, {"normalData": ATTR + SIDE_TABS[0] + ".png", "caption": "INFO"}),
        ("Button", SIDE_TABS[1], 660, 390, {"normalData": ATTR + SIDE_TABS[1] + ".png", "caption": "SKILL"}),
        ("Button", SIDE_TABS[2], 660, 260, {"normalData": ATTR + SIDE_TABS[2] + ".png", "caption": "INNATE"}),
        ("Button", SIDE_TABS[3], 660, 130, {"normalData": ATTR + SIDE_TABS[3] + ".png", "caption": "SOLDIER"}),
        ("Button", SIDE_TABS[4], 660, 130, {"normalData": ATTR + SIDE_TABS[4] + ".png", "caption": "PIECES"}),
    ]),
    # The option panel's tab items, each the size of the page that holds it: the detail (the attributes, the
    # list of the owner's rows and the star and level buttons), the skills (the cells, the selected skill's
    # texts, the three costs of its next level and the buttons) and the innate abilities.
    ("ui/attribute_detailed_info_item.json", (600, 380), "", [attribute_row(at, name) for at, name in
                                                              enumerate(ATTRIBUTES)] + [
        ("ListView", "detail_list", 0, 62, {"width": 600, "height": 170, "direction": 1, "clipAble": True,
                                              "itemMargin": 5, "gravity": 2, "anchorPointX": 0,
                                              "anchorPointY": 0, "touchAble": True}),
        ("Button", "button_upgrade_star", 300, 30, {"normalData": ATTR + "star_btn.png"}),
        ("Button", "button_upgrade_level", 480, 30, {"normalData": ATTR + "level_btn.png"})]),
    ("ui/attribute_update_skill_item.json", (600, 380), "", [
        ("Label", "skill_name_txt", 300, SKILL_TEXTS_Y[0], LABEL),
        ("Label", "skill_level_txt", 300, SKILL_TEXTS_Y[1], SMALL),
        ("Label", "next_skill_txt", 300, SKILL_TEXTS_Y[2], SMALL),
        ("Label", "skill_level", 300, SKILL_COSTS_Y, {"text": "Top level", "fontSize": 20})] + [
        skill_cell(n) for n in range(1, 5)] + [cost_slot(n, x) for n, x in ((4, 150), (5, 300), (6, 450))] + [
        ("Button", "button_upgrade_skill", 200, 40, {"normalData": ATTR + "skill_btn.png"}),
        ("Button", "button_use_skill", 400, 40, {"normalData": ATTR + "use_skill_btn.png"}),
        ("Label", "skill_open_level_txt", 400, 90, SMALL)]),
    # The innate tab: its rows' list, and a row (an ability's name and description, the stars it needs or
    # its hire's countdown, the lock of one neither active nor hired, the hire and refresh buttons).
    ("ui/character_innate_ability.json", (600, 380), "", [
        ("ListView", "innate_list", 0, 0, {"width": 600, "height": 380, "direction": 1, "clipAble": True,
                                           "itemMargin": 10, "anchorPointX": 0, "anchorPointY": 0,
                                           "touchAble": True})]),
    ("ui/character_innate_ability_item.json", (600, 66), ATTR + "innate_row.png", [
        ("ImageView", "no_activated_bg", 30, 33, {"fileNameData": ATTR + "innate_lock.png"}),
        ("Label", "name_text", 170, 46, LABEL),
        ("Label", "des_text", 170, 18, SMALL),
        ("ImageView", "star_bg", 380, 33, {"fileNameData": ATTR + "innate_stars_bg.png", "children": [
            ("ImageView", "star_%d" % n, 26 * (n - 3), 0, {"fileNameData": "common/ico2/star_2.png"})
            for n in range(1, 6)]}),
        ("ImageView", "count_down_bg", 380, 33, {"fileNameData": ATTR + "innate_countdown_bg.png", "children": [
            ("Label", "count_down_text", 0, 0, SMALL)]}),
        ("Button", "hire_btn", 530, 33, {"normalData": ATTR + "hire_btn.png"}),
        ("Button", "refresh_btn", 530, 33, {"normalData": ATTR + "refresh_btn.png"})]),
    # A general's first row of the detail list: its profession's title, name and ability beside its icon.
    ("ui/leader_attribute_item_0_2.json", (600, 90), "leader_attribute_item_0_2/bg.png", [
        ("ImageView", "skill_bg", 300, 45, {"fileNameData": "leader_attribute_item_0_2/bg.png", "children": [
            ("ImageView", "bg", -260, 0, {"fileNameData": "common/ico2/general_1_ico.png"}),
            ("Label", "skill_text_0", -150, 22, SMALL), ("Label", "skill_text_1", -20, 22, LABEL),
            ("Label", "skill_text_2", 40, -20, SMALL)]})]),
    # The leader's fashions on the detail page, as tall as the detail list: a grid of 2 by 6 cells of 112,
    # shrunk, the page numbers below it (placed in code).
    ("ui/attribute_item_0_2.json", (600, 170), "attribute_item_0_2/bg.png", [
        ("ImageView", "icon_bg", 300, 96, {"fileNameData": "attribute_item_0_2/icon_bg.png", "scaleX": 0.62,
                                           "scaleY": 0.62}),
        ("Button", "left_button", 30, 96, {"normalData": "attribute_item_0_2/page_btn.png", "caption": "<"}),
        ("Button", "right_button", 570, 96, {"normalData": "attribute_item_0_2/page_btn.png", "caption": ">"}),
    ]),
    # The pieces tab's sources, a row each (the rows' layout is the material acquisition view's).
    ("ui/leader_attribute_item_2_2.json", (600, 330), "leader_attribute_item_2_2/bg.png", [
        ("ListView", "listview", 0, 0, {"width": 602, "height": 330, "direction": 1, "clipAble": True,
                                        "anchorPointX": 0, "anchorPointY": 0}),
    ]),
    ("ui/role_attribute_entry.json", (250, 96), ATTR + "entry.png", [
        ("ImageView", "selected_img", 125, 48, {"fileNameData": ATTR + "selected.png"}),
        ("ImageView", "entry_bg", 125, 48, {"fileNameData": ATTR + "entry.png"}),
        ("ImageView", "head_img", 50, 48, {"fileNameData": "common/grid2/head_grid.png"}),
        ("Label", "name_txt", 170, 60, SMALL),
        ("Label", "level_txt", 170, 30, SMALL),
    ]),
    ("ui/upgrade_star_view.json", (720, 520), STAR + "panel.png", [
        ("Panel", "star_bg", 200, 440, {"width": 320, "height": 56, "children": [
            ("ImageView", "star_%d" % n, 32 + 64 * (n - 1), 28, {"fileNameData": STAR + "star_off.png", "children": [
                ("ImageView", "light_star", 0, 0, {"fileNameData": STAR + "star_on.png"})]})
            for n in range(1, 6)]}),
    ] + [star_row(at, name) for at, name in enumerate(ATTRIBUTES)] + [
        # The next star's goods cells, placed in code on the backing's centre.
        ("ImageView", "goods_bg", 215, 110, {"fileNameData": STAR + "goods_bg.png"}),
        # Right of the goods.
        ("Label", "innate_info_text", 565, 160, SMALL),
        ("Label", "full_level_text", 565, 110, {"text": "", "fontSize": 20}),
        ("Button", "button_upgrade_star", 565, 55, {"normalData": STAR + "upgrade_btn.png"}),
        ("Button", "button_close", 690, 490, {"normalData": STAR + "close_btn.png"}),
    ]),
    ("ui/general_fate_panel.json", (290, 105), FATE + "panel.png", [
        ("ImageView", "title_bg", 145, 88, {"fileNameData": FATE + "title_bg.png", "children": [
            ("Label", "title", 0, 0, SMALL)]}),
        ("ImageView", "bg_1", 145, 38, {"fileNameData": FATE + "bg_3.png", "children": [
            ("Label", "text_1", -80, 20, SMALL),
            ("Label", "text_2", 0, -12, {"text": "", "fontSize": 14}),
            ("ImageView", "activate", 120, 20, {"fileNameData": FATE + "activate.png"})]}),
    ]),
    ("ui/genreral_map_info_panel.json", (360, 540), CARD_INFO + "panel.png", [
        ("ImageView", "bg_0", 180, 270, {"fileNameData": CARD_INFO + "bg.png", "children": [
            ("ImageView", "head_bg", -100, 190, {"fileNameData": CARD + "head_bg.png", "children": [
                ("ImageView", "head", 0, 0, {"fileNameData": CARD + "head_bg.png"}),
                ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality0_grid_border_big.png"})]}),
            ("ImageView", "name_bg", 60, 220, {"fileNameData": CARD_INFO + "name_bg.png", "children": [
                ("Label", "name", 0, 0, LABEL)]}),
            ("ImageView", "type", 10, 170, {"fileNameData": "common/ico2/general_1_ico.png"}),
            ("Label", "type_label", 90, 170, SMALL),
            ("Button", "button_close", 150, 240, {"normalData": CARD_INFO + "close_btn.png"}),
            ("ListView", "listview", -160, -255, {"width": 320, "height": 370, "direction": 1, "clipAble": True,
                                                  "itemMargin": 6, "anchorPointX": 0, "anchorPointY": 0}),
        ]}),
    ]),
    # No ground: the entry takes its text's height, which a picture of its own would overrun onto the next.
    ("ui/general_map_skill_item.json", (316, 100), None, [
        ("ImageView", "bg", 70, 80, {"fileNameData": "common/number2/general_map_info_skill.png"}),
        ("Label", "name", 13, 60, {"text": "", "fontSize": 16, "colorR": 250, "colorG": 220, "colorB": 120,
                                   "anchorPointX": 0, "anchorPointY": 1}),
        ("Label", "skill", 13, 60, {"text": "", "fontSize": 16, "anchorPointX": 0, "anchorPointY": 1}),
    ]),
    ("ui/general_map_attribute_item.json", (316, 200), CARD_INFO + "item.png", [
        ("ImageView", "text_bg_%d" % n, 158, 187 - 25 * n, {
            "fileNameData": CARD_INFO + "text_bg_%d.png" % n, "children": [("Label", "text_1", 100, 0, SMALL)]})
        for n in range(len(CARD_ATTRIBUTES))]),
    ("ui/role_attribute_item_2_2.json", (400, 540), AVATAR + "bg.png", [
        ("ImageView", "bg", 200, 270, {"fileNameData": AVATAR + "bg.png", "children": [
            ("ImageView", "power_bg_0", 0, 245, {"fileNameData": AVATAR + "power_bg.png", "children": [
                ("LabelAtlas", "power_text", 0, 0, DIGITS)]}),
            ("ImageView", "name_bg", 0, -250, {"fileNameData": AVATAR + "name_bg.png", "children": [
                ("Label", "role_name", 0, 0, LABEL)]}),
            ("Button", "suit_btn", 0, 150, {"normalData": AVATAR + "suit_btn.png", "children": [
                ("ImageView", "suit_level", 0, 0, {"fileNameData": "common/ico2/suit_level_1.png"})]}),
        ]}),
    ]),
    ("ui/role_attribute_item_0_2.json", (100, 100), AVATAR + "slot_bg.png", [
        ("ImageView", "bg", 50, 50, {"fileNameData": AVATAR + "slot_bg.png", "children": [
            ("ImageView", "level_grid", 0, 0, {"fileNameData": "common/grid2/equip_quality_0.png"}),
            ("ImageView", "items", 0, 0, {"fileNameData": AVATAR + "slot_bg.png"}),
            ("ImageView", "focus", 0, 0, {"fileNameData": AVATAR + "focus.png"}),
            ("ImageView", "strengthen_level_bg", -38, 36, {"fileNameData": AVATAR + "level_bg.png"}),
            ("LabelAtlas", "strengthen_level_text", -24, 36, DIGITS),
        ] + [("ImageView", "mosaic_level_%d" % n, -36 + 18 * n, -38, {"fileNameData": "common/grid2/round_0.png"})
             for n in range(5)] + [
            ("ImageView", "mosaic_level_0_%d" % n, -36 + 18 * n, -38, {"fileNameData": "common/grid2/round_1.png"})
            for n in range(5)]}),
    ]),
    ("ui/general_activated_panel_bg.json", (1280, 720), SHOW + "backdrop.png", []),
    # The large image comes in at (680, 384) and the card at (880, 140), lower left.
    ("ui/general_activated_panel.json", (1280, 720), None, [
        ("Label", "name_text", 680, 130, {"text": "", "fontSize": 32}),
        ("ImageView", "have_general_image", 680, 640, {"fileNameData": SHOW + "owned.png"}),
        ("Button", "exit_btn", 680, 60, {"normalData": SHOW + "close_btn.png"}),
    ]),
]

TEXT_KEYS = [
    ("ROLE_LEVEL", "LV.%d"),
    ("ROLE_PIECES", "%d/%d"),
    ("ROLE_POWER", "Power %d"),
    ("ROLE_SKILL_LEVEL", "Skill level %d"),
    ("ROLE_SKILL_CELL_LEVEL", "LV.%d"),
    ("NEXT_SKILL_DES", "Next level: %s"),
    ("GENERAL_PROFESSIONAL", "Profession"),
    ("GENERAL_PROFESSIONAL_1", "Attacker"), ("GENERAL_PROFESSIONAL_2", "Defender"), ("GENERAL_PROFESSIONAL_3", "Helper"),
    ("GENERAL_ABILITY_1", "Strikes hard at the enemy's cities"),
    ("GENERAL_ABILITY_2", "Holds cities against attack"),
    ("GENERAL_ABILITY_3", "Speeds the troops around it"),
    ("CHARACTER_INNATE_ABILITY_ITEM_HIRE", "Hire this innate ability for a day for %d money?"),
    ("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", "%d h %02d min left"),
    ("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_SECONDS_TIME", "%d min %02d s left"),
    ("HIRE_INNATE_ABILITY_LACK_MONEY", "Not enough money to hire"),
    ("ROLE_PIECES_HELD", "Pieces held: %d"),
    ("PIECES_ITEM_CHAPTER", "Chapter %d"),
    ("PIECES_ITEM_SECTION", "Section %d"),
    ("ROLE_ATTRIBUTE", "%s %d"),
    ("UPGRADE_STAR_FULL_LEVEL", "Top star reached"),
    ("ACTIVATE_INNATE_ABILITY", "Opens: "),
    ("CAN_NOT_ACTIVATED_INNATE_ABILITY", "No innate ability opens with the next star."),
    ("ROLE_STAR_INC", "+%d"),
    ("GENERAL_FATE_TEXT_1", "Attack +%d"), ("GENERAL_FATE_TEXT_2", "Defence +%d"),
    ("GENERAL_FATE_TEXT_3", "Conscription +%d"), ("GENERAL_FATE_TEXT_4", "Speed +%d"),
    ("GENERAL_FATE_TEXT_5", "Crit +%d"), ("GENERAL_FATE_TEXT_6", "Anti-crit +%d"),
    ("GENERAL_FATE_TEXT_7", "Evade +%d"), ("GENERAL_FATE_TEXT_8", "Hit +%d"),
    ("AIDE_TEXT2_1", "No aide"), ("AIDE_TEXT2_2", "Aide: %s"), ("AIDE_TEXT2_3", "Best: %s"),
    ("AIDE_TEXT2_4", "Aide of %s"), ("AIDE_TEXT2_5", "Recommended"), ("AIDE_TEXT2_6", "%s serves %s"),
    ("AIDE_TEXT2_7", "An aide takes no aides"), ("AIDE_RATE_TEMP", "%d%%"),
    ("SET_AIDE_FAILD", "The aide could not be appointed"),
    ("AIDE_TEXT_1", "Attack"), ("AIDE_TEXT_2", "Defence"), ("AIDE_TEXT_3", "Conscription"), ("AIDE_TEXT_4", "Speed"),
    ("AIDE_TEXT_5", "Crit"), ("AIDE_TEXT_6", "Anti-crit"), ("AIDE_TEXT_7", "Evade"), ("AIDE_TEXT_8", "Hit"),
    ("GENERAL_TYPE_1", "Attacker"), ("GENERAL_TYPE_2", "Defender"), ("GENERAL_TYPE_3", "Helper"),
    ("GENERAL_TYPE_4", "Archer"), ("GENERAL_TYPE_5", "Rider"),
    ("PUNCTUATION_0", "[%s] "),
    ("ATTACT_TEXT", "Attack"), ("DEFENSE_TEXT", "Defence"), ("CONSCRIBE_SPEED_TEXT", "Conscription"),
    ("WALK_SPEED_TEXT", "Speed"),
    ("UPGRADE_SKILL_LACK_GOLD", "Not enough gold"),
    ("CHARACTER_SKILL_OPEN_LEVEL", "Opens at level %d"),
    ("SET_WAR_SKILL_NOT_EXIST", "The leader has no such skill"),
    ("SET_WAR_SKILL_FAILED", "The skill could not go to war"),
    ("NEED_GENERAL_LEVEL", "Needs general level %d"),
    ("NEED_PLAYER_LEVEL", "Needs level %d"),
    ("LACK_NEED_ITEM_FAILED", "Not enough goods"),
    ("UPGRADE_STAR_FAILED", "The star could not be raised"),
    ("ACTIVATION_GENERAL_FAILED", "The general could not be activated"),
    ("UPGRADE_SKILL_FAILED", "The skill could not be raised"),
    ("HIRE_INNATE_ABILITY_FAILED", "The innate ability could not be hired"),
    ("CHARACTER_INNATE_ABILITY_ITEM_REFRESH", "Refresh this innate ability for %d money?"),
    ("MONEY_IS_LACK", "Not enough money"),
    ("REFURBISH_INNATE_ABILITY_FAILED", "The innate ability could not be refreshed"),
    ("REFURBISH_INNATE_ABILITY_LACK_MONEY", "Not enough money to refresh"),
]


def _piece(template_id, name):
    """A general's piece: goods of the pieces' second type, as the shipped first piece."""
    return {"TemplateId": template_id, "Name": name, "Quality": 1, "SecondTypeId": 5010, "Description": name + ".",
            "Resource": "Goods_502001", "BuyLimitType": 0, "BuyLimitTimes": 0, "NeedSex": 0,
            "NeedCharacterLevel": 1, "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 99, "BindType": 0,
            "Level": 1, "ThirdType": 0, "Attack": 0, "Defence": 0, "WalkSpeed": 0, "Conscribe": 0, "Crit": 0,
            "AntiCrit": 0, "Hit": 0, "Evade": 0, "Data": "", "Property1": 0, "Property2": 0, "Property3": 0,
            "Property4": 0, "Property5": 0, "Property6": 0, "Property7": 0, "Property8": 0, "DefaultValidDays": 0,
            "BuyGoodsValidDaysLimit": 4, "GoldPrice": 0, "GoldPriceAgio": 0, "MoneyPrice": 0, "MoneyPriceAgio": 0,
            "VoucherPrice": 0, "VoucherPriceAgio": 0, "RenewType": 0, "SaleType": 0, "IsNew": 0, "IsHot": 0,
            "Sort": template_id, "From": []}


def _innate(innate_id, name, star, attack):
    """An innate ability of the attack kind, as the shipped ones."""
    row = {"InnateAbilityId": innate_id, "Name": name, "Description": "Attack +%d" % attack, "StarLevel": star, "CityType": 0,
           "SkillStateId": 0, "FightingPower": 2 * attack}
    for kind in ("Attack", "Defence", "WalkSpeed", "Conscribe", "Crit", "AntiCrit", "Hit", "Evade"):
        row[kind + "Inc"] = attack if kind == "Attack" else 0
        row[kind + "IncRate"] = 0
    return row


# The leader's (template 1's) two aide positions, opening at the character's levels 10 and 20.
_LEADER_AIDES = {"GeneralId": 1}
for _pos, (_recommended, _kind) in enumerate(((1002, 1), (1003, 2), (0, 0), (0, 0), (0, 0)), 1):
    _LEADER_AIDES.update({"Adjutant%dRecommendId" % _pos: _recommended,
                          "Adjutant%dRecommendIncRate" % _pos: 20 if _recommended else 0,
                          "Adjutant%dIncPropertyType" % _pos: _kind,
                          "Adjutant%dDefaultIncRate" % _pos: 10 if _recommended else 0})

# The general city each kind of general turns the city it enters into (dbc/attack_general_city.json,
# conscribe_general_city.json, synthesize_general_city.json): a tower, a barracks, a windmill.
GENERAL_CITY = {1: 9001, 2: 9002, 3: 9003}

# The general the tutorial's new-general show always presents, as the shipped listed generals.
FIRST_GUIDE_GENERAL = {
    "TemplateId": 2107, "Name": "Sable", "Description": "Sable of the border guard", "Resource": "general_2107",
    "Type": 3, "Quality": 4, "SkillId": 2003, "CityId": GENERAL_CITY[3], "ActivateGoodsTemplateId": 502107,
    "ActivateGoodsTemplateCount": 10, "Attack": 62, "Defence": 40, "WalkSpeed": 30, "Conscribe": 20, "Crit": 10,
    "AntiCrit": 10, "Hit": 12, "Evade": 8, "Sound": "general_2107", "StrengthenAttackInc": 2.5,
    "StrengthenDefenceInc": 1.2, "StrengthenWalkSpeedInc": 0.1, "StrengthenConscribeInc": 0.3,
    "StrengthenCritInc": 0.2, "StrengthenAntiCritInc": 0.2, "StrengthenHitInc": 0.1, "StrengthenEvadeInc": 0.1,
    "InnateAbility1Id": 101, "InnateAbility2Id": 102, "InnateAbility3Id": 0, "InnateAbility4Id": 0, "InnateAbility5Id": 0,
    "HeadEquipId": 10001, "FaceDecoratorEquipId": 0, "ClothesEquipId": 10002, "BackDecoratorEquipId": 0,
    "HairEquipId": 0, "FaceExpressionEquipId": 0, "MasterProperty": 2, "MasterProperty2": 1,
    "StarLevel1NeedGoods": [[501001, 10]], "StarLevel2NeedGoods": [[501001, 20], [502107, 5]],
    "StarLevel3NeedGoods": [[501001, 40], [502107, 10], [503001, 1]], "StarLevel4NeedGoods": [[501001, 80]],
    "StarLevel5NeedGoods": [[501001, 120]]}
IMAGES.append(("Common/general_2107ico.png", 120, 120, (190, 150, 60), "Sable"))

# The generals the login days' second and seventh prizes show, listed as the others: each is activated by ten of
# its own pieces, which a new player has none of, so neither is activatable and the list opens at the top.
LOGIN_DAY_GENERALS = [(4206, "Orla", 4, 2), (4314, "Tamsin", 5, 1)]


def _login_day_general(template_id, name, quality, kind):
    return dict(FIRST_GUIDE_GENERAL, TemplateId=template_id, Name=name, Description=name + " of the marches",
                Resource="general_%d" % template_id, Sound="general_%d" % template_id, Type=kind,
                CityId=GENERAL_CITY[kind], Quality=quality,
                ActivateGoodsTemplateId=500000 + template_id,
                StarLevel2NeedGoods=[[501001, 20], [500000 + template_id, 5]],
                StarLevel3NeedGoods=[[501001, 40], [500000 + template_id, 10], [503001, 1]])


# A login day's general shows its small picture on the day's card, its head in the list and its large picture at
# activation.
IMAGES += [image for template_id, name, _, _ in LOGIN_DAY_GENERALS for image in (
    ("Common/general_%dsmall.png" % template_id, 80, 80, (170, 120, 190), name.upper()),
    ("Common/general_%dico.png" % template_id, 120, 120, (170, 120, 190), name.upper()),
    ("Common/general_%davatar.png" % template_id, 200, 250, (120, 100, 140), name.upper()))]

# Volley's second level, which a general of any level may learn: the starting general's skill upgrade.
_VOLLEY_2 = {
    "SkillId": 2004, "Name": "Volley", "Description": "Volley", "Resource": "skill_2001", "NameAnim": "",
    "CastAnim": "cast", "TriggerAnim": "", "DurationAnim": "", "CastSound": "", "TriggerSound": "",
    "DurationSound": "", "SecondType": 2, "SkillType": 2, "Level": 2, "LearnLevel": 1, "CoolDown": 8000,
    "Duration": 0, "Target": "0, ,2 8", "TargetAnims": "", "CastPoint": "", "CastCond": "",
    "CastAct": "decrease_soldier 8", "TriggerPoint": "", "TriggerCond": "", "TriggerAct": "", "OverCond": "",
    "FightingCapacity": 40, "CastTime": 1000,
    "IsNoTargetExec": 0, "Desc1": "", "Desc2": "", "LearnNeedGold": 1000, "LearnNeedGoods": [[503001, 1]]}

# The pieces of the listed generals, the first of which have a source of each kind (a story section, an
# elite one and the bag), the second and third of which the local server's starting set gives, the gift bag a general's raised star brings and the scroll a skill's second level takes; an
# innate ability of each of the first two stars beside the leader's, which a refresh exchanges them for;
# the leader's aide positions.
_STAR_GIFT = dict(_piece(411002, "Star gift"), SecondTypeId=4010, Resource="Goods_401002", OverlappedCount=999,
                  Data='[{"gold": 2000}, {"templateId": 502001, "count": 2}]')
# A skill scroll is a material the skill upgrade takes, a fury scroll one the anger skill's learning takes: of the
# client's skill-material second type.
SKILL_MATERIAL_TYPE = {"SecondTypeId": 4013, "FirstTypeId": 4, "TypeFormat": "", "TypeName": "Skill material",
                       "TypeName2": "Other"}
TABLE_ROWS = [
    ("dbc/general_template.json", "TemplateId",
     [FIRST_GUIDE_GENERAL] + [_login_day_general(*general) for general in LOGIN_DAY_GENERALS]),
    ("dbc/goods_second_type.json", "SecondTypeId", [SKILL_MATERIAL_TYPE]),
    ("dbc/goods_template.json", "TemplateId", [
        dict(_piece(502001, "General soul"), From=[[1, 1], [1, 101], [100, 6]]), _piece(502002, "Soul of Mira"),
        _piece(502003, "Soul of Tallis"), _piece(502107, "Soul of Sable"), _STAR_GIFT,
        dict(_piece(503001, "Skill scroll"), SecondTypeId=SKILL_MATERIAL_TYPE["SecondTypeId"]),
        dict(_piece(503002, "Fury scroll"), SecondTypeId=SKILL_MATERIAL_TYPE["SecondTypeId"])] +
     [_piece(500000 + template_id, "Soul of " + name) for template_id, name, _, _ in LOGIN_DAY_GENERALS]),
    ("dbc/innate_ability.json", "InnateAbilityId", [_innate(103, "Quick step", 1, 6), _innate(104, "Stone skin", 2, 7)]),
    ("dbc/adjutant_general_config.json", "GeneralId", [_LEADER_AIDES]),
    ("dbc/skill.json", "SkillId", [_VOLLEY_2]),
]

# The aide rows of the detail page and the aide chooser (AidePanel).
AIDE = "aide_item/"
IMAGES += [
    ("ui/aide_panel/panel.png", 900, 620, (50, 60, 80)),
    ("ui/aide_panel/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/aide_panel/button_confirm.png", 160, 56, (60, 150, 90), "APPOINT"),
    ("ui/aide_panel/button_clear.png", 160, 56, (150, 80, 60), "CLEAR"),
    ("ui/aide_panel/item_bg.png", 400, 166, (70, 66, 90)),
    ("ui/aide_panel/focus.png", 404, 170, (240, 220, 90)),
    ("ui/" + AIDE + "bg_2.png", 600, 124, (64, 70, 90)),
    ("ui/" + AIDE + "bg_5.png", 600, 124, (56, 56, 60)),
    ("ui/" + AIDE + "cell_bg.png", 110, 110, (90, 90, 110)),
    ("ui/" + AIDE + "cell_limit.png", 110, 110, (30, 30, 30)),
    ("ui/" + AIDE + "achieve.png", 40, 40, (90, 200, 90)),
    ("ui/" + AIDE + "caption.png", 500, 40, (110, 90, 60), "AIDES"),
    ("ui/" + AIDE + "line.png", 500, 40, (60, 70, 90)),
    ("ui/adit_item/bg_1.png", 200, 30, (100, 90, 70)),
    ("ui/adit_item/bg_4.png", 200, 30, (60, 60, 60)),
]
LAYOUTS += [
    ("ui/aide_panel.json", (900, 620), "aide_panel/panel.png", [
        ("ListView", "listview", 30, 90, {"width": 840, "height": 480, "direction": 1, "clipAble": True,
                                          "itemMargin": 6, "anchorPointX": 0, "anchorPointY": 0, "touchAble": True}),
        ("Button", "button_clear", 250, 50, {"normalData": "aide_panel/button_clear.png"}),
        ("Button", "button_confirm", 650, 50, {"normalData": "aide_panel/button_confirm.png"}),
        ("Button", "button_close", 870, 590, {"normalData": "aide_panel/button_close.png"}),
    ]),
    ("ui/aide_panel_item.json", (410, 174), "aide_panel/item_bg.png", [
        ("ImageView", "bg", 205, 87, {"fileNameData": "aide_panel/item_bg.png", "children": [
            ("ImageView", "focus", 0, 0, {"fileNameData": "aide_panel/focus.png"}),
            ("ImageView", "head", -130, 0, {"fileNameData": CARD + "head_bg.png"}),
            ("ImageView", "quality", -130, 0, {"fileNameData": "common/grid2/quality0_grid_border_big.png"}),
            ("ImageView", "star", -130, -62, {"fileNameData": "common/ico2/role_list_star_1.png"}),
            ("ImageView", "battle", 150, 60, {"fileNameData": AIDE + "aide.png"}),
            ("ImageView", "battle_type", -180, 60, {"fileNameData": "common/ico2/general_1_ico.png"}),
            ("Label", "name", 40, 40, LABEL),
            ("Label", "power", 40, 0, SMALL),
            ("Label", "aide", 40, -40, SMALL),
        ]}),
    ]),
    ("ui/aide_item.json", (600, 130), AIDE + "bg_2.png", [
        ("ImageView", "bg", 300, 65, {"fileNameData": AIDE + "bg_2.png", "children": [
            ("ImageView", "cell_bg", -240, 0, {"fileNameData": AIDE + "cell_bg.png", "children": [
                ("ImageView", "head", 0, 0, {"fileNameData": CARD + "head_bg.png"}),
                ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality0_grid_border_big.png"}),
                ("ImageView", "star", 0, -44, {"fileNameData": "common/ico2/role_list_star_1.png"})]}),
            ("ImageView", "cell_limit", -240, 0, {"fileNameData": AIDE + "cell_limit.png", "children": [
                ("Label", "label_level", 0, 12, SMALL), ("Label", "label_level_0", 0, -12, SMALL)]}),
            ("ImageView", "text_bg", -60, 40, {"fileNameData": "adit_item/bg_1.png", "children": [
                ("Label", "aide_name", 0, 0, SMALL)]}),
            ("Label", "suggest", -60, 5, SMALL),
            ("Label", "attribute", -60, -30, SMALL),
            ("Label", "power", 120, 40, SMALL),
            ("Label", "text", 120, 5, SMALL),
            ("ImageView", "achieve", 270, 40, {"fileNameData": AIDE + "achieve.png"}),
            ("Panel", "text_panel", 60, -55, {"width": 220, "height": 40, "children": [
                ("Label", "attribute", 40, 20, SMALL), ("Label", "power_1", 110, 20, SMALL),
                ("Label", "power_2", 180, 20, SMALL)]}),
        ]}),
    ]),
    ("ui/aide_label_item.json", (526, 50), AIDE + "line.png", [("Label", "text", 263, 25, SMALL)]),
    ("ui/aide_text_item.json", (526, 50), AIDE + "caption.png", []),
]

# The fighting-power advice (PromoteFightPowerPanel): a tip, a row of eight pictures and its buttons.
ADVICE = "promote_fight_power_panel/"
ADVICE_WAYS = ("LEVEL", "STARS", "SKILL", "AIDES", "INNATE", "GEAR", "GEMS", "SOLDIER")
IMAGES += [
    ("ui/" + ADVICE + "panel.png", 708, 460, (50, 60, 80)),
    ("ui/" + ADVICE + "button_close.png", 60, 60, (200, 120, 40)),
    ("ui/" + ADVICE + "button_left.png", 160, 56, (200, 90, 60), "FIGHT"),
    ("ui/" + ADVICE + "button_right.png", 160, 56, (90, 120, 170), "BACK"),
    ("ui/" + ADVICE + "button_center.png", 160, 56, (90, 150, 90), "OK"),
    ("ui/" + ADVICE + "arrow_left.png", 40, 80, (170, 170, 190)),
    ("ui/" + ADVICE + "arrow_right.png", 40, 80, (170, 170, 190)),
] + [("ui/" + ADVICE + "icon_%d.png" % n, 140, 140, (60 + 20 * n, 110, 190 - 15 * n), way)
     for n, way in enumerate(ADVICE_WAYS, 1)]
LAYOUTS += [
    ("ui/promote_fight_power_panel.json", (708, 460), ADVICE + "panel.png", [
        ("Label", "tips", 354, 410, LABEL),
        ("Button", "button_scroll_left", 30, 288, {"normalData": ADVICE + "arrow_left.png", "caption": "<"}),
        ("Button", "button_scroll_right", 678, 288, {"normalData": ADVICE + "arrow_right.png", "caption": ">"}),
        ("Button", "button_left", 180, 90, {"normalData": ADVICE + "button_left.png"}),
        ("Button", "button_center", 354, 90, {"normalData": ADVICE + "button_center.png"}),
        ("Button", "button_right", 528, 90, {"normalData": ADVICE + "button_right.png"}),
        ("Button", "button_close", 678, 430, {"normalData": ADVICE + "button_close.png"}),
    ]),
]
TEXT_KEYS += [
    ("PVE_PREMOTE_FIGHT_POWER_TIPS", "Your fighting power is below this section's. Raise it first?"),
    ("FIGHT_FAILED_PREMOTE_FIGHT_POWER_TIPS", "Lost! These raise your fighting power:"),
]

# The soldier management (AttributeSoldierMgrItem): the soldier kinds' cards, the description and the war button.
SOLDIERS = "attribute_item_2_2/"
YOUNGER = "younger_item/"
IMAGES += [
    ("ui/" + SOLDIERS + "bg.png", 700, 538, (40, 46, 62)),
    ("ui/" + SOLDIERS + "introduce_bg.png", 640, 90, (64, 70, 90)),
    ("ui/" + SOLDIERS + "war_btn.png", 180, 60, (200, 90, 60), "TO WAR"),
    # A soldier card's grounds: no name under the soldier's title in its top corner.
    ("ui/common/image2/younger_item_normal.png", 204, 266, (76, 72, 96), ""),
    ("ui/common/image2/younger_item_selected.png", 204, 266, (150, 130, 70), ""),
    ("ui/" + YOUNGER + "war.png", 52, 26, (200, 60, 50), "WAR"),
    ("ui/" + YOUNGER + "line.png", 180, 26, (56, 60, 78)),
    ("ui/" + YOUNGER + "lock.png", 204, 266, (20, 20, 24)),
]
LAYOUTS += [
    ("ui/attribute_item_2_2.json", (700, 538), SOLDIERS + "bg.png", [
        ("ImageView", "bg_1", 365, 150, {"fileNameData": SOLDIERS + "introduce_bg.png", "children": [
            ("Label", "introduce_text", 0, 0, LABEL)]}),
        ("Button", "button_war", 365, 60, {"normalData": SOLDIERS + "war_btn.png"}),
    ]),
    ("ui/younger_item_2.json", (204, 266), "common/image2/younger_item_normal.png", [
        ("ImageView", "bg", 102, 133, {"fileNameData": "common/image2/younger_item_normal.png", "children": [
            # The name left of the war mark, clear of it.
            ("Label", "name", -14, 112, LABEL),
            ("ImageView", "war_bg", 72, 112, {"fileNameData": YOUNGER + "war.png"}),
            ("ImageView", "bg_0", 0, -70, {"fileNameData": YOUNGER + "line.png", "children": [
                ("Label", "text", 0, 0, SMALL)]}),
            ("ImageView", "bg_1", 0, -100, {"fileNameData": YOUNGER + "line.png", "children": [
                ("Label", "text", 0, 0, SMALL)]})]}),
        ("ImageView", "bg_0", 102, 133, {"fileNameData": YOUNGER + "lock.png", "children": [
            ("Label", "text_1", 0, 0, LABEL)]}),
    ]),
]
TEXT_KEYS += [
    ("YOUNGER_CARD_ATTACK", "Attack %s"), ("YOUNGER_CARD_DEFENCE", "Defence %s"),
    ("YOUNGER_CARD_CONSCRIBE_SPEED", "Conscription %s"), ("YOUNGER_CARD_WALK_SPEED", "Speed %s"),
    ("YOUNGER_CARD_CRIT", "Crit %s"), ("YOUNGER_CARD_ANTI_CRIT", "Anti-crit %s"), ("YOUNGER_CARD_DODGE", "Evade %s"),
    ("YOUNGER_CARD_HIT", "Hit %s"),
    ("YOUNGER_CARD_NEED_LEVEL", "Needs level %d"), ("YOUNGER_CARD_NEED_VIP_LEVEL", "Needs VIP %d"),
    ("SOLDIER_JOIN_BATTLE_SUCCEED", "The soldiers march to war"),
    ("SOLDIER_JOIN_BATTLE_FAILED", "The soldiers could not go to war"),
]

# The large images of the new general's show ("Common/<resource>avatar.png"; 1001's stands in the PVE views),
# each with its general's name along its foot, as the heads carry theirs.
AVATAR_NAMES = dict([("1", "Leader"), ("1002", "Mira"), ("1003", "Tallis"), ("2107", "Sable")] +
                    [(str(template), name) for template, name, _, _ in SEASON_GENERALS])
IMAGES += [("Common/general_%savatar.png" % template, 200, 250, (120, 100, 140), name)
           for template, name in AVATAR_NAMES.items()]

SOUNDS = ["sound/notbattle/sound/general_activation.mp3"]
