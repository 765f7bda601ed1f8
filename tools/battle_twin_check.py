#!/usr/bin/env python3
"""Runs the twin battle world in separate processes and compares the
per-step state hashes.

    battle_twin_check.py TWIN_O0 TWIN_RELEASE [--ends END_O0 END_RELEASE --resources DIR] [--golden FILE]
                         [--runner RUNNER --replays FOLDER]

The twins are one world on the logic library built at -O0 and as Release
ships it, with fused multiply-add where the processor has it. Compared step by step:
- one build in two processes: steady display frames and a fresh heap
  against jittered frames (which must have stalled and caught up), another
  seed of the C library's generator and a shuffled heap (which must have
  put the units in another address order);
- the -O0 build against the Release build;
- the client of one side against the client of the other;
- the second of two battles played in one process against a fresh one,
  which a static that carries state from battle to battle turns red;
- in each comparison of one side's clients, the digest of the local side's
  achievements (which must have been measured);
- in each comparison of the battles that end, their outcomes: the winner,
  the end frame and whether the time ran out on every client, and the
  stars too between one side's clients.
The noisy run also fills every block it allocates with a byte of its own,
so a member read before it is written differs from the steady run.
Another saved send-troops rate on the other client is no case here: a
twin plays one client's orders, where the rate reaches every client as the
relayed order of its side. The two-client relay test
(BattleRelayTest.TwoClientsKeepStepOverAWholeBattle) runs its clients at
50 and 80 and compares their hashes step by step.
The -O0 twin fills fresh locals with a pattern of bytes, the Release twin
with zeros, so a local read before it is written differs between them.
Each process runs with address-space randomisation on. One extra random
draw, a planted carried counter, a planted read of fresh memory and one of
an unwritten local must each change the hashes (the check can fail). On
a mismatch, both runs write the logic state of the first differing step
as text to a file and the difference is printed. When a twin process
dies, its standard error is printed.

--ends adds the battles that end (battle_twin_end, on the tables, map and
mode script of the resource folder DIR): an arena battle that its script
plays to a side holding the city its map's record names to hold, and a
match the count-down's time-over ends (as the battle's replay reports), each
at -O0 against Release, in a steady process against one with a shuffled
heap and a seeded C generator, without against with the logic's trace
lines, as the north's client against as the south's, and after the other
battle in one process against a fresh process (at both levels), and
as either side's client at both levels; each must end as it should, with
the same outcome on every client, the cities to hold planted to carry from
one battle to the next must change the hashes, and a time-over's winner
planted relative to the local side must change the outcome.

--runner runs the server's battle runner (over the resource folder DIR) on
the inputs the local server kept for three recorded battles (FOLDER/<name>
.replay, RUNNER_INPUTS: a story win, a story's time-over and the mystery
vault won with its awards), each in a steady process and then in one whose
heap is filled with the noise's byte: the two must end alike, as the input's
battle ended when it was kept. --golden pins the digests of the
steady runs' hashes and the runner's outcomes: a change of them fails the check until it is
recorded again, for a change of the logic that is meant, by
VELA_UPDATE_GOLDEN=1 ctest -R battle_twin_check (as the relay's golden
stream is)."""
import argparse
import ctypes
import difflib
import functools
import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

HASH_LINE = re.compile(r"^\d+ [0-9a-f]{16}$")
ADDR_NO_RANDOMIZE = 0x0040000
QUERY_PERSONALITY = 0xFFFFFFFF


def randomised_layout():
    """Clears the no-randomisation flag a parent (a debugger, setarch -R)
    may have left on the process, in the child before it runs the twin."""
    libc = ctypes.CDLL(None, use_errno=True)
    persona = libc.personality(QUERY_PERSONALITY)
    if persona & ADDR_NO_RANDOMIZE:
        libc.personality(persona & ~ADDR_NO_RANDOMIZE)


def fill_byte(args):
    """The byte the noisy run fills fresh memory with, from its seed: never
    0, which fresh pages hold, nor 0xbe, the sanitizer's own fill."""
    seed = int(args[args.index("--noise") + 1])
    byte = 1 + seed % 254
    return 0x5a if byte == 0xbe else byte


def environment(args):
    """The noisy run fills every block it allocates with a byte of its own,
    so that a member left unwritten reads otherwise than in the steady run:
    glibc's MALLOC_PERTURB_, or the sanitizer's fill byte over whole blocks
    (it fills only their first 4 KiB with 0xbe by default). A shuffled heap
    only shows under the sanitizer when freed blocks are handed out again at
    once, not held back for a while."""
    env = dict(os.environ)
    if "--noise" in args:
        byte = fill_byte(args)
        env["MALLOC_PERTURB_"] = str(byte)
        noisy = f"quarantine_size_mb=0:malloc_fill_byte={byte}:max_malloc_fill_size={1 << 30}"
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), noisy]))
    return env


def run(binary, *args):
    return run_with_report(binary, *args)[0]


@functools.lru_cache(maxsize=None)
def run_with_report(binary, *args):
    """The hash lines, and the run's report lines on standard error by name
    ("personality", "address order", "pacing")."""
    done = subprocess.run([binary, *args], capture_output=True, text=True, env=environment(args),
                          preexec_fn=randomised_layout)
    if done.returncode != 0:
        # A sanitizer's or an assertion's report is on the child's standard error.
        how = f"signal {-done.returncode}" if done.returncode < 0 else f"status {done.returncode}"
        print(f"{' '.join([binary, *args])} ended with {how}; its standard error:")
        sys.stdout.write(done.stderr)
        sys.stdout.flush()
        raise SystemExit(1)
    # Log lines of the engine may stand between the hash lines.
    hashes = tuple(line for line in done.stdout.splitlines() if HASH_LINE.match(line))
    report = dict(line.split(": ", 1) for line in done.stderr.splitlines() if ": " in line)
    return hashes, report


def first_difference(a, b):
    for left, right in zip(a, b):
        if left != right:
            return int(left.split()[0])
    return None if len(a) == len(b) else min(len(a), len(b)) + 1


def local_side(args):
    return args[args.index("--local") + 1] if "--local" in args else "north"


def outcome_of(report):
    """(ended, winner team, frames, time over, stars) of an ending twin's outcome line."""
    numbers = [int(n) for n in re.findall(r"\d+", report.get("outcome", ""))]
    return tuple(numbers) if len(numbers) == 5 else (0, 0, 0, 0, 0)


def outcome_difference(left_report, right_report, same_side):
    """What differs between two ending runs' outcomes, or None. Every client
    names the same winner, end frame and way of ending; the stars are the
    local side's, so only one side's clients must count the same."""
    if "outcome" not in left_report and "outcome" not in right_report:
        return None
    left, right = outcome_of(left_report), outcome_of(right_report)
    if same_side and left != right or left[:4] != right[:4]:
        return f"{left_report.get('outcome')} / {right_report.get('outcome')}"
    return None


def compare(name, left, right, left_args, right_args):
    a, left_report = run_with_report(left, *left_args)
    b, right_report = run_with_report(right, *right_args)
    frame = first_difference(a, b)
    if frame is None:
        # One side's clients measure the same achievements; the other
        # side's client measures its own.
        same_side = local_side(left_args) == local_side(right_args)
        if same_side and left_report.get("achievements") != right_report.get("achievements"):
            print(f"{name}: {len(a)} steps agree, but the achievements differ: "
                  f"{left_report.get('achievements')} / {right_report.get('achievements')}")
            return False
        outcomes = outcome_difference(left_report, right_report, same_side)
        if outcomes:
            print(f"{name}: {len(a)} steps agree, but the outcomes differ: {outcomes}")
            return False
        print(f"{name}: {len(a)} steps agree" + (", and so do the outcomes" if "outcome" in left_report else ""))
        return True
    print(f"{name}: the state differs from step {frame} on")
    if frame > min(len(a), len(b)):
        # One battle ended where the other went on: there is no state of both to show.
        print(f"  the first run ran {len(a)} steps, the second {len(b)}")
        return False
    with tempfile.TemporaryDirectory() as folder:
        first, second = os.path.join(folder, "first.txt"), os.path.join(folder, "second.txt")
        run(left, *left_args, "--dump", str(frame), first)
        run(right, *right_args, "--dump", str(frame), second)
        with open(first) as a_file, open(second) as b_file:
            diff = difflib.unified_diff(a_file.readlines(), b_file.readlines(), "first", "second")
            sys.stdout.writelines(diff)
    return False


def proves_something(binary, plain, noisy):
    """Whether the second process really ran otherwise: frames that stalled
    and caught up, and units at addresses in another order, in processes
    whose address space was randomised; and whether the towers fired."""
    _, steady = run_with_report(binary, *plain)
    _, jittered = run_with_report(binary, *noisy)
    for report in (steady, jittered):
        flags = report.get("personality", "")
        if not re.fullmatch(r"[0-9a-fA-F]+", flags) or int(flags, 16) & ADDR_NO_RANDOMIZE:
            print(f"the twin ran without address-space randomisation (personality '{flags}')")
            return False
    pacing = [int(c) for c in re.findall(r"\d+", jittered.get("pacing", ""))]
    if len(pacing) != 3 or pacing[0] == 0 or pacing[2] == 0:
        print(f"the jittered run did not stall and catch up (counts {pacing}): it proves nothing")
        return False
    if steady.get("address order") == jittered.get("address order"):
        print("the shuffled heap left the units in the same address order: it proves nothing")
        return False
    flights = re.findall(r"\d+", steady.get("projectiles", ""))
    if not flights or int(flights[0]) == 0:
        print("no projectile flew in the twin battle: the towers' state went unchecked")
        return False
    measured = re.findall(r"\d+", steady.get("achievements", ""))
    if not measured or int(measured[0]) == 0:
        print("no achievement was measured in the twin battle: the achievements went unchecked")
        return False
    return True


def sees_the_generator(binary):
    steady = run(binary)
    extra = run(binary, "--extra-draw", "300")
    if steady[:300] != extra[:300]:
        print("an extra draw after step 300 changed earlier steps")
        return False
    if steady[300] == extra[300]:
        print("an extra random draw left the next hash unchanged: the hashes do not see the generator")
        return False
    return True


def sees_the_plants(binary, optimised, noisy):
    """The planted faults turn the comparisons red: a counter handed from
    one battle to the next, a block of fresh memory hashed unwritten, and a
    local hashed unwritten (the -O0 twin fills fresh locals with a pattern,
    the Release one with zeros)."""
    ok = True
    if run(binary, "--stack-read") == run(optimised, "--stack-read"):
        print("a read of an unwritten local left the -O0 and the Release twins' hashes alike")
        ok = False
    if run(binary, "--carry-state") == run(binary, "--carry-state", "--battles", "2"):
        print("a state carried into the second battle left its hashes unchanged")
        ok = False
    if run(binary, "--fresh-read") == run(binary, "--fresh-read", *noisy):
        print("a read of fresh memory left the noisy run's hashes unchanged")
        ok = False
    return ok


def end_runs(ends, resources, noisy_seed):
    """The battles that end: each at -O0 and Release, in a steady and a
    noisy process, with the logic's trace lines on, as either side's client
    and after another battle in the process, step by step; the
    arena battle ended by its keep's holder before the count-down, the
    match by the count-down's time-over, won by the defending side; the
    keep's holder's team must be the arena battle's winner. A time-over's
    winner planted relative to the local side must set the two sides'
    outcomes apart."""
    plain, optimised = ends
    ok = True
    for ending in ("keep", "time"):
        base = [resources, ending]
        for side in ("north", "south"):
            local = ["--local", side] if side == "south" else []
            ok = compare(f"{ending}: -O0 / Release, as the {side}'s client", plain, optimised, base + local,
                         base + local) and ok
        ok = compare(f"{ending}: steady / shuffled heap", plain, plain, base, base + ["--noise", noisy_seed]) and ok
        ok = compare(f"{ending}: without / with the trace lines", plain, plain, base, base + ["--trace"]) and ok
        ok = compare(f"{ending}: the north's client / the south's client", plain, plain, base,
                     base + ["--local", "south"]) and ok
        # The other ending first, so that what a battle leaves behind differs from a fresh process's.
        before = ["--after", "time" if ending == "keep" else "keep"]
        for binary in ends:
            ok = compare(f"{ending}: after another battle in one process / a fresh process", binary, binary,
                         base + before, base) and ok
        _, traced = run_with_report(plain, *base, "--trace")
        if not re.match(r"[1-9]", traced.get("trace", "")):
            print(f"{ending}: the trace lines were not written ({traced.get('trace')}): they went unchecked")
            ok = False
        _, report = run_with_report(plain, *base)
        ended, winner, _, time_over, _ = outcome_of(report)
        holder, _, holder_team = report.get("keep", "").partition(", team ")
        if ending == "keep" and not (ended and holder in ("north", "south") and not time_over and
                                     str(winner) == holder_team):
            print(f"the arena battle did not end by a side holding the keep, won by its team "
                  f"({report.get('outcome')}, keep {report.get('keep')})")
            ok = False
        if ending == "time" and not (ended and winner == 2 and time_over):
            print(f"the match did not end by the time-over for the defender ({report.get('outcome')})")
            ok = False
    # A time-over's winner named relative to the local side leaves the hashes alike: the outcome shows it.
    planted = [resources, "time", "--relative-winner"]
    if not outcome_difference(run_with_report(plain, *planted)[1],
                              run_with_report(plain, *planted, "--local", "south")[1], False):
        print("a time-over won by the side opposite the local one left the two sides' outcomes alike")
        ok = False
    # What a battle leaves behind shows: the arena battle's cities to hold kept for the match turn it red
    # (kept the other way, the arena battle would run to the bound of frames).
    if run(plain, resources, "time", "--carry-targets") == run(plain, resources, "time", "--carry-targets",
                                                                   "--after", "keep"):
        print("cities to hold carried from one battle to the next left the hashes unchanged")
        ok = False
    return ok


# The server's runner on inputs the local server kept (tests/tools/battles/<name>.replay), by name: what each must
# end as, the patterns its outcome's lines match.
RUNNER_INPUTS = {
    "story_won": ("a win of section 1-1 with its stars", {"ended": "1", "winner_team": "1", "stars": "[1-3]"}),
    "story_idle": ("the count-down's time-over on 1-1, lost", {"ended": "1", "winner_team": "2", "stars": "0"}),
    "mystery_awards_won": ("the mystery vault won with both its awards",
                           {"ended": "1", "winner_team": "1", "mystery_awards": r"\d+,\d+"}),
}


def runner_outcome(runner, resources, path, noise=None):
    """The runner's outcome lines for the kept input at path, in a process of its own (one replay a process, as
    the server runs it); with noise, every block it allocates filled with that byte."""
    env = dict(os.environ)
    if noise is not None:
        env["MALLOC_PERTURB_"] = str(noise)
    command = [runner, "--res", resources, "--input", path]
    done = subprocess.run(command, capture_output=True, text=True, env=env, preexec_fn=randomised_layout)
    if done.returncode != 0:
        print(f"{' '.join(command)} ended with status {done.returncode}; its standard error:")
        sys.stdout.write(done.stderr[-4000:])
        return None
    return done.stdout.splitlines()


def runner_runs(runner, resources, folder, noise):
    """The runner on each kept input, in a steady process and then in a noisy one: the two outcomes must be
    one, and end as the input's battle ended when it was kept. Whether they did, and the digests of the steady
    outcomes by input (of those that ran), which are pinned."""
    ok, outcomes = True, {}
    for name, (what, expected) in RUNNER_INPUTS.items():
        path = os.path.join(folder, name + ".replay")
        steady, noisy = runner_outcome(runner, resources, path), runner_outcome(runner, resources, path, noise)
        if steady is None or noisy is None:
            ok = False
            continue
        outcomes[f"runner {name}"] = digest(steady)
        if steady != noisy:
            print(f"runner {name}: a fresh heap / a heap filled with {noise}: the outcomes differ: "
                  f"{' '.join(steady)} / {' '.join(noisy)}")
            ok = False
            continue
        lines = dict(line.partition(" ")[::2] for line in steady)
        wrong = {key: pattern for key, pattern in expected.items() if not re.fullmatch(pattern, lines.get(key, ""))}
        if wrong:
            print(f"runner {name}: not {what} ({' '.join(steady)}; expected {wrong})")
            ok = False
            continue
        print(f"runner {name}: {what} at frame {lines.get('frames')}, digest {lines.get('digest')}, "
              "in a steady and a noisy process alike")
    return ok, outcomes


def digest(lines):
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def pinned_digests(golden, runs, outcomes):
    """The digests of the runs' hashes and of the runner's outcomes against the golden file's, which
    VELA_UPDATE_GOLDEN=1 writes again (an intended change of the logic)."""
    found = {name: digest(run(binary, *args)) for name, (binary, args) in runs.items()}
    found.update(outcomes)
    if os.environ.get("VELA_UPDATE_GOLDEN"):
        with open(golden, "w") as f:
            f.writelines(f"{name} {value}\n" for name, value in sorted(found.items()))
        print(f"recorded the twins' digests in {golden}")
        return True
    try:
        with open(golden) as f:
            pinned = dict(line.rsplit(None, 1) for line in f if line.strip())
    except OSError:
        pinned = {}
    changed = sorted(name for name in found if pinned.get(name) != found[name])
    for name in changed:
        print(f"{name}: the digest {found[name]} is not the pinned {pinned.get(name, '(none)')}")
    if changed:
        print("a change of the logic that is meant records them again: "
              "VELA_UPDATE_GOLDEN=1 ctest -R battle_twin_check")
        return False
    print(f"{len(found)} digests of the twins' hashes are the pinned ones")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("plain")
    parser.add_argument("optimised")
    parser.add_argument("--ends", nargs=2, metavar=("END_O0", "END_RELEASE"))
    parser.add_argument("--resources")
    parser.add_argument("--golden")
    parser.add_argument("--runner")
    parser.add_argument("--replays")
    arguments = parser.parse_args()
    plain, optimised = arguments.plain, arguments.optimised
    with open("/proc/sys/kernel/randomize_va_space") as setting:
        if setting.read().strip() == "0":
            print("note: the kernel places every process alike (randomize_va_space is 0); the shuffled heap remains")
    # Seeds of the second process's noise differ from run to run: printed so
    # that a failure can be run again by hand (battle_twin --noise SEED).
    seed = str(random.randrange(1, 1 << 31))
    print(f"noise seed {seed}")
    noisy = ("--jitter", "--noise", seed)
    if not proves_something(plain, (), noisy):
        sys.exit(1)
    ok = compare("one build, two processes (steady, fresh heap / jittered, shuffled heap)", plain, plain, [],
                 list(noisy))
    ok = compare("-O0 / Release with fused multiply-add", plain, optimised, [], []) and ok
    ok = compare("the north's client / the south's client", plain, plain, [], ["--local", "south"]) and ok
    for binary in (plain, optimised):
        ok = compare("a second battle in one process / a fresh process", binary, binary, ["--battles", "2"],
                     []) and ok
    ok = sees_the_generator(plain) and ok
    ok = sees_the_plants(plain, optimised, noisy) and ok
    if arguments.ends:
        ok = end_runs(arguments.ends, arguments.resources, seed) and ok
    outcomes = {}
    if arguments.runner:
        ran, outcomes = runner_runs(arguments.runner, arguments.resources, arguments.replays,
                                    fill_byte(["--noise", seed]))
        ok = ran and ok
    if arguments.golden:
        runs = {"twin": (plain, ())}
        if arguments.ends:
            runs.update({f"end {e}": (arguments.ends[0], (arguments.resources, e)) for e in ("keep", "time")})
        ok = pinned_digests(arguments.golden, runs, outcomes) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
