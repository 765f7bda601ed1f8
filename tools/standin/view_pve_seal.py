"""The live seal's panel of the instance modes (Classes/view/pve/SatanSealPanel): its layout, images, the
difficulties' award goods and sections, and its texts."""

from .view_pve import section_row

SEAL = "satan_seal_panel/"
LABEL = {"text": "", "fontSize": 22}


def _button(name, x, y, picture):
    return ("Button", name, x, y, {"normalData": SEAL + picture, "pressedData": SEAL + picture})


IMAGES = [
    ("ui/" + SEAL + "panel.png", 1280, 720, (20, 30, 50)),
    ("ui/" + SEAL + "right.png", 560, 520, (50, 54, 84)),
    ("ui/" + SEAL + "goto_game.png", 200, 70, (60, 150, 80), "ENTER"),
    ("ui/" + SEAL + "add_count.png", 56, 56, (200, 170, 60), "+"),
    ("ui/" + SEAL + "pre_btn.png", 56, 80, (90, 110, 170), "PREV"),
    ("ui/" + SEAL + "next_btn.png", 56, 80, (90, 110, 170), "NEXT"),
    ("ui/" + SEAL + "close.png", 60, 60, (200, 120, 40), "X"),
]
LAYOUTS = [
    ("ui/satan_seal_panel.json", (1280, 720), SEAL + "panel.png", [
        ("ImageView", "background_pvp_image", 640, 360, {"fileNameData": SEAL + "panel.png"}),
        ("ImageView", "Image_right", 900, 360, {"fileNameData": SEAL + "right.png", "children": [
            ("Label", "Label_difficult_chose", 0, 200, LABEL),
            _button("pre_btn", -230, 200, "pre_btn.png"),
            _button("next_btn", 230, 200, "next_btn.png"),
            ("Label", "Label_remain_count", -60, -170, LABEL),
            _button("Button_add_count", 150, -170, "add_count.png"),
            ("Label", "Label_time_limit", 0, -140, LABEL),
            ("Label", "enter_level_txt", 0, -220, LABEL),
            _button("Button_goto_game", 0, -220, "goto_game.png"),
        ]}),
        _button("Button_94_0", 1230, 670, "close.png"),
    ]),
]


def _award(template_id, name, quality):
    """A goods of the seal's awards, shaped as the shipped daily supply: a gift bag of gold, more the higher its
    quality; its acquisition view names the seal battles."""
    return {"TemplateId": template_id, "Name": name, "Quality": quality, "SecondTypeId": 4010,
            "Description": name + ".", "Resource": "goods_%d" % template_id, "BuyLimitType": 0, "BuyLimitTimes": 0,
            "NeedSex": 0, "NeedCharacterLevel": 1, "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 99,
            "BindType": 0, "Level": 1, "ThirdType": 0, "Attack": 0, "Defence": 0, "WalkSpeed": 0, "Conscribe": 0,
            "Crit": 0, "AntiCrit": 0, "Hit": 0, "Evade": 0, "Data": '[{"gold": %d}]' % (500 * quality),
            "Property1": 0, "Property2": 0, "Property3": 0, "Property4": 0, "Property5": 0, "Property6": 0,
            "Property7": 0, "Property8": 0,
            "DefaultValidDays": 0, "BuyGoodsValidDaysLimit": 4, "GoldPrice": 0, "GoldPriceAgio": 0, "MoneyPrice": 0,
            "MoneyPriceAgio": 0, "VoucherPrice": 0, "VoucherPriceAgio": 0, "RenewType": 0, "SaleType": 0, "IsNew": 0,
            "IsHot": 0, "Sort": template_id, "From": [[100, 7]]}


AWARDS = [(413101, "Seal shard", 1), (413102, "Seal ember", 2), (413103, "Seal stone", 2),
          (413104, "Seal flame", 3), (413105, "Seal crown", 3), (413106, "Seal heart", 4)]
IMAGES += [("goods_%d.png" % tid, 85, 85, None, name.split()[1]) for tid, name, _ in AWARDS]
TABLE_ROWS = [("dbc/goods_template.json", "TemplateId", [_award(*row) for row in AWARDS])]
# The seal's three difficulties are the sections 1 to 3 of chapter 301 on the story field, each held by the border
# scouts in the far keep, more of them the harder the difficulty (7, 8 and 9 soldiers, which one send of a player's
# first city, 10 soldiers, takes), and each paying the difficulty's two award goods.
TABLE_ROWS += [("dbc/pve_map.json", "MapId",
                [dict(section_row(301, level, "Seal %d" % level, 0, 40 * level,
                                  "%d,%d" % (413101 + 2 * (level - 1), 413102 + 2 * (level - 1)), 1500 * level),
                      NpcInfo="3003,2,12,%d" % (6 + level))
                 for level in range(1, 4)])]

TEXT_KEYS = [
    # The corpse mode's difficulty texts are shared (view_pve.py).
    ("BATTLE_LIVE_MODE_BUY_COUNT_PROMPT", "Buy an entry for %d money? %d left today"),
    ("BATTLE_LIVE_MODE_UPGRADE_VIP_LEVEL", "VIP %d buys more entries. See VIP?"),
    ("BATTLE_LIVE_MODE_ENTER_FULL", "No entries left today"),
]
