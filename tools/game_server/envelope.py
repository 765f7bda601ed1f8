"""The game connection's envelope: one pb.ClientMsg per binary frame, either way.

Shared by the local game server and the scripted test peer (tools/game_peer.py).
"""


def parse(client_msg_pb2, data):
    """The envelope in data, or None when the bytes are not a complete one."""
    envelope = client_msg_pb2.ClientMsg()
    try:
        envelope.ParseFromString(bytes(data))
    except Exception:  # the runtime raises DecodeError and, for some bytes, others
        return None
    return envelope if envelope.IsInitialized() else None


def build(client_msg_pb2, msg_id, body=None, order=None):
    """The bytes of an envelope; a field given as None is left out."""
    envelope = client_msg_pb2.ClientMsg()
    envelope.msgId = msg_id
    if body is not None:
        envelope.msgBody = body
    if order is not None:
        envelope.order = order
    return envelope.SerializeToString()
