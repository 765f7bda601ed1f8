"""The model's texts (Classes/model): activities, greetings, invitations and purchases its proxies announce."""

TEXT_KEYS = [
    ("ACITIVYT_VALIDITY_STR", "From %d-%d-%d to %d-%d-%d"),
    "PERPETUAL", "POWER", "PRIZE_GAIN_SUCCEED", "FIRST_SEVEN_DAY_PRIZE_BAG_FULL", "INVITE_MATCH_FAILED",
    ("REGARD_SENT", "Greetings sent to %s."),
    ("BUY_RANK_SPORTS_TIMES_CONFIRM_0", "Buy more arena battles for %d money? %d purchases left today."),
]
