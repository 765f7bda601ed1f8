"""The hall's heads-up display (Classes/view/hall): the player header, the setting panel, the floating gains."""

# The floating gains' icons, each the attribute's word before the amount's digits.
ATTRIBUTES = [("attack", "Attack +"), ("defence", "Defence +"), ("conscribe", "Conscription +"),
              ("walkspeed", "Speed +"), ("crit", "Crit +"), ("anticrit", "Anti-crit +"), ("evade", "Evade +"),
              ("hit", "Hit +")]

import standin_shapes

# The player header's plate, under a clear strip the announcement bar scrolls in (ui/chat_view/buge_base.png,
# as high), so that a message passes over none of the header's words; it names the figures printed right of
# its words (the fight power, the gold and the money).
HEADER_SIZE, ANNOUNCEMENT_STRIP = (460, 196), 36
# The bars' tracks on the plate, (x, y, width, height) from its lower left as the layout places the action power
# and experience bars: a part filled bar shows its whole length, the length its count is written along.
BAR_TRACKS = [(180, 32, 200, 16), (190, 8, 200, 8)]


def header_plate():
    """The header's rows, top first: the clear strip, then the plate with a darker track under each bar."""
    width, height = HEADER_SIZE

    def pixel(x, row):
        if row < ANNOUNCEMENT_STRIP:
            return 0, 0, 0, 0
        on_track = any(left <= x < left + wide and height - bottom - high <= row < height - bottom
                       for left, bottom, wide, high in BAR_TRACKS)
        return (20, 26, 46, 255) if on_track else (40, 50, 80, 255)

    return [[pixel(x, row) for x in range(width)] for row in range(height)]


PIXEL_IMAGES = [("ui/character_info_view/base.png", header_plate(),
                 [("power", 214, 108), ("gold", 122, 72), ("money", 254, 72)], (150, 160, 190))]
# The invitation switch is a check box: a light square in a dark rim, ticked in green while invitations are refused.
CHECK_BOX = 40
PIXEL_IMAGES += [
    ("ui/setting_panel/refuse_invatation.png",
     [[(30, 34, 44, 255) if min(x, y, CHECK_BOX - 1 - x, CHECK_BOX - 1 - y) < 3 else (225, 228, 232, 255)
       for x in range(CHECK_BOX)] for y in range(CHECK_BOX)]),
    ("ui/setting_panel/check_img.png", standin_shapes.picture(("tick",), 34, 34, (40, 170, 60))),
    ("ui/character_info_view/rank_0.png", [[(0, 0, 0, 0)] * 40 for _ in range(40)]),
]

IMAGES = [
    ("ui/common/text_img/fighting_power_add.png", 150, 32, (230, 170, 40), "Power +"),
    ("ui/pop_attribute/pop_attribute_num.png", 220, 32, (250, 230, 120)),
] + [("ui/pop_attribute/%s.png" % name, 190, 32, None, words) for name, words in ATTRIBUTES] + [
    ("ui/character_info_view/boy.png", 100, 100, (70, 120, 200)),
    ("ui/character_info_view/girl.png", 100, 100, (210, 90, 150)),
    ("ui/character_info_view/vip_flag.png", 48, 24, (230, 190, 40), "VIP"),
    ("ui/character_info_view/vip_0.png", 48, 24, (110, 110, 110), "VIP 0"),
    ("ui/character_info_view/digits.png", 160, 22, (240, 240, 240)),
    ("ui/character_info_view/exp_bar.png", 200, 8, (90, 200, 90)),
    ("ui/character_info_view/sinew_bar.png", 200, 16, (60, 160, 230)),
    ("ui/character_info_view/button_vip.png", 48, 40, (200, 150, 30)),
    ("ui/character_info_view/button_sinew.png", 32, 32, (40, 200, 200), "+"),
    ("ui/character_info_view/button_recharge.png", 40, 32, (220, 60, 60), "+"),
    # The next feature's notice: "LV 3 Arena", the level a higher character level opens it at.
    ("ui/level_open_view/base.png", 220, 60, (60, 40, 30), [("lv", 8, 30)]),
    # The elite rank badges, R1 to R7; rank 0 (none yet) shows nothing over the head it marks.
] + [("ui/character_info_view/rank_%d.png" % rank, 40, 40, None, "R%d" % rank) for rank in range(1, 8)] + [
    ("ui/setting_panel/panel.png", 500, 360, (50, 60, 70)),
    ("ui/setting_panel/button_close.png", 56, 56, (200, 120, 40)),
    ("ui/setting_panel/button_music.png", 100, 100, (80, 160, 90)),
    ("ui/setting_panel/button_sound.png", 100, 100, (80, 120, 190)),
    ("ui/setting_panel/button_notification.png", 130, 100, (180, 120, 60)),
    ("ui/setting_panel/disable_tag.png", 30, 30, (220, 40, 40)),
]

DIGITS = {"charMapFileData": "character_info_view/digits.png", "itemWidth": 16, "itemHeight": 22,
          "startCharMap": "0", "stringValue": "0"}
LABEL = {"text": "", "fontSize": 18}
# An off switch's tag, in its button's top-right corner (from the button's centre), clear of its word.
DISABLE_TAG = [("ImageView", "disable_tag", 35, 35, {"fileNameData": "setting_panel/disable_tag.png"})]

LAYOUTS = [
    ("ui/character_info_view.json", HEADER_SIZE, "character_info_view/base.png", [
        ("ImageView", "avatar_cell", 60, 90, {"fileNameData": "character_info_view/boy.png"}),
        ("ImageView", "vip_flag", 150, 140, {"fileNameData": "character_info_view/vip_flag.png"}),
        ("ImageView", "vip_0", 150, 140, {"fileNameData": "character_info_view/vip_0.png"}),
        ("LabelAtlas", "character_level", 60, 26, DIGITS),
        ("LabelAtlas", "fight_power", 300, 108, DIGITS),
        ("LabelAtlas", "vip_level", 190, 140, DIGITS),
        ("Label", "character_name", 290, 140, LABEL),
        # Figures the header shows, not fields to type in.
        ("TextField", "gold", 200, 72, {"text": "", "placeHolder": "", "fontSize": 18, "touchAble": False}),
        ("TextField", "money", 340, 72, {"text": "", "placeHolder": "", "fontSize": 18, "touchAble": False}),
        ("LoadingBar", "exp_progress_bar", 290, 12, {"textureData": "character_info_view/exp_bar.png",
                                                     "percent": 0}),
        ("Label", "exp", 290, 12, LABEL),
        ("LoadingBar", "sinew_progress_bar", 280, 40, {"textureData": "character_info_view/sinew_bar.png",
                                                       "percent": 0}),
        ("Label", "action_power", 280, 40, LABEL),
        ("Label", "action_power_countdown", 420, 40, LABEL),
        ("Button", "button_vip", 430, 136, {"normalData": "character_info_view/button_vip.png"}),
        ("Button", "button_sinew", 400, 40, {"normalData": "character_info_view/button_sinew.png"}),
        ("Button", "button_recharge", 430, 72, {"normalData": "character_info_view/button_recharge.png"}),
    ]),
    ("ui/level_open_view.json", (220, 60), "level_open_view/base.png", [
        ("Label", "level_txt", 50, 30, LABEL),
        ("Label", "level_txt_1", 50, 30, LABEL),
        ("Label", "info_txt", 140, 30, LABEL),
        ("Label", "info_txt_1", 140, 30, LABEL),
    ]),
    ("ui/setting_panel.json", (500, 360), "setting_panel/panel.png", [
        ("Button", "button_close", 468, 328, {"normalData": "setting_panel/button_close.png"}),
        ("Button", "button_music", 110, 210, {"normalData": "setting_panel/button_music.png",
                                              "children": DISABLE_TAG}),
        ("Button", "button_sound", 250, 210, {"normalData": "setting_panel/button_sound.png",
                                              "children": DISABLE_TAG}),
        ("Button", "button_notification", 390, 210, {"normalData": "setting_panel/button_notification.png",
                                                     "children": DISABLE_TAG}),
        ("ImageView", "refuse_invatation", 150, 80, {"fileNameData": "setting_panel/refuse_invatation.png",
                                                     "children": [("ImageView", "check_img", 0, 0, {
                                                         "fileNameData": "setting_panel/check_img.png"})]}),
        ("Label", "refuse_invatation_txt", 280, 80, LABEL),
    ]),
]

TEXT_KEYS = [
    ("SETTING_CLOSE_INVATATION_TXT", "Refuse battle invitations"),
    ("BUY_SINEW_1", "Spend %d %s for %d action power? %d purchases left today."),
    "MONEY", ("VIP_LIMIT_TIPS", "Today's purchases are used up. Become a VIP to buy more?"),
    ("VIP_REMOTE_LEVEL_TIPS", "This needs VIP %d."),
    ("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE", "Today's purchases are used up, even at the highest VIP level."),
]

ATLASES = [("ui/pop_attribute/pop_attribute_num.png", "0", 22, 32)]
