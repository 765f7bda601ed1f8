"""The social views (Classes/view/social): the chat panel, its lines, the hall's mini chat, the announcement bar."""

import standin_shapes

LABEL = {"text": "", "fontSize": 22, "anchorPointX": 0, "anchorPointY": 0.5}

# The chat panel (ChatView) and its lines (ChatItem).
IMAGES = [
    ("ui/chat_view/panel.png", 1136, 600, (30, 36, 52)),
    ("ui/chat_view/output_text_frame_base.png", 1136, 480, (22, 26, 38)),
    ("ui/chat_view/button_channel.png", 150, 64, (70, 90, 130)),
    ("ui/chat_view/button_send.png", 130, 64, (60, 150, 80)),
    ("ui/chat_view/button_minimise.png", 60, 60, (200, 120, 40)),
    ("ui/chat_view/button_expression.png", 64, 64, (150, 120, 60), "faces"),
    ("ui/chat_view/button_sound.png", 64, 64, (100, 120, 160)),
    ("ui/chat_view/chat_input_frame.png", 760, 78, (235, 235, 225)),
    ("ui/chat_view/tab_normal.png", 150, 50, (60, 66, 90)),
    ("ui/chat_view/tab_toggled.png", 150, 50, (120, 100, 50)),
    ("ui/chat_view/text_all.png", 80, 28, (0, 0, 0), "All"),
    ("ui/chat_view/text_world.png", 80, 28, (0, 0, 0), "World"),
    ("ui/chat_view/text_system.png", 80, 28, (0, 0, 0), "System"),
    ("ui/chat_view/text_private.png", 80, 28, (0, 0, 0), "Private"),
    ("ui/chat_view/menu_bg.png", 180, 190, (40, 40, 40)),
    # The pop-up menus' items (a word picture over each): a touched name's and the channel button's.
    ("ui/chat_view/menu_item_normal.png", 160, 50, (80, 80, 100)),
    ("ui/chat_view/menu_item_pressed.png", 160, 50, (120, 110, 70)),
    ("ui/chat_view/button_menu_item_normal.png", 150, 50, (80, 80, 100)),
    ("ui/chat_view/button_menu_item_pressed.png", 150, 50, (120, 110, 70)),
    ("ui/chat_view/buge_big.png", 96, 96, (200, 90, 90), "system"),  # the system's portrait on its lines
    ("ui/chat_view/avatar_base.png", 96, 96, (60, 60, 70)),
    ("ui/chat_view/seperate_line.png", 1176, 2, (90, 90, 110)),
    ("ui/chat_view/vip_flag.png", 36, 18, (230, 190, 40), "vip"),
    ("ui/chat_view/vip_digits.png", 110, 16, (240, 240, 240)),
    # No wider nor higher than the clear strip above the player header's plate (view_hall.py).
    ("ui/chat_view/buge_base.png", 460, 36, (40, 30, 20)),
    ("ui/chat_view/buge_small.png", 32, 32, (230, 180, 40)),
    ("ui/mini_chat_view/panel.png", 480, 96, (30, 36, 52)),
    ("ui/mini_chat_view/output_text_frame_base.png", 384, 80, (22, 26, 38)),
    ("ui/mini_chat_view/button_unfold.png", 72, 72, (200, 120, 40)),
]


LAYOUTS = [
    ("ui/chat_view.json", (1136, 600), "chat_view/panel.png", [
        ("ImageView", "output_text_frame_base", 568, 352, {"fileNameData": "chat_view/output_text_frame_base.png"}),
        ("Button", "button_channel", 120, 60, {
            "normalData": "chat_view/button_channel.png", "pressedData": "chat_view/button_channel.png",
            "caption": "", "children": [("ImageView", "image_text", 0, 0, {"fileNameData": "chat_view/text_world.png"})]}),
        ("Button", "button_send", 1070, 60, {"normalData": "chat_view/button_send.png",
                                             "pressedData": "chat_view/button_send.png", "caption": "send"}),
        ("Button", "button_minimise", 1100, 570, {"normalData": "chat_view/button_minimise.png",
                                                  "pressedData": "chat_view/button_minimise.png", "caption": "-"}),
        # Beside the minimise button: the input's row (x 236 to 996, under the lines' scroll area) is the edit
        # box's, which the view places itself.
        ("Button", "button_expression", 960, 570, {"normalData": "chat_view/button_expression.png",
                                                   "pressedData": "chat_view/button_expression.png"}),
        ("Button", "button_sound", 1030, 570, {"normalData": "chat_view/button_sound.png",
                                               "pressedData": "chat_view/button_sound.png"}),
    ]),
    # A line: its widgets stand below the root's bottom edge, which the line keeps at its top.
    ("ui/chat_item.json", (1176, 104), None, [
        ("ImageView", "avatar_base", 52, -52, {"fileNameData": "chat_view/avatar_base.png"}),
        ("ImageView", "image_cell", 52, -52, {"fileNameData": "chat_view/buge_big.png", "children": [
            ("ImageView", "rank_match_flag", 30, 30, {"fileNameData": "character_info_view/rank_0.png"}),
            ("ImageView", "vip_flag", -26, -38, {"fileNameData": "chat_view/vip_flag.png"}),
            ("LabelAtlas", "vip_level", 10, -38, {"charMapFileData": "chat_view/vip_digits.png", "itemWidth": 11,
                                                  "itemHeight": 16, "startCharMap": "0", "stringValue": "0"})]}),
        ("ImageView", "seperate_line", 588, -103, {"fileNameData": "chat_view/seperate_line.png"}),
        ("Panel", "container", 104, 0, {"width": 1072, "height": 0, "anchorPointX": 0, "anchorPointY": 0, "children": [
            ("Label", "channel", 8, -20, LABEL),
            ("Label", "character_from", 0, -20, dict(LABEL, touchAble=True)),
            ("Label", "vip", 0, -20, LABEL),
            ("Label", "seperator", 0, -20, dict(LABEL, text=" > ")),
            ("Label", "character_to", 0, -20, dict(LABEL, touchAble=True)),
            ("Label", "say", 0, -20, dict(LABEL, text=" says")),
            ("Label", "semicolon", 0, -20, dict(LABEL, text=": ")),
            ("Label", "content", 4, -40, LABEL),
        ]}),
    ]),
    ("ui/mini_chat_view.json", (480, 96), "mini_chat_view/panel.png", [
        ("ImageView", "output_text_frame_base", 280, 48, {"fileNameData": "mini_chat_view/output_text_frame_base.png"}),
        ("Button", "button_unfold", 44, 48, {"normalData": "mini_chat_view/button_unfold.png",
                                             "pressedData": "mini_chat_view/button_unfold.png", "caption": "chat"}),
    ]),
]

ATLASES = [("ui/chat_view/vip_digits.png", "0", 11, 16)]

TEXT_KEYS = [
    ("CHAT_CHARACTER", "[%s]"),
    ("CHAT_CHANNEL_CURRENT", "[General]"), ("CHAT_CHANNEL_WORLD", "[World]"), ("CHAT_CHANNEL_SYSTEM", "[System]"),
    ("CHAT_CHANNEL_PRIVATE", "[Private]"),
    ("CHAT_INPUT_FRAME_TIPS", "Say something to the world"),
    ("CHAT_INPUT_FRAME_TIPS_PRIVATE", "Say something to %s"),
    ("CHAT_SPEED_TIPS", "You speak too fast: wait a few seconds."),
    ("CAN_NOT_SEND_NULL_MESSAGE", "There is nothing to send."),
    ("ADD_FRIEND_REQUEST_ALREADY_SENT", "Your friend request is sent."),
    ("FRIEND_PRIVATE_TO_CHAT", "Leave the friends and chat in private?"),
]

# The friends panel (FriendPanel2) and its rows (FriendInfoItem).
FRIEND_CAPTIONS = ["chat", "give_power", "refuse", "agree", "rebate", "gain"]
# The words of the captions whose file names are not the player's words.
CAPTION_WORDS = {"rebate": "give back", "gain": "collect", "all_agreed": "accept all", "all_refused": "refuse all",
                 "all_gain": "collect all"}
IMAGES += [
    ("ui/friend_panel2/panel.png", 1136, 640, (34, 40, 56)),
    ("ui/friend_panel2/left_bg.png", 880, 560, (26, 30, 44)),
    ("ui/friend_panel2/tab.png", 180, 56, (70, 80, 120)),
    ("ui/friend_panel2/tab_focused.png", 180, 56, (150, 120, 50)),
    ("ui/friend_panel2/button_close.png", 60, 60, (200, 120, 40)),
    ("ui/friend_panel2/button.png", 150, 56, (70, 130, 90)),
    ("ui/friend_panel2/item_bg2.png", 410, 174, (48, 54, 74)),
    ("ui/friend_panel2/item_bg1.png", 410, 174, (96, 84, 44)),
    ("ui/friend_panel2/head_bg.png", 104, 104, (60, 60, 70)),
    ("ui/friend_panel2/item_button.png", 120, 56, (80, 120, 170)),
    ("ui/friend_panel2/level_digits.png", 160, 22, (240, 240, 240)),
] + [("ui/friend_panel2/%s_font.png" % name, 96, 28, (0, 0, 0), CAPTION_WORDS.get(name, name.replace("_", " ")))
     for name in FRIEND_CAPTIONS]

FRIEND_LABEL = {"text": "", "fontSize": 22, "anchorPointX": 0, "anchorPointY": 0.5}


def tab_button(name, x, caption):
    return ("Button", name, x, 610, {"normalData": "friend_panel2/tab.png", "pressedData": "friend_panel2/tab.png",
                                     "focusedData": "friend_panel2/tab_focused.png", "caption": caption})


def row_button(name, x):
    return ("Button", name, x, -45, {"normalData": "friend_panel2/item_button.png",
                                    "pressedData": "friend_panel2/item_button.png", "caption": "", "children": [
                                        ("ImageView", "Image", 0, 0, {"fileNameData": "friend_panel2/chat_font.png"})]})


LAYOUTS += [
    ("ui/friend_panel_2.json", (1136, 640), "friend_panel2/panel.png", [
        tab_button("button_friend_list", 120, "friends"),
        tab_button("button_find_friend", 310, "find"),
        tab_button("button_apply", 500, "applications"),
        tab_button("button_physical_strength", 690, "gifts"),
        ("Button", "button_close", 1100, 610, {"normalData": "friend_panel2/button_close.png",
                                               "pressedData": "friend_panel2/button_close.png", "caption": "x"}),
        ("ImageView", "left_bg", 460, 300, {"fileNameData": "friend_panel2/left_bg.png", "children": [
            # Over the gifts page, left of its claim-all button.
            ("Button", "button_gift_message", 100, 215, {"normalData": "friend_panel2/button.png",
                                                         "pressedData": "friend_panel2/button.png",
                                                         "caption": "messages"})]}),
    ]),
    ("ui/friend_info_item.json", (410, 174), None, [
        ("ImageView", "bg", 205, 87, {"fileNameData": "friend_panel2/item_bg2.png", "children": [
            ("ImageView", "head_bg", -140, 20, {"fileNameData": "friend_panel2/head_bg.png", "children": [
                ("ImageView", "head", 0, 0, {"fileNameData": "friend_panel2/head_bg.png"})]}),
            # The name over the words, the row's buttons below them.
            ("Panel", "name_bg", -70, 55, {"width": 0, "height": 0, "children": [("Label", "name", 0, 0, FRIEND_LABEL)]}),
            ("LabelAtlas", "level", -140, -50, {"charMapFileData": "friend_panel2/level_digits.png", "itemWidth": 16,
                                               "itemHeight": 22, "startCharMap": "0", "stringValue": "0"}),
            ("Label", "info", -70, 18, FRIEND_LABEL),
            row_button("button_0", -10),
            row_button("button_1", 130)]}),
        ("Button", "add_friend_btn", 335, 50, {"normalData": "friend_panel2/item_button.png",
                                               "pressedData": "friend_panel2/item_button.png", "caption": "add"}),
    ]),
]
ATLASES += [("ui/friend_panel2/level_digits.png", "0", 16, 22)]

# The friends panel's friend list page (FriendListView) and search page (FriendSearchView).
IMAGES += [
    ("ui/friend_panel2/count_bg.png", 840, 50, (40, 46, 64)),
    # The player's own number, named on its plate.
    ("ui/friend_panel2/own_number_bg.png", 260, 56, (70, 80, 120), [("your no.", 10, 28)]),
    # The friend list's strip names its two figures: the friends online of all, the gifts still to send today.
    ("ui/friend_panel2/friend_counts_bg.png", 840, 50, (40, 46, 64), [("online", 20, 25), ("gifts to send", 440, 25)]),
    ("ui/friend_panel2/player_bg.png", 860, 360, (30, 34, 50)),
] + [("ui/friend_panel2/%s.png" % name, 150, 56, (70, 130, 90))
     for name in ("button_signature_save", "button_search", "in_a_batch_btn")]
FIELD = {"text": "", "placeHolder": "", "fontSize": 22, "colorR": 235, "colorG": 235, "colorB": 200,
         "anchorPointX": 0, "anchorPointY": 0.5}


def page_button(name, x, y, text):
    image = "friend_panel2/%s.png" % name
    return ("Button", name, x, y, {"normalData": image, "pressedData": image, "caption": text})


LAYOUTS += [
    ("ui/friend_list_item_2.json", (880, 540), None, [
        ("TextField", "signature_text1", 20, 500, dict(FIELD, placeHolder="your signature")),
        page_button("button_signature_save", 560, 500, "save"),
        ("ImageView", "bg_0", 440, 440, {"fileNameData": "friend_panel2/friend_counts_bg.png", "children": [
            ("Label", "friend_count", -300, 0, FRIEND_LABEL),
            ("Label", "physical_strength_count", 190, 0, FRIEND_LABEL)]}),
        ("ImageView", "player_bg", 440, 200, {"fileNameData": "friend_panel2/player_bg.png"}),
    ]),
    ("ui/friend_find_item.json", (880, 540), None, [
        ("ImageView", "bg_0", 160, 490, {"fileNameData": "friend_panel2/own_number_bg.png", "children": [
            ("Label", "self_id", 45, 0, FRIEND_LABEL)]}),
        ("TextField", "friend_id", 300, 490, dict(FIELD, placeHolder="player number")),
        page_button("button_search", 700, 490, "search"),
        page_button("in_a_batch_btn", 780, 28, "another batch"),
    ]),
]

# The friends panel's player card (FriendAvatarView), at the panel's right.
# The card is framed and headed: the player's figure stands in it once a row is chosen.
CARD_SIZE, CARD_FILL, CARD_HEADING = (180, 380), (44, 50, 70, 255), "player"
CARD_HEADING_WIDTH = 12 * len(CARD_HEADING) - 3  # the caption font's letters are 12 pixels apart, 9 wide
PIXEL_IMAGES = [("ui/friend_panel2/avatar_bg.png", standin_shapes.rimmed(*CARD_SIZE, (90, 104, 140), CARD_FILL),
                 [(CARD_HEADING, (CARD_SIZE[0] - CARD_HEADING_WIDTH) // 2, CARD_SIZE[1] - 22)], (170, 180, 210))]
IMAGES += [
    ("ui/friend_panel2/add_button.png", 150, 50, (70, 130, 90)),
    ("ui/friend_panel2/delete_button.png", 150, 50, (160, 70, 60)),
]
LAYOUTS += [
    ("ui/friend_panel_avatar_view.json", (190, 600), None, [
        ("ImageView", "avatar_bg", 95, 340, {"fileNameData": "friend_panel2/avatar_bg.png"}),
        ("ImageView", "rank_image", 40, 560, {"fileNameData": "ashvane_mode_view/middle_rank1.png"}),
        ("Label", "signature_text", 10, 120, FRIEND_LABEL),
        ("Button", "add_friend_btn", 95, 50, {"normalData": "friend_panel2/add_button.png",
                                              "pressedData": "friend_panel2/add_button.png", "caption": "add"}),
        ("Button", "delete_friend_btn", 95, 50, {"normalData": "friend_panel2/delete_button.png",
                                                 "pressedData": "friend_panel2/delete_button.png",
                                                 "caption": "delete"}),
    ]),
]
TEXT_KEYS += [
    ("FRIEND_REQUEST_IS_SEND", "Your friend request is sent."),
    ("FRIEND_INFO_TEXT_0", "wants to be your friend"),
    ("FRIEND_INFO_TEXT_1", "sent you action power"),
    ("CURRENT_FRIEND_NUMBER", "Friends: %d"),
    ("FRIEND_IS_SURE_DELETE", "Delete this friend?"),
]

# The gift and greeting messages (GiftRegardMessagePanel) and their entries
# (GiftMessageItemView, RegardMessageItemView), the present panel
# (PresentGiftPanel) and its gift entries (GiftListItemView).
IMAGES += [
    ("ui/gift_message_panel/panel.png", 900, 520, (40, 46, 64)),
    ("ui/gift_message_panel/list_bg.png", 840, 392, (28, 32, 46)),
    ("ui/gift_message_panel/item_bg.png", 820, 90, (56, 62, 84)),
    ("ui/gift_message_panel/item_button.png", 130, 56, (80, 120, 170)),
    ("ui/gift_panel/text_gain.png", 96, 28, (0, 0, 0), "collect"),
    ("ui/gift_panel/text_present.png", 96, 28, (0, 0, 0), "present"),
    ("ui/common/button/big_tab_normal.png", 200, 64, (60, 66, 90)),
    ("ui/common/button/big_tab_toggled.png", 200, 64, (150, 120, 50)),
    ("ui/present_gift_panel/panel.png", 964, 520, (40, 46, 64)),
    ("ui/present_gift_panel/item_bg.png", 884, 104, (56, 62, 84)),
    ("ui/present_gift_panel/icon_cell.png", 96, 96, (70, 70, 80)),
]
IMAGES += [("ui/gift_panel/%s.png" % frame, 140, 32, (0, 0, 0), caption) for frame, caption in (
    ("text_gift_message", "Gifts"), ("text_daily_regard", "Greetings"))]


def message_page(name, more=()):
    return ("Panel", name, 0, 0, {"width": 900, "height": 420, "anchorPointX": 0, "anchorPointY": 0, "children": [
        ("ScrollView", "scroll_view", 30, 20, {"width": 840, "height": 392, "innerWidth": 840, "innerHeight": 392,
                                              "anchorPointX": 0, "anchorPointY": 0, "direction": 1,
                                              "backGroundImageData": "gift_message_panel/list_bg.png"})] + list(more)})


CLOSE_BUTTON = {"normalData": "friend_panel2/button_close.png", "pressedData": "friend_panel2/button_close.png",
                "caption": "x"}
LAYOUTS += [
    ("ui/gift_message_panel.json", (900, 520), "gift_message_panel/panel.png", [
        ("Button", "button_close", 870, 490, CLOSE_BUTTON),
        message_page("gift_panel"),
        message_page("regard_panel", [("Button", "button_gain_all", 750, 470, {
            "normalData": "friend_panel2/button.png", "pressedData": "friend_panel2/button.png",
            "caption": "collect all"})]),
    ]),
    ("ui/gift_message_list_item.json", (820, 90), "gift_message_panel/item_bg.png", [
        ("Label", "message_content", 20, 45, FRIEND_LABEL),
        ("Button", "button", 740, 45, {"normalData": "gift_message_panel/item_button.png",
                                       "pressedData": "gift_message_panel/item_button.png", "children": [
                                           ("ImageView", "text", 0, 0, {"fileNameData": "gift_panel/text_present.png"})]}),
    ]),
    ("ui/present_gift_panel.json", (964, 520), "present_gift_panel/panel.png", [
        ("Label", "target_name", 40, 490, FRIEND_LABEL),
        ("Button", "button_close", 934, 504, CLOSE_BUTTON),  # above the gifts' list
    ]),
    ("ui/gift_list_item.json", (884, 104), "present_gift_panel/item_bg.png", [
        ("ImageView", "icon_cell", 60, 52, {"fileNameData": "present_gift_panel/icon_cell.png"}),
        ("Label", "gift_name", 130, 80, FRIEND_LABEL),
        ("Label", "gift_text_1", 130, 50, FRIEND_LABEL),
        ("Label", "gift_text_2", 130, 22, FRIEND_LABEL),
        ("Label", "popularity_value", 560, 52, FRIEND_LABEL),
        ("Button", "button_present_gift", 790, 52, {"normalData": "gift_message_panel/item_button.png",
                                                    "pressedData": "gift_message_panel/item_button.png", "children": [
                                                        ("Label", "button_text", 0, 0, dict(FRIEND_LABEL,
                                                                                           anchorPointX=0.5))]}),
    ]),
]
TEXT_KEYS += [
    ("NO_FRIEND_TIPS", "Nothing here yet"),
    ("FRIEND_REGARD_INFO", "%s sends you greetings"),
    ("GIFT_MESSAGE_INFO", "%s sent you %d action power %s"),
    ("LONG_TIME", "long ago"), ("HOURS", "%d hours ago"), ("SHORT_TIME", "just now"),
    ("GIFT_PRICE", "%d money"), ("GIFT_POPULARITY", "popularity +%d"), ("PRESENT_GIFT", "present"),
    ("PRESENT_GIFT_TO", "A present for %s"),
    ("REGARD_REFUSED", "The present cannot be given today"),
    ("GAIN_FRIEND_REGARD_TIPS", "Greetings collected"),
]

# Gift goods, presented to friends: the popularity each brings in its first property.
GIFT_TYPE = {"SecondTypeId": 4022, "FirstTypeId": 4, "TypeFormat": "<PopularityValue>tp1</PopularityValue>",
             "TypeName": "Gift", "TypeName2": "Other"}


def gift_good(template, name, price, popularity):
    return {
        "TemplateId": template, "Name": name, "Quality": 2, "SecondTypeId": 4022, "Description": name + ".",
        "Resource": "Goods_%d" % template, "BuyLimitType": 0, "BuyLimitTimes": 0, "NeedSex": 0,
        "NeedCharacterLevel": 1, "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 1, "BindType": 0,
        "Level": 1, "ThirdType": 0, "Attack": 0, "Defence": 0, "WalkSpeed": 0, "Conscribe": 0, "Crit": 0,
        "AntiCrit": 0, "Hit": 0, "Evade": 0, "Data": "", "Property1": popularity, "Property2": 0, "Property3": 0,
        "Property4": 0, "Property5": 0, "Property6": 0, "Property7": 0, "Property8": 0, "DefaultValidDays": 0,
        "BuyGoodsValidDaysLimit": 0, "GoldPrice": 0, "GoldPriceAgio": 0, "MoneyPrice": price, "MoneyPriceAgio": 0,
        "VoucherPrice": 0, "VoucherPriceAgio": 0, "RenewType": 0, "SaleType": 0, "IsNew": 0, "IsHot": 0,
        "Sort": template, "From": []}


GIFTS = [(402201, "Rose", 10, 5), (402202, "Cake", 40, 20), (402203, "Jade horse", 5000, 300)]
TABLE_ROWS = [
    ("dbc/goods_second_type.json", "SecondTypeId", [GIFT_TYPE]),
    ("dbc/goods_template.json", "TemplateId", [gift_good(*gift) for gift in GIFTS]),
]
IMAGES += [("goods_%d.png" % template, 96, 96, (200, 90, 130), name.lower()) for template, name, _, _ in GIFTS]

# The chat panel's private partner chooser (PrivateChatChooserView): its two buttons; the name list beside them.
IMAGES += [
    ("ui/private_chat_chooser/panel.png", 180, 150, (40, 46, 64)),
    ("ui/private_chat_chooser/button.png", 160, 56, (70, 90, 130)),
    ("ui/chat_view/private_chat_item.png", 164, 64, (90, 100, 80)),
]
LAYOUTS += [
    ("ui/private_chat_chooser.json", (180, 150), "private_chat_chooser/panel.png", [
        ("Button", "button_recent", 90, 110, {"normalData": "private_chat_chooser/button.png",
                                              "pressedData": "private_chat_chooser/button.png", "caption": "recent"}),
        ("Button", "button_online_friend", 90, 40, {"normalData": "private_chat_chooser/button.png",
                                                    "pressedData": "private_chat_chooser/button.png",
                                                    "caption": "friends online"}),
    ]),
]


# The friends panel's applications page (FriendApplyItem) and gifts page
# (FriendPhysicalStrengthItem), one layout: the gifts page puts its claim-all
# caption on "button_all_agreed", at the place of "button_all_refused".
IMAGES += [("ui/friend_panel2/%s_font.png" % name, 118, 28, (0, 0, 0), CAPTION_WORDS[name])
           for name in ("all_agreed", "all_refused", "all_gain")]


def all_button(name, x):
    return ("Button", name, x, 490, {"normalData": "friend_panel2/button.png", "pressedData": "friend_panel2/button.png",
                                     "caption": "", "children": [
                                         ("ImageView", "Image", 0, 0, {"fileNameData": "friend_panel2/%s_font.png" %
                                                                       name.replace("button_", "")})]})


LAYOUTS += [
    ("ui/friend_apply_item.json", (880, 540), None, [
        all_button("button_all_agreed", 560),
        all_button("button_all_refused", 740),
        ("ImageView", "friend_bg", 440, 430, {"fileNameData": "friend_panel2/count_bg.png", "children": [
            ("Label", "text_0", -400, 0, FRIEND_LABEL),
            ("Label", "friend_count", -150, 0, FRIEND_LABEL)]}),
        ("ImageView", "player_bg", 440, 200, {"fileNameData": "friend_panel2/player_bg.png"}),
    ]),
]
TEXT_KEYS += [("MY_POWER_ACTION", "My action power")]
