#!/usr/bin/env bash
# The link-check benchmark: Vantrel (vantrel check --links) against linkinator on a generated site
# of bench/link_site_server served on 127.0.0.1. Run by hand, never in CI; the machine should be
# quiet.
#
#   bench/links.sh [--pages N] [--runs N] [--vantrel build/bin/vantrel]
#   bench/links.sh --scale ["1000 10000 50000"] [--runs N] [--vantrel build/bin/vantrel]
#
# The site: prints the distinct links each checker checked, their links per second of wall time
# (median of the runs, through farm-bench) and whether both found the same set of broken URLs.
#
# --scale: one page of each number of distinct links instead of the site. Prints a table of the
# median wall seconds of each page, the factor per doubling of links from the page before (at
# most 2.2 is linear enough) and Vantrel's time over linkinator's on the first page (the median
# of the paired ratios).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pages=3000
runs=5
sizes=
vantrel=$here/../build/bin/vantrel
while (($#)); do
    case $1 in
        --pages) pages=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --vantrel) vantrel=$2; shift 2 ;;
        --scale)
            sizes="1000 10000 50000"
            if (($# > 1)) && [[ $2 =~ ^[0-9\ ]+$ ]]; then sizes=$2; shift; fi
            shift ;;
        *) echo "usage: bench/links.sh [--pages N | --scale [\"N ...\"]] [--runs N] [--vantrel PATH]" >&2; exit 2 ;;
    esac
done
tools=$here/.tools
if [ ! -x "$tools/node_modules/.bin/linkinator" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent linkinator@7 >/dev/null
fi
linkinator=$tools/node_modules/.bin/linkinator

work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
site=$work/site
if [ -n "$sizes" ]; then
    written=()
    for n in $sizes; do written+=(--one-page "$n"); done
    "$here/link_site_server" --write "$site" "${written[@]}"
else
    "$here/link_site_server" --write "$site" --pages "$pages"
fi
"$here/link_site_server" --serve "$site" >"$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -1 "$work/port")
base=http://127.0.0.1:$port/

if [ -n "$sizes" ]; then
    # A median of farm-bench's report: "A wall s" (A's wall seconds) or "A/B wall" (the ratio).
    median() {
        awk -v row="$2" '{ key = $1 " " $2 } key == row || ($1 " " $2 " " $3) == row { print $(NF - 1); exit }' "$1"
    }
    ratio=
    previous_n=
    previous_t=
    printf '%-8s %-10s %-10s %s\n' links "wall s" "/doubling" "checked"
    for n in $sizes; do
        page=$site/links$n.html
        # One run to see that every link was checked.
        summary=$("$vantrel" check --links --base-url "$base" "$page" 2>/dev/null | grep -E '^\S+: [0-9]+ links?: ' || true)
        if [ -z "$ratio" ]; then
            farm-bench -n "$runs" --timeout 3600 --vs "$linkinator ${base}links$n.html --format json" -- \
                "$vantrel" check --links --base-url "$base" "$page" >"$work/bench.txt" 2>&1
            ratio=$(median "$work/bench.txt" "A/B wall")
        else
            farm-bench -n "$runs" --timeout 3600 -- "$vantrel" check --links --base-url "$base" "$page" \
                >"$work/bench.txt" 2>&1
        fi
        cat "$work/bench.txt" >&2
        t=$(median "$work/bench.txt" "A wall s")
        per=-
        if [ -n "$previous_n" ]; then
            per=$(python3 -c "import math,sys; n0,t0,n1,t1=map(float,sys.argv[1:]); print('%.2f' % ((t1/t0) ** (1/math.log2(n1/n0))))" \
                "$previous_n" "$previous_t" "$n" "$t")
        fi
        printf '%-8s %-10s %-10s %s\n' "$n" "$t" "$per" "${summary#*: }"
        previous_n=$n
        previous_t=$t
    done
    echo "vantrel / linkinator on the first page (median of the paired ratios): $ratio"
    exit 0
fi

files=("$site"/p*.html "$site/index.html")

# One run of each for the sets of broken URLs.
"$vantrel" check --links --base-url "$base" "${files[@]}" >"$work/vantrel.txt" 2>/dev/null || true
"$linkinator" "$base" --recurse --format json >"$work/linkinator.json" 2>/dev/null || true
python3 - "$work" "$base" <<'PY'
import json, re, sys
work, base = sys.argv[1], sys.argv[2]
text = open(work + "/vantrel.txt").read()
vantrel_broken = set(re.findall(r': error: link "([^"]+)"', text))
checked = sum(int(m) for m in re.findall(r'^\S+: (\d+) links?: ', text, re.M))
distinct = set()
for line in text.splitlines():
    m = re.match(r'^\S+: (\d+) links?: ', line)
report = json.load(open(work + "/linkinator.json"))
links = report.get("links", [])
lk_all = {l["url"] for l in links}
lk_broken = {l["url"] for l in links if l.get("state") == "BROKEN"}
print("vantrel: %d broken URLs; linkinator: %d distinct links, %d broken URLs" % (len(vantrel_broken), len(lk_all), len(lk_broken)))
only_v = vantrel_broken - lk_broken
only_l = lk_broken - vantrel_broken
print("same set of broken URLs: %s (only vantrel: %d, only linkinator: %d)" % (not only_v and not only_l, len(only_v), len(only_l)))
for u in sorted(only_v)[:5]:
    print("  only vantrel:", u)
for u in sorted(only_l)[:5]:
    print("  only linkinator:", u)
open(work + "/distinct", "w").write(str(len(lk_all)))
PY
distinct=$(cat "$work/distinct")
echo "distinct links on the site: $distinct"
farm-bench -n "$runs" --timeout 3600 --vs "$linkinator $base --recurse --format json" -- \
    "$vantrel" check --links --base-url "$base" "${files[@]}"
echo "links per second = $distinct / the median wall seconds above (A: vantrel, B: linkinator)"
