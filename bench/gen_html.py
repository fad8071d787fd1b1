#!/usr/bin/env python3
"""Writes a large, valid HTML5 document of about SIZE megabytes: sections of nested tables, lists
and paragraphs, with attributes and character references. The same size gives the same bytes.

    bench/gen_html.py SIZE_MB OUT.html
"""
import sys

REFS = ["&amp;", "&lt;", "&gt;", "&quot;", "&eacute;", "&#233;", "&#x2014;", "&nbsp;", "&copy;"]
WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua").split()


class Rng:
    """A small linear congruential generator, so the output never depends on Python's version."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % bound


def text(rng, words):
    out = []
    for _ in range(words):
        out.append(WORDS[rng.next(len(WORDS))])
        if rng.next(6) == 0:
            out.append(REFS[rng.next(len(REFS))])
    return " ".join(out)


def table(rng, n, depth):
    rows = []
    for r in range(2 + rng.next(3)):
        cells = []
        for c in range(3):
            inner = table(rng, f"{n}-{r}{c}", depth - 1) if depth and r == 0 and c == 0 else text(rng, 4)
            cells.append(f'<td class="c{c}" title="cell {r}.{c} &amp; more" data-n="{r * 3 + c}">{inner}</td>')
        rows.append(f'<tr id="r{n}-{r}">{"".join(cells)}</tr>')
    return (f'<table class="grid d{depth}"><caption>Table {n}</caption>'
            f'<thead><tr><th scope="col">A</th><th scope="col">B</th><th scope="col">C</th></tr></thead>'
            f'<tbody>{"".join(rows)}</tbody></table>')


def listing(rng, n, depth):
    items = []
    for i in range(2 + rng.next(4)):
        inner = listing(rng, f"{n}-{i}", depth - 1) if depth and i == 1 else ""
        items.append(f'<li class="item" data-i="{i}"><a href="#s{n}" title="to {n}">{text(rng, 5)}</a>{inner}</li>')
    tag = "ol" if rng.next(2) else "ul"
    return f"<{tag} class=\"list d{depth}\">{''.join(items)}</{tag}>"


def section(rng, n):
    return (f'<section id="s{n}" class="part" lang="en">\n<h2>Section {n} &mdash; {text(rng, 3)}</h2>\n'
            f'<p class="lead" style="margin: 0 1em">{text(rng, 30)} <em>{text(rng, 3)}</em> '
            f'<code>a &lt; b</code> {text(rng, 12)}</p>\n'
            f'{table(rng, n, 2)}\n{listing(rng, n, 2)}\n'
            f'<p><img src="p{n}.png" alt="figure {n}" width="10" height="10"> {text(rng, 20)}</p>\n</section>\n')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    target = int(float(sys.argv[1]) * 1024 * 1024)
    rng = Rng(46)
    head = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            '<title>Generated document</title>\n</head>\n<body>\n<h1>Generated document</h1>\n')
    tail = "</body>\n</html>\n"
    size = len(head) + len(tail)
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write(head)
        n = 0
        while size < target:
            chunk = section(rng, n)
            out.write(chunk)
            size += len(chunk.encode("utf-8"))
            n += 1
        out.write(tail)


if __name__ == "__main__":
    main()
