"""The client's own data tables (res/dbc) and configuration (res/config), read by the handlers that answer from them.

The server fails closed without them: a table or configuration file that is
missing or does not parse raises TableError naming its path, and the
server's start checks every one of them first (check()), so a server started
away from its tables refuses to start rather than answer from nothing (an
empty goods table, the arena's prices by default, every level-gated feature
open). The goods costs the handlers charge are checked too (COSTS): an
equipment quality step that names no goods would be free, and an entry whose
goods id or count is below 1 is one the client's checks pass over while the
server's charge would refuse it or take nothing for it, so a table holding
either refuses the start.
"""

import json
import os
import re
import xml.etree.ElementTree as ElementTree

_RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res")
_DBC = os.path.join(_RES, "dbc")
_CONFIG = os.path.join(_RES, "config")

# Every table of res/dbc the handlers read, with the key of its rows.
TABLES = {
    name: "Items"
    for name in ("activity_prize.json", "activity_type.json", "adjutant_general_config.json",
                 "equip_inlay_gem_config.json", "equip_quality_config.json", "equip_strengthen_level_config.json",
                 "equip_template.json", "equip_upgrade_prize.json", "general_level.json", "general_template.json",
                 "goods_second_type.json", "goods_template.json", "innate_ability.json", "pve_map.json",
                 "pve_star_prize.json", "pvp_map.json", "rank_shop.json", "sign_in_prize.json", "skill.json",
                 "soldier_template.json", "star_level_config.json", "task_item.json", "yuanfen_config.json")
}
TABLES["pve_mystery_award.json"] = "Configs"
# The highest equipment quality and general star (the steps up to them are the tables' cost lists).
TOP_QUALITY, TOP_STAR = 16, 5
# The goods costs the handlers charge, by table: the key naming a row, its lists of [goods id, count], and whether
# a list must name goods. A star without any is refused when asked for (and listed so for the generals no player
# raises), while a quality step without any would be free.
COSTS = {
    "equip_template.json": ("EquipId", tuple("Quality%dNeedGoodsList" % step for step in range(1, TOP_QUALITY + 1)),
                            True),
    "general_template.json": ("TemplateId", tuple("StarLevel%dNeedGoods" % step for step in range(1, TOP_STAR + 1)),
                              False),
}
GAME_SETTINGS = "game.json"
LEVEL_OPEN = "level_open_config.json"
FIRST_SEVEN_DAYS = "first_seven_day_prize.xml"
# A prize's fields in the first-seven-day file, in the order first_seven_day_prizes gives them.
SEVEN_DAY_FIELDS = ("gold", "money", "templateId", "count")

class TableError(Exception):
    """A table or configuration file the handlers read is missing, does not parse or lacks what they read."""


# The files read, by path, with the stamp they were read at: a request that counts every character's line-up
# reads the same tables hundreds of times, and the handlers only read what they are given.
_read = {}


def _content(path):
    """The JSON object of the file at path, read again only when the file changed."""
    try:
        stat = os.stat(path)
        stamp = (stat.st_mtime_ns, stat.st_size)
        if path in _read and _read[path][0] == stamp:
            return _read[path][1]
        with open(path) as file:
            content = json.load(file)
    except (OSError, ValueError) as error:
        raise TableError("cannot read %s: %s" % (os.path.normpath(path), error)) from None
    if not isinstance(content, dict):
        raise TableError("%s holds no JSON object" % os.path.normpath(path))
    _read[path] = (stamp, content)
    return content


def _listed(path, key):
    found = _content(path).get(key)
    if not isinstance(found, list):
        raise TableError("%s has no list %r" % (os.path.normpath(path), key))
    return found


def _is_cost(entries):
    """Whether entries is a list of [goods id, count], each an integer of 1 or more."""
    return isinstance(entries, list) and all(
        isinstance(entry, list) and len(entry) == 2 and all(type(n) is int and n >= 1 for n in entry)
        for entry in entries)


def _check_costs(name, key, fields, named):
    path = os.path.join(_DBC, name)
    for row in _listed(path, TABLES[name]):
        for field in fields:
            entries = row.get(field, None if named else []) if isinstance(row, dict) else None
            if not _is_cost(entries) or (named and not entries):
                raise TableError("%s: %s %s's %s is %r, not a list of [goods id, count] of 1 or more%s"
                                 % (os.path.normpath(path), key, row.get(key) if isinstance(row, dict) else row,
                                    field, entries, " naming goods" if named else ""))


def check():
    """Reads every table and configuration file the handlers read, and the costs they charge; raises TableError on
    the first one that fails."""
    for name, key in sorted(TABLES.items()):
        _listed(os.path.join(_DBC, name), key)
    for name, (key, fields, named) in sorted(COSTS.items()):
        _check_costs(name, key, fields, named)
    _content(os.path.join(_CONFIG, GAME_SETTINGS))
    _listed(os.path.join(_CONFIG, LEVEL_OPEN), "items")
    first_seven_day_prizes()


def rows(name):
    """The rows of table `name`, one of TABLES."""
    if name not in TABLES:
        raise TableError("%s is not among the tables the server checks at its start" % name)
    return _listed(os.path.join(_DBC, name), TABLES[name])


def resource(relative):
    """The path of a client resource given relative to res/, as the tables name them."""
    return os.path.join(_RES, relative)


def setting(key, default):
    """The game configuration's (res/config/game.json) value of `key`; `default` when it does not name it."""
    return _content(os.path.join(_CONFIG, GAME_SETTINGS)).get(key, default)


def level_open(title):
    """The character level at which the level-open table (res/config/level_open_config.json) opens the feature
    of that title; a title it does not name raises TableError (a feature is never open by a missing row)."""
    path = os.path.join(_CONFIG, LEVEL_OPEN)
    level = next((item.get("level") for item in _listed(path, "items")
                  if isinstance(item, dict) and item.get("title") == title), None)
    if not isinstance(level, int):
        raise TableError("%s gives no level of %r" % (os.path.normpath(path), title))
    return level


def _leading_integer(text):
    """The decimal integer a value's text starts with, as the client reads it (atoi): 0 for none."""
    found = re.match(r"\s*([+-]?[0-9]+)", text or "")
    return int(found.group(1)) if found else 0


def first_seven_day_prizes():
    """{day: (gold, money, goods template, count)} of res/config/first_seven_day_prize.xml, read as the client
    reads it: each child of the root's first child is a prize, a missing or empty value is 0, a later prize of
    an id replaces an earlier one. A file that does not parse or holds no prizes' container raises TableError."""
    path = os.path.join(_CONFIG, FIRST_SEVEN_DAYS)
    try:
        container = next(iter(ElementTree.parse(path).getroot()), None)
    except (OSError, ElementTree.ParseError) as error:
        raise TableError("cannot read %s: %s" % (os.path.normpath(path), error)) from None
    if container is None:
        raise TableError("%s has no prizes' container" % os.path.normpath(path))
    value = lambda prize, name: _leading_integer(prize.findtext(name))
    return {value(prize, "id"): tuple(value(prize, name) for name in SEVEN_DAY_FIELDS) for prize in container}
