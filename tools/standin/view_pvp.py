"""The find-opponent mode and the guided first match (Classes/view/pvp): the matching screen's
layout, its pictures and armatures, the guide's portrait and the dialogue's continue hint."""

import standin_shapes

LABEL = {"text": "", "fontSize": 24}

IMAGES = [
    ("ui/pvp/find_panel.png", 4, 4, (20, 30, 50)),  # covered by the background image
    ("ui_background/pvp_find_opponent_bg.jpg", 1280, 720, (20, 30, 50)),
    ("ui_background/loading_bar.png", 600, 24, (90, 200, 90)),
    ("ui_background/loading_bar_base.png", 620, 36, (50, 50, 50)),
    ("ui/pvp/avatar_frame.png", 220, 300, (70, 80, 100)),
    ("ui/pvp/name_base.png", 240, 50, (120, 90, 40)),
    ("ui/pvp/button_search.png", 220, 80, (60, 160, 80)),
    ("ui/pvp/button_stop.png", 220, 80, (180, 70, 60)),
    ("ui/pvp/button_close.png", 80, 80, (150, 150, 150)),
    ("ui/pvp/guide_pic.png", 120, 60, (230, 200, 90)),
    # The incoming invitation's banner.
    ("ui/common/image/invite_view_bg.png", 420, 180, (40, 50, 80)),
    ("ui/common/button/113_45r_normal.png", 113, 45, (190, 60, 50)),
    ("ui/common/button/113_45r_press.png", 113, 45, (140, 40, 30)),
    ("ui/common/button/113_45g_normal.png", 113, 45, (60, 170, 70)),
    ("ui/common/button/113_45g_press.png", 113, 45, (40, 120, 50)),
    ("ui/common/text_img/refuse_red.png", 66, 24, (250, 220, 220), "refuse"),
    ("ui/common/text_img/receive_green.png", 66, 24, (220, 250, 220), "accept"),
    # The nobody-found box's answers.
    ("ui/common/text_img/continue_find_txt.png", 120, 40, (210, 240, 210), "find again"),
    ("ui/common/text_img/send_invate.png", 120, 40, (240, 220, 180), "invite"),
]

LAYOUTS = [
    ("ui/pvp_find_opponent.json", (1280, 720), "pvp/find_panel.png", [
        ("ImageView", "background_pvp_image", 640, 360, {"fileNameData": "pvp/find_panel.png"}),
        ("ImageView", "avatar_self", 320, 330, {"fileNameData": "pvp/avatar_frame.png"}),
        ("ImageView", "avatar_opponent", 960, 330, {"fileNameData": "pvp/avatar_frame.png"}),
        # Each name on its plate at the foot of its frame, clear of the figure standing on the frame.
        ("ImageView", "self_name_base", 320, 215, {"fileNameData": "pvp/name_base.png",
                                                   "children": [("Label", "self_name", 0, 0, LABEL)]}),
        ("ImageView", "opponent_name_base", 960, 215, {"fileNameData": "pvp/name_base.png", "visible": False,
                                                       "children": [("Label", "opponent_name", 0, 0, LABEL)]}),
        ("Label", "xingdongli_text", 640, 170, LABEL),
        ("Button", "button_search", 640, 120, {"normalData": "pvp/button_search.png",
                                               "pressedData": "pvp/button_search.png"}),
        ("Button", "button_stop", 640, 120, {"normalData": "pvp/button_stop.png",
                                             "pressedData": "pvp/button_stop.png"}),
        ("Button", "button_close", 1200, 640, {"normalData": "pvp/button_close.png",
                                               "pressedData": "pvp/button_close.png"}),
        ("ImageView", "loading_bar_base", 640, 50, {"fileNameData": "pvp/name_base.png"}),
        ("LoadingBar", "loading_bar", 640, 50, {"percent": 0}),
    ]),
]

ARMATURES = [
    ("Animation/sousuowanjia/sousuowanjia.ExportJson", "sousuowanjia", [("search", 40, True)]),
    ("Animation/JinRuzhandou_2015_6_15/JinRuzhandou_2015_6_15.ExportJson", "JinRuzhandou_2015_6_15",
     [("enter", 40, True)]),
]

TEXT_KEYS = [
    ("PVP_SEARCH_NO_ANSWER", "The server did not answer the search. Please try again."),
    ("ROBOT_MODE_TIPS2", "Each battle costs action power"), ("PVP_FIND_GUIDER_NAME", "Guide"),
    ("PVP_SEND_FIGHT_INVATATION3", "Your challenge is sent"),
    ("PVP_SEND_FIGHT_INVATATION4", "Waiting for an answer..."),
    ("PVP_FIGHT_NOBODY_RECEIVE", "Nobody took up your challenge."),
    ("PVP_FIGHT_INVATED_SUCCESS", "Challenge accepted!"),
    ("PVP_FIGHTING_ACCEPTED", "%s accepted. The battle begins!"),
    ("PVP_SEND_FIGHT_INVATATION1", "<font>ff,d8,00,20,%s</font> (level %d) challenges you"),
    ("PVP_SEND_FIGHT_INVATATION2", "Will you accept?"),
    ("PVP_MATCHPLAYER_FIGHT_POWER", "Power %d"),
    ("PVP_FIND_NOBODY_CONTINUE_TIP", "Nobody was found. Keep searching, or challenge a friend?"),
    ("PVP_MATCH_PLAYER_FAILED", "No opponent was found"),
    # The guide's lines of the first search, in order.
    ("PVP_FIND_GUIDE_TIP1", "Welcome to the live battles! Let me show you how to find an opponent."),
    ("PVP_FIND_GUIDE_TIP2", "First choose the cards you take into battle."),
    ("PVP_FIND_GUIDE_TIP3", "Tap a card to take it."),
    ("PVP_FIND_GUIDE_TIP4", "Now take a second card."),
    ("PVP_FIND_GUIDE_TIP5", "Well done. Now search for an opponent."),
    ("PVP_FIND_GUIDE_TIP6", "Once one is found, the battle starts by itself. Good luck!"),
]

# The guide's adviser, standing clear of the screen it talks over.
PIXEL_IMAGES = [("Common/yindaoyuan.png", standin_shapes.picture(("adviser",), 200, 300, (150, 90, 140)))]
