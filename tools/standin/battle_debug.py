"""The debug battle scene (Classes/scene/DebugBattle): its one button."""

IMAGES = [
    ("ui/common/button/button_t01_normal.png", 160, 64, (60, 110, 60)),
    ("ui/common/button/button_t01_press.png", 160, 64, (40, 80, 40)),
]
