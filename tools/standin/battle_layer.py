"""The battle's root layer (Classes/battle/layer): the count-down view and its time-over picture, the
opening count-down, the guide's tip and the captions of the lost battle's alert."""

IMAGES = [
    ("ui/battle_time_view/time_bg.png", 160, 46, (40, 40, 60)),
    ("ui/battle_time_view/number.png", 250, 34, (230, 230, 230)),
    ("ui/battle_time_view/red_number.png", 250, 34, (220, 40, 40)),
    ("ui/battle_time_view/timeover_bg.png", 400, 160, (90, 30, 30)),
    ("ui/battle_time_view/timeover_pic.png", 300, 80, (240, 200, 60), "Time over"),
    ("ui/battleui/watch_btn.png", 120, 40, (230, 230, 230), "Watch"),
    ("ui/battleui/exit_btn.png", 120, 40, (200, 200, 200), "Leave"),
    ("battle/guide/ok_normal.png", 160, 64, (60, 150, 70)),
    ("battle/guide/ok_selected.png", 160, 64, (30, 100, 40)),
    ("battle/guide/ok.png", 100, 40, (240, 240, 240), "OK"),
]



def colon(colour):
    """The count-down's colon between its minutes and seconds: two dots on clear ground."""
    dots = set(range(7, 13)) | set(range(17, 23))
    return [[colour + (255,) if y in dots and 2 <= x < 8 else (0, 0, 0, 0) for x in range(10)] for y in range(30)]


PIXEL_IMAGES = [("ui/battle_time_view/point.png", colon((230, 230, 230))),
                ("ui/battle_time_view/red_point.png", colon((220, 40, 40)))]

# The opening's "3, 2, 1" before a battle starts, taken away when its loop ends.
ARMATURES = [("battle/studio_anim/daojishi/daojishi.ExportJson", "daojishi", [("count", 90, True)])]

LAYOUTS = [
    ("ui/battle_time_view.json", (160, 46), "battle_time_view/time_bg.png", [
        ("ImageView", "Image_time_bg", 80, 23, {"fileNameData": "battle_time_view/time_bg.png", "children": [
            ("LabelAtlas", "number_minuse", -35, 0, {"charMapFileData": "battle_time_view/number.png",
                                                     "stringValue": "00", "itemWidth": 25, "itemHeight": 34,
                                                     "startCharMap": "0"}),
            ("ImageView", "Image_time_point", 0, 0, {"fileNameData": "battle_time_view/point.png"}),
            ("LabelAtlas", "number_second", 35, 0, {"charMapFileData": "battle_time_view/number.png",
                                                    "stringValue": "00", "itemWidth": 25, "itemHeight": 34,
                                                    "startCharMap": "0"}),
        ]}),
    ]),
]

TEXT_KEYS = [
    ("BATTLE_LIMIT_TIPS_FOR_TIME", "Win before the time runs out"),
    ("PVP_BATTLE_LOSE_TIPS", "Your army is beaten. Watch the rest of the battle, or leave?")
]

ATLASES = [("ui/battle_time_view/red_number.png", "0", 25, 34)]
