#!/usr/bin/env bash
# The link-check benchmark: Vantrel (vantrel check --links) against linkinator on a generated site
# of bench/link_site_server served on 127.0.0.1. Run by hand, never in CI; the machine should be
# quiet.
#
#   bench/links.sh [--pages N] [--runs N] [--vantrel build/bin/vantrel]
#
# Prints the distinct links each checker checked, their links per second of wall time (median of
# the runs, through farm-bench) and whether both found the same set of broken URLs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pages=3000
runs=5
vantrel=$here/../build/bin/vantrel
while (($#)); do
    case $1 in
        --pages) pages=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --vantrel) vantrel=$2; shift 2 ;;
        *) echo "usage: bench/links.sh [--pages N] [--runs N] [--vantrel PATH]" >&2; exit 2 ;;
    esac
done
tools=$here/.tools
if [ ! -x "$tools/node_modules/.bin/linkinator" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent linkinator@7 >/dev/null
fi
linkinator=$tools/node_modules/.bin/linkinator

work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
site=$work/site
"$here/link_site_server" --write "$site" --pages "$pages"
"$here/link_site_server" --serve "$site" >"$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -1 "$work/port")
base=http://127.0.0.1:$port/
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
