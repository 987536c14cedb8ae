#!/usr/bin/env python3
"""Times two commands as whole processes, alternately, and prints their medians.

usage: pair_run.py [--rounds N] [--warmup N] -- COMMAND_A... -- COMMAND_B...

Both run on the CPUs this process may use (start it under taskset to fix them), one after
the other in every round, A first in even rounds and B first in odd ones, after the warm-up
rounds, so that a change of the machine's load falls on both alike. Output goes to
/dev/null; a command that fails stops the run.
"""
import argparse
import statistics
import subprocess
import sys
import time


def run_once(command):
    begin = time.perf_counter_ns()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter_ns() - begin
    # itinerix-tool check exits 2 for a travel it could read only in part; that still timed an open.
    if result.returncode not in (0, 2):
        sys.exit(f"{' '.join(command)} exited with {result.returncode}")
    return elapsed / 1e6


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=21)
    parser.add_argument("--warmup", type=int, default=3)
    parser.add_argument("commands", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    words = args.commands
    if words[:1] == ["--"]:
        words = words[1:]
    if "--" not in words:
        sys.exit(__doc__)
    split = words.index("--")
    pair = (words[:split], words[split + 1:])
    if not pair[0] or not pair[1]:
        sys.exit(__doc__)
    times = ([], [])
    for round_number in range(args.warmup + args.rounds):
        order = (0, 1) if round_number % 2 == 0 else (1, 0)
        for which in order:
            elapsed = run_once(pair[which])
            if round_number >= args.warmup:
                times[which].append(elapsed)
    medians = [statistics.median(t) for t in times]
    for which in (0, 1):
        print(f"{medians[which]:9.2f} ms  median of {args.rounds}  {' '.join(pair[which])}")
    print(f"ratio A/B {medians[0] / medians[1]:.3f}")


if __name__ == "__main__":
    main()
