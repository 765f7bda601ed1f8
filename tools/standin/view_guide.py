"""The rookie guide (Classes/view/guide): the arrow mask's images and the texts of the shipped tutorial
(res/config/final_guide.json and independent_guide.json name the keys)."""

import standin_shapes

IMAGES = [("module/RookieGuide/text_frame.png", 240, 130, (60, 70, 110))]
# The arrow (hidden: its size places the text frame) and the sliding hand point down at their spot.
PIXEL_IMAGES = [("module/RookieGuide/arrow.png", standin_shapes.picture(("pointer",), 48, 64, (250, 210, 60))),
                ("module/RookieGuide/hand.png", standin_shapes.picture(("pointer",), 64, 64, (240, 200, 170)))]

TEXT_KEYS = [
    ("GUIDE_ADVISER", "Adviser"),
    ("GUIDE_WELCOME_1", "Welcome, commander. The hall is yours."),
    ("GUIDE_WELCOME_2", "Then let us begin."),
    ("GUIDE_GENERAL_BUTTON", "Your generals wait here."),
    ("GUIDE_GENERALS_1", "These are your generals. Choose them well."),
    ("GUIDE_GENERAL_CARD", "Open a general's panel."),
    ("GUIDE_SKILL_TAB", "Here are its skills."),
    ("GUIDE_SKILLS_1", "Skills grow with gold. Raise them before a hard fight."),
    ("GUIDE_ATTRIBUTE_RETURN", "Back to the generals."),
    ("GUIDE_LIST_RETURN", "And back to the hall."),
    ("GUIDE_ARENA_OPEN", "The arena is open."),
]
