"""The tips (Classes/tips): the alert box, the information tips and the pop-up tips, their layouts and images."""

IMAGES = [
    ("ui/alert_box/panel.png", 600, 340, (70, 80, 110)),
    ("ui/alert_box/button_close.png", 64, 64, (200, 120, 40)),
    ("PopupTipsView/tips_bg.png", 384, 288, (40, 40, 70)),
    ("PopupTipsView/seperator.png", 300, 8, (200, 170, 90)),
    ("ui/chat_view/private_chat_list_bg.png", 191, 257, (60, 70, 60)),
    ("ui/general_skill_tips/panel.png", 420, 180, (50, 60, 90)),
    ("ui/general_skill_tips/skill_icon.png", 96, 96, (190, 90, 60)),
    ("ui/popup_tips_view/panel.png", 600, 460, (45, 55, 75)),
    ("ui/popup_tips_view/button.png", 180, 64, (70, 130, 70)),
    ("ui/common/text_img/text_sell.png", 100, 36, (240, 220, 120), "Sell"),
    ("ui/common/text_img/text_use.png", 100, 36, (120, 220, 240), "Use"),
    ("ui/common/text_img/text_split.png", 100, 36, (240, 160, 120), "Split"),
    ("ui/common/text_img/text_synthetize.png", 100, 36, (200, 120, 240), "Combine"),
    ("ui/common/text_img/text_get_from.png", 100, 36, (160, 240, 120), "Sources"),
    ("ui/common/text_img/text_equip_fashion.png", 100, 36, (240, 120, 180), "Wear"),
    ("ui/common/text_img/text_unequip_fashion.png", 100, 36, (180, 180, 240), "Take off"),
    ("ui/common/ico/exp.png", 60, 60, (90, 220, 90), "xp"),
    ("ui/common/ico/action_power_ico.png", 60, 60, (250, 212, 60), ("bolt",)),
    ("ui/common/ico/ko_big_ico.png", 60, 60, (230, 90, 90)),
    ("ui/goods_info_view/panel.png", 520, 300, (60, 50, 40)),
    ("ui/goods_info_view/cell.png", 100, 100, (110, 90, 60)),
    ("ui/goods_info_view/output.png", 200, 60, (80, 70, 50)),
    ("ui/goods_info_view/button.png", 140, 56, (70, 110, 150)),
    ("ui/goods_info_view/gem.png", 100, 32, (70, 60, 90)),
    ("ui/popup_menu/item.png", 160, 48, (80, 80, 120)),
    ("ui/popup_menu/item_pressed.png", 160, 48, (120, 120, 170)),
    ("ui/popup_menu/background.png", 200, 200, (30, 30, 40)),
]

TEXT_KEYS = [
    "LACK_CHARACTER_LEVEL",
    ("IS_EXCHANGE_EQUIP_ATTRIBUTE", "The piece you wear is stronger. Swap their strengthening?"),
    ("LEVEL_TEXT", "Lv."), ("ATTRIBUTE_ATTACK", "Attack"),
             ("ATTRIBUTE_DEFENCE", "Defence"), ("ATTRIBUTE_WALK_SPEED", "Marching speed"),
             ("ATTRIBUTE_CONSCRIBE_SPEED", "Recruiting speed"), ("ATTRIBUTE_CRIT", "Critical rate"),
             ("ATTRIBUTE_ANTI_CRIT", "Critical resistance"), ("ATTRIBUTE_HIT", "Accuracy"),
             ("ATTRIBUTE_DODGE", "Dodge"),
             ("GOLD", "Gold"), ("MONEY", "Money"), ("EXPERIENCE", "Experience"), ("ACTION_POINT", "Action power"),
             ("ITEM_SPLIT_TEXT", "Splits into"), ("ITEM_SELL_PRICE_TEXT", "Sells for"), ("GEM_CELL_NOT_OPENED", "Socket locked"),
             ("NOT_ENCHASE_GEM", "No gem set")]

# The goods tips' common widgets: the count, the cell's holder, the name and the output box.
_GOODS_HEAD = [
    ("Label", "count", 90, 170, {"text": "count", "fontSize": 20}),
    ("ImageView", "item_cell", 90, 230, {"fileNameData": "goods_info_view/cell.png"}),
    ("Label", "goods_name", 300, 260, {"text": "goods_name", "fontSize": 28}),
    ("ImageView", "output_item_base", 400, 40, {"fileNameData": "goods_info_view/output.png", "children": [
        ("ImageView", "output_item_icon", -70, 0, {"fileNameData": "goods_info_view/gem.png"}),
        ("Label", "output_item_name", 0, 0, {"text": "output_item_name", "fontSize": 18}),
        ("Label", "output_item_count", 70, 0, {"text": "output_item_count", "fontSize": 18}),
    ]}),
]

_BUTTON = {"normalData": "goods_info_view/button.png", "pressedData": "goods_info_view/button.png"}

LAYOUTS = [
    ("ui/alert_box.json", (600, 340), "alert_box/panel.png", [
        # Below the close button in the top right corner.
        ("Label", "TextArea", 300, 190, {"text": "TextArea", "fontSize": 30, "areaWidth": 520, "areaHeight": 150,
                                          "hAlignment": 1, "vAlignment": 1}),
        ("Button", "button_close", 568, 308, {"normalData": "alert_box/button_close.png",
                                              "pressedData": "alert_box/button_close.png"}),
    ]),
    ("ui/general_skill_tips.json", (420, 180), "general_skill_tips/panel.png", [
        ("ImageView", "skill_icon", 70, 90, {"fileNameData": "general_skill_tips/skill_icon.png"}),
        ("Label", "skill_name", 260, 140, {"text": "skill_name", "fontSize": 28}),
        ("Label", "skill_level", 260, 100, {"text": "skill_level", "fontSize": 24}),
        # Right of the icon (its right edge at 118).
        ("Label", "skill_description", 270, 50, {"text": "skill_description", "fontSize": 20, "areaWidth": 280,
                                                 "areaHeight": 60, "hAlignment": 0, "vAlignment": 0}),
    ]),
    ("ui/popup_tips_view.json", (600, 460), "popup_tips_view/panel.png", [
        ("Button", "button_left", 160, 50, {"normalData": "popup_tips_view/button.png",
                                            "pressedData": "popup_tips_view/button.png"}),
        ("Button", "button_right", 440, 50, {"normalData": "popup_tips_view/button.png",
                                             "pressedData": "popup_tips_view/button.png"}),
        ("Button", "button_center", 300, 50, {"normalData": "popup_tips_view/button.png",
                                              "pressedData": "popup_tips_view/button.png"}),
    ]),
    ("ui/goods_info_view.json", (520, 300), "goods_info_view/panel.png", _GOODS_HEAD + [
        # Right of the item's cell (its right edge at 140).
        ("Label", "goods_description", 330, 150, {"text": "goods_description", "fontSize": 20, "areaWidth": 340,
                                                  "areaHeight": 100, "hAlignment": 0, "vAlignment": 0}),
    ]),
    ("ui/attribute_goods_info_view.json", (520, 300), "goods_info_view/panel.png", _GOODS_HEAD + [
        ("Button", "button_strengthen", 90, 40, _BUTTON),
        ("Button", "button_enchase", 240, 40, _BUTTON),
        # Between the cell and the sockets, under the name (the tips lift it by 12): up to eight rows.
        ("Panel", "attribute_base", 268, 140, {"width": 235, "height": 188, "layoutType": 1}),
    # The five gem sockets down the right side, above the output box.
    ] + [("ImageView", "gem_attribute_%d" % n, 440, 292 - 36 * n, {"fileNameData": "goods_info_view/gem.png", "children": [
        ("ImageView", "icon", -34, 0, {"fileNameData": "goods_info_view/gem.png"}),
        ("Label", "text", 14, 0, {"text": "text", "fontSize": 14}),
    ]}) for n in range(1, 6)]),
]
