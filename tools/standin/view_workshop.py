"""The workshop views (Classes/view/workshop): their layouts, images and armatures."""

ATTRIBUTES = ["attack", "defence", "walkspeed", "conscribe", "crit", "anticrit", "hit", "evade"]

# The gem synthesis panel (GemSyntheticPanel) and its gem cell (GemBagCell).
IMAGES = [
    ("ui/gem_synthesis_panel/panel.png", 1000, 560, (46, 52, 70)),
    ("ui/gem_synthesis_panel/list_bg.png", 280, 480, (36, 40, 54), ""),
    ("ui/gem_synthesis_panel/tab.png", 96, 40, (80, 90, 120)),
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
    ] + [("Button", "button_" + name, 370 + 100 * (at % 4), 520 - 46 * (at // 4), dict(TAB, caption=name))
         for at, name in enumerate(ATTRIBUTES)] + [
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

TEXT_KEYS = ["COMPOSE_GEM_FAILED", "COMPOSE_GEM_LACK_ITEM"]
