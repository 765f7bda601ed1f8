"""The sounds and music the code, the tables and the maps name: each a short silence, so every play finds its file."""

SOUNDS = [
    # The tables' and maps' (dbc/city.json "FireSound", dbc/bullet.json "HitSound", a map's backgroundMusic).
    "sound/arrow.mp3", "sound/hit.mp3", "music/battle1.mp3",
    # The battle's.
    "sound/battle/music/kaichang.mp3", "sound/battle/sound/base/select.mp3", "sound/battle/sound/battleend/lost.mp3",
    "sound/battle/sound/battleend/win.mp3", "sound/battle/sound/battlestart/start.mp3",
    "sound/battle/sound/lads/attack/Ninja.mp3", "sound/battle/sound/skill.mp3", "sound/skill_attack.mp3",
    "sound/trigger_skill.mp3",
    # The listed generals' battle voices (dbc/general_template.json "Sound").
] + ["sound/battle/sound/hero/general_%d.mp3" % general for general in (1001, 1002, 1003, 2107, 4206, 4314)] + [
    # The screens'.
    "sound/logo.mp3", "sound/notbattle/music/space.mp3", "sound/notbattle/sound/back/full.mp3",
    "sound/notbattle/sound/click/button.mp3", "sound/notbattle/sound/click/click.mp3",
    "sound/notbattle/sound/flash/chouka.mp3", "sound/notbattle/sound/flash/mingdi.mp3",
] + ["sound/xuejie/%d.mp3" % line for line in (102, 103, 106, 107, 108, 109, 111, 123)]
