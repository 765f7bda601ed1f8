"""The routes a server of the contract answers: the message ids a client sends it, by family.

Each family names first the routes that move money, goods, stars or rank
(a purchase, a claim, a battle's report, an upgrade that spends), then the
others. `make contract` (tools/run_contract.py) prints the routes its cases
sent nothing to and fails when one that moves is among them;
contract_routes_test.py holds the list to the local server's route table.
Names are those of messageId.proto's MessageId and, for the OWN_ ones,
replay.proto's OwnMessageId.
"""

# (family, the routes that move money, goods, stars or rank, the other routes)
FAMILIES = (
    ("login", (), ("VERIFY_USER", "LOGIN", "CREATE_CHARACTER", "RANDOM_NAME")),
    ("player", (), ("GET_PLAYER_INFO", "GET_PLAYER_USER_DATA", "UPDATE_PLAYER_USER_DATA", "GET_NEWCOMER_GUIDE",
                    "UPDATE_NEWCOMER_GUIDE", "PRICE_FACTOR", "GET_PLAYER_DETAIL_INFO")),
    # A greeting's gain only clears it: its gift came with the greeting.
    ("social", ("SEND_GIFT", "GAIN_GIFT", "FRIEND_GREETING"),
     ("FRIEND_LIST", "ADD_FRIEND", "ADD_FRIEND_REQUESTS", "SEARCH_PLAYER", "PROCESS_ADD_FRIEND_REQUESTS", "DEL_FRIEND",
      "CHAT_MSG", "GET_RECOMMEND_FRIEND", "IM_UPDATE_PLAYER_INFO", "SEND_GIFT_LOGS", "FRIEND_GREETING_LOGS",
      "GAIN_FRIEND_GREETING", "GAIN_ALL_FRIEND_GREETING")),
    ("activity", ("GAIN_ACTIVITY_PRIZE", "GAIN_TASK_PRIZE", "GAIN_SIGN_IN_PRIZE"),
     ("GENERAL_ACTIVITY", "GET_ACTIVITY_INFO", "CHARACTER_TASK")),
    ("activity_list", ("GAIN_PLAYER_ACTIVITY",), ("GET_ACTIVITY_LIST", "GET_PLAYER_ACTIVITY_LIST")),
    ("pve", ("START_BATTLEFIELD_RAIDS", "RESET_PVE_BATTLE_TIMES", "BUY_CORPSE_BATTLE_TIMES", "GAIN_PVE_STAR_PRIZE",
             "BUY_PVE_SHOP_ITEMS", "RELOAD_PVE_SHOP_USE_MONEY"),
     ("PVE_PASS_RECORDS", "PVE_BATTLE_RECORDS", "REQUEST_FRIEND_PASS_RECORDS", "PVE_SHOP_CONFIGS", "PVE_SHOP_ITEMS",
      "RELOAD_PVE_SHOP")),
    ("street_rush", ("RELOAD_STREET_RUSH", "RELOAD_STREET_RUSH_BY_MONEY", "GAIN_STREET_RUSH_PRIZE"),
     ("GET_STREET_RUSH_INFO", "SET_RESIDENT_GENERAL")),
    ("boss_rush", ("RESET_BOSS_RUSH_MODE", "GAIN_BOSS_RUSH_BOX_AWARD", "BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH",
                   "BUY_BOSS_RUSH_SHOP_GOODS"),
     ("GET_BOSS_RUSH_MODE_STATUS", "UPDATE_BOSS_RUSH_CITY_SOLDIERS", "START_BOSS_RUSH_MODE")),
    ("achievements", ("UPDATE_BATTLE_ACHIEVEMENT",),
     ("GENERAL_BATTLE_MODE_DAILY_RECORD_LIST", "GET_BATTLE_ACHIEVEMENT_LIST")),
    ("pvp", (), ("INVITE_MATCH", "INVITE_PLAYER_BATTLE", "ACCEPT_INVITE_MATCH")),
    ("arena", ("RELOAD_SPORTS_SHOP_USE_MONEY", "BUY_SPORTS_SHOP_ITEM", "BUY_RANK_SPORTS_SHOP_ITEM",
               "BUY_RANK_SPORTS_TIMES"),
     ("GET_RANK_SPORTS_VS_PLAYERS", "SPORTS_SHOP_ITEMS", "RELOAD_SPORTS_SHOP", "GET_RANK_PLAYER_LIST",
      "GET_SELF_SPORTS_RANK")),
    ("battle", ("PLAYER_REPORT_BATTLE_RESULT",),
     ("MATCH_PLAYER", "CANCEL_MATCH_PLAYER", "BATTLE_LOADING_PROGRESS", "BATTLE_ACTION", "BATTLE_PLAYPER_LEAVE")),
    ("battle_start", ("START_BATTLE",), ()),
    ("formation", (), ("GET_BATTLE_FORMATION_CONFIGS", "SAVE_BATTLE_FORMATION_CONFIG", "CHARACTER_SOLDIERS",
                       "CHANGE_WAR_SOLDIER")),
    ("exchange", ("EXCHANGE_GOLD", "EXCHANGE_ACTION_POWER", "RECOVER_ACTION_POWER"), ("VIP_CONFIGS",)),
    ("goods", ("SELL_ITEM", "USE_ITEM"), ("CHARACTER_GOODS_ITEMS",)),
    ("generals", ("ACTIVATION_GENERAL", "UPGRADE_GENERAL_STAR_LEVEL", "UPGRADE_GENERAL_SKILL2", "UPGRADE_GENERAL"),
     ("CHARACTER_GENERALS", "SET_GENERAL_ADJUTANT")),
    ("innate_hires", ("HIRE_INNATE_ABILITY", "HIRE_GENERAL_TALENT"), ("GET_HIRE_INNATE_ABILITY_INFO",)),
    ("leader", ("UPGRADE_CHARACTER_STAR_LEVEL", "UPGRADE_CHARACTER_SKILL", "REFURBISH_PLAYER_INNATE_ABILITY"),
     ("SET_CHARACTER_WAR_SKILL",)),
    ("mall", ("BUY_GOODS", "RENEW_ITEM", "SELL_RUBBISH", "TRY_FASHIONS"), ("BUY_GOODS_RECORDS",)),
    ("recharge", ("RECHARGE",), ("RECHARGE_CONFIGS", "FIRST_RECHARGE_PRIZE_GAIN_RECORD")),
    ("membership", ("GAIN_MONTH_CARD_VIP_PRIZE", "GAIN_PERMANENT_VIP_PRIZE"), ()),
    ("draw_card", ("DRAW_CARD",), ("GET_DRAW_CARD_RECORD",)),
    ("equipment", ("STRENGTHEN_EQUIP", "UPGRADE_EQUIP_QUALITY", "EQUIP_INLAY_GEM", "EQUIP_UNINLAY_GEM", "COMPOSE_GEM",
                   "SYNTHETIZE_GOODS"), ("GET_EQUIP_LIST", "SYNTHETIZE_GOODS_FORMULAS")),
    ("fashion", (), ("AVATAR_INFO", "EQUIP_FASHION", "UNEQUIP_FASHION")),
    ("elite", ("RELOAD_HONOUR_SHOP_USE_MONEY", "BUY_HONOUR_SHOP_ITEM", "BUY_LIVE_MODE_TIMES"),
     ("GET_THIS_WEEK_ELITE_MATCH_GENERALS", "HONOUR_SHOP_ITEMS", "RELOAD_HONOUR_SHOP")),
    ("prize_mails", ("GAIN_MAIL_PRIZE", "EXCHANGE_CDKEY"), ("GET_PRIZE_MAIL_LIST", "READ_PRIZE_MAIL")),
    ("training", ("BUY_TRAINING_MODE_TIMES",), ()),
    # The operator's goods and money: reached by every case that sets a player up with them.
    ("debug", (), ("DEBUG_CREATE_GOODS", "DEBUG_CHANGE_FORTUNE")),
    ("startup", (), ("CARVING_ACTIVATE_CONFIGS", "CARVING_COSTS", "CARVING_PENS", "OPEN_CARVING_CELL_COSTS",
                     "SOLDIER_BAG_INFO", "FASHION_STRENGTHEN_LEVEL_CONFIGS", "OPEN_FASHION_INSET_CELL_COSTS",
                     "STRENGTHEN_FASHION_PREVENT_DROP_CONFIG")),
    ("carvings", (), ("CARVING_TYPES", "SOLDIER_CARVINGS")),
    ("tower", ("START_TOWER_BATTLEFIELD_RAIDS", "RESET_TOWER_MODE"), ()),
    ("own_messages", (), ("OWN_BATTLE_OPPONENT", "OWN_BATTLE_SECTION", "OWN_BATTLE_RECORD", "OWN_FRIEND_GIFT")),
    # The prizes are paid at login; a claim the client sends itself is refused.
    ("first_seven_days", ("GAIN_SEVEN_DAYS_PRIZE",), ("SEVEN_DAYS_PRIZE_GAIN_RECORDS",)),
)

MOVING = tuple(name for _, moving, _ in FAMILIES for name in moving)
ROUTES = MOVING + tuple(name for _, _, others in FAMILIES for name in others)
