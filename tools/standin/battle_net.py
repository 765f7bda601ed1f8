"""The battle's controller (Classes/battle/net): the texts of its boxes and the boss-rush boss's name."""

TEXT_KEYS = [
    ("BATTLE_DESYNC", "The battle fell out of step with the other players and was stopped."),
    ("BATTLE_DISCONNECT", "The battle lost its connection to the server."),
    ("BATTLE_LOADING_TIMEOUT", "The other players took too long to load. The battle is called off."),
    ("BATTLE_START_FAILED", "The battle could not start."), ("BOSSRUSH_ENEMY_PLAYER_NAME", "Warlord")
]
