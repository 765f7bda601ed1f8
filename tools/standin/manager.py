"""The managers' texts (Classes/manager): the boxes for too little gold or money."""

TEXT_KEYS = [("GOLD_NOT_ENOUGH_CONFIRM_BOX_TEXT", "Not enough gold. Buy some?"),
             ("MONEY_NOT_ENOUGH_CONFIRM_BOX_TEXT", "Not enough money. Buy some?")]
