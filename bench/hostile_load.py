#!/usr/bin/python3
"""The local game server under hostile load on loopback, bounded in time: one honest player asks for his
figures and saves his guide's step in a loop through three phases of --seconds each, alone, then while
--accounts accounts loop training starts each followed at once by a record without frames and a loss
report, then while a thread posts client reports of the HTTP services' largest body back to back.

Prints, for each phase, the honest player's answers (count, median and 95th percentile in ms), and for the
hostile phase the most battle runners alive at once (sampled every 5 ms; the server's pool is
--replay-runners), the replays run, those refused as not played yet and the starts answered; for the last
phase the reports posted.

Usage: hostile_load.py [--build DIR] [--seconds S] [--accounts N] [--replay-runners N]
"""

import argparse
import asyncio
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

BENCH = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(os.path.dirname(BENCH), "tools")
sys.path.insert(0, TOOLS)
import run_game  # noqa: E402  (reading the server's LISTENING line)
from game_server import http_service, schema  # noqa: E402
from server_replay import new_player  # noqa: E402  (a connection of a new character)

# Training (chapter 401) opens at level 10 and takes no attempt for a loss: its starts never run out.
LEVEL = 10
TRAINING = dict(chapter=401, section=3)
RUNNER_NAME = "battle_runner"


async def honest(pb, player, stop, answers):
    """Asks for the player's figures and saves his guide's step (a write) until stop, each answer's time kept."""
    steps = 0
    while not stop.is_set():
        for msg_id, message in ((pb.ids.GET_PLAYER_INFO, None),
                                (pb.ids.UPDATE_NEWCOMER_GUIDE, pb.login.msg_newcomerGuide(progress=str(steps % 5)))):
            began = time.monotonic()
            await player.send(msg_id, message)
            await player.until(msg_id)
            answers.append(time.monotonic() - began)
        steps += 1
        await asyncio.sleep(0.02)


async def hostile(pb, player, stop, counts):
    """Loops training starts, each followed at once by a record without frames and a loss report."""
    battle = pb.battle
    while not stop.is_set():
        started = await player.ask(pb.ids.START_BATTLE, battle.msg_StartBattleReq(
            battleMode=battle.ROBOT_SPORTS, **TRAINING), battle.msg_StartBattleRes)
        counts["starts"] += started.result == battle.msg_StartBattleRes.SUCCEED
        await player.send(pb.replay.OWN_BATTLE_RECORD, pb.replay.msg_BattleRecord(battleId=started.battleId))
        report = battle.msg_PlayerReportBattleResultReq(battleId=started.battleId, battleMode=battle.ROBOT_SPORTS,
                                                        battleTime=1, **TRAINING)
        report.playerResults.add(charId=player.char_id, charName="x", level=1, team=1, sex=1, result=battle.LOST)
        await player.send(pb.ids.PLAYER_REPORT_BATTLE_RESULT, report)


def runners_alive(server_pid):
    """How many battle runners the server's process has as children now."""
    alive = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                text = stat.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        parent = int(text[text.rindex(")") + 2:].split()[1])
        alive += name == RUNNER_NAME and parent == server_pid
    return alive


def watch_runners(server_pid, stop, most):
    while not stop.is_set():
        most[0] = max(most[0], runners_alive(server_pid))
        time.sleep(0.005)


def post_reports(http_port, stop, posted):
    body = b"x" * http_service.MAX_BODY
    while not stop.is_set():
        request = urllib.request.Request("http://127.0.0.1:%d/client_report" % http_port, data=body, method="POST")
        with urllib.request.urlopen(request, timeout=30) as answer:
            answer.read()
        posted[0] += 1


def figures(name, answers):
    ms = sorted(1000 * answer for answer in answers)
    p95 = ms[max(0, int(round(0.95 * len(ms))) - 1)]
    print("hostile_load %s: %d answers, median %.1f ms, p95 %.1f ms" % (name, len(ms), statistics.median(ms), p95))
    return p95


async def phases(pb, server, ws_port, http_port, seconds, accounts, log_path):
    player = await new_player(pb, ws_port, "Honest")
    idle = []
    stop = asyncio.Event()
    task = asyncio.create_task(honest(pb, player, stop, idle))
    await asyncio.sleep(seconds)
    stop.set()
    await task
    idle_p95 = figures("idle", idle)

    hostiles = [await new_player(pb, ws_port, "Flood%d" % index) for index in range(accounts)]
    loaded, counts, most = [], {"starts": 0}, [0]
    stop, watching = asyncio.Event(), threading.Event()
    watcher = threading.Thread(target=watch_runners, args=(server.pid, watching, most))
    watcher.start()
    tasks = [asyncio.create_task(honest(pb, player, stop, loaded))]
    tasks += [asyncio.create_task(hostile(pb, flood, stop, counts)) for flood in hostiles]
    await asyncio.sleep(seconds)
    stop.set()
    await asyncio.gather(*tasks)
    watching.set()
    watcher.join()
    loaded_p95 = figures("hostile", loaded)
    with open(log_path) as log:
        text = log.read()
    print("hostile_load hostile: %d starts answered, %d replays run, %d refused as not played yet, "
          "at most %d runners alive at once" % (counts["starts"], len(re.findall(r"\) replayed: ", text)),
                                               text.count("is not played yet"), most[0]))
    print("hostile_load hostile: p95 %+.1f ms over idle" % (loaded_p95 - idle_p95))
    for flood in hostiles:
        await flood.ws.close()

    reported, posted = [], [0]
    stop, posting = asyncio.Event(), threading.Event()
    poster = threading.Thread(target=post_reports, args=(http_port, posting, posted))
    poster.start()
    task = asyncio.create_task(honest(pb, player, stop, reported))
    await asyncio.sleep(seconds)
    stop.set()
    await task
    posting.set()
    poster.join()
    reports_p95 = figures("reports", reported)
    print("hostile_load reports: %d client reports of %d bytes posted; p95 %+.1f ms over idle" % (
        posted[0], http_service.MAX_BODY, reports_p95 - idle_p95))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--accounts", type=int, default=8)
    parser.add_argument("--replay-runners", type=int, default=2)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    with tempfile.TemporaryDirectory() as folder:
        log_path = os.path.join(folder, "server.log")
        command = [sys.executable, "-m", "game_server", "--pb", os.path.join(build, "python"), "--data", folder,
                   "--new-character-level", str(LEVEL), "--replay-runners", str(options.replay_runners),
                   "--unsynced-storage", "--log", log_path]
        server = subprocess.Popen(command, stdout=subprocess.PIPE, env=dict(os.environ, PYTHONPATH=TOOLS))
        try:
            words = (run_game.read_line(server.stdout, run_game.START_TIMEOUT_SECONDS) or "").split()
            if len(words) < 3 or words[0] != "LISTENING":
                sys.exit("hostile_load: the local game server did not start (%s)" % log_path)
            print("hostile_load: %d accounts, %d runners in the pool, %g s a phase" % (
                options.accounts, options.replay_runners, options.seconds))
            asyncio.run(phases(schema.load(os.path.join(build, "python")), server, int(words[2]), int(words[1]),
                               options.seconds, options.accounts, log_path))
        finally:
            run_game.stop_server(server)


if __name__ == "__main__":
    main()
