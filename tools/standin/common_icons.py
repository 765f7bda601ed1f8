"""Pictures several features share: the general kinds' and the character's
flags, the star rows, the big quality frames, the box icon and the level-up, preloaded and upgrade armatures."""

GENERAL_KINDS = range(1, 6)

IMAGES = [
    # The character's own flag: his head, as the player's avatar draws it.
    ("ui/common/ico2/character_ico.png", 30, 30, (240, 240, 240), ("head", "boy")),
    ("ui/common/ico/box_ico.png", 40, 40, (170, 110, 50)),
] + [("ui/common/ico2/general_%d_ico.png" % kind, 30, 30, None) for kind in GENERAL_KINDS] + [
    ("ui/common/ico2/role_list_star_%d.png" % stars, 20 * stars, 20, (250, 220, 60)) for stars in range(1, 6)] + [
    ("ui/common/grid2/quality%d_grid_border_big.png" % quality, 142, 142, None) for quality in range(0, 6)]

ARMATURES = [
    ("Animation/shengjiyemian/shengjiyemian.ExportJson", "shengjiyemian", [("play", 20, False)]),
    # Preloaded at the login (CacheManager) for the new general's show, whose parts its frame events bring in;
    # its end closes the show.
    ("Animation/toumujihuo/toumujihuo.ExportJson", "toumujihuo", [("play", 300, False, [
        (6, "icon_aim_1"), (14, "icon_aim_2"), (22, "icon_aim_3"), (30, "name_aim_1"), (40, "btn_aim_1")])]),
    # Over the equipment while a one-tap upgrade runs.
    ("Animation/yijianqianghua/yijianqianghua.ExportJson", "yijianqianghua", [("play", 20, True)]),
]
