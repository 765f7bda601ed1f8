#!/usr/bin/python3
"""The local game server's replay of a battle the client computes alone: the build's battle runner on the
input the server wrote for an arena challenge (its challenger's troops sent off after the opening, the
battle's seed drawn by a seeded generator), for a story battle on section 1-1 and for the boss rush's first
map (each the tests' recorded battle of a player who gives no order, lost when its time runs out). A server
of its own, on a temporary players' folder, writes those inputs (its runner a script that keeps the
arena's; the others it keeps itself); the runner, loading of its tables included, is then timed on each
alone, one process at a time.

Prints `share server_replay_arena`, `_story` and `_boss_rush`: the runner's wall time, the best of
--runs, over the battle's own length at the logic's 24 steps a second (goal: at most 0.01), and each
battle's logic frames.

Usage: server_replay.py [--build DIR] [--runs N]   (DIR: a tree with app/battle_runner and python/)
"""

import argparse
import asyncio
import os
import subprocess
import sys
import tempfile
import time

BENCH = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(os.path.dirname(BENCH), "tools")
sys.path.insert(0, TOOLS)
import run_game  # noqa: E402  (the server's start and stop as `make run` does them)
import websockets  # noqa: E402
from google.protobuf import text_format  # noqa: E402
from game_server import envelope, replay, schema  # noqa: E402

# The tests' recorded battles (tests/tools/battles/README.md).
RECORDED = os.path.join(os.path.dirname(BENCH), "tests", "tools", "battles")
# A noon the server's clock stands at, moved past the battle before the report.
NOON = 1767268800
# The characters' level: the arena opens to it, and the challenger's line-up names it.
LEVEL = 7
# The chapter a boss-rush report names.
BOSS_RUSH_CHAPTER = 301


class Connection:
    def __init__(self, pb, ws):
        self.pb, self.ws = pb, ws

    async def send(self, msg_id, message=None):
        await self.ws.send(envelope.build(self.pb.client_msg, msg_id,
                                          message.SerializeToString() if message is not None else None, 1))

    async def until(self, msg_id):
        while (got := envelope.parse(self.pb.client_msg, await asyncio.wait_for(self.ws.recv(), 60))).msgId != msg_id:
            pass
        return got

    async def ask(self, msg_id, message, reply_type):
        await self.send(msg_id, message)
        return reply_type.FromString((await self.until(msg_id)).msgBody)


async def new_player(pb, port, name):
    ws = await websockets.connect("ws://127.0.0.1:%d/ws/" % port, subprotocols=["default-protocol"],
                                  max_size=None, ping_interval=None)
    player, login = Connection(pb, ws), pb.login
    await player.ask(pb.ids.VERIFY_USER, login.msg_verifyUser(username=name.lower(), token="secret"),
                     login.msg_verifyUserRes)
    await player.ask(pb.ids.LOGIN, login.msg_loginReq(zoneId=1, reconnect_token=""), login.msg_loginRes)
    await player.ask(pb.ids.CREATE_CHARACTER, login.msg_createCharacterReq(gender=1, charName=name),
                     login.msg_createCharacterRes)
    player.char_id = login.msg_loginRes.FromString((await player.until(pb.ids.LOGIN)).msgBody).roleId
    # The arena place, handed out on first sight.
    await player.ask(pb.ids.GET_SELF_SPORTS_RANK, None, pb.rank_sports.msg_getSelfSportsRankRes)
    return player


async def idle_battle(pb, player, mode, chapter, section, recorded, clock_file):
    """The player fights a battle of the mode giving no order but the saved send rate (the tests' recorded
    battle of that name), reported lost once the server's clock (clock_file) has moved past the record's
    length, as a player who played it to its end. The battle's id."""
    started = await player.ask(pb.ids.START_BATTLE, pb.battle.msg_StartBattleReq(
        battleMode=mode, chapter=chapter if mode == pb.battle.STORY else None,
        section=section if mode == pb.battle.STORY else None), pb.battle.msg_StartBattleRes)
    record = pb.replay.msg_BattleRecord()
    with open(os.path.join(RECORDED, recorded + ".txtpb")) as text:
        text_format.Parse(text.read(), record)
    record.battleId = started.battleId
    with open(clock_file) as clock:
        now = int(clock.read())
    with open(clock_file, "w") as clock:
        clock.write(str(now + record.frames // replay.LOGIC_RATE + 60))
    for entry in record.orders:
        entry.order.playerOpt.charId = player.char_id
    await player.send(pb.replay.OWN_BATTLE_RECORD, record)
    report = pb.battle.msg_PlayerReportBattleResultReq(battleId=started.battleId, battleMode=mode,
                                                       battleTime=300, chapter=chapter, section=section)
    report.playerResults.add(charId=player.char_id, charName="x", level=1, team=1, sex=1, result=pb.battle.LOST)
    await player.send(pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
    await player.until(pb.ids.BATTLE_RESULT_BRO)
    return started.battleId


async def challenge(pb, port, clock_file):
    """Bob, ranked below Ann, challenges her and sends his troops off after the opening; reported. Then Ann
    fights section 1-1 and the boss rush's first map, each idle (idle_battle): the two battles' ids."""
    ann, bob = await new_player(pb, port, "Ann"), await new_player(pb, port, "Bob")
    await bob.send(pb.replay.OWN_BATTLE_OPPONENT, pb.replay.msg_BattleOpponent(charId=ann.char_id))
    started = await bob.ask(pb.ids.START_BATTLE, pb.battle.msg_StartBattleReq(battleMode=pb.battle.RANK_SPORTS),
                            pb.battle.msg_StartBattleRes)
    record = pb.replay.msg_BattleRecord(battleId=started.battleId)
    record.ownPlayer.CopyFrom(pb.battle.BattlePlayerDef(charId=bob.char_id, charName="Bob", level=LEVEL, sex=1, vip=0,
                                                        team=1, warSoldierTemplateId=0))
    for to_city in (1, 3):
        entry = record.orders.add(frame=73)
        entry.order.soldierOpt.CopyFrom(pb.battle.SoldierOpt(
            charId=bob.char_id, fromMapCityIds=[c for c in range(1, 12) if c != to_city], toMapCityId=to_city))
    with open(clock_file, "w") as clock:
        clock.write(str(NOON + replay.ARENA_SECONDS + 60))
    await bob.send(pb.replay.OWN_BATTLE_RECORD, record)
    report = pb.battle.msg_PlayerReportBattleResultReq(battleId=started.battleId, battleMode=pb.battle.RANK_SPORTS,
                                                       battleTime=600)
    for char_id, team, result in ((bob.char_id, 1, pb.battle.LOST), (ann.char_id, 2, pb.battle.WIN)):
        report.playerResults.add(charId=char_id, charName="x", level=1, team=team, sex=1, result=result)
    await bob.send(pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)
    await bob.until(pb.ids.BATTLE_RESULT_BRO)
    story = await idle_battle(pb, ann, pb.battle.STORY, 1, 1, "story_idle", clock_file)
    await ann.ask(pb.ids.START_BOSS_RUSH_MODE, pb.battle_mode.msg_StartBossRushModeReq(soldierId="10001"),
                  pb.battle_mode.msg_StartBossRushModeRes)
    return story, await idle_battle(pb, ann, pb.battle.BOSS_RUSH, BOSS_RUSH_CHAPTER, 1, "boss_rush_idle", clock_file)


def kept_inputs(build, folder):
    """The runner and its inputs the server wrote for the challenge and the story battle."""
    runner = os.path.join(build, "app", "battle_runner", "battle_runner")
    kept, wrapper, clock_file = (os.path.join(folder, name) for name in ("input", "runner", "clock"))
    with open(wrapper, "w") as script:
        # The first input, the challenge's; the story battle's the server keeps itself.
        script.write("#!/bin/sh\n[ -e '%s' ] && exec '%s' \"$@\"\ntee '%s' | exec '%s' \"$@\"\n"
                     % (kept, runner, kept, runner))
    os.chmod(wrapper, 0o755)
    with open(clock_file, "w") as clock:
        clock.write(str(NOON))
    command = [sys.executable, "-m", "game_server", "--pb", os.path.join(build, "python"), "--data", folder,
               "--battle-runner", wrapper, "--draw-seed", "1", "--clock", clock_file,
               "--new-character-level", str(LEVEL),
               "--log", os.path.join(folder, "server.log")]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, env=dict(os.environ, PYTHONPATH=TOOLS))
    try:
        words = (run_game.read_line(server.stdout, run_game.START_TIMEOUT_SECONDS) or "").split()
        if len(words) < 3 or words[0] != "LISTENING":
            sys.exit("server_replay: the local game server did not start (%s)" % os.path.join(folder, "server.log"))
        story, boss_rush = asyncio.run(challenge(schema.load(os.path.join(build, "python")), int(words[2]),
                                                 clock_file))
    finally:
        run_game.stop_server(server)
    inputs = {}
    for name, path in (("arena", kept), ("story", os.path.join(folder, "battles", "%d.replay" % story)),
                       ("boss_rush", os.path.join(folder, "battles", "%d.replay" % boss_rush))):
        with open(path, "rb") as replay_input:
            inputs[name] = replay_input.read()
    return runner, inputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        runner, inputs = kept_inputs(os.path.abspath(options.build), folder)
    for name, replay_input in inputs.items():
        best, frames = None, 0
        for _ in range(options.runs):
            began = time.monotonic()
            done = subprocess.run([runner], input=replay_input, capture_output=True, check=True)
            took = time.monotonic() - began
            best = took if best is None else min(best, took)
            frames = int(replay._outcome(done.stdout)["frames"])
        print("share server_replay_%s %.4f" % (name, best / (frames / replay.LOGIC_RATE)))
        print("frames server_replay_%s %d" % (name, frames))

if __name__ == "__main__":
    main()
