"""The shop (Classes/view/mall): the mall and its purchase dialogs, the card shop and its draws."""

import standin_shapes

LABEL = {"text": "", "fontSize": 20}
RIGHT_PANEL_SIZE = (304, 482)


# The mall's right panel as a frame round the page's ground, which shows through it.
PIXEL_IMAGES = [("ui/mall_panel/right_panel.png", standin_shapes.rimmed(*RIGHT_PANEL_SIZE, (80, 92, 120)))]
SMALL = {"text": "", "fontSize": 16}
PRICE_DIGITS = {"charMapFileData": "mall_panel/price_digits.png", "itemWidth": 16, "itemHeight": 22,
                "startCharMap": "0", "stringValue": "0"}


def button(name, x, y, image, caption):
    return ("Button", name, x, y, {"normalData": image, "pressedData": image, "caption": caption})


IMAGES = [
    ("ui/common/image/bg_4.png", 304, 482, (40, 45, 60)),
    ("ui/mall_panel/frame.png", 1216, 600, (30, 36, 50)),
    ("ui/mall_panel/button_save.png", 140, 48, (60, 150, 90)),
    ("ui/mall_panel/cell_bg.png", 280, 330, (55, 65, 85)),
    ("ui/mall_panel/promotion_tag.png", 64, 30, (220, 70, 50), "hot"),
    ("ui/mall_panel/new_tag.png", 64, 30, (60, 180, 220), "new"),
    ("ui/mall_panel/limit_base.png", 240, 30, (35, 40, 55)),
    ("ui/mall_panel/button_buy.png", 120, 44, (70, 170, 90)),
    ("ui/mall_panel/price_digits.png", 160, 22, (250, 220, 90)),
    ("ui/mall_panel/cell_base_normal.png", 270, 324, (55, 65, 85)),
    ("ui/mall_panel/cell_base_highlight.png", 270, 324, (90, 110, 150)),
    ("ui/mall_panel/extra_tag.png", 120, 30, (220, 120, 40)),
    ("ui/mall_panel/first_recharge_tips.png", 90, 40, (230, 60, 60), "double"),
    ("ui/mall_panel/button_recharge.png", 140, 48, (70, 170, 90)),
    ("ui/mall_panel/exchange_frame.png", 820, 440, (40, 48, 66)),
    ("ui/mall_panel/button_exchange.png", 180, 56, (210, 160, 50)),
    ("ui/mall_panel/button_view_vip.png", 140, 48, (200, 130, 40)),
    ("ui/mall_panel/record_line.png", 300, 36, (45, 52, 70)),
] + [("ui/mall_panel/quality_frame_%d.png" % quality, 100, 100, colour) for quality, colour in
     enumerate([(200, 200, 200), (80, 200, 80), (70, 120, 230), (170, 80, 220), (240, 150, 40)], start=1)] + [
    ("ui/mall_panel/%d.png" % level, 96, 96, (230, 200, 60 + 30 * level)) for level in range(1, 6)] + [
    ("ui/payment_panel/frame.png", 600, 420, (45, 55, 75)),
    ("ui/payment_panel/pay_type_button_normal.png", 130, 48, (70, 80, 100)),
    ("ui/payment_panel/pay_type_button_toggled.png", 130, 48, (210, 170, 60)),
    ("ui/payment_panel/button_confirm.png", 140, 48, (70, 170, 90)),
    ("ui/payment_panel/button_cancel.png", 140, 48, (170, 80, 70)),
    ("ui/payment_panel/button_minus.png", 48, 48, (120, 120, 140)),
    ("ui/payment_panel/button_plus.png", 48, 48, (120, 120, 140)),
]

ARMATURES = [("Animation/xingyunyiji/xingyunyiji.ExportJson", "xingyunyiji", [("play", 20, False)]),
             ("Animation/baoxiangchouka/baoxiangchouka.ExportJson", "baoxiangchouka",
              [("yinxiangzi", 40, False), ("jinxiangzi", 40, False)])]

# The card shop's images: each box's title and description in words, and its picture: what the box gives.
CARD_BOXES = [(1, (90, 110, 160), "soldier box", "soldiers for gold", ("soldier", "sword")),
              (2, (170, 120, 50), "general box", "generals for money", ("general",))]
IMAGES += [("ui/card_shop_panel/%s_%d.png" % (name, box), width, height, colour, *words)
           for box, colour, title, description, figure in CARD_BOXES
           for name, width, height, words in (("title", 200, 40, [title]), ("description", 240, 30, [description]),
                                              ("card_image", 240, 200, [figure]))] + [
    ("ui/card_shop_panel/box_base.png", 360, 520, (35, 40, 55)),
    ("ui/card_shop_panel/button_one.png", 140, 48, (70, 170, 90)),
    ("ui/card_shop_panel/button_ten.png", 140, 48, (200, 140, 40)),
    ("ui/card_shop_panel/price_base.png", 150, 60, (45, 50, 70)),
    ("ui/card_shop_panel/countdown_base.png", 150, 40, (45, 70, 90)),
    ("ui/card_shop_panel/remain_times_base.png", 150, 30, (70, 45, 90)),
    ("ui/card_shop_panel/locked.png", 300, 60, (90, 40, 40)),
    ("ui/card_shop_panel/mask.png", 324, 476, (255, 255, 255), ""),
    ("ui/card_shop_panel/cover_top.png", 324, 416, (60, 54, 80), ""),
    ("ui/card_shop_panel/cover_bottom.png", 324, 60, (50, 44, 66), ""),
    ("ui/card_shop_panel/cover_tips.png", 200, 24, (80, 74, 100), ""),
    ("ui/card_shop_panel/cover_button.png", 140, 48, (150, 110, 190)),
    ("ui/card_shop_panel/effect_base.png", 1280, 200, (30, 30, 45)),
    ("ui/card_shop_panel/button_again.png", 160, 52, (200, 140, 40)),
    ("ui/card_shop_panel/button_again_one.png", 160, 52, (200, 140, 40)),
    ("ui/card_shop_panel/button_collect.png", 160, 52, (70, 170, 90)),
    # The digits of a drawn card's count (DropItemCell), "0" first.
    ("ui/card_shop_panel/card_number.png", 240, 31, (250, 220, 120)),
]
ATLASES = [("ui/card_shop_panel/card_number.png", "0", 24, 31)]

TINY = {"text": "", "fontSize": 14}


def price_panel(name, x, y):
    """A price on its plate: a widget's children stand around its centre."""
    return ("ImageView", name, x, y, {"fileNameData": "card_shop_panel/price_base.png", "children": [
        ("Label", "cost", -40, 12, TINY), ("Label", "price", 30, 12, TINY), ("Label", "price_unit", 0, -14, TINY)]})


CARD_SHOP_LAYOUTS = [
    # One card box (CardBoxView): its pictures, prices, countdown, remaining times and tips.
    ("ui/draw_card_box.json", (360, 520), "card_shop_panel/box_base.png", [
        price_panel("price_one", 90, 185),
        price_panel("price_ten", 270, 185),
        ("ImageView", "countdown_base", 90, 110, {"fileNameData": "card_shop_panel/countdown_base.png", "children": [
            ("Label", "free_countdown_text", 0, 9, TINY), ("Label", "countdown", 0, -9, TINY)]}),
        ("ImageView", "remain_times_base", 270, 110, {"fileNameData": "card_shop_panel/remain_times_base.png",
                                                      "children": [("Label", "remain_times", 0, 0, TINY)]}),
        ("Label", "tips_1", 90, 140, TINY),
        ("Label", "single_advance_draw_tips", 270, 110, TINY),
        ("Label", "tips_2", 270, 140, TINY),
        button("button_one", 90, 50, "card_shop_panel/button_one.png", "draw one"),
        button("button_ten", 270, 50, "card_shop_panel/button_ten.png", "draw ten"),
    ]),
    # Its sliding cover (CardBoxCoverView), clipped to the mask: the top part slides up, the bottom one down.
    ("ui/draw_card_cover.json", (324, 476), "", [
        ("ImageView", "top_cover", 162, 268, {"fileNameData": "card_shop_panel/cover_top.png", "children": [
            ("ImageView", "title", 0, 180, {"fileNameData": "card_shop_panel/title_1.png"}),
            ("ImageView", "image", 0, 50, {"fileNameData": "card_shop_panel/card_image_1.png"}),
            ("ImageView", "description", 0, -80, {"fileNameData": "card_shop_panel/description_1.png"}),
            ("Button", "button", 0, -175, {"normalData": "card_shop_panel/cover_button.png",
                                           "pressedData": "card_shop_panel/cover_button.png",
                                           "disabledData": "card_shop_panel/cover_button.png", "children": [
                                               ("ImageView", "text", 0, 0, {"fileNameData": "card_shop_panel/cover_tips.png",
                                                                           "visible": False})]}),
        ]}),
        ("ImageView", "bottom_cover", 162, 30, {"fileNameData": "card_shop_panel/cover_bottom.png", "children": [
            ("Label", "text", 0, 0, TINY)]}),
        ("ImageView", "activate_limit_tips", 162, 90, {"fileNameData": "card_shop_panel/locked.png"}),
    ]),
    # The draw's result (DrawCardEffectView): the buttons along the bottom.
    ("ui/card_shop_effect_view.json", (1280, 200), "card_shop_panel/effect_base.png", [
        button("button_1", 340, 80, "card_shop_panel/button_again.png", "ten again"),
        ("ImageView", "cost_type_10", 300, 140, {"fileNameData": "common/ico/gold.png"}),
        ("Label", "cost_10", 370, 140, LABEL),
        button("button_2", 640, 80, "card_shop_panel/button_again_one.png", "one again"),
        ("ImageView", "cost_type_1", 600, 140, {"fileNameData": "common/ico/gold.png"}),
        ("Label", "cost_1", 670, 140, LABEL),
        button("button_3", 940, 80, "card_shop_panel/button_collect.png", "collect"),
    ]),
]


LAYOUTS = [
    # The mall's page frame (BaseMallTabPanel): the grid's room on the left, the right panel on the right.
    ("ui/base_mall_panel.json", (1216, 600), "mall_panel/frame.png", [
        # The fashion and exchange pages put their own picture and content on it; the others leave it a frame.
        ("ImageView", "right_panel", 1050, 330, {"fileNameData": "mall_panel/right_panel.png"}),
        button("button_save", 1050, 50, "mall_panel/button_save.png", "save"),
    ]),
    # One goods of the grid (GoodsCell).
    ("ui/mall_goods_cell.json", (280, 330), "", [
        ("ImageView", "bg", 140, 165, {"fileNameData": "mall_panel/cell_bg.png"}),
        ("ImageView", "goods_cell", 140, 205, {"fileNameData": "common/ico/default_item_icon.png"}),
        ("ImageView", "goods_tag", 40, 308, {"fileNameData": "mall_panel/promotion_tag.png"}),
        ("Label", "goods_name", 150, 300, LABEL),
        ("Label", "goods_name_0", 140, 132, SMALL),
        ("LabelAtlas", "price_current", 140, 104, PRICE_DIGITS),
        ("ImageView", "limit_buy_info_base", 140, 72, {"fileNameData": "mall_panel/limit_base.png", "children": [
            ("Label", "text_1", -20, 0, SMALL),
            ("Label", "text_2", 96, 0, SMALL),
        ]}),
        button("button", 140, 30, "mall_panel/button_buy.png", "buy"),
    ]),
    # The exchange tab (ExchangePanel).
    ("ui/mall_exchange_panel.json", (820, 440), "mall_panel/exchange_frame.png", [
        ("Label", "label_title", 410, 400, LABEL),
        ("Label", "label_cost", 250, 320, LABEL),
        ("Label", "money", 400, 320, LABEL),
        ("Label", "label_can_exchange", 250, 260, LABEL),
        ("Label", "gold", 400, 260, LABEL),
        ("Label", "today_remain_times", 410, 190, LABEL),
        ("Label", "label_vip_plus", 410, 140, SMALL),
        button("button_exchange", 300, 60, "mall_panel/button_exchange.png", "exchange"),
        button("button_view_vip", 560, 60, "mall_panel/button_view_vip.png", "VIP"),
    ]),
    ("ui/exchange_gold_info_item.json", (300, 36), "mall_panel/record_line.png", [
        ("Label", "rate", 70, 18, SMALL),
        ("Label", "gold", 210, 18, SMALL),
    ]),
    # One recharge tier (RechargeCell): a widget's children stand around its centre.
    ("ui/mall_recharge_cell.json", (270, 324), "", [
        ("ImageView", "bg", 135, 162, {"fileNameData": "mall_panel/cell_base_normal.png", "children": [
            ("Label", "title", 0, 136, LABEL),
            ("ImageView", "icon_cell", 0, 20, {"fileNameData": "mall_panel/1.png"}),
            ("ImageView", "extra_tag", 60, 96, {"fileNameData": "mall_panel/extra_tag.png", "children": [
                ("Label", "text", 0, 0, SMALL),
            ]}),
            ("ImageView", "first_recharge_tips", -80, 96, {"fileNameData": "mall_panel/first_recharge_tips.png"}),
            ("Button", "button", 0, -112, {"normalData": "mall_panel/button_recharge.png",
                                           "pressedData": "mall_panel/button_recharge.png", "caption": " ",
                                           "children": [("LabelAtlas", "price", 0, 0, PRICE_DIGITS)]}),
        ]}),
    ]),
] + [
    # The purchase dialog (PaymentPanel): validities, or a count for permanent goods.
    (path, (600, 420), "payment_panel/frame.png", [
        ("Label", "title", 300, 390, LABEL),
        ("ImageView", "icon_cell", 90, 300, {"fileNameData": "common/ico/default_item_icon.png"}),
        ("Label", "name", 300, 330, LABEL),
        ("Label", "description", 330, 280, SMALL),
        ("Label", "amount", 300, 130, LABEL),
        # Cancel on the left and confirm on the right, as the alert boxes stand.
        button("button_cancel", 190, 50, "payment_panel/button_cancel.png", "cancel"),
        button("button_confirm", 410, 50, "payment_panel/button_confirm.png", "confirm"),
    ] + extra) for path, extra in (
        ("ui/payment_panel_single_mode.json", []),
        ("ui/payment_panel_multi_mode.json", [
            button("button_minus", 220, 198, "payment_panel/button_minus.png", "-"),
            ("Label", "count", 300, 198, LABEL),
            button("button_plus", 380, 198, "payment_panel/button_plus.png", "+"),
        ]))
]

LAYOUTS += CARD_SHOP_LAYOUTS

TEXT_KEYS = [
    ("FREE_DRAW_CARD_COUNTDOWN_TEXT", "Free in"), ("FREE_DRAW_CARD_TIPS", "Draw one card"),
    ("CARD_SHOP_TIPS_TEXT_1", "Ten bring a fine soldier"),
    ("CARD_SHOP_TIPS_TEXT_2", "Ten bring a fine general"), "GOLD",
    ("DRAW_CARD_DAILY_LIMIT", "No free draws left today"), ("TODAY_FREE_DRAW_CARD_OVER", "Free draws used up"),
    ("TODAY_FREE_DRAW_CARD_REMAIN_TIMES", "%d free today"),
    ("DRAW_ADVANCE_CARD_GAIN_ORANGE_GENERAL_TIPS", "This draw brings an orange general!"),
    ("CONFIRM_DRAW_TEN_TIMES_GENERAL_CARD", "Draw ten generals for %d?"),
    ("TEN_TIMES_DRAW_CARD_PRIZE_TIPS", "Any ten draws of the general box bring one of its best cards"),
    ("LIMIT_BUY_TYPE_ACCOUNT", "Left to buy:"), ("LIMIT_BUY_TYPE_DAILY", "Left today:"),
    ("BUY_GOODS_COUNT_LIMIT", "You have bought all you may of this. Raise your VIP level to buy more?"),
    ("BUY_GOODS_COUNT_LIMIT_TIPS", "You cannot buy that many"),
    ("MALL_EXCHANGE_TEXT_1", "Exchange money for gold"), ("COST_TEXT", "Cost"), ("MALL_EXCHANGE_TEXT_2", "You get"),
    ("MALL_EXCHANGE_TEXT_3", "VIP levels add exchanges each day"), ("NO_LIMIT_EXCHANGE_TIMES", "No limit today"),
    ("TODAY_EXCHANGE_TIMES_LIMIT", "No exchanges left today"),
    ("TODAY_REMAIN_EXCHANGE_TIMES", "%d exchanges left today"),
    ("MALL_EXCHANGE_GOLD_RATE_TEXT", "Lucky x%d"), ("MALL_RECHARGE_REBATE", "%s money"),
    ("MALL_EXTRA_PERCENT", "+%d extra"), ("CONFIRM_RECHARGE", "Buy this recharge?"),
    ("PAYMENT_PANEL_TITLE_BUY", "Buy"), ("PAYMENT_PANEL_TITLE_RENEW", "Renew"),
    ("VALID_DAY_SEVEN_DAYS", "7 days"), ("VALID_DAY_THIRTY_DAYS", "30 days"), ("VALID_DAY_PERMANENT", "Forever"),
    "MONEY", "LACK_MONEY",
]

# The fashion tab's figure and buttons, and the mall's pop-ups.
IMAGES += [
    ("ui/common/image/avatar_base.png", 260, 380, (35, 40, 55)),
    # Made in code with no title: their pictures carry their words.
    ("ui/mall_panel/button_dress.png", 64, 40, (90, 130, 200), "try on"),
    ("ui/mall_panel/button_restore_normal.png", 120, 44, (120, 110, 90), "restore"),
    ("ui/mall_panel/button_restore_pressed.png", 120, 44, (150, 140, 110), "restore"),
    ("ui/mall_panel/popup_frame.png", 760, 440, (45, 55, 75)),
    ("ui/mall_panel/count_frame.png", 600, 460, (45, 55, 75)),
    # The advertisement's words are its frame's own, above the button.
    ("ui/mall_panel/first_recharge_frame.png", 640, 400, (120, 60, 50),
     [("first recharge prize", 200, 300), ("recharge once, any amount:", 164, 240),
      ("gold, money and goods", 195, 200)]),
    ("ui/mall_panel/button_close.png", 56, 56, (170, 80, 70)),
    ("ui/mall_panel/button_sell.png", 160, 52, (200, 140, 40)),
    ("ui/mall_panel/button_step.png", 56, 44, (120, 120, 140)),
    ("ui/mall_panel/fashion_cell.png", 100, 100, (55, 65, 85)),
    ("ui/common/button/button_red_1_normal.png", 180, 56, (190, 60, 50)),
    ("ui/common/button/button_red_1_press.png", 180, 56, (150, 45, 40)),
    ("ui/common/button/button_green_2_normal.png", 180, 56, (60, 160, 80)),
    ("ui/common/button/button_green_2_press.png", 180, 56, (45, 120, 60)),
    ("ui/common/text_img/text_gain.png", 80, 32, (250, 230, 200), "collect"),
    ("ui/common/text_img/text_recharge.png", 88, 32, (250, 230, 200), "recharge"),
]


def close_button(x, y):
    return button("button_close", x, y, "mall_panel/button_close.png", "x")


def step_buttons(y):
    return [button(name, x, y, "mall_panel/button_step.png", name[len("button"):])
            for name, x in (("button-10", 120), ("button-1", 190), ("button+1", 410), ("button+10", 480))] + [
        button("button_max", 540, y, "mall_panel/button_step.png", "max")]


def caption(name, x, y):
    """A figure's caption (its words the view's), its right edge at x: the figure it names starts right of it."""
    return ("Label", name, x, y, dict(LABEL, anchorPointX=1))


def figure(name, x, y):
    """A figure that grows rightwards from x, right of its caption."""
    return ("Label", name, x, y, dict(LABEL, anchorPointX=0))


def count_view(path, rows):
    """A sale of an owned stack (GoodsSellView, GeneralCardSplitView): the item, the pieces owned, the count
    chosen (its caption says what is done with them) and what they give, each figure captioned by the view."""
    return (path, (600, 460), "mall_panel/count_frame.png", [
        close_button(570, 430),
        ("ImageView", "item_cell", 100, 360, {"fileNameData": "mall_panel/fashion_cell.png"}),
        ("Label", "goods_name", 300, 390, LABEL),
        caption("owned_caption", 290, 350), figure("count", 310, 350),
        ("Label", "count_caption", 300, 210, LABEL),
    ] + rows + step_buttons(170) + [
        button("button_confirm", 300, 60, "payment_panel/button_confirm.png", "confirm"),
    ])


LAYOUTS += [
    # The try-on purchase (MallBuyTryFashionView) and one fashion of its strip (MallTryFashionCell).
    ("ui/mall_buy_try_fashion_view.json", (760, 440), "mall_panel/popup_frame.png", [
        close_button(730, 410),
        button("button_buy", 380, 60, "mall_panel/button_buy.png", "buy all"),
    ]),
    ("ui/mall_try_fashion_cell.json", (118, 170), "", [
        ("ImageView", "fashion_cell", 59, 100, {"fileNameData": "mall_panel/fashion_cell.png"}),
        ("Label", "price", 59, 30, SMALL),
    ]),
    # The rubbish sale on entering the mall (PopupSellRubbishGoodsPanel).
    ("ui/popup_sell_rubbish_goods_panel.json", (760, 440), "mall_panel/popup_frame.png", [
        close_button(730, 410),
        # The list stands in the panel's middle, between the close button's row and the sell button.
        ("ScrollView", "scroll_view", 380, 240, {"width": 448, "height": 260, "innerWidth": 448, "innerHeight": 260,
                                                 "colorType": 0}),
        button("button_sell", 380, 60, "mall_panel/button_sell.png", "sell all"),
    ]),
    # The first-recharge advertisement (FirstRechargePrizePanel).
    ("ui/first_recharge_prize_panel.json", (640, 400), "mall_panel/first_recharge_frame.png", [
        close_button(610, 370),
        ("Button", "button", 320, 70, {"normalData": "common/button/button_green_2_normal.png",
                                       "pressedData": "common/button/button_green_2_press.png", "caption": " ",
                                       "children": [("ImageView", "text", 0, 0,
                                                     {"fileNameData": "common/text_img/text_recharge.png"})]}),
    ]),
    count_view("ui/goods_sell_view.json", [
        caption("price_caption", 290, 300), figure("sell_price", 310, 300),
        # The count starts at one: the view keeps this text until the first change.
        ("Label", "sell_count", 300, 170, dict(LABEL, text="1")),
        caption("gain_caption", 290, 120), figure("gain_gold", 310, 120),
    ]),
    count_view("ui/general_card_split_view.json", [
        caption("output_caption", 180, 290),
        ("ImageView", "output_goods_icon_1", 220, 290, {"fileNameData": "common/ico/default_item_icon.png"}),
        figure("output_info", 270, 290),
        ("Label", "split_count", 300, 170, dict(LABEL, text="1")),
        caption("total_caption", 180, 120),
        ("ImageView", "output_goods_icon_2", 220, 120, {"fileNameData": "common/ico/default_item_icon.png"}),
        figure("total_output_info", 270, 120),
    ]),
]

TEXT_KEYS += [
    # The sale's captions, by each figure.
    ("SALE_OWNED_CAPTION", "Owned:"), ("SELL_COUNT_CAPTION", "To sell"), ("SELL_PRICE_CAPTION", "Gold each:"),
    ("SELL_GAIN_CAPTION", "Gold gained:"), ("SPLIT_COUNT_CAPTION", "To split"), ("SPLIT_OUTPUT_CAPTION", "Each card:"),
    ("SPLIT_TOTAL_CAPTION", "You get:"), ("SPLIT_GOODS_LIMIT", "At most %d to split"),
]
TEXT_KEYS += [
    ("SELL_GOODS_LIMIT", "At most %d to sell"), ("CAN_DISCOUNT_PRICE", "sells for"),
    ("GAIN_GOLD_ALERT_TEXT", "Sold for %d gold"),
    "RANK_SPORTS_EXP", "BOSS_RUSH_TICKET", ("ELITE_HONOUR", "Honour"), ("LACK_HONOUR_VALUE", "Not enough honour"),
    ("LACK_RANK_SPORTS_SCORE", "Not enough arena points"), ("GOODS_BUY_FAILED", "The purchase failed"),
    ("BUY_TRY_FASHION_SUCCEED", "The fashions are yours"),
    # The sale's answers.
    ("GOODS_SELL_SUCCEED", "Sold"), ("GOODS_SELL_FAILED", "The sale failed"),
    ("GENERAL_CARD_SPLIT_SUCCEED", "The card is split"), ("SELL_FASHION_BAG_FULL", "The bag is full"),
]

# A rubbish goods the mall offers to sell on entering: a tenth of its gold price a piece.
BROKEN_SPEAR = {
    "TemplateId": 401101, "Name": "Broken spear", "Quality": 1, "SecondTypeId": 4011, "Description": "Broken spear.",
    "Resource": "Goods_401101", "BuyLimitType": 0, "BuyLimitTimes": 0, "NeedSex": 0, "NeedCharacterLevel": 1,
    "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 99, "BindType": 0, "Level": 1, "ThirdType": 0,
    "Attack": 0, "Defence": 0, "WalkSpeed": 0, "Conscribe": 0, "Crit": 0, "AntiCrit": 0, "Hit": 0, "Evade": 0,
    "Data": "", "Property1": 0, "Property2": 0, "Property3": 0, "Property4": 0, "Property5": 0, "Property6": 0,
    "Property7": 0, "Property8": 0, "DefaultValidDays": 0, "BuyGoodsValidDaysLimit": 4, "GoldPrice": 25,
    "GoldPriceAgio": 0, "MoneyPrice": 0, "MoneyPriceAgio": 0, "VoucherPrice": 0, "VoucherPriceAgio": 0,
    "RenewType": 0, "SaleType": 0, "IsNew": 0, "IsHot": 0, "Sort": 401101, "From": []}

# A gift bag the props tab lists from character level 5 on (gift type 2, its level the second property).
LEVEL_FIVE_BAG = dict(BROKEN_SPEAR, **{
    "TemplateId": 401003, "Name": "Level 5 bag", "Quality": 2, "SecondTypeId": 4010, "Description": "Level 5 bag.",
    "Resource": "Goods_401003", "BuyLimitType": 1, "BuyLimitTimes": 1, "Data": "[{\"gold\": 1000}]",
    "Property1": 2, "Property2": 5, "GoldPrice": 0, "MoneyPrice": 50, "SaleType": 2, "Sort": 401003})

# The VIP gift bag the props tab sells once from VIP 1 on (gift type 3, its VIP level the third property), for
# 100 money; opened, it gives gold, money and sweep vouchers.
VIP_ONE_BAG = dict(BROKEN_SPEAR, **{
    "TemplateId": 401001, "Name": "VIP 1 bag", "Quality": 3, "SecondTypeId": 4010, "Description": "VIP 1 bag.",
    "Resource": "Goods_401001", "BuyLimitType": 1, "BuyLimitTimes": 1,
    "Data": "[{\"gold\": 5000}, {\"money\": 20}, {\"templateId\": 426001, \"count\": 5}]",
    "Property1": 3, "Property3": 1, "GoldPrice": 0, "MoneyPrice": 100, "Sort": 401001})

# Rubbish is of the other goods: the bag lists it on its last tab, from which it sells like any goods.
RUBBISH_TYPE = {"SecondTypeId": 4011, "FirstTypeId": 4, "TypeFormat": "", "TypeName": "Rubbish", "TypeName2": "Other"}

TABLE_ROWS = [("dbc/goods_template.json", "TemplateId", [BROKEN_SPEAR, LEVEL_FIVE_BAG, VIP_ONE_BAG]),
              ("dbc/goods_second_type.json", "SecondTypeId", [RUBBISH_TYPE])]

# The icons of the shipped goods (their "Resource", lower-cased as the goods
# table's reader does), each with the goods' name.
IMAGES += [("goods_%d.png" % template, 96, 96, colour, name) for template, name, colour in (
    (101001, "cap", (150, 150, 160)), (103001, "coat", (90, 170, 90)), (105001, "sky", (80, 110, 200)),
    (200101, "manual", (160, 140, 100)), (300101, "gem I", (220, 70, 70)), (300102, "gem II", (230, 100, 90)),
    (300201, "gem D", (70, 120, 220)), (401001, "VIP bag", (200, 160, 60)), (401002, "supply", (90, 170, 90)),
    (401003, "level bag", (200, 120, 60)), (426001, "voucher", (150, 150, 160)),
    (501001, "card", (170, 80, 220)), (502001, "soul", (120, 100, 200)))] + [
    # The rubbish goods the boss rush's shop sells at a bargain, drawn as what it is.
    ("goods_401101.png", 96, 96, (140, 130, 120), ("spear",), "spear")]

# The mall's tab captions, frames of the image-text sheet (ImageTextUtils).
SHEETS = [("ImageText.plist", [("tab_%s" % tab, 90, 30, (245, 235, 210), caption) for tab, caption in (
    ("prop", "Props"), ("fashion", "Fashion"), ("exchange", "Gold"), ("recharge", "Money"))] + [
    # The card box cover's button words.
    ("view", 80, 26, (245, 235, 210), "View"), ("return", 80, 26, (245, 235, 210), "Back"),
    # The words of the chat panel's menu on a touched name.
    ("chat_add_friend", 150, 40, (245, 235, 210), "Add friend"),
    ("chat_private_item", 150, 40, (245, 235, 210), "Private chat"),
    ("chat_view_detail", 150, 40, (245, 235, 210), "Details")])]
