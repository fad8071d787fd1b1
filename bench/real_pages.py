#!/usr/bin/env python3
"""The real-page trial: runs `vantrel check` on the pages that the Nu HTML checker reports without
errors (bench/vnu_clean.sh writes the list) and prints the share that Vantrel also reports without
errors, then each other page with its first error.

    bench/real_pages.py [--vantrel build/bin/vantrel] [--list FOLDER/vnu-clean.txt] [--limit N]

With --modern it checks the second set instead, bench/modern-pages/: pages of modern HTML in the
shapes that today's sites, frameworks and documentation generators emit. The pages of clean/ are
valid (the Nu checker reports no error on them); the table of faults.py makes from them the pages
that hold errors the Nu checker reports. The Nu checker (bench/peers.sh installs it) sorts the
pages again when it is there, so that a page that is not what it should be is named. It prints the Nu-clean pages with a Vantrel
error (the goal is none), the Vantrel warnings per Nu-clean page (median, and the kinds that fire
on most pages) and the Nu-error pages that Vantrel reports no error on (misses).

    bench/real_pages.py --modern [--vantrel build/bin/vantrel] [--pages bench/modern-pages]

With --judged FOLDER it compares Vantrel with the Nu checker on every page of FOLDER/pages.txt
(bench/other_pages.sh gathers them; bench/vnu_clean.sh FOLDER writes the Nu checker's errors to
FOLDER/vnu-errors.txt, else they are read here): the Nu-clean pages with a Vantrel error (the goal is
none) and the HTML5 pages the Nu checker rejects that Vantrel reports no error on, by source.

    bench/real_pages.py --judged bench/.corpus/other-pages [--vantrel build/bin/vantrel]
"""
import argparse
import collections
import glob
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

SUMMARY = re.compile(r"^(?P<file>.*): (?P<errors>\d+) errors?, \d+ warnings?, ")
ERROR = re.compile(r"^(?P<file>.*?):(?:\d+:\d+:)? error: (?P<text>.*)$")
FINDING = re.compile(r"^(?P<file>.*?):(?:\d+:\d+:)? (?P<type>error|warning): (?P<text>.*)$")
MESSAGE_ID = re.compile(r"\[(\d+)\]$")
NU_ERROR = re.compile(r'^"file:(?P<file>[^"]*)":[^ ]* error: (?P<text>.*)$')


def run_vantrel(vantrel, pages):
    """Vantrel's text report of the pages, read in one run."""
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VANTREL_HOME=os.path.join(folder, "home"), LANG="en_US.UTF-8", TZ="UTC")
        return subprocess.run([vantrel, "check", *pages], capture_output=True, text=True, env=env)


def kind_of(text):
    """A finding's kind: its message id, else the start of its text (the engine's own messages)."""
    found = MESSAGE_ID.search(text)
    return f"[{found.group(1)}]" if found else " ".join(text.split()[:7])


def nu_errors(pages, here):
    """The Nu checker's first error of each page it reports one on; None without the checker."""
    jar = os.path.join(here, ".tools", "node_modules", "vnu-jar", "build", "dist", "vnu.jar")
    if not os.path.isfile(jar) or not shutil.which("java"):
        return None
    run = subprocess.run(["java", "-Xss16m", "-jar", jar, "--errors-only", "--format", "gnu", *pages],
                         capture_output=True, text=True)
    first = {}
    for line in (run.stdout + run.stderr).splitlines():
        found = NU_ERROR.match(line)
        if found:
            first.setdefault(os.path.realpath(found["file"]), found["text"])
    return first


HTML5_DOCTYPE = re.compile(rb'^(?:\xef\xbb\xbf)?\s*(?:<\?xml[^>]*>\s*)?(?:<!--.*?-->\s*)*'
                           rb'<!DOCTYPE\s+html\s*(?:SYSTEM\s+["\']about:legacy-compat["\']\s*)?>', re.I | re.S)


def is_html5(page):
    """Whether the page opens with the DOCTYPE of today's HTML."""
    with open(page, "rb") as source:
        return HTML5_DOCTYPE.match(source.read(4096)) is not None


def source_of(page, folder):
    """The package or generator a page of the judged folder comes from."""
    parts = os.path.relpath(page, folder).split(os.sep)
    return parts[1] if len(parts) > 2 and parts[0] in ("tree", "gen") else parts[0]


def judged(args, here):
    folder = os.path.abspath(args.judged)
    with open(os.path.join(folder, "pages.txt"), encoding="utf-8") as listing:
        pages = [line.rstrip("\n") for line in listing if line.strip()]
    saved = os.path.join(folder, "vnu-errors.txt")
    if os.path.isfile(saved):
        nu = {}
        with open(saved, encoding="utf-8", errors="replace") as report:
            for line in report:
                found = NU_ERROR.match(line.rstrip("\n"))
                if found:
                    nu.setdefault(os.path.realpath(found["file"]), found["text"])
    else:
        nu = nu_errors(pages, here)
        if nu is None:
            sys.exit("real_pages: no Nu checker (bench/peers.sh installs it) and no vnu-errors.txt")
    run = run_vantrel(args.vantrel, pages)
    errors, first_error = collections.Counter(), {}
    for line in run.stdout.splitlines():
        found = FINDING.match(line)
        if found and found["type"] == "error":
            errors[found["file"]] += 1
            first_error.setdefault(found["file"], found["text"])
    rejected = lambda page: os.path.realpath(page) in nu
    clean = [page for page in pages if not rejected(page)]
    wrong = [page for page in clean if errors[page]]
    rejected5 = [page for page in pages if rejected(page) and is_html5(page)]
    missed = [page for page in rejected5 if not errors[page]]
    print(f"real_pages: {len(pages)} pages, {len(clean)} Nu-clean, {len(rejected5)} Nu-rejected HTML5 pages")
    print("real_pages: by source (pages, Nu-clean, of them with a Vantrel error, Nu-rejected HTML5, of them "
          "without a Vantrel error):")
    sources = collections.defaultdict(lambda: [0, 0, 0, 0, 0])
    for page in pages:
        row = sources[source_of(page, folder)]
        row[0] += 1
        if page in clean:
            row[1] += 1
            row[2] += bool(errors[page])
        elif is_html5(page):
            row[3] += 1
            row[4] += not errors[page]
    for name, row in sorted(sources.items()):
        print(f"  {name:24s} {row[0]:4d} {row[1]:4d} {row[2]:4d} {row[3]:4d} {row[4]:4d}")
    print(f"real_pages: {len(wrong)} of {len(clean)} Nu-clean pages with a Vantrel error")
    for page in wrong:
        print(f"  {os.path.relpath(page, folder)}: {errors[page]} errors; first: {first_error[page][:160]}")
    share = 100.0 * len(missed) / len(rejected5) if rejected5 else 0.0
    print(f"real_pages: {len(missed)} of {len(rejected5)} Nu-rejected HTML5 pages without a Vantrel error ({share:.1f}%)")
    for page in missed:
        print(f"  {os.path.relpath(page, folder)}: Nu: {nu[os.path.realpath(page)][:140]}")
    if run.returncode not in (0, 1):
        print(run.stderr, file=sys.stderr)


def write_fault_pages(folder, out):
    """The Nu-error pages of faults.py, written into out; their paths."""
    table = {}
    with open(os.path.join(folder, "faults.py"), encoding="utf-8") as source:
        exec(compile(source.read(), source.name, "exec"), table)
    pages = []
    for name, base, changes in table["FAULTS"]:
        if base is None:
            text = changes
        else:
            with open(os.path.join(folder, "clean", base), encoding="utf-8") as page:
                text = page.read()
            for old, new in changes:
                if old not in text:
                    sys.exit(f"real_pages: {name}: {base} holds no {old!r}")
                text = text.replace(old, new, 1)
        pages.append(os.path.join(out, name + ".html"))
        with open(pages[-1], "w", encoding="utf-8") as page:
            page.write(text)
    return pages


def modern(args, here):
    folder = args.pages or os.path.join(here, "modern-pages")
    with tempfile.TemporaryDirectory() as out:
        check_modern(args, here, sorted(glob.glob(os.path.join(folder, "clean", "*.html"))),
                     write_fault_pages(folder, out))


def check_modern(args, here, claimed_clean, claimed_invalid):
    pages = claimed_clean + claimed_invalid
    if not pages:
        sys.exit("real_pages: no modern pages")
    nu = nu_errors(pages, here)
    if nu is None:
        print("real_pages: no Nu checker (bench/peers.sh installs it): clean/ and faults.py say which pages are valid")
        clean, invalid = claimed_clean, claimed_invalid
        nu = {}
    else:
        clean = [page for page in pages if os.path.realpath(page) not in nu]
        invalid = [page for page in pages if os.path.realpath(page) in nu]
        for page in sorted(set(claimed_clean) - set(clean)):
            print(f"  {os.path.basename(page)}: in clean/ but the Nu checker reports: {nu[os.path.realpath(page)][:120]}")
        for page in sorted(set(claimed_invalid) - set(invalid)):
            print(f"  {os.path.basename(page)}: made by faults.py, but the Nu checker reports no error")

    run = run_vantrel(args.vantrel, pages)
    errors, warnings, first_error, sample = collections.Counter(), collections.defaultdict(list), {}, {}
    for line in run.stdout.splitlines():
        found = FINDING.match(line)
        if not found:
            continue
        if found["type"] == "error":
            errors[found["file"]] += 1
            first_error.setdefault(found["file"], found["text"])
        else:
            kind = kind_of(found["text"])
            warnings[found["file"]].append(kind)
            sample.setdefault(kind, found["text"])

    wrong = [page for page in clean if errors[page]]
    print(f"real_pages: {len(wrong)} of {len(clean)} Nu-clean pages with a Vantrel error")
    for page in wrong:
        print(f"  {os.path.basename(page)}: {errors[page]} errors; first: {first_error[page][:160]}")
    counts = [len(warnings[page]) for page in clean]
    if counts:
        print(f"real_pages: Vantrel warnings per Nu-clean page: median {statistics.median(counts):g}, "
              f"mean {statistics.mean(counts):.1f}, most {max(counts)}")
    pages_per_kind = collections.Counter(kind for page in clean for kind in set(warnings[page]))
    print("real_pages: the warnings that fire on most Nu-clean pages (pages, kind):")
    for kind, count in pages_per_kind.most_common(args.kinds):
        text = sample[kind] if kind.startswith("[") else kind
        print(f"  {count:3d}  {kind if kind.startswith('[') else ''} {text[:100]}")
    missed = [page for page in invalid if not errors[page]]
    print(f"real_pages: {len(missed)} of {len(invalid)} Nu-error pages without a Vantrel error (misses)")
    for page in missed:
        print(f"  {os.path.basename(page)}: Nu: {nu.get(os.path.realpath(page), '(per faults.py)')[:140]}")
    if run.returncode not in (0, 1):
        print(run.stderr, file=sys.stderr)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(here, "..", "build", "bin", "vantrel"))
    parser.add_argument("--list", default=os.path.join(here, ".corpus", "debian-docs", "vnu-clean.txt"))
    parser.add_argument("--limit", type=int, default=0, help="check only the first N pages of the list")
    parser.add_argument("--modern", action="store_true", help="check the pages of modern HTML instead")
    parser.add_argument("--pages", help="the folder of the modern pages (default bench/modern-pages)")
    parser.add_argument("--kinds", type=int, default=12, help="how many warning kinds to list")
    parser.add_argument("--judged", help="a folder of pages.txt to compare with the Nu checker's judgement")
    args = parser.parse_args()
    if args.judged:
        judged(args, here)
        return
    if args.modern:
        modern(args, here)
        return
    with open(args.list, encoding="utf-8") as listing:
        pages = [line.rstrip("\n") for line in listing if line.strip()]
    if args.limit:
        pages = pages[: args.limit]
    if not pages:
        sys.exit(f"real_pages: {args.list} lists no pages")

    run = run_vantrel(args.vantrel, pages)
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
