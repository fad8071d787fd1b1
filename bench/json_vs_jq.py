#!/usr/bin/env python3
"""Whole-command throughput of `vantrel check` against `jq empty` on the same JSON documents.

Documents of 10 MB and 50 MB are generated twice over: many short lines (one small value a line)
and long lines (records of about 64 KB a line). Each command reads each document RUNS times;
the median wall time gives the MB/s printed, and the median processor time (user + system) is
printed beside it. Both commands run whole, start-up included.

    bench/json_vs_jq.py [--vantrel build/bin/vantrel] [--runs 3] [--sizes 10,50]

jq is Debian's (`apt-get install jq`); it is needed only here, so the set-up script leaves it out.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def short_lines(size):
    parts = ["[\n"]
    n = 0
    total = 2
    while total < size:
        line = '{"i":%d},\n' % n if n % 3 else "%d,\n" % n
        parts.append(line)
        total += len(line)
        n += 1
    parts.append("0]\n")
    return "".join(parts)


def long_lines(size):
    record = '{"id": %d, "name": "item \\u00e9 %d", "tags": ["a", "b"], "value": -12.5e3, "ok": true, "more": {"x": null, "y": [0, 1.25, false]}}'
    parts = ["["]
    total = 1
    n = 0
    while total < size:
        line = ", ".join(record % (n + k, n + k) for k in range(500)) + ",\n"
        parts.append(line)
        total += len(line)
        n += 500
    parts.append("0]\n")
    return "".join(parts)


def median_seconds(command, runs, env):
    """Median wall and processor (user + system) seconds: on a shared machine the wall time
    stretches with the load while the processor time barely does."""
    times, cpu = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        times.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        if done.returncode not in (0, 1):
            sys.exit("%s failed (%d): %s" % (command[0], done.returncode, done.stderr.decode(errors="replace")))
    return statistics.median(times), statistics.median(cpu)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin", "vantrel"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--sizes", default="10,50", help="megabytes, comma-separated")
    args = parser.parse_args()
    jq = shutil.which("jq")
    if not jq:
        sys.exit("jq not found: apt-get install jq")
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VANTREL_HOME=os.path.join(folder, "home"), LANG="en_US.UTF-8", TZ="UTC")
        print("%-12s %8s %12s %12s %8s %14s %14s" % ("document", "MB", "vantrel MB/s", "jq MB/s", "ratio",
                                                     "vantrel cpu", "jq cpu"))
        for megabytes in (float(s) for s in args.sizes.split(",")):
            for name, make in (("short lines", short_lines), ("long lines", long_lines)):
                path = os.path.join(folder, "doc.json")
                with open(path, "w") as out:
                    out.write(make(int(megabytes * 1024 * 1024)))
                size = os.path.getsize(path) / (1024 * 1024)
                ours, our_cpu = median_seconds([args.vantrel, "check", path], args.runs, env)
                theirs, their_cpu = median_seconds([jq, "empty", path], args.runs, env)
                print("%-12s %8.1f %12.1f %12.1f %8.2f %12.1f s %12.1f s"
                      % (name, size, size / ours, size / theirs, theirs / ours, our_cpu, their_cpu))


if __name__ == "__main__":
    main()
