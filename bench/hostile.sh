#!/usr/bin/env bash
# Hostile documents: inputs made to cost more than their size (character references with no end or
# no known name, errors far past the limit, unused code points, a flood of unique words, a long
# script body). Each runs at n, 2n, 4n and 8n through `vantrel check`; the table gives the wall
# time, the processor time, the peak memory and how much the last two grew per doubling (the
# processor time, since the wall time of a shared machine stretches with its load). Linear work
# grows about 2x; more shows a cost that outruns the document. Run by hand, never in CI.
#
#   bench/hostile.sh [--vantrel build/bin/vantrel] [--kinds amp-lines,...] [--scale 1]
#
# --scale multiplies every n; under the sanitizer build try --vantrel build-asan/bin/vantrel.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 - "$here" "$@" <<'PYTHON'
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

here = sys.argv[1]


def amp_lines(n):
    return "<!DOCTYPE html>\n<html><head><title>t</title></head><body><p>\n" + "AT&T\n" * n + "</p></body></html>\n"


def amp_run(n):
    return "<p>" + "a&b" * n + "\n"


def amp_no_semicolon(n):
    return "<p>" + "&amp x" * n + "\n"


def attribute_references(n):
    return '<p title="' + "&zz x" * n + '">x</p>\n'


def unknown_references(n):
    return "<!DOCTYPE html>\n<title>t</title>\n<p>" + "&zz;" * n + "</p>\n"


def nul_units(n):
    return "<!DOCTYPE html>\n<title>t</title>\n" + "a\0" * n


def stray_markup(n):
    return "x<!" * n


def unique_words(n):
    rng = random.Random(n)
    words = set()
    while len(words) < n:
        words.add("".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(7)))
    return "<!DOCTYPE html><html><head><title>t</title></head><body><p>" + " ".join(sorted(words)) + "</p></body></html>\n"


def script_body(n):
    return "<!DOCTYPE html><html><head><title>t</title><script>\n" + "var x = 1;\n" * n + "</script></head><body></body></html>\n"


# name, what n counts, n, builder
KINDS = [
    ("amp-lines", "lines of AT&T", 12500, amp_lines),
    ("amp-run", "a&b on one line", 20000, amp_run),
    ("amp-no-semicolon", "&amp x on one line", 12500, amp_no_semicolon),
    ("attribute-references", "&zz x in one value", 12500, attribute_references),
    ("unknown-references", "&zz; in one paragraph", 12500, unknown_references),
    ("nul-units", "a\\0 on one line", 655360, nul_units),
    ("stray-markup", "x<! in a row", 12500, stray_markup),
    ("unique-words", "unique words", 50000, unique_words),
    ("script-body", "script lines", 14550, script_body),
]


def run(vantrel, path, env):
    """Wall seconds, processor seconds and peak resident megabytes of one check."""
    start = time.perf_counter()
    process = subprocess.Popen([vantrel, "check", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"hostile.sh: vantrel ended with {code} on {path}")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vantrel", default=os.path.join(here, "..", "build", "bin", "vantrel"))
    parser.add_argument("--kinds", default=",".join(k[0] for k in KINDS))
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args(sys.argv[2:])
    wanted = args.kinds.split(",")
    unknown = set(wanted) - {k[0] for k in KINDS}
    if unknown:
        sys.exit(f"hostile.sh: no kind {', '.join(sorted(unknown))}")
    if not os.access(args.vantrel, os.X_OK):
        sys.exit(f"hostile.sh: no vantrel at {args.vantrel} (build first)")
    print(f"# hostile documents, {args.vantrel}; growth is the value over the one at half the size")
    print(f"{'kind':<22} {'n':>9} {'size':>9} {'wall':>8} {'cpu':>8} {'growth':>7} {'peak':>8} {'growth':>7}  largest growth")
    with tempfile.TemporaryDirectory(prefix="vtl-hostile-") as work:
        env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
        for name, what, base, build in KINDS:
            if name not in wanted:
                continue
            previous = None
            worst = (0.0, 0.0)
            for step in (1, 2, 4, 8):
                n = max(1, int(base * args.scale * step))
                path = os.path.join(work, f"{name}-{n}.html")
                with open(path, "w", encoding="utf-8", newline="\n") as out:
                    out.write(build(n))
                size = os.path.getsize(path)
                seconds, cpu, peak = run(args.vantrel, path, env)
                os.unlink(path)
                if previous:
                    growth = (cpu / previous[0], peak / previous[1])
                    worst = (max(worst[0], growth[0]), max(worst[1], growth[1]))
                    grown = (f"{growth[0]:6.2f}x", f"{growth[1]:6.2f}x")
                else:
                    grown = ("", "")
                previous = (max(cpu, 0.001), peak)
                print(f"{name:<22} {n:>9} {size / 1024:>7.0f}KB {seconds:>7.2f}s {cpu:>7.2f}s {grown[0]:>7} "
                      f"{peak:>6.0f}MB {grown[1]:>7}" +
                      (f"  cpu {worst[0]:.2f}x, memory {worst[1]:.2f}x (n: {what})" if step == 8 else ""), flush=True)


main()
PYTHON
