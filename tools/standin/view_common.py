"""The common views (Classes/view/common): blocking views, icon labels, the full-screen panel base."""

import standin_shapes

IMAGES = [
    # The tabs the mall's and the bag's pages share.
    ("ui/common/button/tab_normal.png", 160, 56, (70, 80, 100)),
    ("ui/common/button/tab_toggled.png", 160, 56, (200, 160, 60)),
    ("Common/base.png", 420, 120, (60, 60, 60)),
    ("Common/icon_label_base.png", 140, 47, (50, 50, 80)),
    # The views make their return buttons in code, with no title of their own.
    ("ui/common/button/button_return_normal.png", 120, 100, (120, 60, 160), "back"),
    ("ui/common/button/button_return_press.png", 120, 100, (80, 40, 110), "back"),
    # A PNG under the name the panels ask for: the image decoder goes by the
    # bytes, and a stand-in needs no photograph's compression.
    ("ui_background/hall_bg.jpg", 1280, 720, (40, 90, 70)),
]

TEXT_KEYS = [
    ("WAIT_SERVER_DATA", "Waiting for the server..."), ("RECONNECT_SERVER", "Reconnecting to the server..."),
    ("SERVER_CONNECT_FAILED", "The server cannot be reached.")
]

# The prize panel (PrizePanel) and its prize cell (PrizeCell).
PRIZE = "pvp_rank_prize_panel/"
IMAGES += [
    ("ui/pvp_rank_prize_panel/panel.png", 600, 360, (56, 50, 74)),
    ("ui/pvp_rank_prize_panel/cells_bg.png", 560, 140, (40, 36, 54), ""),
    ("ui/pvp_rank_prize_panel/close.png", 100, 30, (240, 230, 230), "close"),
    ("ui/pvp_rank_prize_panel/received.png", 100, 30, (230, 240, 230), "received"),
    ("ui/common/button/red4_normal_btn.png", 132, 53, (170, 50, 50)),
    ("ui/common/button/red4_down_btn.png", 132, 53, (120, 30, 30)),
    ("ui/prize_cell/bg.png", 100, 100, (70, 60, 50), ""),
    ("ui/prize_cell/digits.png", 100, 14, (255, 255, 255)),
]
ATLASES = [("ui/prize_cell/digits.png", "0", 10, 14)]
LAYOUTS = [
    ("ui/pvp_rank_prize_panel.json", (600, 360), PRIZE + "panel.png", [
        ("Label", "title", 300, 325, {"text": "", "fontSize": 26}),
        ("Label", "text", 300, 280, {"text": "", "fontSize": 18}),
        ("ImageView", "bg_2", 300, 170, {"fileNameData": PRIZE + "cells_bg.png"}),
        ("Button", "button", 300, 50, {"normalData": "common/button/green2_normal_btn.png",
                                       "pressedData": "common/button/green2_down_btn.png", "children": [
                                           ("ImageView", "image", 0, 0, {"fileNameData": PRIZE + "received.png"})]}),
    ]),
    ("ui/prize_cell.json", (100, 100), "prize_cell/bg.png", [
        ("ImageView", "cell_bg", 50, 50, {"fileNameData": "prize_cell/bg.png", "children": [
            ("ImageView", "cell", 0, 0, {"fileNameData": "common/ico/default_item_icon.png"}),
            ("ImageView", "quality", 0, 0, {"fileNameData": "common/grid2/quality1_grid_border_big.png",
                                            "scaleX": 0.7, "scaleY": 0.7}),
            ("LabelAtlas", "count", 30, -36, {"charMapFileData": "prize_cell/digits.png", "itemWidth": 10,
                                               "itemHeight": 14, "startCharMap": "0", "stringValue": "0"}),
        ]}),
    ]),
]
TEXT_KEYS += [
    ("PRIZE_PANEL_TITLE_1", "Arena prize"), ("PRIZE_PANEL_TEXT_1", "Your arena fight earned you"),
    ("PRIZE_PANEL_TITLE_2", "Star raised"), ("PRIZE_PANEL_TEXT_2", "A general's new star brings you"),
    ("PRIZE_PANEL_TITLE_3", "Quality raised"), ("PRIZE_PANEL_TEXT_3", "The piece's new quality brings you"),
]

# The waiting spinner's halo: a ring that turns.
PIXEL_IMAGES = [("Common/rotation_halo.png", standin_shapes.picture(("ring",), 64, 64, (90, 200, 230)))]
