#!/usr/bin/python3
"""A returning player's start: from the client's process start to the hall's first frame, headless at
fixed step, with the local game server already up; best of --runs.

A new installation is first played once through its first battle to the hall, untimed, so that the
server knows its character and that the first fight is done. Each timed run is then a fresh client
process on that installation's data folder (the same store account): logo, update check, login, hall.

Prints, each the best of the runs, as shares of their budgets: `share start_first_frame` (process
start to the logo's first frame, 0.5 s), `share start_update_loading` (the update scene's loading of
the configuration, the tables and the tutorial files, 0.5 s), `share start_login_to_hall` (the login's
reply to the hall's first frame, 0.3 s) and the whole way, `share start_to_hall` (3 s). At the hall of
the fastest run: `ratio hall_game_heap_to_textures` (goal <= 1.0), the game's own heap as its operator
new counts it (without the GL driver's) over the decoded pixels of the textures it holds; beside it
`ratio hall_resident_to_textures`, the whole resident memory over them, and
`ratio hall_game_resident_to_textures`, the resident memory the game adds above the bare process
(read by the client itself once its GL context is up and before the game starts: the program, its
libraries and the software rasteriser).

Usage: start_to_hall.py [--build DIR] [--runs N]   (DIR: a Release tree with app/vela_client)
"""

import argparse
import re
import sys
import time

import client_runs

BUDGETS = {"start_first_frame": 0.5, "start_update_loading": 0.5, "start_login_to_hall": 0.3,
           "start_to_hall": 3.0}
# Well past the hall (about frame 1500 for a new player, 400 for a returning one); a run is stopped
# at its first frame.
FRAME_LIMIT = 3000
STATS = ["--frames", str(FRAME_LIMIT), "--fixed-step", "--stats"]
FIRST_FRAME_LINE = re.compile(r"stats: stage LogoScene from frame 0 at monotonic ([\d.]+) s")
LOADING_LINE = re.compile(r"AssetsUpdateScene: the game data loaded from monotonic ([\d.]+) s to ([\d.]+) s")
# The login's reply, on the client's clock.
LOGIN_LINE = re.compile(r"login: zone \d+ answered \d+ at monotonic ([\d.]+) s")


def until_hall(client):
    """What the client logged up to the hall's first frame: the lines' matches by name (None for
    what never came), and the tutorial progress that the login's
    guide reply carried (None if none came before); the client is stopped."""
    found = {"first": None, "loading": None, "login": None, "hall": None}
    progress = None
    for line in client.stdout:
        text = line.decode(errors="replace")
        guide = client_runs.GUIDE_LINE.search(text)
        if guide and progress is None:
            progress = guide.group(1)
        for name, pattern in (("first", FIRST_FRAME_LINE), ("loading", LOADING_LINE), ("login", LOGIN_LINE)):
            found[name] = found[name] or pattern.search(text)
        found["hall"] = client_runs.HALL_LINE.search(text)
        if found["hall"]:
            break
    client.terminate()
    client.communicate()
    return found, progress


def prepare(build, address, home):
    """Plays a new installation through its first battle to the hall (untimed)."""
    found, _ = until_hall(client_runs.start_client(build, address, STATS + client_runs.HALL_TAPS, home))
    if found["hall"] is None:
        sys.exit("start_to_hall: the new player never reached the hall (no \"stats: hall first frame\" line)")


def one_start(build, address, home):
    """The run's seconds by figure name and its hall's (frame, texture bytes, resident bytes, bare
    resident bytes, game heap bytes), or None."""
    started = time.monotonic()
    found, progress = until_hall(client_runs.start_client(build, address, STATS + client_runs.RETURNING_TAPS,
                                                          home))
    if None in found.values():
        return None
    if not progress or int(progress) < 1:
        sys.exit("start_to_hall: the returning player was sent to the interlude (tutorial progress <%s>)"
                 % progress)
    frame, at, textures, resident, bare, heap = found["hall"].groups()
    loading = found["loading"]
    seconds = {"start_first_frame": float(found["first"].group(1)) - started,
               "start_update_loading": float(loading.group(2)) - float(loading.group(1)),
               "start_login_to_hall": float(at) - float(found["login"].group(1)),
               "start_to_hall": float(at) - started}
    return seconds, (int(frame), int(textures), int(resident), int(bare), int(heap))


def per_texture_byte(bytes_, textures):
    """Bytes over decoded texture bytes (infinite with no textures)."""
    return bytes_ / textures if textures else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    with client_runs.LocalServer(options.build) as address, client_runs.new_data_home() as home:
        prepare(options.build, address, home)
        results = [one_start(options.build, address, home) for _ in range(options.runs)]
    if None in results:
        sys.exit("start_to_hall: a run never reached the hall (no \"stats: hall first frame\" line, or a stage"
                 " line before it missing)")
    best = {name: min(seconds[name] for seconds, _ in results) for name in BUDGETS}
    frame, textures, resident, bare, heap = min(results, key=lambda result: result[0]["start_to_hall"])[1]
    added = resident - bare
    megabytes = 2**20
    print("start_to_hall: %.3f s to frame %d (logo's first frame %.3f s, loading %.3f s, login to hall %.3f s);"
          " at the hall %.1f MB resident, of which the bare process with its GL context %.1f MB and the game"
          " %.1f MB (its own heap %.1f MB), beside %.1f MB of decoded textures"
          % (best["start_to_hall"], frame, best["start_first_frame"], best["start_update_loading"],
             best["start_login_to_hall"], resident / megabytes, bare / megabytes, added / megabytes,
             heap / megabytes, textures / megabytes))
    for name, budget in BUDGETS.items():
        print("share %s %.3f" % (name, best[name] / budget))
    print("ratio hall_game_heap_to_textures %.2f" % per_texture_byte(heap, textures))
    print("ratio hall_resident_to_textures %.2f" % per_texture_byte(resident, textures))
    print("ratio hall_game_resident_to_textures %.2f" % per_texture_byte(added, textures))


if __name__ == "__main__":
    main()
