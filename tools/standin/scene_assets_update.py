"""The resource update scene (Classes/scene/AssetsUpdate): its layout, the bar, the looped pictures and effects."""

IMAGES = [
    ("ui/assets_update/background.png", 1280, 720, (20, 28, 44)),
    ("ui_background/progress_bar_base.png", 1280, 24, (50, 50, 60)),
    ("ui_background/progress_bar.png", 1280, 24, (60, 200, 120)),
    # PNGs under the names the scene asks for, as hall_bg.jpg.
    ("ui_background/assets_update_loop_picture_1.jpg", 960, 400, (150, 70, 60)),
    ("ui_background/assets_update_loop_picture_2.jpg", 960, 400, (60, 120, 160)),
    ("ui_background/assets_update_loop_picture_3.jpg", 960, 400, (140, 130, 50)),
]

LAYOUTS = [
    ("ui/assets_update.json", (1280, 720), "assets_update/background.png", [
        # The scene loads both images itself, from their own folder.
        ("ImageView", "progress_bar_base", 640, 126, {}),
        ("LoadingBar", "progress_bar", 640, 126, {"percent": 0}),
        ("Label", "info", 640, 200, {"text": "Preparing the game's files...", "fontSize": 26}),
        ("Label", "tips", 640, 90, {"text": "Checking for the latest version...", "fontSize": 22}),
        ("Label", "speed_info", 1100, 90, {"text": "0.00MB/s", "fontSize": 22}),
    ]),
]

ARMATURES = [
    ("Animation/jindutiao/jindutiao.ExportJson", "jindutiao", [("run", 10, True)]),
    ("Animation/guangbiao/guangbiao.ExportJson", "guangbiao", [("run", 10, True)]),
]

TEXT_KEYS = [
    ("PREPARING_ASSETS", "Preparing the game's files..."), ("DOWNLOADING_ASSETS", "Downloading the update..."),
    ("DOWNLOAD_SPEED", "%s/s"),
    ("PARSING_CONFIG", "Reading the game data... %d"),
    ("FIRST_INSTALL_EXTRACT_RES", "Unpacking the game's files"),
    ("REQUEST_UPDATE_INFO_FAILED", "The update server cannot be reached. The game will restart."),
    ("GET_VERSION_FAILED", "The version check failed. The game will restart."),
    ("IOS_UPGRADE_TIP", "A new version of the game is out. Open its download page?"),
    ("PRODUCT_CONFIG_EXCEPTION", "This offer is not on sale."),
    ("RECHARGE_WAITING_FOR_STORE", "Paid: the money comes once the store confirms it."),
    ("LOGOUT_TIP", "You have logged out. The game will close."),
]
