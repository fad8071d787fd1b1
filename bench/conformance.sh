#!/usr/bin/env bash
# Runs the conformance corpora (tests/corpus/html5/ and the HTML 4.01 and XHTML 1.x documents of
# tests/corpus/legacy/) through Vantrel, html-validate and HTML Tidy, and prints per corpus and
# checker the share of invalid documents it flags and of valid documents it reports errors on. A
# document is invalid when a <name>.expect side file stands beside it. The other checkers run with
# their usual settings: each reads a legacy DOCTYPE its own way.
# "Flagged" counts documents with at least one error; the last two columns count errors or
# warnings. bench/peers.sh installs the other checkers.
#
#     bench/conformance.sh [--vantrel build/bin/vantrel]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$here/../build/bin/vantrel
if [ "${1:-}" = "--vantrel" ] && [ -n "${2:-}" ]; then
    vantrel=$2
fi
[ -x "$vantrel" ] || { echo "conformance: no vantrel at $vantrel (build first)" >&2; exit 2; }
"$here/peers.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# html-validate's preset of the standard's own rules, without its style rules.
printf '{"extends": ["html-validate:standard"]}\n' >"$work/html-validate.json"

python3 - "$vantrel" "$here/.tools/node_modules/.bin/html-validate" "$work" \
    "$here/../tests/corpus/html5" "$here/../tests/corpus/legacy" <<'EOF'
import json
import os
import re
import subprocess
import sys

vantrel, html_validate, work = sys.argv[1:4]


def run_vantrel(docs):
    env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
    out = subprocess.run([vantrel, "check", *docs], capture_output=True, text=True, env=env).stdout
    summary = re.compile(r"^(.*): (\d+) errors?, (\d+) warnings?, ")
    counts = {}
    for line in out.splitlines():
        m = summary.match(line)
        if m:
            counts[m[1]] = (int(m[2]), int(m[3]))
    return counts


def run_html_validate(docs):
    # Its report goes to a file: through a pipe it is cut off at 64 KiB.
    report_file = os.path.join(work, "html-validate.out.json")
    subprocess.run([html_validate, "--config", os.path.join(work, "html-validate.json"),
                    "--formatter", f"json={report_file}", *docs], capture_output=True)
    counts = {d: (0, 0) for d in docs}  # documents without findings are left out of its report
    with open(report_file, encoding="utf-8") as report_text:
        reports = json.load(report_text)
    for report in reports:
        counts[os.path.abspath(report["filePath"])] = (report["errorCount"], report["warningCount"])
    return counts


def run_tidy(docs):
    counts = {}
    for d in docs:
        err = subprocess.run(["tidy", "-q", "-e", d], capture_output=True, text=True).stderr
        counts[d] = (len(re.findall(r" - Error: ", err)), len(re.findall(r" - Warning: ", err)))
    return counts


def share(part, whole):
    return f"{part}/{whole} ({100.0 * part / whole:.1f}%)" if whole else "-"


def report(corpus):
    docs = sorted(os.path.join(os.path.abspath(corpus), name) for name in os.listdir(corpus)
                  if name.endswith((".html", ".xhtml")))
    if not docs:
        sys.exit(f"conformance: no documents in {corpus}")
    invalid = {d for d in docs if os.path.exists(os.path.splitext(d)[0] + ".expect")}
    valid = [d for d in docs if d not in invalid]
    print(f"conformance: {os.path.basename(os.path.normpath(corpus))}: {len(docs)} documents, "
          f"{len(invalid)} invalid, {len(valid)} valid")
    head = ("checker", "invalid flagged", "valid with errors", "invalid, errors or warnings",
            "valid, errors or warnings")
    rows = []
    for name, runner in (("vantrel", run_vantrel), ("html-validate", run_html_validate), ("tidy", run_tidy)):
        counts = runner(docs)
        missing = [d for d in docs if d not in counts]
        errors = lambda d: counts.get(d, (0, 0))[0]
        any_finding = lambda d: sum(counts.get(d, (0, 0))) > 0
        rows.append((name + (f" ({len(missing)} unread)" if missing else ""),
                     share(sum(1 for d in invalid if errors(d) > 0), len(invalid)),
                     share(sum(1 for d in valid if errors(d) > 0), len(valid)),
                     share(sum(1 for d in invalid if any_finding(d)), len(invalid)),
                     share(sum(1 for d in valid if any_finding(d)), len(valid))))
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())


for n, corpus in enumerate(sys.argv[4:]):
    if n:
        print()
    report(corpus)
EOF
