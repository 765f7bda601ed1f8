"""The model's texts (Classes/model): activities, greetings, invitations and purchases its proxies announce."""

TEXT_KEYS = [
    ("ACITIVYT_VALIDITY_STR", "From %d-%d-%d to %d-%d-%d"),
    ("PERPETUAL", "Always"), ("POWER", "Action power"), ("PRIZE_GAIN_SUCCEED", "Prize claimed!"),
    ("FIRST_SEVEN_DAY_PRIZE_BAG_FULL", "Your bag is full. Make room, then claim the prize."),
    ("INVITE_MATCH_FAILED", "Too late: that player is already in a battle."),
    ("REGARD_SENT", "Greetings sent to %s."),
    ("BUY_RANK_SPORTS_TIMES_CONFIRM_0", "Buy more arena battles for %d money? %d purchases left today."),
]

# The alerts the proxies show for their replies (ProxyReplies::showAlertOf and the reply tables).
TEXT_KEYS += [
    # Equipment: strengthening, quality and gems.
    ("STRENGTHEN_EQUIP_FAILED", "The strengthening failed."),
    ("STRENGTHEN_EQUIP_LACK_GOLD", "Not enough gold to strengthen."),
    ("STRENGTHEN_ALL_GENERAL_EQUIP_LACK_GOLD", "Not enough gold for the next piece: strengthening all stops."),
    ("UPGRADE_EQUIP_QUALITY_FAILED", "The quality upgrade failed."),
    ("UPGRADE_EQUIP_QUALITY_LACK_ITEM", "Not enough materials for the quality upgrade."),
    ("EQUIP_INLAY_GEM_FAILED", "The gem could not be inlaid."),
    ("EQUIP_INLAY_GEM_ALREAD_INLAY", "That hole already holds a gem."),
    ("EQUIP_INLAY_GEM_GEM_NOT_EXIST", "You have no such gem."),
    ("EQUIP_INLAY_GEM_INLAY_POS_CLOSE", "That hole is not open yet."),
    ("EQUIP_INLAY_GEM_NOT_FIT", "That gem does not fit this hole."),
    ("EQUIP_UNINLAY_GEM_FAILED", "The gem could not be taken down."),
    ("EQUIP_UNINLAY_GEM_NOT_EXIST", "The hole holds no gem."),
    # Fashions.
    ("FASHION_GEM_ENCHASE_SUCCEED", "The gem is set in the fashion."),
    ("FASHION_GEM_ENCHASE_FAILED", "The gem could not be set."),
    ("ALREADY_ENCHASE_SAME_ATTRIBUTE_GEM", "A gem of this attribute is already set."),
    ("FASHION_STRENGTHEN_SUCCEED", "The fashion is strengthened."),
    ("FASHION_STRENGTHEN_FAILED", "The fashion's strengthening failed."),
    ("FASHION_TRANSFORM_SUCCEED", "The fashion's attributes are swapped."),
    ("MERGE_FASHION_VALID_DAY", "The fashions' validities are merged."),
    # Purchases and recharges.
    ("RECHARGE_SUCCEED", "The recharge is credited."),
    ("SOLDIER_BAG_FULL", "The soldier bag is full."),
    ("BUY_RANK_SUCCESS", "Arena battles bought."),
    ("BUY_FAILED", "The purchase failed."),
    ("BUY_COUNT_LIMIT", "Today's purchases are used up."),
    ("BUY_TRAINING_MODE_TIMES_FAILED", "The training battles could not be bought."),
    ("BUY_TRAINING_MODE_TIMES_EXCEED_BUY_TIMES_LIMIT", "The training battle purchases allowed are used up."),
    ("LACK_BOSSRUSH_TICKET", "Not enough boss rush tickets."),
    ("SPORTS_SPEED_TIPS", "Too quick: wait a moment before refreshing."),
    ("PRIZE_GAIN_FAILED", "The prize could not be collected."),
    # Soldiers.
    ("SOLDIER_UPGRADE_SUCCEED", "The soldier's level is raised."),
    ("SOLDIER_UPGRADE_FAILED", "The soldier's level could not be raised."),
    ("SOLDIER_MERGE_SUCCEED", "The soldier is strengthened."),
    ("SOLDIER_MERGE_FAILED", "The soldier was not strengthened."),
    ("SOLDIER_EXCHANGE_SUCCEED", "The soldiers are swapped."),
    ("SOLDIER_EXCHANGE_FAILED", "The swap failed."),
    ("TATTOO_CELL_OPEN_FAILED", "The tattoo cell could not be opened."),
    ("LACK_SOLDIER_LEVEL", "The soldier's level is too low."),
    # Friends, gifts and chat.
    ("FRIEND_REQUEST_PROCESS_SUCCEED", "The requests are answered."),
    ("FRIEND_REQUEST_PROCESS_FAILED", "The requests could not be answered."),
    ("FRIEND_ARRIVE_LIMIT", "Your friend list is full."),
    ("GIFT_PRESENT_FAILED", "No gifts are left to send today."),
    ("SEND_POWER_ACTION_SUCCEED", "Action power sent."),
    ("SEND_POWER_ACTION_FAILD", "The action power could not be sent."),
    ("GAIN_POWER_ACTION_SUCCEED", "Action power received."),
    ("GAIN_POWER_ACTION_FAILD", "The action power could not be received."),
    ("ACTION_POWER_GAIN_SUCCESS_AND_SEND_POWER", "The gifts are sent and received."),
    ("SIGNITURE_SAVE_SUCCEED", "Signature saved."),
    ("SERVER_FORBID_CHAT", "You may not chat at present."),
]
