#!/usr/bin/env python3
"""The real-page trial: runs `vantrel check` on the pages that the Nu HTML checker reports without
errors (bench/vnu_clean.sh writes the list) and prints the share that Vantrel also reports without
errors, then each other page with its first error.

    bench/real_pages.py [--vantrel build/bin/vantrel] [--list FOLDER/vnu-clean.txt] [--limit N]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

SUMMARY = re.compile(r"^(?P<file>.*): (?P<errors>\d+) errors?, \d+ warnings?, ")
ERROR = re.compile(r"^(?P<file>.*?):(?:\d+:\d+:)? error: (?P<text>.*)$")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(here, "..", "build", "bin", "vantrel"))
    parser.add_argument("--list", default=os.path.join(here, ".corpus", "debian-docs", "vnu-clean.txt"))
    parser.add_argument("--limit", type=int, default=0, help="check only the first N pages of the list")
    args = parser.parse_args()
    with open(args.list, encoding="utf-8") as listing:
        pages = [line.rstrip("\n") for line in listing if line.strip()]
    if args.limit:
        pages = pages[: args.limit]
    if not pages:
        sys.exit(f"real_pages: {args.list} lists no pages")

    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VANTREL_HOME=os.path.join(folder, "home"), LANG="en_US.UTF-8", TZ="UTC")
        run = subprocess.run([args.vantrel, "check", *pages], capture_output=True, text=True, env=env)
    first_error, errors = {}, {}
    for line in run.stdout.splitlines():
        summary = SUMMARY.match(line)
        if summary:
            errors[summary["file"]] = int(summary["errors"])
            continue
        error = ERROR.match(line)
        if error and error["file"] not in first_error:
            first_error[error["file"]] = error["text"]
    unread = [page for page in pages if page not in errors]
    failing = [page for page in pages if errors.get(page, 0) > 0]
    clean = len(pages) - len(failing) - len(unread)
    print(f"real_pages: {clean} of {len(pages)} pages without errors ({100.0 * clean / len(pages):.1f}%)")
    for page in failing:
        print(f"  {page}: {errors[page]} errors; first: {first_error.get(page, '?')[:160]}")
    for page in unread:
        print(f"  {page}: no result")
    if run.returncode not in (0, 1):
        print(run.stderr, file=sys.stderr)


if __name__ == "__main__":
    main()
