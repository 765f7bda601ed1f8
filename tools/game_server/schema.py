"""The protocol's generated Python classes (<build>/python/pb/*_pb2.py).

They run on the pure-Python protobuf runtime, a second implementation of the
wire format beside the C++ one the client links, so a test against this
server also checks our encoding against another library.
"""

import importlib
import os
import sys

os.environ["PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION"] = "python"

_MODULES = ("client_msg", "messageId", "login", "fashion", "goods", "im", "gift", "activity", "task", "signIn",
            "battle", "battle_mode", "match", "pve", "rank", "rank_sports", "exchange", "vip", "soldier", "general",
            "equip", "recharge", "innate_ability", "draw_card", "skill")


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
