#!/usr/bin/env bash
# Hostile documents: inputs made to cost more than their size (character references with no end or
# no known name, errors far past the limit, unused code points, a flood of unique words, a long
# script body, long attribute values, style sheets of many at-rules or rules (nested and the same
# written flat), deep nesting and long lists, long quoted names and headers, pages on one line for the tools,
# comma lists and rules of many names on one line, one long URL, broken local links in a large
# folder, the report form of a page on one line, a large JSON document, and with the message
# limits lifted, broken declarations and late findings with early places, in each output form). Each runs at n, 2n,
# 4n and 8n through `vantrel check` or `vantrel tool`; the table gives the wall time, the processor time,
# the peak memory and how much the last two grew per doubling (the processor time, since the wall
# time of a shared machine stretches with its load). Linear work grows about 2x; more shows a cost
# that outruns the document. One noisy run can make a single step look steep: the summary also
# gives the growth over all three doublings (the cube root of 8n's time over n's). The last column is the memory the input took (the peak less that of
# the same command on the smallest document of the type that its checkers read, so that what they
# need to start is not counted against the input) over the input's size, with the bound it must
# keep: 30 for style sheets, 40 for pages, 20 for the tools. The summary's figure is what each
# further byte of input took from the smallest size to the largest: what is read once (a
# dictionary the first unknown word has read) and the heap's steps do not count there. The kinds
# run with the limits lifted keep every finding until the report: their memory is that of the
# findings, a few hundred bytes each, and has no bound. Run by hand, never in CI.
#
#   bench/hostile.sh [--vantrel build/bin/vantrel] [--kinds amp-lines,...] [--scale 1] [--runs 3]
#
# --scale multiplies every n; --runs is how often each document is checked, the least of each
# figure counting; under the sanitizer build try --vantrel build-asan/bin/vantrel.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 - "$here" "$@" <<'PYTHON'
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

here = sys.argv[1]


def amp_lines(n):
    return "<!DOCTYPE html>\n<html><head><title>t</title></head><body><p>\n" + "AT&T\n" * n + "</p></body></html>\n"


def amp_run(n):
    return "<p>" + "a&b" * n + "\n"


def amp_no_semicolon(n):
    return "<p>" + "&amp x" * n + "\n"


def attribute_references(n):
    return '<p title="' + "&zz x" * n + '">x</p>\n'


def unknown_references(n):
    return "<!DOCTYPE html>\n<title>t</title>\n<p>" + "&zz;" * n + "</p>\n"


def nul_units(n):
    # After 18 KB of text: a document with NUL bytes among its first kilobytes is refused whole.
    return "<!DOCTYPE html>\n<title>t</title>\n<p>" + ("x" * 60 + "\n") * 300 + "a\0" * n


def stray_markup(n):
    return "x<!" * n


def unique_words(n):
    rng = random.Random(n)
    words = set()
    while len(words) < n:
        words.add("".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(7)))
    return "<!DOCTYPE html><html><head><title>t</title></head><body><p>" + " ".join(sorted(words)) + "</p></body></html>\n"


def script_body(n):
    return "<!DOCTYPE html><html><head><title>t</title><script>\n" + "var x = 1;\n" * n + "</script></head><body></body></html>\n"


def long_value(n):
    return '<!DOCTYPE html>\n<title>t</title>\n<p title="' + "abc" * n + '">x</p>\n'


def long_value_lines(n):
    return '<!DOCTYPE html>\n<title>t</title>\n<p title="' + "ab\n" * n + '">x</p>\n'


def errors_past_limit(n):
    return "<!DOCTYPE html>\n<title>t</title>\n" + ("<" + "q" * 200 + ">\n") * n


def css_import_url(n):
    return "".join(f"@import url(a{i}.css);\n" for i in range(n))


def css_import_string(n):
    return "".join(f'@import "a{i}.css";\n' for i in range(n))


def css_namespace(n):
    return "".join(f"@namespace p{i} url(http://x/{i});\n" for i in range(n))


def css_parenthesis_memo(n):
    return "p { width: " + "(" * (2 * n) + ")" * (2 * n) + " }\n" + "q { background: url(x.png) }\n" * n


def css_nested_calc(n):
    return "p { width: " + "calc(" * n + "1px" + ")" * n + " }\n"


def css_nested_parentheses(n):
    return "p { width: calc(" + "(" * n + "1px" + ")" * n + ") }\n"


def css_comma_list(n):
    return "p { font-family: " + "a," * n + "a }\n"


def css_distinct_names(n):
    return "p { font-family: " + "".join(f"f{i}," for i in range(n)) + "serif }\n"


def css_font_name(n):
    return "p { font-family: " + "a" * n + " }\n"


def style_element(n):
    rules = "".join(f".c{i} > a:hover, #d{i} p.x{i} {{ color: #{i % 4096:03x}; margin: {i % 50}px 2em 0 auto; "
                    f"font: bold 12px/1.5 Arial, sans-serif; background: url(i{i}.png) no-repeat left top; "
                    "transition: opacity .3s ease-in-out, transform 1s }\n" for i in range(n))
    return "<!DOCTYPE html>\n<html><head><title>t</title><style>\n" + rules + "</style></head><body><p>x</p></body></html>\n"


def nested_rule(i):
    return (f".c{i} {{ color: #abc; margin: 1px; & > a:hover {{ padding: 0 }} .x{i} {{ margin: 0 }} "
            f"@media (min-width: 600px) {{ padding: 2px; & p {{ color: red }} }} }}\n")


def flat_rule(i):
    return (f".c{i} {{ color: #abc; margin: 1px }}\n.c{i} > a:hover {{ padding: 0 }}\n.c{i} .x{i} {{ margin: 0 }}\n"
            f"@media (min-width: 600px) {{ .c{i} {{ padding: 2px }} .c{i} p {{ color: red }} }}\n")


def css_nested_rules(n):
    return "".join(nested_rule(i) for i in range(n))


def css_flat_rules(n):
    return "".join(flat_rule(i) for i in range(n))


def css_deep_nesting(n):
    return "p { " * n + "margin: 0" + " }" * n + "\n"


def csp_header(n):
    return "Content-Security-Policy: " + "script-src a; default-src b; " * n + "\n"


def one_line_tags(n):
    return "<p>" + "<b>x</b>" * n + "\n"


def one_line_links(n):
    return "<p>" + "<a href=p.html><img src='i.png'> " * n + "\n"


# name, what n counts, n, builder, command (after the program), file suffix, memory bound (times
# the input), how the file is given ("file": last argument; "headers": a header file for an empty page)
KINDS = [
    ("amp-lines", "lines of AT&T", 12500, amp_lines, ["check"], ".html", 40, "file"),
    ("amp-run", "a&b on one line", 20000, amp_run, ["check"], ".html", 40, "file"),
    ("amp-no-semicolon", "&amp x on one line", 12500, amp_no_semicolon, ["check"], ".html", 40, "file"),
    ("attribute-references", "&zz x in one value", 12500, attribute_references, ["check"], ".html", 40, "file"),
    ("unknown-references", "&zz; in one paragraph", 12500, unknown_references, ["check"], ".html", 40, "file"),
    ("nul-units", "a\\0 on one line", 655360, nul_units, ["check"], ".html", 40, "file"),
    ("stray-markup", "x<! in a row", 12500, stray_markup, ["check"], ".html", 40, "file"),
    ("unique-words", "unique words", 50000, unique_words, ["check"], ".html", 40, "file"),
    ("script-body", "script lines", 14550, script_body, ["check"], ".html", 40, "file"),
    ("long-value", "abc in one value", 200000, long_value, ["check"], ".html", 40, "file"),
    ("long-value-lines", "ab lines in one value", 200000, long_value_lines, ["check"], ".html", 40, "file"),
    ("errors-past-limit", "unknown elements", 12500, errors_past_limit, ["check"], ".html", 40, "file"),
    ("css-import-url", "@import url() rules", 6250, css_import_url, ["check"], ".css", 30, "file"),
    ("css-import-string", "@import \"\" rules", 6250, css_import_string, ["check"], ".css", 30, "file"),
    ("css-namespace", "@namespace rules", 6250, css_namespace, ["check"], ".css", 30, "file"),
    ("css-parenthesis-memo", "url() rules after 4n ( )", 3000, css_parenthesis_memo, ["check"], ".css", 30, "file"),
    ("css-nested-calc", "nested calc(", 100000, css_nested_calc, ["check"], ".css", 30, "file"),
    ("css-nested-parentheses", "nested (", 200000, css_nested_parentheses, ["check"], ".css", 30, "file"),
    ("css-comma-list", "font names", 625000, css_comma_list, ["check"], ".css", 30, "file"),
    ("css-distinct-names", "distinct font names", 125000, css_distinct_names, ["check"], ".css", 30, "file"),
    ("css-font-name", "units of one font name", 1000000, css_font_name, ["check"], ".css", 30, "file"),
    ("css-style-element", "rules in a <style>", 3500, style_element, ["check"], ".html", 30, "file"),
    # The same rules nested and written flat: nesting must cost what the flat rules cost.
    ("css-nested-rules", "rules with nested rules", 2500, css_nested_rules, ["check"], ".css", 30, "file"),
    ("css-flat-rules", "the same rules flat", 2500, css_flat_rules, ["check"], ".css", 30, "file"),
    ("css-deep-nesting", "rules nested in each other", 25000, css_deep_nesting, ["check"], ".css", 30, "file"),
    ("csp-header", "repeated directives", 2000, csp_header, ["check"], ".txt", None, "headers"),
    ("tool-remove-tags", "tags on one line", 16000, one_line_tags, ["tool", "remove-tags"], ".html", 20, "file"),
    ("tool-path-map", "links on one line", 3125, one_line_links, ["tool", "path-map"], ".html", 20, "file"),
]

# Names, rules and trees that grow with the document: distinct custom elements, short style rules
# and the selectors and conditions of one rule, dense paragraphs and distinct words.
def custom_elements(n):
    return "<!DOCTYPE html>\n<title>t</title>\n" + "".join(f"<x-e{i}>a</x-e{i}>\n" for i in range(n))


def css_short_rules(n):
    return "p { color: red }\n" * n


def css_tight_rules(n):
    return "p{color:red}\n" * n


def css_selector_parts(n):
    return ".a,.b,.c,.d{color:red}\n" * n


def css_descendant_selector(n):
    return "div " * n + "p { color: red }\n"


def css_selector_list(n):
    return "p, " * n + "p { color: red }\n"


def css_supports_parentheses(n):
    return "@supports " + "(" * n + "display: grid" + ")" * n + " { p { color: red } }\n"


def dense_paragraphs(n):
    return "<!DOCTYPE html>\n<title>t</title>\n" + "<p>x" * n + "\n"


def distinct_words(n):
    rng = random.Random(n)
    words = set()
    while len(words) < n:
        words.add("".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(4, 10))))
    words = sorted(words)
    return ("<!DOCTYPE html>\n<title>t</title>\n" +
            "".join("<p>" + " ".join(words[i:i + 12]) + "</p>\n" for i in range(0, n, 12)))


KINDS += [
    ("custom-elements", "distinct custom elements", 6250, custom_elements, ["check"], ".html", 40, "file"),
    ("css-short-rules", "rules p { color: red }", 8000, css_short_rules, ["check"], ".css", 30, "file"),
    ("css-tight-rules", "rules p{color:red}", 10000, css_tight_rules, ["check"], ".css", 30, "file"),
    ("css-selector-parts", "rules of four selectors", 6000, css_selector_parts, ["check"], ".css", 30, "file"),
    ("css-descendant-selector", "parts of one selector", 32000, css_descendant_selector, ["check"], ".css", 30, "file"),
    ("css-selector-list", "selectors of one rule", 32000, css_selector_list, ["check"], ".css", 30, "file"),
    ("css-supports-parentheses", "nested ( of @supports", 64000, css_supports_parentheses, ["check"], ".css", 30,
     "file"),
    ("dense-paragraphs", "<p>x in a row", 32000, dense_paragraphs, ["check"], ".html", 40, "file"),
    ("distinct-words", "distinct words, 12 a paragraph", 50000, distinct_words, ["check"], ".html", 40, "file"),
]



def write_document(path, build, n):
    """Writes the document from a child process: a process's peak memory counts that of the
    process it was started from, so this one stays small."""
    pid = os.fork()
    if pid == 0:
        code = 1
        try:
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                out.write(build(n))
            code = 0
        finally:
            os._exit(code)
    _, status = os.waitpid(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0 or not os.path.exists(path):
        sys.exit(f"hostile.sh: could not write {path}")


def run(vantrel, command, path, how, work, env, runs=1):
    """Wall seconds, processor seconds and peak resident megabytes, each the least of the runs: a
    shared machine only ever adds to them."""
    best = None
    for _ in range(runs):
        result = run_once(vantrel, command, path, how, work, env)
        best = result if best is None else tuple(min(a, b) for a, b in zip(best, result))
    return best


def run_once(vantrel, command, path, how, work, env):
    if how == "headers":
        page = os.path.join(work, "site", "page.html")
        argv = [vantrel, *command, "--headers", path, page]
    elif how == "lifted":
        # Every finding reported: the settings and options of bench/lift_limits.sh.
        env = dict(env, VANTREL_HOME=os.path.join(work, "lifted", "home"))
        argv = [vantrel, *command, "--options", os.path.join(work, "lifted", "limits.veo"), path]
    else:
        argv = [vantrel, *command, path]
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"hostile.sh: vantrel ended with {code} on {path}")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vantrel", default=os.path.join(here, "..", "build", "bin", "vantrel"))
    parser.add_argument("--kinds", default=",".join(k[0] for k in KINDS))
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args(sys.argv[2:])
    wanted = args.kinds.split(",")
    unknown = set(wanted) - {k[0] for k in KINDS}
    if unknown:
        sys.exit(f"hostile.sh: no kind {', '.join(sorted(unknown))}")
    if not os.access(args.vantrel, os.X_OK):
        sys.exit(f"hostile.sh: no vantrel at {args.vantrel} (build first)")
    print(f"# hostile documents, {args.vantrel}; growth is the value over the one at half the size;")
    print("# input x: the peak less that of a small document of the type, over the input's size (bound after /)")
    print(f"{'kind':<24} {'n':>9} {'size':>9} {'wall':>8} {'cpu':>8} {'growth':>7} {'peak':>8} {'growth':>7} "
          f"{'input x':>9}  largest growth")
    with tempfile.TemporaryDirectory(prefix="vtl-hostile-") as work:
        home = os.path.join(work, "home")
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(home, "data"))
        os.makedirs(site)
        # The path map of the path-map tool: the work folder's site folder on a web server.
        with open(os.path.join(home, "data", "linkcheckercfg.xml"), "w", encoding="utf-8") as out:
            out.write('<?xml version="1.0"?>\n<linkcheckercfg><pathmapcfgset><pathmapcfg basebeginswith="'
                      f'{site}" mapto="https://www.example.com/site/"/></pathmapcfgset></linkcheckercfg>\n')
        with open(os.path.join(site, "page.html"), "w", encoding="utf-8") as out:
            out.write("<!DOCTYPE html>\n<title>t</title>\n<p>x</p>\n")
        env = dict(os.environ, VANTREL_HOME=home, LANG="en_US.UTF-8", TZ="UTC")
        if any(k[7] == "lifted" for k in KINDS if k[0] in wanted):
            os.makedirs(os.path.join(work, "lifted"))
            subprocess.run([os.path.join(here, "lift_limits.sh"), args.vantrel, os.path.join(work, "lifted")],
                           env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for name, what, base, build, command, suffix, bound, how in KINDS:
            if name not in wanted:
                continue
            # The smallest document of the type that its checkers read: a page with a word (which
            # loads the spelling dictionary) or a sheet of one rule (no checker reads an empty one).
            empty = os.path.join(site, f"empty{suffix}")
            with open(empty, "w", encoding="utf-8", newline="\n") as out:
                out.write({".html": "<p>x</p>\n", ".css": "p { color: red }\n"}.get(suffix, "\n"))
            baseline = run(args.vantrel, command, empty, how, work, env, args.runs)[2]
            previous = None
            worst = (0.0, 0.0, 0.0)
            for step in (1, 2, 4, 8):
                n = max(1, int(base * args.scale * step))
                path = os.path.join(site, f"{name}-{n}{suffix}")
                write_document(path, build, n)
                size = os.path.getsize(path)
                if how == "links":
                    # The folder the page's links point into: four files for each link, none of
                    # them linked.
                    folder = os.path.join(site, f"files-{n}")
                    os.makedirs(folder)
                    for i in range(4 * n):
                        open(os.path.join(folder, f"f{i}.html"), "w").close()
                seconds, cpu, peak = run(args.vantrel, command, path, how, work, env, args.runs)
                os.unlink(path)
                if how == "links":
                    shutil.rmtree(folder)
                times_input = max(peak - baseline, 0.0) * 1024 * 1024 / size
                if previous:
                    growth = (cpu / previous[0], peak / previous[1])
                    worst = (max(worst[0], growth[0]), max(worst[1], growth[1]),
                             max(peak - first[0], 0.0) * 1024 * 1024 / (size - first[1]))
                    grown = (f"{growth[0]:6.2f}x", f"{growth[1]:6.2f}x")
                else:
                    first = (peak, size, max(cpu, 0.001))
                    grown = ("", "")
                previous = (max(cpu, 0.001), peak)
                verdict = f"{times_input:5.1f}" + (f"/{bound}" if bound else "   ")
                print(f"{name:<24} {n:>9} {size / 1024:>7.0f}KB {seconds:>7.2f}s {cpu:>7.2f}s {grown[0]:>7} "
                      f"{peak:>6.0f}MB {grown[1]:>7} {verdict:>9}" +
                      (f"  cpu {worst[0]:.2f}x, memory {worst[1]:.2f}x, further input x {worst[2]:.1f}, "
                       f"cpu over all {(max(cpu, 0.001) / first[2]) ** (1 / 3):.2f}x (n: {what})"
                       if step == 8 else ""), flush=True)


# Selector functions nested to the limit, and names that a sheet or a page may hold by the
# thousand: custom properties (in rules and in style attributes) and vendor-prefixed properties.
def css_nested_not(n):
    return ("p" + ":not(" * 31 + ".a" + ")" * 31 + " { color: red }\n") * n


def css_nested_is(n):
    return ("p" + ":is(" * 31 + ".a" + ")" * 31 + " { color: red }\n") * n


def css_custom_properties(n):
    return "".join(f".c{i} {{ --v{i}: {i}px }}\n" for i in range(n))


def html_style_custom_properties(n):
    return "<!DOCTYPE html>\n<title>t</title>\n" + "".join(f'<p style="--v{i}: 1px">x</p>\n' for i in range(n))


def css_vendor_names(n):
    return "".join(f".c{i} {{ -webkit-x{i}: 1px }}\n" for i in range(n))


KINDS += [
    ("css-nested-not", "rules of 31 nested :not(", 1500, css_nested_not, ["check"], ".css", 30, "file"),
    ("css-nested-is", "rules of 31 nested :is(", 1500, css_nested_is, ["check"], ".css", 30, "file"),
    ("css-custom-properties", "rules .cN { --vN: Npx }", 6000, css_custom_properties, ["check"], ".css", 30, "file"),
    ("html-style-custom-properties", "style=\"--vN: 1px\"", 6000, html_style_custom_properties, ["check"], ".html", 40,
     "file"),
    ("css-vendor-names", "rules .cN { -webkit-xN: 1px }", 6000, css_vendor_names, ["check"], ".css", 30, "file"),
]


# Comma lists and rules of many names on one line, a long URL, broken local links in a large
# folder; and with the limits lifted, broken declarations and findings of the page's end that
# point back into it.
def css_background_layers(n):
    return "p { background: " + ", ".join("url(a%d.png) no-repeat left top" % (i % 10) for i in range(n)) + " }\n"


def css_rule_custom_properties(n):
    return "p { " + " ".join(f"--v{i}: 1px;" for i in range(n)) + " }\n"


def css_rule_vendor_properties(n):
    return "p { " + " ".join(f"-webkit-x{i}: 1px;" for i in range(n)) + " }\n"


def html_style_attribute_properties(n):
    return '<!DOCTYPE html>\n<title>t</title>\n<p style="' + " ".join(f"--v{i}: 1px;" for i in range(n)) + '">x</p>\n'


def long_href(n):
    return '<!DOCTYPE html>\n<title>t</title>\n<p><a href="http://example.com/' + "ab/" * n + '">x</a>\n'


def broken_local_links(n):
    return ("<!DOCTYPE html>\n<html lang=en><head><title>t</title></head><body><p>\n" +
            "".join(f'<a href="files-{n}/missing{i}.html">x</a>\n' for i in range(n)) + "</p></body></html>\n")


def css_missing_colons(n):
    return "p {\n" + "".join(f"  broken-declaration-{i} without its colon value;\n" for i in range(n)) + "}\n"


def late_references(n):
    return ("<!DOCTYPE html>\n<html lang=en><head><title>t</title></head><body><p>\n" +
            "".join(f'<a href="#missing-target-{i}">a link to a part of this page that is gone</a> &zz;\n'
                    for i in range(n)) + "</p></body></html>\n")


KINDS += [
    ("css-background-layers", "layers of one background", 1500, css_background_layers, ["check"], ".css", 30,
     "file"),
    ("css-rule-custom-properties", "--vN in one rule", 6000, css_rule_custom_properties, ["check"], ".css", 30,
     "file"),
    ("css-rule-vendor-properties", "-webkit-xN in one rule", 6000, css_rule_vendor_properties, ["check"], ".css", 30,
     "file"),
    ("html-style-attribute-properties", "--vN in one style", 6000, html_style_attribute_properties, ["check"],
     ".html", 40, "file"),
    ("long-href", "path segments of one URL", 50000, long_href, ["check"], ".html", 40, "file"),
    ("broken-local-links", "broken links, 4n files", 500, broken_local_links, ["check", "--links"], ".html", 40,
     "links"),
    ("css-missing-colons", "declarations without colon", 4000, css_missing_colons, ["check"], ".css", None,
     "lifted"),
    ("late-references", "links to missing ids", 5000, late_references, ["check"], ".html", None, "lifted"),
]


# The report form on a page of one line (each finding's line is cut around its place), the other
# output forms of many findings with the limits lifted, and a large JSON document.
def one_line_errors(n):
    return "<!DOCTYPE html><html lang=en><head><title>t</title></head><body><p>" + "<zz>x</zz>" * n + "</p></body></html>\n"


def json_document(n):
    return "[\n" + ",\n".join(f' {{"id": {i}, "name": "item {i}", "tags": ["a", "b"], "value": {i}.5}}'
                               for i in range(n)) + "\n]\n"


KINDS += [
    ("report-one-line", "unknown elements on one line", 12500, one_line_errors, ["check", "--format", "report"],
     ".html", None, "lifted"),
    ("late-references-json", "links to missing ids, json", 5000, late_references, ["check", "--format", "json"], ".html",
     None, "lifted"),
    ("late-references-xml", "links to missing ids, xml", 5000, late_references, ["check", "--format", "xml"], ".html", None,
     "lifted"),
    ("late-references-csv", "links to missing ids, csv", 5000, late_references, ["check", "--format", "csv"], ".html", None,
     "lifted"),
    ("json-document", "items of one array", 50000, json_document, ["check"], ".json", 40, "file"),
]


main()
PYTHON
