#!/usr/bin/env python3
"""Launcher of the compiles that write a precompiled header.

    pch_launcher.py COMPILER ARGS...

The build's compile launcher (cmake/compile_launcher.sh.in) hands it these.
Runs the compile itself, never through the compile cache: a precompiled
header holds the times and sizes of the files it was made from, which the
compiler checks as the batches load it, so one the cache handed back from
another build of the same text was refused ("redefinition of class",
"modified since the precompiled header was built") until compiled again;
and it is made again only when a header it holds changed, when the cache
misses anyway. After a compile that writes a precompiled header (-o X.pch
or X.gch) it writes X.pch.sum beside it: a digest of the compile's
arguments and of the text of every file the header was made from, with the
checkout's folder (CCACHE_BASEDIR) left out. The cache hashes that digest
in place of the precompiled header (CCACHE_PCH_EXTSUM), whose bytes name
the folders it was built from: a clone elsewhere then hits what an earlier
build compiled from the same headers, while its own precompiled header,
made here, names its own files.
"""
import hashlib
import os
import subprocess
import sys


def argument(args, flag):
    """The value after flag in args, or None."""
    if flag in args[:-1]:
        return args[args.index(flag) + 1]
    return None


def dependencies(depfile):
    """The files a make-style dependency file lists after its target."""
    with open(depfile, encoding="utf-8", errors="replace") as handle:
        text = handle.read().replace("\\\n", " ")
    _, _, listed = text.partition(": ")
    return sorted(set(listed.split()))


def digest(args, depfile, root):
    """A digest of args and of the listed files' text, the checkout's folder left out."""
    relative = (lambda text: text.replace(root, ".")) if root else (lambda text: text)
    summary = hashlib.sha256()
    for arg in args:
        summary.update(relative(arg).encode() + b"\0")
    for path in dependencies(depfile):
        summary.update(relative(os.path.abspath(path)).encode() + b"\0")
        with open(path, "rb") as handle:
            summary.update(hashlib.sha256(handle.read()).digest())
    return summary.hexdigest()


def main(argv):
    if len(argv) < 2:
        print("usage: pch_launcher.py COMPILER ARGS...", file=sys.stderr)
        return 2
    result = subprocess.call(argv[1:])
    output = argument(argv, "-o")
    depfile = argument(argv, "-MF")
    if result == 0 and output and depfile and output.endswith((".pch", ".gch")):
        root = os.environ.get("CCACHE_BASEDIR", "").rstrip("/")
        with open(output + ".sum", "w", encoding="utf-8") as handle:
            handle.write(digest(argv[1:], depfile, root) + "\n")
    return result


if __name__ == "__main__":
    sys.exit(main(sys.argv))
