"""The shipped soldiers' figures (the "Resource" of dbc/soldier_template.json) and the ghost a fallen unit leaves.

Each figure is drawn in the kind's own colour: its side shows in the count
panel under it (battleui/soldier_panel/team<N>.png)."""

MOVES = [("run1", 12, True), ("attack1", 10, False), ("death1", 10, False)]

# (name, shape, width, height, colour)
SOLDIERS = [
    ("soldier_10001", ("soldier", "spear"), 28, 40, (150, 165, 195)),
    ("soldier_10002", ("soldier", "bow"), 28, 40, (110, 170, 100)),
    ("soldier_10003", ("rider",), 40, 40, (190, 80, 70)),
    ("soldier_10100", ("dummy",), 28, 40, (215, 190, 120)),
]

DRAWN_ARMATURES = [("battle/soldiers/%s/%s.ExportJson" % (name, name), name, MOVES, (width, height, colour, shape))
                   for name, shape, width, height, colour in SOLDIERS] + [
    ("battle/soldiers/soldierdeath/youling.ExportJson", "youling", [("rise", 20, False)],
     (30, 36, (225, 235, 255), ("ghost",))),
]
