#!/usr/bin/python3
"""The soak: a client at the hall and a client in a battle, each left running headless at fixed step
for --minutes against the local game server, their resident memory sampled every --every seconds.
Prints, for each, the resident memory after the first minute and at the end and the growth between.

Usage: soak.py [--build DIR] [--minutes M] [--every S]   (each client's log in DIR/soak_<name>.log)
"""

import argparse
import os
import signal
import sys
import time

import client_runs

ENDLESS = ["--frames", "4000000000", "--fixed-step"]
# The debug battle's button starts its story battle when none runs and stops the one that runs; a
# battle played out frees itself. A tap every 3000 frames keeps battles coming, each built and freed
# in the run.
BATTLE_TAPS = [word for frame in range(30, 400000, 3000) for word in ("--tap", "%d:1100,360" % frame)]
SOAKS = {
    "hall": ENDLESS + client_runs.HALL_TAPS,
    "battle": ENDLESS + ["--debug-battle"] + BATTLE_TAPS,
}
SETTLE_SECONDS = 60


def sample(clients, minutes, every):
    """{name: [(seconds, resident bytes)]} while every client lives, for the given minutes."""
    samples = {name: [] for name in clients}
    started = time.monotonic()
    while time.monotonic() - started < minutes * 60:
        time.sleep(every)
        at = time.monotonic() - started
        for name, client in clients.items():
            resident = client_runs.resident_bytes(client.pid)
            if resident is None or client.poll() is not None:
                sys.exit("soak: the %s client ended after %.0f s (exit %s)" % (name, at, client.poll()))
            samples[name].append((at, resident))
    return samples


def report(name, points):
    settled = next(resident for at, resident in points if at >= SETTLE_SECONDS)
    last = points[-1][1]
    peak = max(resident for _, resident in points)
    megabytes = 2**20
    print("soak %s: %.1f MB after the first minute, %.1f MB at %.1f min (peak %.1f MB): growth %+.1f MB (%+.1f%%)"
          % (name, settled / megabytes, last / megabytes, points[-1][0] / 60, peak / megabytes,
             (last - settled) / megabytes, 100.0 * (last - settled) / settled))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--every", type=float, default=5)
    options = parser.parse_args()
    if options.minutes * 60 <= SETTLE_SECONDS:
        sys.exit("soak: --minutes must exceed the first minute")
    # Stopped from outside, it still stops its clients and the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("soak: stopped"))
    homes = {name: client_runs.new_data_home() for name in SOAKS}
    logs = {name: open(os.path.join(options.build, "soak_%s.log" % name), "wb") for name in SOAKS}
    with client_runs.LocalServer(options.build) as address:
        clients = {name: client_runs.start_client(options.build, address, arguments, homes[name].name, logs[name])
                   for name, arguments in SOAKS.items()}
        try:
            samples = sample(clients, options.minutes, options.every)
        finally:
            for client in clients.values():
                client.terminate()
                client.wait()
    for name, points in samples.items():
        report(name, points)


if __name__ == "__main__":
    main()
