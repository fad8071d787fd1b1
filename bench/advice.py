#!/usr/bin/env python3
"""What a user reads first on real pages and style sheets: the messages per page by type, the
advice lines (messages and comments), the spelling findings per valid page, the warnings and
notes on sheets without errors by kind, the stop lines of the limits, the lines that claim
something of a retired browser, and the repeat limits that a page breaks ("displayed up to 3
times" printed more often). Run by hand, never in CI.

    bench/advice.py [--vantrel build/bin/vantrel] [--save run.json] [--compare before.json]

The pages: the Nu-clean Debian manuals (bench/debian_docs.sh, bench/vnu_clean.sh), the clean
pages of bench/modern-pages/, and generator output none of the other benches reads: mdBook and
rustdoc pages of rust-doc and cargo-doc (bench/css_false_errors.sh downloads those packages),
sorted by the Nu checker when it is there. The sheets: those of bench/css_false_errors.sh and the
npm packages of MORE_SHEETS, installed into bench/.tools/css-more. Every document is checked
twice: with the default options (what a user sees) and with the limits lifted (every error, for
--compare, which prints the errors that one run has and the other has not, grouped by kind).
"""
import argparse
import collections
import glob
import hashlib
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MORE_SHEETS = ["swiper@14.4.0", "flatpickr@4.6.13", "tom-select@2.6.2", "glightbox@3.3.1", "tippy.js@6.3.7",
               "choices.js@11.2.4", "plyr@3.8.4", "video.js@8.24.1", "quill@2.0.3", "prismjs@1.30.0",
               "hover.css@2.3.2", "aos@2.3.4"]
FRAMEWORK_DISTS = ["bootstrap/dist", "bulma/css", "@primer/css/dist", "foundation-sites/dist"]
SPELLING_ID = 2004012800
SPELLING = re.compile(r"^Possibly misspelled words \((\d+), ")
STOP = "Terminating validation due to too many"
RETIRED = re.compile(r"Internet Explorer|\bIE ?\d|\bIE\b|Netscape|Opera [3-9]\b|Opera 1[0-2]\b|Edge 1[2-8]\b|"
                     r"legacy Edge|Windows Phone")
SHOWN = re.compile(r"This message (?:for [^.]* )?is displayed (?:up to (\d+|three|five|ten) times|only once)")
WORDS = {"three": 3, "five": 5, "ten": 10}


def run(vantrel, files, extra, home):
    """The JSON reports of the files, in batches; {file: [message, ...]}."""
    env = dict(os.environ, VANTREL_HOME=home, LANG="en_US.UTF-8", TZ="UTC")
    found = {}
    for at in range(0, len(files), 100):
        batch = files[at:at + 100]
        done = subprocess.run([vantrel, "check", "--format", "json", *extra, *batch], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, env=env)
        try:
            reports = json.loads(done.stdout.decode("utf-8", "replace"))
        except json.JSONDecodeError:
            print(f"advice: no report for a batch from {batch[0]} (exit {done.returncode})", file=sys.stderr)
            continue
        for report in reports:
            found[report["filename"]] = [
                {"type": m.get("messagetype", "?").lower(), "id": m.get("messageid", -1),
                 "line": m.get("linenumber", 0), "column": m.get("charlocation", 0), "text": m.get("message", "")}
                for m in report.get("messages", [])]
    return found


def shape(text):
    """A message without what it quotes, so that one kind groups as one."""
    return re.sub(r'"[^"]*"', '"…"', text)


def kind(message):
    return f"[{message['id']}]" if message["id"] not in (-1, 0) else " ".join(shape(message["text"]).split()[:8])


def spelling_findings(messages):
    for m in messages:
        if m["id"] == SPELLING_ID:
            found = SPELLING.match(m["text"])
            if found:
                return int(found.group(1))
    return 0


def overruns(messages):
    """The kinds of message printed more often than their text says they are."""
    counts, limits = collections.Counter(), {}
    for m in messages:
        found = SHOWN.search(m["text"])
        if not found:
            continue
        key = (m["id"], shape(SHOWN.sub("", m["text"])) if m["id"] in (-1, 0) else "")
        counts[key] += 1
        limits[key] = 1 if found.group(1) is None else WORDS.get(found.group(1)) or int(found.group(1))
    return sum(1 for key, n in counts.items() if n > limits[key])


def figures(values):
    return f"median {statistics.median(values):6.1f}  mean {statistics.mean(values):7.1f}" if values else "(none)"


def report_pages(title, pages, shown, valid):
    print(f"\n{title}: {len(pages)} pages ({len(valid)} valid by the Nu checker)")
    types = ["error", "warning", "message", "comment"]
    for t in types:
        print(f"  {t + 's':10} per page: {figures([sum(m['type'] == t for m in shown.get(p, [])) for p in pages])}")
    advice = [sum(m["type"] in ("message", "comment") for m in shown.get(p, [])) for p in pages]
    print(f"  {'advice':10} per page: {figures(advice)}  (messages and comments; all {sum(advice)})")
    spelling = [spelling_findings(shown.get(p, [])) for p in valid]
    print(f"  spelling findings per valid page: {figures(spelling)}; "
          f"valid pages with any: {sum(1 for s in spelling if s)} of {len(valid)}")
    stops = sum(1 for p in pages if any(STOP in m["text"] for m in shown.get(p, [])))
    retired = sum(1 for p in pages for m in shown.get(p, []) if RETIRED.search(m["text"]))
    broken = sum(overruns(shown.get(p, [])) for p in pages)
    print(f"  pages stopped at a limit: {stops}; lines naming a retired browser: {retired}; "
          f"kinds printed more often than they say: {broken}")
    per_kind = collections.Counter(kind(m) for p in pages for m in shown.get(p, []) if m["type"] != "error")
    print("  the most frequent kinds that are not errors (lines, kind):")
    for k, n in per_kind.most_common(12):
        print(f"    {n:6}  {k[:110]}")


def report_sheets(sheets, shown, lifted):
    valid = [s for s in sheets if not any(m["type"] == "error" for m in lifted.get(s, []))]
    print(f"\nstyle sheets: {len(sheets)}, {len(valid)} without errors")
    for t in ("warning", "message", "comment"):
        print(f"  {t + 's':10} per sheet without errors: {figures([sum(m['type'] == t for m in shown.get(s, [])) for s in valid])}")
    stops = sum(1 for s in sheets if any(STOP in m["text"] for m in shown.get(s, [])))
    retired = sum(1 for s in sheets for m in shown.get(s, []) if RETIRED.search(m["text"]))
    print(f"  sheets stopped at a limit: {stops}; lines naming a retired browser: {retired}")
    for t, n in (("warning", 25), ("message", 15)):
        per_kind = collections.Counter(kind(m) for s in valid for m in lifted.get(s, []) if m["type"] == t)
        sample = {}
        for s in valid:
            for m in lifted.get(s, []):
                sample.setdefault(kind(m), m["text"])
        print(f"  {t}s on sheets without errors, limits lifted: {sum(per_kind.values())}, by kind:")
        for k, count in per_kind.most_common(n):
            print(f"    {count:6}  {k} {sample[k][:120] if k.startswith('[') else ''}")


def nu_valid(pages):
    jar = os.path.join(HERE, ".tools", "node_modules", "vnu-jar", "build", "dist", "vnu.jar")
    if not pages or not os.path.isfile(jar) or not shutil.which("java"):
        return pages
    done = subprocess.run(["java", "-Xss16m", "-jar", jar, "--errors-only", "--format", "gnu", *pages],
                          capture_output=True, text=True)
    bad = {os.path.realpath(m.group(1)) for m in re.finditer(r'^"file:([^"]*)":', done.stdout + done.stderr, re.M)}
    return [p for p in pages if os.path.realpath(p) not in bad]


def generator_pages(limit):
    """mdBook and rustdoc pages, unpacked once from the packages bench/css_false_errors.sh fetched."""
    out = os.path.join(HERE, ".corpus", "generated-pages")
    if not os.path.isdir(out):
        for deb, pattern in (("cargo-doc", "*/cargo/doc/quote/*.html"), ("rust-doc", "*/html/book/ch0*.html"),
                             ("rust-doc", "*/html/std/vec/*.html")):
            found = glob.glob(os.path.join(HERE, ".corpus", "css-debs", "debs", f"{deb}_*.deb"))
            if not found:
                continue
            os.makedirs(out + ".part", exist_ok=True)
            tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", found[0]], stdout=subprocess.PIPE)
            subprocess.run(["tar", "-x", "-C", out + ".part", "--wildcards", pattern], stdin=tar.stdout)
            tar.wait()
        if os.path.isdir(out + ".part"):
            os.rename(out + ".part", out)
    pages = sorted(glob.glob(os.path.join(out, "**", "*.html"), recursive=True))
    return [p for p in pages if os.path.isfile(p) and not os.path.islink(p)][:limit]


def sheet_files():
    tools = os.path.join(HERE, ".tools")
    more = os.path.join(tools, "css-more")
    if not os.path.isdir(os.path.join(more, "node_modules", "aos")):
        os.makedirs(more, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", more, "--no-audit", "--no-fund", "--silent", "--ignore-scripts",
                        *MORE_SHEETS], check=True)
    roots = [os.path.join(tools, "css-frameworks", "node_modules", d) for d in FRAMEWORK_DISTS]
    roots += [os.path.join(tools, "css-today", "node_modules"), os.path.join(more, "node_modules"),
              os.path.join(tools, "tailwind", "build"), os.path.join(HERE, ".corpus", "css-debs", "tree")]
    seen, files = set(), []
    for root in roots:
        for path in sorted(glob.glob(os.path.join(root, "**", "*.css"), recursive=True)):
            if path.endswith(".min.css") or not os.path.isfile(path) or os.path.islink(path):
                continue
            digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
            if digest not in seen:
                seen.add(digest)
                files.append(path)
    return files


def compare(before, after):
    print("\nerrors, limits lifted: before and after")
    for group in ("pages", "sheets"):
        old, new = before[group], after[group]
        def errors(report):
            return collections.Counter((f, m["line"], m["column"], m["id"], shape(m["text"]))
                                       for f, ms in report.items() for m in ms if m["type"] == "error")
        a, b = errors(old), errors(new)
        gone, came = a - b, b - a
        print(f"  {group}: {sum(a.values())} before, {sum(b.values())} after; {sum(gone.values())} gone, "
              f"{sum(came.values())} new")
        for title, diff in (("gone", gone), ("new", came)):
            by = collections.Counter()
            where = {}
            for (f, line, column, msg_id, text), n in diff.items():
                by[(msg_id, text)] += n
                where.setdefault((msg_id, text), f"{os.path.basename(f)}:{line}:{column}")
            for (msg_id, text), n in by.most_common(20):
                print(f"    {title} {n:5}  [{msg_id}] {text[:120]}  (e.g. {where[(msg_id, text)]})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vantrel", default=os.path.join(HERE, "..", "build", "bin", "vantrel"))
    parser.add_argument("--list", default=os.path.join(HERE, ".corpus", "debian-docs", "vnu-clean.txt"))
    parser.add_argument("--generated", type=int, default=60, help="how many generator pages to check")
    parser.add_argument("--save", help="write the findings of both runs here (JSON)")
    parser.add_argument("--compare", help="a file --save wrote before: print the errors that changed")
    args = parser.parse_args()

    with open(args.list, encoding="utf-8") as listing:
        debian = [line.rstrip("\n") for line in listing if line.strip()]
    modern = sorted(glob.glob(os.path.join(HERE, "modern-pages", "clean", "*.html")))
    generated = generator_pages(args.generated)
    generated_valid = nu_valid(generated)
    sheets = sheet_files()
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([os.path.join(HERE, "lift_limits.sh"), args.vantrel, work], check=True)
        limits = ["--options", os.path.join(work, "limits.veo")]
        default_home, lifted_home = os.path.join(work, "default"), os.path.join(work, "home")
        pages = debian + modern + generated
        shown = run(args.vantrel, pages, [], default_home)
        lifted = run(args.vantrel, pages, limits, lifted_home)
        sheets_shown = run(args.vantrel, sheets, ["--type", "css"], default_home)
        sheets_lifted = run(args.vantrel, sheets, ["--type", "css", *limits], lifted_home)

    report_pages("Debian manuals (Nu-clean)", debian, shown, debian)
    report_pages("modern pages (clean/)", modern, shown, modern)
    report_pages("generator output (mdBook, rustdoc)", generated, shown, generated_valid)
    report_sheets(sheets, sheets_shown, sheets_lifted)
    saved = {"pages": lifted, "sheets": sheets_lifted}
    if args.save:
        with open(args.save, "w", encoding="utf-8") as out:
            json.dump(saved, out)
    if args.compare:
        with open(args.compare, encoding="utf-8") as old:
            compare(json.load(old), saved)


if __name__ == "__main__":
    main()
