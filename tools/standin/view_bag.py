"""The bag views (Classes/view/bag): their layouts and images, and the goods rows the bag and the workshop work on."""

# The bag panel (BagPanel2): its frame (the grid and the tabs are made in code), the tabs and their captions.
IMAGES = [
    ("ui/bag_panel_2/frame.png", 900, 560, (58, 48, 40)),
] + [("ui/bag_panel/image_text_tab_%d.png" % tab, 100, 34, None, caption)
     for tab, caption in ((1, "Exp"), (2, "Gems"), (3, "Chips"), (4, "Other"))]

LAYOUTS = [
    ("ui/bag_panel_2.json", (900, 560), "bag_panel_2/frame.png", []),
]

TEXT_KEYS = [
    ("LACK_CHARACTER_LEVEL", "Your level is too low"),
]

# The equipment of the leader's stand-in fashions (the workshop's pieces of a worn cap or coat) and of the
# generals' stand-in helm and mail: the holes' gem types, and quality steps that take attack gems, from the
# third step on defence gems too, more at each step.
def _equipment(equip_id, name, pos, holes, attack, defence, resource=None):
    row = {"EquipId": equip_id, "Resource": resource or "Goods_%d" % equip_id, "Name": name,
           "Description": name + ".",
           "BaseAttack": attack, "BaseDefence": defence, "BaseWalkSpeed": 0, "BaseConscribe": 2, "BaseCrit": 1,
           "BaseAntiCrit": 1, "BaseHit": 1, "BaseEvade": 1, "Pos": pos, "InlayGemList": holes,
           "StrengthenAttackInc": 1.5, "StrengthenDefenceInc": 0.8, "StrengthenWalkSpeedInc": 0,
           "StrengthenConscribeInc": 0.2, "StrengthenCritInc": 0.1, "StrengthenAntiCritInc": 0.1,
           "StrengthenHitInc": 0.1, "StrengthenEvadeInc": 0.1}
    for quality in range(1, 17):
        defence_gems = [[300201, quality // 2]] if quality > 2 else []
        row["Quality%dNeedGoodsList" % quality] = [[300101, quality]] + defence_gems
    return row


# The daily supply gift opens into gold and two attack gems.
DAILY_SUPPLY = {
    "TemplateId": 401002, "Name": "Daily supply", "Quality": 2, "SecondTypeId": 4010, "Description": "Daily supply.",
    "Resource": "Goods_401002", "BuyLimitType": 2, "BuyLimitTimes": 3, "NeedSex": 0, "NeedCharacterLevel": 1,
    "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 99, "BindType": 0, "Level": 1, "ThirdType": 0,
    "Attack": 0, "Defence": 0, "WalkSpeed": 0, "Conscribe": 0, "Crit": 0, "AntiCrit": 0, "Hit": 0, "Evade": 0,
    "Data": '[{"gold": 200}, {"templateId": 300101, "count": 2}]', "Property1": 4, "Property2": 0, "Property3": 0,
    "Property4": 0, "Property5": 0, "Property6": 0, "Property7": 0, "Property8": 0, "DefaultValidDays": 0,
    "BuyGoodsValidDaysLimit": 4, "GoldPrice": 0, "GoldPriceAgio": 0, "MoneyPrice": 20, "MoneyPriceAgio": 50,
    "VoucherPrice": 0, "VoucherPriceAgio": 0, "RenewType": 0, "SaleType": 2, "IsNew": 0, "IsHot": 0,
    "Sort": 401002, "From": []}

# A second hat, not on sale, whose holes differ from the cap's past the first: what a swap of the worn hat's
# strengthening and gems moves to.
GUARD_HELM = dict(DAILY_SUPPLY, TemplateId=101002, Name="Guard helm", SecondTypeId=1001, Description="Guard helm.",
                  Resource="Goods_101002", BuyLimitType=0, BuyLimitTimes=0, OverlappedCount=1, Data="",
                  Property1=1, BuyGoodsValidDaysLimit=0, MoneyPrice=0, MoneyPriceAgio=0, SaleType=0, Sort=101002)

TABLE_ROWS = [
    ("dbc/equip_template.json", "EquipId", [_equipment(10001, "Iron helm", 1, [1, 2, 3], 10, 5, "equip_10001"),
                                            _equipment(10002, "Iron mail", 3, [2, 1, 4, 5, 3], 10, 5, "equip_10002"),
                                            _equipment(101001, "Scout cap", 1, [1, 2, 1, 2, 1], 8, 4),
                                            _equipment(101002, "Guard helm", 1, [1, 1, 1, 1, 1], 6, 8),
                                            _equipment(103001, "Field coat", 3, [2, 1, 2, 1, 2], 4, 10)]),
    ("dbc/goods_template.json", "TemplateId", [DAILY_SUPPLY, GUARD_HELM]),
]

# The pictures of the generals' helm and mail (a general's piece is drawn from its equipment template).
IMAGES += [("item/toumuzhuangbei/equip_%d.png" % equip_id, 104, 104, tint, caption)
           for equip_id, tint, caption in ((10001, (150, 150, 170), "HELM"), (10002, (120, 130, 110), "MAIL"))]
