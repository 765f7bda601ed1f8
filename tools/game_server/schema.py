"""The protocol's generated Python classes (<build>/python/pb/*_pb2.py).

They run on the runtime the protobuf library picks (Debian's C++ one): the
pure-Python runtime took most of a server's start and of its answers in the
tests, which start a server for each case. Our encoding is checked against
that second implementation of the wire format by tools/pb_roundtrip.py and
the protocol tests' peer (tools/game_peer.py), which keep to it.
"""

import importlib
import sys

_MODULES = ("client_msg", "messageId", "login", "fashion", "goods", "im", "gift", "activity", "task", "signIn",
            "battle", "battle_mode", "match", "pve", "rank", "rank_sports", "exchange", "vip", "soldier", "general",
            "equip", "recharge", "innate_ability", "draw_card", "skill", "replay")


class Schema:
    """The generated modules by short name: schema.login.msg_loginRes, schema.ids.LOGIN."""

    def __init__(self, modules):
        for name, module in modules.items():
            setattr(self, name, module)
        self.ids = modules["messageId"]


def load(python_dir):
    """Imports the generated modules from python_dir (the folder that holds pb/)."""
    if python_dir not in sys.path:
        sys.path.insert(0, python_dir)
    return Schema({name: importlib.import_module("pb.%s_pb2" % name) for name in _MODULES})
