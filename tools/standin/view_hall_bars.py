"""The hall's toolbar and shortcut bar (Classes/view/hall): buttons, bars, icons and the season animation."""

# The buttons the bars make in code, each with the words its picture shows.
TOOLBAR_BUTTONS = [("character", "Bag"), ("general", "Generals"), ("equip", "Equip"), ("friend", "Friends"),
                   ("task", "Tasks"), ("ranking", "Ranks"), ("setting", "Settings")]
SHORTCUTS = [("sign_in", "Sign in"), ("prize_center", "Prizes"), ("exchange_gold", "Gold"),
             ("activity_center", "Events"), ("recharge", "Money"), ("first_recharge", "Top-up")]

IMAGES = [
    # Folds and unfolds the toolbar, turned over as it does: an arrow reads either way up.
    ("Hall/Toolbar/button_menu_unfold.png", 110, 110, (220, 180, 60), ("pointer",)),
    ("Hall/Toolbar/right_bar.png", 110, 460, (60, 50, 40)),
    ("Hall/Toolbar/bottom_bar.png", 820, 100, (60, 50, 40)),
] + [("Hall/Toolbar/%s_normal.png" % name, 100, 100, None, words) for name, words in TOOLBAR_BUTTONS] + [
    # A step of 113 leaves seven icons of 90 clear of the player header.
    ("module/ShortcutBar/%s.png" % name, 90, 100, None, words) for name, words in SHORTCUTS] + [
    ("ui/ashvane_not_open_view/image.png", 90, 100, (150, 60, 200), "Elite"),
]

ARMATURES = [
    ("Animation/paiweikaishitug/paiweikaishitug.ExportJson", "paiweikaishitug", [("shine", 30, True)]),
]
