#!/usr/bin/python3
"""What `make bench` runs: every benchmark of a Release tree, then the client's start to the hall, each
pinned to the same cores with the same number of rasteriser threads, and at the end the table of every
`ratio` and `share` figure that has a goal (bench/goals.txt) beside it, then the figures without one,
printed and written as Markdown.

Usage: run_benchmarks.py --build DIR [--cores 2,3] [--threads 2] [--out FILE]

--cores defaults to the first two cores this process may run on, --threads (the software rasteriser's,
LP_NUM_THREADS) to 2 and --out to DIR/bench.md. A figure whose raw reference drew another picture than
the engine (a `picture_differs <name> <pixels>` line, whose name is the figure's or the start of it)
fails: it prints no ratio, and its row says by how many pixels the reference differs; one whose
reference's picture is not compared with the engine's (a `picture_unchecked <name>` line) is marked
so, not as holding. The exit status is a benchmark's that failed, else 0: a goal missed is
told in the table, not by the status.
"""

import argparse
import datetime
import fnmatch
import glob
import os
import re
import subprocess
import sys

BENCH = os.path.dirname(os.path.abspath(__file__))
GOALS = os.path.join(BENCH, "goals.txt")
FIGURE_LINE = re.compile(r"^(ratio|share) (\S+) (-?[0-9.]+(?:[eE][-+]?[0-9]+)?)$")
DIFFERS_LINE = re.compile(r"^picture_differs (\S+) (\d+)$")
UNCHECKED_LINE = re.compile(r"^picture_unchecked (\S+)$")
NUMBER = re.compile(r"^[0-9]+(\.[0-9]*)?$")


def read_goals(path):
    """The goals as (kind, pattern, goal) in the file's order."""
    goals = []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 3 or words[0] not in ("ratio", "share") or not NUMBER.match(words[2]):
                raise ValueError("%s:%d: not 'ratio|share NAME GOAL': %s" % (path, number, line.strip()))
            goals.append((words[0], words[1], float(words[2])))
    return goals


def goal_of(goals, kind, name):
    for goal_kind, pattern, goal in goals:
        if goal_kind == kind and fnmatch.fnmatchcase(name, pattern):
            return goal
    return None


class Figures:
    """The figures of the runs' output lines, in the order they came, and the pictures that differed."""

    def __init__(self):
        self.values = {}  # (kind, name): value; a figure printed again keeps its last value
        self.differs = {}  # name: pixels
        self.unchecked = set()  # names whose reference's picture nothing compared

    def read(self, line):
        line = line.strip()
        figure = FIGURE_LINE.match(line)
        if figure:
            self.values[(figure.group(1), figure.group(2))] = float(figure.group(3))
        differs = DIFFERS_LINE.match(line)
        if differs:
            self.differs[differs.group(1)] = int(differs.group(2))
        unchecked = UNCHECKED_LINE.match(line)
        if unchecked:
            self.unchecked.add(unchecked.group(1))

    def differed_as(self, name):
        """The name of the picture check a figure's name falls under (the figure's or the start of it, up to
        a `_`), or None."""
        for check in self.differs:
            if name == check or name.startswith(check + "_"):
                return check
        return None

    def reference_note(self, kind, name):
        """What makes the ratio's reference no measure of the engine, or None: another picture (the figure
        fails), or one never compared."""
        if kind != "ratio":
            return None
        check = self.differed_as(name)
        if check is not None:
            return "no: reference differs (%d pixels)" % self.differs[check]
        if any(name == unchecked or name.startswith(unchecked + "_") for unchecked in self.unchecked):
            return "reference's picture unchecked"
        return None


def table(figures, goals, heading):
    """The Markdown tables: a row a figure with a goal, its value, its goal and whether it holds; then the
    figures without a goal (references measured against each other, parts of a figure), apart. A ratio whose
    reference drew another picture fails; when its benchmark printed no value of it, its row has none."""
    with_goal = ["| figure | value | goal | holds |", "|---|---|---|---|"]
    without = ["| figure | value | reference |", "|---|---|---|"]
    shown = set()
    for (kind, name), value in figures.values.items():
        goal = goal_of(goals, kind, name)
        note = figures.reference_note(kind, name)
        if kind == "ratio" and figures.differed_as(name) is not None:
            shown.add(figures.differed_as(name))
        if goal is None:
            without.append("| %s `%s` | %.3f | %s |" % (kind, name, value, note or ""))
        else:
            holds = note or ("yes" if value <= goal else "no")
            with_goal.append("| %s `%s` | %.3f | %g | %s |" % (kind, name, value, goal, holds))
    for name, pixels in figures.differs.items():
        if name not in shown:
            goal = goal_of(goals, "ratio", name)
            if goal is None:
                goal = goal_of(goals, "ratio", name + "_draw")
            holds = "no: reference differs (%d pixels)" % pixels
            if goal is None:
                without.append("| ratio `%s` | - | %s |" % (name, holds))
            else:
                with_goal.append("| ratio `%s` | - | %g | %s |" % (name, goal, holds))
    lines = [heading, "", "The figures with a goal:", ""] + with_goal
    lines += ["", "The figures without one, measured beside them (no goal, nothing held):", ""] + without
    return "\n".join(lines) + "\n"


def default_cores():
    return sorted(os.sched_getaffinity(0))[:2]


def run(command, cores, threads, figures):
    """Runs one benchmark pinned to the cores, its output passed on and read; its exit status."""
    env = dict(os.environ, LP_NUM_THREADS=str(threads))
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=env,
                               preexec_fn=lambda: os.sched_setaffinity(0, cores))
    for line in process.stdout:
        sys.stdout.write(line)
        sys.stdout.flush()
        figures.read(line)
    return process.wait()


def load():
    return "%.1f" % os.getloadavg()[0]


def main():
    parser = argparse.ArgumentParser(description="Runs the benchmarks and prints their table of goals.")
    parser.add_argument("--build", required=True, help="the Release tree (holds bench/bench_*)")
    parser.add_argument("--cores", help="the cores every benchmark is pinned to, as 2,3 (default: the first two)")
    parser.add_argument("--threads", type=int, default=2, help="the rasteriser's threads (default: %(default)s)")
    parser.add_argument("--out", help="where the table goes (default: BUILD/bench.md)")
    options = parser.parse_args()
    cores = [int(core) for core in options.cores.split(",")] if options.cores else default_cores()
    out = options.out or os.path.join(options.build, "bench.md")
    goals = read_goals(GOALS)
    figures = Figures()
    began, load_before = datetime.datetime.now(), load()
    commands = [[b] for b in sorted(glob.glob(os.path.join(options.build, "bench", "bench_*")))
                if os.path.isfile(b) and os.access(b, os.X_OK)]
    commands += [[sys.executable, os.path.join(BENCH, script), "--build", options.build]
                 for script in ("start_to_hall.py", "server_replay.py")]
    for command in commands:
        code = run(command, cores, options.threads, figures)
        if code != 0:
            name = os.path.basename(command[0] if len(command) == 1 else command[1])
            print("run_benchmarks: %s failed (exit status %d)" % (name, code))
            return code if code > 0 else 1
    heading = ("`make bench` of %s to %s, pinned to cores %s with %d rasteriser threads (LP_NUM_THREADS), "
               "load %s at the start and %s at the end; goals from bench/goals.txt, a figure holds at or "
               "under its goal." % (began.strftime("%Y-%m-%d %H:%M"), datetime.datetime.now().strftime("%H:%M"),
                                    ",".join(map(str, cores)), options.threads, load_before, load()))
    text = table(figures, goals, heading)
    print()
    print(text, end="")
    with open(out, "w", encoding="utf-8") as md:
        md.write(text)
    print("run_benchmarks: the table is in %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
