#!/usr/bin/env python3
"""The judge of bench/css_false_errors.sh and bench/css_false_errors_others.sh.

Checks every sheet of SHEETS.tsv ("group<TAB>path" lines) with `vantrel check --type css` (the
message limits lifted in WORK, see lift_limits.sh) and counts an error as false unless css-tree's
grammar also refuses what it stands on (REFUSED.json from css_refused.mjs). Prints per group the
sheets, declarations, errors, false errors (all, inside style rules that nest, the rest) and the
declarations that hold a false error; then the share of declarations falsely refused, and the false
errors grouped by message with a few places each.

    css_false_errors.py VANTREL WORK SHEETS.tsv REFUSED.json EXAMPLES SHOW_REFUSED
"""
import collections
import json
import os
import re
import subprocess
import sys


def inside(spans, line, column):
    for l1, c1, l2, c2 in spans:
        if (line, column) >= (l1, c1) and (line, column) <= (l2, c2):
            return True
    return False


def containing(spans, line, column):
    # The innermost span holding the place (declarations do not overlap; the last one that
    # starts before it and ends after it).
    found = None
    for index, (l1, c1, l2, c2) in enumerate(spans):
        if (line, column) >= (l1, c1) and (line, column) <= (l2, c2):
            found = index
    return found


def shape(text):
    # The message without what it quotes, so that one fault groups as one.
    return re.sub(r'"[^"]*"', '"…"', text)


def main():
    vantrel, work, sheets_tsv, refused_json, examples, show_refused = sys.argv[1:7]
    examples = int(examples)
    env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
    sheets = [line.rstrip("\n").split("\t") for line in open(sheets_tsv, encoding="utf-8")]
    refused = json.load(open(refused_json, encoding="utf-8"))

    # group: sheets, declarations, errors, false errors, false in nesting, declarations falsely refused
    totals = collections.OrderedDict()
    groups = collections.defaultdict(list)
    rest_groups = collections.defaultdict(list)
    left_out = collections.defaultdict(list)
    outside = 0
    lines_of = {}
    for group, path in sheets:
        row = totals.setdefault(group, [0, 0, 0, 0, 0, 0])
        spans = refused.get(path, {"refused": [], "nesting": [], "declarations": []})
        row[0] += 1
        row[1] += len(spans.get("declarations", []))
        done = subprocess.run([vantrel, "check", "--type", "css", "--format", "json", "--options",
                               os.path.join(work, "limits.veo"), path], stdout=subprocess.PIPE, env=env)
        try:
            report = json.loads(done.stdout.decode("utf-8", "replace"))
        except json.JSONDecodeError:
            print(f"{path}: no report (exit {done.returncode})")
            continue
        refused_declarations = set()
        for message in report[0].get("messages", []):
            if message.get("messagetype") != "ERROR":
                continue
            row[2] += 1
            line, column = message.get("linenumber", 0), message.get("charlocation", 0)
            key = (message.get("messageid", "-"), shape(message.get("message", "")))
            item = (group, path, line, column, message.get("message", ""))
            if inside(spans["refused"], line, column):
                left_out[key].append(item)
                continue
            row[3] += 1
            if inside(spans["nesting"], line, column):
                row[4] += 1
            else:
                rest_groups[key].append(item)
            groups[key].append(item)
            index = containing(spans.get("declarations", []), line, column)
            if index is None:
                # On a selector, a prelude or the sheet's structure: the rule's declarations go
                # with it, but each such error counts once.
                outside += 1
                refused_declarations.add(("outside", line, column))
            else:
                refused_declarations.add(index)
        row[5] += len(refused_declarations)

    print(f"{'group':40} {'sheets':>6} {'decls':>8} {'errors':>7} {'false':>6} {'nesting':>8} {'rest':>6} "
          f"{'refused':>8}")
    for group, (count, decls, errors, false, nesting, refused_decls) in totals.items():
        print(f"{group:40} {count:6} {decls:8} {errors:7} {false:6} {nesting:8} {false - nesting:6} "
              f"{refused_decls:8}")
    sums = [sum(t[i] for t in totals.values()) for i in range(6)]
    print(f"{'all':40} {sums[0]:6} {sums[1]:8} {sums[2]:7} {sums[3]:6} {sums[4]:8} {sums[3] - sums[4]:6} "
          f"{sums[5]:8}")
    share = 100.0 * sums[5] / sums[1] if sums[1] else 0.0
    print(f"declarations falsely refused: {sums[5]} of {sums[1]} ({share:.4f}%; {outside} of them errors "
          f"outside any declaration, each counted as one)")

    def show(title, table):
        print()
        print(title)
        for (msg_id, text), items in sorted(table.items(), key=lambda kv: -len(kv[1])):
            print(f"{len(items):6}  [{msg_id}] {text[:220]}")
            for group, path, line, column, full in items[:examples]:
                if path not in lines_of:
                    lines_of[path] = open(path, encoding="utf-8", errors="replace").read().splitlines()
                source = lines_of[path][line - 1] if 0 < line <= len(lines_of[path]) else ""
                # Around the column: minified sheets are one long line.
                source = source[max(0, column - 41):column + 80].strip()
                print(f"        {group} {os.path.basename(path)}:{line}:{column}: {source}")

    show("False errors (css-tree takes what they stand on), by message:", groups)
    show("Of them, those outside style rules that nest, by message:", rest_groups)
    if show_refused == "1":
        show("Errors left out (css-tree refuses what they stand on too), by message:", left_out)


main()
