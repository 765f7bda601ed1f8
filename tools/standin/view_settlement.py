"""The battle settlement (Classes/view/settlement): the head-cell panel, the view's images and armatures."""

import standin_shapes

FOLDER = "ui/battle_settlement_view/"

IMAGES = [
    (FOLDER + "info_base.png", 620, 180, (60, 50, 40)),
    (FOLDER + "avatar_base.png", 300, 120, (90, 80, 60), "your hero"),  # the plate under the player's figure
    (FOLDER + "win.png", 360, 90, (230, 190, 40), "victory"),
    (FOLDER + "lose.png", 360, 90, (120, 120, 140), "defeat"),
    (FOLDER + "max_level_flag.png", 120, 28, (230, 80, 40)),
    (FOLDER + "exp_base.png", 140, 28, (50, 60, 40)),
    # The level bar says what it fills towards: its base carries the words, and its fill (inset 2 points each
    # side) is a see-through tint over them, so they read whole however far the bar has filled.
    (FOLDER + "progress_bar_base.png", 140, 22, (30, 30, 30), [("next level", 11, 12)]),
    (FOLDER + "progress_inner_bar.png", 136, 18, (90, 210, 90, 140)),
    (FOLDER + "opponent_info_base.png", 300, 90, (70, 60, 80)),
    (FOLDER + "head_cell.png", 70, 70, (140, 120, 100)),
    (FOLDER + "button_plus_normal.png", 48, 48, (60, 180, 90), "+"),
    (FOLDER + "button_plus_pressed.png", 48, 48, (40, 120, 60), "+"),
    (FOLDER + "button_return_normal.png", 112, 72, (200, 90, 40), "back"),
    (FOLDER + "button_return_pressed.png", 112, 72, (150, 60, 30), "back"),
    (FOLDER + "head_cell_panel.png", 760, 300, (50, 45, 70)),
    (FOLDER + "head_row.png", 740, 220, (0, 0, 0, 0)),
    ("ui/common/grid2/head_grid.png", 144, 144, (100, 90, 80)),
    ("ui/common/ico2/exp.png", 24, 24, (90, 220, 90), "xp"),
    ("ui/common/grid/award_grid_big.png", 116, 116, (110, 90, 60)),
    ("ui/common/avatar/boy_ico2.png", 120, 120, (70, 120, 200)),
    ("ui/common/avatar/girl_ico2.png", 120, 120, (210, 90, 150)),
    ("Common/gold.png", 80, 80, (240, 200, 40), ("coin",)),
    ("Common/prestige.png", 80, 80, (150, 90, 200)),
    ("Common/voucher.png", 80, 80, (60, 200, 200)),
] + [("ui/pve_star/star_big_%d.png" % kind, 80, 80, (250, 220, 60), ("star",)) for kind in (1, 2, 3)]


def plus(colour, size=16):
    """The sign before the experience won: a plus in the experience figure's colour on clear ground."""
    arm = range(size // 2 - 2, size // 2 + 2)
    return [[colour + (255,) if (x in arm or y in arm) and 2 <= min(x, y) and max(x, y) < size - 2 else (0, 0, 0, 0)
             for x in range(size)] for y in range(size)]


def gold_plate(ground, size=(240, 40), coin=32):
    """The plate the gold won counts up on: a coin at its left end, its caption beside it, the figure to the right."""
    width, height = size
    face = standin_shapes.picture(("coin",), coin, coin, (240, 200, 40))
    top, left = (height - coin) // 2, 8
    rows = [[ground + (255,)] * width for _ in range(height)]
    for y, row in enumerate(face):
        for x, pixel in enumerate(row):
            if pixel[3]:
                rows[top + y][left + x] = pixel
    return rows


PIXEL_IMAGES = [(FOLDER + "plus_flag.png", plus((246, 247, 2))),
                (FOLDER + "gold_base.png", gold_plate((80, 70, 30)), [("gold", 48, 20)], (250, 230, 160))]

LAYOUTS = [
    ("ui/battle_settlement_head_cell_panel.json", (760, 300), "battle_settlement_view/head_cell_panel.png", [
        # The heads' row holds the head cells the view adds; it draws nothing of its own.
        ("ImageView", "head_cell_base", 380, 170, {"fileNameData": "battle_settlement_view/head_row.png"}),
        ("ImageView", "gold_base", 380, 30, {"fileNameData": "battle_settlement_view/gold_base.png", "children": [
            ("Label", "gold", 80, 0, {"text": "0", "fontSize": 22})]}),
    ]),
]

ARMATURES = [
    ("Animation/ZhanDouJieSuanSuDuxian/ZhanDouJieSuanSuDuxian.ExportJson", "ZhanDouJieSuanSuDuxian",
     [("play", 20, True)]),
    ("Animation/ZhanDouJieSuanShun/ZhanDouJieSuanShun.ExportJson", "ZhanDouJieSuanShun", [("play", 20, True)]),
    ("Animation/ZhanDouJieSuanNi/ZhanDouJieSuanNi.ExportJson", "ZhanDouJieSuanNi", [("play", 20, True)]),
    ("Animation/jikatexiao/jikatexiao.ExportJson", "jikatexiao", [("play", 20, True)]),
    ("Animation/zhandoushengli/zhandoushengli.ExportJson", "zhandoushengli", [("play", 30, False)]),
    ("Animation/zhandoushibai/zhandoushibai.ExportJson", "zhandoushibai", [("play", 30, False)]),
]

TEXT_KEYS = [
    ("BATTLE_FAILED_TIPS", "Defeat! Train your generals and soldiers, then try again."),
    ("BATTLE_SETTLEMENT_NO_GOODS", "This battle brings no goods"),
    ("STREET_RUSH_BATTLE_SETTLEMENT_INFO", "The store is yours: open its chest on the street"),
    ("ELIT_TRAINING_MODE_NOT_SCORE", "Training battles give no score"),
             ("ELITE_MATCH_WIN_TIPS", "Victory! Your season score rises"),
             ("ELITE_MATCH_FAILED_TIPS", "Defeat! Your season score falls"), ("ELITE_MATCH_GLORY_LABEL", "Glory:"),
             ("ELITE_MATCH_GLORY_TEXT", "Glory %d"),
             "FRIEND_REQUEST_IS_SEND", "GOLD", "EXPERIENCE", "PRESTIGE", "VOUCHER", "ACTION_POINT"]
