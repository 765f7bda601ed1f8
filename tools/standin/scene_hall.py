"""The hall and the interlude (Classes/scene/Hall, Classes/scene/Interlude): the hall's
layout with its six mode buttons, its ambient armatures, the story armatures and the skip button."""

MODES = [
    # name, position (clear of the header, the shortcut row, the right-hand bar and the bottom bar with the
    # toolbar unfolded, and over the points the README's runs tap), colour, the building it is drawn as,
    # its caption
    ("pvp", (1060, 330), (190, 60, 60), ("keep",), "PVP"),
    ("pve", (1060, 190), (60, 140, 200), ("tower",), "PVE"),
    ("card_shop", (200, 330), (170, 90, 190), ("storehouse",), "Card shop"),
    ("mall", (200, 190), (210, 160, 50), ("storehouse",), "Mall"),
    ("activity_center", (1180, 550), (220, 110, 60), ("windmill",), "Activities"),
    ("wharf", (700, 190), (60, 170, 150), ("ford",), "Wharf"),
]

IMAGES = [
    ("ui/hall/panel.png", 4, 4, (40, 90, 70)),  # too small to show: the background image covers it
    ("ui/card_shop_panel/button_skip_animation.png", 150, 60, (200, 200, 200), "skip"),
] + [("ui/hall/button_%s.png" % name, 180, 110, colour, building) for name, _, colour, building, _ in MODES] + [
    ("ui/hall/text_%s.png" % name, 150, 36, (240, 240, 230), caption) for name, _, _, _, caption in MODES]

LAYOUTS = [
    ("ui/hall.json", (1280, 720), "hall/panel.png", [
        ("ImageView", "bg", 640, 360, {"fileNameData": "hall/panel.png"}),
    ] + [
        # The caption's plate along the building's foot, inside the button.
        ("Button", "button_" + name, x, y, {
            "normalData": "hall/button_%s.png" % name, "pressedData": "hall/button_%s.png" % name,
            "children": [("ImageView", "image_text", 0, -35, {"fileNameData": "hall/text_%s.png" % name})]})
        for name, (x, y), _, _, _ in MODES
    ]),
]

ARMATURES = [
    ("Animation/%s/%s.ExportJson" % (folder, name), name, [(name, 60, loop)])
    for folder, name, loop in [
        ("qizi", "dachangjing", True), ("feiji", "feiji", False), ("yangguang", "yangguang", True),
        ("feiniao", "feiniao", False), ("chuan", "chuan", True), ("yun", "yun", True), ("qiche", "qiche", True),
        ("shouzhi", "shouzhi", True),
    ]
]

DRAWN_ARMATURES = [
    # The interlude's story: the opening part, and the second part with its pause at frame 210.
    ("Animation/zhengyan/zhengyan.ExportJson", "zhengyan", [("zhengyan1", 90, False), ("zhengyan2", 300, False)],
     (640, 120, (40, 50, 90), "The border war begins")),
    # The prompt under the story's pause.
    ("Animation/dianjizhengyan/dianjizhengyan.ExportJson", "dianjizhengyan", [("dianjizhengyan", 60, True)],
     (320, 48, (240, 220, 120), "Tap to go on")),
]

TEXT_KEYS = [
    ("ACTIVATE_MODULE_LEVEL_ALERT", "Opens at level %d."),
    ("BUTTON_CROSS_CHAPTER1_SECSION_N", "Opens once section %d of chapter 1 is reached."),
]
