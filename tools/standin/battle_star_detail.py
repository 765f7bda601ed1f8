"""The star conditions' detail panel that the battle's stars open (Classes/battle/layer/ui/PVEStarPanel)."""

IMAGES = [
    ("ui/pve_star/detail_bg.png", 420, 260, (50, 45, 70)),
    ("ui/pve_star/button_close.png", 56, 56, (200, 60, 50)),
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

# Each star condition with its parameters in order: a time (minutes for kind 1, else seconds), then a count.
# General types 1, 2 and 3 are the attackers, defenders and helpers.
TEXT_KEYS = [
    ("PVE_STAR_CONDITIONS_1", "Win within %d minutes"),
    ("PVE_STAR_CONDITIONS_2", "Send attackers into your cities at most %d times"),
    ("PVE_STAR_CONDITIONS_3", "Send defenders into your cities at most %d times"),
    ("PVE_STAR_CONDITIONS_4", "Send helpers into your cities at most %d times"),
    ("PVE_STAR_CONDITIONS_5", "Win without sending an attacker into your cities"),
    ("PVE_STAR_CONDITIONS_6", "Win without sending a defender into your cities"),
    ("PVE_STAR_CONDITIONS_7", "Win without sending a helper into your cities"),
    ("PVE_STAR_CONDITIONS_8", "Cast no skill in the first %d seconds"),
    ("PVE_STAR_CONDITIONS_9", "Within %d seconds, take %d cities"),
    ("PVE_STAR_CONDITIONS_10", "Within %d seconds, take %d cities from the enemy"),
    ("PVE_STAR_CONDITIONS_11", "In the first %d seconds, lose at most %d of your cities"),
    ("PVE_STAR_CONDITIONS_12", "In the first %d seconds, lose none of your cities"),
    ("PVE_STAR_CONDITIONS_13", "Within %d seconds, send attackers into your cities %d times"),
    ("PVE_STAR_CONDITIONS_14", "Within %d seconds, send defenders into your cities %d times"),
    ("PVE_STAR_CONDITIONS_15", "Within %d seconds, send helpers into your cities %d times"),
]
