#!/usr/bin/python3
"""The shipped tables as the server and the client read them: the server refuses to start without them, and
every id a table names is a row of the table it points into.

Usage: shipped_tables_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RES = os.path.join(ROOT, "res")
PYTHON = "/usr/bin/python3"
PB_DIR = None
# A server that refuses ends at once; one that went on would print LISTENING and wait for its signal.
PATIENCE = 60


def linked_res(folder, broken):
    """A res/ in folder of links to the shipped tables and configuration, where `broken` (a path under res/, to
    text) writes that file's text in place of its link (None: leaves it out)."""
    for part in ("dbc", "config"):
        os.makedirs(os.path.join(folder, "res", part))
        for name in os.listdir(os.path.join(RES, part)):
            relative = "%s/%s" % (part, name)
            if relative not in broken:
                os.symlink(os.path.join(os.path.abspath(RES), part, name), os.path.join(folder, "res", part, name))
    for relative, text in broken.items():
        if text is not None:
            with open(os.path.join(folder, "res", relative), "w") as file:
                file.write(text)


def copied_server(folder):
    """A copy of the server in folder/tools (its res/ is folder/res): its command and environment."""
    shutil.copytree(os.path.join(ROOT, "tools", "game_server"), os.path.join(folder, "tools", "game_server"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    command = [PYTHON, "-m", "game_server", "--pb", PB_DIR, "--data", os.path.join(folder, "data"),
               "--battle-runner", ""]
    return command, dict(os.environ, PYTHONPATH=os.path.join(folder, "tools"))


GOODS, GENERALS, SKILLS = ("goods_template.json", "TemplateId"), ("general_template.json", "TemplateId"), \
    ("skill.json", "SkillId")
INNATES, SOLDIERS, EQUIPS = ("innate_ability.json", "InnateAbilityId"), ("soldier_template.json", "TemplateId"), \
    ("equip_template.json", "EquipId")
# (table, field pattern, the table and key its ids point into); a field holds an id, a list of ids or of
# [id, count], a text of ids ("1,2"), a JSON text of such entries or of {"templateId"}; 0 names nothing.
REFERENCES = [
    ("activity_prize.json", r"Goods\dTemplateId", GOODS),
    ("equip_upgrade_prize.json", r"TemplateId\d", GOODS),
    ("pve_first_award.json", r"TemplateId\d", GOODS),
    ("pve_mystery_award.json", r"GoodsTemplateId", GOODS),
    ("pve_star_prize.json", r"PrizeGoods\d", GOODS),
    ("rank_shop.json", r"TemplateId", GOODS),
    ("sign_in_prize.json", r"TemplateId", GOODS),
    ("task_item.json", r"PrizeGoods", GOODS),
    ("pve_map.json", r"AwardGoods", GOODS),
    ("goods_template.json", r"Data", GOODS),
    ("general_template.json", r"ActivateGoodsTemplateId|StarLevel\dNeedGoods", GOODS),
    ("general_template.json", r"SkillId", SKILLS),
    ("general_template.json", r"InnateAbility\dId", INNATES),
    ("general_template.json", r"\w+EquipId", EQUIPS),
    ("skill.json", r"LearnNeedGoods", GOODS),
    ("anger_skill.json", r"LearnNeedGoods", GOODS),
    ("equip_template.json", r"Quality\dNeedGoodsList", GOODS),
    ("npc_info.json", r"WarSoldierTemplateId", SOLDIERS),
    ("npc_info.json", r"DefaultWarGeneralId|WarGeneral\dId", GENERALS),
    ("adjutant_general_config.json", r"GeneralId|Adjutant\dRecommendId", GENERALS),
    ("yuanfen_config.json", r"GeneralId|NeedGeneralIds", GENERALS),
]


def table_rows(name):
    with open(os.path.join(RES, "dbc", name)) as file:
        content = json.load(file)
    return next(rows for rows in content.values() if isinstance(rows, list))


def ids_in(value):
    """The ids a field's value names, as REFERENCES reads them."""
    if isinstance(value, bool):
        return []
    if isinstance(value, int):
        return [value] if value else []
    if isinstance(value, str):
        text = value.strip()
        if text.startswith("["):
            return ids_in(json.loads(text))
        return [int(piece) for piece in text.split(",") if piece.strip() and int(piece)]
    if isinstance(value, list):
        found = []
        for entry in value:
            if isinstance(entry, list):
                found += ids_in(entry[0]) if entry else []
            elif isinstance(entry, dict):
                found += ids_in(entry.get("templateId", 0))
            else:
                found += ids_in(entry)
        return found
    return []


class ShippedReferencesTest(unittest.TestCase):
    def test_every_id_a_table_names_is_in_the_table_it_points_into(self):
        keys = {}

        def known(target):
            if target not in keys:
                keys[target] = {row.get(target[1]) for row in table_rows(target[0])}
            return keys[target]

        missing = []
        for table, pattern, target in REFERENCES:
            fields = re.compile(pattern + "$")
            for row in table_rows(table):
                for field, value in row.items():
                    if fields.match(field):
                        missing += ["%s %s=%d: no row of %s" % (table, field, named, target[0])
                                    for named in ids_in(value) if named not in known(target)]
        self.assertEqual(missing, [], "\n".join(missing))

    def test_every_listed_general_is_heard_from_a_shipped_voice(self):
        """A general in battle plays "sound/battle/sound/hero/<Sound>.mp3": each listed general (id 1000 and
        up, the ones a player or a battle's side fields) names one that is shipped."""
        unheard = []
        for row in table_rows(GENERALS[0]):
            voice = os.path.join(RES, "sound", "battle", "sound", "hero", row.get("Sound", "") + ".mp3")
            if row["TemplateId"] >= 1000 and not (row.get("Sound") and os.path.isfile(voice)):
                unheard.append("general %d: Sound %r" % (row["TemplateId"], row.get("Sound")))
        self.assertEqual(unheard, [], "\n".join(unheard))

    def test_every_listed_general_turns_the_city_it_enters(self):
        """A general's CityId is the general city (a tower, a barracks or a windmill) that a battle city it
        enters becomes, 0 for none: each listed general's names a row of one of the three general-city tables,
        but Rowan's (1001), every NPC's general, whose CityId each NPC's home city takes: those stay keeps."""
        cities = {row["CityId"] for name in ("attack_general_city.json", "conscribe_general_city.json",
                                             "synthesize_general_city.json") for row in table_rows(name)}
        npc_generals = {row["DefaultWarGeneralId"] for row in table_rows("npc_info.json")}
        wrong = ["general %d: CityId %d" % (row["TemplateId"], row["CityId"])
                 for row in table_rows(GENERALS[0]) if row["TemplateId"] >= 1000
                 and row["CityId"] not in (cities if row["TemplateId"] not in npc_generals else {0})]
        self.assertEqual(wrong, [], "\n".join(wrong))


# The places the acquisition view opens for a goods' "From" entry of chapter 100, by its section.
BAG_SOURCE, SEAL_SOURCE, GEM_SOURCE = 6, 7, 9
SEAL_CHAPTER = 301
GEM_SECOND_TYPE = 3001


class AcquisitionSourcesTest(unittest.TestCase):
    """Where a goods says it comes from (its acquisition view's rows) is a place that gives it, and the
    bag, seal and gem workshop sources are each named by some goods."""

    def test_every_source_a_goods_names_gives_it(self):
        goods = table_rows(GOODS[0])
        maps = table_rows("pve_map.json")
        sections = {(row["Chapter"], row["Section"]) for row in maps}
        in_bags = {named for row in goods for named in ids_in(row.get("Data", ""))}
        seal_awards = {named for row in maps if row["Chapter"] == SEAL_CHAPTER
                       for named in ids_in(row.get("AwardGoods", ""))}
        gems = {(row["ThirdType"], row["Level"]) for row in goods if row["SecondTypeId"] == GEM_SECOND_TYPE}
        gives = {
            BAG_SOURCE: lambda row: row["TemplateId"] in in_bags,
            SEAL_SOURCE: lambda row: row["TemplateId"] in seal_awards,
            GEM_SOURCE: lambda row: row["SecondTypeId"] == GEM_SECOND_TYPE
            and (row["ThirdType"], row["Level"] - 1) in gems,
        }
        wrong, named = [], set()
        for row in goods:
            for chapter, section in row["From"]:
                if chapter != 100:
                    if (chapter, section) not in sections:
                        wrong.append("%d: section %d-%d is no map" % (row["TemplateId"], chapter, section))
                    continue
                named.add(section)
                if section not in gives or not gives[section](row):
                    wrong.append("%d: source %d does not give it" % (row["TemplateId"], section))
        self.assertEqual(wrong, [], "\n".join(wrong))
        self.assertEqual(named & set(gives), set(gives))


def with_cost(name, field, entries):
    """The text of the shipped table `name` whose first row's cost list `field` holds entries (None: has none)."""
    with open(os.path.join(RES, "dbc", name)) as file:
        content = json.load(file)
    row = content["Items"][0]
    row.pop(field)
    if entries is not None:
        row[field] = entries
    return json.dumps(content)


class ServerStartTest(unittest.TestCase):
    def start_away(self, folder):
        """Runs a copy of the server in folder; returns its exit code and output."""
        command, environment = copied_server(folder)
        try:
            run = subprocess.run(command, cwd=folder, env=environment, capture_output=True, text=True,
                                 timeout=PATIENCE)
        except subprocess.TimeoutExpired as expired:
            self.fail("the server started without its tables: %s" % (expired.stdout or ""))
        return run.returncode, run.stdout, run.stderr

    def test_the_server_refuses_to_start_without_its_tables_naming_the_file(self):
        cases = [
            ("no res/ at all", None, "res/dbc/activity_prize.json"),
            ("a table that does not parse", {"dbc/goods_template.json": '{"Items": [{"TemplateId": 1'},
             "res/dbc/goods_template.json"),
            ("a table without its rows", {"dbc/pve_mystery_award.json": '{"Items": []}'},
             "res/dbc/pve_mystery_award.json"),
            ("the settings missing", {"config/game.json": None}, "res/config/game.json"),
            ("the level-open table missing", {"config/level_open_config.json": None},
             "res/config/level_open_config.json"),
            # Costs the server would take free, or refuse where the client's check passes them.
            ("a quality step naming no goods", {"dbc/equip_template.json": with_cost(
                EQUIPS[0], "Quality3NeedGoodsList", [])}, "res/dbc/equip_template.json"),
            ("a quality step without its list", {"dbc/equip_template.json": with_cost(
                EQUIPS[0], "Quality16NeedGoodsList", None)}, "res/dbc/equip_template.json"),
            ("a quality step's goods of id 0", {"dbc/equip_template.json": with_cost(
                EQUIPS[0], "Quality1NeedGoodsList", [[0, 1]])}, "res/dbc/equip_template.json"),
            ("a quality step's goods counted 0", {"dbc/equip_template.json": with_cost(
                EQUIPS[0], "Quality2NeedGoodsList", [[300101, 0]])}, "res/dbc/equip_template.json"),
            ("a star's goods of id 0", {"dbc/general_template.json": with_cost(
                GENERALS[0], "StarLevel1NeedGoods", [[0, 5], [502002, 10]])}, "res/dbc/general_template.json"),
            ("the first seven days' prizes cut short", {"config/first_seven_day_prize.xml": "<config><prizes>"},
             "res/config/first_seven_day_prize.xml"),
            ("the first seven days' prizes without their container", {"config/first_seven_day_prize.xml": "<config/>"},
             "res/config/first_seven_day_prize.xml"),
        ]
        for name, broken, named in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                if broken is not None:
                    linked_res(folder, broken)
                code, output, log = self.start_away(folder)
                self.assertNotIn("LISTENING", output)
                self.assertEqual(code, 1, log)
                self.assertIn("refusing to start", log)
                self.assertIn(os.path.join(folder, named), log)

    def test_the_server_starts_beside_whole_tables(self):
        # The links alone are what the cases above break: with none broken the copy listens.
        with tempfile.TemporaryDirectory() as folder:
            linked_res(folder, {})
            command, environment = copied_server(folder)
            with subprocess.Popen(command, cwd=folder, env=environment, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True) as server:
                try:
                    self.assertTrue(server.stdout.readline().startswith("LISTENING "))
                finally:
                    server.terminate()
                    server.wait(PATIENCE)

if __name__ == "__main__":
    PB_DIR = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1])
