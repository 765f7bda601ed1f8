"""The PVP maps the client builds robot battles on (Classes/battle/net/SportsBuilder): the arena's
(rank sports, map 200001) and the training's (robot sports, map 212001), each a row of the PVP map
table and a map file of three cities: the two sides' keeps and, between them, a tower on the
training ground and a neutral keep in the arena. The arena's battle is played by both sides'
automatic play, whose waves march along the one road: a tower on it, which fires at every unit
that passes and cannot be taken by waves of that size, would let no side reach the other."""

WIDTH, HEIGHT, CELL = 1200, 720, 10
KEEPS = [(1, 101, 200, 360), (2, 101, 1000, 360)]
MIDDLE = {"arena": (3, 101, 600, 360), "training": (3, 106, 600, 360)}
MAPS = [(200001, "Arena Field", "arena"), (212001, "Training Ground", "training")]


def map_file(map_id, name, stem):
    blocks = ",".join(["0"] * ((WIDTH // CELL) * (HEIGHT // CELL)))
    cities = "|".join(",".join(str(number) for number in city) for city in KEEPS + [MIDDLE[stem]])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map>\n    <id>%d</id>\n    <name>%s</name>\n'
            "    <width>%d</width>\n    <height>%d</height>\n    <blockInfo>%s</blockInfo>\n"
            "    <backgroundMusic>music/battle1.mp3</backgroundMusic>\n    <cityInfo>%s</cityInfo>\n</map>\n"
            % (map_id, name, WIDTH, HEIGHT, blocks, cities))


def path_of(stem, map_id):
    return "battle/pvp_maps/%s_%d.xml" % (stem, map_id)


TEXT_FILES = [(path_of(stem, map_id), map_file(map_id, name, stem)) for map_id, name, stem in MAPS]

# Sets "1" and "2" are the keeps: training gives "1" to the player and "2" to the robot, the arena
# draws one set for each.
TABLE_ROWS = [("dbc/pvp_map.json", "MapId", [
    {"MapId": map_id, "Name": name, "Desc": "two keeps and a tower" if stem == "training" else "three keeps", "BgPath": "", "ConfigPath": path_of(stem, map_id),
     "Difficulty": 1, "MaxPlayers": 2, "StartPosInfo": '{"1": [1], "2": [2]}', "Style": 1, "HasCloud": 0,
     "OccupyTargetCitys": ""}
    for map_id, name, stem in MAPS])]

# The background the live map 5001's row names: a PNG under its name, as the image decoder goes by the bytes.
# Its name stands in its top-left corner, above the highest of the map's cities (the tower, 385 of 720 up), which
# would stand on it in the middle.
IMAGES = [("map/bg_5001.jpg", 640, 360, (70, 110, 60), [("Three Fords", 12, 340)])]
