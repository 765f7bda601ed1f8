"""The common views (Classes/view/common): blocking views, icon labels, the full-screen panel base."""

IMAGES = [
    # The tabs the mall's and the bag's pages share.
    ("ui/common/button/tab_normal.png", 160, 56, (70, 80, 100)),
    ("ui/common/button/tab_toggled.png", 160, 56, (200, 160, 60)),
    ("Common/base.png", 420, 120, (60, 60, 60)),
    ("Common/rotation_halo.png", 64, 64, (90, 200, 230)),
    ("Common/icon_label_base.png", 140, 47, (50, 50, 80)),
    ("ui/common/button/button_return_normal.png", 120, 100, (120, 60, 160)),
    ("ui/common/button/button_return_press.png", 120, 100, (80, 40, 110)),
    # A PNG under the name the panels ask for: the image decoder goes by the
    # bytes, and a stand-in needs no photograph's compression.
    ("ui_background/hall_bg.jpg", 1280, 720, (40, 90, 70)),
]

TEXT_KEYS = ["WAIT_SERVER_DATA", "RECONNECT_SERVER", "SERVER_CONNECT_FAILED"]
