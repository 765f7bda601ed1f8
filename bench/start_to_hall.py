#!/usr/bin/python3
"""The whole start: from the client's process start to the hall's first frame, headless at fixed
step, with the local game server already up; best of --runs new installations.

Prints `share start_to_hall <seconds / 3 s budget>` and, at the hall of that run,
`ratio hall_resident_to_textures <added resident memory / decoded texture bytes>` (goal <= 1.2): the
resident memory the game adds above the bare process, read by the client itself once its GL context is
up and before the game starts (the program, its libraries and the software rasteriser), against the
decoded pixels of the textures it holds.

Usage: start_to_hall.py [--build DIR] [--runs N]   (DIR: a Release tree with app/vela_client)
"""

import argparse
import sys
import time

import client_runs

BUDGET_SECONDS = 3.0
FRAME_LIMIT = 3000  # well past the hall (about frame 1000); the run is stopped at its first frame


def one_start(build, address):
    """(seconds to the hall's first frame, its frame, texture bytes, resident bytes, bare resident bytes),
    or None."""
    with client_runs.new_data_home() as home:
        started = time.monotonic()
        client = client_runs.start_client(build, address, ["--frames", str(FRAME_LIMIT), "--fixed-step", "--stats"]
                                          + client_runs.HALL_TAPS, home)
        found = None
        for line in client.stdout:
            match = client_runs.HALL_LINE.search(line.decode(errors="replace"))
            if match:
                found = match
                break
        client.terminate()
        client.communicate()
    if found is None:
        return None
    frame, at, textures, resident, bare = found.groups()
    return float(at) - started, int(frame), int(textures), int(resident), int(bare)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    with client_runs.LocalServer(options.build) as address:
        results = [one_start(options.build, address) for _ in range(options.runs)]
    if None in results:
        sys.exit("start_to_hall: a run never reached the hall (no \"stats: hall first frame\" line)")
    seconds, frame, textures, resident, bare = min(results)
    added = resident - bare
    megabytes = 2**20
    print("start_to_hall: %.3f s to frame %d; at the hall %.1f MB resident, of which the bare process with its GL"
          " context %.1f MB and the game %.1f MB, beside %.1f MB of decoded textures"
          % (seconds, frame, resident / megabytes, bare / megabytes, added / megabytes, textures / megabytes))
    print("share start_to_hall %.3f" % (seconds / BUDGET_SECONDS))
    print("ratio hall_resident_to_textures %.2f" % (added / textures if textures else float("inf")))


if __name__ == "__main__":
    main()
