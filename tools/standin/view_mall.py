"""The shop (Classes/view/mall): the mall and its purchase dialogs, the card shop and its draws; the shop's tables."""

# The recharge tiers: the level is the store's product id; money is credited, its price is a tenth of it.
RECHARGE_TIERS = [(1, 60, 1, 6), (2, 300, 1, 30), (3, 680, 1, 88), (4, 1280, 1, 188), (5, 3280, 1, 588),
                  (6, 6480, 1, 1288)]
# The card pools: (row id, mode 1 soldier box or 2 general box, template, count, weight).
DRAW_POOL = [(1, 1, 200101, 1, 40), (2, 1, 300101, 1, 25), (3, 1, 300201, 1, 25), (4, 1, 502001, 5, 10),
             (5, 2, 502001, 20, 50), (6, 2, 300102, 2, 40), (7, 2, 501001, 10, 10)]

TABLE_ROWS = [
    ("dbc/recharge_config.json", "Level",
     [{"Level": level, "Money": money, "FirstExtraTimes": first, "Extra": extra}
      for level, money, first, extra in RECHARGE_TIERS]),
    ("dbc/draw_card_pool.json", "Id",
     [{"Id": row, "Mode": mode, "TemplateId": template, "Count": count, "Weight": weight}
      for row, mode, template, count, weight in DRAW_POOL]),
]
