"""The login's views (Classes/view/login): the zone list and the announcement panel."""

IMAGES = [
    ("ui/zone_list_view/panel.png", 600, 600, (60, 70, 100), [("zones", 20, 575)]),
    ("ui/zone_list_view/button_close.png", 48, 48, (200, 120, 40)),
    ("ui/zone_list_view/item_base.png", 560, 60, (90, 80, 60)),
    # A zone's state in its word; a normal zone's flag (also a closed one's) is a plain grey.
    ("ui/zone_list_view/flag_forenotice.png", 90, 40, (200, 200, 60), "soon"),
    ("ui/zone_list_view/flag_new.png", 90, 40, (60, 200, 90), "new"),
    ("ui/zone_list_view/flag_normal.png", 90, 40, (120, 120, 120), ""),
    ("ui/zone_list_view/flag_hot.png", 90, 40, (220, 70, 50), "hot"),
    ("ui/zone_list_view/flag_repair.png", 90, 40, (150, 90, 200), "repair"),
    ("ui/announcement_panel/panel.png", 704, 520, (70, 60, 50)),
    ("ui/announcement_panel/button_close.png", 64, 64, (200, 120, 40)),
    ("ui/announcement_panel/title_base_1.png", 20, 48, (150, 110, 60)),
    ("ui/announcement_panel/title_base_2.png", 20, 48, (210, 170, 100)),
    ("ui/announcement_panel/title_base_3.png", 20, 48, (150, 110, 60)),
]

LAYOUTS = [
    ("ui/zone_list_view.json", (600, 600), "zone_list_view/panel.png", [
        ("ScrollView", "scroll_view", 20, 20, {"width": 568, "height": 380, "innerWidth": 568, "innerHeight": 380,
                                               "direction": 1, "clipAble": True, "anchorPointX": 0,
                                               "anchorPointY": 0}),
        # Above the recent zones' rows, in the panel's top right corner.
        ("Button", "button_close", 570, 572, {"normalData": "zone_list_view/button_close.png",
                                              "pressedData": "zone_list_view/button_close.png", "caption": "x"}),
    ]),
    ("ui/zone_list_item.json", (560, 60), "zone_list_view/item_base.png", [
        ("Label", "zone_id", 80, 30, {"text": "zone_id", "fontSize": 22}),
        ("Label", "zone_name", 280, 30, {"text": "zone_name", "fontSize": 22}),
        ("ImageView", "zone_state_flag", 500, 30, {"fileNameData": "zone_list_view/flag_normal.png"}),
    ]),
    ("ui/announcement_panel.json", (704, 520), "announcement_panel/panel.png", [
        ("Button", "button_close", 672, 488, {"normalData": "announcement_panel/button_close.png",
                                              "pressedData": "announcement_panel/button_close.png"}),
    ]),
]

TEXT_KEYS = [
    ("ZONE_LIST_ITEM_ZONE_ID", "Zone %d"), ("NETWORK_DISABLE", "The network is down. The game will close."),
    ("VERIFY_FAILED", "Your account could not be checked. Please log in again."),
    ("CHARACTER_NAME_ALREADY_EXIST", "That name is taken. Try another."),
             ("CHARACTER_NAME_WRONGFUL", "That name is not allowed. Try another.")]
