"""The goods' use and sources (Classes/tips): the experience goods use view and
its general cards, the material acquisition view and its source rows."""

IMAGES = [
    ("ui/experience_goods_use_view/panel.png", 900, 470, (50, 55, 70)),
    ("ui/experience_goods_use_view/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/experience_goods_use_item/card.png", 432, 186, (70, 75, 95)),
    ("ui/experience_goods_use_item/avatar_cell.png", 110, 110, (90, 90, 120)),
    ("ui/experience_goods_use_item/bar_back.png", 240, 20, (30, 30, 30)),
    ("ui/experience_goods_use_item/bar.png", 240, 20, (80, 200, 90)),
    ("ui/aide_item/aide.png", 48, 48, (90, 200, 200), "aide"),
    ("ui/common/number2/role_list_battle.png", 48, 48, (220, 60, 60), "war"),
    ("Common/hero1ico.png", 100, 100, (180, 120, 80)),
    ("Common/hero2ico.png", 100, 100, (120, 160, 80)),
    ("ui/material_acquisition_approach_view/panel.png", 660, 520, (55, 50, 65)),
    ("ui/material_acquisition_approach_view/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/material_acquisition_approach_view/list.png", 602, 380, (40, 40, 50)),
    ("ui/leader_attribute_item_3_2/row.png", 602, 120, (75, 90, 110), ""),  # a row's ground: no name under its texts
    ("ui/leader_attribute_item_3_2/labels.png", 300, 40, (60, 70, 90)),
]

TEXT_KEYS = [
    ("GENERAL_UPGRADE_PROP_REMAIN_COUNT", "Left: %d"),
    ("GENERAL_ARRIVE_TOP_LEVEL", "This general is at the highest level"), ("NOT_ENOUGH_PROP", "Not enough items"),
    ("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL", "A general cannot rise above your own level"),
    ("CHAPTER", "Chapter %d"),
    ("SECTION", "Section %d"),
    ("PVE_PIECE_NORMAL", "Campaign: %s"), ("PVE_PIECE_ELITE", "Elite campaign: %s"),
    ("PIECE_TITLE_0", "No place gives it yet"), ("PIECE_TITLE_6", "Found in the bag's chests"),
    ("PIECE_TITLE_7", "Won in the seal battles"),
    ("PIECE_TITLE_8", "Won on the street"), ("PIECE_TITLE_9", "Made at the gem workshop"),
    ("CAN_NOT_ENTER", "This cannot be entered yet"), ("PVE_SECTION_LOCK_TIP", "This level is still locked"),
]

_CLOSE = {"normalData": "%s/button_close.png", "pressedData": "%s/button_close.png"}


def _close(folder):
    return {key: value % folder for key, value in _CLOSE.items()}


LAYOUTS = [
    ("ui/experience_goods_use_view.json", (900, 470), "experience_goods_use_view/panel.png", [
        ("Label", "prop_remain_count", 450, 440, {"text": "prop_remain_count", "fontSize": 22}),
        ("Button", "button_close", 868, 438, _close("experience_goods_use_view")),
    ]),
    ("ui/experience_goods_use_item.json", (432, 186), "experience_goods_use_item/card.png", [
        ("ImageView", "avatar_cell", 70, 93, {"fileNameData": "experience_goods_use_item/avatar_cell.png"}),
        ("ImageView", "quality_frame", 70, 93, {"fileNameData": "common/grid2/quality1_grid_border_big.png"}),
        ("ImageView", "flag", 30, 160, {"fileNameData": "common/ico2/general_1_ico.png"}),
        ("ImageView", "battle", 120, 150, {"fileNameData": "common/number2/role_list_battle.png"}),
        ("Label", "name", 250, 150, {"text": "name", "fontSize": 24}),
        ("Label", "level_info", 250, 110, {"text": "level_info", "fontSize": 22}),
        ("ImageView", "star", 250, 75, {"fileNameData": "common/ico2/role_list_star_1.png"}),
        ("ImageView", "progress_back", 280, 35, {"fileNameData": "experience_goods_use_item/bar_back.png",
                                                 "children": [
            ("LoadingBar", "progress_bar", 0, 0, {"textureData": "experience_goods_use_item/bar.png",
                                                  "percent": 0}),
        ]}),
    ]),
    ("ui/material_acquisition_approach_view.json", (660, 520), "material_acquisition_approach_view/panel.png", [
        ("ScrollView", "scroll_view", 330, 240, {"width": 602, "height": 380, "innerWidth": 602, "innerHeight": 380,
                                                 "direction": 1, "clipAble": True, "anchorPointX": 0.5,
                                                 "anchorPointY": 0.5, "colorType": 0,
                                                 "backGroundImageData": "material_acquisition_approach_view/list.png"}),
        ("Button", "button_close", 628, 488, _close("material_acquisition_approach_view")),
    ]),
    ("ui/leader_attribute_item_3_2.json", (602, 120), "leader_attribute_item_3_2/row.png", [
        ("ImageView", "bg", 301, 60, {"fileNameData": "leader_attribute_item_3_2/row.png", "children": [
            ("ImageView", "label_panel", -120, 20, {"fileNameData": "leader_attribute_item_3_2/labels.png",
                                                    "children": [
                ("Label", "text_0", -70, 0, {"text": "text_0", "fontSize": 22}),
                ("Label", "text_2", 70, 0, {"text": "text_2", "fontSize": 22}),
            ]}),
            ("Label", "text_4", -120, -25, {"text": "text_4", "fontSize": 20}),
            ("Label", "title", 0, 0, {"text": "title", "fontSize": 26}),
        ]}),
    ]),
]
