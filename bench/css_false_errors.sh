#!/usr/bin/env bash
# False errors on real style sheets: every readable (not minified) *.css of the dist folders of the
# npm packages bootstrap, bulma, @primer/css and foundation-sites; the style sheets that Debian
# packages install with their documentation (Sphinx themes, the Python and Django manuals, rustdoc
# and the mdBook books of rust-doc and cargo-doc, ...); the sheets that 29 more npm packages ship
# (classless and utility frameworks, icon fonts, component libraries, the nesting-heavy Radix
# Themes and Spectrum CSS, highlighters and resets); and a Tailwind 4 build with daisyUI made by
# the tailwindcss CLI from bench/css-tailwind/ (its modern utilities, nested rules and @layer).
# Each is checked with `vantrel check --type css` with the message limits lifted. An error counts
# as false unless css-tree's grammar also refuses what it stands on (a declaration, an at-rule's
# prelude, a selector it cannot parse; see css_refused.mjs); a false error inside a style rule that
# holds nested rules is counted as caused by nesting. Prints the errors and the false errors per
# package (all, nesting, the rest) and the declarations they refuse, then the false errors grouped
# by message with a few places each (css_false_errors.py). Run by hand, never in CI.
#
#   bench/css_false_errors.sh [--vantrel build/bin/vantrel] [--examples 3] [--refused]
#
# --refused also lists the errors left out, those on what css-tree refuses, grouped the same way.
#
# Installs the npm packages into bench/.tools (css-frameworks, css-today, tailwind, csstree) and
# downloads the Debian packages into bench/.corpus/css-debs (apt-get download, no root) when they
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$here/../build/bin/vantrel
examples=3
refused=0
while [ $# -gt 0 ]; do
    case "$1" in
    --vantrel) vantrel=$2; shift 2 ;;
    --examples) examples=$2; shift 2 ;;
    --refused) refused=1; shift ;;
    *) echo "css_false_errors: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$vantrel" ] || { echo "css_false_errors: no vantrel at $vantrel (build first)" >&2; exit 2; }

frameworks=(bootstrap@5.3.9 bulma@1.0.4 @primer/css@22.3.2 foundation-sites@6.9.0)
tools=$here/.tools
if [ ! -d "$tools/css-frameworks/node_modules/foundation-sites" ]; then
    mkdir -p "$tools/css-frameworks"
    npm install --prefix "$tools/css-frameworks" --no-audit --no-fund --silent --ignore-scripts "${frameworks[@]}" >/dev/null
fi
# Sheets as today's packages ship them.
today=(@picocss/pico@2.1.1 uikit@3.25.25 spectre.css@0.5.9 tachyons@4.12.0 milligram@1.4.1 normalize.css@8.0.1
       animate.css@4.1.1 bootstrap-icons@1.13.2 @fortawesome/fontawesome-free@7.3.1 open-props@1.7.23
       water.css@2.1.1 @shoelace-style/shoelace@2.20.1 @radix-ui/themes@3.3.0 purecss@3.1.0
       semantic-ui-css@2.5.0 mvp.css@1.18.0 simpledotcss@2.3.7 katex@0.19.1 highlight.js@11.12.0
       github-markdown-css@5.9.0 modern-normalize@3.0.1 sanitize.css@13.0.0 leaflet@1.9.4
       @patternfly/patternfly@6.6.1 @uswds/uswds@3.14.0 beercss@5.0.3 98.css@0.1.21 nes.css@2.3.0
       @spectrum-css/button@14.2.0)
if [ ! -d "$tools/css-today/node_modules/@spectrum-css/button" ]; then
    mkdir -p "$tools/css-today"
    npm install --prefix "$tools/css-today" --no-audit --no-fund --silent --ignore-scripts "${today[@]}" >/dev/null
fi
# A Tailwind 4 build with daisyUI: the utilities that bench/css-tailwind/page.html uses.
if [ ! -f "$tools/tailwind/build/tailwind.css" ]; then
    mkdir -p "$tools/tailwind/build"
    npm install --prefix "$tools/tailwind" --no-audit --no-fund --silent tailwindcss@4.3.5 @tailwindcss/cli@4.3.5 \
        daisyui@5.8.1 >/dev/null
    cp "$here/css-tailwind/input.css" "$here/css-tailwind/page.html" "$tools/tailwind/build/"
    (cd "$tools/tailwind/build" && "$tools/tailwind/node_modules/.bin/tailwindcss" -i input.css -o tailwind.css \
        >/dev/null 2>&1)
fi
if [ ! -d "$tools/csstree/node_modules/css-tree" ]; then
    mkdir -p "$tools/csstree"
    npm install --prefix "$tools/csstree" --no-audit --no-fund --silent csstree-validator@4.0.1 >/dev/null
fi

# Documentation and the themes it is made with; the first three are those of bench/css_check.sh (its
# fourth, libjs-sphinxdoc, holds no style sheet).
debs=(libjs-bootstrap4 libjs-jquery-ui sphinx-rtd-theme-common python3.11-doc python-django-doc
      developers-reference rust-doc cargo-doc furo python3-pydata-sphinx-theme python3-sphinx-book-theme
      sphinx-basic-ng python3-alabaster)
corpus=$here/.corpus/css-debs
mkdir -p "$corpus/debs" "$corpus/tree"
for deb in "${debs[@]}"; do
    if [ ! -d "$corpus/tree/$deb" ]; then
        (cd "$corpus/debs" && { ls "${deb}"_*.deb >/dev/null 2>&1 || apt-get download "$deb" >/dev/null 2>&1; })
        mkdir -p "$corpus/tree/$deb.part"
        # Only the style sheets: rust-doc unpacks to half a gigabyte.
        file=$(ls "$corpus/debs/${deb}"_*.deb | head -1)
        if dpkg-deb -c "$file" | grep '\.css$' >/dev/null; then
            dpkg-deb --fsys-tarfile "$file" | tar -x -C "$corpus/tree/$deb.part" --wildcards --no-anchored '*.css'
        fi
        mv "$corpus/tree/$deb.part" "$corpus/tree/$deb"
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sheets, as "group<TAB>path" lines: every readable sheet of the frameworks; one copy of each
# distinct Debian sheet (the same basic.css ships in many manuals), regular files only.
python3 - "$tools/css-frameworks/node_modules" "$corpus/tree" "$tools/css-today/node_modules" \
    "$tools/tailwind/build/tailwind.css" "${debs[@]}" >"$work/sheets.tsv" <<'EOF'
import hashlib, os, sys
modules, tree, today, tailwind, debs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
dists = {"bootstrap": "bootstrap/dist", "bulma": "bulma/css", "@primer/css": "@primer/css/dist",
         "foundation-sites": "foundation-sites/dist"}
def sheets(folder):
    for root, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.endswith(".css") and not name.endswith(".min.css") and os.path.isfile(path) \
                    and not os.path.islink(path):
                yield path
for group, dist in dists.items():
    for path in sheets(os.path.join(modules, dist)):
        print(f"{group}\t{path}")
# Today's packages: the whole package, or the sheets named (the themed copies of one sheet left
# out).
today_dists = {
    "@picocss/pico": ["css/pico.css", "css/pico.classless.css", "css/pico.fluid.classless.css"],
    "uikit": ["dist/css"], "spectre.css": ["dist"], "tachyons": ["css"], "milligram": ["dist"],
    "normalize.css": ["normalize.css"], "animate.css": ["animate.css"], "bootstrap-icons": ["font"],
    "@fortawesome/fontawesome-free": ["css"], "open-props": ["."], "water.css": ["out"],
    "@shoelace-style/shoelace": ["dist/themes"], "@radix-ui/themes": ["."], "purecss": ["build"],
    "semantic-ui-css": ["."], "mvp.css": ["mvp.css"], "simpledotcss": ["simple.css"], "katex": ["dist"],
    "highlight.js": ["styles"], "github-markdown-css": ["."], "modern-normalize": ["."], "sanitize.css": ["."],
    "leaflet": ["dist"], "@patternfly/patternfly": ["patternfly.css", "patternfly-addons.css"],
    "@uswds/uswds": ["dist/css"], "beercss": ["dist/cdn"], "98.css": ["."], "nes.css": ["css"],
    "@spectrum-css/button": ["dist"],
}
for group, places in today_dists.items():
    for place in places:
        path = os.path.join(today, group, place)
        for sheet in ([path] if os.path.isfile(path) else sheets(path)):
            print(f"{group}\t{sheet}")
if os.path.isfile(tailwind):
    print(f"tailwind 4 + daisyUI\t{tailwind}")
seen = set()
for deb in debs:
    for path in sheets(os.path.join(tree, deb)):
        digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
        if digest not in seen:
            seen.add(digest)
            print(f"deb:{deb}\t{path}")
EOF

cut -f2 "$work/sheets.tsv" | tr '\n' '\0' | xargs -0 node "$here/css_refused.mjs" "$tools/csstree" >"$work/refused.json"

# The message limits lifted (limits.veo and the settings home).
"$here/lift_limits.sh" "$vantrel" "$work"

python3 "$here/css_false_errors.py" "$vantrel" "$work" "$work/sheets.tsv" "$work/refused.json" "$examples" "$refused"
