"""The battle's HUD, its star and pause panels (Classes/battle/layer/ui) and the touch input's tips."""

import standin_shapes

HEADS = ["player_bg"] + ["general%d_bg" % index for index in range(1, 6)]

IMAGES = [
    ("ui/battleui/head_bg.png", 90, 90, (60, 70, 90)),
    ("ui/battleui/head_disable_bg.png", 90, 90, (20, 20, 20)),
    ("ui/battleui/enter_city_state.png", 30, 30, (230, 200, 60)),
    ("ui/battleui/morale_bar.png", 300, 16, (220, 120, 40)),
    ("ui/battleui/digits.png", 160, 22, (240, 240, 240)),
    # The HUD's buttons have no titles: their pictures carry their words (the auto battle's states by colour).
    ("ui/battleui/ai_state0.png", 80, 80, (90, 90, 90), "auto"),
    ("ui/battleui/ai_state1.png", 80, 80, (60, 160, 220), "auto"),
    ("ui/battleui/ai_state2.png", 80, 80, (220, 60, 160), "auto"),
    ("ui/battleui/auto_enter_off.png", 70, 70, (80, 60, 40), "enter"),
    ("ui/battleui/auto_enter_on.png", 70, 70, (230, 180, 40), "enter"),
    ("ui/battleui/skip.png", 70, 70, (120, 120, 160), "skip"),
    ("ui/battleui/pause.png", 70, 70, (200, 200, 200), "pause"),
    ("ui/battleui/effect_title.png", 120, 50, (180, 60, 60)),
    ("ui/battleui/effect_bg.png", 240, 60, (40, 40, 40)),
    ("ui/battleui/people_count_bg.png", 200, 40, (40, 60, 40)),
    ("ui/battleui/boss_progress_bg.png", 420, 40, (60, 20, 20)),
    ("ui/battleui/boss_progress.png", 400, 24, (220, 40, 40)),
    ("ui/pve_star/star_button.png", 180, 60, (80, 70, 40), ""),  # the plate the won stars stand on
    ("ui/pve_star/star_button_1.png", 180, 60, (40, 40, 40)),
    ("battleui/continue_button.png", 200, 90, (60, 170, 80)),
    ("battleui/flee_button.png", 200, 90, (190, 60, 50)),
    ("Common/boy_avatar.png", 100, 100, (70, 120, 200)),
    ("Common/girl_avatar.png", 100, 100, (210, 90, 150)),
    ("battle/studio_anim/soldier_death_skill_anim.png", 24, 24, (120, 220, 255)),
] + [("ui/battleui/per%d.png" % rate, 80, 80, None, "%d%%" % rate) for rate in (25, 50, 75, 100)] + [
    ("ui/battleui/effect_x%d.png" % count, 40, 40, None) for count in range(1, 6)] + [
    ("ui/battleui/general_quality%d.png" % quality, 24, 24, None) for quality in range(6)] + [
    ("ui/pve_star/star_bg_%d.png" % kind, 50, 50, colour) for kind, colour in ((1, (30, 30, 60)), (2, (60, 30, 30)))]

# The won stars of each star style (the chapter map's sections, the section detail, the battle's star bar): a star
# on clear ground, its base round it.
PIXEL_IMAGES = [("ui/pve_star/star_small_%d.png" % kind, standin_shapes.picture(("star",), 40, 40, colour))
                for kind, colour in ((1, (240, 210, 40)), (2, (240, 140, 40)), (3, (240, 60, 200)))]

SKILL_BAR = (460, 60)
TROUGH = (94, 20, 398, 40)  # left, top, right, bottom: where the morale bar fills, clear of the caption and figure


def skill_bar(ground, rim, trough):
    """The skills' morale bar: a rimmed plate with a sunken trough the morale fills, right of its caption."""
    width, height = SKILL_BAR
    left, top, right, bottom = TROUGH

    def colour(x, y):
        if min(x, y) < 2 or x >= width - 2 or y >= height - 2:
            return rim
        return trough if left <= x < right and top <= y < bottom else ground

    return [[colour(x, y) for x in range(width)] for y in range(height)]


PIXEL_IMAGES.append(("ui/battleui/skill_bg.png", skill_bar((50, 40, 60), (150, 130, 170), (20, 16, 26)),
                     [("skill", 12, 39), ("morale", 12, 21)], (240, 230, 250)))

# The morale bar and its figure, from the plate's centre: the bar centred in the trough, the figure past its end.
MORALE_AT = ((TROUGH[0] + TROUGH[2] - SKILL_BAR[0]) // 2, 0)
MORALE_FIGURE_AT = (182, 0)

LABEL = {"text": "", "fontSize": 18}
HEAD_PARTS = [
    ("ImageView", "enter_city_state", 75, 75, {"fileNameData": "battleui/enter_city_state.png"}),
    ("ImageView", "quality", 15, 15, {"fileNameData": "battleui/general_quality1.png"}),
]
RATE_BUTTONS = [("Button", "per%d_btn" % rate, 50, 600, {"normalData": "battleui/per%d.png" % rate})
                for rate in (25, 50, 75, 100)]

LAYOUTS = [
    ("ui/battleui.json", (1280, 720), "", [
        ("ImageView", "skill_bg", 840, 40, {"fileNameData": "battleui/skill_bg.png", "children": [
            ("LoadingBar", "morale_progress", *MORALE_AT, {"textureData": "battleui/morale_bar.png", "percent": 0,
                                                          "children": [
                ("LabelAtlas", "morale_txt", *MORALE_FIGURE_AT, {"charMapFileData": "battleui/digits.png",
                                                                 "itemWidth": 16, "itemHeight": 22,
                                                                 "startCharMap": "0", "stringValue": "0"}),
            ]}),
            ("Label", "soldier_status_txt", 210, 50, LABEL),
        ]}),
    ] + [  # a general's head shows once a general takes it: an unused one would stand empty by the player's
        ("ImageView", head, 58 + 100 * index, 50, {"fileNameData": "battleui/head_bg.png", "touchAble": True,
                                                   "visible": index == 0, "children": HEAD_PARTS})
         for index, head in enumerate(HEADS)] + RATE_BUTTONS + [
        ("Button", "button_ai", 1220, 420, {"normalData": "battleui/ai_state0.png"}),
        ("CheckBox", "auto_enter_city_btn", 1220, 320, {"backGroundBoxData": "battleui/auto_enter_off.png",
                                                        "frontCrossData": "battleui/auto_enter_on.png",
                                                        "touchAble": True}),
        ("Button", "button_skip", 1220, 220, {"normalData": "battleui/skip.png"}),
        ("Button", "Button_103", 1230, 666, {"normalData": "battleui/pause.png"}),
        ("Button", "effect_title", 1100, 666, {"normalData": "battleui/effect_title.png", "children": [
            ("ImageView", "effect_bg", 60, -40, {"fileNameData": "battleui/effect_bg.png", "children": [
                ("Label", "effect_txt", 120, 30, LABEL),
            ]}),
            ("ImageView", "effect_x", 100, 25, {"fileNameData": "battleui/effect_x1.png"}),
        ]}),
        ("ImageView", "Image_peopleCount_bg_0_1", 640, 600, {"fileNameData": "battleui/people_count_bg.png",
                                                             "children": [
            ("Label", "Label_text_1", 60, 20, LABEL),
            ("Label", "Label_text_2", 140, 20, LABEL),
        ]}),
        ("ImageView", "boss_progress_bg", 640, 666, {"fileNameData": "battleui/boss_progress_bg.png", "children": [
            ("LoadingBar", "boss_progress", 210, 20, {"textureData": "battleui/boss_progress.png", "percent": 100}),
        ]}),
    ]),
    ("ui/pve_battle_star_panel.json", (180, 60), "", [
        ("ImageView", "star_button", 90, 30, {"fileNameData": "pve_star/star_button.png", "children": [
            ("ImageView", "bg_%d" % star, 60 * (star - 2), 0, {"fileNameData": "pve_star/star_bg_1.png",
                                                             "children": [
                ("ImageView", "star%d" % star, 0, 0, {"fileNameData": "pve_star/star_small_1.png"}),
            ]}) for star in (1, 2, 3)]}),
    ]),
]

ARMATURES = [
    ("Animation/tuoguan/tuoguan.ExportJson", "tuoguan", [("mark", 20, True)]),
    ("Animation/kuaisuzuozhanj/kuaisuzuozhanj.ExportJson", "kuaisuzuozhanj", [("show", 30, False)]),
    ("Animation/battle/chujituoguanzhong/chujituoguanzhong.ExportJson", "chujituoguanzhong", [("show", 30, True)]),
    ("Animation/battle/zhandoutuoguanzhong/zhandoutuoguanzhong.ExportJson", "zhandoutuoguanzhong",
     [("show", 30, True)]),
    ("Animation/xihunxiaoguo2/xihunxiaoguo2.ExportJson", "xihunxiaoguo2", [("glow", 10, True)]),
] + [("Animation/battle_skill/%s/%s.ExportJson" % (name, name), name,
      [("skill_will_ready", 6, False), ("skill_ready", 12, True), ("skill_cast", 6, False)])
     for name in ("gongji", "zhiliao")]

TEXT_KEYS = [
    ("START_AI_FAILED", "Auto battle opens at level %d."),
    ("BATTLE_CANCEL_AUTO_ENTER_GENERAL_TIP", "The auto battle moves your generals: this cannot be turned off now"),
    ("BATTLE_SOLDIER_EFFECT_INC", "Soldiers +%d%%"),
    ("BATTLE_DO_YOU_WANT_TO_EXIT", "Leave the battle? It counts as a loss."),
    ("BATTLE_YOU_CANT_SENDTROPS_NOW", "Troops cannot be sent there now"),
    ("BATTLE_YOU_CANT_SENDTROPS_YILIAO", "A hospital sends no troops to attack"),
    ("BATTLE_YOU_CANT_SENDTROPS_JUNHUO", "An arsenal sends no reinforcements"),
    ("BATTLE_YOU_CANT_SENDTROPS_TIRED", "These troops are tired: let them rest"),
    ("BATTLE_YOU_CANT_SENDTROPS_UNDER", "Too few soldiers here to send"),
]
