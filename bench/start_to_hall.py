#!/usr/bin/python3
"""A returning player's start: from the client's process start to the hall's first frame, headless at
fixed step, with the local game server already up; best of --runs.

A new installation is first played once through its first battle to the hall, untimed, so that the
server knows its character and that the first fight is done. Each timed run is then a fresh client
process on that installation's data folder (the same store account): logo, update check, login, hall.

Prints `share start_to_hall <seconds / 3 s budget>` and, at the hall of that run,
`ratio hall_resident_to_textures <resident memory / decoded texture bytes>` (goal <= 1.2): the
client's whole resident memory against the decoded pixels of the textures it holds; beside it
`ratio hall_game_resident_to_textures <added resident memory / decoded texture bytes>`, the part the
game adds above the bare process, read by the client itself once its GL context is up and before the
game starts (the program, its libraries and the software rasteriser).

Usage: start_to_hall.py [--build DIR] [--runs N]   (DIR: a Release tree with app/vela_client)
"""

import argparse
import sys
import time

import client_runs

BUDGET_SECONDS = 3.0
# Well past the hall (about frame 1500 for a new player, 400 for a returning one); a run is stopped
# at its first frame.
FRAME_LIMIT = 3000
STATS = ["--frames", str(FRAME_LIMIT), "--fixed-step", "--stats"]


def until_hall(client):
    """The hall line's match (None if the client ended first) and the tutorial progress that the
    login's guide reply carried (None if none came before); the client is stopped."""
    found = progress = None
    for line in client.stdout:
        text = line.decode(errors="replace")
        guide = client_runs.GUIDE_LINE.search(text)
        if guide and progress is None:
            progress = guide.group(1)
        found = client_runs.HALL_LINE.search(text)
        if found:
            break
    client.terminate()
    client.communicate()
    return found, progress


def prepare(build, address, home):
    """Plays a new installation through its first battle to the hall (untimed)."""
    found, _ = until_hall(client_runs.start_client(build, address, STATS + client_runs.HALL_TAPS, home))
    if found is None:
        sys.exit("start_to_hall: the new player never reached the hall (no \"stats: hall first frame\" line)")


def one_start(build, address, home):
    """(seconds to the hall's first frame, its frame, texture bytes, resident bytes, bare resident bytes),
    or None."""
    started = time.monotonic()
    found, progress = until_hall(client_runs.start_client(build, address, STATS + client_runs.RETURNING_TAPS,
                                                          home))
    if found is None:
        return None
    if not progress or int(progress) < 1:
        sys.exit("start_to_hall: the returning player was sent to the interlude (tutorial progress <%s>)"
                 % progress)
    frame, at, textures, resident, bare = found.groups()
    return float(at) - started, int(frame), int(textures), int(resident), int(bare)


def per_texture_byte(resident, textures):
    """Resident bytes over decoded texture bytes (infinite with no textures)."""
    return resident / textures if textures else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    with client_runs.LocalServer(options.build) as address, client_runs.new_data_home() as home:
        prepare(options.build, address, home)
        results = [one_start(options.build, address, home) for _ in range(options.runs)]
    if None in results:
        sys.exit("start_to_hall: a run never reached the hall (no \"stats: hall first frame\" line)")
    seconds, frame, textures, resident, bare = min(results)
    added = resident - bare
    megabytes = 2**20
    print("start_to_hall: %.3f s to frame %d; at the hall %.1f MB resident, of which the bare process with its GL"
          " context %.1f MB and the game %.1f MB, beside %.1f MB of decoded textures"
          % (seconds, frame, resident / megabytes, bare / megabytes, added / megabytes, textures / megabytes))
    print("share start_to_hall %.3f" % (seconds / BUDGET_SECONDS))
    print("ratio hall_resident_to_textures %.2f" % per_texture_byte(resident, textures))
    print("ratio hall_game_resident_to_textures %.2f" % per_texture_byte(added, textures))


if __name__ == "__main__":
    main()
