"""The arena views (Classes/view/arena): the ranking panel, its rows and its player card."""

LABEL = {"text": "", "fontSize": 22, "anchorPointX": 0, "anchorPointY": 0.5}
SMALL_LABEL = {"text": "", "fontSize": 18, "anchorPointX": 0, "anchorPointY": 0.5}
ELITE_RANKS = range(1, 8)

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
    ("ui/rank_panel/role_bg.png", 230, 300, (40, 46, 66)),
    ("ui/rank_panel/empty_avatar.png", 160, 220, (60, 60, 70), "?"),
    ("ui/rank_panel/add_friend.png", 150, 50, (70, 130, 90)),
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


LAYOUTS = [
    ("ui/rank_panel.json", (1000, 600), "rank_panel/panel.png", [
        tab_button("level_btn", 150, "level"),
        tab_button("fighting_btn", 340, "power"),
        tab_button("sport_btn", 530, "arena"),
        tab_button("elite_btn", 720, "elite"),
        ("Button", "close_btn", 965, 565, {"normalData": "rank_panel/button_close.png",
                                           "pressedData": "rank_panel/button_close.png", "caption": "x"}),
        ("Panel", "rank_list_bg", 60, 20, {"width": 880, "height": 510, "anchorPointX": 0, "anchorPointY": 0,
                                           "backGroundImageData": "rank_panel/list_bg.png",
                                           "children": [("Label", "char_rank_text", 30, 16, LABEL)]}),
    ]),
    ("ui/rank_item.json", (565, 110), None, shift(row_widgets(("Label", "signature_text", 90, -30, SMALL_LABEL)),
                                                  70)),
    ("ui/rank_item_2.json", (565, 70), None, shift(row_widgets(("Label", "level_text", 30, 0, LABEL)), 35)),
    ("ui/rank_role_view.json", (230, 440), None, [
        ("ImageView", "bg", 115, 280, {"fileNameData": "rank_panel/role_bg.png", "children": [
            ("ImageView", "empty_avatar", 0, 0, {"fileNameData": "rank_panel/empty_avatar.png"})]}),
        ("ImageView", "rank_image", 200, 410, {"fileNameData": "ashvane_mode_view/middle_rank1.png"}),
        ("Button", "add_friend_btn", 115, 30, {"normalData": "rank_panel/add_friend.png",
                                               "pressedData": "rank_panel/add_friend.png", "caption": "add friend"}),
    ]),
    ("ui/char_general_cell.json", (142, 142), None, [
        ("ImageView", "bg", 71, 71, {"fileNameData": "rank_panel/cell_bg.png"}),
        ("ImageView", "level_bg", 71, 16, {"fileNameData": "rank_panel/cell_level_bg.png"}),
        ("Label", "Level_text", 71, 16, {"text": "", "fontSize": 20}),
    ]),
]
TEXT_KEYS = [
    ("NON_RANK", "Not ranked"),
    ("MY_RANK", "Your place: %d"),
]
