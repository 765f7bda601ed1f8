"""The pictures of owned cities and the map's tiles (Classes/battle/city, battle/layer).

A city its holder owns shows "style<S>/level<L>/team<T>/<picture>" from the
map style's three sheets (style<S>_<L>.plist here: one sheet a level), in the
team's colour with L gold pips; the tiles are the city-base table's
(battle/config/citybase.xml) pictures."""

from .battle_figures import TEAM_COLOURS

STYLES = [1]
LEVELS = [1, 2, 3]

# (picture, width, height, shape)
PICTURES = [("base", 120, 100, "keep"), ("tower", 60, 110, "tower"), ("tower2", 60, 110, "tower"),
            ("storehouse", 100, 80, "storehouse")]
WINDMILL_FRAMES = [1, 2, 3, 4]


def style_frames(style, level):
    frames = []
    for team, colour in enumerate(TEAM_COLOURS):
        prefix = "style%d/level%d/team%d/" % (style, level, team)
        frames += [(prefix + name, width, height, colour, (shape, level)) for name, width, height, shape in PICTURES]
        frames += [(prefix + "windmill%d" % frame, 90, 100, colour, ("windmill", frame, level))
                   for frame in WINDMILL_FRAMES]
    if level == 1:
        # The local player's windmill before its first turn, of no level.
        frames.append(("style%d/team0/windmill1" % style, 90, 100, TEAM_COLOURS[0], ("windmill", 1, 0)))
    return frames


SHEETS = [("battle/cities/static/style%d/style%d_%d.plist" % (style, style, level), style_frames(style, level))
          for style in STYLES for level in LEVELS] + [
    ("battle/cities/citybases/citybases_1.plist", [("ford", 100, 60, (80, 150, 220), ("ford",))]),
]

# What a newbie battle's first city shows before it is built.
IMAGES = [("battle/cities/empty_city.png", 80, 40, (120, 110, 90))]
