"""The client's own data tables (res/dbc), read by the handlers that answer from them."""

import json
import os

_RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res")
_DBC = os.path.join(_RES, "dbc")


def rows(name, key="Items"):
    """The rows under `key` of table `name`; none when the file is missing or does not parse."""
    try:
        with open(os.path.join(_DBC, name)) as table:
            return json.load(table).get(key, [])
    except (OSError, ValueError):
        return []


def resource(relative):
    """The path of a client resource given relative to res/, as the tables name them."""
    return os.path.join(_RES, relative)


def setting(key, default):
    """The game configuration's (res/config/game.json) value of `key`; `default` when it is missing or unreadable."""
    try:
        with open(os.path.join(_RES, "config", "game.json")) as config:
            return json.load(config).get(key, default)
    except (OSError, ValueError, AttributeError):
        return default


def level_open(title):
    """The character level at which the level-open table (res/config/level_open_config.json) opens the feature
    of that title; 0 (open) when the table does not name it or cannot be read."""
    try:
        with open(os.path.join(_RES, "config", "level_open_config.json")) as config:
            items = json.load(config).get("items", [])
        return next((item.get("level", 0) for item in items if item.get("title") == title), 0)
    except (OSError, ValueError, AttributeError):
        return 0
