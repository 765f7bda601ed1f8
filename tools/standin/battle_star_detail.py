"""The star conditions' detail panel that the battle's stars open (Classes/battle/layer/ui/PVEStarPanel)."""

IMAGES = [
    ("ui/pve_star/detail_bg.png", 420, 260, (50, 45, 70)),
    ("ui/pve_star/button_close.png", 40, 40, (200, 60, 50)),
]

LABEL = {"text": "", "fontSize": 18}

# A child's position is taken from its parent's centre.
LAYOUTS = [
    ("ui/pve_star_panel.json", (420, 260), "", [
        ("ImageView", "bg", 210, 130, {"fileNameData": "pve_star/detail_bg.png", "children": [
            ("ImageView", "bg_%d" % star, -165, 70 - 70 * (star - 1), {"fileNameData": "pve_star/star_bg_1.png",
                                                                      "children": [
                ("ImageView", "star_%d" % star, 0, 0, {"fileNameData": "pve_star/star_small_1.png"}),
            ]}) for star in (1, 2, 3)] + [
            ("Label", "conditions_%d" % star, 20, 70 - 70 * (star - 1), LABEL) for star in (1, 2, 3)] + [
            ("Button", "button_close", 185, 105, {"normalData": "pve_star/button_close.png"}),
        ]}),
    ]),
]

TEXT_KEYS = ["PVE_STAR_CONDITIONS_%d" % kind for kind in range(1, 16)]
