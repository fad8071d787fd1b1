#!/usr/bin/env python3
"""The driver of bench/css_mutations.sh: one-fault mutations of real style sheets, and how many
of them Vantrel and css-tree catch.

From the candidates of css_mutations.mjs it keeps those where Chromium takes the construct as
written and drops it once the fault is made (css_browser.mjs), and where Vantrel finds no error in
the construct as written; then it takes COUNT of them, as many of each kind as it can and spread
over the packages, makes each in a copy of its sheet and checks the copy. A mutation is caught
when Vantrel reports an error inside the construct (from its start to the first '{', ';' or '}'
after it), and caught by css-tree when css-tree refuses something there (css_refused.mjs). Prints
the figures by kind and every mutation Vantrel misses.

    css_mutations.py VANTREL WORK SHEETS.tsv CANDIDATES.json CSSTREE_FOLDER COUNT SEED
"""
import collections
import concurrent.futures
import json
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def from_utf16(units):
    return units.decode("utf-16-le", "surrogatepass")


def place(units, offset):
    """The line and column (1-based, UTF-16 units) of an offset."""
    before = from_utf16(units[:2 * offset])
    line = before.count("\n") + 1
    last = before.rfind("\n")
    return line, len(utf16(before[last + 1:])) // 2 + 1


def region_end(units, end):
    """The construct runs on to the first '{', ';' or '}' after it."""
    text = from_utf16(units[2 * end:2 * end + 4000])
    for i, c in enumerate(text):
        if c in "{;}":
            return end + len(utf16(text[:i + 1])) // 2
    return end


def errors(vantrel, work, path, env):
    done = subprocess.run([vantrel, "check", "--type", "css", "--format", "json", "--options",
                           os.path.join(work, "limits.veo"), path], stdout=subprocess.PIPE, env=env)
    try:
        report = json.loads(done.stdout.decode("utf-8", "replace"))
    except json.JSONDecodeError:
        return None
    return [(m.get("linenumber", 0), m.get("charlocation", 0), m.get("message", ""))
            for m in report[0].get("messages", []) if m.get("messagetype") == "ERROR"]


def within(found, first, last):
    return [e for e in found if first <= (e[0], e[1]) <= last]


def main():
    vantrel, work, sheets_tsv, candidates_json, csstree, count, seed = sys.argv[1:8]
    count, rng = int(count), random.Random(int(seed))
    env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
    group_of = dict(reversed(line.rstrip("\n").split("\t")) for line in open(sheets_tsv, encoding="utf-8"))
    candidates = json.load(open(candidates_json, encoding="utf-8"))
    rng.shuffle(candidates)

    # The browser: the construct taken as written, dropped once the fault is made.
    questions, index = [], {}
    for c in candidates:
        for q in (c["before"], c["after"]):
            key = json.dumps(q, sort_keys=True)
            if key not in index:
                index[key] = len(questions)
                questions.append(q)
    done = subprocess.run(["node", os.path.join(HERE, "css_browser.mjs")], input=json.dumps(questions).encode(),
                          stdout=subprocess.PIPE)
    answers = json.loads(done.stdout)
    answer = lambda q: answers[index[json.dumps(q, sort_keys=True)]]
    faults = [c for c in candidates if answer(c["before"]) is True and answer(c["after"]) is False]

    texts = {}

    def units_of(path):
        if path not in texts:
            texts[path] = utf16(open(path, encoding="utf-8", newline="").read())
        return texts[path]

    # Vantrel on the sheets as written: a construct with an error already is no clean test.
    originals = {}
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        for path, found in zip(sorted({c["sheet"] for c in faults}),
                               pool.map(lambda p: errors(vantrel, work, p, env), sorted({c["sheet"] for c in faults}))):
            originals[path] = found or []

    def clean(c):
        units = units_of(c["sheet"])
        first = place(units, c["construct"][0])
        last = place(units, region_end(units, c["construct"][1]))
        return not within(originals[c["sheet"]], first, last)

    # As many of each kind as can be had, spread over the packages.
    by_kind = collections.defaultdict(lambda: collections.defaultdict(list))
    for c in faults:
        by_kind[c["kind"]][group_of[c["sheet"]]].append(c)
    chosen = []
    kinds = sorted(by_kind)
    while len(chosen) < count and any(by_kind[k] for k in kinds):
        for kind in kinds:
            groups = by_kind[kind]
            while groups and len(chosen) < count:
                group = sorted(groups)[rng.randrange(len(groups))]
                c = groups[group].pop()
                if not groups[group]:
                    del groups[group]
                if clean(c):
                    chosen.append(c)
                    break

    # Each mutation in a copy of its sheet.
    os.makedirs(os.path.join(work, "mutated"), exist_ok=True)
    jobs = []
    for n, c in enumerate(chosen):
        units = units_of(c["sheet"])
        made = units[:2 * c["start"]] + utf16(c["text"]) + units[2 * c["end"]:]
        shift = len(utf16(c["text"])) // 2 - (c["end"] - c["start"])
        path = os.path.join(work, "mutated", f"m{n:04}.css")
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(from_utf16(made))
        end = region_end(made, c["construct"][1] + shift)
        jobs.append((c, path, place(made, c["construct"][0]), place(made, end),
                     from_utf16(made[2 * c["construct"][0]:2 * (c["construct"][1] + shift)])))

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        reports = list(pool.map(lambda j: errors(vantrel, work, j[1], env), jobs))
    spans = {}
    for start in range(0, len(jobs), 100):
        batch = [j[1] for j in jobs[start:start + 100]]
        done = subprocess.run(["node", os.path.join(HERE, "css_refused.mjs"), csstree, *batch], stdout=subprocess.PIPE)
        spans.update(json.loads(done.stdout))

    def csstree_catches(job):
        _, path, first, last, _ = job
        for span in spans.get(path, {}).get("refused", []):
            l1, c1, l2, c2 = span[:4]
            if (l1, c1) <= last and (l2, c2) >= first:
                return True
        return False

    table = collections.OrderedDict((k, [0, 0, 0]) for k in sorted({j[0]["kind"] for j in jobs}))
    missed = []
    for job, found in zip(jobs, reports):
        c, path, first, last, text = job
        caught = bool(within(found or [], first, last))
        row = table[c["kind"]]
        row[0] += 1
        row[1] += caught
        row[2] += csstree_catches(job)
        if not caught:
            missed.append((c, text))

    print(f"{len(candidates)} candidates; {len(faults)} of them faults Chromium drops; {len(jobs)} checked")
    print(f"{'kind':30} {'made':>5} {'vantrel':>8} {'css-tree':>9}")
    for kind, (made, caught, tree) in table.items():
        print(f"{kind:30} {made:5} {caught:8} {tree:9}")
    made = sum(r[0] for r in table.values())
    caught = sum(r[1] for r in table.values())
    tree = sum(r[2] for r in table.values())
    if made:
        print(f"{'all':30} {made:5} {caught:8} {tree:9}")
        print(f"caught: Vantrel {100.0 * caught / made:.1f}%, css-tree {100.0 * tree / made:.1f}%")
    if missed:
        print()
        print("Missed by Vantrel:")
        for c, text in missed:
            print(f"  [{c['kind']}] {group_of[c['sheet']]} {os.path.basename(c['sheet'])}: {text[:160]!r}")


main()
