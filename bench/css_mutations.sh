#!/usr/bin/env bash
# One-fault mutations of real style sheets: how many of them Vantrel catches, beside css-tree.
# The sheets are those of bench/css_false_errors_others.sh (44 npm packages no other bench reads).
# Each mutation makes one fault in one declaration, selector or @media rule: a property's name or
# a keyword misspelt, a colon, a semicolon or a unit left out, a unit, colour, function name or
# pseudo-class misspelt, a sign put before a length, a fraction given to an integer, a combinator
# or a selector list's comma doubled, a combinator left at the end, a media feature without its
# colon, and more
# (css_mutations.mjs); each is kept only when Chromium takes the construct as written and drops it
# with the fault (css_browser.mjs), and Vantrel finds nothing there as written. Caught: an error in
# the construct (css_mutations.py). Run by hand, never in CI.
#
#   bench/css_mutations.sh [--vantrel build/bin/vantrel] [--count 400] [--seed 141]
#
# Needs what css_false_errors_others.sh installs, node and /usr/bin/chromium with playwright-core
# (scripts/setup.sh installs it into tests/web).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$here/../build/bin/vantrel
count=400
seed=141
while [ $# -gt 0 ]; do
    case "$1" in
    --vantrel) vantrel=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "css_mutations: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$vantrel" ] || { echo "css_mutations: no vantrel at $vantrel (build first)" >&2; exit 2; }
[ -x /usr/bin/chromium ] && [ -d "$here/../tests/web/node_modules/playwright-core" ] ||
    { echo "css_mutations: needs /usr/bin/chromium and tests/web/node_modules (scripts/setup.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/css_false_errors_others.sh" --list >"$work/sheets.tsv"
cut -f2 "$work/sheets.tsv" | tr '\n' '\0' |
    xargs -0 node "$here/css_mutations.mjs" "$here/.tools/csstree" 4 >"$work/candidates.json"
"$here/lift_limits.sh" "$vantrel" "$work"
python3 "$here/css_mutations.py" "$vantrel" "$work" "$work/sheets.tsv" "$work/candidates.json" "$here/.tools/csstree" \
    "$count" "$seed"
