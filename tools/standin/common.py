"""The shared widgets' images under ui/common: buttons, their captions, icons, lines and bands."""

import standin_shapes

IMAGES = [
    ("ui/common/button/green_normal_btn.png", 200, 72, (40, 150, 60)),
    ("ui/common/button/green_down_btn.png", 200, 72, (20, 100, 40)),
    # Made in code, worded by the caption picture laid over them.
    ("ui/common/button/red_normal_btn.png", 200, 72, (170, 50, 50), ""),
    ("ui/common/button/red_down_btn.png", 200, 72, (120, 30, 30), ""),
    ("ui/common/text_img/text_confirm.png", 120, 40, (230, 230, 230), "Confirm"),
    ("ui/common/text_img/text_cancel.png", 120, 40, (200, 200, 200), "Cancel"),
    ("ui/common/text_img/retry.png", 120, 40, (210, 230, 250), "Retry"),
    ("ui/common/image/seperate_line.png", 1280, 4, (240, 200, 90)),
    ("ui/common/image/tiled_base.png", 64, 56, (30, 40, 70)),
    ("ui/common/ico/fight_power.png", 40, 40, (220, 80, 40)),
    ("ui/common/ico/prestige.png", 40, 40, (150, 90, 200)),
]

# The gold and money icons, a coin and a gem on clear ground: the cells and plates they lie on show round them.
PIXEL_IMAGES = [("ui/common/ico/gold.png", standin_shapes.picture(("coin",), 40, 40, (240, 190, 40))),
                ("ui/common/ico/money.png", standin_shapes.picture(("gem",), 40, 40, (90, 170, 230)))]
