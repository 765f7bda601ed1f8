#!/usr/bin/env python3
"""Writes the orders of a battle the local game server replayed as a recorded battle of the tests.

    recorded_battle.py --pb BUILD/python [--seeds N] [--max-frames N] REPLAY > tests/tools/battles/NAME.txtpb

REPLAY is the runner's input the server kept for the battle's report
(<data>/battles/<battle id>.replay, a BattleReplayDef); what is written is
that battle's record (msg_BattleRecord, protobuf's text form) with the
player's orders as its client recorded them, the frame and digest its
replay ended at in the comments. The server draws each battle's seed, so
with --seeds the orders are replayed again under N seeds of their own,
each listed on standard error: the record is written only when every one
of them ends with the kept replay's winner. --max-frames bounds the
replays as the server bounds the battle's mode (by default as the
arena's). tests/tools/battles/README.md says how the tests' recorded
battles are played and recorded again.

    recorded_battle.py --pb BUILD/python REPLAY --join OTHER.replay > ...

joins the moves (the orders that name cities) of other runs of the same
battle to REPLAY's, in frame order, and replays the joined orders: a
battle whose start cities the seed draws (the street rush) is won from
either keep by the orders of two runs, one from each, since the logic
takes no order from a city its player does not hold.
"""

import argparse
import os
import random
import subprocess
import sys

from google.protobuf import text_format

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_server import replay, schema as schema_module  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pb", required=True, help="the build's generated Python folder (BUILD/python)")
    parser.add_argument("--seeds", type=int, default=0, help="replay the orders under so many other seeds too")
    parser.add_argument("replay", help="a <data>/battles/<battle id>.replay the server kept")
    parser.add_argument("--join", action="append", default=[], metavar="REPLAY",
                        help="another run's kept replay of the same battle, whose moves are joined")
    parser.add_argument("--max-frames", type=int, default=replay.MAX_FRAMES,
                        help="the frames the replay is bounded to: its mode's bound on the server (default: the "
                             "arena's, %d)" % replay.MAX_FRAMES)
    options = parser.parse_args()
    schema = schema_module.load(os.path.abspath(options.pb))
    given = _read(schema, options.replay)
    for other in options.join:
        _join(given, _read(schema, other))
    replay_bytes = given.SerializeToString()
    runner = replay.default_runner(options.pb)
    outcome = run(runner, replay_bytes, options.max_frames)
    if not all_seeds_end_alike(runner, given, outcome, options.seeds, options.max_frames):
        sys.exit("the orders end otherwise under another seed: not a record for the tests")
    record = schema.replay.msg_BattleRecord(battleId=given.battleId, orders=given.orders,
                                            frames=int(outcome["frames"]), digest=int(outcome["digest"], 16))
    print("# Battle %d on %d-%d, replayed to: ended %s, winner team %s, frame %s, stars %s, digest %s" % (
        given.battleId, given.chapter, given.section, outcome.get("ended"), outcome.get("winner_team"),
        outcome.get("frames"), outcome.get("stars"), outcome.get("digest")))
    sys.stdout.write(text_format.MessageToString(record))


def run(runner, replay_bytes, max_frames):
    """The runner's outcome of the input bounded to max_frames, by its keys."""
    ended = subprocess.run([runner, "--max-frames", str(max_frames)], input=replay_bytes,
                           capture_output=True, check=True).stdout.decode("utf-8", "replace")
    return dict(line.partition(" ")[::2] for line in ended.splitlines() if " " in line)


def all_seeds_end_alike(runner, given, outcome, count, max_frames):
    """Whether the input's orders, replayed under count seeds drawn here, each end with outcome's winner."""
    draw = random.Random(given.battleId)
    alike = True
    for _ in range(count):
        reseeded = type(given)()
        reseeded.CopyFrom(given)
        reseeded.highRandomSeed, reseeded.lowRandomSeed = draw.getrandbits(32), draw.getrandbits(32)
        other = run(runner, reseeded.SerializeToString(), max_frames)
        same = (other.get("ended"), other.get("winner_team")) == (outcome.get("ended"), outcome.get("winner_team"))
        alike = alike and same
        print("seed %d-%d: ended %s, winner team %s, frame %s%s" % (
            reseeded.highRandomSeed, reseeded.lowRandomSeed, other.get("ended"), other.get("winner_team"),
            other.get("frames"), "" if same else "  <- another end"), file=sys.stderr)
    return alike


def _read(schema, path):
    with open(path, "rb") as kept:
        return schema.replay.BattleReplayDef.FromString(kept.read())


def _join(given, other):
    """Adds other's moves to given's orders, each after the entries of its frame (the sort is stable)."""
    moves = [entry for entry in other.orders
             if entry.HasField("order") and (entry.order.HasField("soldierOpt") or entry.order.HasField("cityOpt"))]
    joined = sorted(list(given.orders) + moves, key=lambda entry: entry.frame)
    del given.orders[:]
    given.orders.extend(joined)


if __name__ == "__main__":
    main()
