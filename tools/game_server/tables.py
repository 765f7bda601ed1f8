"""The client's own data tables (res/dbc), read by the handlers that answer from them."""

import json
import os

_DBC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "dbc")


def rows(name, key="Items"):
    """The rows under `key` of table `name`; none when the file is missing or does not parse."""
    try:
        with open(os.path.join(_DBC, name)) as table:
            return json.load(table).get(key, [])
    except (OSError, ValueError):
        return []
