#!/usr/bin/env python3
"""Times Vantrel and the other HTML checkers on the same files in one run (bench/html.sh sets it up).

  corpus:    pages of Debian manuals; files/s, MB/s and the ratio of each checker to Vantrel
  generated: documents of --sizes MB; MB/s, peak memory, ratio to Vantrel; 50 MB against 10 MB
  start-up:  `vantrel check` on a one-line file (bench/startup.py)

Every figure is the median of --runs runs after one warm-up run that is not counted; a checker whose
run takes longer than --slow seconds gets --slow-runs runs, its warm-up counted (the table says how many).
--save-messages DIR / --compare-messages DIR only run Vantrel on the corpus, the generated documents
of --sizes (default 1 and 10 MB here) and the doc_html fuzz corpus (as text/html) and keep or compare
its messages (the check that every change to the engine must pass).
"""
import argparse
import difflib
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


class Outcome:
    def __init__(self):
        self.wall, self.cpu, self.peak_kb = [], [], []
        self.failure = None

    def median(self, values):
        return statistics.median(values) if values else float("nan")


def run_once(command, env, accept, timeout, cwd=None):
    """One run: wall seconds, processor seconds and peak resident kilobytes of the command (the
    largest of it and the children it waited for), or a failure text."""
    # The error stream goes to a file: a pipe nobody reads while waiting would stall the checker.
    errors = tempfile.TemporaryFile()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=errors, env=env, cwd=cwd, start_new_session=True)
    deadline = start + timeout
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.perf_counter() > deadline:
            os.killpg(process.pid, 9)
            os.wait4(process.pid, 0)
            errors.close()
            return None, f"over {timeout:.0f} s"
        time.sleep(0.002)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    process.returncode = code
    errors.seek(max(0, errors.seek(0, 2) - 2000))
    error = errors.read().decode(errors="replace")
    errors.close()
    if code < 0:
        return None, f"stopped by signal {-code}"
    if code not in accept:
        return None, f"exit {code}: {error.strip().splitlines()[-1][:120] if error.strip() else ''}"
    return (wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss), None


def measure(name, command, args, accept=(0, 1), vantrel=False, cwd=None):
    """Warm-up, then the timed runs; Vantrel gets a fresh home folder for every run."""
    outcome = Outcome()
    runs = args.runs
    done = 0
    warm = True
    while done < runs:
        with tempfile.TemporaryDirectory(prefix="vtl-home-") as home:
            env = dict(os.environ, LANG="C.UTF-8", TZ="UTC")
            if vantrel:
                env["VANTREL_HOME"] = home
            figures, failure = run_once(command, env, accept, args.timeout, cwd)
        if failure:
            outcome.failure = failure
            print(f"  {name}: {failure}", file=sys.stderr)
            return outcome
        if warm:
            warm = False
            if figures[0] <= args.slow:
                continue
            # A run this long gains nothing from a warm-up: it counts, and fewer follow.
            runs = min(runs, args.slow_runs)
        outcome.wall.append(figures[0])
        outcome.cpu.append(figures[1])
        outcome.peak_kb.append(figures[2])
        done += 1
    print(f"  {name}: median {statistics.median(outcome.wall):.2f} s over {done} runs", file=sys.stderr)
    return outcome


def xargs_each(list_file, *command):
    # One process per file, as the checker is used from an editor or a make rule.
    return ["xargs", "-a", list_file, "-d", "\n", "-n", "1", *command]


def checkers(args, work):
    """(label, mode, command for a list of files, accepted exit codes, is Vantrel, one per file)."""
    vnu = os.path.join(args.tools, "node_modules", "vnu-jar", "build", "dist", "vnu.jar")
    hv = os.path.join(args.tools, "node_modules", ".bin", "html-validate")
    hv_config = os.path.join(work, "html-validate.json")
    with open(hv_config, "w") as out:
        out.write('{"extends": ["html-validate:standard"]}\n')
    table = [
        ("vantrel", "one process", lambda files, lst: [args.vantrel, "check", *files], (0, 1), True, False),
        ("vantrel", "per file", lambda files, lst: xargs_each(lst, args.vantrel, "check"), (0, 123), True, True),
        ("vnu", "one process", lambda files, lst: ["java", "-Xss16m", "-jar", vnu, "--format", "gnu", *files],
         (0, 1), False, False),
        ("html-validate", "one process", lambda files, lst: [hv, "--config", hv_config, *files], (0, 1), False, False),
        ("tidy", "per file", lambda files, lst: xargs_each(lst, "tidy", "-q", "-e"), (0, 123), False, True),
    ]
    return [c for c in table if c[0] in args.checkers]


def read_pages(args):
    with open(os.path.join(args.corpus, "pages.txt"), encoding="utf-8") as listing:
        pages = [line.rstrip("\n") for line in listing if line.strip()]
    if args.sample and args.sample < len(pages):
        # Every k-th page, so a sample still draws on every package.
        step = len(pages) / args.sample
        pages = [pages[int(i * step)] for i in range(args.sample)]
    return pages


def row(cells, widths):
    return "  ".join(str(c).ljust(w) if i < 2 else str(c).rjust(w) for i, (c, w) in enumerate(zip(cells, widths)))


def print_table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    print(row(header, widths))
    print(row(["-" * w for w in widths], widths))
    for r in rows:
        print(row(r, widths))


def bench_corpus(args, work):
    pages = read_pages(args)
    size_mb = sum(os.path.getsize(p) for p in pages) / 1e6
    list_file = os.path.join(work, "corpus.txt")
    with open(list_file, "w", encoding="utf-8") as out:
        out.write("\n".join(pages) + "\n")
    print(f"\n## Debian corpus: {len(pages)} pages, {size_mb:.1f} MB ({args.corpus})", flush=True)
    results = []
    for label, mode, make, accept, is_vantrel, _ in checkers(args, work):
        print(f"corpus: {label} ({mode})", file=sys.stderr)
        results.append((label, mode, measure(f"{label} {mode}", make(pages, list_file), args, accept, is_vantrel)))
    base = results[0][2] if results and results[0][0] == "vantrel" and not results[0][2].failure else None
    rows = []
    for label, mode, o in results:
        if o.failure:
            rows.append([label, mode, 0, o.failure, "", "", "", "", "", ""])
            continue
        wall, cpu = o.median(o.wall), o.median(o.cpu)
        ratio = f"{wall / base.median(base.wall):.2f}" if base else "-"
        rows.append([label, mode, len(o.wall), f"{wall:.2f}", f"{min(o.wall):.2f}-{max(o.wall):.2f}", f"{cpu:.2f}",
                     f"{len(pages) / wall:.1f}", f"{size_mb / wall:.2f}", f"{1000 * wall / len(pages):.2f}", ratio])
    print_table(["checker", "mode", "runs", "median s", "min-max s", "cpu s", "files/s", "MB/s", "ms/file",
                 "time / vantrel"], rows)


def bench_generated(args, work):
    print(f"\n## Generated documents (bench/gen_html.py)", flush=True)
    rows, vantrel_time, vantrel_peak = [], {}, {}
    for size in args.sizes:
        path = os.path.join(args.generated, f"generated-{size:g}mb.html")
        if not os.path.exists(path):
            subprocess.run([sys.executable, os.path.join(HERE, "gen_html.py"), f"{size:g}", path], check=True)
        mb = os.path.getsize(path) / 1e6
        base = None
        for label, mode, make, accept, is_vantrel, per_file in checkers(args, work):
            if per_file and is_vantrel:
                continue  # one file: the same as one process
            command = ["tidy", "-q", "-e", path] if per_file else make([path], None)
            accept = (0, 1, 2) if label == "tidy" else accept
            print(f"generated {size:g} MB: {label}", file=sys.stderr)
            o = measure(f"{label} {size:g} MB", command, args, accept, is_vantrel)
            if o.failure:
                rows.append([f"{size:g} MB", label, 0, o.failure, "", "", "", "", ""])
                continue
            wall, peak = o.median(o.wall), max(o.peak_kb) / 1024
            if is_vantrel:
                base, vantrel_time[size], vantrel_peak[size] = wall, wall, peak
            rows.append([f"{size:g} MB", label, len(o.wall), f"{wall:.2f}", f"{o.median(o.cpu):.2f}", f"{mb / wall:.2f}",
                         f"{peak:.0f}", f"{peak / (mb * 1e6 / 1048576):.1f}", f"{wall / base:.2f}" if base else "-"])
    print_table(["document", "checker", "runs", "median s", "cpu s", "MB/s", "peak MiB", "peak / size",
                 "time / vantrel"], rows)
    if 10 in vantrel_time and 50 in vantrel_time:
        print(f"vantrel: 50 MB takes {vantrel_time[50] / vantrel_time[10]:.2f} times the 10 MB time "
              f"(linear: 5; bound 6); peak on 50 MB {vantrel_peak[50]:.0f} MiB = "
              f"{vantrel_peak[50] * 1048576 / os.path.getsize(os.path.join(args.generated, 'generated-50mb.html')):.1f}"
              f" times the document (bound 6)")


def vantrel_messages(args, pages, cwd, options=()):
    """Vantrel's messages for the pages, named relative to cwd, sorted: stable text."""
    with tempfile.TemporaryDirectory(prefix="vtl-home-") as home:
        env = dict(os.environ, VANTREL_HOME=home, LANG="C.UTF-8", TZ="UTC")
        done = subprocess.run([args.vantrel, "check", *options, *pages], capture_output=True, env=env, cwd=cwd)
    if done.returncode not in (0, 1):
        sys.exit(f"html.sh: vantrel failed ({done.returncode}): {done.stderr.decode(errors='replace')[-400:]}")
    text = (done.stdout + done.stderr).decode("utf-8", errors="replace")
    return sorted(text.splitlines())


def save_or_compare(args):
    folder = args.save_messages or args.compare_messages
    listed = os.path.join(folder, "pages.txt")
    if args.compare_messages and os.path.exists(listed):
        # The pages of the saved run, whatever --sample says now.
        with open(listed, encoding="utf-8") as listing:
            relative = [line.rstrip("\n") for line in listing if line.strip()]
    else:
        relative = [os.path.relpath(os.path.realpath(p), os.path.realpath(args.corpus)) for p in read_pages(args)]
    # Relative names, read from the corpus folder: the text does not depend on where the corpus is.
    lines = vantrel_messages(args, relative, args.corpus)
    # The large generated pages and the fuzz corpus, each group in a process of its own.
    generated = []
    for size in args.sizes:
        name = f"generated-{size:g}mb.html"
        if not os.path.exists(os.path.join(args.generated, name)):
            os.makedirs(args.generated, exist_ok=True)
            subprocess.run([sys.executable, os.path.join(HERE, "gen_html.py"), f"{size:g}",
                            os.path.join(args.generated, name)], check=True)
        generated.append(name)
    if generated:
        lines += ["generated " + line for line in vantrel_messages(args, generated, args.generated)]
    fuzz = os.path.join(HERE, "..", "fuzz", "corpus", "doc_html")
    if os.path.isdir(fuzz):
        lines += ["fuzz " + line for line in vantrel_messages(args, sorted(os.listdir(fuzz)), fuzz, ("--type", "html"))]
    if args.save_messages:
        os.makedirs(folder, exist_ok=True)
        with open(listed, "w", encoding="utf-8") as out:
            out.write("\n".join(relative) + "\n")
        with open(os.path.join(folder, "messages.txt"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        print(f"html.sh: {len(lines)} message lines for {len(relative)} pages saved in {folder}")
        return 0
    with open(os.path.join(folder, "messages.txt"), encoding="utf-8") as saved:
        before = saved.read().splitlines()
    if before == lines:
        print(f"html.sh: messages identical ({len(lines)} lines, {len(relative)} pages)")
        return 0
    diff = list(difflib.unified_diff(before, lines, "saved", "now", lineterm="", n=0))
    print(f"html.sh: messages DIFFER ({len(before)} lines saved, {len(lines)} now); first differences:")
    for line in diff[:40]:
        print("  " + line)
    return 1


def version(command):
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=60)
        return (done.stdout + done.stderr).strip().splitlines()[0]
    except (OSError, IndexError, subprocess.TimeoutExpired):
        return "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(HERE, "..", "build", "bin", "vantrel"))
    parser.add_argument("--corpus", default=os.path.join(HERE, ".corpus", "debian-docs"))
    parser.add_argument("--generated", default=os.path.join(HERE, ".corpus", "generated"))
    parser.add_argument("--tools", default=os.path.join(HERE, ".tools"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--slow", type=float, default=30, help="a warm-up longer than this many seconds ...")
    parser.add_argument("--slow-runs", type=int, default=3, help="... gives this many timed runs")
    parser.add_argument("--timeout", type=float, default=900, help="seconds before one run counts as failed")
    parser.add_argument("--sample", type=int, default=0, help="only N pages of the corpus, spread over it")
    parser.add_argument("--sizes", dest="sizes_given", default=None,
                        help="generated documents in MB, comma-separated (default 1,10,50)")
    parser.add_argument("--checkers", default="vantrel,vnu,html-validate,tidy")
    parser.add_argument("--skip", default="", help="comma-separated: corpus, generated, startup")
    parser.add_argument("--save-messages", metavar="DIR")
    parser.add_argument("--compare-messages", metavar="DIR")
    args = parser.parse_args()
    args.sizes = args.sizes_given or "1,10,50"
    args.vantrel = os.path.abspath(args.vantrel)
    args.corpus = os.path.abspath(args.corpus)
    args.checkers = args.checkers.split(",")
    if (args.save_messages or args.compare_messages) and args.sizes_given is None:
        args.sizes = "1,10"
    args.sizes = [float(s) for s in args.sizes.split(",") if s]
    skip = set(args.skip.split(","))
    if not os.access(args.vantrel, os.X_OK):
        sys.exit(f"html.sh: no vantrel at {args.vantrel} (build first)")
    if args.save_messages or args.compare_messages:
        return save_or_compare(args)

    os.makedirs(args.generated, exist_ok=True)
    begun = time.time()
    print(f"# HTML benchmark, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, {platform.machine()}, "
          f"{os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}")
    print(f"vnu-jar: {version(['java', '-jar', os.path.join(args.tools, 'node_modules/vnu-jar/build/dist/vnu.jar'), '--version'])}; "
          f"html-validate: {version([os.path.join(args.tools, 'node_modules/.bin/html-validate'), '--version'])}; "
          f"tidy: {version(['tidy', '-v'])}")
    print(f"medians of {args.runs} runs after a warm-up (a warm-up over {args.slow:g} s counts, {args.slow_runs} runs in all); "
          f"'time / vantrel' is the checker's time over Vantrel's (one process)")
    with tempfile.TemporaryDirectory(prefix="vtl-bench-") as work:
        if "corpus" not in skip:
            bench_corpus(args, work)
        if "generated" not in skip and args.sizes:
            bench_generated(args, work)
    if "startup" not in skip:
        print("\n## Start-up", flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, "startup.py"), "--vantrel", args.vantrel, "--runs", "20"])
    print(f"\n(the benchmark took {(time.time() - begun) / 60:.1f} minutes; load now {os.getloadavg()[0]:.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
