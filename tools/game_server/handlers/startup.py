"""The start-up requests of the features this server keeps nothing of yet: the carvings' activation sets, costs,
pens and cells (carvings.py answers their types, templates and the soldiers' carvings), the soldier bag and
fashion strengthening.

Each is answered with a reply that parses, empty where a feature has no
data yet, so the client's start-up hears from every request it sends. The
few replies with required fields carry this server's own figures: a soldier
bag of SOLDIER_BAG_SLOTS slots, unlocked for UNLOCK_BAG_PRICE money; a
strengthening's guard against a drop for PREVENT_DROP_PRICE.
"""

from game_server.handlers.route import PLAYING, Route

SOLDIER_BAG_SLOTS, UNLOCK_BAG_PRICE = 20, 10
PREVENT_DROP_PRICE = 10


def routes(schema):
    ids, soldier, fashion = schema.ids, schema.soldier, schema.fashion
    replies = {
        ids.CARVING_ACTIVATE_CONFIGS: soldier.msg_carvingActivateConfigs,
        ids.CARVING_COSTS: soldier.msg_carvingCosts,
        ids.CARVING_PENS: soldier.msg_carvingPens,
        ids.OPEN_CARVING_CELL_COSTS: soldier.msg_openCarvingCellCosts,
        ids.SOLDIER_BAG_INFO: lambda: soldier.msg_soldierBagInfo(totalBagCount=SOLDIER_BAG_SLOTS,
                                                                 unlockBagMoneyPrice=UNLOCK_BAG_PRICE),
        ids.FASHION_STRENGTHEN_LEVEL_CONFIGS: fashion.msg_fashionStrengthenLevelConfigs,
        ids.OPEN_FASHION_INSET_CELL_COSTS: fashion.msg_openFashionInsetCellCosts,
        ids.STRENGTHEN_FASHION_PREVENT_DROP_CONFIG: lambda: fashion.msg_preventDropConfig(needMoney=PREVENT_DROP_PRICE),
    }
    return {msg_id: Route(None, PLAYING, None, _answer(msg_id, make)) for msg_id, make in replies.items()}


def _answer(msg_id, make):
    return lambda session, _: [(msg_id, make())]
