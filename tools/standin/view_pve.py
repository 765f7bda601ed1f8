"""The single-player chapters' views (Classes/view/pve): the loading screen, the chapter map with its
landscape strips and section items, its star bar and box pop-up, the section detail and the sweep prize panel."""

import standin_shapes

MAP = "module/PVEView/"
DETAIL = "section_list_view/"
PRIZE = "battlefield_raids_prize_view/"
REWARD = "pve_reward/"
CHOOSER = "pve_chapter_view/"
# The instance modes' cards and titles: earn gold, corpse mode, live seal, street rush, climbing tower.
MODE_CARDS = [("earn_gold_view/corpse_btn", (200, 160, 40), "gold"), ("corpse_mode_view/corpse_btn", (90, 120, 80), "corpse"),
              ("satan_seal_panel/corpse_btn", (140, 60, 140), "seal"),
              ("corpse_mode_view/boss_rush_btn", (170, 70, 50), "street"),
              ("climbing_tower_panel/xinshikong", (60, 100, 170), "tower")]
MODE_TITLES = [("earn_gold_view/ming", "Earn gold"), ("corpse_mode_view/tittle_text", "Corpses"),
               ("satan_seal_panel/ming", "Live seal"), ("boss_rush_view/title_text", "Street rush"),
               ("climbing_tower_panel/title_font", "Tower")]
ITEM_SIZE = (320, 260)  # a chapter map section's picture and layout
CHEST_LOOK = {"close": (120, 80, 40), "open": (230, 180, 50), "null": (70, 60, 50)}
CHAPTERS = (1, 2)
SECTIONS = (1, 2, 3)

# The landscape's strips of a chapter: (image, height, colour); widths are powers of two, as they repeat.
STRIPS = [
    ("sky.png", 256, (120, 170, 220)), ("bg1.png", 128, (100, 140, 180)), ("bg2.png", 128, (90, 120, 150)),
    ("bg3.png", 128, (80, 100, 130)), ("wall.png", 512, (96, 84, 70)), ("barrier.png", 128, (70, 60, 50)),
    ("wall_top.png", 128, (110, 100, 80)), ("wall_bottom.png", 128, (60, 55, 45)), ("road.png", 256, None),
    ("rail_far.png", 256, None), ("rail_near.png", 128, None),
]
# The rails are drawn clear but for a thin bar, so the road shows through them.
RAIL_ROWS = {"rail_far.png": 256, "rail_near.png": 128}
# The road is drawn over the wall's foot, where the sections' star boxes stand: its top rows are clear, so
# they show whole above it.
ROAD = ("road.png", 256, 64, (70, 70, 76, 255))

IMAGES = [
    ("module/pve_loading_view/bg.jpg", 1280, 300, (90, 140, 190)),
] + [("%s%d/%s" % (MAP, chapter, image), 512, height, colour, "")  # grounds: no name peeks out
     for chapter in CHAPTERS for image, height, colour in STRIPS if colour] + [
    (MAP + "prev_chapter.png", 90, 120, (200, 160, 60), "<"),
    (MAP + "next_chapter.png", 90, 120, (200, 160, 60), ">"),
    (MAP + "chapter_btn.png", 220, 64, (150, 90, 40), "chapters"),
    # The difficulty switch shows the difficulty a tap turns to.
    (MAP + "diff_elite.png", 150, 64, (170, 50, 50), "elite"),
    (MAP + "diff_normal.png", 150, 64, (60, 130, 60), "normal"),
    (MAP + "item_bg.png", *ITEM_SIZE, (150, 130, 100)),
    (MAP + "boss_bg.png", *ITEM_SIZE, (150, 80, 70)),
    (MAP + "lock_frame.png", ITEM_SIZE[0] - 20, ITEM_SIZE[1] - 20, (40, 40, 40), "locked"),
    (MAP + "conductor.png", 220, 150, (120, 120, 120)),
    (MAP + "star_tips.png", 200, 40, (30, 30, 30)),
    (MAP + "star_base.png", 50, 50, (30, 30, 60)),
    (MAP + "digits.png", 240, 36, (250, 240, 200)),
    ("ui/pve/menu_bg.png", 600, 88, (40, 40, 50)),
    ("ui/pve_star/ko_1.png", 90, 50, (220, 40, 40)),
    ("ui/pve_star/ko_2.png", 90, 50, (220, 40, 140)),
    ("ui/common/button/tab_btn.png", 170, 56, (80, 80, 100)),
    ("ui/common/button/tab_btn_toggled.png", 170, 56, (200, 170, 80)),
    ("ui/common/text_img2/difficult_level_1.png", 80, 30, (250, 250, 250), "normal"),
    ("ui/common/text_img2/difficult_level_2.png", 80, 30, (250, 200, 120), "elite"),
    # The win's figures' captions, left of the figures (section_list_view.json's exp and gold).
    ("ui/" + DETAIL + "panel.png", 960, 600, (45, 50, 65), [("xp", 420, 25), ("gold", 560, 25)]),
    ("ui/" + DETAIL + "pass_flag.png", 30, 30, (60, 200, 60)),
    ("ui/" + DETAIL + "strip.png", 800, 170, (60, 66, 84)),
    ("ui/" + DETAIL + "button_next.png", 180, 70, (200, 80, 40)),
    ("ui/" + DETAIL + "button_sweep.png", 150, 60, (60, 130, 190)),
    # Its caption kept to the left, clear of the "x10" the layout lays over the right.
    ("ui/" + DETAIL + "button_sweep_10.png", 150, 60, (60, 130, 190), "sweep   "),
    ("ui/" + DETAIL + "button_close.png", 60, 60, (200, 120, 40)),
    ("ui/" + DETAIL + "add_battle_times.png", 40, 40, (60, 190, 90), "+"),
    ("ui/" + DETAIL + "star_button.png", 150, 50, (90, 80, 40), "stars"),
    ("ui/" + DETAIL + "street_overlord_info.png", 300, 70, (70, 60, 60), "street"),
] + [("ui/%s%d.png" % (DETAIL, count), 40, 30, (250, 250, 250), "x%d" % count) for count in range(1, 11)] + [
    ("%sthumbnail/%d_%d.png" % (MAP, chapter, section), 220, 150,
     (60 + 40 * section, 140 - 30 * chapter, 90 + 20 * chapter), "%d-%d" % (chapter, section))
    for chapter in CHAPTERS for section in SECTIONS] + [
    ("ui/" + PRIZE + "panel.png", 614, 640, (50, 55, 70)),
    ("ui/" + PRIZE + "progress_bg.png", 500, 30, (30, 30, 30)),
    ("ui/" + PRIZE + "progress_bar.png", 490, 22, (80, 200, 90)),
    ("ui/" + PRIZE + "award_bg.png", 600, 390, (35, 40, 50)),
    ("ui/" + PRIZE + "gain_btn.png", 160, 56, (60, 170, 80)),
    ("ui/" + PRIZE + "continue_battle.png", 160, 56, (60, 130, 190)),
    ("ui/sweeping_item/bg.png", 586, 186, (70, 75, 90)),
    ("ui/sweeping_item/goods_bg.png", 560, 120, (55, 60, 74)),
    ("ui/sweeping_item/title_bg.png", 110, 30, (40, 40, 60)),
    ("ui/sweeping_item/exp.png", 24, 24, (80, 60, 120), "xp"),
    ("ui/sweeping_item/gold.png", 24, 24, (160, 130, 40), "g"),
    ("ui/" + REWARD + "bar_bg.png", 680, 80, (40, 40, 55)),
    ("ui/" + REWARD + "progress_bg.png", 620, 20, (25, 25, 30)),
    ("ui/" + REWARD + "progress.png", 620, 20, (240, 200, 60)),
    ("ui/" + REWARD + "tip.png", 60, 22, (30, 30, 30), "stars"),
    ("ui/" + REWARD + "panel.png", 600, 400, (50, 50, 66)),
    ("ui/" + REWARD + "cells_bg.png", 560, 170, (36, 38, 50)),
    ("ui/" + REWARD + "digits.png", 240, 24, (250, 240, 200)),
    ("ui/common/ico2/chest_close.png", 80, 30, (250, 250, 250), "close"),
    ("ui/common/number2/pve_determine.png", 80, 30, (250, 250, 250), "open"),
    ("ui/common/button/green2_normal_btn.png", 132, 53, (40, 150, 60)),
    ("ui/common/button/green2_down_btn.png", 132, 53, (20, 100, 40)),
    ("ui/common/button/red_n_132_53.png", 132, 53, (170, 50, 50)),
    ("ui/common/button/red_p_132_53.png", 132, 53, (120, 30, 30)),
    ("ui/common/grid/head_grid.png", 100, 100, (200, 180, 120)),
    ("ui/trianscrip_mode_choose_view/card_bg.png", 240, 500, (50, 50, 60)),
    ("ui/trianscrip_mode_choose_view/refurbish_bg.png", 220, 40, (30, 30, 36)),
    ("ui/trianscrip_mode_choose_view/left_btn.png", 60, 90, (230, 200, 80), "<"),
    ("ui/trianscrip_mode_choose_view/right_btn.png", 60, 90, (230, 200, 80), ">"),
] + [("ui/%s.png" % card, 220, 380, colour, text) for card, colour, text in MODE_CARDS] + [
    ("ui/%s.png" % title, 200, 50, (240, 240, 230), text) for title, text in MODE_TITLES] + [
    ("ui/" + CHOOSER + "card_bg.png", 380, 230, (60, 56, 48)),
    ("ui/" + CHOOSER + "lock.png", 50, 60, (40, 40, 40), "lock"),
    ("ui/" + CHOOSER + "cross.png", 70, 70, (240, 210, 60), "all"),
    ("ui/" + CHOOSER + "coming_soon.png", 300, 80, (90, 90, 90), "soon"),
    ("ui/" + CHOOSER + "nochapter_tip.png", 200, 40, (120, 120, 120), "none"),
    ("ui/" + CHOOSER + "chapter_page_point_1.png", 20, 20, (90, 90, 90)),
    ("ui/" + CHOOSER + "chapter_page_point_2.png", 20, 20, (250, 230, 120)),
] + [("ui/common/ico2/chest_%d_%s.png" % (box, state), 64, 56, colour, str(box + 1))
     for box in range(3) for state, colour in CHEST_LOOK.items()] + [
    ("ui/%stittle_bg_%d.png" % (CHOOSER, chapter), 340, 150, (70 + 60 * chapter, 120, 150 - 30 * chapter),
     "chapter %d" % chapter) for chapter in CHAPTERS] + [
    (MAP + "section_plan_enable.png", 510, 190, (70, 90, 120)),
    (MAP + "section_plan_disable.png", 510, 190, (70, 70, 70)),
    (MAP + "section_plan_mystery.png", 510, 190, (110, 60, 120)),
    ("ui/common/ico/pass.png", 80, 30, (60, 200, 60), "passed"),
    ("ui/common/ico/first.png", 30, 14, (230, 120, 40), "1st"),
    ("ui/common/ico/random.png", 30, 14, (120, 120, 230), "?"),
    ("ui/common/text_img/text_enter.png", 90, 36, (250, 250, 250), "enter"),
    ("ui/common/grid/award_grid.png", 70, 70, (90, 80, 60)),
    ("ui/common/number2/number.png", 150, 21, (250, 250, 250)),
    ("ui/battlefield_raids_view/raids_txt.png", 80, 30, (250, 250, 250), "sweep"),
    (MAP + "mystery_award_ico.png", 100, 100, (150, 60, 170), "mystery"),
    # The map's one-time tips (PVEMysteryAwardActivationIco, PVEStarShopUpgradeIco) over the guide's halo.
    (MAP + "mystery_award_tip.png", 420, 200, (110, 60, 130), "The mystery battle is open!"),
    (MAP + "star_shop_tip.png", 420, 200, (170, 120, 40), "The star shop rose a level!"),
    ("module/RookieGuide/halo.png", 480, 480, (120, 110, 70)),
    ("module/RookieGuide/button.png", 140, 52, (60, 160, 60), "go"),
    ("ui/pve_star_tip/panel.png", 620, 400, (50, 46, 60)),
    ("ui/pve_star_tip/star_bg.png", 160, 60, (80, 70, 30)),
    ("ui/pve_star_tip/text_bg.png", 520, 60, (30, 30, 40)),
    ("ui/pve_star_tip/close_btn.png", 50, 50, (170, 50, 50), "x"),
    ("ui/pve_star_tip/close2_btn.png", 160, 60, (120, 120, 120), "later"),
    ("ui/pve_star_tip/go_btn.png", 160, 60, (60, 160, 60), "go"),
    ("ui/battlefield_raids_view/panel.png", 560, 360, (50, 56, 70)),
    ("ui/battlefield_raids_view/ticket_bg.png", 300, 50, (30, 34, 44)),
    ("ui/battlefield_raids_view/close_btn.png", 50, 50, (170, 50, 50), "x"),
    ("ui/battlefield_raids_view/count1_btn.png", 160, 60, (60, 130, 190), "sweep 1"),
    ("ui/battlefield_raids_view/count10_btn.png", 160, 60, (60, 130, 190), "sweep 10"),
]

ATLASES = [("ui/common/number2/number.png", "0", 15, 21)]

PIXEL_IMAGES = [
    ("%s%d/%s" % (MAP, chapter, image),
     [[(40, 40, 40, 255) if row >= rows - 12 else (0, 0, 0, 0) for _ in range(8)] for row in range(rows)])
    for chapter in CHAPTERS for image, rows in RAIL_ROWS.items()] + [
    ("%s%d/%s" % (MAP, chapter, ROAD[0]), [[ROAD[3] if row >= ROAD[2] else (0, 0, 0, 0)] * 8 for row in range(ROAD[1])])
    for chapter in CHAPTERS] + [
    # A won star, a star on clear ground: its base shows round it.
    (MAP + "star.png", standin_shapes.picture(("star",), 40, 40, (250, 220, 60))),
]

LABEL = {"text": "", "fontSize": 20}
# A figure beside its picture, growing rightwards (the goods cells follow it on the row).
FIGURE = dict(LABEL, anchorPointX=0)
DIGITS = {"charMapFileData": "digits.png", "itemWidth": 24, "itemHeight": 36, "startCharMap": "0", "stringValue": "0"}
SMALL_DIGITS = {"charMapFileData": REWARD + "digits.png", "itemWidth": 24, "itemHeight": 24, "startCharMap": "0",
                "stringValue": "0"}


def button(name, x, y, image, children=()):
    return ("Button", name, x, y, {"normalData": image, "pressedData": image, "disabledData": image,
                                   "children": list(children)})


def stars():
    """The three star bases of a section item, each holding its star (the item shows the star style's pictures)."""
    return [("ImageView", "star_base_%d" % k, -70 + 70 * (k - 1), -105,
             {"fileNameData": "star_base.png", "children": [
                 ("ImageView", "star_%d" % k, 0, 0, {"fileNameData": "star.png"})]})
            for k in (1, 2, 3)]


def section_item(background, number):
    parts = [("ImageView", "conductor", 0, 0, {"fileNameData": "conductor.png"})]
    if number:
        parts.append(("LabelAtlas", "section_id", -130, 100, DIGITS))
    parts += [("ImageView", "lock_frame", 0, 0, {"fileNameData": "lock_frame.png"})] + stars() + [
        ("ImageView", "star_tips", 0, 120, {"fileNameData": "star_tips.png", "children": [
            ("Label", "need_star", 0, 0, LABEL)]})]
    return [("ImageView", "bg", ITEM_SIZE[0] // 2, ITEM_SIZE[1] // 2, {"fileNameData": background, "children": parts})]


def value(name, x, y):
    return ("Label", name, x, y, LABEL)


def chest(box):
    """A star box of the bar, with the mark of a star threshold still ahead beneath it."""
    return ("ImageView", "treasure_chest_%d" % box, 600 + 200 * box, 670, {
        "fileNameData": "common/ico2/chest_%d_close.png" % box, "width": 64, "height": 56, "ignoreSize": False,
        "children": [
            ("ImageView", "tip_%d" % box, 0, -38, {"fileNameData": REWARD + "tip.png"})]})


def prize_cell(index):
    return ("ImageView", "cell_%d" % index, -210 + 140 * index, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png", "children": [
        ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png"}),
        ("ImageView", "cell", 0, 0, {"fileNameData": "common/ico/gold.png"}),
        ("LabelAtlas", "count", 0, -44, SMALL_DIGITS)]})


RAIDS = "battlefield_raids_view/"
STAR_TIP = "pve_star_tip/"
LAYOUTS = [
    ("ui/pve_star_tip_panel.json", (1280, 720), "", [
        ("ImageView", "panel", 640, 360, {"fileNameData": STAR_TIP + "panel.png"}),
        button("close_btn", 920, 530, STAR_TIP + "close_btn.png"),
        button("close2_btn", 500, 220, STAR_TIP + "close2_btn.png"),
        button("go_btn", 780, 220, STAR_TIP + "go_btn.png"),
        ("Label", "star_tip_txt1", 520, 480, LABEL), ("Label", "star_tip_txt2", 520, 480, LABEL),
        ("ImageView", "star_bg", 720, 480, {"fileNameData": STAR_TIP + "star_bg.png", "children": [
            ("Label", "star_count_txt1", 0, 0, LABEL), ("Label", "star_count_txt2", 0, 0, LABEL)]}),
        ("Label", "tip_txt1", 640, 420, LABEL), ("Label", "tip_txt2", 640, 420, LABEL),
        ("Label", "recommend_txt1", 640, 370, LABEL), ("Label", "recommend_txt2", 640, 370, LABEL),
        ("ImageView", "text_bg", 640, 310, {"fileNameData": STAR_TIP + "text_bg.png", "children": [
            ("Label", "show_txt1", 0, 0, LABEL), ("Label", "show_txt2", 0, 0, LABEL)]})]),
    ("ui/battlefield_raids_view.json", (560, 360), RAIDS + "panel.png", [
        button("close_btn", 530, 330, RAIDS + "close_btn.png"),
        button("count1_btn", 160, 60, RAIDS + "count1_btn.png"),
        button("count10_btn", 400, 60, RAIDS + "count10_btn.png"),
        ("Label", "consume_tip_txt", 280, 260, LABEL),
        ("Label", "tip_txt", 280, 140, LABEL),
        ("ImageView", "bg1", 280, 200, {"fileNameData": RAIDS + "ticket_bg.png", "children": [
            ("Label", "ticket_name_txt", -60, 0, LABEL), ("Label", "ticket_count_txt", 80, 0, LABEL)]})]),
    ("ui/trianscrip_mode_choose_view_item.json", (250, 520), "trianscrip_mode_choose_view/card_bg.png", [
        ("ImageView", "bg1", 125, 300, {"fileNameData": "earn_gold_view/corpse_btn.png"}),
        ("ImageView", "title", 125, 460, {"fileNameData": "earn_gold_view/ming.png"}),
        ("ImageView", "refurbish_bg", 125, 60, {"fileNameData": "trianscrip_mode_choose_view/refurbish_bg.png",
                                                "children": [("Label", "m_remind_count", 0, 0, LABEL)]})]),
    ("ui/pve_chapter_view.json", (380, 230), "", [
        ("ImageView", "panel_whole_bg", 190, 115, {"fileNameData": CHOOSER + "card_bg.png", "children": [
            ("ImageView", "Image_tittle_bg", 0, 20, {"fileNameData": CHOOSER + "tittle_bg_1.png", "children": [
                ("ImageView", "Image_lock", -140, 40, {"fileNameData": CHOOSER + "lock.png"}),
                ("ImageView", "Image_cross", 130, 40, {"fileNameData": CHOOSER + "cross.png"}),
                ("Label", "tittle_name_text", 0, 50, LABEL),
                ("Label", "star_count_text", 0, -55, LABEL)]}),
            ("ImageView", "Image_coming_soon", 0, 0, {"fileNameData": CHOOSER + "coming_soon.png"})]})]),
    ("ui/pve_reward.json", (1280, 720), "", [
        ("ImageView", "bar_bg", 740, 660, {"fileNameData": REWARD + "bar_bg.png"}),
        ("ImageView", "progress_bg", 710, 660, {"fileNameData": REWARD + "progress_bg.png", "children": [
            ("LoadingBar", "progress_bar", 0, 0, {"textureData": REWARD + "progress.png", "percent": 0})]}),
        ("Label", "star_count", 1130, 660, LABEL),
    ] + [chest(box) for box in range(3)]),
    ("ui/pve_reward_1.json", (600, 400), REWARD + "panel.png", [
        ("ImageView", "bg_0", 300, 220, {"fileNameData": REWARD + "cells_bg.png",
                                         "children": [prize_cell(i) for i in range(4)]}),
        button("button", 300, 60, "common/button/green2_normal_btn.png", [
            ("ImageView", "bg", 0, 0, {"fileNameData": "common/number2/pve_determine.png"})]),
    ]),
    (MAP + "PVESectionItem.json", ITEM_SIZE, "", section_item("item_bg.png", True)),
    (MAP + "PVESectionItemBoss.json", ITEM_SIZE, "", section_item("boss_bg.png", False)),
    ("ui/section_list_view.json", (960, 600), DETAIL + "panel.png", [
        button("button_close", 930, 570, DETAIL + "button_close.png"),
        value("label_section_name", 600, 520),  # right of the difficulty tabs
        ("Label", "label_suggest_power", 150, 470, dict(LABEL, text="power")), value("suggest_power", 260, 470),
        ("ImageView", "bg_1", 560, 470, {"fileNameData": "pve_star/star_bg_1.png", "children": [
            ("ImageView", "star1", 0, 0, {"fileNameData": "pve_star/star_small_1.png"})]}),
        ("ImageView", "bg_2", 620, 470, {"fileNameData": "pve_star/star_bg_1.png", "children": [
            ("ImageView", "star2", 0, 0, {"fileNameData": "pve_star/star_small_1.png"})]}),
        ("ImageView", "bg_3", 680, 470, {"fileNameData": "pve_star/star_bg_1.png", "children": [
            ("ImageView", "star3", 0, 0, {"fileNameData": "pve_star/star_small_1.png"})]}),
        ("ImageView", "star_button", 820, 470, {"fileNameData": DETAIL + "star_button.png"}),
        ("ImageView", "enemy_formation", 480, 340, {"fileNameData": DETAIL + "strip.png"}),
        ("ImageView", "instance_output", 480, 170, {"fileNameData": DETAIL + "strip.png"}),
        # The street variant's band, over the section's counters it replaces.
        ("ImageView", "street_overlord_info", 250, 50, {"fileNameData": DETAIL + "street_overlord_info.png"}),
        # The street variant's gold prize cell stands here, right of the building's quality.
        ("Panel", "right_info_base", 700, 170, {"width": 1, "height": 1}),
        ("Label", "label_remain_times_1", 100, 60, dict(LABEL, text="Left")),
        ("Label", "label_remain_times_2", 250, 60, LABEL),
        ("Label", "label_consume_sinew", 290, 60, dict(LABEL, text="Cost")),
        ("Panel", "consume_sinew_icon", 370, 60, {"width": 1, "height": 1}),
        ("Label", "label_remain_sweep_voucher", 120, 25, dict(LABEL, text="Vouchers")),
        value("remain_times", 170, 60),
        button("add_battle_times", 220, 60, DETAIL + "add_battle_times.png"),
        value("consume_sinew", 330, 60),
        value("remain_sweep_voucher", 200, 25),
        ("Label", "exp", 452, 25, FIGURE),  # after their captions on the panel's picture
        ("Label", "gold", 620, 25, FIGURE),
        button("button_sweep", 470, 70, DETAIL + "button_sweep.png"),
        button("button_sweep_10", 640, 70, DETAIL + "button_sweep_10.png", [
            ("ImageView", "text", 50, 0, {"fileNameData": DETAIL + "10.png"})]),
        button("button_next", 840, 70, DETAIL + "button_next.png"),
        # Two lines (level needed, then a hint) wrapped short of the panel's right edge.
        ("Label", "text_enter_limit", 790, 140, dict(LABEL, areaWidth=300, areaHeight=60, hAlignment=1,
                                                     vAlignment=1)),
    ]),
    ("ui/battlefield_raids_prize_view.json", (614, 640), PRIZE + "panel.png", [
        ("ImageView", "progress_bg", 307, 605, {"fileNameData": PRIZE + "progress_bg.png", "children": [
            ("LoadingBar", "progress_bar", 0, 0, {"textureData": PRIZE + "progress_bar.png", "percent": 0,
                                                 "children": [("Label", "progress_txt", 0, 0, LABEL)]})]}),
        # The runs' list on its ground, two rows high, and below them, clear of both, the vouchers left over the
        # buttons.
        ("ImageView", "award_bg", 307, 380, {"fileNameData": PRIZE + "award_bg.png", "children": [
            ("ListView", "award_layer", -293, -190, {"width": 586, "height": 380, "direction": 1, "clipAble": True,
                                                     "anchorPointX": 0, "anchorPointY": 0, "colorType": 0})]}),
        # Worded as the tasks' and gifts' buttons that hand a prize over; the panel moves it beside the repeat.
        # The scripted day's tap at (520, 141) of the screen lands on it there.
        ("Button", "gain_btn", 307, 100, dict(button("gain_btn", 0, 0, PRIZE + "gain_btn.png")[4], caption="collect")),
        button("continue_battle", 424, 100, PRIZE + "continue_battle.png"),
        ("Label", "text", 280, 160, dict(LABEL, text="Sweep vouchers:", children=[
            ("Label", "raids_num", 90, 0, FIGURE)])),
    ]),
    # The row's origin is its centre: the goods' ground, whose centre the cells stand around below, holds the title
    # in the top left and the list the cells go into from six on.
    ("ui/sweeping_item.json", (586, 190), "sweeping_item/bg.png", [
        ("ImageView", "bg_0", 293, 80, {"fileNameData": "sweeping_item/goods_bg.png", "children": [
            ("ImageView", "title_bg", -222, 85, {"fileNameData": "sweeping_item/title_bg.png", "children": [
                ("Label", "title", 0, 0, LABEL)]}),
            ("ListView", "listview", -275, -55, {"width": 550, "height": 70, "direction": 2, "clipAble": True,
                                                 "anchorPointX": 0, "anchorPointY": 0, "colorType": 0})]}),
        ("ImageView", "exp", 330, 165, {"fileNameData": "sweeping_item/exp.png", "children": [
            ("Label", "count", 16, 0, FIGURE)]}),
        ("ImageView", "gold", 450, 165, {"fileNameData": "sweeping_item/gold.png", "children": [
            ("Label", "count", 16, 0, FIGURE)]}),
    ]),
]

DRAWN_ARMATURES = [
    ("module/pve_loading_view/gongjiaoche/gongjiaoche.ExportJson", "gongjiaoche", [("drive", 30, True)],
     (260, 220, (230, 180, 40), ("rider",))),
    ("Animation/pve/PVExuanguan/PVExuanguan.ExportJson", "PVExuanguan", [("open", 90, False)],
     (80, 80, (250, 230, 120), ("ring",))),
    ("Animation/pve/PVEbossxuanguan/PVEbossxuanguan.ExportJson", "PVEbossxuanguan", [("open", 90, False)],
     (80, 80, (250, 150, 120), ("ring",))),
    ("Animation/jingying/jingying.ExportJson", "jingying", [("glow", 30, True)], (200, 60, (200, 60, 60), "ELITE")),
    ("Animation/libaofaguang/libaofaguang.ExportJson", "libaofaguang", [("glow", 30, True)],
     (84, 76, (250, 240, 150), ("ring",))),
    ("Animation/xuanzenandu/xuanzenandu.ExportJson", "xuanzenandu", [("point", 30, True)],
     (60, 60, (250, 250, 120), "here")),
]

SOUNDS = ["sound/notbattle/sound/flash/jiesuo.mp3", "sound/notbattle/sound/flash/jiesuo2.mp3",
          "sound/battle/sound/battleend/box.mp3"]

TEXT_KEYS = [
    ("PVE_BATTLE_LOADING_TIP", "Tip: %s"),
    ("PVE_SECTION_LOCKED", "Pass the section before it first."),
    # The refusals of a section's reset of its day's battles.
    ("PVE_RESET_VIP1", "A second reset today needs VIP 5. See the VIP privileges?"),
    ("PVE_RESET_VIP2", "A third reset today needs VIP 10. See the VIP privileges?"),
    ("PVE_RESET_VIP3", "This section cannot be reset again today."),
    ("PLEASE_PASS_CHPATER_COMMON_SECTION", "Pass the chapter's normal sections first."),
    ("PVE_SECTION_STAR2_LOCKED", "Pass the previous chapter's elite sections first."),
    ("PVE_NORMAL_SECTION_ALL_PASS_LIMIT", "Pass the normal sections first."),
    ("PVE_PREVIOUS_CHAPTER_PASS_LIMIT", "Pass the previous chapter's elite section first."),
    ("PVE_PREVIOUS_HIGH_SECTION_PASS_LIMIT", "Pass the previous elite section first."),
    ("SECTION_MAX_PLAY_COUNT_LIMIT", "No battles of this section are left today."),
    ("ENTER_NEED_CHARACTER_LEVEL", "Needs level %d."),
    ("SUGGEST_CHANLENGE_PVE_ADVANCE_MODE", "Try the elite sections meanwhile."),
    ("PVE_PREVIOUS_SWEEPING_LIMIT", "Win three stars to sweep this section."),
    ("SWEEP10_NEED_VIP_LEVEL", "Several sweeps need VIP 5 or level 25."),
    ("BATTLEFIELD_RAIDS_START_ERROR3", "Only one sweep is left."),
    ("MONEY_RELOAD_PVE", "Buy back today's battles for %d money? %d resets left."),
    ("BATTLEFIELD_RAIDS_PROGRESS_TXT", "Sweep %d..."),
    ("BATTLEFIELD_RAIDS_COUNT_TXT", "Run %d"),
    ("BATTLEFIELD_RAIDS_PROGRESS_TXT_1", "Sweeping floor %d..."),
    ("BATTLEFIELD_RAIDS_COUNT_TXT_1", "Floor %d"),
    ("BATTLEFIELD_RAIDS_COMPLETED_TXT", "Sweep complete."),
    ("GAIN_PVE_STAR_PRIZE_FAILED", "The star box cannot be opened."),
    ("CHAPTER_IS_LOCK_TIPS", "Pass the chapter before it first."),
    ("CORPSE_REMAIN_CHALLENGE_COUNT", "%d left today"),
    ("STREET_OVERLORD_REMAIN_RELOAD_COUNT", "%d resets left"),
    ("RECOMMEND_FIGHTING_POWER", "Power %s"),
    ("PVE_CONSUME_SINW_TIP", "Costs %d power"),
    ("OPEN_BY_LEVEL", "Opens at level %d"),
    ("MYSTERY_BATTLE_VIP_LIMIT_TIP1", "Needs VIP %d"),
    ("BATTLEFIELD_RAIDS_TIP1", "A run costs %d power and one ticket."),
    ("BATTLEFIELD_RAIDS_TIP2", "Sweeps give a won section's prizes without a battle."),
    ("BATTLEFIELD_RAIDS_TICKET_NAME", "Tickets:"),
    ("PVE_RECOMMEND_TIP", "Try chapter %d section %d, difficulty %d"),
    ("STAR_TIP_TXT1", "Stars missing:"),
    ("STAR_TIP_TXT2", "The mystery boss waits for more stars."),
    ("STAR_TIP_TXT3", "Advised next:"),
    ("PVE_SECTION_STAR_LIMIT", "Win more stars to enter the mystery section."),
]

# The climbing tower (ClimbingTowerPanel, its floors and their tips): the floors of chapter 501 and the corpse
# mode's five difficulties of chapter 201, both in the sections' table, guarded by the tower's own guard.
TOWER = "climbing_tower_panel/"
TOWER_FLOORS = 54
IMAGES += [
    ("ui/" + TOWER + "panel.png", 1240, 580, (40, 48, 70)),
    ("ui/" + TOWER + "floor_bg.png", 260, 260, (90, 110, 150)),
    ("ui/" + TOWER + "complete.png", 120, 40, (60, 170, 70), "passed"),
    ("ui/" + TOWER + "section_font.png", 80, 36, (230, 220, 180), "floor"),
    ("ui/" + TOWER + "treasure_chests.png", 60, 50, (200, 160, 60), "chest"),
    ("ui/" + TOWER + "reset_btn.png", 180, 64, (170, 80, 50), "reset"),
    ("ui/" + TOWER + "start_challenge_btn.png", 200, 70, (200, 80, 40), "challenge"),
    ("ui/" + TOWER + "mop_up_btn.png", 180, 64, (60, 130, 190), "mop up"),
    ("ui/" + TOWER + "close_btn.png", 60, 60, (200, 120, 40), "x"),
    ("ui/" + TOWER + "count_bg.png", 220, 40, (30, 30, 40)),
    ("ui/" + TOWER + "add_count_btn.png", 36, 36, (60, 190, 90), "+"),
    ("ui/" + TOWER + "prompt_bg.png", 320, 40, (30, 30, 40)),
    ("ui/" + TOWER + "tips_bg.png", 600, 360, (45, 45, 60)),
    ("ui/" + TOWER + "grid.png", 80, 80, (90, 80, 60)),
    ("ui/" + TOWER + "digits.png", 240, 36, (250, 240, 200)),
    # The tower guard's portrait on each floor (dbc/general_template.json "Resource" of the guard's general).
    ("Common/general_1001avatar.png", 200, 250, (170, 100, 70)),
] + [
    # A street-rush building's quality, by its type, in the section detail's street variant.
    ("ui/%squality_%d.png" % (TOWER, kind), 90, 40, colour, "Q%d" % kind)
    for kind, colour in enumerate([(90, 160, 90), (70, 120, 200), (150, 80, 190), (220, 140, 40)], start=1)
]
ATLASES += [("ui/" + TOWER + "digits.png", "0", 24, 36)]
TOWER_DIGITS = {"charMapFileData": TOWER + "digits.png", "itemWidth": 24, "itemHeight": 36, "startCharMap": "0",
                "stringValue": "0"}


def tower_button(name, x, y, children=()):
    return button(name, x, y, TOWER + name + ".png", children)


LAYOUTS += [
    ("ui/climbing_tower_panel.json", (1280, 600), "", [
        ("ImageView", "bg", 640, 300, {"fileNameData": TOWER + "panel.png", "children": [
            ("Panel", "bg1", 0, 40, {"width": 1, "height": 1}),
            tower_button("reset_btn", -420, -240), tower_button("start_challenge_btn", 0, -240),
            tower_button("mop_up_btn", 420, -240), tower_button("close_btn", 590, 260),
            ("ImageView", "count_bg", -420, -185, {"fileNameData": TOWER + "count_bg.png", "children": [
                ("Label", "count2_txt", 0, 0, LABEL), tower_button("add_count_btn", 90, 0)]}),
            ("ImageView", "mop_up_prompt_txt", 420, -185, {"fileNameData": TOWER + "prompt_bg.png", "children": [
                ("Label", "count1_txt", 0, 0, LABEL)]})]})]),
    ("ui/climbing_tower_panel_item.json", (300, 300), "", [
        ("ImageView", "bg", 150, 150, {"fileNameData": TOWER + "floor_bg.png"}),
        ("ImageView", "treasure_chests", 240, 240, {"fileNameData": TOWER + "treasure_chests.png"}),
        ("ImageView", "complete_image", 150, 240, {"fileNameData": TOWER + "complete.png"}),
        ("ImageView", "section_font", 110, 40, {"fileNameData": TOWER + "section_font.png"}),
        ("LabelAtlas", "section_num", 190, 40, TOWER_DIGITS)]),
    ("ui/climbing_tower_panel_item_tips.json", (600, 360), TOWER + "tips_bg.png", [
        ("ImageView", "grid%d" % i, 100 + 100 * i, 270, {"fileNameData": TOWER + "grid.png"}) for i in range(5)] + [
        ("Label", "section_txt", 300, 330, LABEL),
        ("Label", "fighting_txt", 300, 190, LABEL), ("Label", "gold_txt", 200, 130, LABEL),
        ("Label", "exp_txt", 400, 130, LABEL), ("Label", "drop_goods_txt", 300, 70, LABEL)]),
]

TEXT_KEYS += [
    ("CLIMbING_TOWER_MOP_UP_TIPS", "Highest floor passed: %d"),
    ("CLIMbING_TOWER_IS_RESET", "Take the climb back to the first floor?"),
    ("CLIMBING_TOWER_IS_MOP_UP", "Mop up for %d gold, up to floor %d?"),
    ("CLIMbING_TOWER_FAILD", "The tower cannot be mopped up now."),
]


# The sections' field under the battle (their "ResourceURL"): grass, nothing printed on it.
IMAGES += [("map/story_field.jpg", 640, 360, (70, 110, 60), "")]


def section_row(chapter, section, name, gold, exp, goods, power):
    """A section of an instance mode, guarded by the tower's guard on the story field."""
    return {"MapId": chapter * 1000 + section, "Chapter": chapter, "Section": section, "Name": name,
            "Description": "", "BaseMap": 1, "MaxPlayerCount": 2, "StartPosInfo": "1,1|2,2",
            "NpcInfo": "3501,2,12,30", "StoryURL": "", "ResourceURL": "map/story_field.jpg", "DailyMaxJoinCount": 0, "Difficulty": 1,
            "DifficultyDesc": str(power), "WinCondDesc": "Take every city.", "LostCondDesc": "Lose every city.",
            "Star1CondDesc": "battle/map/story_field.xml", "Star2CondDesc": "", "Star3CondDesc": "",
            "AwardExp": exp, "AwardPrestige": 0, "AwardGoods": goods, "StandardPassTime": 180, "NeedLevel": 1,
            "NeedTaskId": 0, "ChapterCityId": "1", "ExtraLoadingURLs": "", "BossURL": "", "LoadingNPCInfo": "",
            "Version": "1", "ThumbnailPath": "", "IsBossLevel": False, "EnterStarLimit": 0, "AwardGold": gold,
            "CountDown": 300, "PlayerMaxSoldiers": 200, "Style": 1, "HasCloud": 0, "Star1Cond": 1,
            "Star1Params": [], "Star2Cond": 0, "Star2Params": [], "Star3Cond": 0, "Star3Params": []}


TOWER_GUARD = {"NpcId": 3501, "NpcName": "Tower guard", "NpcSysName": "tower_guard", "NpcLevel": 20,
               "WarSoldierTemplateId": 10001, "DefaultWarGeneralId": 1001, "WarGeneral1Id": 1002,
               "WarGeneral2Id": 1003, "WarGeneral3Id": 0, "WarGeneral4Id": 0}
# The tower's floors and the corpse levels are held in the far keep (city 12) by raw recruits (soldier 10101), the
# tower guard's generals at their head: more of them the higher the floor or the difficulty, so that each is
# harder than the one below and a player's sends still take it.
FLOOR_GUARDS = dict(TOWER_GUARD, NpcId=3502, NpcSysName="floor_guards", WarSoldierTemplateId=10101)
CORPSE_WALKERS = dict(TOWER_GUARD, NpcId=3503, NpcName="Corpse walkers", NpcSysName="corpse_walkers",
                      WarSoldierTemplateId=10101)


def held_by(npc, soldiers):
    return "%d,2,12,%d" % (npc["NpcId"], soldiers)


CORPSE_GOODS = ("200101", "200101,101001", "200101,101001,103001", "200101,101001,103001,300101",
                "200101,101001,103001,300101,300102")
TABLE_ROWS = [
    ("dbc/pve_map.json", "MapId",
     [dict(section_row(501, floor, "Floor %d" % floor, 200 + 20 * floor, 30 + 5 * floor, "200101", 1000 + 100 * floor),
           NpcInfo=held_by(FLOOR_GUARDS, 9 + floor))
      for floor in range(1, TOWER_FLOORS + 1)] +
     [dict(section_row(201, level, "Corpses %d" % level, 0, 50 * level, CORPSE_GOODS[level - 1], 2000 * level),
           NpcInfo=held_by(CORPSE_WALKERS, 8 + 2 * level))
      for level in range(1, 6)]),
    ("dbc/npc_info.json", "NpcId", [TOWER_GUARD, FLOOR_GUARDS, CORPSE_WALKERS]),
]

# The hardest difficulty of chapter 2 (sections 201 to 203, of the story's guard), so that a section's plan of that
# chapter shows its three panels.
TABLE_ROWS += [
    ("dbc/pve_map.json", "MapId",
     [dict(section_row(2, 200 + s, "Peak 2-%d" % s, 150, 20, "200101,101001", 400 + s), MapId=2200 + s,
           NpcInfo="3001,2,12,30", DailyMaxJoinCount=3, Difficulty=3, NeedLevel=10, IsBossLevel=s == 3,
           AwardPrestige=20,
           ThumbnailPath="module/PVEView/thumbnail/2_%d" % s, Star2CondDesc="Win within 3 minutes.",
           Star3CondDesc="Lose no city.", Star1Params=[5], Star2Cond=2, Star2Params=[180], Star3Cond=3,
           Star3Params=[0])
      for s in range(1, 4)]),
]

# The mystery section's second and third difficulties (sections 101 and 201 of chapter 102), so that the plan the
# mystery award battle's icon opens has its three panels; the border scouts hold the vault's far keep, more of
# them the higher the difficulty (the first difficulty's ten are the table's own row). The vault's map is the story
# field with two vaults, the cities its mystery awards stand on.
TABLE_ROWS += [
    ("dbc/pve_map.json", "MapId",
     [dict(section_row(102, 100 * (d - 1) + 1, "Hidden vault", 100 * d, 10 * d, "200101,101001", 101 + 100 * (d - 1)),
           NpcInfo="3003,2,12,%d" % (5 + 5 * d), DailyMaxJoinCount=1, Difficulty=d,
           Star1CondDesc="battle/map/vault_field.xml",
           Description="A road through the hills.",
           Star2CondDesc="Win within 3 minutes.", Star3CondDesc="Lose no city.", Star2Cond=2, Star2Params=[180],
           Star3Cond=3, Star3Params=[0])
      for d in (2, 3)]),
]

# The star shop (CStarShopPanel), its icon on the chapter map, its buy confirmation and its level list (the grids'
# and the sold mark's pictures are the battle modes' shops').
SHOP = "star_shop/"
IMAGES += [
    ("ui/" + SHOP + "panel.png", 1000, 620, (60, 50, 40)),
    # Its word in its upper half: the shop's level figures stand in the lower one.
    ("ui/" + SHOP + "ico_bg.png", 110, 110, (200, 150, 50), [("shop", 32, 85)]),
    ("ui/" + SHOP + "close_level_bg.png", 653, 145, (70, 70, 70), "locked"),
    ("ui/" + SHOP + "open_item_bg.png", 653, 145, (90, 80, 60)),
    ("ui/" + SHOP + "open_panel.png", 700, 560, (50, 45, 40)),
    ("ui/" + SHOP + "buy_panel.png", 520, 360, (55, 50, 45)),
    ("ui/" + SHOP + "amount_bg.png", 200, 40, (30, 30, 30)),
    ("ui/" + SHOP + "cell.png", 100, 100, (90, 80, 60)),
    ("ui/" + SHOP + "fortune_bg.png", 200, 40, (30, 30, 30)),
    ("ui/" + SHOP + "progress_bg.png", 300, 24, (30, 30, 30)),
    ("ui/" + SHOP + "progress.png", 300, 24, (240, 200, 60)),
    ("ui/" + SHOP + "digits.png", 240, 36, (250, 240, 200)),
    ("ui/" + SHOP + "refurbish_btn.png", 160, 56, (60, 130, 190), "refresh"),
    ("ui/" + SHOP + "goods_preview_btn.png", 160, 56, (120, 100, 60), "levels"),
    ("ui/" + SHOP + "return_btn.png", 60, 60, (200, 120, 40), "x"),
    ("ui/" + SHOP + "confirm_btn.png", 150, 56, (60, 160, 60), "buy"),
    ("ui/" + SHOP + "cancel_btn.png", 150, 56, (160, 60, 60), "cancel"),
]
ATLASES += [("ui/" + SHOP + "digits.png", "0", 24, 36)]
SHOP_DIGITS = {"charMapFileData": SHOP + "digits.png", "itemWidth": 24, "itemHeight": 36, "startCharMap": "0",
               "stringValue": "0"}


def shop_button(name, x, y):
    return button(name, x, y, SHOP + name + ".png")


def close_cross(widget):
    """A close button that reads as its picture's cross alone, however its widget is named."""
    classname, name, x, y, own = widget
    return classname, name, x, y, dict(own, caption="x")


def shop_grid(index):
    return ("ImageView", "goods_grid%d" % index, 220 + 280 * ((index - 1) % 3), 410 - 215 * ((index - 1) // 3),
            {"fileNameData": SHOP + "quality1_grid.png", "children": [
                ("Label", "goods_name_txt", 0, 70, LABEL), ("Label", "goods_price_txt", 10, -75, LABEL),
                ("ImageView", "goods_price_ico", -40, -75, {"fileNameData": "common/ico/gold.png"})]})


def shop_award(index):
    return ("ImageView", "award_grid%d" % index, 170 + 80 * index, 60, {
        "fileNameData": "common/grid/goods_cell.png", "scaleX": 0.6, "scaleY": 0.6, "children": [
            ("ImageView", "quality_border_img", 0, 0, {"fileNameData": "common/grid/quality1_grid_border.png"})]})


LAYOUTS += [
    ("ui/star_shop_ico.json", (110, 110), "", [
        ("ImageView", "BG", 55, 55, {"fileNameData": SHOP + "ico_bg.png", "children": [
            ("LabelAtlas", "level_num_img", 0, -30, SHOP_DIGITS)]})]),
    ("ui/star_shop_panel.json", (1000, 620), SHOP + "panel.png", [
        ("LabelAtlas", "level_txt", 90, 570, SHOP_DIGITS),
        ("Label", "star_progress_txt", 330, 590, LABEL),
        ("ImageView", "progress_bg", 330, 560, {"fileNameData": SHOP + "progress_bg.png", "children": [
            ("LoadingBar", "star_progress", 0, 0, {"textureData": SHOP + "progress.png", "percent": 0})]}),
        ("Label", "refurbish_txt", 580, 590, LABEL), ("Label", "time_txt", 580, 560, LABEL),
        ("ImageView", "gold_bg", 150, 30, {"fileNameData": SHOP + "fortune_bg.png", "children": [
            ("Label", "gold_txt", 0, 0, LABEL)]}),
        ("ImageView", "money_bg", 370, 30, {"fileNameData": SHOP + "fortune_bg.png", "children": [
            ("Label", "money_txt", 0, 0, LABEL)]}),
        ("Label", "refurbish_gold_txt", 740, 30, LABEL),
        shop_button("refurbish_btn", 880, 30), shop_button("goods_preview_btn", 800, 575),
        # The shop's one way out, its corner's cross like the level list's.
        close_cross(shop_button("return_btn", 970, 590))] + [shop_grid(index) for index in range(1, 7)]),
    ("ui/star_shop_buy_panel.json", (520, 360), "", [
        ("ImageView", "BG", 260, 180, {"fileNameData": SHOP + "buy_panel.png", "children": [
            ("ImageView", "goods_cell_img", -150, 60, {"fileNameData": SHOP + "cell.png"}),
            ("Label", "goods_name_txt", 60, 100, LABEL), ("Label", "goods_desc_text", 60, 50, LABEL),
            ("ImageView", "amount_bg", 0, -40, {"fileNameData": SHOP + "amount_bg.png", "children": [
                ("ImageView", "price_ico_img", -60, 0, {"fileNameData": "common/ico/gold.png"}),
                ("Label", "goods_price_txt", 20, 0, LABEL)]}),
            shop_button("cancel_btn", -110, -130), shop_button("confirm_btn", 110, -130)]})]),
    ("ui/star_shop_open_panel.json", (700, 560), SHOP + "open_panel.png", [
        ("ScrollView", "content_list", 24, 40, {"width": 653, "height": 460, "innerWidth": 653, "innerHeight": 460,
                                                "direction": 1, "clipAble": True}),
        close_cross(button("close_btn", 670, 530, SHOP + "return_btn.png"))]),
    ("ui/star_shop_open_item.json", (653, 145), "", [
        ("ImageView", "BG", 326, 72, {"fileNameData": SHOP + "open_item_bg.png", "children": [
            ("Label", "title_txt1", -270, 40, LABEL), ("Label", "level_txt", -200, 40, LABEL),
            ("Label", "title_txt2", -60, 40, LABEL), ("Label", "star_count_txt", 10, 40, LABEL),
            ("Label", "title_txt3", -270, -10, LABEL)] + [shop_award(index) for index in range(1, 7)]})]),
]

DRAWN_ARMATURES += [
    ("Animation/danew/danew.ExportJson", "danew", [("glow", 30, True)], (90, 40, (250, 80, 60), "NEW")),
]

TEXT_KEYS += [
    ("STAR_SHOP_UPGRADE_PROGRESS_TEXT", "Stars %d / %d"),
    ("REFURBISH_COOLDOWN_TXT", "New goods in"),
    ("STAR_SHOP_REFURBISH_TIP", "Bring new goods now for money?"),
    ("STAR_SHOP_OPEN_ITEM_TIP1", "Level"),
    ("STAR_SHOP_OPEN_ITEM_TIP2", "Stars"),
    ("STAR_SHOP_OPEN_ITEM_TIP3", "Goods:"),
    ("BUY_PVE_SHOP_FAILED", "The good cannot be bought."),
    ("LACK_GOLD", "Not enough gold."),
    ("BAG_FULL", "The bag is full."),
]

# The corpse mode (CorpseModeView): its five difficulties of chapter 201 (the sections' table rows above).
CORPSE = "corpse_mode_view/"
IMAGES += [
    ("ui/" + CORPSE + "bg.png", 64, 64, (20, 30, 50)),
    ("ui/" + CORPSE + "right_bg.png", 560, 600, (50, 60, 50)),
    ("ui/" + CORPSE + "goods_bg.png", 500, 110, (30, 36, 30)),
    ("ui/" + CORPSE + "go_left.png", 50, 70, (230, 200, 80), "<"),
    ("ui/" + CORPSE + "go_right.png", 50, 70, (230, 200, 80), ">"),
    ("ui/" + CORPSE + "goto_game.png", 200, 70, (200, 80, 40), "fight"),
    ("ui/" + CORPSE + "add_count.png", 40, 40, (60, 190, 90), "+"),
    ("ui/" + CORPSE + "close.png", 60, 60, (200, 120, 40), "x"),
]


def corpse_button(name, x, y, image):
    return button(name, x, y, CORPSE + image + ".png")


LAYOUTS += [
    ("ui/corpse_mode_view.json", (1280, 720), "", [
        # The view shows the find-opponent backdrop in it.
        ("ImageView", "background_pvp_image", 640, 360, {"fileNameData": CORPSE + "bg.png"}),
        ("ImageView", "Image_right", 900, 360, {"fileNameData": CORPSE + "right_bg.png", "children": [
            ("Label", "Label_difficult_chose", 0, 240, LABEL),
            corpse_button("Button_go_left", -230, 240, "go_left"), corpse_button("Button_go_right", 230, 240, "go_right"),
            ("ImageView", "goods_bg", 0, 100, {"fileNameData": CORPSE + "goods_bg.png", "children": [
                ("ScrollView", "ScrollView_goodslist", -250, -55, {
                    "width": 480, "height": 110, "innerWidth": 480, "innerHeight": 110, "direction": 2,
                    "clipAble": True, "anchorPointX": 0, "anchorPointY": 0})]}),
            ("Label", "Label_remain_count", -40, -60, LABEL), corpse_button("Button_add_count", 120, -60, "add_count"),
            ("Label", "Label_time_limit", 0, -130, LABEL),
            corpse_button("Button_goto_game", 0, -220, "goto_game")]}),
        corpse_button("Button_94_0", 1240, 680, "close")]),
]

TEXT_KEYS += [
    ("CORPSE_LEVEL_DIFF_CHOSE", "Difficulty of level %d"),
    ("CORPSE_LEVEL_LIMIT_SHOW", "Opens at level %d"),
    ("CORPSE_PLEASE_BUY_COUNT", "No battle left today: buy one first."),
    ("CORPSE_PLEASE_BUY_SUCCESS", "One more battle bought."),
    ("BUY_RANK_SPORTS_TIMES_VIP_LIMIT", "Buying battles needs VIP 1."),
    ("BUY_RANK_SPORTS_TIMES_CONFIRM", "Buy one battle for %d money? %d more today."),
    ("ROBOT_BATTLE_LIMIT", "No more battles to buy today: a higher VIP level buys more."),
]

# The line-up's soldier panel (SectionSoliderPanel): the soldier management on a framed background.
IMAGES += [
    ("ui/common/image/bg_2.png", 760, 580, (46, 52, 70)),
    ("ui/common/button/button_close.png", 60, 60, (200, 120, 40)),
]
LAYOUTS += [
    ("ui/section_solider_panel.json", (760, 580), "common/image/bg_2.png", [
        ("Button", "button_close", 735, 545, {"normalData": "common/button/button_close.png"}),
    ]),
]
