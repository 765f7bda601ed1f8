#!/usr/bin/env python3
"""Runs the twin battle world in separate processes and compares the
per-step state hashes: steady against jittered display frames (which must
have stalled and caught up), the build's own optimisation against -O2 with
fused multiply-add where the processor has it. One extra random draw must
change the hashes (the check can fail). On a mismatch, both runs write the
logic state of the first differing step as text to a file and the
difference is printed."""
import difflib
import functools
import os
import re
import subprocess
import sys
import tempfile

HASH_LINE = re.compile(r"^\d+ [0-9a-f]{16}$")


def run(binary, *args):
    return run_with_pacing(binary, *args)[0]


@functools.lru_cache(maxsize=None)
def run_with_pacing(binary, *args):
    """The hash lines, and the run's pacing counts (stalls, frames without a
    step, frames of several steps) from its last standard-error line."""
    done = subprocess.run([binary, *args], check=True, capture_output=True, text=True)
    counts = re.findall(r"\d+", done.stderr.strip().splitlines()[-1]) if done.stderr.strip() else []
    # Log lines of the engine may stand between the hash lines.
    hashes = tuple(line for line in done.stdout.splitlines() if HASH_LINE.match(line))
    return hashes, [int(c) for c in counts]


def first_difference(a, b):
    for left, right in zip(a, b):
        if left != right:
            return int(left.split()[0])
    return None if len(a) == len(b) else min(len(a), len(b)) + 1


def compare(name, left, right, left_args, right_args):
    a = run(left, *left_args)
    b = run(right, *right_args)
    frame = first_difference(a, b)
    if frame is None:
        print(f"{name}: {len(a)} steps agree")
        return True
    print(f"{name}: the state differs from step {frame} on")
    with tempfile.TemporaryDirectory() as folder:
        first, second = os.path.join(folder, "first.txt"), os.path.join(folder, "second.txt")
        run(left, *left_args, "--dump", str(frame), first)
        run(right, *right_args, "--dump", str(frame), second)
        with open(first) as a_file, open(second) as b_file:
            diff = difflib.unified_diff(a_file.readlines(), b_file.readlines(), "first", "second")
            sys.stdout.writelines(diff)
    return False


def main():
    own, optimised = sys.argv[1], sys.argv[2]
    # A steady run has frames without a step too (30 frames a second over
    # 24 steps): stalls and catch-ups are what show the jitter.
    _, pacing = run_with_pacing(own, "--jitter")
    if len(pacing) != 3 or pacing[0] == 0 or pacing[2] == 0:
        print(f"the jittered run did not stall and catch up (counts {pacing}): it proves nothing")
        sys.exit(1)
    ok = compare("steady / jittered", own, own, [], ["--jitter"])
    ok = compare("own build / -O2", own, optimised, [], ["--jitter"]) and ok
    steady = run(own)
    extra = run(own, "--extra-draw", "300")
    if steady[:300] != extra[:300]:
        print("an extra draw after step 300 changed earlier steps")
        ok = False
    elif steady[300] == extra[300]:
        print("an extra random draw left the next hash unchanged: the hashes do not see the generator")
        ok = False
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
