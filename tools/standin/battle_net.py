"""The battle's controller (Classes/battle/net): the texts of its boxes and the boss-rush boss's name."""

TEXT_KEYS = ["BATTLE_DESYNC", "BATTLE_DISCONNECT", "BATTLE_LOADING_TIMEOUT", "BATTLE_START_FAILED", "BOSSRUSH_ENEMY_PLAYER_NAME"]
