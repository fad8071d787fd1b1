#!/usr/bin/env python3
"""Start-up of the command-line host: the median wall time of RUNS runs of `vantrel check` on a
one-line document, which is almost all loading the default configuration. The target is 50 ms.

    bench/startup.py [--vantrel build/bin/vantrel] [--runs 20]
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin", "vantrel"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VANTREL_HOME=os.path.join(folder, "home"), LANG="en_US.UTF-8", TZ="UTC")
        path = os.path.join(folder, "one.json")
        with open(path, "w") as out:
            out.write('{"a": 1}\n')
        command = [args.vantrel, "check", path]
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)  # warm the caches
        times, cpu = [], []
        for _ in range(args.runs):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
            times.append((time.perf_counter() - start) * 1000)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
            if done.returncode not in (0, 1):
                sys.exit("vantrel failed (%d): %s" % (done.returncode, done.stderr.decode(errors="replace")))
        median = statistics.median(times)
        print("start-up: median %.1f ms (min %.1f, max %.1f) over %d runs; target under 50 ms"
              % (median, min(times), max(times), len(times)))
        # On a shared machine the wall time stretches with the load; the processor time much less.
        print("processor time (user + system): median %.1f ms" % statistics.median(cpu))


if __name__ == "__main__":
    main()
