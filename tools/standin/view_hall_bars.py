"""The hall's toolbar and shortcut bar (Classes/view/hall): buttons, bars, icons and the season animation."""

TOOLBAR_BUTTONS = ["character", "general", "equip", "friend", "task", "ranking", "setting"]
SHORTCUTS = ["sign_in", "prize_center", "exchange_gold", "activity_center", "recharge", "first_recharge"]

IMAGES = [
    ("Hall/Toolbar/button_menu_unfold.png", 110, 110, (220, 180, 60)),
    ("Hall/Toolbar/right_bar.png", 110, 460, (60, 50, 40)),
    ("Hall/Toolbar/bottom_bar.png", 820, 100, (60, 50, 40)),
] + [("Hall/Toolbar/%s_normal.png" % name, 100, 100, None) for name in TOOLBAR_BUTTONS] + [
    ("module/ShortcutBar/%s.png" % name, 100, 100, None) for name in SHORTCUTS] + [
    ("ui/ashvane_not_open_view/image.png", 100, 100, (150, 60, 200)),
]

ARMATURES = [
    ("Animation/paiweikaishitug/paiweikaishitug.ExportJson", "paiweikaishitug", [("shine", 30, True)]),
]
