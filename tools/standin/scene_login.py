"""The login's scenes (Classes/scene): the title screen and character creation, with the
level-up pop-up and the level-up celebration of the common views."""

IMAGES = [
    # PNGs under the names the scenes ask for: the image decoder goes by the bytes.
    ("ui_background/enter_game_bg.jpg", 1280, 720, (30, 50, 90)),
    ("ui_background/create_character_bg.jpg", 1280, 720, (70, 40, 60)),
    ("ui/enter_game_view/panel.png", 4, 4, (30, 50, 90)),  # too small to show: the scene draws its own background
    ("ui/enter_game_view/zone_base.png", 360, 56, (80, 90, 120)),
    ("ui/enter_game_view/decor.png", 420, 24, (200, 170, 90)),
    ("ui/enter_game_view/enter_game.png", 240, 90, (210, 120, 40)),
    ("ui/enter_game_view/button_switch.png", 120, 50, (90, 90, 90)),
    ("ui/create_character/panel.png", 4, 4, (70, 40, 60)),
    ("ui/create_character/title.png", 400, 80, (180, 150, 80), "new character"),
    # The chosen one is drawn at 1.4 times: even so it keeps clear of the sex buttons and the name's row.
    ("ui/create_character/avatar_boy.png", 200, 240, (60, 110, 190)),
    ("ui/create_character/avatar_girl.png", 200, 240, (190, 80, 130)),
    ("ui/create_character/boy_normal.png", 100, 60, (50, 90, 160), "Boy"),
    ("ui/create_character/boy_highlight.png", 100, 60, (90, 150, 230), "Boy"),
    ("ui/create_character/girl_normal.png", 100, 60, (160, 60, 110), "Girl"),
    ("ui/create_character/girl_highlight.png", 100, 60, (230, 110, 170), "Girl"),
    ("ui/create_character/button_random_name.png", 170, 56, (90, 160, 90)),
    ("ui/create_character/enter_game.png", 240, 90, (210, 120, 40)),
    ("ui/create_character/name_base.png", 300, 56, (40, 40, 40)),
    # The panel names each row of figures at its left, with an arrow from the old figure to the new.
    ("ui/character_level_up_popup_panel/panel.png", 600, 420, (60, 50, 90),
     [(caption, 16, y) for caption, y in (("level", 260), ("action power", 210), ("general cap", 160),
                                          ("action cap", 110))] + [("->", 290, y) for y in (260, 210, 160, 110)]),
    # Small enough to turn above the first row, clear of its figures.
    ("ui/character_level_up_popup_panel/rotate_effect.png", 100, 100, (230, 200, 80)),
    ("ui/character_level_up_popup_panel/button_close.png", 64, 64, (200, 120, 40)),
]

_ROW = {"fontSize": 24}
LAYOUTS = [
    ("ui/enter_game_view.json", (1280, 720), "enter_game_view/panel.png", [
        ("ImageView", "bg", 640, 360, {"fileNameData": "enter_game_view/panel.png"}),
        ("ImageView", "ImageView", 640, 300, {"fileNameData": "enter_game_view/decor.png"}),
        ("Label", "zone", 640, 250, {"text": "zone", "fontSize": 26, "touchAble": True}),
        ("Button", "enter_game", 640, 150, {"normalData": "enter_game_view/enter_game.png",
                                            "pressedData": "enter_game_view/enter_game.png"}),
        ("Button", "button_switch", 1180, 660, {"normalData": "enter_game_view/button_switch.png",
                                                "pressedData": "enter_game_view/button_switch.png"}),
        ("Label", "version", 1180, 20, {"text": "version", "fontSize": 18}),
    ]),
    ("ui/create_character.json", (1280, 720), "create_character/panel.png", [
        ("ImageView", "bg", 640, 360, {"fileNameData": "create_character/panel.png"}),
        ("ImageView", "title", 640, 680, {"fileNameData": "create_character/title.png", "anchorPointY": 1}),
        ("ImageView", "avatar_item_boy", 360, 318, {"fileNameData": "create_character/avatar_boy.png",
                                                    "touchAble": True}),
        ("ImageView", "avatar_item_girl", 920, 318, {"fileNameData": "create_character/avatar_girl.png",
                                                     "touchAble": True}),
        ("ImageView", "name_base", 640, 120, {"fileNameData": "create_character/name_base.png"}),
        ("TextField", "textfield_name", 640, 120, {"text": "", "placeHolder": "name", "fontSize": 26}),
        ("Button", "button_random_name", 885, 120, {"normalData": "create_character/button_random_name.png",
                                                    "pressedData": "create_character/button_random_name.png"}),
        ("Button", "enter_game", 640, 50, {"normalData": "create_character/enter_game.png",
                                           "pressedData": "create_character/enter_game.png"}),
    ]),
    ("ui/character_level_up_popup_panel.json", (600, 420), "character_level_up_popup_panel/panel.png", [
        ("ImageView", "rotate_effect", 300, 350, {"fileNameData": "character_level_up_popup_panel/rotate_effect.png"}),
        ("Label", "character_level_1", 200, 260, dict(_ROW, text="0")),
        ("Label", "character_level_2", 400, 260, dict(_ROW, text="0")),
        ("Label", "sinew_1", 200, 210, dict(_ROW, text="0")),
        ("Label", "sinew_2", 400, 210, dict(_ROW, text="0")),
        ("Label", "general_level_1", 200, 160, dict(_ROW, text="0")),
        ("Label", "general_level_2", 400, 160, dict(_ROW, text="0")),
        ("Label", "sinew_limit_1", 200, 110, dict(_ROW, text="0")),
        ("Label", "sinew_limit_2", 400, 110, dict(_ROW, text="0")),
        ("Button", "button_close", 568, 388, {"normalData": "character_level_up_popup_panel/button_close.png",
                                              "pressedData": "character_level_up_popup_panel/button_close.png"}),
    ]),
]

ARMATURES = [
    ("Animation/renwushouye/renwushouye.ExportJson", "renwushouye",
     [("shouyechuxian", 30, False), ("shouyechixu", 30, True)]),
    ("Animation/xuanzhongrenwu/xuanzhongrenwu.ExportJson", "xuanzhongrenwu", [("xuanzhong", 20, True)]),
    ("Animation/anniudonghua/anniudonghua.ExportJson", "anniudonghua", [("liuguang", 20, True)]),
    ("Animation/dengjitisheng/dengjitisheng.ExportJson", "dengjitisheng", [("tisheng", 30, False)]),
]

TEXT_KEYS = [
    ("LOAD_ZONE_INFO", "Loading the zones..."),
    ("CURRENT_ZONE_INFO", "Zone: %s"),
    ("LOADING_SERVER_LIST", "The zone list is still loading."),
    ("ZONE_OPEN_FORENOTICE", "This zone is not open yet."),
    ("SERVER_REPAIR_ALERT", "This zone is under maintenance. Please come back later."),
    ("FIRST_SERVER_OPEN_ALERT", "The first zone opens on %d/%d at %s."),
    ("SERVER_OPEN_ALERT", "Zone %d opens on %d/%d at %s."),
    ("LOGIN_FAILED", "The login failed. The game will close."),
    ("ACCOUNT_LOCKED", "This account is locked. The game will close."),
    ("FORCE_LOGOFF_ALERT", "Your account was logged in elsewhere, so you have been logged off."),
    # Shown on the announcement strip, which cuts a text at its width: kept within it.
    ("DEFAULT_CHAT_SYSTEM_TEXT", "Welcome, commander! Chat below."),
    ("SERVER_DISCONNECT", "與伺服器的連線已中斷，請重新連線。"),
    ("CONNECT_SERVER_SUCCEED", "Connected to the server again"), ("LACK_MONEY", "Not enough money"),
    ("EXCHANGE_FAILED", "The exchange failed"), ("EXCHANGE_SUCCEED", "Exchanged"),
]
