#!/usr/bin/python3
"""Whole-process cost of `morvelt-cli chart` against `swetest` for the same moment, the same 20
bodies and the same houses, run interleaved so both see the same machine load. CPU time (user +
system) of the child processes, as the wall clock also counts other processes on a busy machine.
Goal: morvelt-cli chart <= 2 x swetest.

Usage: bench/cli_vs_swetest.py [BUILD_DIR] [RUNS]
"""

import os
import resource
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
cli = [os.path.join(build, "bin", "morvelt-cli"), "chart", "--date", "1985-07-14", "--time",
       "14:00", "--tz", "-3", "--lat", "-34.6037", "--lon", "-58.3816", "--houses", "0"]
# Bodies 0-9, mean and true node, mean and osculating apogee, Chiron, Pholus and the four main
# asteroids (the 21 the chart computes, the Earth aside), Placidus houses.
swetest = ["swetest", "-edir/usr/share/libswe/ephe", "-b14.7.1985", "-ut17:00",
           "-p0123456789mtABDEFGHI", "-house-58.3816,-34.6037,P", "-fPlbsad", "-head"]


def cpu_of(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    cpu_of(cli)  # page cache warm for both
    cpu_of(swetest)
    total_cli = 0.0
    total_swe = 0.0
    for _ in range(runs):
        total_cli += cpu_of(cli)
        total_swe += cpu_of(swetest)
    print(f"morvelt-cli chart: {1000 * total_cli / runs:.2f} ms CPU per run ({runs} runs)")
    print(f"swetest          : {1000 * total_swe / runs:.2f} ms CPU per run")
    print(f"morvelt-cli chart / swetest = {total_cli / total_swe:.2f} (goal <= 2)")


main()
