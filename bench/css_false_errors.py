#!/usr/bin/env python3
"""The judge of bench/css_false_errors.sh and bench/css_false_errors_others.sh.

Checks every sheet of SHEETS.tsv ("group<TAB>path" lines) with `vantrel check --type css` (the
message limits lifted in WORK, see lift_limits.sh) and counts an error as false unless css-tree's
grammar also refuses what it stands on (REFUSED.json from css_refused.mjs). Prints per group the
sheets, declarations, errors, false errors (all, inside style rules that nest, the rest) and the
declarations that hold a false error; then the share of declarations falsely refused, and the false
errors grouped by message with a few places each.

css-tree takes some values that no browser does (calc(100% - center), calc(0 - 32px)). When
Chromium is there (css_browser.mjs), each false error on a declaration of a style rule, on a
selector or on an @media prelude is put to it as well (in a prelude, the media query list and the
feature in parentheses around the error: a feature Chromium does not know reads as unknown, "not
all" to neither the list nor its negation): what Chromium drops too is listed apart, and the share
is given again for the errors that both css-tree and Chromium call false.

    css_false_errors.py VANTREL WORK SHEETS.tsv REFUSED.json EXAMPLES SHOW_REFUSED
"""
import collections
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def inside(spans, line, column):
    for span in spans:
        l1, c1, l2, c2 = span[:4]
        if (line, column) >= (l1, c1) and (line, column) <= (l2, c2):
            return True
    return False


def containing(spans, line, column):
    # The last span that holds the place (declarations do not overlap).
    found = None
    for index, span in enumerate(spans):
        l1, c1, l2, c2 = span[:4]
        if (line, column) >= (l1, c1) and (line, column) <= (l2, c2):
            found = index
    return found


def shape(text):
    # The message without what it quotes, so that one fault groups as one.
    return re.sub(r'"[^"]*"', '"…"', text)


LINES = {}


def source_line(path, line):
    if path not in LINES:
        LINES[path] = open(path, encoding="utf-8", errors="replace").read().splitlines()
    return LINES[path][line - 1] if 0 < line <= len(LINES[path]) else ""


def enclosing_group(text, column):
    """The innermost "(...)" of a line around a column (1-based), or None."""
    at = column - 1
    opened = []
    for i, c in enumerate(text):
        if c == "(":
            opened.append(i)
        elif c == ")" and opened:
            start = opened.pop()
            if start <= at <= i:
                return text[start:i + 1]
    return None


def ask_browser(questions):
    """Chromium's answers to the questions, or None when it cannot be run."""
    if not questions or not shutil.which("node") or not os.path.exists("/usr/bin/chromium"):
        return None
    done = subprocess.run(["node", os.path.join(HERE, "css_browser.mjs")], input=json.dumps(questions).encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        print(f"css_browser.mjs failed: {done.stderr.decode(errors='replace')[:400]}")
        return None
    return json.loads(done.stdout)


def main():
    vantrel, work, sheets_tsv, refused_json, examples, show_refused = sys.argv[1:7]
    examples = int(examples)
    env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
    sheets = [line.rstrip("\n").split("\t") for line in open(sheets_tsv, encoding="utf-8")]
    refused = json.load(open(refused_json, encoding="utf-8"))

    # group: sheets, declarations, errors, false errors, false in nesting
    totals = collections.OrderedDict()
    left_out = collections.defaultdict(list)
    false_errors = []  # (key, item, nesting, what it stands on, question indexes)
    questions = []
    asked = {}
    for group, path in sheets:
        row = totals.setdefault(group, [0, 0, 0, 0, 0])
        spans = refused.get(path, {})
        declarations = spans.get("declarations", [])
        selectors = spans.get("selectors", [])
        row[0] += 1
        row[1] += len(declarations)
        done = subprocess.run([vantrel, "check", "--type", "css", "--format", "json", "--options",
                               os.path.join(work, "limits.veo"), path], stdout=subprocess.PIPE, env=env)
        try:
            report = json.loads(done.stdout.decode("utf-8", "replace"))
        except json.JSONDecodeError:
            print(f"{path}: no report (exit {done.returncode})")
            continue
        for message in report[0].get("messages", []):
            if message.get("messagetype") != "ERROR":
                continue
            row[2] += 1
            line, column = message.get("linenumber", 0), message.get("charlocation", 0)
            key = (message.get("messageid", "-"), shape(message.get("message", "")))
            item = (group, path, line, column, message.get("message", ""))
            if inside(spans.get("refused", []), line, column):
                left_out[key].append(item)
                continue
            row[3] += 1
            nesting = inside(spans.get("nesting", []), line, column)
            row[4] += nesting
            index = containing(declarations, line, column)
            question = []
            if index is not None:
                stands_on = (path, "declaration", index)
                _, _, _, _, prop, value, in_rule = declarations[index]
                if in_rule:
                    question = [{"property": prop, "value": value}]
            else:
                stands_on = (path, "place", line, column)
                at = containing(selectors, line, column)
                if at is not None:
                    question = [{"selector": selectors[at][4]}]
                at = containing(spans.get("media", []), line, column)
                if at is not None:
                    question = [{"media": spans["media"][at][4]}]
                    group = enclosing_group(source_line(path, line), column)
                    if group:
                        question.append({"condition": group})
            indexes = []
            for q in question:
                text = json.dumps(q, sort_keys=True)
                if text not in asked:
                    asked[text] = len(questions)
                    questions.append(q)
                indexes.append(asked[text])
            question = indexes
            false_errors.append((key, item, nesting, stands_on, question))

    answers = ask_browser(questions)
    dropped = lambda qs: answers is not None and any(answers[q] is False for q in qs)

    print(f"{'group':40} {'sheets':>6} {'decls':>8} {'errors':>7} {'false':>6} {'nesting':>8} {'rest':>6} "
          f"{'refused':>8}")
    refused_by_group = collections.defaultdict(set)
    for key, item, nesting, stands_on, question in false_errors:
        refused_by_group[item[0]].add(stands_on)
    for group, (count, decls, errors, false, nesting) in totals.items():
        print(f"{group:40} {count:6} {decls:8} {errors:7} {false:6} {nesting:8} {false - nesting:6} "
              f"{len(refused_by_group[group]):8}")
    sums = [sum(t[i] for t in totals.values()) for i in range(5)]
    all_refused = set().union(*refused_by_group.values()) if refused_by_group else set()
    print(f"{'all':40} {sums[0]:6} {sums[1]:8} {sums[2]:7} {sums[3]:6} {sums[4]:8} {sums[3] - sums[4]:6} "
          f"{len(all_refused):8}")

    def share(places):
        outside = sum(1 for p in places if p[1] == "place")
        percent = 100.0 * len(places) / sums[1] if sums[1] else 0.0
        return f"{len(places)} of {sums[1]} ({percent:.4f}%; {outside} of them errors outside any declaration, " \
               f"each counted as one)"

    print(f"declarations falsely refused (css-tree takes them): {share(all_refused)}")
    if answers is None:
        print("(Chromium not asked: node or /usr/bin/chromium missing, or no question)")
    else:
        both = {f[3] for f in false_errors if not dropped(f[4])}
        print(f"of them Chromium drops {len(all_refused - both)}; falsely refused by both css-tree and Chromium: "
              f"{share(both)}")

    def show(title, items):
        table = collections.defaultdict(list)
        for key, item in items:
            table[key].append(item)
        print()
        print(title)
        for (msg_id, text), found in sorted(table.items(), key=lambda kv: -len(kv[1])):
            print(f"{len(found):6}  [{msg_id}] {text[:220]}")
            for group, path, line, column, full in found[:examples]:
                source = source_line(path, line)
                # Around the column: minified sheets are one long line.
                source = source[max(0, column - 41):column + 80].strip()
                print(f"        {group} {os.path.basename(path)}:{line}:{column}: {source}")

    show("False errors (css-tree takes what they stand on), by message:",
         [(f[0], f[1]) for f in false_errors])
    show("Of them, those outside style rules that nest, by message:",
         [(f[0], f[1]) for f in false_errors if not f[2]])
    if answers is not None:
        show("Of them, those on what Chromium drops too (css-tree misses the fault), by message:",
             [(f[0], f[1]) for f in false_errors if dropped(f[4])])
        show("Of them, those on what Chromium takes or was not asked about, by message:",
             [(f[0], f[1]) for f in false_errors if not dropped(f[4])])
    if show_refused == "1":
        show("Errors left out (css-tree refuses what they stand on too), by message:",
             [(key, item) for key, items in left_out.items() for item in items])


main()
