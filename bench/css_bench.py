#!/usr/bin/env python3
"""Times Vantrel's CSS checker against stylelint and css-tree on the same style sheets (bench/css.sh
sets it up).

  corpus:    the .css files of the npm packages of --packages (installed in --tools); seconds, MB/s
             and the ratio of each checker's time to Vantrel's
  generated: sheets of --sizes MB (bench/gen_css.py); seconds and peak memory, and the larger
             sheet against the smaller

Every figure is the median of --runs runs after one warm-up run that is not counted. Vantrel
checks all files in one process (`vantrel check --type css`); stylelint runs once over all files
with stylelint-config-standard; css-tree parses each file and matches every declaration against
its property's grammar (lexer.matchDeclaration), in one Node.js process.
"""
import argparse
import glob
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from html_bench import Outcome, print_table, run_once, version  # noqa: E402

PACKAGES = ["bootstrap", "bulma", "@primer/css", "foundation-sites"]

# css-tree: parse every file and match every declaration, as a checker of values would.
CSSTREE_SCRIPT = r"""
const csstree = require(process.argv[2]);
const fs = require('fs');
const files = fs.readFileSync(process.argv[3], 'utf8').split('\n').filter(Boolean);
for (const file of files) {
  const ast = csstree.parse(fs.readFileSync(file, 'utf8'), { positions: true, onParseError: () => {} });
  csstree.walk(ast, { visit: 'Declaration', enter(node) { csstree.lexer.matchDeclaration(node); } });
}
"""


def measure(name, command, args, accept, vantrel=False):
    """Warm-up, then the timed runs; Vantrel gets a fresh home folder for every run."""
    outcome = Outcome()
    for attempt in range(args.runs + 1):
        with tempfile.TemporaryDirectory(prefix="vtl-home-") as home:
            env = dict(os.environ, LANG="C.UTF-8", TZ="UTC")
            if vantrel:
                env["VANTREL_HOME"] = home
            figures, failure = run_once(command, env, accept, args.timeout)
        if failure:
            outcome.failure = failure
            print(f"  {name}: {failure}", file=sys.stderr)
            return outcome
        if attempt == 0:
            continue
        outcome.wall.append(figures[0])
        outcome.cpu.append(figures[1])
        outcome.peak_kb.append(figures[2])
    print(f"  {name}: median {statistics.median(outcome.wall):.2f} s over {args.runs} runs", file=sys.stderr)
    return outcome


def corpus_files(args, work):
    """The packages' .css files copied into the work folder (stylelint passes over node_modules)."""
    files = []
    for package in PACKAGES:
        root = os.path.join(args.tools, "node_modules", package)
        for path in sorted(glob.glob(os.path.join(root, "**", "*.css"), recursive=True)):
            copy = os.path.join(work, "sheets", package.replace("/", "_"), os.path.relpath(path, root))
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            shutil.copyfile(path, copy)
            files.append(copy)
    return files


def checkers(args, work):
    """(label, command for a list file and its files, accepted exit codes, is Vantrel)."""
    stylelint = os.path.join(args.tools, "node_modules", ".bin", "stylelint")
    config = os.path.join(work, "stylelint.json")
    with open(config, "w") as out:
        out.write('{"extends": ["stylelint-config-standard"]}\n')
    script = os.path.join(work, "csstree.js")
    with open(script, "w") as out:
        out.write(CSSTREE_SCRIPT)
    csstree = os.path.join(args.tools, "node_modules", "css-tree")
    table = [
        ("vantrel", lambda files, lst: [args.vantrel, "check", "--type", "css", *files], (0, 1), True),
        ("stylelint", lambda files, lst: [stylelint, "--config", config, "--config-basedir", args.tools, "--formatter",
                                          "compact", *files], (0, 2), False),
        ("css-tree", lambda files, lst: ["node", script, csstree, lst], (0,), False),
    ]
    return [c for c in table if c[0] in args.checkers]


def write_list(work, name, files):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(files) + "\n")
    return path


def bench_corpus(args, work):
    files = corpus_files(args, work)
    size_mb = sum(os.path.getsize(f) for f in files) / 1e6
    listing = write_list(work, "corpus.txt", files)
    print(f"\n## npm packages' style sheets: {len(files)} files, {size_mb:.1f} MB ({', '.join(PACKAGES)})",
          flush=True)
    rows, base = [], None
    for label, make, accept, is_vantrel in checkers(args, work):
        print(f"corpus: {label}", file=sys.stderr)
        o = measure(label, make(files, listing), args, accept, is_vantrel)
        if o.failure:
            rows.append([label, 0, o.failure, "", "", "", "", ""])
            continue
        wall = o.median(o.wall)
        if is_vantrel:
            base = wall
        rows.append([label, len(o.wall), f"{wall:.2f}", f"{min(o.wall):.2f}-{max(o.wall):.2f}",
                     f"{o.median(o.cpu):.2f}", f"{size_mb / wall:.2f}", f"{max(o.peak_kb) / 1024:.0f}",
                     f"{wall / base:.2f}" if base else "-"])
    print_table(["checker", "runs", "median s", "min-max s", "cpu s", "MB/s", "peak MiB", "time / vantrel"], rows)


def bench_generated(args, work):
    print("\n## Generated sheets (bench/gen_css.py)", flush=True)
    rows, figures = [], {}
    for size in args.sizes:
        path = os.path.join(args.generated, f"generated-{size:g}mb.css")
        if not os.path.exists(path):
            subprocess.run([sys.executable, os.path.join(HERE, "gen_css.py"), f"{size:g}", path], check=True)
        mb = os.path.getsize(path) / 1e6
        listing = write_list(work, f"generated-{size:g}.txt", [path])
        base = None
        for label, make, accept, is_vantrel in checkers(args, work):
            print(f"generated {size:g} MB: {label}", file=sys.stderr)
            o = measure(f"{label} {size:g} MB", make([path], listing), args, accept, is_vantrel)
            if o.failure:
                rows.append([f"{size:g} MB", label, 0, o.failure, "", "", "", ""])
                continue
            wall, peak = o.median(o.wall), max(o.peak_kb) / 1024
            if is_vantrel:
                base = wall
                figures[size] = (wall, peak)
            rows.append([f"{size:g} MB", label, len(o.wall), f"{wall:.2f}", f"{o.median(o.cpu):.2f}",
                         f"{mb / wall:.2f}", f"{peak:.0f}", f"{wall / base:.2f}" if base else "-"])
    print_table(["sheet", "checker", "runs", "median s", "cpu s", "MB/s", "peak MiB", "time / vantrel"], rows)
    if len(figures) >= 2:
        small, large = min(figures), max(figures)
        factor = large / small
        print(f"vantrel: {large:g} MB takes {figures[large][0] / figures[small][0]:.2f} times the {small:g} MB time "
              f"and {figures[large][1] / figures[small][1]:.2f} times its peak memory "
              f"(linear: {factor:g}; bound {factor * 1.2:g})")


def package_version(args, package):
    try:
        with open(os.path.join(args.tools, "node_modules", package, "package.json"), encoding="utf-8") as manifest:
            return json.load(manifest)["version"]
    except (OSError, ValueError, KeyError):
        return "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(HERE, "..", "build", "bin", "vantrel"))
    parser.add_argument("--tools", default=os.path.join(HERE, ".tools", "css"))
    parser.add_argument("--generated", default=os.path.join(HERE, ".corpus", "generated"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=1800, help="seconds before one run counts as failed")
    parser.add_argument("--sizes", default="1,10", help="generated sheets in MB, comma-separated")
    parser.add_argument("--checkers", default="vantrel,stylelint,css-tree")
    parser.add_argument("--skip", default="", help="comma-separated: corpus, generated")
    args = parser.parse_args()
    args.vantrel = os.path.abspath(args.vantrel)
    args.checkers = args.checkers.split(",")
    args.sizes = [float(s) for s in args.sizes.split(",") if s]
    skip = set(args.skip.split(","))
    if not os.access(args.vantrel, os.X_OK):
        sys.exit(f"css.sh: no vantrel at {args.vantrel} (build first)")
    os.makedirs(args.generated, exist_ok=True)
    begun = time.time()
    print(f"# CSS benchmark, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, {platform.machine()}, "
          f"{os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}")
    stylelint = os.path.join(args.tools, "node_modules", ".bin", "stylelint")
    print(f"stylelint {version([stylelint, '--version'])} with stylelint-config-standard "
          f"{package_version(args, 'stylelint-config-standard')}; css-tree {package_version(args, 'css-tree')}; "
          f"node {version(['node', '--version'])}")
    print(f"medians of {args.runs} runs after a warm-up; 'time / vantrel' is the checker's time over Vantrel's")
    with tempfile.TemporaryDirectory(prefix="vtl-bench-") as work:
        if "corpus" not in skip:
            bench_corpus(args, work)
        if "generated" not in skip and args.sizes:
            bench_generated(args, work)
    print(f"\n(the benchmark took {(time.time() - begun) / 60:.1f} minutes; load now {os.getloadavg()[0]:.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
