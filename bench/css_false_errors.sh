#!/usr/bin/env bash
# False errors on real style sheets: every readable (not minified) *.css of the dist folders of the
# npm packages bootstrap, bulma, @primer/css and foundation-sites, and the style sheets that Debian
# packages install with their documentation (Sphinx themes, the Python and Django manuals, rustdoc
# and the mdBook books of rust-doc and cargo-doc, ...), each checked with `vantrel check --type css`
# with the message limits lifted. An error counts as false unless css-tree's grammar also refuses
# what it stands on (a declaration, an at-rule's prelude, a selector it cannot parse; see
# css_refused.mjs). Prints the errors and the false errors per package, then the false errors
# grouped by message with a few places each. Run by hand, never in CI.
#
#   bench/css_false_errors.sh [--vantrel build/bin/vantrel] [--examples 3] [--refused]
#
# --refused also lists the errors left out, those on what css-tree refuses, grouped the same way.
#
# Installs the npm packages into bench/.tools (css-frameworks, csstree) and downloads the Debian
# packages into bench/.corpus/css-debs (apt-get download, no root) when they are missing.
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
python3 - "$tools/css-frameworks/node_modules" "$corpus/tree" "${debs[@]}" >"$work/sheets.tsv" <<'EOF'
import hashlib, os, sys
modules, tree, debs = sys.argv[1], sys.argv[2], sys.argv[3:]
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

python3 - "$vantrel" "$work" "$examples" "$refused" <<'EOF'
import collections, json, os, re, subprocess, sys
vantrel, work, examples, show_refused = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
env = dict(os.environ, VANTREL_HOME=os.path.join(work, "home"), LANG="en_US.UTF-8", TZ="UTC")
sheets = [line.rstrip("\n").split("\t") for line in open(os.path.join(work, "sheets.tsv"), encoding="utf-8")]
refused = json.load(open(os.path.join(work, "refused.json"), encoding="utf-8"))

def inside(spans, line, column):
    for l1, c1, l2, c2 in spans:
        if (line, column) >= (l1, c1) and (line, column) <= (l2, c2):
            return True
    return False

def shape(text):
    # The message without what it quotes, so that one fault groups as one.
    return re.sub(r'"[^"]*"', '"…"', text)

totals = collections.OrderedDict()
groups = collections.defaultdict(list)
left_out = collections.defaultdict(list)
lines_of = {}
for group, path in sheets:
    totals.setdefault(group, [0, 0, 0])
    totals[group][0] += 1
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
        totals[group][1] += 1
        line, column = message.get("linenumber", 0), message.get("charlocation", 0)
        key = (message.get("messageid", "-"), shape(message.get("message", "")))
        if inside(refused.get(path, []), line, column):
            left_out[key].append((group, path, line, column, message.get("message", "")))
            continue
        totals[group][2] += 1
        groups[key].append((group, path, line, column, message.get("message", "")))

print(f"{'group':40} {'sheets':>6} {'errors':>7} {'false':>6}")
for group, (count, errors, false) in totals.items():
    print(f"{group:40} {count:6} {errors:7} {false:6}")
print(f"{'all':40} {sum(t[0] for t in totals.values()):6} {sum(t[1] for t in totals.values()):7} "
      f"{sum(t[2] for t in totals.values()):6}")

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
if show_refused:
    show("Errors left out (css-tree refuses what they stand on too), by message:", left_out)
EOF
