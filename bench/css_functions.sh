#!/usr/bin/env bash
# The CSS function benchmark: a generated sheet of 20 000 rules (about 7 MB) whose every rule uses
# the function notations (linear-gradient() with rgb() and hsl() stops, calc(), rotate(),
# translate() and scale(), repeat(3, minmax(10px, 1fr)), polygon(), blur() and drop-shadow()), all
# valid. Times `vantrel check --type css` (message limits raised) against css-tree parsing the sheet
# and matching every declaration (css-functions/csstree_match.js) and shows stylelint with
# declaration-property-value-no-unknown. Medians of --runs runs after one warm-up run. Run by hand,
# never in CI.
#
#   bench/css_functions.sh [--runs N] [--rules N] [--vantrel build/bin/vantrel]
#
# The other checkers are installed from css-functions/package-lock.json (npm ci) when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
rules=20000
vantrel=$here/../build/bin/vantrel
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --rules) rules=$2; shift 2 ;;
        --vantrel) vantrel=$2; shift 2 ;;
        *) echo "css_functions.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$vantrel" ] || { echo "css_functions.sh: no vantrel at $vantrel (build first)" >&2; exit 2; }
tools=$here/css-functions
if [ ! -f "$tools/node_modules/css-tree/package.json" ] || [ ! -x "$tools/node_modules/.bin/stylelint" ]; then
    npm ci --prefix "$tools" --no-audit --no-fund --silent >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=$work/functions.css
python3 - "$sheet" "$rules" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    for i in range(count):
        a, b, c = i % 256, (i * 7) % 256, (i * 13) % 256
        out.write(
            f".rule-{i} {{\n"
            f"  background-image: linear-gradient({i % 360}deg, rgb({a}, {b}, {c}) 0%, hsl({i % 360}, 50%, 40%) 50%, "
            f"rgb({c}, {a}, {b}) 100%);\n"
            f"  width: calc(100% - {i % 50 + 1}px);\n"
            f"  margin-left: calc(2em + {i % 9}px);\n"
            f"  transform: rotate({i % 90}deg) translate({i % 20}px, {i % 30}px) scale(1.{i % 10});\n"
            f"  display: grid;\n"
            f"  grid-template-columns: repeat(3, minmax(10px, 1fr));\n"
            f"  clip-path: polygon(0% 0%, 100% 0%, 100% {i % 100}%, 0% 100%);\n"
            f"  filter: blur({i % 5}px) drop-shadow(1px 2px {i % 4}px rgb({b}, {c}, {a}));\n"
            f"}}\n")
PY
options=$work/limits.veo
cat > "$options" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<vtlvalengineoptionsexport versionexport="20.0000">
<validator maximumerrors="10000000" />
</vtlvalengineoptionsexport>
XML
printf '{"rules": {"declaration-property-value-no-unknown": true}}\n' > "$work/stylelint.json"

# Median wall seconds of the command over the runs, after a warm-up; its last output kept.
median_of() {
    local name=$1; shift
    local times=()
    for ((i = 0; i <= runs; i++)); do
        local home
        home=$(mktemp -d "$work/home.XXXX")
        local start end
        start=$(date +%s.%N)
        VANTREL_HOME=$home LANG=C.UTF-8 TZ=UTC "$@" >"$work/$name.out" 2>&1 || true
        end=$(date +%s.%N)
        rm -rf "$home"
        [ "$i" -eq 0 ] || times+=("$(echo "$end - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.3f", m}'
}

bytes=$(wc -c <"$sheet")
echo "sheet: $rules rules, $(echo "scale=1; $bytes / 1000000" | bc -l) MB; medians of $runs runs after a warm-up"
v=$(median_of vantrel "$vantrel" check --type css --options "$options" "$sheet")
echo "vantrel:   $v s  ($(tail -n 1 "$work/vantrel.out"))"
c=$(median_of csstree node "$tools/csstree_match.js" "$sheet")
echo "css-tree:  $c s  ($(tail -n 1 "$work/csstree.out"))"
s=$(median_of stylelint "$tools/node_modules/.bin/stylelint" --config "$work/stylelint.json" --formatter compact "$sheet")
echo "stylelint: $s s  ($(grep -c . "$work/stylelint.out" || true) lines of findings)"
if [ "$(echo "$v * 2 <= $c" | bc -l)" -eq 1 ]; then
    echo "target met: vantrel takes $(echo "scale=2; $v / $c" | bc -l) of css-tree's time (at most 0.5)"
else
    echo "target missed: vantrel takes $(echo "scale=2; $v / $c" | bc -l) of css-tree's time (at most 0.5)"
fi
