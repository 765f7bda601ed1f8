"""The battle's story talk, dense fog, numbers, guide mask and city menu (Classes/battle/layer, view)."""

FOG = (70, 74, 96, 255)
CLEAR = (0, 0, 0, 0)
NUMBERS = [("orange", (240, 150, 40)), ("red", (230, 50, 50)), ("green", (70, 200, 80)),
           ("purple", (170, 80, 220)), ("cyan", (60, 210, 220))]


def fog_atlas():
    """16 tiles of 50 x 50, four to a row: tile i clear in the quarters of its corner bits
    (1 top-right, 2 top-left, 4 bottom-right, 8 bottom-left), fog elsewhere."""
    rows = []
    for y in range(200):
        row = []
        for x in range(200):
            tile = (y // 50) * 4 + x // 50
            right, bottom = x % 50 >= 25, y % 50 >= 25
            bit = {(True, False): 1, (False, False): 2, (True, True): 4, (False, True): 8}[(right, bottom)]
            row.append(CLEAR if tile & bit else FOG)
        rows.append(row)
    return rows


IMAGES = [
    ("battleui/battle/talkbackground.png", 256, 256, (90, 60, 50), ""),  # tiled under the talk: no name
    # The city menu's plate: its heads stand round its middle, which says what a tapped head does.
    ("ui/battleui/operate_circle.png", 220, 170, (50, 60, 80), [("enter", 82, 96), ("city", 88, 76)]),
    ("ui/battleui/war_ico.png", 30, 30, (230, 60, 40)),
    ("battleui/battle/miss.png", 60, 28, (200, 200, 200)),
] + [
    ("battleui/battle/bignum_%s.png" % name, 11 * (35 if name == "red" else 27), 44 if name == "red" else 28, colour)
    for name, colour in NUMBERS] + [
    ("battleui/battle/%s_%s.png" % (name, "plus" if name in ("green", "cyan") else "del"), 20, 20, colour)
    for name, colour in NUMBERS]

PIXEL_IMAGES = [("ui/battle_dense_fog/cloud.png", fog_atlas())]

DRAWN_ARMATURES = [
    ("Animation/juqingdianjijixu/juqingdianjijixu.ExportJson", "juqingdianjijixu", [("tap", 20, True)],
     (40, 40, (250, 230, 120), ("pointer",))),
    ("Animation/xinshouyindaoquan/xinshouyindaoquan.ExportJson", "xinshouyindaoquan", [("ring", 20, True)],
     (60, 60, (120, 230, 250), ("ring",))),
    ("Animation/xinshouyindaoquan2/xinshouyindaoquan2.ExportJson", "xinshouyindaoquan2", [("tap", 10, False)],
     (80, 80, (250, 120, 230), ("pointer",))),
    # The cast of the shipped skills ("CastAnim": "cast" in dbc/skill.json), played once over the caster.
    ("battle/skill/cast/cast.ExportJson", "cast", [("cast", 20, False)], (90, 90, (250, 160, 60), ("star",))),
]

# The hit numbers' maps run from "/" (a sign's place) through the digits.
ATLASES = [("battleui/battle/bignum_%s.png" % name, "/", 35 if name == "red" else 27, 44 if name == "red" else 28)
           for name, _ in NUMBERS]
