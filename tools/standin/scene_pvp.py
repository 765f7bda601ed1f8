"""The PVP hub (Classes/scene/PVP): the mode choice's layout with its three mode buttons and tip
lines, its background, and the elite rank emblems with their rise and fall movements."""

MODES = [
    # widget, position, colour, caption (the mode's name as the tip lines below give it)
    ("button_rank_sports_mode", (260, 380), (180, 70, 60), "arena"),
    ("button_find_opponent_mode", (640, 380), (60, 120, 190), "find opponent"),
    ("button_ashvane_btn", (1020, 380), (150, 90, 170), "elite season"),
]

EMBLEMS = ["paiweisaiqingtong", "paiweisaibaiyin", "paiweisaihuangjin", "paiweisaibaijin", "paiweisaizuanshi",
           "paiweisaidashi", "paiweisaiwangzhe"]

LABEL = {"text": "", "fontSize": 22}

IMAGES = [
    ("ui/pvp/mode_panel.png", 4, 4, (30, 40, 60)),  # covered by the background image
    ("ui_background/pvp_mode_choose_bg.jpg", 1280, 720, (30, 40, 60)),
] + [("ui/pvp/%s.png" % name, 300, 360, colour) for name, _, colour, _ in MODES]

LAYOUTS = [
    ("ui/pvp_mode_choose.json", (1280, 720), "pvp/mode_panel.png", [
        ("ImageView", "bg", 640, 360, {"fileNameData": "pvp/mode_panel.png"}),
    ] + [
        ("Button", name, x, y, {"normalData": "pvp/%s.png" % name, "pressedData": "pvp/%s.png" % name,
                                "caption": caption})
        for name, (x, y), _, caption in MODES
    ] + [
        ("Label", "label%d" % line, 640, 170 - 40 * line, LABEL) for line in (1, 2, 3)
    ]),
]

ARMATURES = [
    ("Animation/%s/%s.ExportJson" % (name, name), name, [("shine", 30, True), ("sheng", 45, False),
                                                         ("jiang", 45, False)])
    for name in EMBLEMS
]

TEXT_KEYS = [
    ("PVP_MODE_TIPS_1", "Arena: climb the ranks against other players' armies"),
    ("PVP_MODE_TIPS_2", "Find opponent: a live battle with a player of your level"),
    ("PVP_MODE_TIPS_3", "Elite season: fight for glory and the season's rewards")
]
