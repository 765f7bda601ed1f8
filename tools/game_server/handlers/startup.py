"""The start-up requests of the features this server keeps nothing of yet: goods' purchase records,
soldiers and their carvings, generals, fashion strengthening, recharges, innate abilities and card draws.

Each is answered with a reply that parses, empty where a feature has no
data yet, so the client's start-up hears from every request it sends. The
few replies with required fields carry this server's own figures: a soldier
bag of SOLDIER_BAG_SLOTS slots, unlocked for UNLOCK_BAG_PRICE money; a
strengthening's guard against a drop for PREVENT_DROP_PRICE; no recharge
prize gained; no card drawn.
"""

from game_server.handlers.route import PLAYING, Route

SOLDIER_BAG_SLOTS, UNLOCK_BAG_PRICE = 20, 10
PREVENT_DROP_PRICE = 10
FIRST_RECHARGE_LEVELS = 12


def routes(schema):
    ids, goods, soldier, general = schema.ids, schema.goods, schema.soldier, schema.general
    fashion, recharge, innate, draw = schema.fashion, schema.recharge, schema.innate_ability, schema.draw_card
    replies = {
        ids.BUY_GOODS_RECORDS: goods.msg_buyGoodsRecords,
        ids.CHARACTER_SOLDIERS: soldier.msg_characterSoldiers,
        ids.CARVING_TYPES: soldier.msg_carvingTypes,
        ids.CARVING_ACTIVATE_CONFIGS: soldier.msg_carvingActivateConfigs,
        ids.CARVING_COSTS: soldier.msg_carvingCosts,
        ids.CARVING_PENS: soldier.msg_carvingPens,
        ids.SOLDIER_CARVINGS: soldier.msg_soldierCarvings,
        ids.OPEN_CARVING_CELL_COSTS: soldier.msg_openCarvingCellCosts,
        ids.SOLDIER_BAG_INFO: lambda: soldier.msg_soldierBagInfo(totalBagCount=SOLDIER_BAG_SLOTS,
                                                                 unlockBagMoneyPrice=UNLOCK_BAG_PRICE),
        ids.CHARACTER_GENERALS: general.msg_charGenerals,
        ids.FASHION_STRENGTHEN_LEVEL_CONFIGS: fashion.msg_fashionStrengthenLevelConfigs,
        ids.OPEN_FASHION_INSET_CELL_COSTS: fashion.msg_openFashionInsetCellCosts,
        ids.STRENGTHEN_FASHION_PREVENT_DROP_CONFIG: lambda: fashion.msg_preventDropConfig(needMoney=PREVENT_DROP_PRICE),
        ids.RECHARGE_CONFIGS: recharge.msg_rechargeConfigs,
        ids.FIRST_RECHARGE_PRIZE_GAIN_RECORD: lambda: recharge.msg_firstRechargePrizeGainRecord(
            **{"level%d" % level: False for level in range(1, FIRST_RECHARGE_LEVELS + 1)}),
        ids.GET_HIRE_INNATE_ABILITY_INFO: innate.msg_getHireInnateAbilityInfoRes,
        ids.GET_DRAW_CARD_RECORD: lambda: draw.DrawCardRecord(
            firstTimeByGold=True, firstTimeByMoney=True, lastFreeTimeNormalMode=0, lastFreeTimeAdvancedMode=0,
            todayFreeTimesNormalMode=0),
    }
    return {msg_id: Route(None, PLAYING, None, _answer(msg_id, make)) for msg_id, make in replies.items()}


def _answer(msg_id, make):
    return lambda session, _: [(msg_id, make())]
