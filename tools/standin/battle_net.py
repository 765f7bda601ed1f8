"""The battle's controller (Classes/battle/net): the texts of its boxes."""

TEXT_KEYS = ["BATTLE_DISCONNECT", "BATTLE_LOADING_TIMEOUT", "BATTLE_START_FAILED"]
